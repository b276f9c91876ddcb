#pragma once
#include "FolhasRemotas.h"
#include "JanelaTurmasRemotas.h"

class QPushButton;
class TXDBDateEdit;

// "Entrega de LIvro Didático": the textbook hand-out sheet of each class ticked.
class TF_EntregaLivro : public TJanelaTurmasRemotas
{
    Q_OBJECT
public:
    explicit TF_EntregaLivro(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    bool BitBtn5Click(); // "Imprimir": false when nothing was shown

    QPushButton *BitBtn5 = nullptr, *BitBtn2 = nullptr;
};

// "Devolutiva das Atividades Remotas": for each class ticked, the activity-return sheet of the
// hand-out week ("Devolutiva"), or the hand-out and return sheet of the return and hand-out
// weeks with each student's address ("Entrega/Devolução"). A date typed in a week box moves
// to the Monday of the next week when it is not one; the week runs to the Saturday.
class TF_Devolutiva : public TJanelaTurmasRemotas
{
    Q_OBJECT
public:
    explicit TF_Devolutiva(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    bool BitBtn1Click(); // "Entrega/Devolução"
    bool BitBtn5Click(); // "Devolutiva"

    // The week texts: "dd/mm/yyyy a dd/mm/yyyy", empty while the box holds no date.
    QString semanaEntrega() const;
    QString semanaDevolucao() const;

    TXDBDateEdit *DateEdit2 = nullptr; // "Devolução - dia inicial"
    TXDBDateEdit *DateEdit1 = nullptr; // "Entrega - dia inicial"
    QPushButton *BitBtn1 = nullptr, *BitBtn5 = nullptr, *BitBtn2 = nullptr;
};
