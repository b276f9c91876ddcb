#pragma once
#include "EscolhaResultado.h"

// "Calcula Média Parcial": stores the partial average of the grade rows of the working year
// of a student or of a class (CalculaMediaParcial).
class TF_ResultFinal : public TF_EscolhaResultado
{
    Q_OBJECT
public:
    explicit TF_ResultFinal(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

protected:
    ResultadoCalculo calcula(Escopo escopo, const QString &chave, int ano, const Progresso &progresso,
                              const Interrupcao &parar) override;
};
