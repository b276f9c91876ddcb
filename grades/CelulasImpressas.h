#pragma once
#include "CalculoNotas.h"
#include "Numeros.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

// Cells of the printed grade lists: marks as whole hundredths, written with one decimal
// (half up), and the colour rules of the prints. Below a threshold, for a print:
//   - a period mark is red when it is below the pass mark, plainly (4.99 at 5.0 is red);
//   - a final average or final exam of the report card is red when it is below the
//     threshold minus 0.05, as the calculation counts it (4.96 at 5.0 is not red, 4.94 is).
namespace CelulasImpressas {

// A stored mark in hundredths; empty for null.
inline std::optional<int> centesimos(const QVariant &v)
{
    const std::optional<qint64> c = Numeros::centesimos(v);
    return c ? std::optional<int>(int(*c)) : std::nullopt;
}
// A mark with one decimal: 750 -> "7.5", 495 -> "5.0".
inline QString umaDecimal(int centesimos) { return Numeros::textoCentesimos(centesimos, 1, false); }
// A mark as a number field of a memory table.
inline QVariant numero(int centesimos) { return centesimos / 100.0; }

// Plain comparison: a value (hundredths) below a threshold (hundredths).
inline bool abaixoSemTolerancia(std::optional<int> valor, int limite) { return valor && *valor < limite; }
// Red rules of the report card: a mark set (above 0) and below.
inline bool vermelhoPeriodo(std::optional<int> nota, int media) { return nota && *nota > 0 && *nota < media; }
inline bool vermelhoFinal(std::optional<int> valor, int limite)
{
    return valor && *valor > 0 && CalculoNotas::abaixo(*valor, limite);
}

inline QColor cor(bool vermelho) { return vermelho ? QColor(Qt::red) : QColor(Qt::black); }

// A number without a display format, as a float prints by default: 7 -> "7", 7.5 -> "7.5", 7.25 -> "7.25".
QString numeroSimples(int centesimos);

// A whole number of a count (absences, lessons): "-" below 1.
QString contagem(const QVariant &valor);

} // namespace CelulasImpressas
