/*
 * Reads the students and status rows of one class and lays out the class list with results as a
 * printable report. The two reads bind their values, add a zone condition from AlunosAtivos and
 * leave a failure to the caller in *erro. The print reads nothing itself: it takes a Relacao built
 * beforehand, asks it for the rows in the wanted order and for the counters, and places everything
 * in millimetres from the widths below.
 */
#include "RelacaoAlunos.h"

#include "AlunosAtivos.h"
#include "Comando.h"
#include "FonteImpressao.h"
#include "ListaImpressa.h"

#include <algorithm>

using namespace CategoriasRelacao;

namespace RelacaoAlunos {

namespace {

// Code and name take 120 mm together and the result column gets what is left of the usable width,
// so widening either one narrows the result.
constexpr double LarguraCodigo = 16;
constexpr double LarguraNome = 104;
constexpr double AlturaLinha = 5;
// the summary: two columns of caption and value
constexpr double LarguraLegenda = 72;
constexpr double LarguraValor = 23;
// Equals LarguraLegenda + LarguraValor (72 + 23), so the right-hand column starts where the values
// of the left one end. Change the three together, or the columns overlap or drift apart.
constexpr double ColunaDireita = 95;
constexpr double PontosResumo = 8;

// The point size, at most 'maximo', at which the widest of the texts fits 'larguraMm' in the
// report's font: the captions' runs of dots end before their values whatever font the
// machine has for it.
double pontosQueCabem(const QStringList &textos, double larguraMm, double maximo)
{
    const QFont fonte = FonteImpressao(QStringLiteral("Arial"), maximo);
    double maior = 0;
    for (const QString &t : textos)
        maior = std::max(maior, LarguraTextoMm(t, fonte));
    // Width is taken to grow in proportion to the point size, so one measurement at 'maximo' is
    // enough: a widest text of 80 mm at 8 points, with 71 mm to fit in, gives 8 * 71 / 80 = 7.1
    // points. Texts that already fit keep 'maximo', and so does an empty list, whose widest is 0
    // and must not reach the division.
    return maior <= larguraMm ? maximo : maximo * larguraMm / maior;
}

} // namespace

// The zone travels as its number, here and in both reads, so the order of the enumerators has to
// stay the one AlunosAtivos counts in.
QString letraZona(Zona zona) { return AlunosAtivos::zona(static_cast<int>(zona)); }

QString textoZona(Zona zona)
{
    switch (zona) {
    case Zona::Urbana: return QStringLiteral("ALUNOS DA ZONA URBANA");
    case Zona::Rural: return QStringLiteral("ALUNOS DA ZONA RURAL");
    case Zona::Todas: break;
    }
    // Zona::Todas ends here. Its label is still placed in the title, only blank, so the band has
    // the same height for every zone.
    return QString();
}

QList<QVariantMap> alunosDaTurma(const QSqlDatabase &db, const QString &turma, int ano, Zona zona, QString *erro)
{
    Valores v{{QStringLiteral("turma"), turma}, {QStringLiteral("ano"), ano}};
    // condicaoZona is given v along with the zone, so the statement is finished before v goes to
    // linhas. The code as second sort key gives namesakes a fixed order.
    const QString sql = QStringLiteral("select taluno.Codigo, taluno.Aluno, tmatricula1.Turma, tmatricula1.Turma1 "
                                       "from taluno join tmatricula1 on taluno.Codigo = tmatricula1.Aluno "
                                       "where tmatricula1.Turma = :turma and tmatricula1.Ano = :ano")
                        + AlunosAtivos::condicaoZona(static_cast<int>(zona), v) + QStringLiteral(" order by taluno.Aluno, taluno.Codigo");
    return linhas(db, sql, v, erro);
}

QList<QVariantMap> situacoesDaTurma(const QSqlDatabase &db, const QString &turma, int ano, Zona zona, bool matriculados,
                                    QString *erro)
{
    Valores v{{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}};
    // The subquery asks for an enrolment in the year but not in this class, so a student who is
    // now enrolled in another class still counts as enrolled. Being a test and not a join, it does
    // not repeat a status row for a student with two enrolments. :ano appears twice in the text
    // and is bound once, by name.
    const QString sql = QStringLiteral("Select tsituacao.aluno,taluno.aluno as aluno1,tsituacao.data,tsituacao.ativo "
                                       "From taluno,tsituacao where tsituacao.ano = :ano and tsituacao.turma = :turma "
                                       "and taluno.codigo=tsituacao.aluno and ")
                        + (matriculados ? QStringLiteral("exists") : QStringLiteral("not exists"))
                        + QStringLiteral(" (select 1 from tmatricula1 where tmatricula1.aluno = taluno.codigo "
                                         "and tmatricula1.ano = :ano)")
                        + AlunosAtivos::condicaoZona(static_cast<int>(zona), v) + QStringLiteral(" order by tsituacao.aluno, tsituacao.data");
    return linhas(db, sql, v, erro);
}

QString linhaAnoTurma(int ano, const QString &descricaoTurma)
{
    return QStringLiteral("ANO: ") + QString::number(ano) + QStringLiteral(" -  TURMA: ") + descricaoTurma;
}

std::unique_ptr<Relatorio> TF_RelacaoAlunos(const Relacao &relacao, const Cabecalho &cabecalho,
                                            const Relatorio::Escola &escola)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Relação de Alunos"));
    const double w = r->larguraUtil();

    // first page: the school between its logos, the title, the year and class, the zone
    auto &t = r->titulo();
    double y = ListaImpressa::cabecalhoCentrado(t, escola, w,
                                                {{QStringLiteral("Empresa"), escola.Empresa},
                                                 {QStringLiteral("Cabecalho1"), escola.Cabecalho1},
                                                 {QStringLiteral("Cabecalho2"), escola.Cabecalho2}});
    // Has to run before the title texts are added: at this point it reaches the school's lines and
    // leaves the sizes of the later texts alone.
    for (Relatorio::Item &it : t.m_itens)
        if (it.m_tipo == Relatorio::Tipo::Texto)
            it.fonte(8, true);
    // Keeps the title from rising above 21 mm when the school has few header lines. With y = 21
    // the three lines start at 21, 27 and 32 mm and the band ends at 38.
    y = std::max(y, 21.0);
    t.texto(QStringLiteral("lbTitulo"), QStringLiteral("RELAÇÃO DE ALUNOS"), {0, y, w, 6})
        .fonte(10, true)
        .alinha(Qt::AlignCenter);
    t.texto(QStringLiteral("QRLabel2"), linhaAnoTurma(cabecalho.ano, cabecalho.descricaoTurma), {0, y + 6, w, 5})
        .fonte(9, true)
        .alinha(Qt::AlignCenter);
    t.texto(QStringLiteral("QRLabel25"), textoZona(cabecalho.zona), {0, y + 11, w, 5})
        .fonte(9, true)
        .alinha(Qt::AlignCenter);
    t.altura(y + 17);

    // the columns, on every page
    auto &c = r->colunas();
    // One heading spans both the code and the name column of the rows.
    c.texto(QStringLiteral("cab_Aluno"), QStringLiteral("ALUNO"), {0, 0, LarguraCodigo + LarguraNome, AlturaLinha})
        .fonte(9, true);
    c.texto(QStringLiteral("cab_Resultado"), QStringLiteral("RESULTADO"),
            {LarguraCodigo + LarguraNome, 0, w - LarguraCodigo - LarguraNome, AlturaLinha})
        .fonte(9, true);
    c.linha(QStringLiteral("lnColunas"), {0, AlturaLinha + 0.5, w, 0});
    c.altura(AlturaLinha + 1.5);
    auto &d = r->detalhe();
    d.campo(QStringLiteral("Aluno"), QStringLiteral("Aluno"), {0, 0, LarguraCodigo, AlturaLinha}).fonte(8);
    d.campo(QStringLiteral("Aluno1"), QStringLiteral("Aluno1"), {LarguraCodigo, 0, LarguraNome, AlturaLinha}).fonte(8);
    d.campo(QStringLiteral("Resultado"), QStringLiteral("Resultado"),
            {LarguraCodigo + LarguraNome, 0, w - LarguraCodigo - LarguraNome, AlturaLinha})
        .fonte(8);
    d.altura(AlturaLinha);

    // the summary: each counter with its share of the total
    const Contadores &n = relacao.contadores();
    const int total = n.total();
    auto &s = r->sumario();
    const double y0 = 5;
    QStringList legendas{LegendaTotal, LegendaAtivos};
    for (const Categoria &cat : categorias())
        legendas << cat.legenda;
    // All captions share the size that suits the widest one, measured against 1 mm less than the
    // column so that the dots stop short of the value. The values take the same size in bold
    // without being measured.
    const double pontos = pontosQueCabem(legendas, LarguraLegenda - 1, PontosResumo);
    const auto linhaResumo = [&](double x, int posicao, const QString &id, const QString &legenda,
                                 const QString &valor) {
        const double yl = y0 + posicao * AlturaLinha;
        s.texto(QStringLiteral("cap_") + id, legenda, {x, yl, LarguraLegenda, AlturaLinha}).fonte(pontos);
        s.texto(id, valor, {x + LarguraLegenda, yl, LarguraValor, AlturaLinha}).fonte(pontos, true);
    };
    const auto contador = [&](double x, int posicao, Linha linha) {
        // The category is found by using the Linha value as an index, so the list of categories
        // has to keep the order of that enumeration.
        const Categoria &cat = categorias()[linha];
        linhaResumo(x, posicao, cat.rotulo, cat.legenda, comPercentual(n.quantidade(linha), total));
    };
    int p = 0;
    for (const Linha linha : {Aprovados, Reprovados, AprovadosConselho, FaltaComputarNota, Transferidos, Falecidos})
        contador(0, p++, linha);
    p = 0;
    for (const Linha linha : {Suspensos, Desistentes, Desligados})
        contador(ColunaDireita, p++, linha);
    // Three counters leave p at 3, so the rule crosses the middle of the fourth row, at 5 + 15 +
    // 2.5 = 22.5 mm. The total and the active students then take positions 4 and 5, level with the
    // last two counters on the left.
    s.linha(QStringLiteral("lnTotal"),
            {ColunaDireita, y0 + p * AlturaLinha + AlturaLinha / 2, LarguraLegenda + LarguraValor, 0});
    ++p;
    linhaResumo(ColunaDireita, p++, QStringLiteral("QRLabel13"), LegendaTotal, QString::number(total));
    linhaResumo(ColunaDireita, p++, QStringLiteral("QRLabel24"), LegendaAtivos, comPercentual(n.ativos(), total));
    // Six rows is the length of both columns: 5 + 30 + 2 = 37 mm. A seventh counter on either side
    // needs a larger number here.
    s.altura(y0 + 6 * AlturaLinha + 2);

    r->rodapePagina()
        .pagina(QStringLiteral("lbPagina"), {w - 40, 0, 40, 5}, QStringLiteral("Página %1"))
        .fonte(8)
        .alinha(Qt::AlignRight);
    r->rodapePagina().altura(6);

    QList<QVariantMap> linhas;
    // The keys have to match the field names given to the detail band above, since the rows are
    // tied to the fields by name.
    for (const Aluno &a : relacao.ordenada(cabecalho.porCodigo))
        linhas << QVariantMap{{QStringLiteral("Aluno"), a.codigo},
                              {QStringLiteral("Aluno1"), a.nome},
                              {QStringLiteral("Resultado"), a.resultado}};
    r->dados(linhas).semRegistrosImprime();
    return r;
}

} // namespace RelacaoAlunos
