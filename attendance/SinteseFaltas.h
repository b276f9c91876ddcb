#pragma once
#include "ContagemFaltas.h"
#include "Janela.h"

#include <memory>

class QPushButton;
class QRadioButton;
class QSqlDatabase;
class Relatorio;
class TCampoBusca;

// "Síntese de faltas": for every enrolment of the working year, or of one class, the "F" marks
// of the student in each of the four grading periods of the school record, their total and the
// total as a share of the year's school days. An administrator or operator recounts the grade
// book's absences of the students listed first (a wait window, the buttons disabled); the lines
// themselves are counted from the roll call. A teacher lists the students of the teacher's
// classes only.
class TF_SinteseFaltas : public TJanela
{
    Q_OBJECT
public:
    explicit TF_SinteseFaltas(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_SinteseFaltas() override;

    // Builds the lines and shows the print; the lines stay in linhas().
    void BitBtn1Click();
    const QList<ContagemFaltas::LinhaSintese> &linhas() const { return m_linhas; }

    TCampoBusca *Turma = nullptr;                               // Edit3 (the class's name), SpeedButton2, SpeedButton3
    QRadioButton *OrdemCodigo = nullptr, *OrdemAluno = nullptr; // "Selecione a Ordem" (Grupo1)
    QPushButton *BitBtn1 = nullptr;                             // "Visualizar"
    QPushButton *BitBtn2 = nullptr;                             // "Cancelar"

protected:
    void aoMostrar() override;

private:
    ContagemFaltas::Periodos m_periodos;
    QList<ContagemFaltas::LinhaSintese> m_linhas;
};

extern TF_SinteseFaltas *F_SinteseFaltas;

// The print "Síntese de Faltas dos Alunos" of the lines: the school header, "Turma:" with the
// class's name or "Todas as turmas" [QRLabel5], the columns Codigo, Aluno, Turma, F1..F4
// (under "Unidade" [lbUnidade]), Total, Percentual ("##0%") and "Quantidade de Registros:".
std::unique_ptr<Relatorio> ListSinteseFaltas(const QSqlDatabase &db, const QList<ContagemFaltas::LinhaSintese> &linhas,
                                             const QString &turma);
