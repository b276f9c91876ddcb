#include "Teclas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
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

// A grid, or the editor of one of its cells: Enter is the grid's (its row's action, the commit
// of the cell).
bool naGrade(const QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

// Presses the button it watches on Enter.
class EnterNoBotao : public QObject
{
    Q_OBJECT
public:
    explicit EnterNoBotao(QObject *dono) : QObject(dono) {}

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(e);
        if (!Teclas::ehEnter(tecla) || (tecla->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *b = static_cast<QAbstractButton *>(alvo);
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
    if (qobject_cast<QPlainTextEdit *>(foco) || qobject_cast<QTextEdit *>(foco) || naGrade(foco))
        return false;
    // on as Tab goes (a scroll area shows the control that gets the focus)
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(foco ? foco : janela, &tab);
    return true;
}

void enterNosBotoes(QWidget *janela)
{
    // one watcher per window, so a window prepared twice presses a button once
    auto *filtro = janela->findChild<EnterNoBotao *>(QString(), Qt::FindDirectChildrenOnly);
    if (!filtro)
        filtro = new EnterNoBotao(janela);
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (botaoDeApertar(b))
            b->installEventFilter(filtro);
}

} // namespace Teclas

#include "Teclas.moc"
