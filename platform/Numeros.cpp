/*
 * Rounds and prints numbers by working on decimal digits rather than binary fractions. A double or
 * a text becomes a Decimal, escalado shifts and rounds its digits to the wanted places, and the
 * result leaves as a double, a formatted text or a whole count of hundredths. The functions share
 * no state.
 */
#include "Numeros.h"

#include <QByteArray>
#include <QVariant>

#include <cmath>
#include <cstdio>

namespace Numeros {

namespace {

// A decimal number: sign, digits and the power of ten of the last digit.
struct Decimal
{
    bool negativo = false;
    QByteArray digitos; // at least one digit
    int expoente = 0;   // value = digitos * 10^expoente
};

// A finite double as the decimal of its 15 significant digits.
Decimal deDouble(double v)
{
    char buf[40];
    // Fifteen significant digits drop the binary noise: 1.005, stored slightly below that, prints
    // as 1.00500000000000e+00 and so rounds to 1.01 at two places.
    std::snprintf(buf, sizeof buf, "%.14e", v); // "-d.dddddddddddddde+XX"
    Decimal d;
    const char *p = buf;
    if (*p == '-') {
        d.negativo = true;
        ++p;
    }
    while (*p && *p != 'e') {
        if (*p != '.')
            d.digitos.append(*p);
        ++p;
    }
    const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
    // The point was dropped, so the exponent moves to the last digit: 15 digits with e+00 give
    // -14.
    d.expoente = exp10 - (int(d.digitos.size()) - 1);
    return d;
}

// The text of a decimal ("-12.345", "7", "1.5e2"); empty when it is not one.
std::optional<Decimal> deTexto(const QString &texto)
{
    const QByteArray t = texto.trimmed().toLatin1();
    Decimal d;
    int i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        d.negativo = t[i++] == '-';
    bool ponto = false;
    // Counts the digits after the point: "12.345" gives digits 12345 and exponent -3.
    int casas = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            d.digitos.append(c);
            if (ponto)
                ++casas;
        } else if (c == '.' && !ponto) {
            ponto = true;
        } else {
            break;
        }
    }
    if (d.digitos.isEmpty())
        return std::nullopt;
    int exp10 = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        bool ok = false;
        // An "e" with no valid whole number after it makes the text unreadable.
        exp10 = t.mid(i + 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        i = int(t.size());
    }
    // Anything left over refuses the whole text, so "1,5" is not read as 1.
    if (i != t.size())
        return std::nullopt;
    d.expoente = exp10 - casas;
    return d;
}

// The digits of the value times 10^casas, rounded half away from zero (no sign, no leading zeros).
QByteArray escalado(const Decimal &d, int casas)
{
    QByteArray r = d.digitos;
    // Positive k appends zeros, negative k drops that many digits. For 1.005 at two places k is
    // -12: "100" is kept and the first dropped digit, 5, raises it to "101".
    const int k = d.expoente + casas;
    if (k >= 0) {
        r.append(QByteArray(k, '0'));
    } else {
        const qsizetype mantidos = r.size() + k;
        if (mantidos < 0) {
            r = "0"; // the first digit dropped is a leading zero
        } else {
            const bool sobe = r.at(mantidos) >= '5';
            r.truncate(mantidos);
            // All digits may be dropped and still round up: 0.5 at no places goes from "5" to "0"
            // and then to "1".
            if (r.isEmpty())
                r = "0";
            if (sobe) {
                qsizetype i = r.size() - 1;
                while (i >= 0 && r[i] == '9')
                    r[i--] = '0';
                // All digits were nines: "99" has become "00" and needs a new leading 1, giving
                // "100".
                if (i < 0)
                    r.prepend('1');
                else
                    ++r[i];
            }
        }
    }
    qsizetype zeros = 0;
    while (zeros < r.size() - 1 && r[zeros] == '0')
        ++zeros;
    return r.mid(zeros);
}

// One comparison is enough because escalado strips leading zeros down to a single digit.
bool ehZero(const QByteArray &digitos) { return digitos == "0"; }

QString escreve(bool negativo, const QByteArray &digitos, int casas, bool milhares)
{
    QByteArray d = digitos;
    // Guarantees a digit before the separator: "5" at two places becomes "005", split into "0" and
    // "05".
    if (d.size() < casas + 1)
        d.prepend(QByteArray(casas + 1 - d.size(), '0'));
    const QByteArray inteiro = d.left(d.size() - casas);
    QString r;
    // A negative value that rounds to zero loses its sign, as -0.004 does at two places.
    if (negativo && !ehZero(digitos))
        r += u'-';
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        // Counts from the right, so "12345" gets its separator before the 3.
        if (milhares && i > 0 && (inteiro.size() - i) % 3 == 0)
            r += SeparadorMilhares;
        r += QLatin1Char(inteiro[i]);
    }
    if (casas > 0)
        r += SeparadorDecimal + QString::fromLatin1(d.right(casas));
    return r;
}

int casasValidas(int casas) { return qBound(0, casas, 15); }

qint64 emCentesimos(const Decimal &d)
{
    const qint64 c = escalado(d, 2).toLongLong();
    return d.negativo ? -c : c;
}

} // namespace

double arredonda(double valor, int casas)
{
    if (!std::isfinite(valor))
        return valor;
    casas = casasValidas(casas);
    const Decimal d = deDouble(valor);
    const QByteArray r = escalado(d, casas);
    // Returns a plain zero, so a small negative value does not come back as -0.0.
    if (ehZero(r))
        return 0;
    // The decimal text, such as "101e-2", is parsed in one step, which gives the double nearest to
    // the rounded decimal.
    const QByteArray texto = (d.negativo ? QByteArray("-") : QByteArray()) + r + "e-" + QByteArray::number(casas);
    return texto.toDouble();
}

QString formata(double valor, int casas, bool milhares)
{
    if (!std::isfinite(valor))
        return QString::number(valor);
    casas = casasValidas(casas);
    const Decimal d = deDouble(valor);
    return escreve(d.negativo, escalado(d, casas), casas, milhares);
}

qint64 centesimos(double valor)
{
    if (!std::isfinite(valor))
        return 0;
    return emCentesimos(deDouble(valor));
}

// Empty and unreadable values give nullopt, which keeps them apart from a real zero.
std::optional<qint64> centesimos(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return centesimos(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    // Whole numbers skip the decimal conversion, which would keep only 15 digits of them.
    case QMetaType::ULongLong: return valor.toLongLong() * 100;
    default: break;
    }
    const std::optional<Decimal> d = deTexto(valor.toString());
    if (!d)
        return std::nullopt;
    return emCentesimos(*d);
}

QString textoCentesimos(qint64 centesimos, int casas, bool milhares)
{
    casas = casasValidas(casas);
    Decimal d;
    d.negativo = centesimos < 0;
    // Negating as unsigned keeps the lowest qint64 valid, since its magnitude does not fit in a
    // qint64.
    d.digitos = QByteArray::number(centesimos < 0 ? -quint64(centesimos) : quint64(centesimos));
    // The input counts hundredths, so 150 means 1.50 and prints as 2 when casas is 0.
    d.expoente = -2;
    return escreve(d.negativo, escalado(d, casas), casas, milhares);
}

} // namespace Numeros
