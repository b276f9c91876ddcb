#include "Teclas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace {

// A button that Enter presses: not a check box or a radio button, which Enter does not toggle.
QAbstractButton *botaoDeApertar(QWidget *w)
{
    auto *b = qobject_cast<QAbstractButton *>(w);
    return b && !qobject_cast<QCheckBox *>(b) && !qobject_cast<QRadioButton *>(b) ? b : nullptr;
}

// Sees the Enter its window's focused button let through to the window.
class EnterNosBotoes : public QObject
{
public:
    explicit EnterNosBotoes(QWidget *janela) : QObject(janela) {}

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || alvo != parent())
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(e);
        if (!Teclas::ehEnter(tecla) || (tecla->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *janela = static_cast<QWidget *>(alvo);
        QAbstractButton *b = botaoDeApertar(QApplication::focusWidget());
        if (!b || b->window() != janela)
            return false;
        if (b->isEnabled())
            b->click();
        return true;
    }
};

} // namespace

namespace Teclas {

bool ehEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

bool enter(QWidget *janela, QWidget *foco)
{
    if (!janela)
        return false;
    if (!foco)
        foco = janela->focusWidget();
    if (QAbstractButton *b = botaoDeApertar(foco)) {
        if (b->isEnabled())
            b->click();
        return true;
    }
    if (qobject_cast<QPlainTextEdit *>(foco) || qobject_cast<QTextEdit *>(foco))
        return false;
    // on as Tab goes (a scroll area shows the control that gets the focus)
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(foco ? foco : janela, &tab);
    return true;
}

void enterNosBotoes(QWidget *janela) { janela->installEventFilter(new EnterNosBotoes(janela)); }

} // namespace Teclas
