#pragma once
#include "Cadastro.h"

// Register of the transport's vehicles (tveiculos), keyed by the plate typed. A changed plate
// is changed in the trips in the save's transaction.
class TF_Veiculos : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Veiculos(QWidget *pai = nullptr);

    QLineEdit *Edit1 = nullptr;   // "Placa"
    QLineEdit *Edit2 = nullptr;   // "Descrição"
};
