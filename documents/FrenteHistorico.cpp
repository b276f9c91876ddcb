/*
 * Builds the front of a school transcript as a Relatorio: a title band with logos, headings and
 * captioned boxes, a grid heading, a detail line per subject and a summary of hour totals. The
 * bands are laid out first and only name the fields they show; the rows follow, one map per
 * subject from linhaDaGrade. The two sides meet through keys such as "n3", "h3", "EJA2" and "t12",
 * so a key renamed in the row must be renamed in linhasGrade or totais too. Heading, lines and
 * totals share xColuna, which keeps the grid aligned across the three bands.
 */
#include "FrenteHistorico.h"

#include "FonteImpressao.h"
#include "SeriesHistorico.h"

#include <QDate>

namespace {

using ImpressaoHistorico::Disciplina;
using SeriesHistorico::NoveAnos;
using SeriesHistorico::OitoAnos;

// Millimetres inside the margins of the landscape page (277 x 190).
constexpr double LarguraPagina = 277;
// The subject column and the 14 grid columns fill the page exactly: 46 + 14 * 16.5 = 277. Widening
// one without narrowing the other pushes the last column past the right margin.
constexpr double LarguraDisciplina = 46;
constexpr double LarguraColuna = 16.5; // 14 columns
constexpr double LarguraNota = 9.5;    // the rest of a column is its hours
constexpr double AlturaLinha = 4.5;
// 9 regular columns plus 5 stages give 14. titulosColunas needs an entry for each, because
// cabecalhoGrade indexes it up to Colunas - 1.
constexpr int Colunas = SeriesHistorico::NumeroSeries + SeriesHistorico::NumeroEtapas;

// Left edge of column k, counted from 1: column 1 starts at 46, and column 14 at 46 + 13 * 16.5 =
// 260.5, so it ends at 277.
double xColuna(int k) { return LarguraDisciplina + (k - 1) * LarguraColuna; }

const QStringList &titulosColunas()
{
    // Built once and returned by reference. The list counts from 0, so column k finds its title at
    // k - 1.
    static const QStringList t{QStringLiteral("1º ANO"),          QStringLiteral("1ª SÉRIE/ 2º ANO"),
                               QStringLiteral("2ª SÉRIE/3º ANO"), QStringLiteral("3ª SÉRIE/4º ANO"),
                               QStringLiteral("4ª SÉRIE/5º ANO"), QStringLiteral("5ª SÉRIE/6º ANO"),
                               QStringLiteral("6ª SÉRIE/7º ANO"), QStringLiteral("7ª SÉRIE/8º ANO"),
                               QStringLiteral("8ª SÉRIE/9º ANO"), QStringLiteral("EST I"),
                               QStringLiteral("EST II"),          QStringLiteral("EST III"),
                               QStringLiteral("EST IV"),          QStringLiteral("EST V")};
    return t;
}

// A null value prints blank, while a stored zero prints "0", so missing hours stay distinguishable
// from none.
QString horas(const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toInt()); }

// The printed line of a subject: the mark and hours shown in each column, and what each column
// adds to its total ("t1".."t14").
QVariantMap linhaDaGrade(const Disciplina &d)
{
    QVariantMap l;
    l.insert(QStringLiteral("Disciplina1"), d.disciplina1);
    // True only when the field holds the number of the system asked for; a null field is rejected
    // first, since toInt() would turn it into 0.
    auto marcador = [&d](const QString &campo, int sistema) {
        const QVariant v = d.campos.value(campo);
        return !v.isNull() && v.toInt() == sistema;
    };
    // One slot more than there are columns, so that column numbers from 1 index it directly; slot
    // 0 stays unused.
    QList<int> total(Colunas + 1, 0);
    // series k of one system into column 'coluna'
    auto mostra = [&](int coluna, int k, int sistema) {
        const SeriesHistorico::Grupo g = SeriesHistorico::grupoSerie(k);
        const QString s = QString::number(sistema);
        // Without the marker the column keeps what it already holds, and its hours stay out of the
        // total.
        if (!marcador(g.sistema() + s, sistema))
            return;
        const QVariant ch = d.campos.value(g.horas() + s);
        // insert replaces an earlier mark and hours of the column, but the total accumulates. With
        // 80 hours in year 3 and 60 in série 2, column 3 shows 60 and "t3" becomes 140.
        l.insert(QStringLiteral("n%1").arg(coluna), d.campos.value(g.nota() + s).toString());
        l.insert(QStringLiteral("h%1").arg(coluna), horas(ch));
        total[coluna] += ch.toInt();
    };
    // The blanks go in first, so both keys exist for each regular column even when no system fills
    // it. The nine-year call must come before the eight-year one, because the later call wins the
    // cell. Column 9 takes série 8, the last one this loop reaches.
    for (int k = 1; k <= SeriesHistorico::NumeroSeries; ++k) {
        l.insert(QStringLiteral("n%1").arg(k), QString());
        l.insert(QStringLiteral("h%1").arg(k), QString());
        mostra(k, k, NoveAnos);
        if (k > 1)
            mostra(k, k - 1, OitoAnos); // série k - 1 over year k
    }
    // Stages have no marker to test: mark and hours are copied under the group's own field names,
    // which have to match the "EJA" and "CHE" keys that linhasGrade builds.
    for (int s = 1; s <= SeriesHistorico::NumeroEtapas; ++s) {
        const SeriesHistorico::Grupo g = SeriesHistorico::grupoEtapa(s);
        const QVariant ch = d.campos.value(g.horas());
        l.insert(g.nota(), d.campos.value(g.nota()).toString());
        l.insert(g.horas(), horas(ch));
        // Stages follow the nine regular columns, so stage 1 adds to slot 10 and stage 5 to slot
        // 14.
        total[SeriesHistorico::NumeroSeries + s] += ch.toInt();
    }
    // Zeros are stored too, so each row carries a number for every sum taken in totais.
    for (int c = 1; c <= Colunas; ++c)
        l.insert(QStringLiteral("t%1").arg(c), total[c]);
    return l;
}

// A framed box with a small caption over its value.
void caixa(Relatorio::Banda &b, const QString &rotulo, const QString &id, const QString &valor, double x, double y,
           double largura)
{
    // The rows in titulo step by this same 8.5, which makes the frames of neighbouring rows touch.
    // A new height here needs the steps there changed as well.
    constexpr double altura = 8.5;
    b.caixa(QStringLiteral("cx") + id, {x, y, largura, altura});
    b.texto(QStringLiteral("lb") + id, rotulo, {x + 1, y + 0.3, largura - 2, 3}).fonte(5.5);
    b.texto(id, valor, {x + 1, y + 3.3, largura - 2, 5}).fonte(8);
}

// Fills the title band from the top down with y as the running position. In each row of boxes the
// widths add up to 277, for example 120 + 45 + 112, so a box can grow only at the expense of
// another in its row.
void titulo(Relatorio &r, const ImpressaoHistorico::Impressao &h, const ListaImpressa::Escola &e)
{
    auto &t = r.titulo();
    t.imagem(QStringLiteral("logo"), e.logo, {0, 0, 25, 18}).alinha(Qt::AlignLeft | Qt::AlignTop);
    t.imagem(QStringLiteral("logodireita"), e.logodireita, {LarguraPagina - 25, 0, 25, 18})
        .alinha(Qt::AlignRight | Qt::AlignTop);
    const QStringList cabecalhos{e.Cabecalho1, e.Cabecalho2, e.Cabecalho3};
    // The three headings sit at 1, 6 and 11 mm. Starting at 27 and giving up 54 of the width keeps
    // them 2 mm clear of the 25 mm logo on either side.
    for (int i = 0; i < cabecalhos.size(); ++i)
        t.texto(QStringLiteral("Cabecalho%1").arg(i + 1), cabecalhos[i], {27, 1.0 + i * 5, LarguraPagina - 54, 5})
            .fonte(10, true)
            .alinha(Qt::AlignCenter);
    t.texto(QStringLiteral("lbTitulo"), QStringLiteral("HISTÓRICO ESCOLAR - ENSINO FUNDAMENTAL "),
            {0, 19, LarguraPagina, 6})
        .fonte(11, true)
        .alinha(Qt::AlignCenter);

    auto escola = [&e](const char *coluna) { return e.valor(QString::fromLatin1(coluna)).toString(); };
    double y = 26;
    caixa(t, QStringLiteral("UNIDADE ESCOLAR"), QStringLiteral("Empresa"), e.Empresa, 0, y, 120);
    caixa(t, QStringLiteral("CNPJ Nº"), QStringLiteral("CGC"), escola("CGC"), 120, y, 45);
    caixa(t, QStringLiteral("ENDEREÇO"), QStringLiteral("Rua"), escola("Rua"), 165, y, 112);
    y += 8.5;
    caixa(t, QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), escola("Bairro"), 0, y, 70);
    caixa(t, QStringLiteral("MUNICÍPIO"), QStringLiteral("Cidade"), escola("Cidade"), 70, y, 70);
    caixa(t, QStringLiteral("UF"), QStringLiteral("Estado"), escola("Estado"), 140, y, 15);
    caixa(t, QStringLiteral("AUTORIZAÇÃO"), QStringLiteral("Inscricao"), escola("Inscricao"), 155, y, 42);
    caixa(t, QStringLiteral("ATO DE CRIAÇÃO"), QStringLiteral("AtoCriacao"), escola("AtoCriacao"), 197, y, 40);
    caixa(t, QStringLiteral("DIÁRIO OFICIAL"), QStringLiteral("DiarioOficial"), escola("DiarioOficial"), 237, y, 40);

    auto aluno = [&h](const char *coluna) { return h.aluno.value(QString::fromLatin1(coluna)).toString(); };
    // no birth date prints nothing
    const QDate nascimento = h.aluno.value(QStringLiteral("DataNasc")).toDate();
    // 8.5 for the row above plus a 1.5 gap that separates the school's boxes from the student's.
    y += 10;
    caixa(t, QStringLiteral("ALUNO"), QStringLiteral("Aluno"), aluno("Aluno"), 0, y, 140);
    caixa(t, QStringLiteral("MATRÍCULA"), QStringLiteral("Codigo"), aluno("Codigo"), 140, y, 30);
    caixa(t, QStringLiteral("DATA DE NASCIMENTO"), QStringLiteral("DataNasc"),
          nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 170, y, 35);
    caixa(t, QStringLiteral("SEXO"), QStringLiteral("Sexo"), aluno("Sexo"), 205, y, 17);
    caixa(t, QStringLiteral("NATURALIDADE"), QStringLiteral("Naturalidade"), aluno("Naturalidade"), 222, y, 55);
    y += 8.5;
    caixa(t, QStringLiteral("NACIONALIDADE"), QStringLiteral("Nacionalidade"), aluno("Nacionalidade"), 0, y, 45);
    caixa(t, QStringLiteral("PAI"), QStringLiteral("Pai"), aluno("Pai"), 45, y, 116);
    caixa(t, QStringLiteral("MÃE"), QStringLiteral("Mae"), aluno("Mae"), 161, y, 116);
    // The last row starts at 53 and ends at 61.5; the band closes at 63, leaving 1.5 before the
    // grid.
    t.altura(y + 10);
}

// The grid's heading, on every page the grid reaches.
void cabecalhoGrade(Relatorio &r)
{
    // The right-hand part stacks three rows of 4.5, 6 and 4.5, which equals the 15 of the
    // components box and of the band.
    auto &c = r.colunas();
    c.caixa(QStringLiteral("cxComponentes"), {0, 0, LarguraDisciplina, 15});
    c.texto(QStringLiteral("lbComponentes"), QStringLiteral("COMPONENTES"), {0, 3, LarguraDisciplina, 4})
        .fonte(7, true)
        .alinha(Qt::AlignCenter);
    c.texto(QStringLiteral("lbCurriculares"), QStringLiteral("CURRICULARES"), {0, 7.5, LarguraDisciplina, 4})
        .fonte(7, true)
        .alinha(Qt::AlignCenter);
    // 9 * 16.5 = 148.5 for the regular course; the stages take the other 5 * 16.5 = 82.5 up to the
    // page edge.
    const double regular = SeriesHistorico::NumeroSeries * LarguraColuna;
    c.texto(QStringLiteral("lbRegular"), QStringLiteral("ENSINO FUNDAMENTAL REGULAR"),
            {LarguraDisciplina, 0, regular, 4.5})
        .fonte(7, true)
        .alinha(Qt::AlignCenter)
        .borda();
    c.texto(QStringLiteral("lbEja"), QStringLiteral("EDUCAÇÃO DE JOVENS E ADULTOS"),
            {LarguraDisciplina + regular, 0, SeriesHistorico::NumeroEtapas * LarguraColuna, 4.5})
        .fonte(7, true)
        .alinha(Qt::AlignCenter)
        .borda();
    for (int k = 1; k <= Colunas; ++k) {
        c.texto(QStringLiteral("lbColuna%1").arg(k), titulosColunas().at(k - 1), {xColuna(k), 4.5, LarguraColuna, 6})
            .fonte(5.5, true)
            .alinha(Qt::AlignCenter)
            .estica()
            .borda();
        c.texto(QStringLiteral("lbNCCH%1").arg(k), QStringLiteral("N/C         CH"),
                {xColuna(k), 10.5, LarguraColuna, 4.5})
            .fonte(5.5)
            .alinha(Qt::AlignCenter)
            .borda();
    }
    c.altura(15);
}

// Binds the detail line to the keys written by linhaDaGrade; each item's id equals the field it
// reads.
void linhasGrade(Relatorio &r)
{
    auto &d = r.detalhe();
    d.campo(QStringLiteral("Disciplina1"), QStringLiteral("Disciplina1"), {0, 0, LarguraDisciplina, AlturaLinha})
        .fonte(7)
        .estica()
        .borda()
        .recuo(1);
    for (int k = 1; k <= Colunas; ++k) {
        const bool etapa = k > SeriesHistorico::NumeroSeries;
        // Meaningful only for stages: column 12 gives 3, hence "EJA3" and "CHE3". For regular
        // columns it is zero or negative and is not used.
        const int s = k - SeriesHistorico::NumeroSeries;
        const QString nota = etapa ? QStringLiteral("EJA%1").arg(s) : QStringLiteral("n%1").arg(k);
        const QString hora = etapa ? QStringLiteral("CHE%1").arg(s) : QStringLiteral("h%1").arg(k);
        d.campo(nota, nota, {xColuna(k), 0, LarguraNota, AlturaLinha}).fonte(7).alinha(Qt::AlignCenter).borda();
        d.campo(hora, hora, {xColuna(k) + LarguraNota, 0, LarguraColuna - LarguraNota, AlturaLinha})
            .fonte(7)
            .alinha(Qt::AlignCenter)
            .borda();
    }
}

void totais(Relatorio &r)
{
    auto &s = r.sumario();
    s.texto(QStringLiteral("lbTotal"), QStringLiteral("TOTAL DE CARGA HORÁRIA"), {0, 0, LarguraDisciplina, 5})
        .fonte(6.5, true)
        .borda();
    for (int k = 1; k <= Colunas; ++k) {
        // Captured by value, because the calculation runs when the report is output, after this
        // loop's local is gone.
        const QString parcela = QStringLiteral("t%1").arg(k);
        s.calculo(QStringLiteral("Total%1").arg(k),
                  [parcela](const Relatorio::Ambiente &a) { return QString::number(qRound64(a.soma(parcela))); },
                  {xColuna(k), 0, LarguraColuna, 5})
            .fonte(7, true)
            .alinha(Qt::AlignCenter)
            .borda();
    }
    s.texto(QStringLiteral("lbLegenda"),
            QStringLiteral("Legenda: N/C = Nota/Conceito   CH = Carga Horária   (D) = Diversificada"),
            {0, 7, LarguraPagina, 4})
        .fonte(6.5);
}

} // namespace

// Lays out the four bands, then hands over one row per subject in the order of h.disciplinas. The
// caller owns the returned report.
std::unique_ptr<Relatorio> TF_Historico1_1(const ImpressaoHistorico::Impressao &h, const ListaImpressa::Escola &escola)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Histórico Escolar - Ensino Fundamental"));
    r->paisagem().fontePadrao(FonteImpressao(QStringLiteral("Arial"), 8));
    // the page prints without subjects too: the header and totals of "0"
    r->semRegistrosImprime();
    titulo(*r, h, escola);
    cabecalhoGrade(*r);
    linhasGrade(*r);
    totais(*r);
    QList<QVariantMap> linhas;
    for (const Disciplina &d : h.disciplinas)
        linhas << linhaDaGrade(d);
    r->dados(linhas);
    return r;
}
