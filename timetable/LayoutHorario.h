#pragma once
#include "Relatorio.h"

#include <QColor>
#include <QString>
#include <memory>

// What the three printed timetables share: the page, the school header and the title.
namespace LayoutHorario {

// Millimetres between the side margins of the page.
inline constexpr double Largura = 297 - 2 * 6.35;

// The light blue of the Monday, Wednesday and Friday blocks of the shift board and print, and
// the green of the class names' line.
inline const QColor CorDiaDestacado{240, 251, 255};
inline const QColor CorCabecalhoTurno{170, 225, 170};

// A4 landscape, margins of 6.35 mm, Arial.
std::unique_ptr<Relatorio> nova(const QString &nome);

// The school header at the top of the page: Cabecalho1, Cabecalho2 and the school's name
// centred on one axis, the logos stretched to their frames at both sides.
void escola(Relatorio::Banda &banda, const Relatorio::Escola &escola);

// The page of the class and teacher prints, one band of `altura` mm: the school header, the line
// naming what is printed [id] and "HORÁRO DE AULAS" between its two lines across the grid
// (`largura` mm from `x`).
Relatorio::Banda &pagina(Relatorio &relatorio, double altura, const Relatorio::Escola &escola, const QString &id,
                         const QString &linha, double x, double largura);

// The five period headings (" 1º TEMPO" ... "5º TEMPO") between the title and the grid, from `x`,
// `largura` mm each; the right edge of each is added to `xs`.
void tempos(Relatorio::Banda &banda, double x, double largura, QList<double> &xs);

// A weekday's heading in two lines ("SEGUNDA" over "FEIRA"), weekday digit 2 to 6.
QString nomeDia(int dia);

// A frame of lines: the horizontal lines at each y of `ys` and the vertical ones at each x of
// `xs`, between the first and the last of the other list.
void grade(Relatorio::Banda &banda, const QString &prefixo, const QList<double> &xs, const QList<double> &ys);

} // namespace LayoutHorario
