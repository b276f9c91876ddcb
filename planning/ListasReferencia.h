#pragma once
#include "Cadastro.h"

// The three short lists that lesson plans choose from, one register each, alike but for their
// names: the methodologies and activities (tmetodologia), the teaching resources (trecursos) and
// the assessment items (tavaliacao). Each is a table of one text of up to 50 characters with a
// code that the database assigns; the text is required. A deleted item stays in the plans that
// hold its code (their lists skip it).
class TF_Metodologia : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Metodologia(QWidget *pai = nullptr);
    QLineEdit *EditNome = nullptr;   // "Atividade/Metodologia"
};

class TF_Recursos : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Recursos(QWidget *pai = nullptr);
    QLineEdit *EditNome = nullptr;   // "Recurso"
};

class TF_Avaliacao : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Avaliacao(QWidget *pai = nullptr);
    QLineEdit *EditNome = nullptr;   // "Item de avaliação"
};
