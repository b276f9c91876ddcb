/*
 * Plugs the year-result calculation into the shared chooser window and hands it the interruption
 * callback.
 */
#include "JanelaResultadoFinal.h"

TF_CalcResultFinal::TF_CalcResultFinal(QWidget *pai, const QString &conexao)
    : TF_EscolhaResultado(pai, conexao, QStringLiteral("Calcula Resultado Final"))
{
    setObjectName(QStringLiteral("F_CalcResultFinal"));
}

ResultadoCalculo TF_CalcResultFinal::calcula(Escopo escopo, const QString &chave, int ano, const Progresso &progresso,
                                             const Interrupcao &parar)
{
    return CalculaResultadoFinal(db(), escopo, chave, ano, progresso, parar);
}

// Only the run over every student may be interrupted; for the narrower scopes this answers false.
bool TF_CalcResultFinal::interrompivel(Escopo escopo) const { return escopo == Escopo::Todos; }
