/*
 * Draws the blank grade sheet of one student in the page header of a landscape report: the
 * heading, two lines of fields filled from the given data, the grade columns and an empty ruled
 * grid.
 */
#include "ControleNotas.h"

#include "FolhasDiario.h"

namespace Diario {

std::unique_ptr<Relatorio> ControleNotas(const CabecalhoDiario &c)
{
    auto r = novaFolha(QStringLiteral("Controle de Notas"), c, true, {6.35, 12, 6.35, 6.35});
    const double w = r->larguraUtil();
    auto &b = r->cabecalhoPagina();
    tituloFolha(*r, QStringLiteral("CONTROLE DE NOTAS"), 12);
    campos(b,
           {{"ALUNO(A):", "lbAluno", "ppLabel155", c.aluno, 0, 22, w - 45},
            {"ANO:", "lbAno", "ppLabel228", ano(c), w - 40, 22, 40},
            {"TURMA:", "lbTurmaAluno", "ppLabel157", c.turmaAluno, 0, 29, 115},
            {"DATA NASC.:", "lbNascimento", "ppLabel159", c.dataNascimento, 117, 29, 75},
            {"TELEFONE:", "lbTelefone", "ppLabel161", c.telefone, 194, 29, w - 194}},
           11);

    const double y = 38, h = 6, linha = 8;
    const QList<double> larguras = colunasNotas(b, y, QStringLiteral("DISCIPLINA"), 50, w, h);
    grade(b, QStringLiteral("linha"), 0, y + 2 * h, larguras, 16, linha);
    // The titles end at 38 + 2 * 6 = 50 and the rows at 50 + 16 * 8 = 178, so the label sits at
    // 180; its 16 must match the row count given to grade.
    b.texto(QStringLiteral("lbObservacoes"), QStringLiteral("Observações:"), {0, y + 2 * h + 16 * linha + 2, 40, 5})
        .fonte(9, true);
    return r;
}

} // namespace Diario
