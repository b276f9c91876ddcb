#pragma once
#include "EscolhaResultado.h"

// "Calcula Resultado Final": rebuilds the result rows (tresultado) of the working year of a
// student, of a class or of every student (CalculaResultadoFinal).
class TF_CalcResultFinal : public TF_EscolhaResultado
{
    Q_OBJECT
public:
    explicit TF_CalcResultFinal(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

protected:
    ResultadoCalculo calcula(Escopo escopo, const QString &chave, int ano, const Progresso &progresso,
                              const Interrupcao &parar) override;
    bool interrompivel(Escopo escopo) const override;
};
