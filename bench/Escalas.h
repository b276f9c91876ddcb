#pragma once
// A piece of work measured at two (or more) sizes of the school against a baseline measured in
// the same run at each size, and the verdicts every benchmark ends with.
//
//   Escala processa(QStringLiteral("processamento da escola / insert direto das mesmas linhas"), 3);
//   processa.expoenteMaximo(1.1);   // the work may grow no faster than the school
//   for (const int alunos : {3000, 36000}) {
//       const auto escola = EscolaBench::abre(alunos);
//       processa.mede(alunos, 3, [&] { return processaTudo(*escola); },   // milliseconds
//                     [&] { return insereDireto(*escola); });             // milliseconds
//   }
//   Bench::confere(QStringLiteral("lista de professores: arquivo em KB"), kb, 1024);   // one figure
//   return Bench::resumo();
//
// Each size prints its line at once (the times, the ratio, its target); from the second size on
// the growth exponent of the work's time and of the baseline's between the sizes:
// ln(t2 / t1) / ln(n2 / n1), about 0 for work that does not grow with the school, about 1 for
// work that grows as the school does; work on one class whose exponent nears 1 reads the school.
// Every ratio, exponent and figure checked becomes one line of the summary Bench::resumo()
// prints at the end: "within target" or "MISSED", the figure and its target.

#include <QList>
#include <QString>
#include <functional>

class Escala
{
public:
    // 'nome' says what is measured against what; 'metaRazao' is the largest ratio allowed at
    // every size; 'unidade' names what the size counts.
    explicit Escala(const QString &nome, double metaRazao, const QString &unidade = QStringLiteral("alunos"));

    // The growth exponent of the work's time between two sizes may be at most 'e'.
    Escala &expoenteMaximo(double e);
    // The ratio at each later size may differ from the first size's by at most this fraction
    // (0.3: ±30%).
    Escala &variacaoMaxima(double fracao);

    // Runs the work and its baseline (each returning the milliseconds it measured) once each to
    // warm the caches, then 'vezes' times in pairs, and records the medians at this size.
    void mede(double tamanho, int vezes, const std::function<double()> &medida, const std::function<double()> &base);
    // Records times the benchmark measured itself at this size.
    void registra(double tamanho, double medidaMs, double baseMs);

    struct Ponto
    {
        double tamanho, medida, base;
        double razao() const { return base > 0 ? medida / base : 0; }
    };
    const QList<Ponto> &pontos() const { return m_pontos; }

private:
    QString m_nome, m_unidade;
    double m_meta;
    double m_expoente = -1, m_variacao = -1;
    QList<Ponto> m_pontos;
};

namespace Bench {

// The growth exponent of a time between two sizes.
double expoente(double tamanho1, double tempo1, double tamanho2, double tempo2);
// A figure checked against its largest allowed value: a line of the summary.
void confere(const QString &descricao, double valor, double maximo);
// A check the benchmark judged itself: a line of the summary.
void veredicto(const QString &descricao, bool dentro);
// Prints the summary, one line per check, "within target" or "MISSED"; the program's exit
// status (0: a missed target is a figure to look at, not a failure of the run).
int resumo();

} // namespace Bench
