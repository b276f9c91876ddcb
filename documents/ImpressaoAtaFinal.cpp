/*
 * Builds two printed forms of a class's final results. analitica spreads the table of marks over
 * as many landscape reports as its columns need and returns them as one batch; each report gets
 * the same rows and picks the cells of its own band. sintetica makes a single report with fixed
 * paragraphs, a plain list of students and the signatures. Both read the school's data from the
 * database, while the results or students come from the caller. Cells are linked by name:
 * campoCelula names the table's column in the row, and idCelula names the position on the sheet.
 */
#include "ImpressaoAtaFinal.h"

#include "ImpressaoAtaUnidade.h"
#include "ListaImpressa.h"
#include "MontaAtaFinal.h"
#include "Relatorio.h"

#include <algorithm>

namespace AtaFinal {

namespace {

constexpr double Margem = 6.35;
// Name and cells take a fixed width and the result column gets the rest. With 12 cells it starts
// at 90 + 12 * 13 = 246.
constexpr double LarguraNome = 90;
constexpr double LarguraCelula = 13;
constexpr double AlturaCabecalho = 8;
constexpr double AlturaLinha = 5;

// The cells of the layout by column, as the layout names them.
constexpr int IdsCelulas[ColunasPorBanda] = {2, 5, 10, 14, 18, 22, 26, 30, 34, 38, 42, 46};

// Row key of a table column, counted from 1 over the whole table and not restarted per band.
QString campoCelula(int k) { return QStringLiteral("Disc%1_1").arg(k); }

// The paragraphs of the synthetic minutes, "#ANOCIVIL#" where the civil year goes.
const QString Paragrafos[] = {
    QStringLiteral(
        "O Conselho Municipal de Educação, junto com a Secretaria Municipal de Educação, Esporte e Cultura estão "
        "sintonizados em busca de soluções para situações excepcionais e tem se guiado pelas orientações e "
        "recomendações do Conselho Nacional de Educação e Conselho Estadual de Educação na forma de pareceres e "
        "resoluções.  "),
    QStringLiteral(
        "No que tange a dificuldade de cumprir a carga horária de 800h, no ano civil de #ANOCIVIL#, mediante o estado "
        "de calamidade pública pela pandemia de COVID-19, o CME se referencia nos arts. 23 e 24 da LDB nº 9.394/96, "
        "que admite diferentes critérios e formas de organização da trajetória escolar e entende que o aluno pode ser "
        "classificado, podendo dar prosseguimento aos seus estudos na série/ano posterior."),
    QStringLiteral(
        "Uma vez realizada a classificação, a escola considera o ano de #ANOCIVIL# SUPRIDO, dispensando outros "
        "registros escolares. A classificação se dá mediante avaliação diagnóstica e formativa dos objetivos de "
        "conhecimento mediados no período de interação entre os estudantes e a escola, com claro objetivo de "
        "aprovação. Devendo as deficiências de aprendizagem serem trabalhadas em programa de recuperação continuada "
        "no ano subsequente."),
    QStringLiteral(
        "Ante ao exposto, em caráter excepcional, os alunos do 9º ano do Ensino Fundamental ou do Eixo V da "
        "Modalidade EJA do Sistema Municipal de Ensino serão reclassificados ao 1º ano do Ensino Médio, com base no "
        "§1º do art. 23 e na alínea C, do inciso II, do art. 24 da LDB 9.394/96. "),
};

} // namespace

// Id of a cell by its position within a band, from 1 to ColunasPorBanda: 1 gives "QRDBText2" and
// 12 gives "QRDBText46". The argument is not checked, so it must stay in that range. The ids
// repeat in each band, which works because every band is a separate report.
QString idCelula(int coluna) { return QStringLiteral("QRDBText%1").arg(IdsCelulas[coluna - 1]); }

// Builds the rows once with all the columns, then one full report per band, each with its own
// heading, student list, result column and signatures. The caller owns the batch.
std::unique_ptr<LoteRelatorios> analitica(const QSqlDatabase &db, const TabelaAtaFinal &tabela, const QString &abertura)
{
    const ListaImpressa::Escola escola = ListaImpressa::escola(db);
    // Converted once here; the colour rule of each cell keeps its own copy for the comparison.
    const int media = CalculoNotas::centesimos(tabela.mediaAno);
    const qsizetype colunas = tabela.abreviaturas.size();
    QList<QVariantMap> linhas;
    linhas.reserve(tabela.linhas.size());
    for (const LinhaAtaFinal &l : tabela.linhas) {
        QVariantMap m{{QStringLiteral("Aluno1"), l.aluno}, {QStringLiteral("Resultado"), l.resultado}};
        // Follows the cells the line really has, so a short line simply lacks the later keys.
        for (qsizetype k = 0; k < l.celulas.size(); ++k)
            m.insert(campoCelula(int(k) + 1), l.celulas[k]);
        linhas.append(m);
    }

    const QString titulo = QStringLiteral("Ata dos Resultados Finais");
    auto lote = std::make_unique<LoteRelatorios>(titulo);
    // Rounds up: at 12 columns a band, 14 columns give (14 + 11) / 12 = 2 bands. A table without
    // columns still gets one, which prints names and results.
    const int bandas = std::max(1, int((colunas + ColunasPorBanda - 1) / ColunasPorBanda));
    for (int banda = 0; banda < bandas; ++banda) {
        auto r = std::make_unique<Relatorio>(titulo);
        r->paisagem().margens(Margem, Margem, Margem, Margem);
        // Read after the orientation and margins are set, because the positions below depend on
        // the resulting width.
        const double w = r->larguraUtil();
        const double xCelulas = LarguraNome;
        const double xResultado = xCelulas + ColunasPorBanda * LarguraCelula;

        auto &tit = r->titulo();
        double y = ListaImpressa::cabecalhoCentrado(tit, escola, w,
                                                    {{QStringLiteral("Empresa"), escola.Empresa},
                                                     {QStringLiteral("Cabecalho1"), escola.Cabecalho1},
                                                     {QStringLiteral("Cabecalho2"), escola.Cabecalho2}});
        // A short school heading does not pull the title higher than 21 mm; a taller one pushes
        // everything below it down.
        y = std::max(y, 21.0);
        tit.texto(QStringLiteral("lbTitulo"), QStringLiteral("ATA DOS RESULTADOS FINAIS"), {30, y, w - 60, 6})
            .fonte(12, true)
            .alinha(Qt::AlignCenter);
        tit.texto(QStringLiteral("lbPagina"), QStringLiteral("Página:"), {w - 28, y, 14, 5})
            .fonte(8)
            .alinha(Qt::AlignRight | Qt::AlignVCenter);
        // The pattern holds just the number, since "Página:" is a separate text to its left.
        tit.pagina(QStringLiteral("lbNumPagina"), {w - 14, y, 12, 5}, QStringLiteral("%1")).fonte(8);
        y += 7;
        tit.texto(QStringLiteral("Titulo1"), abertura, {10, y, w - 20, 12})
            .fonte(9)
            .alinha(Qt::AlignHCenter | Qt::AlignTop)
            .estica();
        // The frame is sized from the running y: with the title at 21, the opening text starts at
        // 28 and ends at 40, the frame closes at 41 and the band at 43.
        tit.caixa(QStringLiteral("frTitulo"), {0, 0, w, y + 13});
        tit.altura(y + 15);
        ListaImpressa::rotuloPagina(*r, QStringLiteral("Pág.:"));

        auto &col = r->colunas();
        auto &det = r->detalhe();
        col.texto(QStringLiteral("cab_Aluno1"), QStringLiteral("NOME DO ALUNO"), {0, 0, xCelulas, AlturaCabecalho})
            .fonte(10)
            .alinha(Qt::AlignLeft | Qt::AlignVCenter)
            .recuo(1)
            .borda();
        det.campo(QStringLiteral("Aluno1"), QStringLiteral("Aluno1"), {0, 0, xCelulas, AlturaLinha})
            .fonte(8)
            .recuo(1)
            .estica()
            .borda();
        for (int c = 1; c <= ColunasPorBanda; ++c) {
            // For 12 columns a band, position 3 of the second band (banda = 1) is table column 15.
            const int k = banda * ColunasPorBanda + c; // the column of the table, from 1
            // Positions past the last column are still drawn, with an empty title and empty cells,
            // so the grid keeps its width and the result column its place on the last band.
            const bool existe = k <= colunas;
            const double x = xCelulas + (c - 1) * LarguraCelula;
            col.texto(QStringLiteral("D%1").arg(c), existe ? tabela.abreviaturas[k - 1] : QString(),
                      {x, 0, LarguraCelula, AlturaCabecalho})
                .fonte(6)
                .alinha(Qt::AlignCenter)
                .estica()
                .borda();
            // An empty name marks a position without a column. Both lambdas below copy it, because
            // they are evaluated while the report is output, when this loop's variables no longer
            // exist.
            const QString campo = existe ? campoCelula(k) : QString();
            det.calculo(idCelula(c),
                        [campo](const Relatorio::Ambiente &a) { return campo.isEmpty() ? QString() : a.texto(campo); },
                        {x, 0, LarguraCelula, AlturaLinha})
                .fonte(8)
                .alinha(Qt::AlignCenter)
                .borda()
                .cor([campo, media](const Relatorio::Ambiente &a) {
                    // Judges the same text the cell prints. The test for an empty name comes
                    // first, so unused positions stay black without a lookup.
                    return !campo.isEmpty() && abaixoDaMedia(a.texto(campo), media) ? QColor(Qt::red)
                                                                                    : QColor(Qt::black);
                });
        }
        col.texto(QStringLiteral("cab_Resultado"), QStringLiteral("RESULTADO"),
                  {xResultado, 0, w - xResultado, AlturaCabecalho})
            .fonte(6)
            .alinha(Qt::AlignCenter)
            .borda();
        det.campo(QStringLiteral("QRDBText12"), QStringLiteral("Resultado"),
                  {xResultado, 0, w - xResultado, AlturaLinha})
            .fonte(8)
            .alinha(Qt::AlignCenter)
            .borda()
            .cor([](const Relatorio::Ambiente &a) {
                // Compares only the first five letters in upper case, so "Reprovado" and
                // "REPROVADA" both print red whatever their ending.
                return a.texto(QStringLiteral("Resultado")).left(5).toUpper() == QLatin1String("REPRO")
                           ? QColor(Qt::red)
                           : QColor(Qt::black);
            });
        col.altura(AlturaCabecalho);
        det.altura(AlturaLinha);

        // the closing and the signatures after the last student
        auto &sum = r->sumario();
        sum.texto(QStringLiteral("QRLabel26"),
                  fraseEncerramentoAtaFinal(escola.valor(QStringLiteral("Secretario")).toString()), {2, 2, w - 4, 5})
            .fonte(10)
            .estica();
        const double largura = 90;
        // Centres the two 90 mm blocks on the first and third quarters of the width: if w is
        // 284.3, they start at about 26.1 and 168.2.
        const double xSecretario = w / 4 - largura / 2, xDiretor = 3 * w / 4 - largura / 2;
        sum.texto(QStringLiteral("lbSecretario"), QStringLiteral("Secretário"), {xSecretario, 19, largura, 4}).fonte(8);
        sum.texto(QStringLiteral("lbDiretor"), QStringLiteral("Diretor"), {xDiretor, 19, largura, 4}).fonte(8);
        AtaUnidade::assinatura(sum, escola, QStringLiteral("Secretario"), xSecretario, 24, largura);
        AtaUnidade::assinatura(sum, escola, QStringLiteral("Diretor"), xDiretor, 24, largura);
        // The frame spans the closing sentence and both signatures; the band is 1 mm taller so
        // that the bottom line lies inside it.
        sum.caixa(QStringLiteral("frSumario"), {0, 0, w, 38});
        sum.altura(39);

        // Each band receives the full rows and reads only the keys its cells name, which keeps
        // students in the same order on all of them.
        r->dados(linhas);
        // Ownership passes to the batch, so r must not be used after this call.
        lote->adiciona(std::move(r));
    }
    return lote;
}

// Puts an empty string after each paragraph, so the join leaves a blank line between them and a
// line break at the end. The year is replaced in the joined text, which covers each occurrence of
// the marker in one pass.
QString paragrafosSintetica(int ano)
{
    QStringList linhas;
    for (const QString &p : Paragrafos)
        linhas << p << QString();
    return linhas.join(u'\n').replace(QStringLiteral("#ANOCIVIL#"), QString::number(ano));
}

// Lays out the single report from top to bottom, with y as the running position in the title band.
// The rows in alunos must carry the keys "Codigo" and "Aluno", which the detail fields read
// directly.
std::unique_ptr<Relatorio> sintetica(const QSqlDatabase &db, int ano, const QString &turma, const QString &turno,
                                     const QList<QVariantMap> &alunos)
{
    ListaImpressa::Escola escola = ListaImpressa::escola(db);
    auto r = std::make_unique<Relatorio>(QStringLiteral("Ata dos Resultados Finais"));
    r->margens(Margem, Margem, Margem, Margem);
    const double w = r->larguraUtil();
    const QString estado = escola.valor(QStringLiteral("Estado")).toString().trimmed();

    auto &tit = r->titulo();
    // Without a logo no image item is created, and the texts keep their places.
    if (!escola.logo.isEmpty())
        tit.imagem(QStringLiteral("logo"), escola.logo, {0, 0, 26, 27}).ocupaQuadro();
    const QList<std::pair<QString, QString>> cabecalho{
        {QStringLiteral("ppLabel1"), QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO, ESPORTE E CULTURA DE  ")},
        {QStringLiteral("ppLabel2"), QStringLiteral("MURUTANÃ/") + estado},
        {QStringLiteral("ppLabel3"), QStringLiteral("Anexo I")},
        {QStringLiteral("ppLabel4"),
         QStringLiteral("ATA DE RESULTADOS FINAIS DO ANO LETIVO DE ") + QString::number(ano)},
    };
    double y = 0;
    for (const auto &[id, texto] : cabecalho) {
        tit.texto(id, texto, {30, y, w - 60, 5}).fonte(10, true).alinha(Qt::AlignCenter);
        y += 5.5;
    }
    // The four heading lines end at 4 * 5.5 = 22, but the logo reaches 27, so the next block
    // starts at 28 to clear it.
    y = std::max(y, 28.0);
    // Prints a caption 30 mm wide with its value beside it. y is captured by reference, so each
    // call uses the current height: advancing y starts a new row, and two calls without a step, as
    // for class and shift, share one.
    const auto par = [&](const QString &idRotulo, const QString &rotulo, const QString &id, const QString &valor,
                         double x, double largura) {
        tit.texto(idRotulo, rotulo, {x, y, 30, 5}).fonte(10);
        tit.texto(id, valor, {x + 30, y, largura - 30, 5}).fonte(10, true);
    };
    par(QStringLiteral("lbUnidade"), QStringLiteral("Unidade escolar:"), QStringLiteral("Empresa"), escola.Empresa, 0,
        w);
    y += 6;
    par(QStringLiteral("lbLocalidade"), QStringLiteral("Localidade:"), QStringLiteral("lbMunicipio"),
        QStringLiteral("Murutanã/") + estado, 0, w);
    y += 6;
    par(QStringLiteral("lbSerie"), QStringLiteral("Ano/Série:"), QStringLiteral("ppLabel11"), turma, 0, w / 2);
    par(QStringLiteral("lbTurno"), QStringLiteral("Turno:"), QStringLiteral("ppLabel13"), turno, w / 2, w / 2);
    y += 7;
    tit.linha(QStringLiteral("lnCabecalho"), {0, y, w, 0});
    y += 2;
    tit.texto(QStringLiteral("ppMemo1"), paragrafosSintetica(ano), {0, y, w, 5})
        .fonte(10)
        .alinha(Qt::AlignJustify | Qt::AlignTop)
        .estica();
    // Room for the 5 mm the paragraphs start with plus 2 mm; the text itself is set to stretch.
    tit.altura(y + 7);

    // the students under the paragraphs
    auto &col = r->colunas();
    col.linha(QStringLiteral("lnAlunos1"), {0, 0.5, w, 0});
    col.texto(QStringLiteral("lbCodigo"), QStringLiteral("CÓDIGO"), {0, 1, 20, 4}).fonte(7);
    col.texto(QStringLiteral("lbAluno"), QStringLiteral("ALUNO"), {22, 1, w - 22, 4}).fonte(7);
    col.linha(QStringLiteral("lnAlunos2"), {0, 5.5, w, 0});
    col.altura(6);
    auto &det = r->detalhe();
    det.campo(QStringLiteral("codigo"), QStringLiteral("Codigo"), {0, 0.5, 20, 4.5}).fonte(9);
    det.campo(QStringLiteral("aluno"), QStringLiteral("Aluno"), {22, 0.5, w - 22, 4.5}).fonte(9);
    // Drawn at 5.5 within a band of 6, it rules off each student just under the 4.5 mm texts that
    // begin at 0.5.
    det.linha(QStringLiteral("lnAluno"), {0, 5.5, w, 0});
    det.altura(6);

    // the closing memo prints empty; the signatures
    auto &sum = r->sumario();
    sum.texto(QStringLiteral("ppMemo2"), QString(), {0, 2, w, 5}).fonte(10).alinha(Qt::AlignJustify).estica();
    const double largura = 80;
    // As in analitica, the blocks are centred on the quarters of the width, here 80 mm wide and
    // with a prefix for each of the two numbers.
    AtaUnidade::assinatura(sum, escola, QStringLiteral("Secretario"), w / 4 - largura / 2, 26, largura,
                           QStringLiteral("Reg nº "), QStringLiteral("Aut nº "));
    AtaUnidade::assinatura(sum, escola, QStringLiteral("Diretor"), 3 * w / 4 - largura / 2, 26, largura,
                           QStringLiteral("Reg nº "), QStringLiteral("Aut nº "));
    sum.altura(40);
    r->dados(alunos);
    return r;
}

} // namespace AtaFinal
