/*
 * Works out a student's year-end result in stages: the grade row's final average, the cell shown
 * for a subject, the result over the cells, and the series before and after. Each stage takes the
 * previous one's output as plain values, so the functions share no state. The subject cells travel
 * as text, and resultado recognises "N/C" and "DIS" by comparing that text, so celula and
 * resultado must keep to the same constants.
 */
#include "ResultadoMontagem.h"

#include "CalculoNotas.h"
#include "Numeros.h"
#include "SituacaoAnual.h"
#include "TextosResultado.h"

#include <QVariant>

namespace ResultadoMontagem {

using namespace TextosResultado;

int mediaFinal(const std::array<std::optional<int>, 5> &notas, std::optional<int> provaFinal, bool reprova,
               int notaProvaFinal)
{
    // Integer division cuts toward zero, so the half is added on the side of the sum's sign: 2283
    // gives (4566 + 5) / 10 = 457.
    int soma = 0;
    for (const auto &n : notas)
        soma += n.value_or(0);
    // sum / 5 rounded half up, in whole hundredths
    const int media = (soma * 2 + (soma >= 0 ? 5 : -5)) / 10;
    if (!reprova || !provaFinal)
        return media;
    if (CalculoNotas::alcanca(*provaFinal, notaProvaFinal))
        return *provaFinal;
    return CalculoNotas::abaixo(*provaFinal, media) ? media : *provaFinal;
}

QString celula(std::optional<int> mediaFinal, bool reprova, bool dispensada, std::optional<int> conselho)
{
    if (conselho)
        return Numeros::textoCentesimos(*conselho, 1);
    if (mediaFinal)
        return dispensada ? DispensaPlanilha : Numeros::textoCentesimos(*mediaFinal, 1, false);
    if (reprova)
        return dispensada ? DispensaPlanilha : SemNota;
    return {};
}

QString resultado(const QList<Celula> &celulas, int media, const QString &letraSituacao, bool especial,
                  const QStringList &conselho)
{
    QString r = Aprovado;
    // Whichever comes first in the list ends the walk: a failing mark ahead of an "N/C" gives
    // Reprovado, the reverse order FaltaNota.
    for (const Celula &c : celulas) {
        if (c.texto == SemNota) {
            r = FaltaNota;
            break;
        }
        if (c.texto == DispensaPlanilha || !c.reprova)
            continue;
        // The mark is read back from the cell, so the pass mark is compared with the one-decimal
        // figure shown, not with the hundredths behind it. Text that gives no number is passed
        // over.
        const std::optional<qint64> valor = Numeros::centesimos(QVariant(c.texto));
        if (valor && *valor < media) {
            r = Reprovado;
            break;
        }
    }
    if (const QString t = textoStatus(letraSituacao); !t.isEmpty())
        r = t;
    if (especial)
        r = Aprovado;
    if (!conselho.isEmpty())
        r = conselho.contains(ConselhoReprova) ? Reprovado : AprConselhoClasse;
    return r;
}

std::optional<Series> series(const QString &descricaoTurma, const QString &resultado)
{
    if (descricaoTurma.isEmpty() || !descricaoTurma.at(0).isDigit())
        return std::nullopt;
    // Three letters cover both "APROVADO(A)" and "APR CONSELHO CLASSE". A class name starting with
    // 5 gives 5 and 6 on approval, 5 and 5 on failure.
    const QString tipo = resultado.left(3).toUpper();
    const bool aprovado = tipo == QLatin1String("APR");
    if (!aprovado && tipo != QLatin1String("REP"))
        return std::nullopt;
    const int antes = descricaoTurma.at(0).digitValue();
    if (antes == 9)
        return std::nullopt;
    return Series{antes, aprovado ? antes + 1 : antes};
}

} // namespace ResultadoMontagem
