#pragma once
#include <QDate>
#include <QString>
#include <array>

class QSqlDatabase;

// Settings of the school year (tanounidade) and the working year of the run.
// Every function works over the named QSqlDatabase connection of the caller.

// Creates the tanounidade row of a year when it is missing, from the first row of tempresa:
// DiasLetivos, Media, NotaProvaFinal and, when copiaMediaFreq, MediaFreq; with
// comDatasPeriodo also Un1DE..Un5DE and Un1AT..Un5AT. An error of the insert is ignored
// (another workstation may have created the row at the same moment).
void CriaAnoSeFaltar(const QString &conexao, int ano, bool comDatasPeriodo, bool copiaMediaFreq = true);

// Ensures the row of Contexto().AnoBase and loads the four thresholds of the working
// context (a null column gives 0). When the row can neither be found nor created the
// defaults 5.0, 5.0, 75.0 and 200 are loaded.
void CarregaParametrosAno(const QString &conexao, bool comDatasPeriodo);

// The year buttons "<<" and ">>": the new working year is the year shown in the main
// window minus or plus one; it becomes Contexto().AnoBase and tempresa.Ano, and its
// settings are loaded (without period dates). Returns the new year, for the year label
// and the status bar ("Ano Base - " + year).
int MudaAnoBase(const QString &conexao, int anoMostrado, int passo);
inline int AnoAnterior(const QString &conexao, int anoMostrado) { return MudaAnoBase(conexao, anoMostrado, -1); }
inline int AnoSeguinte(const QString &conexao, int anoMostrado) { return MudaAnoBase(conexao, anoMostrado, +1); }

// The settings row of the year: its number of periods (tipounidade), remote flag and dates.
struct AnoLetivo
{
    bool existe = false;
    QString tipounidade, remoto;
    std::array<QDate, 5> de, ate;
};
AnoLetivo anoLetivo(const QSqlDatabase &db, int ano);
// The number of grading periods of the year: its tipounidade ("3", "4" or "5"; 0 for any
// other value), or 'padrao' when the year has no settings row.
int periodosDoAno(const QSqlDatabase &db, int ano, int padrao);
// The periods a grade entry offers for the year: its number of periods, or all five when the
// year has no settings row or an unknown tipounidade (the averages then divide by five).
int periodosOferecidos(const AnoLetivo &a);
