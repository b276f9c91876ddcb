/*
 * Converts stored marks to whole hundredths and back to text, so that later sums and comparisons
 * carry no binary fraction. de() picks the route by the value's type: reals go to deReal(),
 * integers are multiplied by 100, and other types are read as decimal text by leTexto(), on which
 * deReal() also falls back.
 */
#include "Centesimos.h"

#include <cmath>

namespace Centesimos {

namespace {

// Decimal text ("-4.9499998", "7", "5.10") to hundredths; false when it is not a number.
bool leTexto(QStringView texto, int &resultado)
{
    texto = texto.trimmed();
    bool negativo = false;
    if (!texto.isEmpty() && (texto.front() == u'-' || texto.front() == u'+')) {
        negativo = texto.front() == u'-';
        texto = texto.mid(1);
    }
    qint64 inteiro = 0, fracao = 0;
    int casas = 0;
    bool digitos = false, ponto = false, arredondaCima = false;
    for (const QChar c : texto) {
        if (c == u'.' || c == u',') {
            if (ponto)
                return false;
            ponto = true;
            continue;
        }
        if (!c.isDigit())
            return false;
        digitos = true;
        const int d = c.digitValue();
        if (!ponto) {
            inteiro = inteiro * 10 + d;
            if (inteiro > 100000000)
                return false;
        } else if (casas < 2) {
            fracao = fracao * 10 + d;
            ++casas;
        } else if (casas == 2) {
            // The third decimal alone decides the rounding; later digits are checked but not
            // counted. 4.9499998 gives 494 with a third decimal of 9, so 495.
            arredondaCima = d >= 5;
            ++casas;
        }
    }
    if (!digitos)
        return false;
    while (casas < 2) {
        fracao *= 10;
        ++casas;
    }
    qint64 c = inteiro * 100 + fracao + (arredondaCima ? 1 : 0);
    // The sign goes on after the rounding, so halves move away from zero: -4.945 becomes -495.
    resultado = int(negativo ? -c : c);
    return true;
}

} // namespace

std::optional<int> de(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    int c = 0;
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return deReal(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return int(valor.toLongLong() * 100);
    default:
        if (leTexto(valor.toString(), c))
            return c;
        return std::nullopt;
    }
}

int deReal(double valor)
{
    // a value of at most two decimals is its hundredths at once
    const double v = valor * 100;
    const double inteiro = std::round(v);
    // The tolerance absorbs the error of the multiplication. 4.9499998 gives 494.99998, off by
    // 0.00002, and so takes the text route below.
    if (std::fabs(v - inteiro) < 1e-7 && std::fabs(inteiro) < 1e9)
        return int(inteiro);
    int c = 0;
    // 15 significant digits: the decimal the value was typed as, without the float's tail
    return leTexto(QString::number(valor, 'g', 15), c) ? c : 0;
}

int divide(qint64 numerador, qint64 divisor)
{
    if (divisor <= 0)
        return 0;
    // Doubling both terms adds the half in integers: 1484 / 3 is (2968 + 3) / 6 = 495.
    const qint64 q = (2 * (numerador < 0 ? -numerador : numerador) + divisor) / (2 * divisor);
    return int(numerador < 0 ? -q : q);
}

QString umaDecimal(int centesimos)
{
    const int absoluto = centesimos < 0 ? -centesimos : centesimos;
    const int decimos = (absoluto + 5) / 10;
    QString t = QString::number(decimos / 10) + u'.' + QString::number(decimos % 10);
    // The sign is dropped when the tenths round to zero, so -4 gives "0.0" and not "-0.0".
    return centesimos < 0 && decimos ? u'-' + t : t;
}

} // namespace Centesimos
