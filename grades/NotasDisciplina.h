#pragma once
#include "Janela.h"

class EscolhaTurmaDisciplina;
class QLineEdit;
class QPushButton;

// Grade entry by subject and by student: the two choosers (this one and NotasAluno), the options
// window (OpcaoNota) and the two grids (NotasDisciplinaGrade, NotasAlunoGrade). Each window holds
// what it shows (class, subject, student) and hands it to the next; the working context's
// selections are set as the choice is made, for the windows opened later.

// Chooser by subject (a class and one of its subjects).
class TF_NotasDisciplina : public TJanela
{
    Q_OBJECT
public:
    explicit TF_NotasDisciplina(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    void BuscaTurmaClick();
    void BuscaDisciplinaClick();
    // What the search dialog answered.
    void EscolheTurma(const QString &codigo);
    void EscolheDisciplina(const QString &codigo);
    void BtOkClick();

    EscolhaTurmaDisciplina *Escolha = nullptr;
    QLineEdit *EditTurma = nullptr, *EditDisciplina = nullptr;
    QPushButton *BtOk = nullptr, *BtFechar = nullptr;
    QString turma() const;
    QString disciplina() const;
};
