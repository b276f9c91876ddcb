#pragma once
#include "FichaFaltasAnual.h"
#include "Janela.h"

#include <vector>

class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QToolButton;
class TCampoBusca;

// "Ficha Diário": the yearly attendance sheets of a subject in a class for the working year,
// one page per enrolment row of the class (or of the student chosen), in order of student
// code. "Visualizar" previews them one at a time, or prints them all when "Imprime direto
// para a impressora" is ticked; "Gera PDF" saves them in one PDF file. "Ficha em branco"
// prints the header of each sheet with its day cells and figures left blank.
class TF_Faltas_1 : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Faltas_1(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_Faltas_1() override;

    // The students of a run (the message shown and none when the class or subject is missing).
    QList<DadosFicha::AlunoFicha> CarregaAlunosFicha(bool *ok = nullptr);
    // The sheets of a run, in order; none (after the message) when there is nothing to print.
    std::vector<std::unique_ptr<Relatorio>> fichas();

    void BitBtn1Click(); // "Visualizar"
    void BitBtn3Click(); // "Gera PDF": asks for the file
    bool GeraPdf(const QString &arquivo);
    // The printer of "Imprime direto para a impressora" (the system's default when none).
    QPrinter *Impressora = nullptr;

    QString TurmaFicha() const;
    QString DisciplinaFicha() const;
    QString AlunoFicha() const;

    TCampoBusca *Turma = nullptr, *Aluno = nullptr, *Disciplina = nullptr; // Edit1, cAluno, cDisciplina
    QToolButton *SpeedButton5 = nullptr;                                     // every student
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn7 = nullptr;

private:
    void todosAlunos();
    int ano() const;
};

extern TF_Faltas_1 *F_Faltas_1;
