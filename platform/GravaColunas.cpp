/*
 * Builds and runs the SQL that reads one table row into a map of column to value and writes such a
 * map back. A row read by LeLinha and the edited values go through ColunasAlteradas, and the
 * difference is what AtualizaColunas writes; InsereColunas takes a whole map for a new row. No
 * transaction is opened here, so each call stands on its own.
 */
#include "GravaColunas.h"

#include "Banco.h"

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

// Walks "novos" alone, so a column present just in "lidos" is not reported.
QVariantMap ColunasAlteradas(const QVariantMap &lidos, const QVariantMap &novos)
{
    QVariantMap r;
    for (auto it = novos.cbegin(); it != novos.cend(); ++it)
        if (ValorMudou(lidos.value(it.key()), it.value()))
            r.insert(it.key(), it.value());
    return r;
}

bool AtualizaColunas(QSqlDatabase db, const QString &tabela, const QString &chave, const QVariant &valorChave,
                     const QVariantMap &colunas, QString *erro)
{
    if (colunas.isEmpty())
        return true;
    QStringList partes;
    int i = 0;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i)
        partes << QStringLiteral("`%1` = :v%2").arg(it.key()).arg(i);
    QSqlQuery q(db);
    // This arg fills its three places in one pass, so a percent sign inside a name is not taken
    // for another place.
    q.prepare(QStringLiteral("UPDATE `%1` SET %2 WHERE `%3` = :chave").arg(tabela, partes.join(QStringLiteral(", ")), chave));
    i = 0;
    // A QVariantMap iterates in key order, so this second walk gives :v0, :v1 to the same columns
    // as the first.
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i)
        q.bindValue(QStringLiteral(":v%1").arg(i), ValorVazio(it.value()) ? QVariant() : it.value());
    q.bindValue(QStringLiteral(":chave"), valorChave);
    // An UPDATE that matches no row also runs without error and gives true.
    if (!q.exec()) {
        if (erro)
            *erro = MensagemBanco(q.lastError());
        return false;
    }
    return true;
}

bool InsereColunas(QSqlDatabase db, const QString &tabela, const QVariantMap &colunas, QString *erro)
{
    QStringList nomes, marcas;
    int i = 0;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i) {
        nomes << u'`' + it.key() + u'`';
        marcas << QStringLiteral(":v%1").arg(i);
    }
    QSqlQuery q(db);
    // With no columns the row is made from the table's defaults.
    q.prepare(nomes.isEmpty() ? QStringLiteral("INSERT INTO `%1` () VALUES ()").arg(tabela)
                              : QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                                    .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    i = 0;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i)
        q.bindValue(QStringLiteral(":v%1").arg(i), ValorVazio(it.value()) ? QVariant() : it.value());
    if (!q.exec()) {
        if (erro)
            *erro = MensagemBanco(q.lastError());
        return false;
    }
    return true;
}

QVariantMap LeLinha(QSqlDatabase db, const QStringList &colunas, const QString &tabela, const QString &resto,
                    const QVariantMap &parametros)
{
    QVariantMap r;
    QStringList nomes;
    for (const QString &c : colunas)
        nomes << u'`' + c + u'`';
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM `%2` %3").arg(nomes.join(QStringLiteral(", ")), tabela, resto));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bindValue(it.key(), it.value());
    // A failed query and a query without rows both give an empty map.
    if (!q.exec() || !q.next())
        return r;
    // Values are taken by position, which follows the order of "colunas" in the SELECT.
    for (int i = 0; i < colunas.size(); ++i)
        r.insert(colunas[i], q.value(i));
    return r;
}

QString TextoDoEdit(const QLineEdit *e)
{
    const QString t = e->text();
    if (e->inputMask().isEmpty())
        return t;
    // An untouched date mask such as 99/99/9999 gives "//", which has no letter or digit and so
    // counts as empty.
    for (const QChar c : t)
        if (c.isLetterOrNumber())
            return t;
    return QString();
}
