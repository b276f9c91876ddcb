#pragma once
#include <QList>
#include <QStringList>

struct TContextoTrabalho;

// What the user's type takes away from the main window. The base state, restored before
// each application: every top menu and entry enabled and every toolbar button shown and
// enabled, but "Escolas"; "Docência" shown. Menus, entries and buttons by caption.
struct DireitosMenu
{
    QStringList menusDesabilitados;
    QList<QStringList> entradasDesabilitadas; // path of captions, top menu first
    QStringList botoesDesabilitados;
    QStringList botoesOcultos;
    bool docencia = true; // the top menu "Docência" shown
};

// The rights of the user of the context: "A" keeps everything, "O" loses "Configurações"
// and "Docência", "P" keeps its own teaching, "D" the office's reading and "Secretaria  ",
// "V" only reading.
DireitosMenu DireitosDoUsuario(const TContextoTrabalho &ctx);
