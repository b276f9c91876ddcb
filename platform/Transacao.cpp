/*
 * Runs a change as a transaction, or as a savepoint when its connection already has a guard open.
 * The open guards of each connection are kept in a list shared under a mutex, and a guard's place
 * in it decides its SQL. Ending a guard also ends those nested in it, so their later commit() or
 * destructor sends no statement.
 */
#include "Transacao.h"

#include "Banco.h"
#include "Conexao.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Guards open on each connection, outermost first.
QMutex g_mutex;
QHash<QString, QList<Transacao *>> g_abertas;

QString ponto(int nivel) { return QStringLiteral("transacao_%1").arg(nivel); }
} // namespace

Transacao::Transacao(const QString &conexao) : Transacao(QSqlDatabase::database(conexao, false)) {}

Transacao::Transacao(const QSqlDatabase &db) : m_db(db), m_conexao(db.connectionName())
{
    if (!m_db.isValid()) {
        m_erro = QStringLiteral("A conexão %1 não existe.").arg(m_conexao);
        return;
    }
    QSqlError falha;
    if (!m_db.isOpen() && !Conexao::abre(m_db, &falha)) {
        m_erro = MensagemBanco(falha);
        return;
    }
    Conexao::preparaSessao(m_db);
    {
        QMutexLocker l(&g_mutex);
        // The level is the number of guards already open: the first gets 0 and START TRANSACTION,
        // the third gets 2 and the savepoint transacao_2.
        m_nivel = int(g_abertas.value(m_conexao).size());
    }
    if (!executa(m_nivel ? QStringLiteral("SAVEPOINT ") + ponto(m_nivel) : QStringLiteral("START TRANSACTION")))
        return;
    m_estado = Aberta;
    // Listed only once the statement has succeeded; a guard that failed to start never counts as a
    // level for others.
    QMutexLocker l(&g_mutex);
    g_abertas[m_conexao].append(this);
}

Transacao::~Transacao()
{
    if (m_estado == Aberta)
        rollback();
}

bool Transacao::executa(const QString &sql)
{
    QSqlError falha;
    // A failure already recorded for the connection is returned without sending the statement.
    if (Conexao::falhouNestaAcao(m_db, &falha)) {
        m_erro = MensagemBanco(falha);
        return false;
    }
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    if (Conexao::conexaoPerdida(q.lastError()))
        Conexao::marcaFalha(m_db, q.lastError());
    m_erro = MensagemBanco(q.lastError());
    return false;
}

// Takes this guard and those nested in it off the connection's list; the nested ones end as
// this one did.
void Transacao::encerra(bool efetivada)
{
    m_estado = efetivada ? Efetivada : Desfeita;
    QMutexLocker l(&g_mutex);
    auto it = g_abertas.find(m_conexao);
    if (it == g_abertas.end())
        return;
    const qsizetype i = it->indexOf(this);
    if (i < 0)
        return;
    // With guards 0, 1 and 2 open, ending 1 gives 2 the same state, and the resize leaves only 0.
    for (qsizetype j = i + 1; j < it->size(); ++j) {
        Transacao *dentro = it->at(j);
        dentro->m_estado = efetivada ? Efetivada : Desfeita;
        if (!efetivada)
            dentro->m_erro = QStringLiteral("A alteração foi desfeita com a transação em que estava.");
    }
    it->resize(i);
    if (it->isEmpty())
        g_abertas.erase(it);
}

bool Transacao::commit()
{
    // Reached when an outer guard committed first, or on a second call.
    if (m_estado == Efetivada)
        return true;
    if (m_estado != Aberta) {
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("A transação já foi desfeita.");
        return false;
    }
    if (executa(m_nivel ? QStringLiteral("RELEASE SAVEPOINT ") + ponto(m_nivel) : QStringLiteral("COMMIT"))) {
        encerra(true);
        return true;
    }
    const QString e = m_erro;
    rollback();
    m_erro = e;
    return false;
}

void Transacao::rollback()
{
    if (m_estado != Aberta)
        return;
    // executa() overwrites m_erro when it fails, so the error that led here is kept and put back.
    // The guard ends even if the statement fails.
    const QString e = m_erro;
    executa(m_nivel ? QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto(m_nivel) : QStringLiteral("ROLLBACK"));
    m_erro = e;
    encerra(false);
}

bool Transacao::aberta(const QString &conexao)
{
    QMutexLocker l(&g_mutex);
    return !g_abertas.value(conexao).isEmpty();
}

QSqlDatabase Transacao::foraDeTransacao(const QString &conexao, QString *erro)
{
    if (aberta(conexao))
        return Conexao::companheira(conexao, QStringLiteral("livre"), erro);
    // The false stops Qt from opening the connection itself, leaving that to Conexao::abre(),
    // which reports the error.
    QSqlDatabase db = QSqlDatabase::database(conexao, false);
    QSqlError falha;
    if (!db.isOpen() && !Conexao::abre(db, &falha)) {
        if (erro)
            *erro = MensagemBanco(falha);
        return {};
    }
    return db;
}
