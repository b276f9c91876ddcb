#pragma once
#include "Janela.h"

class QCheckBox;
class QPushButton;
class QToolButton;
class TCampoBusca;

// "Questionário sobre uso Internet": the printed questionnaire on internet use of the students
// enrolled in a class in the working year, blank ("Questionário vazio") or pre-filled from the
// survey answers kept in the student record.
class TF_Questiona : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Questiona(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    void SpeedButton2Click();
    bool BitBtn5Click(); // "Imprimir": false when nothing was shown

    QCheckBox *CheckBox1 = nullptr; // "Questionário vazio"
    TCampoBusca *CampoTurma = nullptr;
    QLineEdit *Edit3 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn2 = nullptr;
};
