#pragma once
#include <QString>
#include <functional>

class QWidget;

// The steps of the start-up and shut-down that live outside the main window. main() wires
// them; a step left empty is skipped. They run on the one user-interface thread, over the
// main connection "ADConnection" where they touch the database.
struct TGanchosPrincipal
{
    // Program entry: the data modules, created in this order after the main window.
    std::function<void()> criaDmBase;
    std::function<void()> criaDmHistorico;
    std::function<void()> criaDmNotas;
    std::function<void()> criaDmTransf;

    // Self-update: true when a newer version was installed and started, so this run ends.
    std::function<bool(QWidget *pai)> verificaAtualizacao;
    // Profile choice, run only when "Configura.cfg" exists in the program folder: may replace
    // the connection settings of the context (BDServidor ... BDSenha) and sets
    // Contexto().EncerraEscola when the user ends the program.
    std::function<void(QWidget *pai)> escolheEscola;
    // Schema migration over a connection of its own, with the connection settings of the context.
    // True when the migration ends the program (no connection within its time limit).
    std::function<bool(QWidget *pai)> atualizaEsquema;
    // Opens every table of the data modules once "ADConnection" is connected. Returns an empty
    // text when all opened, else the message to show ("Tabela Dm_base.TAluno1 não pode ser
    // aberta!"); the program then ends.
    std::function<QString()> abreTabelas;
    // Posts pending edits and closes every table of the data modules (errors are ignored).
    std::function<void()> fechaTabelas;

    // Year settings of Contexto().AnoBase into the context; comDatas: the variant that also
    // copies the grading-period dates into a new year row.
    std::function<void(bool comDatas)> carregaParametrosAno;
    // "<<" / ">>": the main window has set AnoBase, the year label and the status panel; this
    // writes tempresa.Ano and loads the year's settings (without period dates).
    std::function<void(int novoAno)> mudaAno;

    // Automatic backup at exit, when Pele.ini [BASE DE DADOS] Backup is "SIM" in any case.
    std::function<void(QWidget *pai)> backupAutomatico;
};

TGanchosPrincipal &GanchosPrincipal();
