/*
 * Formats printed numbers: two-decimal text loses its trailing zeros and then a bare point (1000
 * goes 10.00, 10., 10), and counts below 1 become a placeholder.
 */
#include "CelulasImpressas.h"

#include "TextosResultado.h"

namespace CelulasImpressas {

QString numeroSimples(int centesimos)
{
    QString t = Numeros::textoCentesimos(centesimos, 2, false);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

QString contagem(const QVariant &valor)
{
    const int n = valor.toInt();
    return n < 1 ? TextosResultado::ValorVazio : QString::number(n);
}

} // namespace CelulasImpressas
