#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the class diary's cover prints in its timetable: the lesson times of the class's shift
// and, for each timetable row, the cell it fills and the teacher's text.
namespace RegrasCapa {

// The columns of the year's settings row (tanounidade) that hold the times of a shift, by the
// shift's first letter: "M" -> "tm", "T" or "V" -> "tt", "N" -> "tn"; empty for any other
// letter or an empty shift. A lower-case first letter counts as its capital.
QString colunasHorario(const QString &turno);

// The five lesson times of the shift (t1..t5) from the settings row of the year (columns tm1..tn5
// as read); five empty texts when the shift has no times or the year no row.
QStringList horarios(const QString &turno, const QVariantMap &anoUnidade);

// The cell of the cover a timetable row fills: its code ("34": Tuesday, fourth lesson) when it
// is one of the weekday lessons "21".."65", empty for any other value (the row is not printed).
QString celula(const QString &diatempo);

// The teacher's text in a cell: the nickname when there is one, else the first 18 characters
// of the name.
QString textoProfessor(const QString &apelido, const QString &professor);
inline constexpr int LarguraProfessor = 18;

} // namespace RegrasCapa
