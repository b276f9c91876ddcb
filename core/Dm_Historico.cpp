/*
 * Builds the transcript module's datasets in the constructor, giving each an object name and a
 * table through the base class; the first four also get a column list that orders their rows. The
 * global pointer stays null until code elsewhere assigns it.
 */
#include "Dm_Historico.h"

TDm_Historico *Dm_Historico = nullptr;

TDm_Historico::TDm_Historico(const QString &conexao, QObject *pai)
    : ModuloDados(QStringLiteral("Dm_Historico"), conexao, pai)
{
    THistorico1 = tabela(QStringLiteral("THistorico1"), QStringLiteral("thistorico1"),
                         QStringLiteral("Aluno;Serie;Ano;Disciplina;Estabelecimento"));
    tEducacaoFisica = tabela(QStringLiteral("tEducacaoFisica"), QStringLiteral("teducacaofisica"), QStringLiteral("Aluno;Ano"));
    TTransferencia = tabela(QStringLiteral("TTransferencia"), QStringLiteral("ttransferencia"), QStringLiteral("Aluno"));
    TItensTransferencia = tabela(QStringLiteral("TItensTransferencia"), QStringLiteral("titenstransferencia"),
                                 QStringLiteral("Aluno;Disciplina"));
    // These three are made without a column list, so nothing here promises the sequence of their
    // rows.
    TMatriculados = tabela(QStringLiteral("TMatriculados"), QStringLiteral("tmatricula1"));
    TNota = tabela(QStringLiteral("TNota"), QStringLiteral("tnota"));
    TResultado = tabela(QStringLiteral("TResultado"), QStringLiteral("tresultado"));
}
