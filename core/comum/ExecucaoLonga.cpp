/*
 * Marks a long run for as long as an object lives: the constructor claims the run's name, disables
 * buttons and shows a waiting window and cursor, and the destructor undoes it. A refused run
 * changes none of these. The names are in one unlocked set shared by all runs, so this belongs to
 * the GUI thread.
 */
#include "ExecucaoLonga.h"

#include "JanelaEspera.h"

#include <QApplication>
#include <QProgressBar>
#include <QSet>

namespace {

QSet<QString> &emCurso()
{
    static QSet<QString> nomes;
    return nomes;
}

} // namespace

bool ExecucaoLonga::emAndamento(const QString &nome) { return emCurso().contains(nome); }

ExecucaoLonga::ExecucaoLonga(const QString &nome, QWidget *dono, const QList<QWidget *> &botoes,
                             const QString &mensagem)
    : m_nome(nome)
{
    if (emCurso().contains(nome))
        return;
    if (auto *janela = qobject_cast<TJanela *>(dono ? dono->window() : nullptr)) {
        m_daJanela.emplace(janela, TJanela::Execucao::Tipo::Longa);
        // Returns before the name is claimed, so a refusal by the window leaves nothing to undo.
        if (!m_daJanela->iniciada()) {
            m_daJanela.reset();
            return;
        }
    }
    emCurso().insert(nome);
    m_iniciada = true;
    // Only buttons enabled now are remembered, so those already disabled stay so afterwards.
    for (QWidget *b : botoes)
        if (b && b->isEnabled()) {
            b->setEnabled(false);
            m_desabilitados << b;
        }
    // input to the other windows waits for the end of the run
    m_espera =
        std::make_unique<JanelaEspera>(dono, mensagem.isEmpty() ? QStringLiteral("Aguarde.......") : mensagem, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ExecucaoLonga::~ExecucaoLonga()
{
    // A refused run must not release the name, which may belong to the run still going.
    if (!m_iniciada)
        return;
    QApplication::restoreOverrideCursor();
    m_espera.reset();
    // A button destroyed during the run reads as null.
    for (const QPointer<QWidget> &b : std::as_const(m_desabilitados))
        if (b)
            b->setEnabled(true);
    emCurso().remove(m_nome);
}

void ExecucaoLonga::permiteInterromper()
{
    if (m_espera)
        m_espera->janela()->permiteCancelar();
}

bool ExecucaoLonga::interrompida() const { return m_espera && m_espera->janela()->cancelado(); }

Interrupcao ExecucaoLonga::interrupcao()
{
    if (!m_espera)
        return {};
    permiteInterromper();
    // A guarded pointer: once the window is gone the function answers false.
    const QPointer<TfrmAtualizando> w = m_espera->janela();
    return [w] {
        // a key pressed since the last look is seen before the answer
        QCoreApplication::processEvents();
        return w && w->cancelado();
    };
}

Progresso ExecucaoLonga::progresso(Progresso tambem) const
{
    // A plain pointer: call the returned function only while this object lives.
    TfrmAtualizando *w = m_espera ? m_espera->janela() : nullptr;
    return [w, tambem = std::move(tambem)](const QString &texto, int feito, int total) {
        if (w) {
            if (total > 0) {
                // The maximum goes first because QProgressBar ignores values outside its range; 12
                // of 10 shows as 10.
                w->ProgressBar1->setMaximum(total);
                w->ProgressBar1->setValue(qMin(feito, total));
                w->ProgressBar1->show();
            }
            if (!texto.isEmpty())
                w->AtualizaMensagem(texto);
            else
                QCoreApplication::processEvents();
        }
        if (tambem)
            tambem(texto, feito, total);
    };
}
