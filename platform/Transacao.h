#pragma once
#include <QSqlDatabase>
#include <QString>

// The one guard of every change that writes more than one row: either all of it is kept or
// none of it.
//
//   Transacao t(QSqlDatabase::database(conexao));
//   if (!t.ok()) return falha(t.erro());
//   ... statements on t.db() ...
//   if (!t.commit()) return falha(t.erro());
//   // leaving the scope without commit() rolls back
//
// On a connection with no transaction open it starts one (START TRANSACTION ... COMMIT); on
// a connection where a guard is already open (an edit's row lock is held by one, see
// Dataset.h) it is a savepoint of that transaction (SAVEPOINT ... RELEASE SAVEPOINT), so a
// part can fail and be undone alone while the outer work goes on.
//
// A guard nested in another ends with it: when the outer one commits first (an edit's save
// commits the edit's transaction while the caller's savepoint is still open), the inner one's
// work is committed with it and its commit() returns true; when the outer one rolls back
// first, the inner one's work is gone and its commit() returns false.
//
// The connection's session is prepared first (a held row fails in a few seconds, see
// Conexao.h). Failures never show message boxes: erro() holds the database's message.
class Transacao
{
public:
    explicit Transacao(const QSqlDatabase &db);
    explicit Transacao(const QString &conexao);
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    bool ok() const { return m_estado == Aberta; }
    QString erro() const { return m_erro; }
    QSqlDatabase db() const { return m_db; }
    bool aninhada() const { return m_nivel > 0; }

    bool commit();
    void rollback();

    // True while a guard is open on that connection.
    static bool aberta(const QString &conexao);
    // A connection on which a statement is committed at once: the named one, or its companion
    // while a guard is open on it (a counter taken inside a change is kept even when the
    // change is undone, and its row is never held until that change ends).
    static QSqlDatabase foraDeTransacao(const QString &conexao, QString *erro = nullptr);

private:
    enum Estado { Falhou, Aberta, Efetivada, Desfeita };
    bool executa(const QString &sql);
    void encerra(bool efetivada);

    QSqlDatabase m_db;
    QString m_conexao;
    Estado m_estado = Falhou;
    int m_nivel = 0;
    QString m_erro;
};
