#pragma once
#include "Comando.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// The SQL of the transcript (thistorico1 and its companion tables), in one place. Every value
// reaches the server as a bound parameter. A function that reads or changes rows returns false
// (or an empty result) with the database's message in *erro; the caller holds the transaction.
namespace DadosHistorico {

// --- clean-up -------------------------------------------------------------------------

// The three kinds of incomplete transcript rows (no student, no school, year 0), each deleted
// by a statement of its own; a failing one does not stop the next. False when one failed.
bool apagaIncompletos(const QSqlDatabase &db);

// --- year builder ------------------------------------------------------------------------

// The student's grade rows of the year in the grade book's order (Sequencia), with the
// columns the builder copies.
QList<QVariantMap> notasDoAno(const QSqlDatabase &db, const QString &aluno, int ano, QString *erro);

// The names of the series of these codes (tserie), by code (trimmed, upper case).
QHash<QString, QString> nomesSeries(const QSqlDatabase &db, const QVariantList &codigos, QString *erro);

// The student's course system (taluno.ModalidadeEnsino, null as 0); none when the student is
// not in the register.
std::optional<int> modalidadeEnsino(const QSqlDatabase &db, const QString &aluno, QString *erro);

// What the transcript copies of the school record.
struct Escola
{
    QVariant empresa, cidade, estado, diasLetivos;
};
Escola escola(const QSqlDatabase &db, QString *erro);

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
                            QString *erro);

// Writes the columns of a transcript row: the row of that codigo, or a new row (codigo 0;
// *novo gets its key). Column names come from the program, never from what a user typed.
bool gravaLinha(const QSqlDatabase &db, int codigo, const QVariantMap &colunas, QString *erro, int *novo = nullptr);

// --- the editor ----------------------------------------------------------------------------

// The student of the transcript: name, course system (empty when not set), class of the year
// as the student cursors show it, transcript remark. Empty when not in the register.
struct AlunoHistorico
{
    QString codigo, nome, turmaDoAno, observacao;
    std::optional<int> modalidade;
};
std::optional<AlunoHistorico> aluno(const QSqlDatabase &db, const QString &codigo, int anoBase, QString *erro);
bool gravaObservacao(const QSqlDatabase &db, const QString &aluno, const QString &observacao, QString *erro);

// The rows a view of the editor shows, in the transcript's order: the student's rows, of one
// series or stage code when 'serie' is given, of one course system ('colunaSistema' =
// 'sistema') when given. Each row holds, in this order: codigo, the given columns, then
// ColunasCabecalhoVisao.
extern const QStringList
    ColunasCabecalhoVisao; // Ano, Estabelecimento, Cidade, Estado, Resultado, DiasLetivos, Aluno, Serie
QList<QVariantList> linhasDaVisao(const QSqlDatabase &db, const QString &aluno, const QStringList &colunas,
                                  const QString &serie, const QString &colunaSistema, int sistema, QString *erro);
bool apagaLinha(const QSqlDatabase &db, int codigo, QString *erro);
// The rows of one series year as a view shows them: student, code, year and school, and the
// course system when given.
bool apagaAnoDaSerie(const QSqlDatabase &db, const QString &aluno, const QString &serie, const QVariant &ano,
                     const QVariant &estabelecimento, const QString &colunaSistema, int sistema, QString *erro);

// The year header of a series year.
struct Cabecalho
{
    QString estabelecimento, cidade, estado, resultado;
    int ano = 0, diasLetivos = 0;
};
// Writes the header on these rows.
bool gravaCabecalho(const QSqlDatabase &db, const QList<int> &codigos, const Cabecalho &c, QString *erro);

// --- physical education and transfer -----------------------------------------------------

// The student's physical-education rows, by year.
QList<QVariantMap> educacaoFisica(const QSqlDatabase &db, const QString &aluno, QString *erro);
// The row of (student, year), edited when there is one, else added.
bool gravaEducacaoFisica(const QSqlDatabase &db, const QString &aluno, int ano, const QVariantMap &valores,
                         QString *erro);
bool apagaEducacaoFisica(const QSqlDatabase &db, const QString &aluno, const QVariant &ano, QString *erro);

// The student's transfer record (none when there is none; *erro says when the read failed).
std::optional<QVariantMap> transferencia(const QSqlDatabase &db, const QString &aluno, QString *erro);
// The record of the student, edited when there is one, else added with these values.
bool gravaTransferencia(const QSqlDatabase &db, const QString &aluno, const QVariantMap &valores, QString *erro);
bool apagaTransferencia(const QSqlDatabase &db, const QString &aluno, QString *erro);
// The subject marks of the student's transfer, by subject.
QList<QVariantMap> itensTransferencia(const QSqlDatabase &db, const QString &aluno, QString *erro);
bool gravaItemTransferencia(const QSqlDatabase &db, const QString &aluno, const QString &disciplina,
                            const QVariantMap &valores, QString *erro);
bool apagaItemTransferencia(const QSqlDatabase &db, const QString &aluno, const QVariant &disciplina, QString *erro);

} // namespace DadosHistorico
