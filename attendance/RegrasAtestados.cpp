/*
 * Works out a certificate's return day and reads a typed number of days.
 */
#include "RegrasAtestados.h"

#include "TextosData.h"

namespace RegrasAtestados {

QDate CalculaDataRetorno(const QDate &inicio, int dias)
{
    QDate r = SomaDias(dias, inicio);
    // Saturday plus two is already Monday, so the Sunday test below cannot fire too.
    if (r.dayOfWeek() == Qt::Saturday)
        r = r.addDays(2);
    if (r.dayOfWeek() == Qt::Sunday)
        r = r.addDays(1);
    return r;
}

std::optional<int> DiasValidos(const QString &texto)
{
    bool ok = false;
    const int dias = texto.trimmed().toInt(&ok);
    if (!ok || dias < 0)
        return std::nullopt;
    return dias;
}

} // namespace RegrasAtestados
