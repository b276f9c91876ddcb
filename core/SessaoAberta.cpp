/*
 * Makes sure a login recorded in tsenha gets its end written, even after a fall. marca stores the
 * user and the time in an ini group for the database, confirma moves that time forward while the
 * session lives, and desmarca drops the group once registraSaida has written the end. A group
 * still there before the next login is an unwritten end, which encerraPendente writes with the
 * stored time.
 */
#include "SessaoAberta.h"

#include "Banco.h"
#include "Pasta.h"

#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace SessaoAberta {

namespace {

QString arquivo() { return Pasta::noPrograma(QStringLiteral("sessoes.ini")); }

// One group per database: server, port and name (no "/" or "\", which QSettings nests).
QString grupo(const QSqlDatabase &db)
{
    // Host srv, port 3306 and database escola/2 give srv_3306_escola_2.
    QString g = db.hostName() + QLatin1Char('_') + QString::number(db.port()) + QLatin1Char('_') + db.databaseName();
    for (QChar &c : g)
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return g;
}

} // namespace

bool registraSaida(const QSqlDatabase &db, const QString &usuario, const QString &codigo, const QDateTime &fim,
                   QString *erro)
{
    // the assignments run left to right, so the login period is copied before it is cleared
    QSqlQuery q(db);
    QSqlError e;
    const bool ok = ExecutaReconectando(
        q,
        QStringLiteral("update tsenha set Conectado = 'N', UData_I = DataLogado, UHora_I = HoraLogado, "
                       "UData_F = ?, UHora_F = ?, DataLogado = null, HoraLogado = null "
                       "where Usuario = ? and coalesce(Codigo, '') = ? limit 1"),
        {fim.date(), fim.time().toString(QStringLiteral("hh:mm")), usuario, codigo}, &e);
    if (!ok && erro)
        *erro = MensagemBanco(e);
    return ok;
}

void marca(const QSqlDatabase &db, const QString &usuario, const QString &codigo)
{
    QSettings s(arquivo(), QSettings::IniFormat);
    s.beginGroup(grupo(db));
    s.setValue(QStringLiteral("Usuario"), usuario);
    s.setValue(QStringLiteral("Codigo"), codigo);
    s.setValue(QStringLiteral("Visto"), QDateTime::currentDateTime().toString(Qt::ISODate));
}

void confirma(const QSqlDatabase &db)
{
    QSettings s(arquivo(), QSettings::IniFormat);
    s.beginGroup(grupo(db));
    // Without a marked user no time is written, so a late call cannot bring back a group that
    // desmarca removed.
    if (s.contains(QStringLiteral("Usuario")))
        s.setValue(QStringLiteral("Visto"), QDateTime::currentDateTime().toString(Qt::ISODate));
}

void desmarca(const QSqlDatabase &db)
{
    QSettings s(arquivo(), QSettings::IniFormat);
    s.remove(grupo(db));
}

bool encerraPendente(const QSqlDatabase &db)
{
    QString usuario, codigo;
    QDateTime visto;
    {
        // The inner block lets this QSettings go before desmarca opens its own on the same file.
        QSettings s(arquivo(), QSettings::IniFormat);
        s.beginGroup(grupo(db));
        usuario = s.value(QStringLiteral("Usuario")).toString();
        codigo = s.value(QStringLiteral("Codigo")).toString();
        visto = QDateTime::fromString(s.value(QStringLiteral("Visto")).toString(), Qt::ISODate);
    }
    if (usuario.isEmpty())
        return true;
    // On failure the mark stays, so the next call tries again. A missing or unreadable time is
    // replaced by the current one.
    if (!registraSaida(db, usuario, codigo, visto.isValid() ? visto : QDateTime::currentDateTime()))
        return false;
    desmarca(db);
    return true;
}

} // namespace SessaoAberta
