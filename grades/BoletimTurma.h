#pragma once
#include "DadosImpressao.h"
#include "Janela.h"

#include <QList>
#include <QVariantMap>
#include <memory>

class QButtonGroup;
class QComboBox;
class QPushButton;
class Relatorio;

// The report cards of a class for one grading period: per student the mark, absences and
// lessons of that period in each subject, one card after another in one print.

// What the cards of the listed students (Aluno, Turma) read: their grade rows of the year, the
// curricula of their classes and of their rows' classes.
DadosImpressao::NotasAlunos NotasDoBoletimTurma(const QSqlDatabase &db, int ano, const QList<QVariantMap> &alunos);

// The rows of the cards (the memory table TblBoletim), in the order added: for each listed
// student (Aluno, Aluno1, Turma, Turma1) the subjects of the class curriculum, then those of
// the student's grade rows that are not among them; marks, absences and lessons of period
// `periodo` (1 to 5). Fields: CodAluno, CodTurma, CodDisciplina, Aluno, Turma, Serie,
// Disciplina, Abreviatura, Nota, NotaN, Falta, CH, Sequencia.
QList<QVariantMap> MontaBoletimTurma(const QList<QVariantMap> &alunos, const DadosImpressao::NotasAlunos &dados,
                                     int periodo);

// What the cards print besides the rows.
struct CabecalhoBoletimTurma
{
    QString periodo;   // "1º Unidade" ...
    QString serie;     // series name
    int ano = 0;
    int media = 500;   // pass mark, hundredths: a mark below it prints red
};
// "1º Unidade" .. "5º Unidade".
QString TextoPeriodoBoletimTurma(int periodo);
// The series name of the series code that the rows carry.
QString SerieDosBoletins(const QSqlDatabase &db, const QList<QVariantMap> &linhas);

// The layout TF_BoletimTurmaImprime (A4 portrait): a card per student, without a page break between them.
std::unique_ptr<Relatorio> TF_BoletimTurmaImprime(const QList<QVariantMap> &linhas, const QVariantMap &escola,
                                                  const CabecalhoBoletimTurma &cabecalho);

// "Boletim da turma": picks a class and a grading period and prints the class's cards.
class TF_boletimTurma : public TJanela
{
    Q_OBJECT
public:
    explicit TF_boletimTurma(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // "Imprimir Boletim".
    void BtImprimirClick();
    // The students of the class, with the recount of their absences.
    void CarregaAlunosBoletimTurma();

    const QList<QVariantMap> &QryMatriculados() const { return m_alunos; }
    const QList<QVariantMap> &TblBoletim() const { return m_linhas; }

    QComboBox *CbTurma = nullptr;        // "Selecione a turma"
    QPushButton *BtLimpaTurma = nullptr;
    QButtonGroup *Periodo = nullptr;     // ids 1 to 5
    QPushButton *BtImprimir = nullptr;   // "Imprimir Boletim"
    QPushButton *BtSair = nullptr;

private:
    QList<QVariantMap> m_alunos, m_linhas;
};
