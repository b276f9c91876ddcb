#pragma once
// Statements with their values bound, on a connection of the program: every value reaches the
// server as a parameter, never inside the text. Values are given by name, the name written in
// the text as ":ano" and in the values as "ano" (or ":ano"); a name may stand more than once.
//
//   // the rows of a statement, each a map by column name
//   QString erro;
//   const QList<QVariantMap> alunos =
//       linhas(db, QStringLiteral("select Codigo, Aluno from tmatricula1 where Ano = :ano and Turma = :turma"),
//              {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}}, &erro);
//   if (!erro.isEmpty())
//       return Mensagens::erro(erro, this);
//
//   // statements one after another on one connection; a text run again is not prepared again
//   Transacao t(db);
//   Comando c(t.db());
//   for (const QString &aluno : codigos)
//       c.executa(QStringLiteral("update tmatricula1 set Turma = :turma where Aluno = :aluno and Ano = :ano"),
//                 {{QStringLiteral("turma"), nova}, {QStringLiteral("aluno"), aluno}, {QStringLiteral("ano"), ano}});
//   if (!c.ok() || !t.commit())
//       return Mensagens::erro(c.ok() ? t.erro() : c.erro(), this);
//
//   // one row
//   if (c.linha(QStringLiteral("select Descricao from tturma where Codigo = :turma"), {{QStringLiteral("turma"),
//   turma}}))
//       descricao = c.valor(0).toString();
//
// A statement runs through the reconnecting runner (ExecutaReconectando, Banco.h): when the
// server restarted since the last statement and no transaction is open, the connection is made
// again once and the statement runs if it cannot have been done already. A failure is kept as
// the user reads it (MensagemBanco): erro() holds the first one.
//
// Decimal and double columns come back as their text, exact ("7.50"; Numeros::centesimos reads
// it), integers as numbers, dates as dates; a Comando made with QSql::LowPrecisionDouble reads
// them as doubles, as the datasets do.

#include "Banco.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <map>
#include <memory>

// The rows of a statement, each a map keyed by the column names the statement gives. On failure
// no rows and *erro gets the message (never empty then); *erro is left alone otherwise.
QList<QVariantMap> linhas(const QSqlDatabase &db, const QString &sql, const Valores &valores = {},
                          QString *erro = nullptr);

// The placeholders of an IN list of named values: ":nome0,:nome1,..." for the items, each
// item added to valores under its name.
//   sql += " and Turma in (" + ListaIn("turma", turmas, valores) + ")";
QString ListaIn(const QString &nome, const QVariantList &itens, Valores &valores);
QString ListaIn(const QString &nome, const QStringList &itens, Valores &valores);

// Typed text as a LIKE pattern that matches it letter for letter: "\", "%" and "_" escaped
// (the server's default escape character), so a name holding them is found as written.
QString escapaLike(const QString &texto);
// The pattern that finds the typed text anywhere: "%" + escapaLike(texto) + "%".
QString padraoContem(const QString &texto);

// The statements of a piece of work on one connection. The rows of the last statement are read
// with proxima() and valor(); a statement run in the middle of them ends them (use linhas() or a
// second Comando to read one statement while going through another).
class Comando
{
public:
    explicit Comando(const QSqlDatabase &db, QSql::NumericalPrecisionPolicy numeros = QSql::HighPrecision);
    ~Comando();
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;

    // Runs a statement; false when it failed.
    bool executa(const QString &sql, const Valores &valores = {});
    // Runs a statement and moves to its first row: false when it failed (ok() tells) or gave no row.
    bool linha(const QString &sql, const Valores &valores = {});
    // The next row of the last statement (the first one after executa()).
    bool proxima();
    QVariant valor(int coluna) const;
    QVariant valor(const QString &coluna) const;
    // The current row, by column name.
    QVariantMap registro() const;
    // Rows changed by the last statement; the key the last insert made.
    int afetadas() const;
    QVariant ultimoId() const;

    // Whether no statement failed so far, and the first failure's message.
    bool ok() const { return m_erro.isEmpty(); }
    QString erro() const { return m_erro; }
    // Makes the piece of work fail with a message of its own (a rule a statement found broken),
    // unless it failed already; false.
    bool recusa(const QString &mensagem);
    // Hands the first failure's message, if any, to a caller's *erro (when given); false:
    //   if (!c.executa(sql, valores)) return c.passaErro(erro);
    bool passaErro(QString *erro) const;
    // Starts another piece of work with the same statements (one per student of a batch): the
    // failure is forgotten, the texts stay prepared.
    void limpaErro() { m_erro.clear(); }

    QSqlDatabase db() const { return m_db; }

private:
    struct Preparada
    {
        std::unique_ptr<QSqlQuery> q;
        bool preparada = false;
    };
    void esqueceAntigas(const QSqlQuery *atual);

    QSqlDatabase m_db;
    std::map<QString, Preparada> m_preparadas;
    QSqlQuery *m_atual = nullptr;
    mutable QStringList m_nomes; // the column names of the current statement, read once
    QSql::NumericalPrecisionPolicy m_numeros;
    int m_reconexoes = 0;
    QString m_erro;
};
