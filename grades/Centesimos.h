#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// Marks in whole hundredths: every mark read from the database (decimal or float column)
// becomes an integer number of hundredths, rounded half up, and every comparison,
// average and one-decimal text is worked out on those integers. 4.95 stored in a float
// column as 4.9499998 is 495; 5.1, 4.8 and 5.1 average to exactly 500.
namespace Centesimos {

// A stored value as hundredths: null or invalid gives nothing; text and numbers are read
// as decimals (a double by its 15 significant digits), the third decimal rounding half
// away from zero.
std::optional<int> de(const QVariant &valor);
// As de(), a null value reading 0.
inline int ouZero(const QVariant &valor) { return de(valor).value_or(0); }
// A double as hundredths (thresholds of the settings rows).
int deReal(double valor);
// Hundredths as a double, to store or show.
inline double real(int centesimos) { return centesimos / 100.0; }
// numerador / divisor rounded half away from zero (divisor > 0): the two-decimal average
// of a sum of hundredths.
int divide(qint64 numerador, qint64 divisor);
// One-decimal text, half up from hundredths, "." as separator: 495 -> "5.0", 494 -> "4.9".
QString umaDecimal(int centesimos);

} // namespace Centesimos
