#pragma once
// The run's numbers: one rounding and one format for the whole system, whatever the
// machine's locale. "." before the decimals, "," between thousands: 1234.5 -> "1,234.50".
//
// Rounding is half away from zero on the decimal value: a double is first read as the
// decimal it stands for (15 significant digits, all a double holds), so 2.675 (stored as
// 2.67499999...) rounds to 2.68 and an average that comes out as 4.99999999999999 is 5.00.
//
// Marks are kept as whole hundredths where they are compared or added:
//   const auto c = Numeros::centesimos(registro.value("Nota"));   // 4.995 -> 500
//   if (c && *c < 500) ...                                       // below 5.00
//   Numeros::textoCentesimos(*c, 1)                              // "5.0"

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <optional>

class QVariant;

namespace Numeros {

inline constexpr QChar SeparadorDecimal{u'.'};
inline constexpr QChar SeparadorMilhares{u','};

// The value rounded to `casas` decimals (0 to 15), half away from zero; never -0.
double arredonda(double valor, int casas);

// The value rounded as above and written with `casas` decimals, "." before them and, when
// asked, "," between thousands. A value that is not a number is written as Qt writes it.
QString formata(double valor, int casas, bool milhares = true);

// Whole hundredths of a value rounded half up (away from zero): 4.995 -> 500, 7.5 -> 750.
qint64 centesimos(double valor);
// The same from a stored value: a double, an integer or the text of a decimal column
// ("4.995", exact, never through a double). Empty for NULL, "" or a text that is no number.
std::optional<qint64> centesimos(const QVariant &valor);
// Hundredths written with `casas` decimals (rounded half away from zero when fewer than two).
QString textoCentesimos(qint64 centesimos, int casas, bool milhares = true);

} // namespace Numeros
