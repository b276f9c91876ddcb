/*
 * Runs SQL with named values on one connection, keeping a prepared query for each distinct text so
 * that a repeated text is only bound and executed again. executa() finds or creates the query,
 * runs it through RodaReconectando and makes it the current one, which proxima(), valor() and
 * registro() then read. The first failure's message stays until limpaErro(), and later statements
 * still run meanwhile. The free functions read a whole result at once or build the text of IN
 * lists and LIKE patterns.
 */
#include "Comando.h"

#include "Banco.h"
#include "Conexao.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {

QStringList nomesColunas(const QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    QStringList nomes;
    nomes.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        nomes << rec.fieldName(i);
    return nomes;
}

// Values are taken by position, but the map is keyed by name: when two columns share a name, the
// later one replaces the earlier.
QVariantMap registroDe(const QSqlQuery &q, const QStringList &nomes)
{
    QVariantMap m;
    for (int i = 0; i < nomes.size(); ++i)
        m.insert(nomes[i], q.value(i));
    return m;
}

} // namespace

QList<QVariantMap> linhas(const QSqlDatabase &db, const QString &sql, const Valores &valores, QString *erro)
{
    Comando c(db);
    if (!c.executa(sql, valores)) {
        if (erro)
            *erro = c.erro();
        return {};
    }
    QList<QVariantMap> r;
    while (c.proxima())
        r << c.registro();
    return r;
}

// For example, 50%_a becomes 50\%\_a.
QString escapaLike(const QString &texto)
{
    QString t;
    t.reserve(texto.size() + 4);
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            t += u'\\';
        t += c;
    }
    return t;
}

QString padraoContem(const QString &texto) { return u'%' + escapaLike(texto) + u'%'; }

// An empty list gives an empty text and adds no value, so the caller must not write "in ()" with
// it. Names must not run into each other within a statement: item 10 of "t" and item 0 of "t1" are
// both ":t10".
QString ListaIn(const QString &nome, const QVariantList &itens, Valores &valores)
{
    const QString base = Marcador(nome);
    QString s;
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const QString m = base + QString::number(i);
        valores.insert(m, itens[i]);
        if (i)
            s += u',';
        s += m;
    }
    return s;
}

QString ListaIn(const QString &nome, const QStringList &itens, Valores &valores)
{
    return ListaIn(nome, QVariantList(itens.cbegin(), itens.cend()), valores);
}

Comando::Comando(const QSqlDatabase &db, QSql::NumericalPrecisionPolicy numeros)
    : m_db(db), m_numeros(numeros), m_reconexoes(Conexao::reconexoes(db.connectionName()))
{}

Comando::~Comando() = default;

// A connection made again since a statement was prepared took the prepared statement with it:
// every query but the one running is made anew, and all are prepared again at their next run.
void Comando::esqueceAntigas(const QSqlQuery *atual)
{
    const int n = Conexao::reconexoes(m_db.connectionName());
    if (n == m_reconexoes)
        return;
    m_reconexoes = n;
    for (auto &[sql, p] : m_preparadas) {
        p.preparada = false;
        if (p.q.get() != atual) {
            // The current query is about to be destroyed, so the bare pointer to it is dropped
            // first.
            if (p.q.get() == m_atual)
                m_atual = nullptr;
            const bool soFrente = p.q->isForwardOnly();
            p.q = std::make_unique<QSqlQuery>(m_db);
            p.q->setForwardOnly(soFrente);
            p.q->setNumericalPrecisionPolicy(m_numeros);
        }
    }
}

bool Comando::executa(const QString &sql, const Valores &valores)
{
    esqueceAntigas(nullptr);
    Preparada &p = m_preparadas[sql];
    if (!p.q) {
        p.q = std::make_unique<QSqlQuery>(m_db);
        p.q->setForwardOnly(true);
        p.q->setNumericalPrecisionPolicy(m_numeros);
    }
    // Ends the previous statement's result, whose unread rows could otherwise hold up the
    // connection.
    if (m_atual && m_atual != p.q.get())
        m_atual->finish();
    m_atual = p.q.get();
    m_nomes.clear();
    QSqlError e;
    const bool feito = RodaReconectando(
        *p.q, sql,
        [&](QSqlQuery &q) {
            // On the call after a reconnection the count has changed, so this clears p.preparada
            // and the text is prepared again; q itself is spared because it is in use.
            esqueceAntigas(&q);
            if (!p.preparada) {
                if (!q.prepare(sql))
                    return false;
                p.preparada = true;
            }
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                q.bindValue(Marcador(it.key()), it.value());
            return q.exec();
        },
        &e);
    // the runner may have made the query anew
    m_atual = p.q.get();
    if (feito)
        return true;
    // After a failure the text is prepared afresh at its next run.
    p.preparada = false;
    return recusa(MensagemBanco(e, sql, valores, m_db));
}

bool Comando::linha(const QString &sql, const Valores &valores) { return executa(sql, valores) && proxima(); }

bool Comando::proxima() { return m_atual && m_atual->next(); }

QVariant Comando::valor(int coluna) const { return m_atual ? m_atual->value(coluna) : QVariant(); }

QVariant Comando::valor(const QString &coluna) const { return m_atual ? m_atual->value(coluna) : QVariant(); }

QVariantMap Comando::registro() const
{
    // Before the first proxima(), or past the last row, there is no current row and the map is
    // empty.
    if (!m_atual || !m_atual->isValid())
        return {};
    if (m_nomes.isEmpty())
        m_nomes = nomesColunas(*m_atual);
    return registroDe(*m_atual, m_nomes);
}

int Comando::afetadas() const { return m_atual ? m_atual->numRowsAffected() : -1; }

QVariant Comando::ultimoId() const { return m_atual ? m_atual->lastInsertId() : QVariant(); }

bool Comando::recusa(const QString &mensagem)
{
    // ok() tests for an empty message, so a failure without text gets a general one.
    if (m_erro.isEmpty())
        m_erro = mensagem.isEmpty() ? QStringLiteral("Falha no comando ao banco de dados.") : mensagem;
    return false;
}

bool Comando::passaErro(QString *erro) const
{
    if (erro && !m_erro.isEmpty())
        *erro = m_erro;
    return false;
}
