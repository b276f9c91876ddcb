/*
 * Reads what was typed into a mark or count cell and formats marks for display, editing and
 * storage. Each reading trims the text, accepts blank as a cleared value, checks the shape with a
 * pattern and only then converts and checks the range, so a refusal carries the message that fits
 * its cause.
 */
#include "NotaDigitada.h"

#include "Numeros.h"

#include <QRegularExpression>

namespace NotaDigitada {

namespace {

// A "," typed as the decimal separator of the run.
QString normaliza(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(u',', u'.');
    return t;
}

} // namespace

Leitura nota(const QString &texto)
{
    const QString t = normaliza(texto);
    if (t.isEmpty())
        return {true, std::nullopt, {}};
    static const QRegularExpression numero(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!numero.match(t).hasMatch())
        return {false, std::nullopt,
                QStringLiteral("Nota inválida: \"%1\". Digite apenas números, com \",\" ou \".\" antes dos décimos.")
                    .arg(texto.trimmed())};
    // The pattern lets a minus through so that a negative mark gets the scale message, not the one
    // about invalid characters.
    if (t.startsWith(u'-'))
        return {false, std::nullopt, ForaDaEscala};
    // A leading zero is added to a bare decimal: ",5" becomes ".5", then "0.5", which is 50
    // hundredths.
    const std::optional<qint64> c = Numeros::centesimos(QVariant(t.startsWith(u'.') ? u'0' + t : t));
    if (!c)
        return {false, std::nullopt, QStringLiteral("Nota inválida: \"%1\".").arg(texto.trimmed())};
    if (*c > MaiorNota)
        return {false, std::nullopt, ForaDaEscala};
    return {true, c, {}};
}

LeituraInteiro inteiro(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {true, std::nullopt, {}};
    static const QRegularExpression numero(QStringLiteral("^-?\\d+$"));
    if (!numero.match(t).hasMatch())
        return {false, std::nullopt, QStringLiteral("Valor inválido: \"%1\". Digite um número inteiro.").arg(t)};
    if (t.startsWith(u'-'))
        return {false, std::nullopt, QStringLiteral("O valor não pode ser negativo.")};
    bool ok = false;
    const int v = t.toInt(&ok);
    // A run of digits too long for an int makes toInt() fail, and gets the same message as a value
    // over the limit.
    if (!ok || v > 32767)
        return {false, std::nullopt, QStringLiteral("O valor não pode ser maior que 32767.")};
    return {true, v, {}};
}

QString mostra(std::optional<qint64> centesimos)
{
    return centesimos ? Numeros::textoCentesimos(*centesimos, 1, false) : QString();
}

QString mostra(const QVariant &valor) { return mostra(Numeros::centesimos(valor)); }

QString paraEdicao(std::optional<qint64> centesimos)
{
    if (!centesimos)
        return {};
    QString t = Numeros::textoCentesimos(*centesimos, 2, false);
    // Traced: 750 gives "7.50", then "7.5"; 1000 gives "10.00", then "10.", where the point stops
    // the loop before the zero of 10, and the last step removes the point.
    while (t.endsWith(u'0') && t.contains(u'.'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

QVariant valor(std::optional<qint64> centesimos)
{
    // as the text of the decimal, so the column gets exactly the hundredths typed
    return centesimos ? QVariant(Numeros::textoCentesimos(*centesimos, 2, false)) : QVariant(QMetaType::fromType<QString>());
}

} // namespace NotaDigitada
