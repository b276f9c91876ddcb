#pragma once
#include "CalculoNotas.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The set-based SQL of the grade routines, in one place. Every value reaches the server as
// a bound parameter. A function that changes rows returns false on failure with the
// database's message in *erro; the caller holds the transaction.
class QSqlQuery;

namespace DadosNotas {

// Prepares and runs a statement with named values (decimals read exactly); false with the
// database's message in *erro.
bool roda(QSqlQuery &q, const QString &sql, const QVariantMap &valores, QString *erro = nullptr);

// --- year settings and look-ups of the calculated fields -----------------------------

// The settings row of a year (tanounidade); without one, temLinha is false and the marks
// are the defaults 5.0 / 5.0.
ParametrosNotas parametrosAno(const QSqlDatabase &db, int ano);

// Subjects, council decisions and exemptions of a batch of grade rows, read with one
// statement each.
class ConsultasLote
{
public:
    ConsultasLinha para(const QVariant &aluno, const QVariant &ano, const QVariant &disciplina) const;

private:
    friend ConsultasLote consultasLote(const QSqlDatabase &, const QVariantList &, const QVariantList &,
                                       const QVariantList &, bool);
    QHash<QString, bool> m_reprova;                    // subject -> Reprova is "S"
    QHash<QString, std::optional<int>> m_conselho;     // student|year|subject -> Conceito1
    QHash<QString, QStringList> m_dispensas;           // student -> exempt subjects
};
ConsultasLote consultasLote(const QSqlDatabase &db, const QVariantList &alunos, const QVariantList &anos,
                            const QVariantList &disciplinas, bool comDispensas);

// --- grade-book processing of a class --------------------------------------------------

bool turmaExiste(const QSqlDatabase &db, const QString &turma);
int disciplinasNaGrade(const QSqlDatabase &db, const QString &turma, QString *erro);
// The class's grade rows of subjects that left its curriculum.
bool apagaDisciplinasForaDaGrade(const QSqlDatabase &db, int ano, const QString &turma, QString *erro);
// The year's grade rows, in other classes, of the students enrolled in the class.
bool apagaNotasDeOutrasTurmas(const QSqlDatabase &db, int ano, const QString &turma, QString *erro);
// One grade row per enrolment of the class and subject of its curriculum found in the
// register, where none exists; *criadas: rows made.
bool criaNotasDaTurma(const QSqlDatabase &db, int ano, const QString &turma, int *criadas, QString *erro);
// Copies of names, class, series, level, subject name and order in those rows.
bool atualizaCopiasDaTurma(const QSqlDatabase &db, int ano, const QString &turma, QString *erro);
// The year's grade rows whose subject is in no class's curriculum.
bool apagaNotasSemGrade(const QSqlDatabase &db, int ano, int *apagadas, QString *erro);

// --- absence totals --------------------------------------------------------------------

// Enrolments whose class no longer exists (errors ignored).
void apagaMatriculasSemTurma(const QSqlDatabase &db);
// The school record's absence source and grading-period dates (first row).
struct OrigemFaltas
{
    bool chamada = false;               // tipofalta "C": the roll call
    std::array<QDate, 5> inicio, fim;   // Un1DE..Un5DE, Un1AT..Un5AT
};
OrigemFaltas origemFaltas(const QSqlDatabase &db);
// The class of the student's first enrolment of the year; empty when none.
std::optional<QString> turmaDoAluno(const QSqlDatabase &db, const QString &aluno, int ano);
// The distinct students enrolled in the year, in the order of the enrolments.
QStringList alunosMatriculados(const QSqlDatabase &db, int ano, QString *erro);
QString nomeAluno(const QSqlDatabase &db, const QString &aluno);
// F1..F5 of the student's grade rows of the year from the roll-call rows from 'de' to 'ate':
// each period counts the "F" marks of the days it holds; a subject without a grade row gets
// one, in the class of its latest roll call.
bool recontaDaChamada(const QSqlDatabase &db, const QString &aluno, int ano, const OrigemFaltas &origem,
                      const QDate &de, const QDate &ate, QString *erro);
// F1..F5 from the absences entered per period (tfaltasgeral); rows touched take 'turma'.
bool recontaPorPeriodo(const QSqlDatabase &db, const QString &aluno, int ano, const QString &turma, QString *erro);
// Empty name copies of the grade book filled from the registers (each statement's error ignored).
void acertaNotas(const QSqlDatabase &db);

// --- partial averages and final results ---------------------------------------------

// Whose grade rows a routine works on.
enum class Escopo { Aluno, Turma, Todos };
int contaNotas(const QSqlDatabase &db, Escopo escopo, const QString &chave, int ano, QString *erro);
// MediaParcial := the average of the marks present, unrounded, on rows with a mark.
bool gravaMediaParcial(const QSqlDatabase &db, Escopo escopo, const QString &chave, int ano, QString *erro);

// The school record's pass mark and final-exam mark, hundredths.
struct MarcasEscola
{
    int media = 0;
    int notaProvaFinal = 0;
};
MarcasEscola marcasEscola(const QSqlDatabase &db);
// Classes of the year's grade rows (a null class as an invalid QVariant).
QVariantList turmasComNotas(const QSqlDatabase &db, int ano, QString *erro);
// The grade rows of a student, a class (chave: the class, invalid for rows without one) or
// the whole year, with what the result needs; *ok false on a failure.
QList<QVariantMap> notasParaResultado(const QSqlDatabase &db, Escopo escopo, const QVariant &chave, int ano,
                                      QString *erro, bool *ok);
bool apagaResultados(const QSqlDatabase &db, Escopo escopo, const QVariant &chave, int ano, QString *erro);
// Result rows of the year whose class has no grade rows of that year.
bool apagaResultadosSemNotas(const QSqlDatabase &db, int ano, QString *erro);
// Inserts result rows (columns of tresultado by name) in multi-row statements.
bool insereResultados(const QSqlDatabase &db, const QList<QVariantMap> &linhas, QString *erro);

// --- year result of a student ------------------------------------------------------

// The student's special-needs flag (taluno.alespecial); empty when the read fails or the
// student is not in the register.
std::optional<QString> alespecial(const QSqlDatabase &db, const QString &aluno);
// The Situacao of every council decision of the student in the year; empty when the read fails.
std::optional<QStringList> situacoesConselho(const QSqlDatabase &db, const QString &aluno, int ano);

} // namespace DadosNotas
