#include "Janela.h"

#include "NomesAcessiveis.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "Teclas.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QShowEvent>

TJanela::TJanela(QWidget *pai, const QString &conexao) : QDialog(pai), m_conexao(conexao) {}

TJanela::~TJanela() = default;

QSqlDatabase TJanela::db() const { return QSqlDatabase::database(m_conexao, false); }

// ---- read-only for a viewer -------------------------------------------------------------------

bool TJanela::somenteLeitura() { return Contexto().ehVisualizador() || Dataset::somenteLeituraGeral(); }

bool TJanela::podeAlterar()
{
    if (!somenteLeitura())
        return true;
    Mensagens::avisa(Dataset::mensagemSomenteLeitura(), this);
    return false;
}

void TJanela::controlesDeAlteracao(const QList<QWidget *> &controles)
{
    if (!somenteLeitura())
        return;
    for (QWidget *c : controles) {
        if (!c || m_alteram.contains(c))
            continue;
        m_alteram << c;
        c->setEnabled(false);
        c->installEventFilter(this);
    }
}

bool TJanela::eventFilter(QObject *alvo, QEvent *e)
{
    // a control that changes the data, enabled again by the window, stays disabled for a viewer
    if (e->type() == QEvent::EnabledChange) {
        auto *w = qobject_cast<QWidget *>(alvo);
        if (w && w->isEnabled() && m_alteram.contains(w))
            w->setEnabled(false);
    }
    return QDialog::eventFilter(alvo, e);
}

// ---- the long-run guard -----------------------------------------------------------------------

TJanela::Execucao::Execucao(TJanela *janela, Tipo tipo) : m_tipo(tipo)
{
    if (!janela)
        return;
    // a long run joins the run of the window it was started in; one long run at a time
    if (tipo == Tipo::Longa ? janela->m_longas > 0 : janela->emExecucao())
        return;
    m_janela = janela;
    ++m_janela->m_execucoes;
    if (tipo == Tipo::Longa)
        ++m_janela->m_longas;
}

TJanela::Execucao::~Execucao()
{
    if (!m_janela)
        return;
    --m_janela->m_execucoes;
    if (m_tipo == Tipo::Longa)
        --m_janela->m_longas;
}

void TJanela::closeEvent(QCloseEvent *e)
{
    if (emExecucao()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TJanela::reject()
{
    if (!emExecucao())
        QDialog::reject();
}

// ---- the preview ------------------------------------------------------------------------------

QPrintPreviewDialog *TJanela::previa() const { return m_previa; }

Relatorio *TJanela::impresso() const { return m_previa ? m_impresso : nullptr; }

QPrintPreviewDialog *TJanela::mostraPrevia(QPrintPreviewDialog *previa)
{
    if (!previa)
        return nullptr;
    // one preview of the window at a time: the one before is closed
    if (m_previa && m_previa != previa)
        m_previa->close();
    m_previa = previa;
    m_impresso = nullptr;
    Relatorio::mostraPrevia(previa);
    return previa;
}

QPrintPreviewDialog *TJanela::mostraPrevia(std::unique_ptr<Relatorio> relatorio)
{
    Relatorio *r = relatorio.get();
    QPrintPreviewDialog *dlg = mostraPrevia(Relatorio::previa(std::move(relatorio), this));
    if (dlg)
        m_impresso = r;
    return dlg;
}

QPrintPreviewDialog *TJanela::mostraPrevia(std::unique_ptr<LoteRelatorios> lote)
{
    return mostraPrevia(LoteRelatorios::previa(std::move(lote), this));
}

// ---- showing and keys -------------------------------------------------------------------------

void TJanela::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    aoMostrar();
    // the buttons the window has now, those made by aoMostrar among them
    Teclas::enterNosBotoes(this);
    // and its inputs named for screen readers by their labels
    NomesAcessiveis::nomeia(this);
}

void TJanela::keyPressEvent(QKeyEvent *e)
{
    if (Teclas::ehEnter(e) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        // what the focused control left of Enter: on to the next control (or the focused button
        // pressed); a grid's Enter stays the grid's
        Teclas::enter(this, focusWidget());
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
