#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

// The cells of the minutes of results per period: for each student and subject of the class,
// one cell per grading period, and whether a cell prints in red.
namespace CelulasAtaUnidade {

inline constexpr int Periodos = 5;

// A student's grade row of a subject in the year: its subject code and the marks Nota1..Nota5
// as read (NULL: no mark).
struct LinhaNota
{
    QString disciplina;
    std::array<QVariant, Periodos> notas;
};

// The five cells of a subject. Without a grade row: "N/C" in each. A grade row whose subject is
// one of the student's exemptions: "DIS" in each, whatever its marks. Otherwise each mark with
// one decimal ("4.96" -> "5.0"), "N/C" where there is none.
std::array<QString, Periodos> celulas(const LinhaNota *linha, const QStringList &dispensas);

// A cell prints in red when it holds a mark (neither "N/C", "DIS" nor empty) whose printed
// value is below the pass mark less 0.05: with a pass mark of 5.00, "4.9" is red, "5.0" is not.
// The pass mark in hundredths.
bool vermelha(const QString &celula, qint64 mediaCentesimos);

} // namespace CelulasAtaUnidade
