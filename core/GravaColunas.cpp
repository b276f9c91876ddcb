/*
 * Reads and writes table rows by column name, so that an update carries just the columns that
 * changed. ConexaoParaGravar picks the connection, LeLinha supplies the stored values,
 * ColunasAlteradas keeps the edited values that differ, and AtualizaColunas or InsereColunas
 * writes them. Values are bound as parameters, while table and column names go into the SQL text
 * as given.
 */
#include "GravaColunas.h"

#include <QLineEdit>

#include "Dataset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>

// While an edit is pending on conexao, writing goes through a clone such as
// "ADConnection_gravacao", created once and then reused; it does not share a transaction with
// conexao. On failure the result is an invalid database, which the caller must check for.
QSqlDatabase ConexaoParaGravar(const QString &conexao, QString *erro)
{
    QSqlDatabase db = QSqlDatabase::database(conexao, false);
    if (!Dataset::EdicaoPendente(conexao)) {
        if (!db.isOpen() && !db.open()) {
            if (erro)
                *erro = MensagemBanco(db.lastError());
            return {};
        }
        return db;
    }
    const QString nome = conexao + QStringLiteral("_gravacao");
    QSqlDatabase aux = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                    : QSqlDatabase::cloneDatabase(db, nome);
    if (!aux.isOpen() && !aux.open()) {
        if (erro)
            *erro = MensagemBanco(aux.lastError());
        return {};
    }
    return aux;
}

namespace {

// Null, invalid and "" count as the same empty value; the number 0 does not.
bool vazio(const QVariant &v)
{
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The order matters: empties are settled first, then bytes, dates, numbers and text. The number 5
// equals the text "5.0", but the texts "007" and "7" differ because two texts are never compared
// as numbers.
bool iguais(const QVariant &a, const QVariant &b)
{
    if (vazio(a) || vazio(b))
        return vazio(a) && vazio(b);
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    // a number read from the server against the number of an edit: compared as numbers
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    if (okA && okB && (a.typeId() != QMetaType::QString || b.typeId() != QMetaType::QString))
        return qAbs(da - db) < 1e-9;
    return a.toString() == b.toString();
}

} // namespace

// A column missing from lidos reads as empty, so it is reported only when its new value is not
// empty.
QVariantMap ColunasAlteradas(const QVariantMap &lidos, const QVariantMap &novos)
{
    QVariantMap r;
    for (auto it = novos.cbegin(); it != novos.cend(); ++it)
        if (!iguais(lidos.value(it.key()), it.value()))
            r.insert(it.key(), it.value());
    return r;
}

QString MensagemBanco(const QSqlError &e)
{
    const QString t = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    // the client library hands the server's message over as UTF-8 bytes, which the driver
    // reads one byte per character: "Diário" arrives as "DiÃ¡rio"
    bool soLatin1 = true;
    for (const QChar c : t)
        if (c.unicode() > 0xFF) {
            // A character above 0xFF cannot come from reading single bytes, and toLatin1 would
            // lose it.
            soLatin1 = false;
            break;
        }
    if (soLatin1) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        // Decoding happens on the conversion to QString, so hasError is meaningful only after this
        // line.
        const QString u = utf8(t.toLatin1());
        if (!utf8.hasError())
            return u;
    }
    return t;
}

bool AtualizaColunas(QSqlDatabase db, const QString &tabela, const QString &chave, const QVariant &valorChave,
                     const QVariantMap &colunas, QString *erro)
{
    // Without columns the SET list would be blank and the SQL invalid; nothing to change counts as
    // success.
    if (colunas.isEmpty())
        return true;
    QStringList partes;
    int i = 0;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i)
        partes << QStringLiteral("`%1` = :v%2").arg(it.key()).arg(i);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE `%1` SET %2 WHERE `%3` = :chave").arg(tabela, partes.join(QStringLiteral(", ")), chave));
    // The map iterates in key order, so both loops give a column the same number: Bairro and Nome
    // get :v0 and :v1.
    i = 0;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i)
        q.bindValue(QStringLiteral(":v%1").arg(i), vazio(it.value()) ? QVariant() : it.value());
    q.bindValue(QStringLiteral(":chave"), valorChave);
    // A key that matches no row is still a success here.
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
    q.prepare(nomes.isEmpty() ? QStringLiteral("INSERT INTO `%1` () VALUES ()").arg(tabela)
                              : QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                                    .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    i = 0;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i)
        q.bindValue(QStringLiteral(":v%1").arg(i), vazio(it.value()) ? QVariant() : it.value());
    if (!q.exec()) {
        if (erro)
            *erro = MensagemBanco(q.lastError());
        return false;
    }
    return true;
}

// Gives the first row only; no row and a failed query both return an empty map. The keys of
// parametros must match the placeholders written in resto.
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
    if (!q.exec() || !q.next())
        return r;
    for (int i = 0; i < colunas.size(); ++i)
        r.insert(colunas[i], q.value(i));
    return r;
}

// An untouched mask still returns its separators, for example "..-" for 000.000.000-00, so masked
// text without a letter or digit counts as empty.
QString TextoDoEdit(const QLineEdit *e)
{
    const QString t = e->text();
    if (e->inputMask().isEmpty())
        return t;
    for (const QChar c : t)
        if (c.isLetterOrNumber())
            return t;
    return QString();
}
