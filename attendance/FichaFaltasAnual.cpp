/*
 * Lays out a student's attendance year as named items at fixed millimetre positions in the title
 * band of one report. The vertical positions build on each other, from the grid to the totals to
 * the remarks, so moving the grid moves what stands below it. The day table is indexed by month
 * and day to fill the cells, totalled by DiasFicha for the figures, and walked once more for the
 * remarks. A blank sheet takes the same path, with a space in place of the cells and figures.
 */
#include "FichaFaltasAnual.h"

#include "Rotinas.h"

#include <QStringList>
#include <array>

namespace {

// Counts from 0 while the months in this code count from 1, hence the m - 1 where it is read.
const char *const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// "00" .. "31", made once
const QString &doisDigitos(int n)
{
    // Holds 32 texts, so n must lie in 0 .. 31, which covers days and months alike; 7 gives "07".
    // The list is static, so the returned reference stays valid.
    static const QStringList textos = [] {
        QStringList l;
        for (int i = 0; i <= 31; ++i)
            l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        return l;
    }();
    return textos[n];
}

// The grid: the day column, then a pair of columns per month.
constexpr double XDias = 0, LarguraDias = 10, LarguraMes = 15, Meia = LarguraMes / 2;
// With these numbers the first day row starts at 54 + 2 * 4 = 62 and the totals at 62 + 31 * 4.6 +
// 1 = 205.6. A change to a row height moves everything below the grid.
constexpr double YGrade = 54, AlturaCabecalho = 4, AlturaDia = 4.6;
constexpr double YDias = YGrade + 2 * AlturaCabecalho;
constexpr double YTotais = YDias + 31 * AlturaDia + 1;

// January starts at 10 and December at 10 + 11 * 15 = 175, so the grid ends at 190, which has to
// fit the usable page width.
double xMes(int m) { return XDias + LarguraDias + (m - 1) * LarguraMes; }

// The names of the cells of a day, "P0101", "F0101", "Sem0230" (month and day), made once.
struct NomesDia
{
    QString presencas, faltas, sem;
};
const NomesDia &nomesDia(int m, int d)
{
    // Sized 13 by 32 so that month and day serve directly as indexes; row 0 and column 0 stay
    // unused. Names are made for impossible dates too, since the shaded places need theirs, such
    // as "Sem0230".
    static const std::array<std::array<NomesDia, 32>, 13> nomes = [] {
        std::array<std::array<NomesDia, 32>, 13> n;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                const QString chave = doisDigitos(m) + doisDigitos(d);
                n[size_t(m)][size_t(d)] = {u'P' + chave, u'F' + chave, QStringLiteral("Sem") + chave};
            }
        return n;
    }();
    return nomes[size_t(m)][size_t(d)];
}

} // namespace

std::unique_ptr<Relatorio> FichaFaltasAnual(const Relatorio::Escola &escola, const FichaAluno &f)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Ficha Diário"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(7);
    r->fontePadrao(fonte);
    auto &b = r->titulo();
    const double w = r->larguraUtil();
    b.linha(QStringLiteral("lnTopo"), {0, 0, w, 0});

    // school and student
    if (!escola.logo.isEmpty())
        b.imagem(QStringLiteral("QRDBImage1"), escola.logo, {1, 1, 18, 16}).ocupaQuadro();
    b.texto(QStringLiteral("QRDBText35"), escola.Cabecalho1, {22, 1, 150, 5}).fonte(8, true);
    b.texto(QStringLiteral("QRDBText36"), escola.Cabecalho2, {22, 6, 150, 5}).fonte(8, true);
    b.texto(QStringLiteral("QRDBText37"), escola.Empresa, {22, 11, 150, 5}).fonte(8, true);
    b.texto(QStringLiteral("QRLabel8"), QStringLiteral("PRESENÇAS E FALTAS DO ALUNO"), {0, 19, 120, 6}).fonte(10, true);
    b.texto(QStringLiteral("QRLabel1"), QStringLiteral("ANO: ") + QString::number(f.ano), {120, 19, w - 120, 6})
        .fonte(10, true)
        .alinha(Qt::AlignRight | Qt::AlignVCenter);
    struct Campo
    {
        const char *rotulo, *id;
        QString valor;
        QRectF mm;
    };
    const Campo campos[] = {
        {"ALUNO", "QRLabel9", f.aluno.nome, {0, 26, 92, 4}},
        {"DT NASCIMENTO", "QRLabel11", PadraoRegional::FormataData(f.aluno.nascimento), {94, 26, 30, 4}},
        {"MATRÍCULA", "QRLabel13", f.aluno.aluno, {126, 26, 30, 4}},
        {"SÉRIE", "QRLabel4", f.aluno.turma, {158, 26, w - 158, 4}},
        {"FILIAÇÃO", "QRLabel15", f.aluno.pai, {0, 35, 94, 4}},
        {nullptr, "QRLabel88", f.aluno.mae, {96, 35, w - 96, 4}},
        {"DISCIPLINA", "QRLabel17", f.nomeDisciplina, {0, 44, w, 4}},
    };
    for (const Campo &c : campos) {
        // The mother's name has no caption of its own: "FILIAÇÃO" above the father's name serves
        // both. Captions are read as UTF-8 because of their accents, while the ids are plain
        // ASCII.
        if (c.rotulo)
            b.texto(QStringLiteral("lb%1").arg(QLatin1String(c.id)), QString::fromUtf8(c.rotulo), c.mm);
        // The value uses its caption's box moved down by 4: "ALUNO" stands at 26 and the name at
        // 30, ending at 34, just above the next captions at 35.
        b.texto(QLatin1String(c.id), c.valor, c.mm.translated(0, 4)).fonte(8, true);
    }

    // the grid's headings and the places of the days a month lacks
    b.texto(QStringLiteral("lbDias"), QStringLiteral("DIAS"), {XDias, YGrade, LarguraDias, 2 * AlturaCabecalho})
        .alinha(Qt::AlignCenter)
        .borda();
    // Every month is 15 wide, with "P" and "F" sharing it in halves of 7.5, the same split as the
    // day cells and the totals below.
    for (int m = 1; m <= 12; ++m) {
        b.texto(QStringLiteral("lbMes%1").arg(doisDigitos(m)), QLatin1String(kMeses[m - 1]),
                {xMes(m), YGrade, LarguraMes, AlturaCabecalho})
            .alinha(Qt::AlignCenter)
            .borda();
        b.texto(QStringLiteral("lbP%1").arg(doisDigitos(m)), QStringLiteral("P"),
                {xMes(m), YGrade + AlturaCabecalho, Meia, AlturaCabecalho})
            .alinha(Qt::AlignCenter)
            .borda();
        b.texto(QStringLiteral("lbF%1").arg(doisDigitos(m)), QStringLiteral("F"),
                {xMes(m) + Meia, YGrade + AlturaCabecalho, Meia, AlturaCabecalho})
            .alinha(Qt::AlignCenter)
            .borda();
    }
    for (int d = 1; d <= 31; ++d)
        b.texto(QStringLiteral("lbDia%1").arg(doisDigitos(d)), doisDigitos(d),
                {XDias, YDias + (d - 1) * AlturaDia, LarguraDias, AlturaDia})
            .fonte(9)
            .alinha(Qt::AlignCenter)
            .borda();

    // the cells: "-" where no day of the table (29 February of a common year), blank on a blank sheet
    const QString vazio = f.emBranco ? QStringLiteral(" ") : QStringLiteral("-");
    // The braces set every pointer to null, which marks a date without an entry. The pointers lead
    // into f.dias, so that list must not change while the cells are drawn. If a date occurs twice,
    // the later entry is shown.
    std::array<std::array<const DiasFicha::Dia *, 32>, 13> porDia{};
    if (!f.emBranco)
        for (const DiasFicha::Dia &d : f.dias)
            porDia[size_t(d.data.month())][size_t(d.data.day())] = &d;
    const QColor cinza(192, 192, 192);
    for (int m = 1; m <= 12; ++m) {
        // February gets 29 places in any year, so the grid keeps one shape. The other months have
        // the same length every year, so 2001 serves for all: April gives 30, and its day 31 is
        // shaded.
        const int diasNoMes = m == 2 ? 29 : QDate(2001, m, 1).daysInMonth();
        for (int d = 1; d <= 31; ++d) {
            const double y = YDias + (d - 1) * AlturaDia;
            const NomesDia &nomes = nomesDia(m, d);
            if (d > diasNoMes) {
                // One box covers both halves of the month, and the loop moves on, so no "P" or "F"
                // item exists for such a date.
                b.caixa(nomes.sem, {xMes(m), y, LarguraMes, AlturaDia}, 0).preenche(cinza);
                continue;
            }
            // Null on a blank sheet and for dates missing from the table; both cells then take the
            // text in `vazio`.
            const DiasFicha::Dia *dia = porDia[size_t(m)][size_t(d)];
            b.texto(nomes.presencas, dia ? DiasFicha::celulaPresencas(*dia) : vazio, {xMes(m), y, Meia, AlturaDia})
                .alinha(Qt::AlignRight | Qt::AlignVCenter)
                .borda();
            b.texto(nomes.faltas, dia ? DiasFicha::celulaFaltas(*dia) : vazio, {xMes(m) + Meia, y, Meia, AlturaDia})
                .alinha(Qt::AlignRight | Qt::AlignVCenter)
                .borda();
        }
    }

    // month and year totals
    const DiasFicha::Totais t = DiasFicha::totaliza(f.dias);
    // Without this a blank sheet would print zeros, which read as real figures, instead of room to
    // write in.
    const auto numero = [&](int n) { return f.emBranco ? QStringLiteral(" ") : QString::number(n); };
    b.texto(QStringLiteral("lbTotais"), QStringLiteral("TOTAIS"), {XDias, YTotais + 4, LarguraDias, 4}).fonte(6);
    for (int m = 1; m <= 12; ++m) {
        b.texto(QStringLiteral("TP") + doisDigitos(m), numero(t.presencas[m]), {xMes(m), YTotais, Meia, 4})
            .fonte(6)
            .alinha(Qt::AlignRight | Qt::AlignVCenter);
        b.texto(QStringLiteral("TF") + doisDigitos(m), numero(t.faltas[m]), {xMes(m) + Meia, YTotais, Meia, 4})
            .fonte(6)
            .alinha(Qt::AlignRight | Qt::AlignVCenter);
        // The lessons of the month go on a second line, 4 lower than the "P" and "F" sums and
        // centred across both columns.
        b.texto(QStringLiteral("TT") + doisDigitos(m), numero(t.aulas[m]), {xMes(m), YTotais + 4, LarguraMes, 4})
            .fonte(6)
            .alinha(Qt::AlignCenter);
    }

    // remarks, one line per day that has any, and the year's figures
    const double yFim = YTotais + 10;
    // Remarks keep the order of f.dias, and a day without one adds no line.
    QStringList observacoes;
    if (!f.emBranco)
        for (const DiasFicha::Dia &d : f.dias)
            if (!d.observacao.isEmpty())
                observacoes << PadraoRegional::FormataData(d.data) + u'-' + d.observacao;
    b.texto(QStringLiteral("lbObservacoes"), QStringLiteral("OBSERVAÇÕES"), {0, yFim, 120, 4}).negrito();
    // The item is made even without remarks, with an empty text. Its width of 125 keeps it clear
    // of the year's figures, which start at 130.
    b.texto(QStringLiteral("QRMemo1"), observacoes.join(u'\n'), {0, yFim + 4, 125, 4}).estica();
    struct Total
    {
        const char *rotulo, *id;
        QString valor;
    };
    // The percentage needs its own test for a blank sheet, because numero() takes a whole number
    // and percentual() gives finished text.
    const Total totais[] = {
        {"Presenças..............", "PComp", numero(t.presencasAno)},
        {"Faltas....................", "FComp", numero(t.faltasAno)},
        {"TOTAL", "FreqTotal", numero(t.aulasAno)},
        {"PERC", "Percento", f.emBranco ? QStringLiteral(" ") : DiasFicha::percentual(t.presencasAno, t.aulasAno)},
    };
    // The bound must match the entries of `totais`. Rows are 4.5 apart, so the last ends at yFim +
    // 17.5, above the closing line at yFim + 22.
    for (int i = 0; i < 4; ++i) {
        const double y = yFim + i * 4.5;
        b.texto(QStringLiteral("lbTotal%1").arg(i), QString::fromUtf8(totais[i].rotulo), {130, y, 35, 4}).fonte(8);
        b.texto(QLatin1String(totais[i].id), totais[i].valor, {165, y, w - 165, 4})
            .fonte(8)
            .alinha(Qt::AlignRight | Qt::AlignVCenter);
    }
    b.linha(QStringLiteral("lnBase"), {0, yFim + 22, w, 0});
    return r;
}
