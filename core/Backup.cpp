/*
 * Backs up the configured database by running mysqldump as a child process, with the interface
 * kept live and cancellable meanwhile. The menu action and the exit hook both go through
 * fazBackup, which lets one run in at a time, opens the wait window and hands over to executaDump.
 * There the connection settings are checked, the password goes into a temporary option file and
 * the dump into a temporary file, which takes the final name only after a good run. Failures
 * travel back as a Portuguese reason, shown by the menu action and dropped at exit.
 */
#include "Backup.h"

#include "Conexao.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "JanelaEspera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace Backup {

namespace {

// Connection values that may reach the dump program's command line.
bool parametrosAceitos(const TContextoTrabalho &c)
{
    if (!Conexao::nomeBancoValido(c.BDDatabase))
        return false;
    // Text starting with a dash could be read as an option, so it is refused.
    if (c.BDServidor.startsWith(u'-') || c.BDUsuario.startsWith(u'-'))
        return false;
    // An empty port passes, and no -P is given later. " 3306 " passes because it is trimmed here
    // and again when the argument is built; "0", "65536" and "abc" fail.
    if (!c.BDPorta.isEmpty()) {
        bool ok = false;
        const int porta = c.BDPorta.trimmed().toInt(&ok);
        if (!ok || porta <= 0 || porta > 65535)
            return false;
    }
    return true;
}

} // namespace

QString pastaBackup() { return Pasta::noPrograma(QStringLiteral("backup/")); }

// The name holds only the day, so a second backup of the same type on one day replaces the first.
// For 5 March 2024, Pedido gives BD_05032024_Sorvanteca.sql and the other type
// Backup_BD_05032024_Sorvanteca.sql.
QString nomeArquivo(Tipo tipo, const QDate &dia)
{
    return (tipo == Tipo::Pedido ? QStringLiteral("BD_") : QStringLiteral("Backup_BD_"))
        + dia.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("_Sorvanteca.sql");
}

// A copy beside the program wins over one found through PATH. The result is empty when there is
// neither, which callers test for.
QString localizaMysqldump()
{
    const QFileInfo local(Pasta::noPrograma(QStringLiteral("mysqldump")));
    if (local.isFile() && local.isExecutable())
        return local.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("mysqldump"));
}

// Runs the program to its end while processing events here, so clicks and timers can re-enter the
// callers before it returns. If the program cannot start, the result comes back with iniciou not
// set.
Execucao ExecutaEspera(const QString &programa, const QStringList &argumentos, const QString &arquivoSaida)
{
    Execucao r;
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    // A program that asks for input gets end of file instead of waiting forever.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(arquivoSaida, QIODevice::Truncate);
    // Should this program die, the run ends with it.
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QObject::connect(&p, &QProcess::readyReadStandardError, [&] {
        if (r.erros.size() < 65536)
            r.erros += p.readAllStandardError();
    });
    p.start();
    if (!p.waitForStarted(-1))
        return r;
    r.iniciou = true;

    // The interface stays live while the program runs; the wait window may cancel it.
    QPointer<TfrmAtualizando> espera = frmAtualizando;
    // A cancel requested before the signal is connected would go unnoticed, so the current state
    // is read first.
    bool cancelar = espera && espera->cancelado();
    QMetaObject::Connection pedido;
    if (espera)
        pedido = QObject::connect(espera, &TfrmAtualizando::cancelamentoPedido, [&cancelar] { cancelar = true; });
    // WaitForMoreEvents sleeps until something happens; this timer wakes it every 100 ms so that
    // the loop condition is tested again.
    QTimer despertador;
    despertador.start(100);
    while (!cancelar && p.state() != QProcess::NotRunning)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The handler refers to the local variable cancelar, and the window can outlive this call.
    QObject::disconnect(pedido);
    // Still running here means the loop ended by a cancel. The program gets 3 seconds to end by
    // itself before it is killed.
    if (p.state() != QProcess::NotRunning) {
        r.cancelada = true;
        p.terminate();
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished(3000);
        }
    }
    // Picks up error text that arrived after the last signal was handled.
    r.erros += p.readAllStandardError();
    r.normal = p.exitStatus() == QProcess::NormalExit;
    r.codigo = p.exitCode();
    return r;
}

namespace {

// Portuguese reason of a dump that failed, from what the dump program said.
QString motivoDoDump(const Execucao &e, const TContextoTrabalho &c, const QString &pasta)
{
    // The order of the tests matters: a cancelled run may also have ended abnormally, so
    // cancelling is tested first.
    const QString erros = QString::fromLocal8Bit(e.erros);
    if (e.cancelada)
        return QStringLiteral("O backup foi cancelado.");
    if (!e.iniciou)
        return QStringLiteral("O programa mysqldump não pôde ser executado.");
    // The partial file still exists at this point and counts as used space. With 40000 bytes free
    // the disk is blamed, whatever else the program reported.
    const QStorageInfo disco(pasta);
    if (erros.contains(QLatin1String("errno: 28")) || erros.contains(QLatin1String("errno 28"))
        || erros.contains(QLatin1String("No space left")) || (disco.isValid() && disco.bytesAvailable() < 65536))
        return QStringLiteral("Não há espaço livre no disco da pasta de backup ") + QDir::toNativeSeparators(pasta) + u'.';
    if (erros.contains(QLatin1String("2002")) || erros.contains(QLatin1String("2003"))
        || erros.contains(QLatin1String("2005")) || erros.contains(QLatin1String("2013")))
        return QStringLiteral("O servidor de banco de dados %1, porta %2, não respondeu (desligado ou fora da rede).")
            .arg(c.BDServidor, c.BDPorta.isEmpty() ? QStringLiteral("3306") : c.BDPorta);
    if (erros.contains(QLatin1String("1045")))
        return QStringLiteral("O servidor recusou o usuário ou a senha.");
    if (erros.contains(QLatin1String("1049")))
        return QStringLiteral("A base de dados %1 não existe no servidor.").arg(c.BDDatabase);
    if (!e.normal)
        return QStringLiteral("O programa mysqldump foi interrompido.");
    if (e.codigo != 0) {
        // Only the first line of the error text is shown to the user.
        const QString linha = erros.trimmed().section(u'\n', 0, 0);
        return QStringLiteral("O programa mysqldump terminou com erro")
            + (linha.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + linha);
    }
    return QStringLiteral("O programa mysqldump não gravou nada.");
}

// Only one backup at a time: the interface stays live while one runs.
bool g_emAndamento = false;

} // namespace

// Writes the dump to destino, whose previous content stays untouched until the final rename.
// Returns false on failure, with the reason in motivo, which may be null.
bool executaDump(const QString &mysqldump, const QString &destino, QString *motivo)
{
    auto falha = [motivo](const QString &m) {
        if (motivo)
            *motivo = m;
        return false;
    };
    const TContextoTrabalho &c = Contexto();
    if (!parametrosAceitos(c))
        return falha(QStringLiteral("As configurações de conexão (base de dados, servidor, usuário ou porta) "
                                    "não são válidas."));
    const QString pasta = QFileInfo(destino).absolutePath();

    // The password (and, for a server elsewhere, its certificate checks) go in an option file that
    // only this user can read, never on the command line.
    QTemporaryFile opcoes(QDir::tempPath() + QStringLiteral("/sorvanteca-XXXXXX.cnf"));
    if (!opcoes.open())
        return falha(QStringLiteral("Não foi possível criar o arquivo temporário de opções em ") + QDir::tempPath() + u'.');
    opcoes.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray conteudo = Conexao::arquivoOpcoesCliente(c.parametrosConexao());
    // A write may only fill the buffer, so the flush is part of the test.
    const bool escreveu = opcoes.write(conteudo) == conteudo.size() && opcoes.flush();
    opcoes.close();
    if (!escreveu)
        return falha(QStringLiteral("Não foi possível gravar o arquivo temporário de opções em ") + QDir::tempPath() + u'.');

    // Created beside the destination so that the rename stays within one file system.
    QTemporaryFile parcial(destino + QStringLiteral(".XXXXXX"));
    if (!parcial.open()) {
        const QStorageInfo disco(pasta);
        return falha(disco.isValid() && disco.bytesAvailable() < 65536
                         ? QStringLiteral("Não há espaço livre no disco da pasta de backup ") + QDir::toNativeSeparators(pasta) + u'.'
                         : QStringLiteral("Não foi possível gravar na pasta de backup ") + QDir::toNativeSeparators(pasta) + u'.');
    }
    parcial.close();

    // MySQL programs accept this option only as the first argument.
    QStringList args{QStringLiteral("--defaults-extra-file=") + opcoes.fileName()};
    if (!c.BDServidor.isEmpty())
        args << QStringLiteral("-h") + Conexao::servidorEfetivo(c.BDServidor);
    if (!c.BDPorta.isEmpty())
        args << QStringLiteral("-P") + c.BDPorta.trimmed();
    if (!c.BDUsuario.isEmpty())
        args << QStringLiteral("-u") + c.BDUsuario;
    // One consistent snapshot of the InnoDB tables, without locking them: the school goes on working.
    args << QStringLiteral("--databases") << QStringLiteral("--opt") << QStringLiteral("--single-transaction")
         << QStringLiteral("-c") << QStringLiteral("-e") << c.BDDatabase;

    const Execucao e = ExecutaEspera(mysqldump, args, parcial.fileName());
    // The password file goes as soon as the run ends.
    opcoes.remove();
    // A run that ends well but leaves an empty file also counts as a failure.
    if (!e.ok() || QFileInfo(parcial.fileName()).size() == 0)
        return falha(motivoDoDump(e, c, pasta)); // the partial file goes with `parcial`
    // rename() replaces the previous file of the day in one step.
    if (std::rename(QFile::encodeName(parcial.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        return falha(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(destino) + QStringLiteral(" não pôde ser substituído."));
    // The temporary name no longer exists after the rename, so there is nothing left to delete.
    parcial.setAutoRemove(false);
    return true;
}

namespace {

// One backup in the wait window: the interface stays live and the user can cancel.
// On failure `motivo` says why (empty when there is no dump program).
bool fazBackup(QWidget *dono, Tipo tipo, QString *arquivo, QString *motivo)
{
    // A second request can arrive through the events processed during a run.
    if (g_emAndamento) {
        *motivo = QStringLiteral("Já há um backup em andamento.");
        return false;
    }
    g_emAndamento = true;
    // Clears the flag on every return path. Declared before the wait window, it is destroyed after
    // it, so the flag stays set until the window is gone.
    const struct Fim { ~Fim() { g_emAndamento = false; } } fim;
    JanelaEspera espera(dono, QStringLiteral("Aguarde a realização do backup da base de dados!"));
    espera->permiteCancelar();
    if (!QDir().mkpath(pastaBackup())) {
        *motivo = QStringLiteral("A pasta de backup ") + QDir::toNativeSeparators(pastaBackup())
            + QStringLiteral(" não pode ser criada.");
        return false;
    }
    const QString mysqldump = localizaMysqldump();
    // motivo stays empty here, and the caller then shows its message without a reason.
    if (mysqldump.isEmpty())
        return false;
    *arquivo = pastaBackup() + nomeArquivo(tipo, QDate::currentDate());
    return executaDump(mysqldump, *arquivo, motivo);
}

} // namespace

void CriarBackup1Click(QWidget *dono)
{
    if (!Mensagens::pergunta(QStringLiteral("Deseja realmente fazer o backup?"), dono))
        return;
    // Checked ahead of fazBackup so that a missing program gets its own message instead of a
    // failure without a reason.
    if (localizaMysqldump().isEmpty()) {
        QDir().mkpath(pastaBackup());
        Mensagens::avisa(QStringLiteral("Atenção o aplicativo auxiliar mysqldump não se encontra no diretório, "
                                        "solicite o mesmo ao suporte do sistema "),
                         dono);
        return;
    }
    QString arquivo, motivo;
    if (fazBackup(dono, Tipo::Pedido, &arquivo, &motivo))
        Mensagens::informa(QStringLiteral("Backup ") + arquivo + QStringLiteral(" criado com sucesso!"), dono);
    else
        Mensagens::erro(QStringLiteral("Backup não foi criado!") + (motivo.isEmpty() ? QString() : u'\n' + motivo), dono);
}

void BackupAutomatico(QWidget *dono)
{
    // No message at exit, either way.
    QString arquivo, motivo;
    // The result is ignored, but both strings are still needed because fazBackup writes through
    // the pointers.
    fazBackup(dono, Tipo::Saida, &arquivo, &motivo);
}

// True means that a backup was attempted, not that it succeeded. The option is compared without
// regard to case, so "sim" also turns it on.
bool BackupNaSaida(QWidget *dono)
{
    if (Contexto().OpcaoBackup.toUpper() != QLatin1String("SIM"))
        return false;
    BackupAutomatico(dono);
    return true;
}

} // namespace Backup
