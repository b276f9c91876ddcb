/*
 * Serves the rows of one SELECT to a table model, one page at a time. abre resets the model and
 * reads the first page, and fetchMore appends the later ones; both go through leProxima, which
 * builds the page's statement, runs it and hands back its rows. From the second page on, depoisDe
 * turns the last row held into the condition where the next page starts, using the column
 * positions that the first successful read stored. m_fim ends the reading after a short page, a
 * failure or clear().
 */
#include "ConsultaPaginada.h"

#include "Banco.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

ConsultaPaginada::ConsultaPaginada(QObject *pai) : QAbstractTableModel(pai) {}

bool ConsultaPaginada::abre(const QString &conexao, const QString &sql, const Valores &valores,
                            const QList<Chave> &ordem, int porLeitura, int ocultas)
{
    // leProxima joins the keys into its ORDER BY and depoisDe reads the first one, so the order
    // needs at least one key.
    Q_ASSERT(!ordem.isEmpty());
    beginResetModel();
    m_conexao = conexao;
    m_sql = sql;
    m_valores = valores;
    m_ordem = ordem;
    // Emptied together with m_campos: leProxima appends the key positions when it finds m_campos
    // empty, and positions left from an earlier statement would point at the wrong columns.
    m_colunasOrdem.clear();
    m_ocultas = qMax(0, ocultas);
    // A page size of 0 becomes 1 and one of 500 becomes 200.
    m_porLeitura = qBound(1, porLeitura, kMaximoPorLeitura);
    m_campos.clear();
    // An empty list is also what tells leProxima that this is the first page, read without a
    // starting condition.
    m_linhas.clear();
    m_fim = false;
    QList<QList<QVariant>> lidas;
    const bool ok = leProxima(lidas);
    if (ok)
        m_linhas = std::move(lidas);
    else
        m_fim = true;
    endResetModel();
    return ok;
}

// The captions of defineTitulos and the count of reads stay; the empty m_sql and m_fim both keep
// canFetchMore false.
void ConsultaPaginada::clear()
{
    beginResetModel();
    m_sql.clear();
    m_valores.clear();
    m_ordem.clear();
    m_colunasOrdem.clear();
    m_campos.clear();
    m_linhas.clear();
    m_fim = true;
    m_erro.clear();
    endResetModel();
}

// With keys Aluno and Codigo and a last row of Ana, 7 the result is " and Aluno >= :_chave0 and
// ((Aluno > :_chave0) or (Aluno = :_chave0 and Codigo > :_chave1))".
QString ConsultaPaginada::depoisDe(const QList<QVariant> &ultima, Valores &valores) const
{
    // The rows after the last one read in the order of the keys, NULLs first:
    //   k0 > v0 or (k0 = v0 and k1 > v1) or (k0 = v0 and k1 = v1 and k2 > v2) ...
    // and, before it, "k0 >= v0" alone, the range the server reads the order's index from.
    QStringList alternativas, iguais;
    for (int i = 0; i < m_ordem.size(); ++i) {
        const QString &e = m_ordem[i].expressao;
        const QVariant v = ultima.value(m_colunasOrdem[i]);
        const QString marca = QStringLiteral(":_chave%1").arg(i);
        // A NULL is written as "is null" or "is not null", which have no marker, so nothing is
        // bound for it.
        if (!v.isNull())
            valores.insert(marca, v);
        const QString depois =
            v.isNull() ? QString(e + QStringLiteral(" is not null")) : QString(e + QStringLiteral(" > ") + marca);
        alternativas << u'(' + (iguais + QStringList{depois}).join(QStringLiteral(" and ")) + u')';
        iguais << (v.isNull() ? QString(e + QStringLiteral(" is null")) : QString(e + QStringLiteral(" = ") + marca));
    }
    QString condicao = u'(' + alternativas.join(QStringLiteral(" or ")) + u')';
    // Left out when the first value is NULL: a comparison with NULL is not true and would drop all
    // the remaining rows.
    if (!ultima.value(m_colunasOrdem[0]).isNull())
        condicao = m_ordem[0].expressao + QStringLiteral(" >= :_chave0 and ") + condicao;
    return QStringLiteral(" and ") + condicao;
}

bool ConsultaPaginada::leProxima(QList<QList<QVariant>> &lidas)
{
    // The condition and its values go into copies, so m_sql and m_valores stay the base of every
    // page.
    Valores valores = m_valores;
    QString sql = m_sql;
    if (!m_linhas.isEmpty())
        sql += depoisDe(m_linhas.constLast(), valores);
    QStringList ordem;
    for (const Chave &c : m_ordem)
        ordem << c.expressao;
    // The size of the page comes from this code, never from what a user typed.
    sql += QStringLiteral(" order by ") + ordem.join(QStringLiteral(", ")) + QStringLiteral(" limit ")
           + QString::number(m_porLeitura);
    QSqlQuery q(QSqlDatabase::database(m_conexao, false));
    q.setForwardOnly(true);
    QSqlError e;
    // Prepare, bind and run are handed over as one function, because a statement prepared before a
    // reconnection is gone with the old connection.
    const bool ok = RodaReconectando(
        q, sql,
        [&](QSqlQuery &c) {
            if (!c.prepare(sql))
                return false;
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                c.bindValue(Marcador(it.key()), it.value());
            return c.exec();
        },
        &e);
    ++m_leituras;
    if (!ok) {
        m_erro = MensagemBanco(e);
        return false;
    }
    m_erro.clear();
    if (m_campos.isEmpty()) {
        m_campos = q.record();
        for (const Chave &c : m_ordem) {
            const int i = m_campos.indexOf(c.coluna);
            if (i < 0) {
                // A key without its column could not tell where the next page starts.
                m_erro = QStringLiteral("A coluna \"%1\" da ordem da consulta não está entre as colunas lidas.")
                             .arg(c.coluna);
                // Without columns the model shows nothing, which is what a failed first page must
                // leave.
                m_campos.clear();
                return false;
            }
            m_colunasOrdem << i;
        }
    }
    const int colunas = m_campos.count();
    while (q.next()) {
        QList<QVariant> linha;
        linha.reserve(colunas);
        for (int c = 0; c < colunas; ++c)
            linha << q.value(c);
        lidas << linha;
    }
    // A page that comes back full leaves m_fim false even if it was the last; the next read then
    // returns no rows and ends the list.
    m_fim = lidas.size() < m_porLeitura;
    return true;
}

QSqlRecord ConsultaPaginada::record(int linha) const
{
    QSqlRecord r = m_campos;
    if (linha < 0 || linha >= m_linhas.size())
        return r;
    for (int c = 0; c < r.count(); ++c)
        r.setValue(c, m_linhas[linha].value(c));
    return r;
}

int ConsultaPaginada::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }

int ConsultaPaginada::columnCount(const QModelIndex &pai) const
{
    // With 3 columns read and 1 hidden the view sees 2; data() still takes its values by the same
    // positions because the hidden ones come last.
    return pai.isValid() ? 0 : qMax(0, m_campos.count() - m_ocultas);
}

QVariant ConsultaPaginada::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole) || indice.row() >= m_linhas.size())
        return {};
    return m_linhas[indice.row()].value(indice.column());
}

void ConsultaPaginada::defineTitulos(const QStringList &titulos)
{
    m_titulos = titulos;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant ConsultaPaginada::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < columnCount())
        return secao < m_titulos.size() ? m_titulos[secao] : m_campos.fieldName(secao);
    return QAbstractTableModel::headerData(secao, o, papel);
}

bool ConsultaPaginada::canFetchMore(const QModelIndex &pai) const
{
    return !pai.isValid() && !m_fim && !m_sql.isEmpty();
}

void ConsultaPaginada::fetchMore(const QModelIndex &pai)
{
    if (!canFetchMore(pai))
        return;
    QList<QList<QVariant>> lidas;
    if (!leProxima(lidas)) {
        // The rows read stay; no more are asked for until the statement is opened again.
        m_fim = true;
        emit falhaLeitura(m_erro);
        return;
    }
    // Happens after a last page that was exactly full; beginInsertRows needs at least one row in
    // its range.
    if (lidas.isEmpty())
        return;
    // The range is inclusive: 25 rows held and 10 read give 25 to 34.
    const int antes = int(m_linhas.size());
    beginInsertRows(QModelIndex(), antes, antes + int(lidas.size()) - 1);
    m_linhas << lidas;
    endInsertRows();
}
