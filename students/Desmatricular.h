#pragma once
#include "Janela.h"

#include <QDialog>

class QSpinBox;
class QToolButton;

// "Informe o aluno para desmatricular": looks up a student's enrolment of the year in the spin
// box and deletes that enrolment. Changing the year after the look-up clears it, so the
// enrolment deleted is always the one shown.
class TF_Desmatricular : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Desmatricular(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_Desmatricular() override;

    void BtNovaClick();
    void BtPesquisaClick();
    // Shows the student's enrolment of the year in the spin box (false when there is none).
    bool consultaMatricula(const QString &aluno);
    void BtDesmatricularClick();

    QSpinBox *SpAno = nullptr;
    QLineEdit *EdAluno = nullptr, *EdTurma = nullptr;
    QToolButton *BtPesquisa = nullptr;
    QPushButton *BtNova = nullptr, *BtDesmatricular = nullptr, *BtFechar = nullptr;

protected:

private:
    QString m_aluno;   // the enrolment found: its student and year
    int m_ano = 0;
};
