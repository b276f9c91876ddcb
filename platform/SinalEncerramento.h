#pragma once
#include <QObject>

class QSocketNotifier;

// A request to end the program from outside it: SIGTERM (a desktop log-out or shutdown
// without session management, "kill") and SIGHUP (the session that started it ended).
// The signals are caught once this object exists and turned into pedido() on the event
// loop, where the program ends as its close box ends it.
class SinalEncerramento : public QObject
{
    Q_OBJECT
public:
    // The one instance, made (and the signals caught) on first use.
    static SinalEncerramento *instancia();

signals:
    void pedido(int sinal);

private:
    SinalEncerramento();
    void le();

    QSocketNotifier *m_aviso = nullptr;
};
