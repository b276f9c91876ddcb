/*
 * Lays out the three landscape planning prints by placing texts, boxes and rules at millimetre
 * positions in report bands. Each public function has cabeca draw the shared head, adds its own
 * parts, hands over the rows and passes ownership of the report to its caller. The annual and
 * bimonthly prints repeat a detail band whose memos read fields of each plan's row, whereas the
 * weekly one writes texts already gathered over the listed plans into bands around a single row.
 * Whatever is added to the title band takes its height from the y values cabeca returns, because a
 * subtitle shifts everything beneath it.
 */
#include "ImpressaoPlanejamento.h"

namespace {

// Leaves 284.3 mm of the 297. An x of 0 is the left margin, so positions measured from the page
// edge are written less 6.35, as in 173.3 - 6.35 = 166.95.
constexpr double kLargura = 297.0 - 2 * 6.35; // printable width, landscape

// A new landscape print with the title and the two info rows common to the three prints; the
// first row's right part (series, and bimester or period) is drawn by the caller from 'y1'.
// Returns the head band and sets the y under the second row.
struct Cabeca
{
    // Held here only while the head and the body are drawn; each print moves it out on return, so
    // nothing may use 'rel' after that.
    std::unique_ptr<Relatorio> rel;
    double y1 = 0, fim = 0;
};

Relatorio::Item &rotulo(Relatorio::Banda &b, const QString &id, const QString &texto, QRectF mm)
{
    return b.texto(id, texto, mm).fonte(8);
}
Relatorio::Item &valor(Relatorio::Banda &b, const QString &id, const QString &texto, QRectF mm)
{
    return b.texto(id, texto, mm).fonte(11, true);
}
// Takes finished text, for content that does not depend on the row being printed. The height in
// 'mm' is only where it starts, since estica lets it grow.
Relatorio::Item &memo(Relatorio::Banda &b, const QString &id, const QString &texto, QRectF mm)
{
    return b.texto(id, texto, mm).fonte(9).estica().alinha(Qt::AlignLeft | Qt::AlignTop);
}
// Same look as memo, but the text comes from the row being printed, so 'campo' must be a key of
// the maps given to dados, such as "d_tema".
Relatorio::Item &memoCampo(Relatorio::Banda &b, const QString &id, const QString &campo, QRectF mm)
{
    return b.campo(id, campo, mm).fonte(9).estica().alinha(Qt::AlignLeft | Qt::AlignTop);
}
Relatorio::Item &cabecalhoColuna(Relatorio::Banda &b, const QString &id, const QString &texto, QRectF mm)
{
    return b.texto(id, texto, mm).fonte(9, true);
}
// A height of zero makes the line horizontal; the vertical rules elsewhere call linha directly
// with a width of zero and a height of 10.
void regua(Relatorio::Banda &b, const QString &id, double y, double x = 0, double largura = kLargura)
{
    b.linha(id, {x, y, largura, 0});
}

// The head of a print: title (with 'subtitulo' under it when not empty), the school's name and
// the series (the series box 'largSerie' wide from 'xSerie'), the subject and the teacher.
Cabeca cabeca(const QString &nome, const Relatorio::Escola &escola, const CabecalhoPlanejamento &cab,
              const QString &titulo, const QString &subtitulo, double largEscola, double xSerie, double largSerie)
{
    Cabeca c;
    c.rel = std::make_unique<Relatorio>(nome);
    c.rel->paisagem().margens(6.35, 6.35, 6.35, 6.35);
    c.rel->fontePadrao(QFont(QStringLiteral("Arial"), 9));
    c.rel->escola(escola);
    Relatorio::Banda &b = c.rel->titulo();
    b.texto(QStringLiteral("lbTitulo"), titulo, {0, 0, kLargura, 5.5}).fonte(12, true).alinha(Qt::AlignCenter);
    // The running top of the next row. Without a subtitle the info rows start at 6 and 16 and
    // 'fim' is 26; with one, as in the annual print, they start at 12 and 22 and 'fim' is 32.
    double y = 6;
    if (!subtitulo.isEmpty()) {
        b.texto(QStringLiteral("lbAno"), subtitulo, {0, y, kLargura, 5.5}).fonte(12, true).alinha(Qt::AlignCenter);
        y += 6;
    }
    regua(b, QStringLiteral("rgEscola"), y);
    // Saved before y moves on, because the bimester and period boxes share this row with the
    // school and the series.
    c.y1 = y;
    rotulo(b, QStringLiteral("lbUnidade"), QStringLiteral("UNIDADE ESCOLAR"), {2, y + 1, largEscola, 3.5});
    valor(b, QStringLiteral("dEscola"), escola.Empresa, {2, y + 4.5, largEscola, 5});
    // Tied to xSerie so that the divider follows the series box: 166.95 puts it at 163.95.
    b.linha(QStringLiteral("vrTurma"), {xSerie - 3, y, 0, 10});
    rotulo(b, QStringLiteral("lbTurma"), QStringLiteral("TURMA"), {xSerie, y + 1, largSerie, 3.5});
    valor(b, QStringLiteral("dSerie"), cab.serie, {xSerie, y + 4.5, largSerie, 5});
    y += 10;
    regua(b, QStringLiteral("rgComponente"), y);
    rotulo(b, QStringLiteral("lbComponente"), QStringLiteral("COMPONENTE CURRICULAR"), {2, y + 1, 111.9, 3.5});
    valor(b, QStringLiteral("dDisciplina"), cab.disciplina, {2, y + 4.5, 111.9, 5});
    b.linha(QStringLiteral("vrProfessor"), {117.2, y, 0, 10});
    rotulo(b, QStringLiteral("lbProfessor"), QStringLiteral("PROFESSOR"), {118.5, y + 1, 135.2, 3.5});
    valor(b, QStringLiteral("dProfessor"), cab.professor, {118.5, y + 4.5, 135.2, 5});
    y += 10;
    regua(b, QStringLiteral("rgCabecalho"), y);
    c.fim = y;
    return c;
}

} // namespace

// Passes the year as the subtitle. Column titles and row memos live in different bands and line up
// only through their x values, so a column moved in one must be moved in the other.
std::unique_ptr<Relatorio> PlanoAnual(const Relatorio::Escola &escola, const CabecalhoPlanejamento &cab,
                                      const Planejamento &planos)
{
    Cabeca c = cabeca(QStringLiteral("Planejamento Anual"), escola, cab, QStringLiteral("PLANEJAMENTO ANUAL"),
                      QString::number(cab.ano), 161.7, 173.3 - 6.35, 37.0);
    Relatorio::Banda &col = c.rel->colunas();
    cabecalhoColuna(col, QStringLiteral("lbCompetencias"), QStringLiteral("COMPETÊNCIAS ESPECÍFICAS"),
                    {2.9, 0.5, 90, 4.5});
    cabecalhoColuna(col, QStringLiteral("lbTema"), QStringLiteral("UNIDADE TEMÁTICA"), {96.8, 0.5, 90, 4.5});
    cabecalhoColuna(col, QStringLiteral("lbObjetos"), QStringLiteral("OBJETOS DE CONHECIMENTO"),
                    {193.4, 0.5, 87.8, 4.5});
    Relatorio::Banda &d = c.rel->detalhe();
    d.altura(6.9);
    // Drawn at the top of each row, because where a row ends depends on how far its memos grow;
    // the summary's rule at 0 then closes the last row.
    regua(d, QStringLiteral("rgLinha"), 0);
    // each plan's own competences in its row
    memoCampo(d, QStringLiteral("mCompetencias"), QStringLiteral("competencias"), {3.2, 1, 90.8, 5});
    memoCampo(d, QStringLiteral("dTema"), QStringLiteral("d_tema"), {96.8, 1, 90.0, 5});
    memoCampo(d, QStringLiteral("mObjeto"), QStringLiteral("objeto"), {193.4, 1, 87.8, 5});
    c.rel->sumario().altura(5.0);
    regua(c.rel->sumario(), QStringLiteral("rgFim"), 0);
    c.rel->dados(planos.planos);
    // The move is required: c.rel is a member of a local, not a local itself, so a plain return
    // would try to copy the unique_ptr and not compile.
    return std::move(c.rel);
}

// Has no subtitle, so the bimester box is added to the title band from a y1 of 6. The objects
// column reads "objeto_anual", the annual plan's text, and not a field of the bimonthly plan.
std::unique_ptr<Relatorio> PlanoBimestre(const Relatorio::Escola &escola, const CabecalhoPlanejamento &cab,
                                         const Planejamento &planos)
{
    Cabeca c = cabeca(QStringLiteral("Planejamento Mensal"), escola, cab, QStringLiteral("PLANEJAMENTO MENSAL"),
                      QString(), 161.7, 173.3 - 6.35, 37.0);
    Relatorio::Banda &t = c.rel->titulo();
    t.linha(QStringLiteral("vrBimestre"), {216.2 - 6.35, c.y1, 0, 10});
    rotulo(t, QStringLiteral("lbBimestre"), QStringLiteral("BIMESTRE"), {219.3 - 6.35, c.y1 + 1, 61.9, 3.5});
    valor(t, QStringLiteral("dBimestre"), QStringLiteral("%1º BIMESTRE / %2").arg(cab.bimestre).arg(cab.ano),
          {219.3 - 6.35, c.y1 + 4.5, 61.9, 5});
    Relatorio::Banda &col = c.rel->colunas();
    cabecalhoColuna(col, QStringLiteral("lbTema"), QStringLiteral("UNIDADE TEMÁTICA"), {18.5, 0.5, 95, 4.5});
    cabecalhoColuna(col, QStringLiteral("lbObjetos"), QStringLiteral("OBJETOS DE CONHECIMENTO"),
                    {119.6, 0.5, 81.2, 4.5});
    cabecalhoColuna(col, QStringLiteral("lbHabilidades"), QStringLiteral("HABILIDADES"), {203.5, 0.5, 78.1, 4.5});
    // Rows carry no rule in this print; this one and the summary's mark the top and the end of the
    // list.
    regua(col, QStringLiteral("rgColunas"), 5.3);
    Relatorio::Banda &d = c.rel->detalhe();
    d.altura(6.9);
    memoCampo(d, QStringLiteral("dTema"), QStringLiteral("d_tema"), {2.9, 1, 112.2, 5});
    memoCampo(d, QStringLiteral("mObjeto"), QStringLiteral("objeto_anual"), {119.6, 1, 81.2, 5});
    memoCampo(d, QStringLiteral("mHabilidades"), QStringLiteral("habilidades"), {203.5, 1, 78.1, 5});
    c.rel->sumario().altura(2.0);
    regua(c.rel->sumario(), QStringLiteral("rgFim"), 0.5);
    c.rel->dados(planos.planos);
    return std::move(c.rel);
}

// Sections come out in band order: skills in the title, general competences and objectives in the
// group header, activities beside resources in the detail, assessment in the group footer, remarks
// in the summary. With no plan listed 'ultimo' is an empty map, so no box gets its X, and dados
// receives an empty list.
std::unique_ptr<Relatorio> PlanoSemanal(const Relatorio::Escola &escola, const CabecalhoPlanejamento &cab,
                                        const Planejamento &planos)
{
    Cabeca c = cabeca(QStringLiteral("Planejamento Semanal"), escola, cab, QStringLiteral("PLANEJAMENTO SEMANAL"),
                      QString(), 156.9, 163.5 - 6.35, 26.2);
    Relatorio::Banda &t = c.rel->titulo();
    t.linha(QStringLiteral("vrPeriodo"), {191.6 - 6.35, c.y1, 0, 10});
    rotulo(t, QStringLiteral("lbPeriodo"), QStringLiteral("PERÍODO"), {194.7 - 6.35, c.y1 + 1, 79.6, 3.5});
    valor(t, QStringLiteral("dPeriodo"), cab.de + QStringLiteral(" a ") + cab.ate, {194.7 - 6.35, c.y1 + 4.5, 79.6, 5});
    const QString linhas = QStringLiteral("\n");
    // Placed from 'fim' because the skills stay in the title band: with 'fim' at 26 the heading is
    // at 27 and the memo at 32.
    cabecalhoColuna(t, QStringLiteral("lbHabilidades"), QStringLiteral("HABILIDADES"), {2, c.fim + 1, 100, 4.5});
    memo(t, QStringLiteral("mHabilidades"), planos.habilidades.join(linhas), {4.5, c.fim + 6, 276.5, 5});

    // the sections follow one another in bands of their own, each pushed down by the memos above
    const QVariantMap ultimo = planos.planos.isEmpty() ? QVariantMap() : planos.planos.constLast();
    // The group exists to get a band before and a band after the detail. It yields one header and
    // one footer because a single row is passed; more rows would repeat the sections, each time
    // with the same joined texts.
    Relatorio::Grupo &g = c.rel->grupo(QStringLiteral("id"));
    Relatorio::Banda &s1 = g.cabecalho();
    regua(s1, QStringLiteral("rgCompetencias"), 0.5);
    cabecalhoColuna(s1, QStringLiteral("lbCompetenciasGerais"), QStringLiteral("COMPETÊNCIAS GERAIS"),
                    {2, 1, 100, 4.5});
    s1.caixa(QStringLiteral("frCompetencias"), {1, 5.5, 279.9, 24.1});
    // 'flag' is both the plan column that is read and the tail of three item ids, so it must stay
    // unique. 'coluna' (0 to 2) and 'linha' (0 to 3) index xs and ys below without a check.
    const struct
    {
        const char *flag, *legenda;
        int coluna, linha;
    } marcas[] = {
        {"c_conhecimento", "Conhecimento", 0, 0},
        {"c_pensamento", "Pensamento científico, crítico e criativo", 0, 1},
        {"c_repertorio", "Repertório cultural", 0, 2},
        {"c_comunicacao", "Comunicação", 0, 3},
        {"c_cultura", "Cultura digital", 1, 0},
        {"c_projeto", "Trabalho e projeto de vida", 1, 1},
        {"c_argumentacao", "Argumentação", 1, 2},
        {"c_autocuidado", "Autoconhecimento e autocuidado", 1, 3},
        {"c_empatia", "Empatia e cooperação", 2, 0},
        {"c_cidadania", "Responsabilidade e cidadania", 2, 1},
    };
    const double xs[] = {9.5 - 6.35, 108.7 - 6.35, 204.5 - 6.35}, ys[] = {6.5, 12.0, 17.5, 23.0};
    for (const auto &m : marcas) {
        const QString flag = QLatin1String(m.flag);
        const double x = xs[m.coluna], y = ys[m.linha];
        s1.caixa(QStringLiteral("cb_") + flag, {x, y, 4.5, 4.5});
        // ticked only when the flag is exactly "S"
        s1.texto(QStringLiteral("x_") + flag,
                 ultimo.value(flag).toString() == QStringLiteral("S") ? QStringLiteral("X") : QString(),
                 {x, y, 4.5, 4.5})
            .fonte(9, true)
            .alinha(Qt::AlignCenter);
        // The legends hold accented letters and need fromUtf8; the flags are plain ASCII, so
        // Latin-1 is enough for them.
        s1.texto(QStringLiteral("lb_") + flag, QString::fromUtf8(m.legenda), {x + 9, y, 85, 4.5}).fonte(9);
    }
    regua(s1, QStringLiteral("rgObjetivos"), 30.5);
    cabecalhoColuna(s1, QStringLiteral("lbObjetivos"), QStringLiteral("OBJETIVOS DE CONHECIMENTO"), {2, 31, 150, 4.5});
    memo(s1, QStringLiteral("mObjetivos"), planos.objetos.join(linhas), {7.4 - 6.35 + 4, 36, 274.4, 5});

    Relatorio::Banda &s2 = c.rel->detalhe();
    regua(s2, QStringLiteral("rgAtividades"), 0.5);
    cabecalhoColuna(s2, QStringLiteral("lbAtividades"), QStringLiteral("ATIVIDADES E METODOLOGIA"), {2, 1, 132, 4.5});
    cabecalhoColuna(s2, QStringLiteral("lbRecursos"), QStringLiteral("RECURSOS DIDÁTICOS"),
                    {149.2 - 6.35, 1, 132, 4.5});
    regua(s2, QStringLiteral("rgAtividades2"), 5.5, 0, 136);
    regua(s2, QStringLiteral("rgRecursos2"), 5.5, 149.2 - 6.35, 132);
    // These two use memo and not memoCampo because their lists are gathered over the listed plans,
    // so no single row holds them.
    memo(s2, QStringLiteral("mMetodologias"), planos.metodologias.join(linhas), {4.5, 6.5, 132.3, 5});
    memo(s2, QStringLiteral("mRecursos"), planos.recursos.join(linhas), {149.2 - 6.35, 6.5, 132.0, 5});

    Relatorio::Banda &s3 = g.rodape();
    regua(s3, QStringLiteral("rgAvaliacao"), 0.5);
    cabecalhoColuna(s3, QStringLiteral("lbAvaliacao"), QStringLiteral("INSTRUMENTOS DE AVALIAÇÃO"), {2, 1, 150, 4.5});
    regua(s3, QStringLiteral("rgAvaliacao2"), 5.5);
    memo(s3, QStringLiteral("mAvaliacao"), planos.avaliacoes.join(linhas), {4.5, 6.5, 277.8, 5});

    Relatorio::Banda &s4 = c.rel->sumario();
    regua(s4, QStringLiteral("rgObservacoes"), 0.5);
    cabecalhoColuna(s4, QStringLiteral("lbObservacoes"), QStringLiteral("OBSERVAÇÕES"), {2, 1, 150, 4.5});
    regua(s4, QStringLiteral("rgObservacoes2"), 5.5);
    // The y value goes into the id ("rgLinha14.6") and so gives each line a distinct name.
    for (const double y : {14.6, 21.4, 28.3, 35.7})
        regua(s4, QStringLiteral("rgLinha%1").arg(y), y, 1, 278.3);
    // Leaves room for the last ruled line, at 35.7; a line added lower needs a greater height.
    s4.altura(37);
    // one sheet for the whole list: a single row carries the sections
    c.rel->dados(planos.planos.isEmpty() ? QList<QVariantMap>() : QList<QVariantMap>{ultimo});
    return std::move(c.rel);
}
