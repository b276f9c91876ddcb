#pragma once
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// The SQL of the transcript (thistorico1 and its companion tables), in one place. Every value
// reaches the server as a bound parameter. A function that changes rows returns false with the
// database's message in *erro; the caller holds the transaction.
namespace DadosHistorico {

// --- clean-up -------------------------------------------------------------------------

// The three kinds of incomplete transcript rows (no student, no school, year 0), each deleted
// by a statement of its own; a failing one does not stop the next. False when one failed.
bool apagaIncompletos(const QSqlDatabase &db);

// --- year builder ------------------------------------------------------------------------

// The student's grade rows of the year in the grade book's order (Sequencia), with the
// columns the builder copies; *ok false on a failure.
QList<QVariantMap> notasDoAno(const QSqlDatabase &db, const QString &aluno, int ano, QString *erro, bool *ok);

// The names of the series of these codes (tserie), by code.
QHash<QString, QString> nomesSeries(const QSqlDatabase &db, const QVariantList &codigos, QString *erro, bool *ok);

// The student's course system (taluno.ModalidadeEnsino, null as 0); none when the student is
// not in the register.
std::optional<int> modalidadeEnsino(const QSqlDatabase &db, const QString &aluno, QString *erro, bool *ok);

// What the transcript copies of the school record.
struct Escola
{
    QVariant empresa, cidade, estado, diasLetivos;
};
Escola escola(const QSqlDatabase &db, QString *erro, bool *ok);

// A transcript row of one student, year and school, as the builder finds it again.
struct LinhaAno
{
    int codigo = 0;
    QString serie;
    QString disciplina;
    QString resultado;
};
// In the order they were written; the school compared as the column compares it.
QList<LinhaAno> linhasDoAno(const QSqlDatabase &db, const QString &aluno, int ano, const QVariant &estabelecimento,
                            QString *erro, bool *ok);

// Writes the columns of a transcript row: the row of that codigo, or a new row (codigo 0;
// *novo gets its key).
bool gravaLinha(const QSqlDatabase &db, int codigo, const QVariantMap &colunas, QString *erro, int *novo = nullptr);

} // namespace DadosHistorico
