/*
 * Computes a student's total and averages from five marks, and lays out a blank sheet for one
 * bimester and the general sheet of the year. Amounts are whole hundredths, so rounding is done
 * with integers. FolhaGeralMedia writes each amount into its row as text, and the detail lambdas
 * turn it back into hundredths to choose the printed text and the colour. Both sheets keep the
 * order of students given by the caller.
 */
#include "FolhasConceito.h"

#include "Numeros.h"
#include "Relatorio.h"

namespace {

const QString kTitulo = QStringLiteral("RENDIMENTO NAS ATIVIDADES PEDAGÓGICAS NÃO PRESENCIAIS (APNPs)");

Relatorio::Item &linhaCabecalho(Relatorio::Banda &b, const QString &id, const QString &texto, double y)
{
    return b.texto(id, texto, {0, y, 0, 5}).fonte(9, true);
}

// "#,0.0": one decimal, "," between thousands
QString umaCasa(qint64 c) { return Numeros::textoCentesimos(c, 1); }

} // namespace

qint64 LinhaGeral::total() const
{
    // Missing and negative marks add nothing: 700, none, -100, 800 and 0 give 1500.
    qint64 t = 0;
    for (const auto &b : bimestre)
        if (b && *b > 0)
            t += *b;
    return t;
}

// A fifth of the total, rounded half up to hundredths: 3674 gives 7353 / 10 = 735. The divisor is
// always 5, even when marks are missing. The integer division rounds correctly because total() is
// never negative.
qint64 LinhaGeral::media() const { return (2 * total() + 5) / 10; }

// Rounded once from the total: going through hundredths first would print 7.348 as 7.4.
qint64 LinhaGeral::mediaDecimos() const { return (total() + 25) / 50; }

std::unique_ptr<Relatorio> FolhaBimestreVazia(const CabecalhoConceito &cab, int bimestre,
                                               const QList<std::pair<QString, QString>> &alunos)
{
    auto r = std::make_unique<Relatorio>(kTitulo);
    auto &t = r->cabecalhoPagina();
    t.texto(QStringLiteral("lbTitulo"), kTitulo, {0, 0, 0, 7}).fonte(11, true).alinha(Qt::AlignCenter);
    linhaCabecalho(t, QStringLiteral("ANO"), QStringLiteral("ANO: %1").arg(cab.ano), 9);
    linhaCabecalho(t, QStringLiteral("DISCIPLINA"), QStringLiteral("DISCIPLINA: ") + cab.disciplina, 14);
    linhaCabecalho(t, QStringLiteral("BIMESTRE"), QStringLiteral("BIMESTRE: %1º BIMESTRE").arg(bimestre), 19);
    linhaCabecalho(t, QStringLiteral("PROFESSOR"), QStringLiteral("PROFESSOR: ") + cab.professor, 24);
    linhaCabecalho(t, QStringLiteral("TURMA"), QStringLiteral("SÉRIE/TURMA: ") + cab.turma, 29);
    auto &col = r->colunas();
    col.texto(QStringLiteral("hAluno"), QStringLiteral("ALUNO"), {0, 0, 100, 6}).fonte(9, true).borda();
    const QStringList cabecas{QStringLiteral("DA"), QStringLiteral("AA"), QStringLiteral("TR"), QStringLiteral("T"),
                              QStringLiteral("P"), QStringLiteral("RB")};
    // Heads and boxes both take their count from cabecas and step by 15 from 100, so a new column
    // here also gets its box below.
    for (int i = 0; i < cabecas.size(); ++i)
        col.texto(QStringLiteral("h") + cabecas[i], cabecas[i], {100 + i * 15.0, 0, 15, 6})
            .fonte(9, true)
            .alinha(Qt::AlignCenter)
            .borda();
    auto &det = r->detalhe();
    det.calculo(
           QStringLiteral("aluno"),
           [](const Relatorio::Ambiente &a) -> QString {
               return a.texto(QStringLiteral("nome")) + QStringLiteral(" - ") + a.texto(QStringLiteral("codigo"));
           },
           {0, 0, 100, 6})
        .fonte(8)
        .borda();
    for (int i = 0; i < cabecas.size(); ++i)
        det.caixa(QStringLiteral("cx") + cabecas[i], {100 + i * 15.0, 0, 15, 6});
    QList<QVariantMap> linhas;
    // The pair holds the code first and the name second, while the printed cell shows the name
    // before the code.
    for (const auto &[codigo, nome] : alunos)
        linhas << QVariantMap{{QStringLiteral("codigo"), codigo}, {QStringLiteral("nome"), nome}};
    r->dados(linhas);
    return r;
}

std::unique_ptr<Relatorio> FolhaGeralMedia(const CabecalhoConceito &cab, const QList<LinhaGeral> &linhas,
                                            bool semNotas, qint64 mediaAno)
{
    auto r = std::make_unique<Relatorio>(kTitulo);
    r->paisagem();
    auto &t = r->cabecalhoPagina();
    t.texto(QStringLiteral("lbTitulo"), kTitulo, {0, 0, 0, 7}).fonte(11, true).alinha(Qt::AlignCenter);
    linhaCabecalho(t, QStringLiteral("ANO"), QStringLiteral("ANO: %1").arg(cab.ano), 9);
    linhaCabecalho(t, QStringLiteral("DISCIPLINA"), QStringLiteral("DISCIPLINA: ") + cab.disciplina, 14);
    linhaCabecalho(t, QStringLiteral("PROFESSOR"), QStringLiteral("PROFESSOR: ") + cab.professor, 19);
    linhaCabecalho(t, QStringLiteral("TURMA"), QStringLiteral("SÉRIE/TURMA: ") + cab.turma, 24);
    auto &col = r->colunas();
    col.texto(QStringLiteral("hCodigo"), QStringLiteral("CÓDIGO"), {0, 6, 18, 6}).fonte(8, true);
    col.texto(QStringLiteral("hAluno"), QStringLiteral("ALUNO"), {18, 6, 110, 6}).fonte(8, true);
    col.texto(QStringLiteral("hBimestre"), QStringLiteral("BIMESTRE"), {128, 0, 75, 6}).fonte(8, true).alinha(Qt::AlignCenter).borda();
    // Five columns of 15 fill the 75 under "BIMESTRE" and end at 203, where the total begins.
    for (int b = 0; b < 5; ++b)
        col.texto(QStringLiteral("h%1").arg(b + 1), QStringLiteral("%1º").arg(b + 1), {128 + b * 15.0, 6, 15, 6})
            .fonte(8, true)
            .alinha(Qt::AlignCenter);
    col.texto(QStringLiteral("hTotal"), QStringLiteral("TOTAL"), {203, 0, 22, 6}).fonte(8, true).alinha(Qt::AlignCenter);
    col.texto(QStringLiteral("hPontos"), QStringLiteral("PONTOS"), {203, 6, 22, 6}).fonte(8, true).alinha(Qt::AlignCenter);
    col.texto(QStringLiteral("hMedia"), QStringLiteral("MÉDIA"), {225, 0, 22, 6}).fonte(8, true).alinha(Qt::AlignCenter);
    col.texto(QStringLiteral("hFinal"), QStringLiteral("FINAL"), {225, 6, 22, 6}).fonte(8, true).alinha(Qt::AlignCenter);
    col.texto(QStringLiteral("hProvao"), QStringLiteral("PROVÃO"), {247, 6, 30, 6}).fonte(8, true).alinha(Qt::AlignCenter);

    auto &det = r->detalhe();
    det.campo(QStringLiteral("codigo"), QStringLiteral("codigo"), {0, 0, 18, 6}).fonte(8);
    det.campo(QStringLiteral("aluno"), QStringLiteral("nome"), {18, 0, 110, 6}).fonte(8);
    // a value below the year's pass mark prints red (no tolerance)
    auto cor = [mediaAno](const QString &campo) {
        // The field name and pass mark are copied because the lambda lives on in the report. A
        // mark equal to the pass mark stays black, and so does a missing one.
        return [campo, mediaAno](const Relatorio::Ambiente &a) {
            const auto v = Numeros::centesimos(a.valor(campo));
            return v && *v < mediaAno ? QColor(Qt::red) : QColor(Qt::black);
        };
    };
    auto texto = [semNotas](const QString &campo, bool parenteses) {
        return [campo, semNotas, parenteses](const Relatorio::Ambiente &a) {
            const auto v = Numeros::centesimos(a.valor(campo));
            // semNotas blanks the marks, total, average and "PROVÃO" of every line, leaving only
            // code and name.
            if (semNotas || !v)
                return QString();
            // With parenteses set, a negative amount prints without its sign inside parentheses:
            // -650 is shown as 6.5 in parentheses.
            if (parenteses && *v < 0)
                return QString(u'(' + umaCasa(-*v) + u')');
            return umaCasa(*v);
        };
    };
    for (int b = 1; b <= 5; ++b) {
        const QString campo = QStringLiteral("resultado%1").arg(b);
        det.calculo(campo, texto(campo, false), {128 + (b - 1) * 15.0, 0, 15, 6})
            .fonte(8)
            .alinha(Qt::AlignRight | Qt::AlignVCenter)
            .cor(cor(campo));
    }
    det.calculo(QStringLiteral("total"), texto(QStringLiteral("total"), false), {203, 0, 22, 6})
        .fonte(8)
        .alinha(Qt::AlignRight | Qt::AlignVCenter)
        .cor(QColor(Qt::black));
    // The text comes from the average in tenths but the colour from the one in hundredths. With a
    // pass mark of 700, a total of 3475 prints 7.0 in red, because media() is 695.
    det.calculo(QStringLiteral("media"), texto(QStringLiteral("mediaImpressa"), true), {225, 0, 22, 6})
        .fonte(8)
        .alinha(Qt::AlignRight | Qt::AlignVCenter)
        .cor(cor(QStringLiteral("media")));
    det.calculo(QStringLiteral("provao"), texto(QStringLiteral("provao"), true), {247, 0, 30, 6})
        .fonte(8)
        .alinha(Qt::AlignRight | Qt::AlignVCenter)
        .cor(QColor(Qt::black));
    QList<QVariantMap> dados;
    // Amounts travel as text with two decimals, not as double. An absent one becomes a null
    // QVariant, which leaves its cell blank.
    auto real = [](std::optional<qint64> c) { return c ? QVariant(Numeros::textoCentesimos(*c, 2, false)) : QVariant(); };
    for (const LinhaGeral &l : linhas) {
        // mediaDecimos() is multiplied by 10 to return to hundredths: 73 becomes 730, so printing
        // with one decimal has nothing left to round.
        QVariantMap m{{QStringLiteral("codigo"), l.codigo},
                      {QStringLiteral("nome"), l.nome},
                      {QStringLiteral("total"), real(l.total())},
                      {QStringLiteral("media"), real(l.media())},
                      {QStringLiteral("mediaImpressa"), real(10 * l.mediaDecimos())},
                      {QStringLiteral("provao"), real(l.provao)}};
        for (int b = 0; b < 5; ++b)
            m.insert(QStringLiteral("resultado%1").arg(b + 1), real(l.bimestre[b]));
        dados << m;
    }
    r->dados(dados);
    return r;
}
