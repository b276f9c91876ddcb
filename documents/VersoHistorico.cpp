/*
 * Builds the landscape back page of a school transcript as a Relatorio: fixed texts in the title
 * band, rows in a single detail band and the certificate in the summary. Each row is a map with a
 * "Tipo" key, and soNoTipo ties every group of detail items to one kind, so the same band serves
 * captions, year blocks, the transfer and its marks. anos and transferencia each add items to that
 * band and append rows to a shared list, so their call order fixes the row order. The list is
 * handed to the report after both have run.
 */
#include "VersoHistorico.h"

#include "FonteImpressao.h"

namespace {

constexpr double LarguraPagina = 277;
constexpr double AlturaLinha = 4.5;
// A block is one detail row holding all its years, with lines placed from 0 to 19 * 4.5 = 85.5, so
// changing this number changes the height of that row.
constexpr int AnosPorBloco = 20; // year lines kept together on one page
constexpr int ColunasEducacaoFisica = 6;

// The kinds of row of the verso, each drawn by the detail items of its kind.
const QString CabecalhoAnos = QStringLiteral("cabAnos");
const QString BlocoAnos = QStringLiteral("anos");
const QString Transferencia = QStringLiteral("transferencia");
const QString CabecalhoItens = QStringLiteral("cabItens");
const QString ItemTransferencia = QStringLiteral("item");

// One entry is one printed line. titulo steps down once per entry, so a longer list pushes the
// physical-education tables lower without other changes.
const QStringList &notaEquivalencia()
{
    static const QStringList t{
        QStringLiteral("A Educação de Jovens e Adultos (EJA) destina-se aos que não tiveram acesso ou continuidade de "
                       "estudos no Ensino Fundamental na idade própria."),
        QStringLiteral("É regulamentada pela Lei Federal nº 9.394/96 (Lei de Diretrizes e Bases da Educação Nacional), "
                       "pelas Diretrizes Curriculares Nacionais da Educação de Jovens e Adultos"),
        QStringLiteral("e pelas resoluções do Conselho de Educação do sistema de ensino, e organiza-se em cinco "
                       "estágios, equivalentes às séries do ensino regular:"),
        QStringLiteral("Estágio I = 1ª série;   Estágio II = 2ª e 3ª séries;   Estágio III = 4ª série;"),
        QStringLiteral("Estágio IV = 5ª e 6ª séries;   Estágio V = 7ª e 8ª séries."),
        QStringLiteral("A aprovação em um estágio promove o aluno ao estágio seguinte ou à série equivalente do ensino "
                       "regular;"),
        QStringLiteral("a aprovação no Estágio V promove ao 1º ano do Ensino Médio.")};
    return t;
}

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
QString data(const QVariant &v)
{
    // A null value, or one that does not convert to a date, gives an invalid QDate and prints as
    // an empty string.
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The items added to a band from 'desde' on show only on rows of one kind (and where their own
// condition, when they have one, holds).
void soNoTipo(Relatorio::Banda &b, size_t desde, const QString &tipo)
{
    // Items are reached by index because the band's vector may move its elements as it grows; the
    // caller notes the size before adding a group and passes it as the start.
    for (size_t i = desde; i < b.m_itens.size(); ++i) {
        Relatorio::Item &it = b.m_itens[i];
        // The item's own condition is copied before mostraSe sets the new one, which then holds
        // that copy. An item must therefore have its own condition set before this function runs.
        auto propria = it.m_mostraSe;
        it.mostraSe([tipo, propria](const Relatorio::Ambiente &a) {
            return a.texto(QStringLiteral("Tipo")) == tipo && (!propria || propria(a));
        });
    }
}

// The note and the physical-education tables, six years to a table.
void titulo(Relatorio &r, const ImpressaoHistorico::Impressao &h)
{
    auto &t = r.titulo();
    t.texto(QStringLiteral("lbEquivalencia"), QStringLiteral("EQUIVALÊNCIA"), {0, 0, LarguraPagina, 5})
        .fonte(9, true)
        .alinha(Qt::AlignCenter);
    // y is the running height of the band: the seven notes take it from 5 to 30.2, and everything
    // below is placed relative to it.
    double y = 5;
    for (int i = 0; i < notaEquivalencia().size(); ++i, y += 3.6)
        t.texto(QStringLiteral("lbNota%1").arg(i + 1), notaEquivalencia().at(i), {0, y, LarguraPagina, 3.6}).fonte(7);

    y += 2;
    t.texto(QStringLiteral("lbEducacaoFisica"), QStringLiteral("EDUCAÇÃO FÍSICA"), {0, y, LarguraPagina, 5})
        .fonte(9, true)
        .alinha(Qt::AlignCenter);
    y += 5.5;
    const QStringList rotulos{QStringLiteral("Ano Letivo"), QStringLiteral("Série/Ano"), QStringLiteral("Aulas Dadas"),
                              QStringLiteral("Frequência")};
    const QStringList idsRotulos{QStringLiteral("lbAnoLetivo"), QStringLiteral("lbSerieAno"),
                                 QStringLiteral("lbAulasDadas"), QStringLiteral("lbFrequencia")};
    const QStringList prefixos{QStringLiteral("Ano"), QStringLiteral("Serie"), QStringLiteral("Aulas"),
                               QStringLiteral("Freq")};
    const QStringList colunas{QStringLiteral("Ano"), QStringLiteral("Serie"), QStringLiteral("aulas"),
                              QStringLiteral("frequencia")};
    constexpr double larguraRotulo = 30, larguraAno = 25;
    const auto &ef = h.educacaoFisica;
    // Rounded up, with at least one table: 6 years give one, 7 years give (7 + 5) / 6 = 2, and no
    // years still give one empty framed table.
    const int tabelas = std::max<qsizetype>(1, (ef.size() + ColunasEducacaoFisica - 1) / ColunasEducacaoFisica);
    for (int tb = 0; tb < tabelas; ++tb) {
        for (int l = 0; l < rotulos.size(); ++l) {
            const double yl = y + l * AlturaLinha;
            t.texto(idsRotulos[l], rotulos[l], {0, yl, larguraRotulo, AlturaLinha}).fonte(7, true).borda().recuo(1);
            for (int c = 0; c < ColunasEducacaoFisica; ++c) {
                // The position runs on across tables, so item names stay unique: the first column
                // of the second table has i = 6 and its year item is "Ano7Sai".
                const int i = tb * ColunasEducacaoFisica + c; // the year's position, from 0
                // Columns past the last year get an empty string but are still drawn, which keeps
                // the grid complete.
                const QString valor = i < ef.size() ? texto(ef[i].value(colunas[l])) : QString();
                t.texto(QStringLiteral("%1%2Sai").arg(prefixos[l]).arg(i + 1), valor,
                        {larguraRotulo + c * larguraAno, yl, larguraAno, AlturaLinha})
                    .fonte(7)
                    .alinha(Qt::AlignCenter)
                    .borda();
            }
        }
        // Four lines of 4.5 and a gap of 1.5 put the next table 19.5 lower.
        y += rotulos.size() * AlturaLinha + 1.5;
    }
    QStringList observacoes;
    // Null remarks are skipped so that they leave no blank line in the joined text.
    for (const QVariantMap &e : ef)
        if (!e.value(QStringLiteral("Observacao")).isNull())
            observacoes << e.value(QStringLiteral("Observacao")).toString();
    t.texto(QStringLiteral("QRMemo2"), observacoes.join(u'\n'), {0, y, LarguraPagina, 4}).fonte(7).estica();
    // The height follows the number of tables: one table ends at y = 57.2, which makes the band
    // 63.2 high.
    t.altura(y + 6);
}

// "REGISTROS COMPLEMENTARES": the caption row, then the years in blocks, the first with the
// student's remark at its right.
void anos(Relatorio &r, const ImpressaoHistorico::Impressao &h, QList<QVariantMap> &linhas)
{
    struct Coluna
    {
        const char *campo, *titulo;
        double x, largura;
    };
    // The columns touch: each x is the previous x plus its width, up to 188 + 12 = 200. The remark
    // starts at 202, so widening a column means moving those after it and xObs as well.
    static const Coluna cols[] = {{"descreve", "Ciclo/Segmento/Série/Ano", 0, 42},
                                  {"Ano", "ANO", 42, 14},
                                  {"Estabelecimento", "Unidade Escolar", 56, 86},
                                  {"Cidade", "Município", 142, 46},
                                  {"Estado", "UF", 188, 12}};
    constexpr double xObs = 202, larguraObs = LarguraPagina - xObs;
    auto &d = r.detalhe();

    size_t desde = d.m_itens.size();
    d.texto(QStringLiteral("lbRegistros"), QStringLiteral("REGISTROS COMPLEMENTARES"), {0, 1, 200, 5}).fonte(9, true);
    // The headings hold accented letters and are read as UTF-8; the field names are plain ASCII
    // and also serve as row keys.
    for (const Coluna &c : cols)
        d.texto(QStringLiteral("cab_") + QLatin1String(c.campo), QString::fromUtf8(c.titulo),
                {c.x, 6, c.largura, AlturaLinha})
            .fonte(7, true)
            .alinha(Qt::AlignCenter)
            .borda();
    d.texto(QStringLiteral("lbObservacoes"), QStringLiteral("OBSERVAÇÕES"), {xObs, 6, larguraObs, AlturaLinha})
        .fonte(7, true)
        .alinha(Qt::AlignCenter)
        .borda();
    soNoTipo(d, desde, CabecalhoAnos);
    linhas << QVariantMap{{QStringLiteral("Tipo"), CabecalhoAnos}};

    // Rounded up, with at least one block: 45 years give (45 + 19) / 20 = 3. With no years a
    // single block without year keys remains, and it still carries the student's remark.
    const int blocos = std::max<qsizetype>(1, (h.anos.size() + AnosPorBloco - 1) / AnosPorBloco);
    const int noPrimeiro = int(std::min<qsizetype>(h.anos.size(), AnosPorBloco));
    desde = d.m_itens.size();
    for (int i = 0; i < AnosPorBloco; ++i) {
        const QString n = QString::number(i);
        for (const Coluna &c : cols) {
            const QString campo = QLatin1String(c.campo);
            const bool esquerda = campo == QLatin1String("descreve") || campo == QLatin1String("Estabelecimento")
                                  || campo == QLatin1String("Cidade");
            // The condition given to mostraSe looks for the key and not for a value. A year with
            // an empty city keeps its framed cell, while lines past the last year have no "Ano"
            // key and draw nothing. The suffix is captured by copy because the condition outlives
            // the loop.
            d.campo(campo, campo + n, {c.x, i * AlturaLinha, c.largura, AlturaLinha})
                .fonte(7)
                .alinha(esquerda ? Qt::AlignLeft : Qt::AlignCenter)
                .borda()
                .recuo(esquerda ? 1 : 0)
                .mostraSe(
                    [n](const Relatorio::Ambiente &a) { return a.registro().contains(QStringLiteral("Ano") + n); });
        }
    }
    soNoTipo(d, desde, BlocoAnos);
    // the remark beside the first block, as tall as its lines (one at least)
    desde = d.m_itens.size();
    // The frame matches the lines of the first block: 12 years give 12 * 4.5 = 54, and no years
    // give one line of 4.5. The "primeiro" flag keeps it off the later blocks.
    d.campo(QStringLiteral("ObsHistorico1"), QStringLiteral("ObsHistorico1"),
            {xObs, 0, larguraObs, std::max(1, noPrimeiro) * AlturaLinha})
        .fonte(7)
        .alinha(Qt::AlignLeft | Qt::AlignTop)
        .estica()
        .borda()
        .recuo(1)
        .mostraSe([](const Relatorio::Ambiente &a) { return a.valor(QStringLiteral("primeiro")).toBool(); });
    // This starts from the new value of desde. Going back to the earlier one would wrap the year
    // items in the same condition a second time.
    soNoTipo(d, desde, BlocoAnos);

    for (int b = 0; b < blocos; ++b) {
        QVariantMap l{{QStringLiteral("Tipo"), BlocoAnos}, {QStringLiteral("primeiro"), b == 0}};
        if (b == 0)
            l.insert(QStringLiteral("ObsHistorico1"), texto(h.aluno.value(QStringLiteral("ObsHistorico1"))));
        for (int i = 0; i < AnosPorBloco && b * AnosPorBloco + i < h.anos.size(); ++i) {
            const ImpressaoHistorico::Ano &a = h.anos[b * AnosPorBloco + i];
            const QString n = QString::number(i);
            l.insert(QStringLiteral("descreve") + n, a.descreve);
            l.insert(QStringLiteral("Ano") + n, QString::number(a.ano));
            l.insert(QStringLiteral("Estabelecimento") + n, texto(a.estabelecimento));
            l.insert(QStringLiteral("Cidade") + n, texto(a.cidade));
            l.insert(QStringLiteral("Estado") + n, texto(a.estado));
        }
        linhas << l;
    }
}

// A transfer in progress and its subject marks.
void transferencia(Relatorio &r, const ImpressaoHistorico::Impressao &h, QList<QVariantMap> &linhas)
{
    // The items are added whether or not there is a transfer; without one, no row of these kinds
    // is appended and so none of them shows.
    auto &d = r.detalhe();
    size_t desde = d.m_itens.size();
    d.texto(QStringLiteral("lbTransferencia"), QStringLiteral("TRANSFERÊNCIA EM CURSO"), {0, 3, 120, 5}).fonte(9, true);
    auto rotulo = [&d](const QString &id, const QString &t, double x, double y, double w) {
        d.texto(id, t, {x, y, w, AlturaLinha}).fonte(8);
    };
    // The identifier doubles as the field name, so it has to equal a key of the transfer row built
    // below.
    auto valor = [&d](const QString &id, double x, double y, double w) {
        d.campo(id, id, {x, y, w, AlturaLinha}).fonte(8, true);
    };
    double y = 8.5;
    rotulo(QStringLiteral("lbRendimento"), QStringLiteral("Rendimento escolar do aluno no ano de"), 0, y, 56);
    valor(QStringLiteral("TransfAno"), 56, y, 12);
    rotulo(QStringLiteral("lbAte"), QStringLiteral("até"), 68, y, 7);
    // The 4 mm boxes sit 0.25 lower than the text, which centres them in a line of 4.5.
    valor(QStringLiteral("DataAte"), 75, y, 22);
    // the course boxes: the field itself, framed
    d.campo(QStringLiteral("QRLabel12"), QStringLiteral("QRLabel12"), {102, y + 0.25, 4, 4})
        .fonte(8, true)
        .alinha(Qt::AlignCenter)
        .borda();
    rotulo(QStringLiteral("lbEja"), QStringLiteral("EJA"), 107, y, 10);
    d.campo(QStringLiteral("QRLabel13"), QStringLiteral("QRLabel13"), {119, y + 0.25, 4, 4})
        .fonte(8, true)
        .alinha(Qt::AlignCenter)
        .borda();
    rotulo(QStringLiteral("lbRegular"), QStringLiteral("REGULAR"), 124, y, 18);
    y += 5.5;
    rotulo(QStringLiteral("lbTurno"), QStringLiteral("Turno:"), 0, y, 11);
    valor(QStringLiteral("Turno"), 11, y, 28);
    rotulo(QStringLiteral("lbSerie"), QStringLiteral("Estágio/Segmento/Série/Ano:"), 42, y, 40);
    valor(QStringLiteral("TransfSerie"), 82, y, 22);
    rotulo(QStringLiteral("lbTurma"), QStringLiteral("Turma:"), 107, y, 11);
    valor(QStringLiteral("Turma"), 118, y, 22);
    rotulo(QStringLiteral("lbNumero"), QStringLiteral("Nº:"), 143, y, 7);
    valor(QStringLiteral("Numero"), 150, y, 15);
    soNoTipo(d, desde, Transferencia);

    // the marks' heading
    desde = d.m_itens.size();
    // The four units fill the space between the two positions: 70 + 4 * 30 = 190. The item cells
    // below reuse these constants, which keeps them under their headings.
    constexpr double xUnidades = 70, larguraUnidade = 30, xFaltas = 190;
    d.texto(QStringLiteral("lbComponentesT"), QStringLiteral("COMPONENTES CURRICULARES"), {0, 2, xUnidades, 9})
        .fonte(7, true)
        .alinha(Qt::AlignCenter)
        .borda();
    // Each unit has two stacked cells of 4.5, together as high as the 9 of the headings on either
    // side.
    for (int u = 1; u <= 4; ++u) {
        const double x = xUnidades + (u - 1) * larguraUnidade;
        d.texto(QStringLiteral("lbUnidade%1").arg(u), QStringLiteral("%1ª Unidade").arg(u), {x, 2, larguraUnidade, 4.5})
            .fonte(7, true)
            .alinha(Qt::AlignCenter)
            .borda();
        d.texto(QStringLiteral("lbNC%1").arg(u), QStringLiteral("N/C"), {x, 6.5, larguraUnidade, 4.5})
            .fonte(7)
            .alinha(Qt::AlignCenter)
            .borda();
    }
    d.texto(QStringLiteral("lbFaltas"), QStringLiteral("Nº de Faltas"), {xFaltas, 2, 20, 9})
        .fonte(7)
        .alinha(Qt::AlignCenter)
        .borda();
    d.texto(QStringLiteral("lbAulasDadasT"), QStringLiteral("Aulas Dadas"), {xFaltas + 20, 2, 20, 9})
        .fonte(7)
        .alinha(Qt::AlignCenter)
        .borda();
    d.texto(QStringLiteral("lbObservacoesT"), QStringLiteral("OBSERVAÇÕES"),
            {xFaltas + 40, 2, LarguraPagina - xFaltas - 40, 9})
        .fonte(7, true)
        .alinha(Qt::AlignCenter)
        .borda();
    soNoTipo(d, desde, CabecalhoItens);

    // a subject's marks
    desde = d.m_itens.size();
    // These cells start at 0 and are one line high, so that consecutive subject rows join into a
    // table.
    d.campo(QStringLiteral("Disciplina1"), QStringLiteral("Disciplina1"), {0, 0, xUnidades, AlturaLinha})
        .fonte(7)
        .borda()
        .recuo(1);
    for (int u = 1; u <= 4; ++u) {
        const QString c = QStringLiteral("Unidade%1").arg(u);
        d.campo(c, c, {xUnidades + (u - 1) * larguraUnidade, 0, larguraUnidade, AlturaLinha})
            .fonte(7)
            .alinha(Qt::AlignCenter)
            .borda();
    }
    d.campo(QStringLiteral("Faltas"), QStringLiteral("Faltas"), {xFaltas, 0, 20, AlturaLinha})
        .fonte(7)
        .alinha(Qt::AlignCenter)
        .borda();
    d.campo(QStringLiteral("Aulasdadas"), QStringLiteral("Aulasdadas"), {xFaltas + 20, 0, 20, AlturaLinha})
        .fonte(7)
        .alinha(Qt::AlignCenter)
        .borda();
    d.campo(QStringLiteral("Observacao"), QStringLiteral("Observacao"),
            {xFaltas + 40, 0, LarguraPagina - xFaltas - 40, AlturaLinha})
        .fonte(7)
        .borda()
        .recuo(1);
    soNoTipo(d, desde, ItemTransferencia);

    if (h.transferencia) {
        const QVariantMap &t = *h.transferencia;
        // "Tipo" has two meanings here: in the transfer record it is the course, "E" or "R", and
        // in a report row it is the kind of row. The course is read out first and kept only as an
        // "X" in one of the two boxes; another value leaves both empty.
        const QString tipo = texto(t.value(QStringLiteral("Tipo")));
        linhas << QVariantMap{
            {QStringLiteral("Tipo"), Transferencia},
            {QStringLiteral("TransfAno"), texto(t.value(QStringLiteral("Ano")))},
            {QStringLiteral("DataAte"), data(t.value(QStringLiteral("DataAte")))},
            {QStringLiteral("QRLabel12"), tipo == QStringLiteral("E") ? QStringLiteral("X") : QString()},
            {QStringLiteral("QRLabel13"), tipo == QStringLiteral("R") ? QStringLiteral("X") : QString()},
            {QStringLiteral("Turno"), texto(t.value(QStringLiteral("Turno")))},
            {QStringLiteral("TransfSerie"), texto(t.value(QStringLiteral("Serie")))},
            {QStringLiteral("Turma"), texto(t.value(QStringLiteral("Turma")))},
            {QStringLiteral("Numero"), texto(t.value(QStringLiteral("Numero")))}};
    }
    // The marks depend on their own list and not on the transfer record, and their heading is
    // added only when there is at least one subject.
    if (!h.itensTransferencia.isEmpty()) {
        linhas << QVariantMap{{QStringLiteral("Tipo"), CabecalhoItens}};
        // Each item is a copy, so writing the row kind into it leaves the caller's data unchanged.
        // The other keys pass through as they are and must carry the field names used above.
        for (QVariantMap i : h.itensTransferencia) {
            i.insert(QStringLiteral("Tipo"), ItemTransferencia);
            linhas << i;
        }
    }
}

// The certificate: its sentence laid out as one line of text, item after item.
void certificado(Relatorio &r, const ImpressaoHistorico::Impressao &h, const ListaImpressa::Escola &e,
                 const QDate &hoje)
{
    auto &s = r.sumario();
    s.texto(QStringLiteral("lbCertificado"), QStringLiteral("CERTIFICADO"), {0, 4, LarguraPagina, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);

    // the course and year of the last year listed; the name as the year rows carry it
    const ImpressaoHistorico::Ano ultimo = h.anos.isEmpty() ? ImpressaoHistorico::Ano{} : h.anos.last();
    const QString curso = ultimo.descreve;
    const QString ano = QString::number(ultimo.ano);
    const QString nome = texto(ultimo.aluno1);
    // A transfer record is what switches the sentence from a completed year to one still in
    // progress.
    const QString situacao = h.transferencia ? QStringLiteral("esta cursando a/o") : QStringLiteral("concluiu a/o");

    const QFont normal = FonteImpressao(QStringLiteral("Arial"), 10);
    const QFont negrito = FonteImpressao(QStringLiteral("Arial"), 10, true);
    struct Parte
    {
        QString id, texto;
        bool negrito;
    };
    // Parts are placed one after another: each starts where the measured width of the previous
    // text ends, plus 1.2 mm. Measuring uses the same font the part is printed in, so bold parts
    // get their real width.
    auto frase = [&](double y, const QList<Parte> &partes) {
        double x = 0;
        for (int i = 0; i < partes.size(); ++i) {
            const Parte &p = partes[i];
            const QFont &f = p.negrito ? negrito : normal;
            const bool ultima = i == partes.size() - 1;
            // the last part runs to the margin and wraps there
            const double w = ultima ? std::max(20.0, LarguraPagina - x) : LarguraTextoMm(p.texto, f) + 1.2;
            auto &it = s.texto(p.id, p.texto, {x, y, w, 5.5}).fonte(f);
            if (ultima)
                it.estica();
            x += w;
        }
    };
    frase(14, {{QStringLiteral("lbCertificamos"), QStringLiteral("Certificamos que "), false},
               {QStringLiteral("NomeAluno"), nome, true}});
    frase(20,
          {{QStringLiteral("QRLabel31"), situacao, false},
           {QStringLiteral("CursoAluno"), curso, true},
           {QStringLiteral("lbEnsinoFundamental"), QStringLiteral("do Ensino Fundamental no ano letivo de "), false},
           {QStringLiteral("AnoReferencia"), ano, true},
           {QStringLiteral("lbLeis"),
            QStringLiteral("na forma das Leis de Educação vigentes no País e do Regimento Escolar."), false}});

    // A column that comes back null prints as empty text.
    auto escola = [&e](const char *coluna) { return texto(e.valor(QString::fromLatin1(coluna))); };
    s.texto(QStringLiteral("QRMemo3"),
            escola("Cidade") + u'/' + escola("Estado") + QStringLiteral(", ")
                + hoje.toString(QStringLiteral("dd/MM/yyyy")),
            {0, 29, LarguraPagina, 5.5})
        .fonte(normal)
        .alinha(Qt::AlignRight);

    // Each block is 110 wide, a label of 22 and a value of 88. Starting at 10 and 157, the two end
    // at 120 and 267, which leaves 10 free at both edges of the 277 width. The column names also
    // serve as the identifiers of the value items.
    auto assinatura = [&](double x, const QString &sufixo, const QString &cargo, const char *nomeCol,
                          const char *autCol) {
        s.linha(QStringLiteral("ln") + sufixo, {x, 48, 110, 0});
        s.texto(QStringLiteral("lb") + sufixo, cargo, {x, 49, 22, 5}).fonte(8);
        s.texto(QString::fromLatin1(nomeCol), escola(nomeCol), {x + 22, 49, 88, 5}).fonte(8, true);
        s.texto(QStringLiteral("lb") + sufixo + QStringLiteral("Aut"), QStringLiteral("Autorização.:"), {x, 54, 22, 5})
            .fonte(8);
        s.texto(QString::fromLatin1(autCol), escola(autCol), {x + 22, 54, 88, 5}).fonte(8);
    };
    assinatura(10, QStringLiteral("Secretario"), QStringLiteral("Secretário(a)"), "Secretario", "SecretarioAutN");
    assinatura(157, QStringLiteral("Diretor"), QStringLiteral("Diretor(a) - "), "Diretor", "DiretorRegN");
    s.altura(60);
}

} // namespace

std::unique_ptr<Relatorio> TF_Historico1_1v(const ImpressaoHistorico::Impressao &h, const ListaImpressa::Escola &escola,
                                            const QDate &hoje)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Histórico Escolar - Verso"));
    r->paisagem().fontePadrao(FonteImpressao(QStringLiteral("Arial"), 8));
    r->semRegistrosImprime();
    titulo(*r, h);
    QList<QVariantMap> linhas;
    // This appends the caption row and at least one block, so the list is never empty.
    anos(*r, h, linhas);
    transferencia(*r, h, linhas);
    certificado(*r, h, escola, hoje);
    // The rows are set last, once both functions have finished appending to the list.
    r->dados(linhas);
    return r;
}
