#pragma once
#include <QString>

class QHBoxLayout;
class QWidget;
class TXDBDateEdit;

// The period of a list window: the caption "Período", a date edit, "a" and a second date edit
// in a row (each caption the buddy of its edit), and what the window does with them.
struct LinhaPeriodo
{
    TXDBDateEdit *de = nullptr, *ate = nullptr;
    QHBoxLayout *layout = nullptr;

    // The row, made in the window.
    LinhaPeriodo(QWidget *pai, const QString &nomeDe, const QString &nomeAte);
    // The two edits of a row made before.
    LinhaPeriodo(TXDBDateEdit *d1, TXDBDateEdit *d2) : de(d1), ate(d2) {}
    // Both dates filled in; otherwise "Informe a período correto!" and false.
    bool informado(QWidget *pai) const;
    // "Período de " + first date + `ligacao` + second date, as the edits show them.
    QString texto(const QString &ligacao) const;
};
