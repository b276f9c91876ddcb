#pragma once
#include <QDate>
#include <QString>
#include <optional>

// Rules of the students' medical certificates.
namespace RegrasAtestados {

// The day the student is due back: the start plus the days; a Saturday moves to the Monday,
// and then a Sunday to the Monday. Holidays are not looked at.
QDate CalculaDataRetorno(const QDate &inicio, int dias);

// The number of days typed: a whole number, not negative (spaces around it allowed); empty
// optional otherwise (an empty text included).
std::optional<int> DiasValidos(const QString &texto);

} // namespace RegrasAtestados
