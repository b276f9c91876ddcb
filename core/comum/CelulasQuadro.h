#pragma once
#include <QString>
#include <QStringList>

// The cells of a class's weekly timetable (table quadro) and the shift letter they are kept
// under, as every reader of the timetable sees them: the timetable window that writes them,
// the class register and the class diary that show them.
//
// A cell code ("diatempo") is the weekday digit, 2 Monday to 6 Friday, followed by the period
// digit, 1 to 5: "34" is Tuesday, 4th period. Cells are always gone through weekday first,
// then period: 21, 22, ... 25, 31, ... 65.
namespace CelulasQuadro {

inline constexpr int PrimeiroDia = 2, UltimoDia = 6;
inline constexpr int Tempos = 5;
inline constexpr int TotalCelulas = 25;

// The code of weekday `dia` (2..6) and period `tempo` (1..5); empty outside the week.
QString codigo(int dia, int tempo);
// The 25 codes in the order above.
const QStringList &codigos();
// Whether a text is one of the 25 codes.
bool valido(const QString &codigo);
// Weekday digit (2..6) and period (1..5) of a valid code; 0 otherwise.
int dia(const QString &codigo);
int tempo(const QString &codigo);
// Position 0..24 of a valid code in the order above; -1 otherwise.
int indice(const QString &codigo);

// The shift letter of a class's shift text of a year (tturmaano.turno): the text with its
// letters a-z upper-cased is "VESPERTINO" or "TARDE" -> "T", "MATUTINO" or starts with
// "MANH" -> "M", "NOTURNO" or "NOITE" -> "N", "INTEGRAL" -> "I"; anything else (other words,
// blanks around a word other than after "MANH") gives no letter, "".
QString letraTurno(const QString &textoTurno);

// Whether a stored cell belongs to its class's current board: the cell's letter is the
// letter of the class's shift of the cell's year. A class with no shift that year (textoTurno
// null) keeps every cell of the year, as nothing tells which is current.
bool celulaDoTurnoAtual(const QString &letraCelula, const QVariant &textoTurnoDoAno);

} // namespace CelulasQuadro
