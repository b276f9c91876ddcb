#pragma once
#include <QString>
#include <QVariant>
#include <array>

// The marks of a roll-call row (chamada.Ch1 .. Ch5): one character per lesson period of the
// day. "F" is an absence; an empty mark is a presence; any other character (a typed "P") is
// kept as typed, upper-cased, and is no absence. A student without a row for a lesson day was
// present in all of its periods. Every writer and every counter of the roll call goes through
// these rules: the roll-call windows, the datasets over chamada and the absence recount of the
// grade book.
namespace MarcasChamada {

inline constexpr int Periodos = 5;
using Marcas = std::array<QString, Periodos>;

// A mark as it is stored: the first character of the text, upper-cased; null or blank is "".
QString normaliza(const QString &texto);
QString normaliza(const QVariant &valor);
Marcas normaliza(const Marcas &marcas);

bool falta(const QString &marca);
// The absences of a row: one per "F".
int faltas(const Marcas &marcas);
// The marks equal to a letter (the student roll-call view counts "P" as presences).
int conta(const Marcas &marcas, QStringView letra);
// A day with at least one absence.
bool diaComFalta(const Marcas &marcas);
// All five marks empty.
bool vazias(const Marcas &marcas);

// An SQL expression giving the absences of a chamada row ("F" marks, null read as empty);
// `prefixo` qualifies the columns ("c." for "c.Ch1").
QString sqlFaltas(const QString &prefixo = QString());
// The same counting only the marks that are exactly "F" (a lower-case "f" left by an older
// program is no absence here), case-sensitive whatever the column's collation.
QString sqlFaltasExatas(const QString &prefixo = QString());
// An SQL condition true for a row with at least one mark exactly "F".
QString sqlDiaComFaltaExata(const QString &prefixo = QString());
// An SQL expression giving a mark column as it is stored (normaliza): its first character
// upper-cased, null or blank as "".
QString sqlMarca(const QString &coluna);

} // namespace MarcasChamada
