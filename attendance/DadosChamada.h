#pragma once
#include "Progresso.h"
#include "RegrasChamada.h"
#include "RestricaoProfessor.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The SQL of the roll call, in one place: every writer and reader of chamada and tcontchamada
// goes through here. Every value is a bound parameter. A teacher's reach (RestricaoProfessor of
// the working year) is part of every read of lists and is checked again inside every write
// (RestricaoProfessor::alcanca, in the restriction's year).
//
// The store:
//  - a chamada row is found by (Data, Turma, Disciplina, CodAluno) and written as one upsert, its
//    marks as stored marks (MarcasChamada), its remark cut to 200 characters, its name copy to 100;
//  - a written row whose five marks and remark are empty is deleted (only that row);
//  - a row is written only if the stored row is still the one the caller read (marks and remark),
//    so a change made meanwhile by another workstation is never overwritten unseen;
//  - a lesson day (tcontchamada) is written when its roll call is built, removed with its rows.
namespace DadosChamada {

// The message of a teacher who reaches for a class or subject not linked to the teacher.
QString MensagemSemAtribuicao();

// --- lesson days -----------------------------------------------------------------------

// Builds the roll call of (class, subject) for the days from `de` to `ate`: writes the lesson
// day of each day (one transaction), then reads the enrolments of the class in `ano`, the
// transfer records of the year and the stored rows of the range, and puts them together
// (RegrasChamada::monta). The statements sent do not grow with the days or the students. A
// failed read of the transfer records lists every student. Empty with *erro on failure; a
// teacher out of reach gets MensagemSemAtribuicao() and nothing is written.
// `registraAulas` false (a viewer): the lesson days are not written.
QList<LinhaChamada> montaChamada(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                                 const QDate &de, const QDate &ate, const RestricaoProfessor &r, bool *ok,
                                 QString *erro, bool registraAulas = true);

// Deletes a lesson: its chamada rows and its lesson-day row, in one transaction.
bool apagaAula(const QSqlDatabase &db, const AulaChamada &aula, const RestricaoProfessor &r, QString *erro);

// Whether the lesson day is stored.
bool existeAula(const QSqlDatabase &db, const AulaChamada &aula);
// The first or the last lesson day in the order (Data, Turma, Disciplina) among those the
// restriction lets through; none when there is none.
std::optional<AulaChamada> primeiraAula(const QSqlDatabase &db, const RestricaoProfessor &r);
std::optional<AulaChamada> ultimaAula(const QSqlDatabase &db, const RestricaoProfessor &r);

// The enrolments of the class in the year, by name (a later enrolment of the same student
// comes after), and the transfer dates of those students in the year (RegrasChamada::
// listadoNoDia). A failed read of the transfer records leaves them empty (every student is
// listed); false with *erro when the enrolments cannot be read.
bool matriculasDaTurma(const QSqlDatabase &db, int ano, const QString &turma, QList<MatriculaChamada> *matriculas,
                       QHash<QString, QDate> *transferencias, QString *erro);

// --- bulk generation -------------------------------------------------------------------

struct PedidoGeracao
{
    int ano = 0;
    QString turma;
    QString disciplina; // empty: every subject of the class's curriculum
    QDate de, ate;
    bool excetoSabado = true, excetoDomingo = true;
    std::array<bool, MarcasChamada::Periodos> periodos{};
    RegrasChamada::AcaoLote acao = RegrasChamada::AcaoLote::Nenhuma;
    bool naoSobrescreve = true;
};
struct ResultadoGeracao
{
    bool ok = false;
    // Student rows processed: for each lesson day, its subjects times the students listed
    // that day.
    int registros = 0;
    QStringList disciplinas; // the subjects of the run, in the curriculum's order
    QString erro;
    bool interrompida = false; // stopped by the user between two days: nothing written
};
// Generates the roll call of a class over a range of days in ONE transaction: for each lesson
// day (RegrasChamada::diasDeAula) and each subject of the curriculum rows of the class (the
// one asked, or all of them; for a teacher, those the teacher teaches in the class), the
// lesson day is written, and for each student listed on the day (enrolled in the class in the
// year, not transferred before it) the ticked periods take RegrasChamada::marcaGerada, the
// other marks are stored as marks; a row left with five empty marks and no remark is deleted.
// A student without a row gets one only when the rule writes an absence into an empty mark.
// The statements sent do not grow with the students or subjects; progress per day. On any
// failure nothing is left written (*erro: the database's message); a teacher out of reach
// gets MensagemSemAtribuicao() and nothing is written. Stopped by the user between two days,
// nothing is written either.
ResultadoGeracao geraChamadas(const QSqlDatabase &db, const PedidoGeracao &pedido, const RestricaoProfessor &r,
                              const Progresso &progresso = {}, const Interrupcao &parar = {});

// --- rows ------------------------------------------------------------------------------

// The stored row of a key, as stored (null marks read as ""); gravada false when there is none.
LinhaChamada leLinha(const QSqlDatabase &db, const QDate &data, const QString &turma, const QString &disciplina,
                     const QString &aluno, bool *ok = nullptr, QString *erro = nullptr);

enum class Escrita {
    Gravada,  // written (or nothing to write): the stored row now holds `nova`
    Alterada, // the stored row is no longer the one read; nothing written
    Falhou    // the database refused; nothing written
};
struct ResultadoEscrita
{
    Escrita estado = Escrita::Falhou;
    LinhaChamada armazenada; // Alterada: the row as now stored (gravada false when none)
    QString erro;            // Falhou: the database's message
};
// Writes `nova` over the stored row that the caller read as `lida` (same key; lida.gravada
// false when none was stored). When nova holds no mark and no remark the stored row is
// deleted. When the stored row is no longer lida (marks or remark changed by another
// workstation) nothing is written and the stored row is returned, unless `substitui`, which
// writes nova whatever is stored. Two workstations writing one new key with the same content
// both end Gravada.
ResultadoEscrita grava(const QSqlDatabase &db, const LinhaChamada &nova, const LinhaChamada &lida, bool substitui,
                       const RestricaoProfessor &r);

// --- counts ----------------------------------------------------------------------------

// Absences ("F" marks) of each of the students in the days from `de` to `ate` (both
// included), optionally of one subject and of the rows of one class; a student without rows
// has 0. Per student, or per student and subject (key "<aluno>/<disciplina>") with porDisciplina.
struct FiltroFaltas
{
    QStringList alunos;
    QDate de, ate;
    QString turma;      // empty: every class
    QString disciplina; // empty: every subject
    bool porDisciplina = false;
};
QHash<QString, int> faltas(const QSqlDatabase &db, const FiltroFaltas &filtro, bool *ok = nullptr,
                           QString *erro = nullptr);

// Whether the teacher has teaching assignments in the year (tprofessorturmas); *ok false when
// the count could not be read.
bool professorTemTurmas(const QSqlDatabase &db, const QString &professor, int ano, bool *ok = nullptr);
// Enrolments of the year, of one class when given, that the restriction lets through; 0 when
// the count fails.
int matriculados(const QSqlDatabase &db, int ano, const QString &turma, const RestricaoProfessor &r);

// --- the student roll-call view --------------------------------------------------------

struct AlunoDoAno
{
    QString aluno, nome, turma, nomeTurma;
};
// The enrolments of the year (of one class when given) in the classes the restriction lets
// through, by class name and student name.
QList<AlunoDoAno> alunosDoAno(const QSqlDatabase &db, int ano, const QString &turma, const RestricaoProfessor &r,
                              bool *ok = nullptr, QString *erro = nullptr);

// A stored row of a student with its subject's name.
struct LinhaAluno
{
    LinhaChamada linha;
    QString nomeDisciplina;
};
// The stored rows of a student from `de` to `ate` (both included), optionally of one class and
// one subject, among the classes and subjects the restriction lets through, by date.
QList<LinhaAluno> linhasDoAluno(const QSqlDatabase &db, const QString &aluno, const QDate &de, const QDate &ate,
                                const QString &turma, const QString &disciplina, const RestricaoProfessor &r,
                                bool *ok = nullptr, QString *erro = nullptr);

} // namespace DadosChamada
