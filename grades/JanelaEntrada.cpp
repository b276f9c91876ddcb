/*
 * Makes Enter move through the controls of an entry window.
 */
#include "JanelaEntrada.h"

#include <QAbstractButton>
#include <QKeyEvent>

JanelaEntrada::JanelaEntrada(QWidget *pai, const QString &conexao) : QDialog(pai), m_conexao(conexao) {}

void JanelaEntrada::keyPressEvent(QKeyEvent *e)
{
    // Handled before QDialog sees the key, so Enter does not press the default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QAbstractButton *>(focusWidget()))
            b->click();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
