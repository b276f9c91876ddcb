#pragma once
#include <QString>

class QSqlDatabase;

// Connection settings of a MySQL server.
struct ParametrosConexao
{
    QString servidor = QStringLiteral("localhost");
    int porta = 3306;
    QString banco;
    QString usuario;
    QString senha;
    QString socket;   // a local socket instead of host and port, when set
    int limiteSegundos = 60;
};

namespace Conexao {

// A database name is accepted when it has 1 to 64 characters, each a letter A-Z/a-z, a digit,
// "_" or "$", and is not made of digits alone. Names reach statements only after this check.
bool nomeBancoValido(const QString &nome);

// Sets the driver options of a QMYSQL connection from the settings (text in UTF-8).
void configura(QSqlDatabase &db, const ParametrosConexao &p);

// Seconds a statement waits for a row that another connection holds before it fails with
// "Registro sendo editado por outro usuario." (the server's default is 50).
inline constexpr int EsperaTravaSegundos = 5;

// The session settings of a connection that writes (the wait for a held row above). Runs its
// statement once per connection made; 'sempre' runs it again (after the connection was
// closed and opened again under the same name).
void preparaSessao(const QSqlDatabase &db, bool sempre = false);

// A companion of a connection: another connection to the same server and database with the
// same settings (user, options, TLS), named "<conexao>_<finalidade>", opened on first use
// (its session prepared) and kept for the next; made again when the connection's settings
// changed. For work that must not share the connection's transaction: an edit's row lock and
// its save, a counter taken while a change is under way. An invalid database, with the
// message in *erro, when it cannot be opened.
QSqlDatabase companheira(const QString &conexao, const QString &finalidade, QString *erro = nullptr);
// Closes and forgets every companion of a connection.
void fechaCompanheiras(const QString &conexao);

} // namespace Conexao
