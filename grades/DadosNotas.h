#pragma once
#include "CalculoNotas.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

// The set-based SQL of the grade routines, in one place. Every value reaches the server as
// a bound parameter. A function that changes rows returns false on failure with the
// database's message in *erro; the caller holds the transaction.
namespace DadosNotas {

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
// The students enrolled in the year, each once, with the class of the student's first
// enrolment of the year; classes in the order of their first enrolment. *ok false on a failure.
struct AlunosDaTurma
{
    QString turma;       // empty for an enrolment without a class
    QString descricao;   // the class's name
    QStringList alunos;
};
QList<AlunosDaTurma> alunosPorTurma(const QSqlDatabase &db, int ano, QString *erro, bool *ok);
QString nomeAluno(const QSqlDatabase &db, const QString &aluno, bool *achou = nullptr);
// F1..F5 of the students' grade rows of the year from the roll-call rows from 'de' to 'ate':
// each period counts the "F" marks of the days it holds; a subject without a grade row gets
// one, in the class of its latest roll call.
bool recontaDaChamada(const QSqlDatabase &db, const QStringList &alunos, int ano, const OrigemFaltas &origem,
                      const QDate &de, const QDate &ate, QString *erro);
// F1..F5 from the absences entered per period (tfaltasgeral); rows touched take 'turma'.
bool recontaPorPeriodo(const QSqlDatabase &db, const QStringList &alunos, int ano, const QString &turma,
                       QString *erro);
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

// The student's special-needs flag (taluno.alespecial); empty when the read fails (*erro gets
// the database's message) or the student is not in the register.
std::optional<QString> alespecial(const QSqlDatabase &db, const QString &aluno, QString *erro = nullptr);
// The Situacao of every council decision of the student in the year; empty when the read fails
// (*erro gets the database's message).
std::optional<QStringList> situacoesConselho(const QSqlDatabase &db, const QString &aluno, int ano,
                                             QString *erro = nullptr);

// --- class curriculum ------------------------------------------------------------------

// A subject added to a class's curriculum, with the copies of its name and short name.
bool insereItemGrade(const QSqlDatabase &db, const QString &turma, const QString &disciplina,
                     const QString &disciplina1, const QString &abreviatura, QString *erro);
// Grade rows of the year, class and subject; -1 on a failure.
int contaNotasDaDisciplina(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                           QString *erro);
// The curriculum row 'item' of the class; false when it failed or the row is gone.
bool apagaItemGrade(const QSqlDatabase &db, int item, const QString &turma, QString *erro);
// The grade rows of the year, class and subject.
bool apagaNotasDaDisciplina(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                            QString *erro);

// --- class-council decisions ---------------------------------------------------------

struct DecisaoConselho
{
    QString situacao;              // "APR" / "REP" (as stored)
    std::optional<int> conceito;   // Conceito1, hundredths
    bool operator==(const DecisaoConselho &) const = default;
};
// The decision of the year, student and subject; empty when there is none. *ok false when
// the read failed.
std::optional<DecisaoConselho> decisaoConselho(const QSqlDatabase &db, int ano, const QString &aluno,
                                               const QString &disciplina, bool *ok = nullptr);
// Records the decision (one row per year, student and subject: a second save updates it).
// With 'lida' (the decision as the window read it; an empty one: there was none) the row is
// read again, locked, in the save's transaction: when another user changed it since to other
// than what is saved, nothing is written, *alterada is set and *armazenada gets what is stored
// now (empty: none); *erro stays empty.
bool gravaDecisaoConselho(const QSqlDatabase &db, int ano, const QString &aluno, const QString &disciplina,
                          qint64 conceito, const QString &situacao, QString *erro,
                          const std::optional<DecisaoConselho> *lida = nullptr, bool *alterada = nullptr,
                          std::optional<DecisaoConselho> *armazenada = nullptr);
// Deletes the decision; the rows deleted (0 when there was none), -1 on a failure.
int apagaDecisaoConselho(const QSqlDatabase &db, int ano, const QString &aluno, const QString &disciplina,
                         QString *erro);
QString nomeDisciplina(const QSqlDatabase &db, const QString &disciplina, bool *achou = nullptr);

} // namespace DadosNotas

// --- lists of the year -------------------------------------------------------------------

namespace DadosNotas {

// The students enrolled in the year (in class 'turma' when given), in enrolment order, with
// the latest status row of the year (by date): aluno, nome, turma (the enrolment's class name
// copy), data, ativo (the letter), observa; the status columns null without a row. *ok false
// when the read failed.
QList<QVariantMap> matriculadosComSituacao(const QSqlDatabase &db, int ano, const QString &turma, bool *ok);
// The classes open in the year (tturma with a tturmaano row of it), by name: code, name.
QList<std::pair<QString, QString>> turmasDoAno(const QSqlDatabase &db, int ano, bool *ok);
// The enrolments of the year: class and student, in enrolment order.
QList<std::pair<QString, QString>> matriculasDoAno(const QSqlDatabase &db, int ano);
// Enrolments of each class of the year dated up to 'data' (first) and after it (second);
// undated ones count in neither.
QHash<QString, std::pair<int, int>> matriculasAntesEDepois(const QSqlDatabase &db, int ano, const QDate &data);
// The letter of each student's latest status row of the year.
QHash<QString, QString> situacoesDoAno(const QSqlDatabase &db, int ano);
// The Situacao of each student's council decisions of the year.
QHash<QString, QStringList> conselhosDoAno(const QSqlDatabase &db, int ano);
// Status rows of the year of students without an enrolment in it, by student and date: the
// name of the row's class (rows whose class is not in the register are left out) and the letter.
QList<std::pair<QString, QString>> saidasSemMatricula(const QSqlDatabase &db, int ano);
// The school record's census date (first row); invalid when there is none.
QDate dataCenso(const QSqlDatabase &db);

// What the year-end results for class assembly read of a year, each with one statement.
struct LeituraMontagem
{
    struct Matricula
    {
        QString aluno, nome, turma, localizacao, descricaoTurma;
        QStringList dispensas;   // non-empty exemption codes
        bool especial = false;   // alespecial "S"
    };
    struct Disciplina
    {
        QString codigo;
        bool reprova = false;
    };
    struct Nota
    {
        std::array<std::optional<int>, 5> notas;
        std::optional<int> provaFinal;
        int faltas = 0;
        QString resultado;
    };
    QList<Matricula> matriculas;                  // one per enrolment of the year, in enrolment order
    QHash<QString, QList<Disciplina>> grades;     // class -> curriculum by order letter and name
    QHash<QString, Nota> notas;                   // student|subject -> the first grade row of the year
    QHash<QString, std::optional<int>> conceitos; // student|subject -> Conceito1 of the year's decision
    QHash<QString, QStringList> conselhos;        // student -> Situacao of the year's decisions
    QHash<QString, QString> situacoes;            // student -> latest status letter of the year
    QHash<QString, QString> primeiraTurma;        // student -> name of the class of the first enrolment
    bool ok = false;
};
LeituraMontagem leituraMontagem(const QSqlDatabase &db, int ano);

// The class's name in the register; empty when it is not there.
QString descricaoTurma(const QSqlDatabase &db, const QString &turma, bool *achou = nullptr);

} // namespace DadosNotas
