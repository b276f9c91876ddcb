#include "JanelaResultadoFinal.h"

TF_CalcResultFinal::TF_CalcResultFinal(QWidget *pai, const QString &conexao)
    : TF_EscolhaResultado(pai, conexao, QStringLiteral("Calcula Resultado Final"))
{
    setObjectName(QStringLiteral("F_CalcResultFinal"));
}

ResultadoCalculo TF_CalcResultFinal::calcula(Escopo escopo, const QString &chave, int ano, const Progresso &progresso)
{
    return CalculaResultadoFinal(db(), escopo, chave, ano, progresso);
}
