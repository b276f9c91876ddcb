#pragma once
#include <QString>

class QTableView;
class QWidget;

// The grids of both programs behave alike: Tab leaves a grid (arrows move inside it), a screen
// reader tells its name, and its columns are as wide as their titles and the rows they show.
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
// Column widths from the titles and the rows shown; run again whenever the grid's model is
// reset (prepara and ModeloDataset::ligaGrade arrange that for the model the grid has then).
void ajustaColunas(QTableView *grade);
// Widths follow every reset of the grid's present model.
void acompanhaModelo(QTableView *grade);
} // namespace Grade
