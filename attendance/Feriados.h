#pragma once
#include "Cadastro.h"

class TXDBDateEdit;

// Register of the holidays (tferiados): a date and its name, typed in upper case. The table
// has no key: two rows may share a date, and a save or a delete touches only the row shown.
// A date is required on saving.
class TF_Feriados : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Feriados(QWidget *pai = nullptr);
    ~TF_Feriados() override;

    TXDBDateEdit *EditData = nullptr;  // "Data"
    QLineEdit *EditDescricao = nullptr; // "Descrição"

protected:
    bool validaGravacao() override;
};

extern TF_Feriados *F_Feriados;
