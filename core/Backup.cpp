#include "Backup.h"

#include "Conexao.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "JanelaEspera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

namespace Backup {

namespace {

// Connection values that may reach the dump program's command line.
bool parametrosAceitos(const TContextoTrabalho &c)
{
    if (!Conexao::nomeBancoValido(c.BDDatabase))
        return false;
    if (c.BDServidor.startsWith(u'-') || c.BDUsuario.startsWith(u'-'))
        return false;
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

QString nomeArquivo(Tipo tipo, const QDate &dia)
{
    return (tipo == Tipo::Pedido ? QStringLiteral("BD_") : QStringLiteral("Backup_BD_"))
        + dia.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("_Sorvanteca.sql");
}

QString localizaMysqldump()
{
    const QFileInfo local(Pasta::noPrograma(QStringLiteral("mysqldump")));
    if (local.isFile() && local.isExecutable())
        return local.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("mysqldump"));
}

bool ExecutaEspera(const QString &programa, const QStringList &argumentos, const QString &arquivoSaida)
{
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(arquivoSaida, QIODevice::Truncate);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(-1))
        return false;
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool executaDump(const QString &mysqldump, const QString &destino)
{
    const TContextoTrabalho &c = Contexto();
    if (!parametrosAceitos(c))
        return false;

    // The password (and, for a server elsewhere, its certificate checks) go in an option file that
    // only this user can read, never on the command line.
    QTemporaryFile opcoes(QDir::tempPath() + QStringLiteral("/sorvanteca-XXXXXX.cnf"));
    if (!opcoes.open())
        return false;
    opcoes.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray conteudo = Conexao::arquivoOpcoesCliente(c.parametrosConexao());
    const bool escreveu = opcoes.write(conteudo) == conteudo.size() && opcoes.flush();
    opcoes.close();
    if (!escreveu)
        return false;

    QTemporaryFile parcial(destino + QStringLiteral(".XXXXXX"));
    if (!parcial.open())
        return false;
    parcial.close();

    QStringList args{QStringLiteral("--defaults-extra-file=") + opcoes.fileName()};
    if (!c.BDServidor.isEmpty())
        args << QStringLiteral("-h") + Conexao::servidorEfetivo(c.BDServidor);
    if (!c.BDPorta.isEmpty())
        args << QStringLiteral("-P") + c.BDPorta.trimmed();
    if (!c.BDUsuario.isEmpty())
        args << QStringLiteral("-u") + c.BDUsuario;
    args << QStringLiteral("--databases") << QStringLiteral("--opt") << QStringLiteral("-c") << QStringLiteral("-e")
         << c.BDDatabase;

    const bool ok = ExecutaEspera(mysqldump, args, parcial.fileName());
    opcoes.remove();
    if (!ok || QFileInfo(parcial.fileName()).size() == 0)
        return false;
    // rename() replaces the previous file of the day in one step.
    if (std::rename(QFile::encodeName(parcial.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        return false;
    parcial.setAutoRemove(false);
    return true;
}

void CriarBackup1Click(QWidget *dono)
{
    if (!Mensagens::pergunta(QStringLiteral("Deseja realmente fazer o backup?"), dono))
        return;
    if (!QDir().mkpath(pastaBackup()))
        return;
    const QString mysqldump = localizaMysqldump();
    if (mysqldump.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Atenção o aplicativo auxiliar mysqldump não se encontra no diretório, "
                                        "solicite o mesmo ao suporte do sistema "),
                         dono);
        return;
    }
    const QString arquivo = pastaBackup() + nomeArquivo(Tipo::Pedido, QDate::currentDate());
    if (executaDump(mysqldump, arquivo))
        Mensagens::informa(QStringLiteral("Backup ") + arquivo + QStringLiteral(" criado com sucesso!"), dono);
    else
        Mensagens::erro(QStringLiteral("Backup não foi criado!"), dono);
}

void BackupAutomatico(QWidget *dono)
{
    JanelaEspera espera(dono, QStringLiteral("Aguarde a realização do backup da base de dados!"));
    if (!QDir().mkpath(pastaBackup()))
        return;
    const QString mysqldump = localizaMysqldump();
    if (!mysqldump.isEmpty())
        executaDump(mysqldump, pastaBackup() + nomeArquivo(Tipo::Saida, QDate::currentDate()));
}

bool BackupNaSaida(QWidget *dono)
{
    if (Contexto().OpcaoBackup.toUpper() != QLatin1String("SIM"))
        return false;
    BackupAutomatico(dono);
    return true;
}

} // namespace Backup
