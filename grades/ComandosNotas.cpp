/*
 * Runs three commands over the grade book on a named connection. The two long ones first turn away
 * a repeated start or a read-only program, then work inside the scope of an ExecucaoLonga and
 * report the outcome after that scope has ended. The copy of names runs directly, under a wait
 * cursor.
 */
#include "ComandosNotas.h"

#include "Contexto.h"
#include "Dataset.h"
#include "ExecucaoLonga.h"
#include "FaltasNotas.h"
#include "Mensagens.h"
#include "ResultadosNotas.h"

#include <QApplication>
#include <QSqlDatabase>

namespace {

// With false, Qt hands back the registered connection as it is and does not try to open it.
QSqlDatabase banco(const QString &conexao) { return QSqlDatabase::database(conexao, false); }

bool podeAlterar(QWidget *dono)
{
    if (!Dataset::somenteLeituraGeral())
        return true;
    Mensagens::avisa(Dataset::mensagemSomenteLeitura(), dono);
    return false;
}

} // namespace

void AtualizaFaltasComando(QWidget *dono, const QString &conexao)
{
    // The running check comes first, so a repeated click is ignored without the read-only message.
    if (ExecucaoLonga::emAndamento(QStringLiteral("AtualizaFaltas")) || !podeAlterar(dono))
        return;
    ResultadoAtualizaFaltas r;
    {
        // This object lives only in the inner block: it is destroyed before the messages below are
        // shown, which is why the result is declared outside.
        ExecucaoLonga execucao(QStringLiteral("AtualizaFaltas"), dono, {}, QStringLiteral("Aguarde, atualizando faltas..."));
        if (!execucao.iniciada())
            return;
        r = AtualizaFaltas(banco(conexao), Contexto().AnoBase, execucao.progresso(), execucao.interrupcao());
    }
    // Done before the outcome is examined, so an interrupted or failed run also leaves the last
    // student it reported selected.
    if (!r.ultimoAluno.isEmpty())
        Contexto().AlunoSelecionado = r.ultimoAluno;
    if (r.interrompida) {
        Mensagens::avisa(r.mensagem, dono);
    } else if (!r.ok) {
        Mensagens::avisa(r.mensagem, dono);
        if (!r.erro.isEmpty())
            Mensagens::erro(r.erro, dono);
    }
}

void LimpaResultadoFinalComando(QWidget *dono, const QString &conexao)
{
    if (ExecucaoLonga::emAndamento(QStringLiteral("LimpaResultadoFinal")) || !podeAlterar(dono))
        return;
    Mensagens::informa(QStringLiteral("Atenção, operação pode demorar alguns minutos não utilize,\n"
                                      "o computador até que seja mostrado a mensagem de concluido."),
                       dono);
    ResultadoCalculo r;
    {
        ExecucaoLonga execucao(QStringLiteral("LimpaResultadoFinal"), dono);
        if (!execucao.iniciada())
            return;
        r = LimpaResultadoFinal(banco(conexao), Contexto().AnoBase, execucao.progresso());
    }
    if (r.ok) {
        Mensagens::informa(r.mensagem, dono);
        return;
    }
    Mensagens::erro(r.mensagem, dono);
    Mensagens::erro(r.erro, dono);
}

void CopiaNomesNotasComando(QWidget *, const QString &conexao)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AcertaNotas(banco(conexao));
    QApplication::restoreOverrideCursor();
}
