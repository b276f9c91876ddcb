/*
 * Composes the opening and closing sentences of the final-results minutes, where the day, the
 * calendar year and the reference year all go through numeroPorExtensoAta so that their wording
 * comes from one routine.
 */
#include "TabelaAtaFinal.h"

#include "TextosData.h"
#include "ValorExtenso.h"

QString numeroPorExtensoAta(int numero)
{
    TWykExtenso extenso;
    extenso.setValor(numero);
    return extenso.Extenso().toLower();
}

QString fraseAberturaAtaFinal(const CabecalhoAtaFinal &c, bool virgulaAntesDoTurno)
{
    // The month is lowered to match the number words, while class, level and shift go in exactly
    // as the caller filled them.
    return QStringLiteral("Aos ") + numeroPorExtensoAta(c.data.day()) + QStringLiteral(" dias do mês de ")
        + MesExtenso(c.data).toLower() + QStringLiteral(" de ") + numeroPorExtensoAta(c.data.year())
        + QStringLiteral(", terminou-se o processo de apuração dos resultados finais dos alunos do(a) ") + c.turma
        + QStringLiteral(", do ") + c.grau + (virgulaAntesDoTurno ? QStringLiteral(", turno ") : QStringLiteral(" turno "))
        + c.turno + QStringLiteral(", deste estabelecimento no ano letivo de ") + numeroPorExtensoAta(c.anoReferencia)
        + QStringLiteral(", com os seguintes resultados:");
}

QString fraseEncerramentoAtaFinal(const QString &secretario)
{
    return QStringLiteral("E, para constar, eu ") + secretario.trimmed()
        + QStringLiteral(", secretário(a), lavrei a presente Ata que vai por mim assinada e pelo Diretor do Estabelecimento.");
}
