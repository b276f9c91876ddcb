#pragma once
#include "Cadastro.h"

class QLineEdit;

// Register of the teaching levels (tgrau); codes from the counter UltimoGrau.
class TF_Grau : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Grau(QWidget *pai = nullptr);
    ~TF_Grau() override;

    QLineEdit *Edit1 = nullptr;   // "Descrição do ensino"
};

// Register of the series (tserie); a new code is the highest code in use plus one, 3 digits.
class TF_Series : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Series(QWidget *pai = nullptr);
    ~TF_Series() override;

    QLineEdit *Edit1 = nullptr;   // "Série de ensino"
};

extern TF_Grau *F_Grau;
extern TF_Series *F_Series;
