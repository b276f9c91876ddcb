/*
 * Spells money in Portuguese words. ExtensoReais turns the amount into a fixed string of twelve
 * integer digits, a point and two centavo digits, and hands the three-digit slices to
 * ExtensoGrupo, which knows nothing of scale or currency. An empty answer from a group means zero,
 * and by that the caller drops the scale word and the separator too.
 */
#include "ExtensoReais.h"

#include "Numeros.h"

namespace {

// Indexed by the digit; the empty first entry lets a zero add nothing. "CEM" holds for exactly
// 100, and ExtensoGrupo replaces it with "CENTO" from 101 to 199.
const char *const kCentenas[] = {"", "CEM", "DUZENTOS", "TREZENTOS", "QUATROCENTOS", "QUINHENTOS",
                                 "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};
const char *const kDezenas[] = {"", "", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA",
                                "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const char *const kDezADezenove[] = {"DEZ", "ONZE", "DOZE", "TREZE", "QUATORZE", "QUINZE",
                                     "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
const char *const kUnidades[] = {"", "UM", "DOIS", "TRES", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"};

void junta(QString &texto, const char *palavra)
{
    if (!texto.isEmpty())
        texto += QStringLiteral(" E ");
    texto += QLatin1String(palavra);
}

} // namespace

QString ExtensoGrupo(const QString &digitos)
{
    if (digitos.size() != 3)
        return {};
    const int c = digitos[0].digitValue(), d = digitos[1].digitValue(), u = digitos[2].digitValue();
    if (c < 0 || d < 0 || u < 0)
        return {};
    QString texto = QLatin1String(kCentenas[c]);
    if (c == 1 && digitos > QLatin1String("100"))
        texto = QStringLiteral("CENTO");
    if (d == 1) {
        junta(texto, kDezADezenove[u]);
    } else {
        if (d > 1)
            junta(texto, kDezenas[d]);
        if (u > 0)
            junta(texto, kUnidades[u]);
    }
    return texto;
}

QString ExtensoReais(double valor)
{
    // whole centavos first: the words and the singular/plural tests read the same amount
    const qint64 total = Numeros::centesimos(valor < 0 ? -valor : valor);
    const qint64 inteiro = total / 100;
    const int centavos = int(total % 100);
    if (total == 0)
        return QStringLiteral("ZERO");
    // 12 integer digits, the separator, 2 digits of centavos
    const QString fixo = (QString::number(inteiro % 1000000000000LL).rightJustified(12, u'0') + u'.'
                          + QString::number(centavos).rightJustified(2, u'0'));
    // The modulo above keeps the integer part at twelve characters, so these offsets hold: 1500.50
    // is "000000001500.50", with the groups "000", "000", "001" and "500".
    const QString bilhoes = ExtensoGrupo(fixo.mid(0, 3));
    const QString milhoes = ExtensoGrupo(fixo.mid(3, 3));
    const QString milhares = ExtensoGrupo(fixo.mid(6, 3));
    const QString unidades = ExtensoGrupo(fixo.mid(9, 3));

    QString texto = bilhoes;
    if (fixo.mid(0, 3).toInt() == 1)
        texto += QStringLiteral(" BILHAO");
    else if (!bilhoes.isEmpty())
        texto += QStringLiteral(" BILHOES");
    if (!milhoes.isEmpty()) {
        if (!texto.isEmpty())
            texto += QStringLiteral(", ");
        texto += milhoes + (fixo.mid(3, 3).toInt() == 1 ? QStringLiteral(" MILHAO") : QStringLiteral(" MILHOES"));
    }
    if (!milhares.isEmpty()) {
        if (!texto.isEmpty())
            texto += QStringLiteral(", ");
        texto += milhares + QStringLiteral(" MIL");
    }
    if (!unidades.isEmpty()) {
        // 1500.50 takes the comma, as " E " is still to come before the centavos; 1500.00 gives
        // "UM MIL E QUINHENTOS REAIS".
        if (!texto.isEmpty())
            texto += centavos != 0 ? QStringLiteral(", ") : QStringLiteral(" E ");
        texto += unidades;
    }
    // No thousands and no units: 1000000 reads "UM MILHAO DE REAIS". An amount under one real also
    // lands here, and its text is cleared just below.
    if (fixo.mid(6, 6) == QLatin1String("000000"))
        texto += QStringLiteral(" DE REAIS");
    else
        texto += inteiro == 1 ? QStringLiteral(" REAL") : QStringLiteral(" REAIS");
    if (inteiro == 0)
        texto.clear();
    // Index 12 is the point. The leading "0" makes the two digits a valid group, as ExtensoGrupo
    // returns nothing for other lengths.
    const QString palavrasCentavos = ExtensoGrupo(QStringLiteral("0") + fixo.mid(13, 2));
    if (!palavrasCentavos.isEmpty()) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" E ");
        texto += palavrasCentavos
                 + (palavrasCentavos == QLatin1String("UM") ? QStringLiteral(" CENTAVO") : QStringLiteral(" CENTAVOS"));
    }
    return texto;
}
