#include "ConsultaPaginada.h"

#include "Banco.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

ConsultaPaginada::ConsultaPaginada(QObject *pai) : QAbstractTableModel(pai) {}

bool ConsultaPaginada::abre(const QString &conexao, const QString &sql, const Valores &valores, int porLeitura)
{
    beginResetModel();
    m_conexao = conexao;
    m_sql = sql;
    m_valores = valores;
    m_porLeitura = qBound(1, porLeitura, kMaximoPorLeitura);
    m_campos.clear();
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

void ConsultaPaginada::clear()
{
    beginResetModel();
    m_sql.clear();
    m_valores.clear();
    m_campos.clear();
    m_linhas.clear();
    m_fim = true;
    m_erro.clear();
    endResetModel();
}

bool ConsultaPaginada::leProxima(QList<QList<QVariant>> &lidas)
{
    // Both numbers come from this code, never from what a user typed.
    const QString pagina = QStringLiteral(" limit %1 offset %2").arg(m_porLeitura).arg(m_linhas.size());
    const QString sql = m_sql + pagina;
    QSqlQuery q(QSqlDatabase::database(m_conexao, false));
    q.setForwardOnly(true);
    QSqlError e;
    const bool ok = RodaReconectando(
        q, sql,
        [&](QSqlQuery &c) {
            if (!c.prepare(sql))
                return false;
            for (auto it = m_valores.cbegin(); it != m_valores.cend(); ++it)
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
    if (m_campos.isEmpty())
        m_campos = q.record();
    const int colunas = m_campos.count();
    while (q.next()) {
        QList<QVariant> linha;
        linha.reserve(colunas);
        for (int c = 0; c < colunas; ++c)
            linha << q.value(c);
        lidas << linha;
    }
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

int ConsultaPaginada::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : m_campos.count(); }

QVariant ConsultaPaginada::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole) || indice.row() >= m_linhas.size())
        return {};
    return m_linhas[indice.row()].value(indice.column());
}

QVariant ConsultaPaginada::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_campos.count())
        return m_campos.fieldName(secao);
    return QAbstractTableModel::headerData(secao, o, papel);
}

bool ConsultaPaginada::canFetchMore(const QModelIndex &pai) const { return !pai.isValid() && !m_fim && !m_sql.isEmpty(); }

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
    if (lidas.isEmpty())
        return;
    const int antes = int(m_linhas.size());
    beginInsertRows(QModelIndex(), antes, antes + int(lidas.size()) - 1);
    m_linhas << lidas;
    endInsertRows();
}
