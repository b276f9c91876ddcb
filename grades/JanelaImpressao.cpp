/*
 * Keeps one print preview at a time for the window and drops the previous one before making the
 * next, so the raw report pointer counts only while the guarded preview pointer is set. Enter is
 * turned into focus movement, and the first-show hook is called from the show event.
 */
#include "JanelaImpressao.h"

#include "Relatorio.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPrintPreviewDialog>

JanelaImpressao::JanelaImpressao(QWidget *pai, const QString &conexao) : QDialog(pai), m_conexao(conexao)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

JanelaImpressao::~JanelaImpressao()
{
    delete m_previa.data();
}

QSqlDatabase JanelaImpressao::db() const
{
    return QSqlDatabase::database(m_conexao, false);
}

QPrintPreviewDialog *JanelaImpressao::Previa() const
{
    return m_previa;
}

Relatorio *JanelaImpressao::Impresso() const
{
    return m_previa ? m_relatorio : nullptr;
}

bool JanelaImpressao::mostraPrevia(std::unique_ptr<Relatorio> relatorio)
{
    // Deleting first clears the QPointer, so when the new preview comes back null, Impresso()
    // returns null and not the old report.
    delete m_previa.data();
    // Taken before the move, which leaves the unique_ptr empty.
    Relatorio *r = relatorio.get();
    QPrintPreviewDialog *dlg = Relatorio::previa(std::move(relatorio), this);
    if (!dlg)
        return false;
    m_relatorio = r;
    m_previa = dlg;
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->open();
    return true;
}

void JanelaImpressao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrada) {
        // Set before the hook runs, so a show event arriving during aoMostrar() does not start it
        // again.
        m_mostrada = true;
        aoMostrar();
    }
}

void JanelaImpressao::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget *w = focusWidget();
        if (qobject_cast<QAbstractItemView *>(w)) {
            e->ignore();
            return;
        }
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            b->click();
            return;
        }
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
