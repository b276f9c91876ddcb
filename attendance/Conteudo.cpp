/*
 * Lays out the content sheet as a printed form: title, class and year, captioned header fields,
 * then an empty ruled table. All of it goes into the page header band, placed by fixed
 * coordinates, with only the last widths depending on the usable page width.
 */
#include "Conteudo.h"

#include "FolhasDiario.h"

namespace Diario {

std::unique_ptr<Relatorio> Conteudo(const CabecalhoDiario &c)
{
    auto r = novaFolha(QStringLiteral("Conteúdo Programático"), c, false, {10, 6.35, 2, 6.35});
    const double w = r->larguraUtil();
    auto &b = r->cabecalhoPagina();
    tituloFolha(*r, QStringLiteral("CONTEÚDO PROGRAMÁTICO"), 18);
    turmaEAno(*r, "ppLabel23", c.turma, "ppLabel223", ano(c));

    // subject, teacher and shift under their small captions; the month at the right
    const Campo sobLegendas[] = {{"DISCIPLINA", "lbDisciplina", "ppLabel42", c.disciplina, 0, 37, 70},
                                 {"PROFESSOR", "lbProfessor", "ppLabel43", c.professor, 72, 37, 70},
                                 {"TURNO", "lbTurno", "ppLabel44", c.turno, 144, 37, 24}};
    // Each caption sits 3 above its value and is 3 high, so it ends exactly where the value
    // begins: 34 to 37.
    for (const Campo &f : sobLegendas) {
        b.texto(QString::fromUtf8(f.idRotulo), QString::fromUtf8(f.rotulo), {f.x, f.y - 3, f.largura, 3})
            .fonte(6, true);
        b.texto(QString::fromUtf8(f.id), f.valor, {f.x, f.y, f.largura, 5}).fonte(9, true);
    }
    campos(b, {{"MÊS:", "lbMes", "ppLabel46", c.mes, 170, 37, w - 170}}, 9);

    const double y = 45, h = 7, linha = 7.5;
    // The middle column takes what the other two leave: 22 + (w - 72) + 50 = w. The headings and
    // the grid share these widths, so their rules line up.
    const QList<double> larguras{22, w - 72, 50};
    titulo(b, QStringLiteral("lbData"), QStringLiteral("DATA"), {0, y, larguras[0], h}, 8);
    titulo(b, QStringLiteral("lbConteudo"), QStringLiteral("CONTEÚDO PROGRAMÁTICO"), {larguras[0], y, larguras[1], h},
           8);
    titulo(b, QStringLiteral("lbAssinatura"), QStringLiteral("ASSINATURA"), {w - larguras[2], y, larguras[2], h}, 8);
    // The rows start at 52 and take 29 x 7.5 = 217.5, ending at 269.5; another row or a taller one
    // needs that much more page.
    grade(b, QStringLiteral("linha"), 0, y + h, larguras, 29, linha);
    return r;
}

} // namespace Diario
