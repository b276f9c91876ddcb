/*
 * Lays out the lesson control sheet as a form to fill in: headings, then a table with subject,
 * teacher, lessons foreseen and a column for each month from February to December. Everything is
 * placed by coordinates in the page header band, and the month columns share the width left by the
 * first three.
 */
#include "ControleAula.h"

#include "FolhasDiario.h"

namespace Diario {

std::unique_ptr<Relatorio> ControleAula(const CabecalhoDiario &c)
{
    auto r = novaFolha(QStringLiteral("Controle de Aulas"), c, false, {10, 6.35, 2, 6.35});
    const double w = r->larguraUtil();
    auto &b = r->cabecalhoPagina();
    tituloFolha(*r, QStringLiteral("DIÁRIO DE FREQUÊNCIA"), 18);
    turmaEAno(*r, "ppLabel19", c.turma, "ppLabel225", ano(c));
    b.texto(QStringLiteral("ppLabel22"), QStringLiteral("ANO LETIVO: ") + ano(c), {0, 33, w / 2, 6}).fonte(10, true);
    b.texto(QStringLiteral("ppLabel21"), QStringLiteral("TURNO: ") + c.turno, {w / 2, 33, w / 2, 6})
        .fonte(10, true)
        .alinha(Qt::AlignRight | Qt::AlignVCenter);

    // the table: subject, teacher, lessons foreseen, then the lessons given month by month
    const double y = 41, h = 6, linha = 5;
    const double componente = 50, professor = 55, prev = 12;
    // The months start at 50 + 55 + 12 = 117; with a usable width of 194 each would get 77 / 11 =
    // 7.
    const double xMeses = componente + professor + prev, mes = (w - xMeses) / 11;
    // One frame encloses the two-line heading; its texts are aligned towards the middle, so they
    // read as one.
    b.caixa(QStringLiteral("qComponente"), {0, y, componente, 2 * h});
    b.texto(QStringLiteral("lbComponente"), QStringLiteral("COMPONENTE"), {0, y, componente, h})
        .fonte(8, true)
        .alinha(Qt::AlignHCenter | Qt::AlignBottom);
    b.texto(QStringLiteral("lbCurricular"), QStringLiteral("CURRICULAR"), {0, y + h, componente, h})
        .fonte(8, true)
        .alinha(Qt::AlignHCenter | Qt::AlignTop);
    titulo(b, QStringLiteral("lbProfessor"), QStringLiteral("PROFESSOR(A)"), {componente, y, professor, 2 * h}, 8);
    titulo(b, QStringLiteral("lbPrev"), QStringLiteral("PREV"), {componente + professor, y, prev, 2 * h}, 8);
    titulo(b, QStringLiteral("lbControle"), QStringLiteral("CONTROLE DE AULAS"), {xMeses, y, w - xMeses, h}, 8);
    static const char *const meses[] = {"FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    QList<double> larguras{componente, professor, prev};
    // Captions and grid widths are filled in the same loop; the count must match both the month
    // list and the divisor of mes.
    for (int i = 0; i < 11; ++i) {
        titulo(b, QStringLiteral("lbMes%1").arg(i + 1), QString::fromLatin1(meses[i]),
               {xMeses + i * mes, y + h, mes, h}, 7);
        larguras << mes;
    }
    // Starts below the two heading rows, at 53; 44 rows of 5 end at 273.
    grade(b, QStringLiteral("linha"), 0, y + 2 * h, larguras, 44, linha);
    return r;
}

} // namespace Diario
