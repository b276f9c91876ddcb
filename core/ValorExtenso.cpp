/*
 * Writes an amount of money in Portuguese words, such as DOIS MIL E CINCO before the currency
 * name. The amount is turned into cents and cut into millions, thousands and units; palavrasGrupo
 * spells each group and escreve joins them. Each setter rebuilds the stored text from the kept
 * value and names, so their order does not matter.
 */
#include "ValorExtenso.h"
#include "Numeros.h"

#include <cmath>

namespace {

// Words carry their own trailing space. Index 0 is 1 here, 20 in dezenas, 10 in dezADezenove and
// 100 in centenas.
const char *const unidades[] = {"UM ", "DOIS ", "TRES ", "QUATRO ", "CINCO ", "SEIS ", "SETE ", "OITO ", "NOVE "};
const char *const dezenas[] = {"VINTE ", "TRINTA ", "QUARENTA ", "CINQUENTA ",
                               "SESSENTA ", "SETENTA ", "OITENTA ", "NOVENTA "};
const char *const dezADezenove[] = {"DEZ ", "ONZE ", "DOZE ", "TREZE ", "QUATORZE ",
                                    "QUINZE ", "DEZESSEIS ", "DEZESSETE ", "DEZOITO ", "DEZENOVE "};
const char *const centenas[] = {"CENTO ", "DUZENTOS ", "TREZENTOS ", "QUATROCENTOS ", "QUINHENTOS ",
                                "SEISCENTOS ", "SETECENTOS ", "OITOCENTOS ", "NOVECENTOS "};

// Words of a group of three digits, 0 to 999 (0 gives nothing).
QString palavrasGrupo(int grupo)
{
    QString r;
    if (grupo == 0)
        return r;
    const int h = grupo / 100, t = grupo / 10 % 10, u = grupo % 10, du = grupo % 100;
    const bool dezena1x = du >= 10 && du <= 19;
    // Exactly 100 is CEM; 101 becomes CENTO E UM.
    if (h != 0)
        r += QLatin1StringView(grupo == 100 ? "CEM " : centenas[h - 1]);
    if (dezena1x) {
        if (h != 0)
            r += QLatin1StringView("E ");
        r += QLatin1StringView(dezADezenove[du - 10]);
    }
    if (t >= 2) {
        if (h != 0)
            r += QLatin1StringView("E ");
        r += QLatin1StringView(dezenas[t - 2]);
    }
    // From 10 to 19 the word already includes the unit: 115 is CENTO E QUINZE.
    if (u != 0 && !dezena1x) {
        if (h != 0 || t != 0)
            r += QLatin1StringView("E ");
        r += QLatin1StringView(unidades[u - 1]);
    }
    return r;
}

} // namespace

TWykExtenso::TWykExtenso(QObject *parent) : QObject(parent) {}

void TWykExtenso::setValor(double valor)
{
    m_valor = valor;
    monta();
}

void TWykExtenso::setMoedaSingular(const QString &nome)
{
    m_singular = nome;
    monta();
}

void TWykExtenso::setMoedaPlural(const QString &nome)
{
    m_plural = nome;
    monta();
}

void TWykExtenso::monta() { m_extenso = escreve(m_valor, m_singular, m_plural); }

QString TWykExtenso::escreve(double valor, const QString &singular, const QString &plural)
{
    // Negative, infinite and NaN amounts give an empty text.
    if (!std::isfinite(valor) || valor < 0)
        return {};
    // Everything comes from the amount rounded to the cent, so 1.999 is two, not one and a hundred cents.
    const qint64 emCentavos = Numeros::centesimos(valor);
    const qint64 inteiro = emCentavos / 100;
    const int centavos = int(emCentavos % 100);
    // Only the last nine digits of the whole part are written.
    const qint64 ate999Milhoes = inteiro % 1000000000;
    const int mi = int(ate999Milhoes / 1000000), mh = int(ate999Milhoes / 1000 % 1000), u = int(ate999Milhoes % 1000);
    // 1.99 is 199 cents and takes the singular; 2.00 takes the plural.
    const QString &moeda = emCentavos < 200 ? singular : plural;

    QString r;
    if (mi != 0)
        r += palavrasGrupo(mi) + QLatin1StringView(mi == 1 ? "MILHAO " : "MILHOES ");
    // 1050000 gives UM MILHAO E CINQUENTA MIL, but 1250300 has no E after MILHAO.
    const bool conjuncao = (mi != 0 && mh <= 100) || (mh % 100 == 0 && u == 0);
    if (conjuncao && !(mi != 0 && mh == 0 && u == 0))
        r += QLatin1StringView("E ");
    if (mh != 0)
        r += palavrasGrupo(mh) + QLatin1StringView("MIL ");
    if (mh != 0 && u != 0)
        r += QLatin1StringView("E ");
    if (u != 0)
        r += palavrasGrupo(u) + moeda;
    // Exact millions need DE: 2000000 is DOIS MILHOES DE and the plural.
    if (u == 0 && mh == 0 && mi != 0)
        r += QLatin1StringView("DE ") + plural;
    else if (u == 0 && (mi != 0 || mh != 0))
        r += plural;
    if (centavos != 0) {
        // With no whole part, 0.05 is just CINCO CENTAVOS.
        if (inteiro > 0)
            r += QLatin1StringView(" E ");
        r += palavrasGrupo(centavos) + QLatin1StringView(centavos == 1 ? "CENTAVO" : "CENTAVOS");
    }
    // The conjunction test also holds without millions, as for 200000 or 0.50, so a leading E is
    // cut.
    if (r.startsWith(QLatin1StringView("E ")))
        r.remove(0, 2);
    return r;
}
