/*
 * Builds the grade-control sheets of a subject as separate reports. The public function only
 * divides the students into groups of NomesPorFolha; the local helper draws a whole sheet in the
 * page header, from heading to ruled grid, and then writes the group's names over the first
 * column.
 */
#include "ControleDisciplina.h"

#include <algorithm>

namespace Diario {

namespace {

// One sheet with the given names in its first rows (at most 35).
std::unique_ptr<Relatorio> folha(const CabecalhoDiario &c, const QStringList &nomes)
{
    auto r =
        novaFolha(QStringLiteral("Controle de Notas por Disciplina"), c, true, {6.35, 12, 6.35, 6.35}, Logos::Menores);
    const double w = r->larguraUtil();
    auto &b = r->cabecalhoPagina();
    tituloFolha(*r, QStringLiteral("CONTROLE DE NOTAS"), 12);
    campos(b,
           {{"DISCIPLINA:", "lbDisciplina", "ppLabel187", c.disciplina, 0, 17, 100},
            {"TURMA:", "lbTurma", "ppLabel190", c.turma, 102, 17, 80},
            {"TURNO:", "lbTurno", "ppLabel188", c.turno, 184, 17, 55},
            {"ANO:", "lbAno", "ppLabel219", ano(c), 241, 17, w - 241}},
           10);

    const double y = 24, h = 5.5, linha = 4.3;
    const QList<double> larguras = colunasNotas(b, y, QStringLiteral("ALUNO"), 80, w, h);
    // The column titles take two lines of h, so the rows start at 24 + 2 * 5.5 = 35.
    const double topo = y + 2 * h;
    grade(b, QStringLiteral("linha"), 0, topo, larguras, NomesPorFolha, linha);
    // value(i) gives an empty string past the end of the list, so a short or empty group still
    // gets its 35 text items.
    for (int i = 0; i < NomesPorFolha; ++i)
        b.texto(QStringLiteral("a%1").arg(i + 1), nomes.value(i), {1, topo + i * linha, larguras[0] - 2, linha})
            .fonte(9);
    return r;
}

} // namespace

std::vector<std::unique_ptr<Relatorio>> ControleDisciplina(const CabecalhoDiario &c, bool comNomes,
                                                           const QList<Aluno> &alunos)
{
    std::vector<std::unique_ptr<Relatorio>> folhas;
    if (!comNomes) {
        folhas.push_back(folha(c, {}));
        return folhas;
    }
    // 80 students give sheets of 35, 35 and 10 names.
    for (qsizetype i = 0; i < alunos.size(); i += NomesPorFolha) {
        QStringList nomes;
        for (qsizetype k = i; k < std::min(alunos.size(), i + NomesPorFolha); ++k)
            nomes << alunos[k].nome;
        folhas.push_back(folha(c, nomes));
    }
    return folhas;
}

} // namespace Diario
