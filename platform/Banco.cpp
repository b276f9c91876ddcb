/*
 * Runs SQL statements across lost connections, turns database errors into messages for the user,
 * compares field values and reads long lists in batches. RodaReconectando is the centre:
 * ExecutaReconectando gives it a statement with its values, and LeEmLotes calls that once for each
 * batch. The MensagemBanco overloads form a chain in which the fuller ones add a detail, from the
 * connection or the values, and otherwise fall back on the one that knows only the error. What is
 * known of failures, reconnections and open transactions is kept by Conexao and Transacao and
 * asked for by connection.
 */
#include "Banco.h"

#include "Conexao.h"
#include "Transacao.h"

#include <QRegularExpression>
#include <algorithm>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringDecoder>

namespace {

// The server's text as it was written (UTF-8 read as Latin-1 by the driver).
QString textoServidor(const QSqlError &e)
{
    // text() joins the driver's own words to the server's, so it serves only when the server's
    // text is missing.
    const QString t = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed();
    // A character above 0xFF cannot come from bytes read as Latin-1. Such a text is already
    // decoded, and toLatin1 would destroy that character.
    for (const QChar c : t)
        if (c.unicode() > 0xFF)
            return t;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The bytes C3 A3, read as two Latin-1 characters, become "ã" again. Bytes that are not valid
    // UTF-8 leave the text as it came.
    const QString u = utf8(t.toLatin1());
    return utf8.hasError() ? t : u;
}

// The column a message is about: "for column `db`.`tabela`.`Aluno`", "for column 'Aluno'",
// "Column 'Aluno' cannot be null".
QString colunaDaMensagem(const QString &t)
{
    // The repeated group swallows the database and table names with their dots, so only the last
    // name is captured.
    static const QRegularExpression crase(QStringLiteral("[Cc]olumn (?:`[^`]*`\\.)*`([^`]+)`"));
    static const QRegularExpression aspas(QStringLiteral("[Cc]olumn '([^']+)'"));
    QRegularExpressionMatch m = crase.match(t);
    if (!m.hasMatch())
        m = aspas.match(t);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The connection a statement runs on.
QSqlDatabase conexaoDe(const QSqlQuery &q)
{
    // A query does not tell the name of its connection, so the driver objects are compared.
    for (const QString &nome : QSqlDatabase::connectionNames()) {
        // The false keeps this lookup from opening connections that are closed.
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.driver() == q.driver())
            return db;
    }
    return {};
}

// A statement on a connection made again, read as the old one was.
void refaz(QSqlQuery &q, const QSqlDatabase &db)
{
    // The settings are read before the assignment below replaces the query. Prepared text and
    // bound values are not carried over, so the caller must prepare and bind again.
    const bool soFrente = q.isForwardOnly();
    const QSql::NumericalPrecisionPolicy precisao = q.numericalPrecisionPolicy();
    q = QSqlQuery(db);
    q.setForwardOnly(soFrente);
    q.setNumericalPrecisionPolicy(precisao);
}

// Judges by the first word after spaces and opening parentheses, so "(select 1) union (select 2)"
// counts as reading. A statement that starts otherwise, with "with" for instance, counts as
// writing and is not repeated once it may have reached the server.
bool soLeitura(const QString &sql)
{
    static const QRegularExpression primeira(QStringLiteral("^[\\s(]*([A-Za-z]+)"));
    const QString p = primeira.match(sql).captured(1).toLower();
    return p == QLatin1String("select") || p == QLatin1String("show") || p == QLatin1String("describe")
           || p == QLatin1String("desc") || p == QLatin1String("explain");
}

} // namespace

// `roda` can be called twice, the second time with a fresh query, so it must prepare and bind from
// the start on each call. `erro` has a meaning only when the result is false: after a repetition
// that worked it still holds the first error.
bool RodaReconectando(QSqlQuery &q, const QString &sql, const std::function<bool(QSqlQuery &)> &roda, QSqlError *erro)
{
    QSqlDatabase db = conexaoDe(q);
    // the server failed earlier in this user action: nothing waits for it again
    if (db.isValid() && Conexao::falhouNestaAcao(db, erro))
        return false;
    // a connection whose reconnection failed is tried again before this statement
    if (db.isValid() && !db.isOpen() && Conexao::aguardaReconexao(db.connectionName())) {
        QSqlError e;
        if (!Conexao::reconecta(db, nullptr, &e)) {
            if (erro)
                *erro = e;
            return false;
        }
        // The old query belongs to the connection that was lost, so it is built again on the new
        // one.
        refaz(q, db);
    }
    if (roda(q))
        return true;
    const QSqlError e = q.lastError();
    if (erro)
        *erro = e;
    // Other errors, a duplicate key for example, would come back on any connection and are
    // reported at once.
    if (!Conexao::conexaoPerdida(e) || !db.isValid())
        return false;
    // The failure is recorded before the transaction is looked at, so later statements of the same
    // action learn of it in either case.
    Conexao::marcaFalha(db, e);
    // The server undoes an open transaction when its connection drops. Repeating only this
    // statement would write it without the ones before it, so the whole transaction is left to
    // fail.
    if (Transacao::aberta(db.connectionName()))
        return false;
    QSqlError r;
    if (!Conexao::reconecta(db, nullptr, &r)) {
        if (erro)
            *erro = r;
        return false;
    }
    // The connection is back for later statements, but a write that may have been sent is not
    // repeated: an insert could enter twice. The caller gets the first error.
    if (!Conexao::naoEnviado(e) && !soLeitura(sql))
        return false;
    refaz(q, db);
    // There is one repetition only; a second failure is final.
    if (roda(q))
        return true;
    if (erro)
        *erro = q.lastError();
    return false;
}

bool ExecutaReconectando(QSqlQuery &q, const QString &sql, const QVariantList &valores, QSqlError *erro)
{
    return RodaReconectando(
        q, sql,
        [&](QSqlQuery &c) {
            // Without values the statement runs directly and is not prepared. With values, they
            // are bound by position, in the order of the question marks.
            if (valores.isEmpty())
                return c.exec(sql);
            if (!c.prepare(sql))
                return false;
            for (const QVariant &v : valores)
                c.addBindValue(v);
            return c.exec();
        },
        erro);
}

QString MensagemRegistroPreso() { return QStringLiteral("Registro sendo editado por outro usuario."); }

namespace {
bool misturaDeColacoes(int codigo) { return codigo == 1267 || codigo == 1270 || codigo == 1271; }

QString caractereRecusado(const QString &campo)
{
    return QStringLiteral("O campo %1 não aceita um dos caracteres digitados (símbolos como emojis não podem ser "
                          "gravados).")
        .arg(campo);
}

// A text with characters beyond the basic plane (emojis), which a utf8mb3 column cannot hold.
bool foraDoPlanoBasico(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString s = v.toString();
    // A QString is UTF-16, where a character beyond the basic plane is a pair of surrogates, so
    // finding one of them is enough.
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSurrogate(); });
}
} // namespace

// Only a mix of collations is examined further. The first value found with such a character is
// blamed, by the column it is compared with or else by its marker's name; if no value has one, the
// general message stands.
QString MensagemBanco(const QSqlError &e, const QString &sql, const Valores &valores)
{
    if (!misturaDeColacoes(e.nativeErrorCode().toInt()))
        return MensagemBanco(e);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        if (!foraDoPlanoBasico(it.value()))
            continue;
        // The marker loses its first character because the patterns below write the colon
        // themselves.
        const QString nome = Marcador(it.key()).mid(1);
        // the column on the other side of the comparison: "upper(t.Aluno) = upper(:nome)", ":nome <> Aluno"
        const QRegularExpression antes(
            QStringLiteral("([A-Za-z_][\\w$]*)`?\\)?\\s*(?:=|<=>|<>|!=|\\blike\\b)\\s*(?:\\w+\\()?:%1\\b")
                .arg(QRegularExpression::escape(nome)),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression depois(
            QStringLiteral(":%1\\b\\s*(?:=|<=>|<>|!=)\\s*(?:\\w+\\()?`?(?:\\w+\\.)?`?([A-Za-z_][\\w$]*)")
                .arg(QRegularExpression::escape(nome)),
            QRegularExpression::CaseInsensitiveOption);
        // The column to the left of the comparison is looked for first, then the one to the right.
        // The word boundary after the name keeps :nome from matching inside :nome2.
        QRegularExpressionMatch m = antes.match(sql);
        if (!m.hasMatch())
            m = depois.match(sql);
        return caractereRecusado(m.hasMatch() ? m.captured(1) : nome);
    }
    return MensagemBanco(e);
}

namespace {
// What a refused connection refused, from the error and the client library's text.
QString motivoRecusa(int codigo, const QString &texto)
{
    const QString t = texto.toLower();
    switch (codigo) {
    case 1044:
        return QStringLiteral("o usuário não tem acesso a este banco de dados");
    case 1045:
    case 1698:
    case 2059:
    case 2061:
        return QStringLiteral("o usuário ou a senha do banco de dados não foram aceitos");
    default:
        break;
    }
    // Of the codes MensagemBanco passes on, only 2026 gets this far, and its cause can be told
    // only from the text. The last return takes every text that fits neither group.
    if (t.contains(QLatin1String("hostname")) || t.contains(QLatin1String("host name"))
        || t.contains(QLatin1String("mismatch")) || t.contains(QLatin1String("name does not match")))
        return QStringLiteral("o certificado do servidor não é do nome configurado");
    if (t.contains(QLatin1String("not support")) || t.contains(QLatin1String("doesn't support"))
        || t.contains(QLatin1String("ssl is required")) || t.contains(QLatin1String("without ssl")))
        return QStringLiteral("o servidor não oferece conexão segura (TLS)");
    return QStringLiteral("o certificado do servidor não foi aceito");
}
} // namespace

namespace {
// The table a statement writes: "insert [ignore] into t", "replace into t", "update t".
QString tabelaEscrita(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:insert(?:\\s+ignore)?\\s+into|replace\\s+into|update(?:\\s+ignore)?)\\s+`?(\\w+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).captured(1);
}
} // namespace

// Adds the column's size to the message for a text that is too long. The table is taken from the
// statement and the column from the server's text; if either is unknown, or the size cannot be
// read, the plain message is returned.
QString MensagemBanco(const QSqlError &e, const QString &sql, const Valores &valores, const QSqlDatabase &db)
{
    const QString mensagem = MensagemBanco(e, sql, valores);
    if (e.nativeErrorCode().toInt() != 1406 || !db.isOpen())
        return mensagem;
    const QString tabela = tabelaEscrita(sql), coluna = colunaDaMensagem(textoServidor(e));
    if (tabela.isEmpty() || coluna.isEmpty())
        return mensagem;
    QSqlQuery q(db);
    // The lookup runs directly, without reconnecting, since it only improves a message that is
    // already at hand.
    q.prepare(QStringLiteral("select character_maximum_length from information_schema.columns where table_schema = "
                             "database() and table_name = ? and column_name = ?"));
    q.addBindValue(tabela);
    q.addBindValue(coluna);
    // A column without a character length gives null here, which reads as 0 and keeps the plain
    // message.
    if (!q.exec() || !q.next() || q.value(0).toLongLong() <= 0)
        return mensagem;
    return QStringLiteral("O valor digitado no campo %1 é maior que o tamanho do campo (até %2 caracteres).")
        .arg(coluna)
        .arg(q.value(0).toLongLong());
}

// Works in two stages: first the errors that need no column (locks, connection, refusals,
// collations), then those that make sense only with the column named. "Data too long for column
// 'Nome' at row 1" with 1406 becomes the message about the size of Nome. Other errors return the
// server's own text.
QString MensagemBanco(const QSqlError &e)
{
    const QString t = textoServidor(e);
    const int codigo = e.nativeErrorCode().toInt();
    switch (codigo) {
    case 1205:   // lock wait timeout (and NOWAIT on MariaDB)
    case 1213:   // deadlock
    case 3572:   // NOWAIT on MySQL
        return MensagemRegistroPreso();
    case 2013:   // lost while the statement ran: it may have been done
        if (t.contains(QLatin1String("handshake")) || t.contains(QLatin1String("initial communication packet"))
            || t.contains(QLatin1String("authorization packet")))
            // a connection being made: nothing was done
            return QStringLiteral("Sem conexão com o servidor de banco de dados (%1).").arg(t);
        return QStringLiteral("A conexão com o servidor de banco de dados caiu durante a operação (%1). "
                              "Confira se ela foi concluída antes de repeti-la.")
            .arg(t);
    case 2006:
    case 1927:
    case 4031:
    case 2002:   // cannot connect (socket)
    case 2003:   // cannot connect (host and port)
        return QStringLiteral("Sem conexão com o servidor de banco de dados (%1).").arg(t);
    case 2026:
        // A secure connection that got no answer is told as a missing server; other failures of it
        // fall through to the refusals.
        if (Conexao::tlsSemResposta(e))
            return QStringLiteral("Sem conexão com o servidor de banco de dados (%1).").arg(t);
        [[fallthrough]];
    case 1044:
    case 1045:
    case 1698:
    case 2059:
    case 2061:   // refused: said with what was refused, the server's text kept for the administrator
        return QStringLiteral("A conexão com o servidor de banco de dados foi recusada: %1 (%2).")
            .arg(motivoRecusa(codigo, t), t);
    case 1267:
    case 1270:
    case 1271:   // a text compared with a column that cannot hold its characters
        return QStringLiteral("Um dos textos digitados tem caracteres que o banco de dados não aceita (símbolos como "
                              "emojis não podem ser gravados).");
    default:
        break;
    }
    const QString campo = colunaDaMensagem(t);
    if (campo.isEmpty())
        return t;
    switch (codigo) {
    case 1366:
        // 1366 covers both a refused character and a value of the wrong kind, and only the start
        // of the text tells them apart.
        if (t.startsWith(QLatin1String("Incorrect string value")))
            return caractereRecusado(campo);
        return QStringLiteral("O valor digitado no campo %1 não é válido.").arg(campo);
    case 1292:
        return QStringLiteral("O valor digitado no campo %1 não é válido.").arg(campo);
    case 1406:
        return QStringLiteral("O valor digitado no campo %1 é maior que o tamanho do campo.").arg(campo);
    case 1265:   // a value the column would cut (a decimal, an option it does not list)
        return QStringLiteral("O valor digitado no campo %1 não cabe no campo.").arg(campo);
    case 1264:
        return QStringLiteral("O valor digitado no campo %1 está fora dos limites do campo.").arg(campo);
    case 1048:
        return QStringLiteral("O campo %1 deve ser preenchido.").arg(campo);
    default:
        return t;
    }
}

// Null, an empty text and a text of spaces are all empty; the number 0 and false are values.
bool ValorVazio(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

// Decides whether a field was really changed, even when the two sides have different types. The
// order of the tests matters: empties first, then equal types, then bytes and dates, then numbers,
// and text last.
bool ValorMudou(const QVariant &antes, const QVariant &depois)
{
    const bool va = ValorVazio(antes), vd = ValorVazio(depois);
    // Null against "  " is no change, while null against 0 is one.
    if (va || vd)
        return va != vd;
    const int ta = antes.typeId(), td = depois.typeId();
    // Floating-point numbers are held back for the comparison with a tolerance, and texts for the
    // last line.
    if (ta == td && ta != QMetaType::QString && ta != QMetaType::Double && ta != QMetaType::Float)
        return antes != depois;
    if (ta == QMetaType::QByteArray || td == QMetaType::QByteArray)
        return antes.toByteArray() != depois.toByteArray();
    // A date against an ISO text is compared as two dates; a time of day on either side is
    // ignored.
    if (ta == QMetaType::QDate || td == QMetaType::QDate)
        return antes.toDate() != depois.toDate();
    // The number 7.5 and the text "7.50" are equal here. Two texts skip this step, so "7.5" and
    // "7.50" count as a change. If one side is not a number, the texts decide.
    if (ta != QMetaType::QString || td != QMetaType::QString) {
        bool okA = false, okD = false;
        const double a = antes.toDouble(&okA), d = depois.toDouble(&okD);
        if (okA && okD)
            return qAbs(a - d) >= 1e-9;
    }
    return antes.toString() != depois.toString();
}

// 3 gives "?,?,?" and 0 an empty string.
QString Marcadores(int n)
{
    QString s;
    s.reserve(2 * n);
    for (int i = 0; i < n; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

// Each batch is a statement of its own, so sorting, grouping or "distinct" in the SQL holds only
// within a batch, and a value repeated in two batches brings its rows twice. With no values
// nothing is run and the result is true.
bool LeEmLotes(const QSqlDatabase &db, const QString &sql, const QVariantList &valores,
               const std::function<void(const QSqlQuery &)> &porLinha, const QVariantList &outros, QString *erro)
{
    const qsizetype lugar = sql.indexOf(QLatin1String("{lista}"));
    if (lugar < 0) {
        if (erro)
            *erro = QStringLiteral("LeEmLotes: o comando não tem {lista}.");
        return false;
    }
    // 7 is the length of "{lista}".
    const QString antes = sql.left(lugar), depois = sql.mid(lugar + 7);
    // The other values are split by the question marks before the list. For "a = ? and b in
    // ({lista}) and c = ?" with 7 and "X", the order bound is 7, the batch, "X". A question mark
    // inside a quoted text would be counted too.
    const qsizetype outrosAntes = qMin(qsizetype(antes.count(u'?')), outros.size());
    bool ok = true;
    for (qsizetype ini = 0; ini < valores.size(); ini += TamanhoLoteIn) {
        const QVariantList parte = valores.mid(ini, TamanhoLoteIn);
        QVariantList ligados = outros.mid(0, outrosAntes);
        ligados += parte;
        ligados += outros.mid(outrosAntes);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        QSqlError e;
        if (!ExecutaReconectando(q, antes + Marcadores(int(parte.size())) + depois, ligados, &e)) {
            // Only the first error is kept. The remaining batches still run, so the caller may
            // have received rows even when the result is false.
            if (ok && erro)
                *erro = MensagemBanco(e);
            ok = false;
            continue;
        }
        while (q.next())
            porLinha(q);
    }
    return ok;
}
