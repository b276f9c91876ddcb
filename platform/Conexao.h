#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QSqlDatabase;
class QSqlError;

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
    // Longest wait of each read from and write to the server once connected; 0: the run's
    // limit (Conexao::limiteResposta).
    int limiteRespostaSegundos = 0;
    // Certificate file of the authority that signs the certificate of a server on another
    // machine; empty: Pele.ini [BASE DE DADOS] CertificadoCA, else the system's store.
    QString autoridade;
};

// Every connection of the programs is set up here. A server on this machine (127.0.0.1,
// localhost, ::1 or a socket) is reached in the clear; any other server only over TLS, its
// certificate checked against the authority and the server's name during the handshake of
// that very connection, before the password is sent. Every connection has read and write
// timeouts, so a server that stops answering gives an error instead of a frozen window.
namespace Conexao {

// A database name is accepted when it has 1 to 64 characters, each a letter A-Z/a-z, a digit,
// "_" or "$", and is not made of digits alone. Names reach statements only after this check.
bool nomeBancoValido(const QString &nome);

// 127.0.0.1, localhost (any case), ::1 or an empty name.
bool servidorLocal(const QString &servidor);

// The host to connect to: "localhost" and an empty name become 127.0.0.1, so the configured
// port is used (the client library takes "localhost" for its default socket and ignores the port).
QString servidorEfetivo(const QString &servidor);

// The authority file of a server on another machine: the one given, else Pele.ini's, else the
// system's store.
QString arquivoAutoridade(const ParametrosConexao &p);

// Seconds a connection waits for each read or write before it gives up: 120 unless changed
// (the program reads Pele.ini [BASE DE DADOS] LimiteResposta). A connection attempt waits at
// most this long too.
int limiteResposta();
void defineLimiteResposta(int segundos);

// Sets the driver options of a QMYSQL connection from the settings (text in UTF-8).
void configura(QSqlDatabase &db, const ParametrosConexao &p);

// Contents of a MySQL client option file ([client] section) with the password and, for a server
// on another machine, the same certificate checks, for a client program such as mysqldump.
QByteArray arquivoOpcoesCliente(const ParametrosConexao &p);

// Seconds a statement waits for a row that another connection holds before it fails with
// "Registro sendo editado por outro usuario." (the server's default is 50).
inline constexpr int EsperaTravaSegundos = 5;

// The session settings of a connection that writes (the wait for a held row above, and the
// strict mode that refuses a value a column cannot hold instead of cutting it). Runs its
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

// Whether a statement failed because the connection itself is gone: the server restarted or
// shut down, the network dropped, the connection was killed or timed out.
bool conexaoPerdida(const QSqlError &e);
// Whether the statement surely never reached the server (it could not be sent), so running it
// again cannot do its work twice.
bool naoEnviado(const QSqlError &e);
// Opens a lost connection again under its name and settings, its session prepared, and tells
// the program (avisoReconexao). False, with the message in *erro, when the server still does
// not answer.
bool reconecta(QSqlDatabase &db, QString *erro = nullptr, QSqlError *erroBanco = nullptr);
// Whether a connection lost its server and could not be made again yet (it is closed, and the
// next statement tries again); a connection the program closed itself is not.
bool aguardaReconexao(const QString &conexao);
// How many times a connection was made again under its name: a statement prepared on it
// before a reconnection is gone with the old connection and must be prepared again.
int reconexoes(const QString &conexao);
// --- One user action against the server ---------------------------------------------------
// A user action is the handling of one event from the user (a click, a key) with everything it
// runs; the program's start is the first. Once acompanhaAcoes() is on, for each server:
//  - once a statement of an action found the server gone or silent and the connection could
//    not be made again, the rest of the action does not wait again: every later statement to
//    that server fails at once with that message (so a window's opening that runs dozens of
//    statements waits once: the read limit plus one connection attempt);
//  - a connection is made (or made again) at most once per action; after a failed attempt the
//    next ones wait 2, 4, 8, then 15 s after the last failure, so a workstation makes at most
//    about 6 failed attempts a minute and never trips the server's block on its address;
//  - a refusal (certificate, server name, TLS, user or password) is not tried again before the
//    user acts again (and the wait above has passed).
// Without it every statement may try (tools and tests that drive the code without events).
void acompanhaAcoes();
// A new user action begins (the application's event filter calls it for each click or key).
void novaAcao();
// The number of the user action under way.
int acaoAtual();
// Seconds to wait after 'falhas' failed attempts in a row before the next: 0, 2, 4, 8, 15, 15...
int esperaAposFalhas(int falhas);
// Opens db (the first time or again), within the attempts allowed above; the failure of an
// attempt not allowed is the one remembered. *erro gets the failure.
bool abre(QSqlDatabase &db, QSqlError *erro = nullptr);
// Whether a statement to db's server should fail at once: the server failed earlier in this
// action (*erro gets that failure).
bool falhouNestaAcao(const QSqlDatabase &db, QSqlError *erro = nullptr);
// A statement found db's server gone or silent and could not go on: the rest of this action
// does not wait for it again.
void marcaFalha(const QSqlDatabase &db, const QSqlError &e);
// Whether a failed connection was refused by the server or by this side's checks (certificate,
// name, TLS, user or password), rather than not answered.
bool recusada(const QSqlError &e);
// Whether a TLS error is a connection that timed out or was cut under the encryption (the
// server silent or gone), not a refusal.
bool tlsSemResposta(const QSqlError &e);
// Counters of the whole process (tests read them).
struct Contadores
{
    int tentativas = 0;       // connections tried (first or again)
    int tentativasFalhas = 0; // of which failed
    int esperas = 0;          // statements that ran and found the server gone or silent
    int semEspera = 0;        // statements failed at once by the bound of the action
};
Contadores contadores();

// What the program does when a connection was made again: by default nothing; the program
// says so to the user.
void defineAvisoReconexao(std::function<void(const QString &conexao)> aviso);
inline constexpr const char *TextoReconexao =
    "A conexão com o servidor de banco de dados foi perdida e foi refeita.";

} // namespace Conexao
