#pragma once
#include <QString>

class QTableView;
class QWidget;

// The grids of both programs behave alike: Tab leaves a grid (arrows move inside it), a screen
// reader tells its name, and its columns are as wide as their titles and the rows they show,
// within the grid's width: when they do not fit, the text columns give up room, the widest
// first and never below their titles, while columns of numbers, dates and times stay whole.
namespace Grade {
// How many rows the column widths are measured on (read from the first row shown).
inline constexpr int kLinhasMedidas = 60;
// No column grows wider than this from its contents; the user can widen it.
inline constexpr int kLarguraMaxima = 420;

void prepara(QTableView *grade, const QString &nomeAcessivel);
// Every grid and list of the window as prepara leaves them: Tab leaves it; one without a name
// is named for the tab page or group box it sits in (the window's title otherwise); a grid
// whose columns nothing fits yet gets its widths from its titles and rows.
void preparaTodas(QWidget *janela);
// Column widths from the titles and the rows shown, fitted to the grid's width once it shows;
// run again whenever the grid's model is reset (prepara and ModeloDataset::ligaGrade arrange
// that for the model the grid has then), after rows come in or change, and as the grid is
// resized. A column the window stretches takes what is left; a column of a fixed size or
// sized by its contents keeps its mode.
void ajustaColunas(QTableView *grade);
// Widths follow the grid's present model: a reset at once; rows added, removed, moved or
// changed once the change is done (a cell's longer text widens its column, never narrows it).
void acompanhaModelo(QTableView *grade);
// True for a cell that is shown whole, never cut: digits with their signs (marks, counts,
// percentages, dates, times, codes).
bool textoNumerico(const QString &texto);
} // namespace Grade
