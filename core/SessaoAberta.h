#pragma once
#include <QDateTime>
#include <QString>

class QSqlDatabase;

// The login of a user is marked in tsenha (Conectado = 'S') and ended at the program's close.
// When the program or the server falls, the close cannot write it; this workstation keeps its
// open session in a small file of the program folder (sessoes.ini), so the end is written when
// the connection is back (the close reconnects) or, at the latest, at the next login.
namespace SessaoAberta {

// Writes the end of a session: Conectado = 'N', the login period copied to UData_I/UHora_I and
// the end to UData_F/UHora_F. Reconnects once when the connection was lost.
bool registraSaida(const QSqlDatabase &db, const QString &usuario, const QString &codigo, const QDateTime &fim,
                   QString *erro = nullptr);

// After a login: this workstation has a session open on that database.
void marca(const QSqlDatabase &db, const QString &usuario, const QString &codigo);
// While the program runs: the session was still alive now (the end written for a fall).
void confirma(const QSqlDatabase &db);
// After the end was written.
void desmarca(const QSqlDatabase &db);
// Before a login: the end of a session of this workstation that was never written, written now
// at the last moment it was known alive. True when there was none or it was written.
bool encerraPendente(const QSqlDatabase &db);

} // namespace SessaoAberta
