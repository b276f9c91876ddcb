#pragma once
#include "Cadastro.h"

// Register of the school transport's drivers (tmotoristas): the code from the counter
// UltimoMotorista, the name; a driver with trips is not deleted.
class TF_Motoristas : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Motoristas(QWidget *pai = nullptr);

    QLineEdit *Edit1 = nullptr;   // "Motorista"

protected:
    // a driver with trips is refused before the question is asked
    QString perguntaExclusao() override { return {}; }
    bool podeExcluir() override;
};
