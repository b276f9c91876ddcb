/*
 * Plugs the partial-average calculation into the shared chooser window; the interruption callback
 * stays unnamed because it is not passed on to CalculaMediaParcial.
 */
#include "JanelaMediaParcial.h"

TF_ResultFinal::TF_ResultFinal(QWidget *pai, const QString &conexao)
    : TF_EscolhaResultado(pai, conexao, QStringLiteral("Calcula Média Parcial"))
{
    setObjectName(QStringLiteral("F_ResultFinal"));
}

ResultadoCalculo TF_ResultFinal::calcula(Escopo escopo, const QString &chave, int ano, const Progresso &progresso,
                                         const Interrupcao &)
{
    return CalculaMediaParcial(db(), escopo, chave, ano, progresso);
}
