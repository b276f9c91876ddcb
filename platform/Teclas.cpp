#include "Teclas.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace Teclas {

bool ehEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

bool enter(QWidget *janela, QWidget *foco)
{
    if (!janela)
        return false;
    if (!foco)
        foco = janela->focusWidget();
    if (auto *b = qobject_cast<QAbstractButton *>(foco);
        b && !qobject_cast<QCheckBox *>(b) && !qobject_cast<QRadioButton *>(b)) {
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

} // namespace Teclas
