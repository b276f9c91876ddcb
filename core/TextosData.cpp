/*
 * Splits dates into parts and writes them in Portuguese words, with month names from
 * PadraoRegional.
 */
#include "TextosData.h"
#include "Rotinas.h"

// QDate gives 0 for an invalid date.
int DiaDaData(const QDate &data) { return data.day(); }

int AnoDaData(const QDate &data) { return data.year(); }

QString MesExtenso(const QDate &data)
{
    if (!data.isValid())
        return {};
    return PadraoRegional::NomeMesLongo(data.month());
}

QDate SomaDias(int dias, const QDate &data) { return data.addDays(dias); }

QString DataExtenso(const QDate &data)
{
    if (!data.isValid())
        return {};
    // Year 987 is padded to "0987".
    return QString::number(data.day()) + QStringLiteral(" de ") + MesExtenso(data) + QStringLiteral(" de ")
        + QString::number(data.year()).rightJustified(4, u'0');
}
