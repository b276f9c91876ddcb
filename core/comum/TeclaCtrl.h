#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The Ctrl key pressed and released alone, while the keyboard focus is in a window, runs an
// action (the quick student search). Any other key or a mouse button pressed while Ctrl is down
// cancels it, so Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+A and every other shortcut keep their meaning.
// The watcher belongs to the window (it goes with it).
class TTeclaCtrl : public QObject
{
public:
    // aceita: whether the control with the focus takes part (every control of the window when
    // not given); it receives the control the key went to.
    TTeclaCtrl(QWidget *janela, std::function<void()> acao, std::function<bool(QWidget *foco)> aceita = {});
    ~TTeclaCtrl() override;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    bool daJanela(QObject *alvo) const;

    QPointer<QWidget> m_janela;
    std::function<void()> m_acao;
    std::function<bool(QWidget *)> m_aceita;
    bool m_armada = false;
};
