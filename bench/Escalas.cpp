/*
 * Turns measured times into verdicts and keeps them in one list for the whole program, printed by
 * Bench::resumo(). Escala::mede() passes its medians to registra(), which checks the ratio at once
 * and, from the second size on, the growth against the sizes recorded before. The limits have to
 * be set before the first measure, as each point is judged when it is recorded.
 */
#include "Escalas.h"

#include "ApoioBench.h"

#include <cmath>
#include <cstdio>

namespace {

struct Linha
{
    QString texto;
    bool dentro;
};

// The list is made at its first use, so it exists whenever a check adds a line.
QList<Linha> &linhas()
{
    static QList<Linha> l;
    return l;
}

QString numero(double v) { return QString::number(v, 'f', v < 10 ? 2 : 1); }

} // namespace

namespace Bench {

double expoente(double tamanho1, double tempo1, double tamanho2, double tempo2)
{
    // A logarithm needs positive values, and equal sizes would divide by zero; such input gives 0.
    // From 3000 to 12000 students with times of 10 and 20 ms the result is ln 2 / ln 4 = 0.5.
    if (tamanho1 <= 0 || tamanho2 <= 0 || tamanho1 == tamanho2 || tempo1 <= 0 || tempo2 <= 0)
        return 0;
    return std::log(tempo2 / tempo1) / std::log(tamanho2 / tamanho1);
}

void veredicto(const QString &descricao, bool dentro) { linhas().append({descricao, dentro}); }

void confere(const QString &descricao, double valor, double maximo)
{
    // The full value is compared, not the printed one: 3.004 against 3 is missed, though both
    // print as 3.00.
    const bool dentro = valor <= maximo;
    veredicto(descricao + QStringLiteral(": ") + numero(valor) + (dentro ? QStringLiteral(" <= ") : QStringLiteral(" > "))
                  + numero(maximo),
              dentro);
}

int resumo()
{
    int perdidas = 0;
    std::printf("\nmetas (%lld):\n", qlonglong(linhas().size()));
    for (const Linha &l : std::as_const(linhas())) {
        std::printf("%-14s %s\n", l.dentro ? "within target" : "MISSED", qPrintable(l.texto));
        perdidas += l.dentro ? 0 : 1;
    }
    if (perdidas)
        std::printf("%d meta(s) não alcançada(s)\n", perdidas);
    std::fflush(stdout);
    return 0;
}

} // namespace Bench

Escala::Escala(const QString &nome, double metaRazao, const QString &unidade)
    : m_nome(nome), m_unidade(unidade), m_meta(metaRazao)
{
}

Escala &Escala::expoenteMaximo(double e)
{
    m_expoente = e;
    return *this;
}

Escala &Escala::variacaoMaxima(double fracao)
{
    m_variacao = fracao;
    return *this;
}

void Escala::mede(double tamanho, int vezes, const std::function<double()> &medida, const std::function<double()> &base)
{
    const auto [m, b] = medianasPareadas(vezes, medida, base);
    registra(tamanho, m, b);
}

void Escala::registra(double tamanho, double medidaMs, double baseMs)
{
    const Ponto p{tamanho, medidaMs, baseMs};
    const QString onde = m_nome + QStringLiteral(" @ %1 %2").arg(qlonglong(std::llround(tamanho))).arg(m_unidade);
    std::printf("%s: %s ms contra %s ms, razão %s (meta <= %s)\n", qPrintable(onde), qPrintable(numero(medidaMs)),
                qPrintable(numero(baseMs)), qPrintable(numero(p.razao())), qPrintable(numero(m_meta)));
    Bench::confere(onde + QStringLiteral(", razão"), p.razao(), m_meta);
    // The exponent looks at the point before and the variation at the first one, so the new point
    // joins the list only at the end.
    if (!m_pontos.isEmpty()) {
        const Ponto &a = m_pontos.last();
        const double em = Bench::expoente(a.tamanho, a.medida, p.tamanho, p.medida);
        const double eb = Bench::expoente(a.tamanho, a.base, p.tamanho, p.base);
        const QString entre = QStringLiteral("de %1 a %2 %3")
                                  .arg(qlonglong(std::llround(a.tamanho)))
                                  .arg(qlonglong(std::llround(p.tamanho)))
                                  .arg(m_unidade);
        std::printf("%s: expoente de crescimento %s: medida %.2f, base %.2f\n", qPrintable(m_nome), qPrintable(entre), em,
                    eb);
        // A limit below zero, as the fields start, means that no such check was asked for.
        if (m_expoente >= 0)
            Bench::confere(m_nome + QStringLiteral(", expoente ") + entre, em, m_expoente);
        if (m_variacao >= 0) {
            const Ponto &primeiro = m_pontos.first();
            // A ratio going from 2.0 to 2.5 varies by 0.25; a first ratio of 0 counts as no
            // variation.
            const double v = primeiro.razao() > 0 ? std::abs(p.razao() / primeiro.razao() - 1) : 0;
            Bench::veredicto(m_nome
                                 + QStringLiteral(", razão a %1 %2 (%3) contra a %4 %2 (%5): variação %6% (meta <= %7%)")
                                       .arg(qlonglong(std::llround(p.tamanho)))
                                       .arg(m_unidade, numero(p.razao()))
                                       .arg(qlonglong(std::llround(primeiro.tamanho)))
                                       .arg(numero(primeiro.razao()))
                                       .arg(std::llround(v * 100))
                                       .arg(std::llround(m_variacao * 100)),
                             v <= m_variacao);
        }
    }
    std::fflush(stdout);
    m_pontos << p;
}
