#pragma once
#include "Janela.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TCampoBusca;

// Chooses whose student cards print: one student, or every student of a class, enrolled in
// the working year. The student and the class chosen are both kept while the mode switches.
class TF_Carteira : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Carteira(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    // Shows the student row (off) or the class row (on).
    void CheckBox1Click();
    // "Visualizar": the cards of the chosen student or class in the working year.
    void BitBtn1Click();

    QString codigoAluno() const;
    QString codigoTurma() const;

    QCheckBox *CheckBox1 = nullptr; // "Todos os Alunos da Turma"
    TCampoBusca *Aluno = nullptr, *Turma = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    // the boxes of the student's and the class's names and their search buttons (the student
    // picker; the classes of the working year), a picker closed without a choice keeping the
    // one shown
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Visualizar"
    QPushButton *BitBtn2 = nullptr; // "Cancelar"
};
