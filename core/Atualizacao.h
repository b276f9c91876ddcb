#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Self-update of the main program at start: when the update server publishes a newer
// version, its archive is downloaded, checked against the publisher's signature,
// unpacked beside the program, the update program delivered in it is run and the
// program starts itself again.
namespace Atualizacao {

// Where the check ended. Only Instalada ends the run: the new version was installed and
// the program was started again, so the caller must not go on with the start-up.
enum class Resultado {
    SemConexao,          // no update server configured, or it cannot be reached
    ServidorInacessivel, // the server refused the session (message shown)
    SemVersao,           // version file missing or unreadable
    VersaoAtual,         // the published version is not newer
    FalhaDownload,       // the archive could not be downloaded (message shown)
    ArquivoRecusado,     // bad signature or unsafe contents; nothing changed (message shown)
    FalhaInstalacao,     // files could not be put in place; the previous ones restored (message shown)
    Instalada            // installed and restarted: end this run
};

// Settings of the installation, in padroes.ini [Atualizacao] beside the program.
struct Configuracao
{
    QString servidor;
    int porta = 21;
    QString usuario;
    QString senha;
    QByteArray chavePublica; // Ed25519 public key of the publisher
    QString autoridade;      // authority file of the server's TLS certificate; empty: the system's store
    int limiteSegundos = 30; // the whole check (connection, login, version file) ends within this
    int velocidadeMinima = 1024; // bytes per second: slower than this for limiteSegundos ends a transfer
};
Configuracao leConfiguracao();

// Compares two dotted version numbers part by part ("2.10" is newer than "2.9", missing
// parts are 0). Text that is not a dotted number counts as version 0.
// Negative, 0 or positive as a is older, equal or newer than b.
int comparaVersoes(const QString &a, const QString &b);

// The program file, its folder (ending with "/"), its backup name and the update program.
QString CaminhoProgramaAtual();
QString PastaPrograma();
QString CaminhoBackupPrograma();
QString CaminhoAuxiliar();

// How the update runs other programs, replaceable so that tests can watch the runs.
// The real ones start the program directly with its argument list, never through a shell.
struct Lancador
{
    // Runs the program and waits until it ends; false when it could not run.
    std::function<bool(const QString &programa, const QStringList &argumentos)> executaEEspera;
    // Starts the program and leaves it running on its own.
    std::function<bool(const QString &programa, const QStringList &argumentos)> inicia;
};
void defineLancador(Lancador l); // an empty member keeps the real one
void restauraLancador();

// The check at start. versaoInstalada is the version compiled into this program.
Resultado VerificaAtualizacao(QWidget *dono = nullptr,
                              const QString &versaoInstalada = QStringLiteral(SORVANTECA_VERSAO));

// Progress of the download on the wait window, from Contexto().TamanhoAtualizacao.
void IdFTP1WorkBegin();
void IdFTP1Work(qint64 transmitidos);

// Verifies the archive against the publisher's signature of the published version;
// true only for a valid signature.
bool verificaAssinatura(const QString &arquivo, const QString &numero, const QByteArray &assinatura,
                        const QByteArray &chavePublica);

} // namespace Atualizacao
