/*
 * Lays out the roll-call sheet: first the page header with its fields and column titles, then a
 * detail holding a full page of rows, then the data. One data row carries a whole page of
 * students, so the field names of the detail and the keys of each page map have to stay the same.
 * The grid is ruled with the widths collected while the titles are drawn.
 */
#include "rDiario.h"

namespace Diario {

std::unique_ptr<Relatorio> rDiario(const CabecalhoDiario &c, const QList<Aluno> &alunos)
{
    auto r = novaFolha(QStringLiteral("Ficha de Chamada"), c, true, {6.35, 6.35, 6.35, 6.35}, Logos::Menores);
    const double w = r->larguraUtil();
    auto &b = r->cabecalhoPagina();
    tituloFolha(*r, QStringLiteral("FICHA DE CHAMADA"), 12);
    campos(b,
           {{"PROFESSOR:", "lbProfessor", "ppLabel238", c.professor, 0, 16, 100},
            {"DISCIPLINA:", "lbDisciplina", "ppLabel230", c.disciplina, 102, 16, 90},
            {"MÊS:", "lbMes", "ppLabel244", c.mes, 194, 16, 40},
            {"ANO:", "lbAno", "ppLabel237", ano(c), 236, 16, w - 236},
            {"TURMA:", "lbTurma", "ppLabel232", c.turma, 0, 21.5, 100},
            {"TURNO:", "lbTurno", "ppLabel235", c.turno, 102, 21.5, 90}},
           9);

    const double y = 28, h = 6, linha = 4;
    const double registro = 16, aluno = 85, dia = 5;
    // The remarks take the width left after 16 + 85 + 31 * 5 = 256; with a usable width of 284.3
    // that is 28.3.
    const double xDias = registro + aluno, observacoes = w - xDias - 31 * dia;
    titulo(b, QStringLiteral("lbRegistro"), QStringLiteral("REGISTRO"), {0, y, registro, h}, 6);
    titulo(b, QStringLiteral("lbAlunoTabela"), QStringLiteral("ALUNO"), {registro, y, aluno, h}, 6);
    QList<double> larguras{registro, aluno};
    for (int d = 1; d <= 31; ++d) {
        titulo(b, QStringLiteral("lbDia%1").arg(d), QString::number(d), {xDias + (d - 1) * dia, y, dia, h}, 6);
        larguras << dia;
    }
    titulo(b, QStringLiteral("lbObservacoes"), QStringLiteral("OBSERVAÇÕES"), {w - observacoes, y, observacoes, h}, 6);
    larguras << observacoes;
    b.altura(y + h);

    // one page per 37 students: the page's rows come from one row of data
    auto &det = r->detalhe();
    det.novaPagina();
    grade(det, QStringLiteral("linha"), 0, 0, larguras, LinhasChamada, linha);
    for (int k = 1; k <= LinhasChamada; ++k) {
        const QString codigo = QStringLiteral("codigo%1").arg(k), nome = QStringLiteral("aluno%1").arg(k);
        det.campo(codigo, codigo, {0, (k - 1) * linha, registro - 1, linha})
            .fonte(9)
            .alinha(Qt::AlignRight | Qt::AlignVCenter);
        det.campo(nome, nome, {registro + 1, (k - 1) * linha, aluno - 2, linha}).fonte(9);
    }
    det.altura(LinhasChamada * linha);

    QList<QVariantMap> paginas;
    // The second condition runs the loop once for an empty list. With 40 students i takes 0 and
    // 37, and the second page holds students 38 to 40.
    for (qsizetype i = 0; i < alunos.size() || paginas.isEmpty(); i += LinhasChamada) {
        QVariantMap pagina;
        for (int k = 1; k <= LinhasChamada; ++k) {
            // Past the end of the list value() gives a default Aluno, so the last page needs no
            // check of its own.
            const Aluno a = alunos.value(i + k - 1);
            pagina.insert(QStringLiteral("codigo%1").arg(k), a.codigo);
            pagina.insert(QStringLiteral("aluno%1").arg(k), a.nome);
        }
        paginas.append(pagina);
    }
    r->dados(paginas);
    return r;
}

} // namespace Diario
