/*
 * Converts between weekday and period numbers, two-digit cell codes and list positions, and turns
 * a shift text into its letter. Checking a code rests on indice: valido asks it for a position,
 * and dia and tempo read their digit only after valido agrees. The functions keep no state except
 * the code list, which is built on first use.
 */
#include "CelulasQuadro.h"

#include <QVariant>

namespace CelulasQuadro {

QString codigo(int dia, int tempo)
{
    if (dia < PrimeiroDia || dia > UltimoDia || tempo < 1 || tempo > Tempos)
        return {};
    return QString::number(dia * 10 + tempo);
}

const QStringList &codigos()
{
    static const QStringList lista = [] {
        QStringList r;
        for (int d = PrimeiroDia; d <= UltimoDia; ++d)
            for (int t = 1; t <= Tempos; ++t)
                r << codigo(d, t);
        return r;
    }();
    return lista;
}

bool valido(const QString &c) { return indice(c) >= 0; }

int indice(const QString &c)
{
    if (c.size() != 2)
        return -1;
    // Other characters give numbers outside the ranges and fail the next test. "34" gives d = 3
    // and t = 4, hence position (3 - 2) * 5 + 3 = 8.
    const int d = c.at(0).unicode() - u'0', t = c.at(1).unicode() - u'0';
    if (d < PrimeiroDia || d > UltimoDia || t < 1 || t > Tempos)
        return -1;
    return (d - PrimeiroDia) * Tempos + (t - 1);
}

int dia(const QString &c) { return valido(c) ? c.at(0).unicode() - u'0' : 0; }

int tempo(const QString &c) { return valido(c) ? c.at(1).unicode() - u'0' : 0; }

QString letraTurno(const QString &textoTurno)
{
    // only a to z change: an accented letter stays as typed ("manhã" -> "MANHã")
    QString t = textoTurno;
    for (QChar &c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    if (t == u"VESPERTINO")
        return QStringLiteral("T");
    if (t == u"MATUTINO")
        return QStringLiteral("M");
    if (t == u"NOTURNO")
        return QStringLiteral("N");
    if (t == u"INTEGRAL")
        return QStringLiteral("I");
    if (t.startsWith(u"MANH"))
        return QStringLiteral("M");
    if (t == u"TARDE")
        return QStringLiteral("T");
    if (t == u"NOITE")
        return QStringLiteral("N");
    return {};
}

bool celulaDoTurnoAtual(const QString &letraCelula, const QVariant &textoTurnoDoAno)
{
    // Only null keeps every cell. An empty or unknown text gives the letter "", which matches only
    // cells stored without a letter.
    if (textoTurnoDoAno.isNull())
        return true;
    return letraCelula == letraTurno(textoTurnoDoAno.toString());
}

} // namespace CelulasQuadro
