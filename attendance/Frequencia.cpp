/*
 * Lays the sheet out once in the report's page header, top to bottom: title, captions, the two
 * heading rows, the day labels and last the ruled grid. Each part is placed in millimetres from
 * the same few constants, so headings and grid lines meet only while both derive from them.
 */
#include "Frequencia.h"

#include "FolhasDiario.h"

namespace Diario {

std::unique_ptr<Relatorio> Frequencia(const CabecalhoDiario &c)
{
    auto r = novaFolha(QStringLiteral("Frequência"), c, true, {6.35, 12, 6.35, 6.35});
    const double w = r->larguraUtil();
    auto &b = r->cabecalhoPagina();
    tituloFolha(*r, QStringLiteral("FREQUÊNCIA"), 12);
    campos(b,
           {{"ALUNO(A):", "lbAluno", "ppLabel52", c.aluno, 0, 22, w},
            {"TURMA:", "lbTurmaAluno", "ppLabel152", c.turmaAluno, 0, 29, w - 45},
            {"ANO:", "lbAno", "ppLabel221", ano(c), w - 40, 29, 40}},
           11);

    static const char *const meses[] = {"FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",   "JULHO",
                                        "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    const double y = 37, hMes = 5, hAula = 4, linha = 4.6, dia = 9;
    // 55 is 11 months of 5 lessons; they share the width left by the day column, so 9 + 55 * aula
    // gives exactly w.
    const double aula = (w - dia) / 55;
    titulo(b, QStringLiteral("lbDia"), QStringLiteral("DIA"), {0, y, dia, hMes + hAula}, 7);
    QList<double> larguras{dia};
    for (int m = 0; m < 11; ++m) {
        const double x = dia + m * 5 * aula;
        b.texto(QStringLiteral("lbMes%1").arg(m + 1), QString::fromUtf8(meses[m]), {x, y, 5 * aula, hMes})
            .fonte(8)
            .alinha(Qt::AlignCenter)
            .borda();
        for (int k = 0; k < 5; ++k) {
            b.texto(QStringLiteral("lbAula%1_%2").arg(m + 1).arg(k + 1), QStringLiteral("%1º").arg(k + 1),
                    {x + k * aula, y + hMes, aula, hAula})
                .fonte(6)
                .alinha(Qt::AlignCenter)
                .borda();
            // Collected in drawing order, the day column and then 55 lessons, so the grid's 56
            // columns fall under their headings.
            larguras << aula;
        }
    }
    // 37 + 5 + 4 = 46; 31 rows of 4.6 then end at 188.6 mm.
    const double topo = y + hMes + hAula;
    for (int d = 1; d <= 31; ++d)
        b.texto(QStringLiteral("lbDia%1").arg(d, 2, 10, QLatin1Char('0')),
                QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), {0, topo + (d - 1) * linha, dia, linha})
            .fonte(7, true)
            .alinha(Qt::AlignCenter);
    grade(b, QStringLiteral("linha"), 0, topo, larguras, 31, linha);
    return r;
}

} // namespace Diario
