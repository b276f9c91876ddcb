#pragma once
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

// Enter in a window of the enrolments: presses the focused button, or moves the focus to the
// next control that takes it. True when the key was taken.
inline bool EnterNaJanela(QWidget *janela, QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    QWidget *atual = janela->focusWidget();
    if (auto *b = qobject_cast<QPushButton *>(atual)) {
        b->click();
        return true;
    }
    for (QWidget *w = atual ? atual->nextInFocusChain() : nullptr; w && w != atual; w = w->nextInFocusChain())
        if (janela->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    return true;
}
