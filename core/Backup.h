#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

// Backups of the school's database with the MySQL dump program, into the folder "backup"
// beside the program: on request from the menu, and at every exit when Pele.ini asks.
namespace Backup {

enum class Tipo { Pedido, Saida };

// Program folder + "backup/".
QString pastaBackup();
// "BD_" (on request) or "Backup_BD_" (at exit) + ddmmyyyy + "_Sorvanteca.sql".
QString nomeArquivo(Tipo tipo, const QDate &dia);
// "mysqldump" of the program folder, else the one on the PATH; empty when there is none.
QString localizaMysqldump();

// How a program run by ExecutaEspera ended.
struct Execucao
{
    bool iniciou = false;
    bool cancelada = false; // cancelled from the wait window
    bool normal = false;    // ended by itself (not killed)
    int codigo = -1;
    QByteArray erros;       // what it wrote to its standard error
    bool ok() const { return iniciou && !cancelada && normal && codigo == 0; }
};

// Runs a program with an argument list (no shell), its standard output into a file, and
// waits for it while the interface stays live. When the wait window of the task (the
// current frmAtualizando) is cancelled or closed, the program run is ended; it also ends
// should this program die.
Execucao ExecutaEspera(const QString &programa, const QStringList &argumentos, const QString &arquivoSaida);

// Dumps the database of the working context into the file, as one consistent snapshot that
// does not lock the tables. The dump goes to a temporary file first, which replaces the
// target only when the dump ended well and is not empty, so a failed or cancelled dump
// never destroys an earlier backup; the temporary files are removed on every path.
// On failure `motivo` (when given) says why, in Portuguese.
bool executaDump(const QString &mysqldump, const QString &destino, QString *motivo = nullptr);

// Menu "Criar Backup ": asks, dumps and tells the outcome.
void CriarBackup1Click(QWidget *dono = nullptr);
// The backup at exit, silent.
void BackupAutomatico(QWidget *dono = nullptr);
// At exit: runs BackupAutomatico when OpcaoBackup in upper case is "SIM"; true when it ran.
bool BackupNaSaida(QWidget *dono = nullptr);

} // namespace Backup
