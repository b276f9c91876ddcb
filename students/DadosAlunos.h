#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The set-based SQL of the student windows, in one place. Every value reaches the server as a
// bound parameter. A read that can fail returns an empty optional (or false) with the
// database's message in *erro when the caller asks for it.
namespace DadosAlunos {

// --- history of a student ---------------------------------------------------------------

// A row of the student's enrolments or status rows, with the description and shift of its class
// (empty when the class is missing from the class register).
struct LinhaTurma
{
    int ano = 0;
    QDate data;          // enrolment date or status date (invalid when empty)
    QString turma;       // class code
    QString descricao;   // tturma.Descricao
    QString turno;       // tturma.Turno
    QString ativo;       // status rows: the letter
    QString observa;     // status rows: the remark
};
std::optional<QList<LinhaTurma>> matriculas(const QSqlDatabase &db, const QString &aluno);
std::optional<QList<LinhaTurma>> situacoes(const QSqlDatabase &db, const QString &aluno);

// The student's exempt subjects Dispensa01..Dispensa03 (empty texts where not set).
QStringList dispensas(const QSqlDatabase &db, const QString &aluno);
// The pairs "class|subject" of the curricula of these classes; empty optional when the read fails.
std::optional<QSet<QString>> disciplinasDasTurmas(const QSqlDatabase &db, const QStringList &turmas);
// tdisciplina.Reprova of these subjects; a subject missing from the register is absent.
QHash<QString, QString> reprova(const QSqlDatabase &db, const QStringList &disciplinas);

// --- the student register ---------------------------------------------------------------

// The class code of the student's enrolment of a year (empty when not enrolled that year).
QString turmaMatriculada(const QSqlDatabase &db, const QString &aluno, int ano);
// True when the student has transcript rows, grade rows or enrolments; empty on a failed read.
std::optional<bool> temDadosEmOutrasTabelas(const QSqlDatabase &db, const QString &aluno, QString *erro = nullptr);
// True when another student (not 'exceto') has this name, letter case and trailing blanks apart.
std::optional<bool> nomeCadastrado(const QSqlDatabase &db, const QString &nome, const QString &exceto,
                                   QString *erro = nullptr);
// The name column of the row with the code in a table of the program (the table and column
// names are the caller's own, never typed); empty when there is no such row or the read failed.
std::optional<QString> nomePorCodigo(const QSqlDatabase &db, const QString &tabela, const QString &colunaNome,
                                     const QString &codigo);
// The message for a record whose student was deleted meanwhile.
QString alunoNaoCadastrado(const QString &codigo);
// The codes of the students without an on-line access code (validacao null or empty).
std::optional<QStringList> semValidacao(const QSqlDatabase &db, QString *erro = nullptr);
// Writes the access codes (student code -> access code) of the students that still have none, in
// statements of 500 students; false with the database's message on failure.
bool gravaValidacoes(const QSqlDatabase &db, const QHash<QString, QString> &codigos, QString *erro = nullptr);

// The distinct "Série/Ano" typed for former students, in order; empty on a failed read.
QStringList seriesAntigos(const QSqlDatabase &db);

} // namespace DadosAlunos
