// The shift timetable: the classes of the last build of the shift board, nine to a landscape
// page, as many pages as the classes need.

#include "CelulasQuadro.h"
#include "ImpressosHorario.h"
#include "LayoutHorario.h"

namespace ImpressosHorario {

namespace {

// Pads the column number to two digits, so column 3 is turma03. The layout and the data rows both
// build their names here, which is what ties a field to its value.
QString nomeColuna(int k) { return QStringLiteral("turma%1").arg(k, 2, 10, QChar(u'0')); }

// Joins the cell code and the column number into one key, again shared by layout and data.
// Changing the pattern in only one of the two places would leave the fields without values.
QString nomeCelula(const QString &celula, int k) { return QStringLiteral("D") + celula + QString::number(k); }

} // namespace

// Works in two steps: it lays out a single page whose fields carry names only, then builds one map
// of values per page under those names. The layout is thus drawn once, whatever the number of
// classes.
std::unique_ptr<Relatorio> QuadroTurno(const Relatorio::Escola &escola, const QString &titulo,
                                       const QList<ColunaTurno> &turmas)
{
    using namespace CelulasQuadro;
    using RegrasQuadro::TurmasPorPagina;
    constexpr double ColunaDia = 13.5, ColunaTempo = 5, ColunaTurma = 29.6;
    constexpr double Topo = 32.8, Cabecalho = 5.1, Bloco = 26.7, Linha = Bloco / Tempos;
    constexpr double XTurmas = ColunaDia + ColunaTempo, Direita = XTurmas + TurmasPorPagina * ColunaTurma;

    auto r = LayoutHorario::nova(QStringLiteral("Horário do turno"));
    // one page per row: the whole page is the row's band
    Relatorio::Banda &b = r->detalhe();
    b.altura(174.9).novaPagina();
    // shading first, the lines and the texts over it
    b.caixa(QStringLiteral("cxTurmas"), {0, Topo, Direita, Cabecalho}, 0).preenche(LayoutHorario::CorCabecalhoTurno);
    // Stepping by two shades every other day, starting with the first.
    for (int d = PrimeiroDia; d <= UltimoDia; d += 2)
        b.caixa(QStringLiteral("cxDia%1").arg(d), {0, Topo + Cabecalho + (d - PrimeiroDia) * Bloco, Direita, Bloco}, 0)
            .preenche(LayoutHorario::CorDiaDestacado);
    LayoutHorario::escola(b, escola);
    b.texto(QStringLiteral("ppLabel175"), titulo, {0, 18.5, LayoutHorario::Largura, 0})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);

    QList<double> xs{0, XTurmas}, ys{Topo, Topo + Cabecalho};
    for (int k = 1; k <= TurmasPorPagina; ++k) {
        const double x = XTurmas + (k - 1) * ColunaTurma;
        // A field, unlike the fixed texts around it, takes its value from the current data row, so
        // each page shows its own classes.
        b.campo(nomeColuna(k), nomeColuna(k), {x, Topo, ColunaTurma, Cabecalho})
            .fonte(11, true)
            .alinha(Qt::AlignCenter);
        xs << x + ColunaTurma;
    }
    for (int d = PrimeiroDia; d <= UltimoDia; ++d) {
        const double y = Topo + Cabecalho + (d - PrimeiroDia) * Bloco;
        // The bottom of each day is added, since the top of the first is already in ys as the
        // lower edge of the heading.
        ys << y + Bloco;
        b.texto(QStringLiteral("lbDia%1").arg(d), LayoutHorario::nomeDia(d), {0, y, ColunaDia, Bloco})
            .fonte(8, true)
            .alinha(Qt::AlignCenter);
        for (int t = 1; t <= Tempos; ++t) {
            const double yt = y + (t - 1) * Linha;
            b.texto(QStringLiteral("lbTempo%1").arg(codigo(d, t)), QStringLiteral("%1º").arg(t),
                    {ColunaDia, yt, ColunaTempo, Linha})
                .fonte(8, true)
                .alinha(Qt::AlignCenter);
            // The first period starts on the day's own line. The later lines begin after the day
            // column, leaving the day's name in one undivided cell.
            if (t > 1)
                b.linha(QStringLiteral("lnTempo%1").arg(codigo(d, t)), {ColunaDia, yt, Direita - ColunaDia, 0});
            for (int k = 1; k <= TurmasPorPagina; ++k) {
                const QString id = nomeCelula(codigo(d, t), k);
                // An offset of 0.8 and a width of 28 leave 0.8 on both sides of the 29.6 column.
                b.campo(id, id, {XTurmas + (k - 1) * ColunaTurma + 0.8, yt, 28, Linha}).fonte(8);
            }
        }
    }
    LayoutHorario::grade(b, QStringLiteral("ln"), xs, ys);

    // the rows: nine classes each; one page of empty columns when there is none
    QList<QVariantMap> paginas;
    // With nine to a page, twenty classes start pages at 0, 9 and 18, and the third page holds
    // two. With no classes, the test for an empty list lets one pass through; then inicio is 9 and
    // the list is no longer empty, so the loop ends.
    for (qsizetype inicio = 0; inicio < turmas.size() || paginas.isEmpty(); inicio += TurmasPorPagina) {
        QVariantMap p;
        for (int k = 1; k <= TurmasPorPagina; ++k) {
            const qsizetype i = inicio + k - 1;
            // Past the last class an empty column stands in, so each page's map has a value for
            // every field and unused columns have entries of their own.
            const ColunaTurno coluna = i < turmas.size() ? turmas.at(i) : ColunaTurno{};
            p.insert(nomeColuna(k), coluna.turma);
            for (const QString &c : codigos())
                p.insert(nomeCelula(c, k), coluna.celulas[size_t(indice(c))]);
        }
        paginas << p;
    }
    r->dados(paginas);
    return r;
}

} // namespace ImpressosHorario
