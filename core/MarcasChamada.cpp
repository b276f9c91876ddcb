/*
 * Applies the roll-call rules twice, once to marks held in memory and once as SQL text for
 * queries. In memory, the counting functions and tests pass each mark through normaliza(), so raw
 * and stored marks give the same answer. The SQL builders only return text, in which the
 * comparisons are summed for a count or joined with "or" for a condition.
 */
#include "MarcasChamada.h"

#include <QStringList>

namespace MarcasChamada {

QString normaliza(const QString &texto)
{
    // Trimming comes before the cut, so " falta" gives "F" and not a blank.
    const QString t = texto.trimmed();
    return t.isEmpty() ? QStringLiteral("") : t.left(1).toUpper();
}

QString normaliza(const QVariant &valor)
{
    return valor.isNull() || !valor.isValid() ? QStringLiteral("") : normaliza(valor.toString());
}

Marcas normaliza(const Marcas &marcas)
{
    Marcas r;
    for (int i = 0; i < Periodos; ++i)
        r[i] = normaliza(marcas[i]);
    return r;
}

bool falta(const QString &marca) { return normaliza(marca) == u'F'; }

int faltas(const Marcas &marcas) { return conta(marcas, u"F"); }

int conta(const Marcas &marcas, QStringView letra)
{
    int n = 0;
    for (const QString &m : marcas)
        if (normaliza(m) == letra)
            ++n;
    return n;
}

bool diaComFalta(const Marcas &marcas) { return faltas(marcas) > 0; }

bool vazias(const Marcas &marcas)
{
    for (const QString &m : marcas)
        if (!normaliza(m).isEmpty())
            return false;
    return true;
}

QString sqlFaltas(const QString &prefixo)
{
    QStringList partes;
    // A comparison yields 1 or 0, so the sum is the count: F, f, null, P and '' give 2. Without
    // coalesce one null mark would make the whole sum null.
    for (int i = 1; i <= Periodos; ++i)
        partes << QStringLiteral("(upper(coalesce(%1Ch%2, '')) = 'F')").arg(prefixo).arg(i);
    return u'(' + partes.join(QStringLiteral(" + ")) + u')';
}

namespace {
QStringList marcasExatas(const QString &prefixo)
{
    QStringList partes;
    // "binary" forces a byte comparison, so of F, f, null, P and '' only the first counts.
    for (int i = 1; i <= Periodos; ++i)
        partes << QStringLiteral("(coalesce(%1Ch%2, '') = binary 'F')").arg(prefixo).arg(i);
    return partes;
}
} // namespace

QString sqlFaltasExatas(const QString &prefixo)
{
    return u'(' + marcasExatas(prefixo).join(QStringLiteral(" + ")) + u')';
}

QString sqlDiaComFaltaExata(const QString &prefixo)
{
    return u'(' + marcasExatas(prefixo).join(QStringLiteral(" or ")) + u')';
}

QString sqlMarca(const QString &coluna)
{
    return QStringLiteral("upper(left(trim(coalesce(%1, '')), 1))").arg(coluna);
}

} // namespace MarcasChamada
