#pragma once
#include "Cadastro.h"

// Register of the transport routes (trotas): the name, and the number the database gives. A
// renamed route is renamed in the students' register in the save's transaction; trips keep
// the name they were recorded with.
class TF_Rotas : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Rotas(QWidget *pai = nullptr);

    QLineEdit *Edit1 = nullptr;   // "Rota"
    QLineEdit *Edit2 = nullptr;   // "Código" (read-only)
};
