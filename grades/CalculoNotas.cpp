/*
 * Computes the calculated fields of a grade row in integer hundredths. entrada and documento share
 * the yearly totals, the rule for failing subjects and the comparison with the pass mark, but
 * average differently and weigh the final exam differently. In both, later steps overwrite the
 * result of earlier ones, so their order is part of the rule. resultadoFinal stands apart: it
 * takes a partial average already worked out and gives only the final average and the result.
 */
#include "CalculoNotas.h"

#include "Numeros.h"
#include "TextosResultado.h"

// A missing mark stays empty, while missing lessons and absences become 0: entrada must tell a
// mark not given from a 0, the totals need not.
LinhaNota LinhaNota::le(const std::function<QVariant(const QString &)> &valor)
{
    // lower case: a case-insensitive reader finds them without converting them
    static const QString nota[5] = {QStringLiteral("nota1"), QStringLiteral("nota2"), QStringLiteral("nota3"),
                                    QStringLiteral("nota4"), QStringLiteral("nota5")};
    static const QString ch[5] = {QStringLiteral("ch1"), QStringLiteral("ch2"), QStringLiteral("ch3"),
                                  QStringLiteral("ch4"), QStringLiteral("ch5")};
    static const QString f[5] = {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                                 QStringLiteral("f4"), QStringLiteral("f5")};
    static const QString provaFinal = QStringLiteral("provafinal");
    LinhaNota l;
    for (int i = 0; i < 5; ++i) {
        l.nota[i] = CalculoNotas::centesimos(valor(nota[i]));
        l.ch[i] = valor(ch[i]).toInt();
        l.f[i] = valor(f[i]).toInt();
    }
    l.provaFinal = CalculoNotas::centesimos(valor(provaFinal));
    return l;
}

int ParametrosNotas::periodosDe(const QString &tipounidade)
{
    const QString t = tipounidade.trimmed();
    return t == QLatin1String("3") ? 3 : t == QLatin1String("4") ? 4 : 5;
}

namespace CalculoNotas {

using namespace TextosResultado;

std::optional<int> centesimos(const QVariant &valor)
{
    const std::optional<qint64> c = Numeros::centesimos(valor);
    return c ? std::optional<int>(int(*c)) : std::nullopt;
}

int centesimos(double valor) { return int(Numeros::centesimos(valor)); }

// Adds half the divisor before dividing, with everything doubled to stay in integers: 1135 / 2
// gives (2270 + 2) / 4 = 568, and -1135 gives -568. A divisor of 0 is not handled, so entrada
// skips the call when there are no marks.
int divide(qint64 numerador, qint64 divisor)
{
    const qint64 q = (2 * (numerador < 0 ? -numerador : numerador) + divisor) / (2 * divisor);
    return int(numerador < 0 ? -q : q);
}

namespace {

// Steps common to both variants: yearly totals.
CamposNota inicia(const LinhaNota &linha)
{
    CamposNota c;
    c.calculado = true;
    for (int i = 0; i < 5; ++i) {
        c.faltas += linha.f[i];
        c.horasAnual += linha.ch[i];
    }
    return c;
}

void aplicaConselho(CamposNota &c, const ConsultasLinha &consultas)
{
    if (consultas.conselho) {
        c.mediaFinal = *consultas.conselho;
        c.resultado = ConselhoClasse;
    }
}

// Both the final average and the final exam reaching M approve; both below M fail.
void ambosContraMedia(CamposNota &c, int provaFinal, int media)
{
    // With one value on each side of M neither test applies, and the earlier result stays. With M
    // at 500, 495 still reaches it and 494 is below.
    if (alcanca(c.mediaFinal, media) && alcanca(provaFinal, media))
        c.resultado = Aprovado;
    if (abaixo(c.mediaFinal, media) && abaixo(provaFinal, media))
        c.resultado = Reprovado;
}

// A failing subject: a final exam other than 0 goes to the variant's rule; without one (or
// with 0) the partial average against M decides.
template<class RegraProva>
void reprovaveis(CamposNota &c, const LinhaNota &linha, int media, RegraProva comProva)
{
    const int pf = linha.provaFinal.value_or(0);
    if (linha.provaFinal && pf != 0)
        comProva(pf);
    else
        c.resultado = abaixo(c.mediaParcial, media) ? Reprovado : Aprovado;
}

} // namespace

CamposNota entrada(const LinhaNota &linha, const ConsultasLinha &consultas, const ParametrosNotas &ano)
{
    if (!ano.calculaCampos())
        return {};
    CamposNota c = inicia(linha);
    const int M = ano.media, P = ano.notaProvaFinal;

    // Only the marks present count: 600 and 400 with three empty marks give 1000 / 2 = 500.
    qint64 soma = 0;
    int n = 0;
    for (const std::optional<int> &nota : linha.nota)
        if (nota) {
            soma += *nota;
            ++n;
        }
    c.mediaParcial = n ? divide(soma, n) : 0;
    c.mediaFinal = c.mediaParcial;
    const int pf = linha.provaFinal.value_or(0);

    if (consultas.disciplinaCadastrada) {
        if (consultas.reprova)
            reprovaveis(c, linha, M, [&](int prova) {
                if (alcanca(prova, P)) {
                    c.mediaFinal = prova;
                    c.resultado = Aprovado;
                } else if (alcanca(c.mediaParcial, M)) {
                    c.resultado = Aprovado;
                } else {
                    c.mediaFinal = prova;
                    c.resultado = Reprovado;
                }
            });
        // the council decision, looked up above for a failed row, is applied below to
        // every row: it ends with the same fields
        if (!consultas.conselho)
            ambosContraMedia(c, pf, M);
    }
    // Has to run before the exam test below, which spares a row whose result is ConselhoClasse.
    // Other rows can be overruled there: with M and P at 500, an average of 600 and an exam of 300
    // are first approved by the average, then end as failed with the final average still 600.
    aplicaConselho(c, consultas);
    // the final exam, once typed (0 included), decides
    if (c.resultado != ConselhoClasse && linha.provaFinal)
        c.resultado = abaixo(pf, P) ? Reprovado : Aprovado;
    c.dispensa = consultas.dispensado ? QStringLiteral("S") : QStringLiteral("N");
    return c;
}

CamposNota documento(const LinhaNota &linha, const ConsultasLinha &consultas, const ParametrosNotas &ano,
                     Conselho conselho)
{
    if (!ano.calculaCampos())
        return {};
    CamposNota c = inicia(linha);
    const int M = ano.media;

    qint64 soma = 0;
    for (const std::optional<int> &nota : linha.nota)
        soma += nota.value_or(0);
    // Empty marks add nothing but still weigh in the divisor: 600 and 400 over four periods give
    // 1000 / 4 = 250, where entrada gives 500. A period count outside 1 to 5 falls back to 5.
    c.mediaParcial = divide(soma, ano.periodos >= 1 && ano.periodos <= 5 ? ano.periodos : 5);
    c.mediaFinal = c.mediaParcial;

    if (!consultas.disciplinaCadastrada) {
        if (conselho == Conselho::TodaLinha)
            aplicaConselho(c, consultas);
        return c;
    }
    if (consultas.reprova) {
        // a final exam counts only when it is greater than the average
        reprovaveis(c, linha, M, [&](int prova) {
            if (c.mediaFinal >= prova) {
                c.resultado = abaixo(c.mediaFinal, M) ? Reprovado : Aprovado;
            } else {
                c.mediaFinal = prova;
                // Provisional: an average of 300 and an exam of 400 with M at 500 are approved
                // here, then failed by ambosContraMedia, unless there is a council decision.
                c.resultado = Aprovado;
            }
        });
        if (!consultas.conselho)
            ambosContraMedia(c, linha.provaFinal.value_or(0), M);
    }
    aplicaConselho(c, consultas);
    return c;
}

ResultadoFinal resultadoFinal(int mediaParcial, std::optional<int> provaFinal, const ConsultasLinha &consultas,
                              RegraResultado regra, int media, int notaProvaFinal)
{
    ResultadoFinal r;
    if (!consultas.disciplinaCadastrada)
        return r;
    const int pf = provaFinal.value_or(0);
    if (!consultas.reprova) {
        r.mediaFinal = mediaParcial;
    } else if (regra == RegraResultado::MarcasEscola) {
        // An exact comparison: 498 against a pass mark of 500 goes on to the exam, while MarcasAno
        // without an exam approves it. A missing exam counts as 0 here.
        if (mediaParcial >= media) {
            r.mediaFinal = mediaParcial;
            r.resultado = Aprovado;
        } else {
            r.mediaFinal = pf;
            r.resultado = pf >= notaProvaFinal ? Aprovado : ReprovadoSemA;
        }
    } else if (!provaFinal) {
        r.resultado = abaixo(mediaParcial, media) ? Reprovado : Aprovado;
    } else {
        r.mediaFinal = pf;
        r.resultado = abaixo(pf, notaProvaFinal) ? Reprovado : Aprovado;
    }
    // A final average of 0 becomes empty, for example when a missing exam was taken as 0 above.
    if (r.mediaFinal && *r.mediaFinal <= 0)
        r.mediaFinal.reset();
    return r;
}

} // namespace CalculoNotas
