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

// Runs a program with an argument list (no shell), its standard output into a file,
// and waits for it; true when it started and ended with exit code 0.
bool ExecutaEspera(const QString &programa, const QStringList &argumentos, const QString &arquivoSaida);

// Dumps the database of the working context into the file. The dump goes to a temporary
// file first, which replaces the target only when the dump ended well and is not empty,
// so a failed dump never destroys an earlier backup.
bool executaDump(const QString &mysqldump, const QString &destino);

// Menu "Criar Backup ": asks, dumps and tells the outcome.
void CriarBackup1Click(QWidget *dono = nullptr);
// The backup at exit, silent.
void BackupAutomatico(QWidget *dono = nullptr);
// At exit: runs BackupAutomatico when OpcaoBackup in upper case is "SIM"; true when it ran.
bool BackupNaSaida(QWidget *dono = nullptr);

} // namespace Backup
