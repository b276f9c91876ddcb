/*
 * Holds the rules the derived windows share: the read-only check, the preview, Enter as a focus
 * key, and the refusal to close while the run counter is above zero.
 */
#include "JanelaNotas.h"

#include "Dataset.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>

JanelaNotas::JanelaNotas(QWidget *pai, const QString &conexao) : QDialog(pai), m_conexao(conexao) {}

bool JanelaNotas::podeAlterar()
{
    if (!Dataset::somenteLeituraGeral())
        return true;
    Mensagens::avisa(Dataset::mensagemSomenteLeitura(), this);
    return false;
}

void JanelaNotas::mostraPrevia(QDialog *previa)
{
    if (!previa)
        return;
    m_previa = previa;
    Relatorio::mostraPrevia(previa);
}

void JanelaNotas::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QAbstractButton *>(focusWidget())) {
            // A disabled button swallows Enter: it is not clicked and the focus stays where it is.
            if (b->isEnabled())
                b->click();
        } else {
            focusNextChild();
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

void JanelaNotas::closeEvent(QCloseEvent *e)
{
    if (emExecucao()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Escape reaches a dialog through this method and not through a close event, so the run check is
// repeated here.
void JanelaNotas::reject()
{
    if (!emExecucao())
        QDialog::reject();
}
