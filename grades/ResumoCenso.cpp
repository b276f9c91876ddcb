/*
 * Decides a student's census result from grade results, year status and council decisions, and
 * tallies such results into a class line. The text returned by resultado is what Linha::conta
 * compares, so both must use the same constants. Lines are then added up for totals, and
 * porcentagem formats their shares.
 */
#include "ResumoCenso.h"

#include "Numeros.h"
#include "SituacaoAnual.h"
#include "TextosResultado.h"

namespace ResumoCenso {

using namespace TextosResultado;

QString resultado(const QStringList &resultadosDasNotas, const QString &letraSituacao, const QStringList &conselho)
{
    QString r = NaoResolvido;
    for (const QString &n : resultadosDasNotas) {
        if (n.toUpper().startsWith(QLatin1String("REP"))) {
            r = Reprovado;
            break;
        }
        if (n.isEmpty()) {
            r = NaoResolvido;
            break;
        }
        // Overwritten by the next row: "APROVADO(A)" followed by another non-empty text ends as
        // NaoResolvido.
        r = n == Aprovado ? Aprovado : NaoResolvido;
    }
    if (const QString t = textoStatus(letraSituacao, true, false); !t.isEmpty())
        r = t;
    // A council "REP" does not fail the student here; r stays as grades and status left it.
    if (!conselho.isEmpty() && !conselho.contains(ConselhoReprova))
        r = AprovadoConselhoClasse;
    return r;
}

void Linha::conta(const QString &resultado)
{
    if (resultado == Aprovado || resultado == AprovadoConselhoClasse)
        ++aprovados;
    else if (resultado == Reprovado)
        ++reprovados;
    else if (resultado == Desistente)
        ++desistentes;
    else if (resultado == Transferido)
        ++transferidos;
}

Linha &Linha::operator+=(const Linha &o)
{
    // turma is not touched, so a total started from an empty Linha has no name.
    matrinicial += o.matrinicial;
    admitidos += o.admitidos;
    desistentes += o.desistentes;
    transferidos += o.transferidos;
    aprovados += o.aprovados;
    reprovados += o.reprovados;
    return *this;
}

QString porcentagem(int parte, int todo)
{
    if (todo <= 0)
        return {};
    return Numeros::formata(parte * 100.0 / todo, 1) + u'%';
}

} // namespace ResumoCenso
