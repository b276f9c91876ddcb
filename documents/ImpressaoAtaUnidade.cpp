/*
 * Builds the rows of a class's results per period and lays them out as a batch of landscape
 * documents. monta reads the enrolled students and their grade rows, joins them in memory and
 * returns one map per student; ata turns those maps into one document for each ten subjects. The
 * two meet through the field names in the maps, the marks under names made by campo, so both need
 * the same subject list in the same order. monta reports a failed read through its erro argument;
 * ata takes rows already read and uses the database for the school record.
 */
#include "ImpressaoAtaUnidade.h"

#include "CelulasAtaUnidade.h"
#include "Comando.h"
#include "ListaImpressa.h"
#include "Relatorio.h"

#include <QHash>
#include <algorithm>

namespace AtaUnidade {

namespace {

using CelulasAtaUnidade::Periodos;

// Subjects per document. It is also the row count of IdsCelulas, so a change here needs a new row
// of cell ids for each added column.
constexpr int PorBanda = 10;
constexpr double Margem = 6.35;
// The width is tied to the page: ten subjects of five periods take 10 * 5 * 4.6 = 230, and what is
// left of the usable width becomes the name column.
constexpr double LarguraCelula = 4.6;
constexpr double AlturaLinha = 4;
constexpr double AlturaTituloDisciplina = 7.5;
constexpr double AlturaPeriodo = 3.5;

// The cells of the layout by column and period, as the layout names them.
constexpr int IdsCelulas[PorBanda][Periodos] = {
    {47, 48, 49, 50, 51}, {42, 43, 44, 45, 46}, {2, 8, 3, 4, 5},      {6, 7, 9, 10, 11},    {12, 13, 14, 15, 16},
    {17, 18, 19, 20, 21}, {22, 23, 24, 25, 26}, {27, 28, 29, 30, 31}, {32, 33, 34, 35, 36}, {37, 38, 39, 40, 41}};

// Key of a student and subject pair. The line break between the codes keeps pairs such as 1 and 12
// apart from 11 and 2, which would both give 112 if simply joined.
QString chave(const QVariant &aluno, const QVariant &disciplina)
{
    return aluno.toString() + u'\n' + disciplina.toString();
}

} // namespace

// The block takes 13 units of height from y: the name ends at y + 5, the first number at y + 9 and
// the second at y + 13. quem serves both as the column of the school record and as the stem of the
// element ids, so two signatures in one band need different values of it.
void assinatura(Relatorio::Banda &b, const ListaImpressa::Escola &escola, const QString &quem, double x, double y,
                double largura, const QString &registro, const QString &autorizacao)
{
    b.linha(QStringLiteral("ln") + quem, {x, y, largura, 0});
    b.texto(quem, escola.valor(quem).toString(), {x, y + 0.5, largura, 4.5}).fonte(8, true).alinha(Qt::AlignCenter);
    b.texto(quem + QStringLiteral("RegN"),
            registro + escola.valor(quem + QStringLiteral("RegN")).toString(), {x, y + 5, largura, 4})
        .fonte(8)
        .alinha(Qt::AlignCenter);
    b.texto(quem + QStringLiteral("AutN"),
            autorizacao + escola.valor(quem + QStringLiteral("AutN")).toString(), {x, y + 9, largura, 4})
        .fonte(8)
        .alinha(Qt::AlignCenter);
}

// The subject number counts through the whole curriculum, not within a band: the third period of
// the twelfth subject is Disc12_3, although it prints in column 2 of the second document.
QString campo(int disciplina, int periodo) { return QStringLiteral("Disc%1_%2").arg(disciplina).arg(periodo); }

// Both arguments count from 1 and are not checked, so they must stay within 1 to 10 and 1 to 5.
// The ids do not follow the column order: column 3, period 2 gives QRDBText8.
QString celula(int coluna, int periodo)
{
    return QStringLiteral("QRDBText%1").arg(IdsCelulas[coluna - 1][periodo - 1]);
}

QString encerramento(const QString &secretario)
{
    return QStringLiteral("E para constar eu, ") + secretario
           + QStringLiteral(", secretário(a), lavrei a presente Ata que vai por mim assinada e pelo Diretor da "
                            "Estabelecimento.");
}

// Two reads serve the whole class, and the join is done through a hash instead of one query per
// student. An empty list can mean a class without students or a failed read; only *erro tells them
// apart, and erro may be null.
QList<QVariantMap> monta(const QSqlDatabase &db, const QString &turma, int ano,
                         const QList<ProvaFinal::Disciplina> &disciplinas, QString *erro)
{
    const Valores valores{{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}};
    QString falha;
    const QList<QVariantMap> alunos = linhas(
        db,
        QStringLiteral(
            "select taluno.Codigo, taluno.Aluno, taluno.Dispensa01, taluno.Dispensa02, "
            "taluno.Dispensa03 from tmatricula1, taluno where tmatricula1.Aluno = taluno.Codigo "
            "and tmatricula1.Ano = :ano and tmatricula1.Turma = :turma order by taluno.Aluno, tmatricula1.Aluno1"),
        valores, &falha);
    // every grade row of the class's students in the year in one read; of two rows of one
    // student and subject the first made counts
    const QList<QVariantMap> notas =
        falha.isEmpty()
            ? linhas(db,
                     QStringLiteral("select n.Aluno, n.Diciplina, n.Nota1, n.Nota2, n.Nota3, n.Nota4, n.Nota5 "
                                    "from tnota n where n.Ano = :ano and n.Aluno in (select m.Aluno from tmatricula1 m "
                                    "where m.Turma = :turma and m.Ano = :ano) order by n.Codigo"),
                     valores, &falha)
            : QList<QVariantMap>();
    // The grade read is skipped once the student read has failed, so falha still holds the first
    // message here.
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return {};
    }
    QHash<QString, CelulasAtaUnidade::LinhaNota> porChave;
    for (const QVariantMap &n : notas) {
        const QString k = chave(n.value(QStringLiteral("Aluno")), n.value(QStringLiteral("Diciplina")));
        // The rows come in order of Codigo, so skipping a key already present is what makes the
        // first row count. A plain insert would let the last one win.
        if (porChave.contains(k))
            continue;
        CelulasAtaUnidade::LinhaNota l;
        l.disciplina = n.value(QStringLiteral("Diciplina")).toString();
        for (int m = 0; m < Periodos; ++m)
            l.notas[size_t(m)] = n.value(QStringLiteral("Nota%1").arg(m + 1));
        porChave.insert(k, l);
    }
    QList<QVariantMap> r;
    r.reserve(alunos.size());
    for (const QVariantMap &a : alunos) {
        const QString codigo = a.value(QStringLiteral("Codigo")).toString();
        QVariantMap linha{{QStringLiteral("Aluno"), codigo},
                          {QStringLiteral("Aluno1"), a.value(QStringLiteral("Aluno"))}};
        // Only codes that are not null enter this list, which is what the cell rules receive. The
        // row itself keeps all three fields, null or not.
        QStringList dispensas;
        for (int d = 1; d <= 3; ++d) {
            const QVariant v = a.value(QStringLiteral("Dispensa0%1").arg(d));
            linha.insert(QStringLiteral("dispensa0%1").arg(d), v);
            if (!v.isNull())
                dispensas << v.toString();
        }
        for (int s = 0; s < disciplinas.size(); ++s) {
            const auto achada = porChave.constFind(chave(codigo, disciplinas[s].codigo));
            // A student without a grade row for the subject gives a null pointer, and celulas
            // still supplies the five cells. The pointer leads into porChave, which must not
            // change while it is in use.
            const auto cel = CelulasAtaUnidade::celulas(achada == porChave.constEnd() ? nullptr : &*achada, dispensas);
            for (int m = 0; m < Periodos; ++m)
                linha.insert(campo(s + 1, m + 1), cel[size_t(m)]);
        }
        r.append(linha);
    }
    return r;
}

// The rows must come from monta with the same disciplinas, since the column positions are turned
// back into field names here. Each document repeats the title, the students and the signatures, so
// each can be read alone.
std::unique_ptr<LoteRelatorios> ata(const QSqlDatabase &db, const QString &nomeTurma,
                                    const QList<ProvaFinal::Disciplina> &disciplinas, const QList<QVariantMap> &linhas,
                                    qint64 mediaCentesimos)
{
    const ListaImpressa::Escola escola = ListaImpressa::escola(db);
    const QString titulo = QStringLiteral("Ata de Resultados");
    auto lote = std::make_unique<LoteRelatorios>(titulo);
    // Rounds up: 23 subjects give (23 + 9) / 10 = 3 bands. No subjects give 0, which the lower
    // bound raises to 1, so the students are still printed.
    const int bandas = std::max<int>(1, int((disciplinas.size() + PorBanda - 1) / PorBanda));
    for (int banda = 0; banda < bandas; ++banda) {
        auto r = std::make_unique<Relatorio>(titulo);
        r->paisagem().margens(Margem, Margem, Margem, Margem);
        const double w = r->larguraUtil();
        // The cells are set against the right edge and the name column takes the rest. With a
        // usable width of 284.3, that leaves 54.3 for the name.
        const double xCelulas = w - PorBanda * Periodos * LarguraCelula;

        auto &tit = r->titulo();
        double y = ListaImpressa::cabecalhoCentrado(tit, escola, w,
                                                    {{QStringLiteral("Empresa"), escola.Empresa},
                                                     {QStringLiteral("Cabecalho1"), escola.Cabecalho1},
                                                     {QStringLiteral("Cabecalho2"), escola.Cabecalho2}});
        // The title starts no higher than 21, however short the school header is, and moves down
        // when the header is taller.
        y = std::max(y, 21.0);
        tit.texto(QStringLiteral("lbTitulo"), QStringLiteral("ATA DE RESULTADOS"), {0, y, w, 6})
            .fonte(11, true)
            .alinha(Qt::AlignCenter);
        y += 7;
        tit.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA: "), {0, y, 16, 5}).fonte(9, true);
        tit.texto(QStringLiteral("QRLabel1"), nomeTurma, {16, y, w - 16, 5}).fonte(9, true);
        tit.altura(y + 6);

        auto &col = r->colunas();
        const double alturaColunas = AlturaTituloDisciplina + AlturaPeriodo;
        col.texto(QStringLiteral("cab_Aluno1"), QStringLiteral("NOME DO ALUNO"), {0, 0, xCelulas, alturaColunas})
            .fonte(7, true)
            .borda();
        auto &det = r->detalhe();
        det.campo(QStringLiteral("Aluno1"), QStringLiteral("Aluno1"), {0, 0, xCelulas, AlturaLinha})
            .fonte(6.5)
            .estica()
            .borda();
        for (int c = 0; c < PorBanda; ++c) {
            // In the third band, column 0 is subject 20. With 23 subjects, columns 0 to 2 exist
            // and the other seven are drawn with borders but without text, so the grid keeps its
            // shape.
            const int s = banda * PorBanda + c; // subject of the column, from 0
            const bool existe = s < disciplinas.size();
            const double x = xCelulas + c * Periodos * LarguraCelula;
            col.texto(QStringLiteral("D%1").arg(c + 1), existe ? disciplinas[s].nome : QString(),
                      {x, 0, Periodos * LarguraCelula, AlturaTituloDisciplina})
                .fonte(5.5, true)
                .alinha(Qt::AlignCenter)
                .estica()
                .borda();
            for (int m = 0; m < Periodos; ++m) {
                const QRectF onde(x + m * LarguraCelula, 0, LarguraCelula, AlturaLinha);
                col.texto(QStringLiteral("lbPeriodo%1_%2").arg(c + 1).arg(m + 1), QStringLiteral("%1º").arg(m + 1),
                          {onde.x(), AlturaTituloDisciplina, LarguraCelula, AlturaPeriodo})
                    .fonte(5)
                    .alinha(Qt::AlignCenter)
                    .borda();
                // An empty name marks a column past the curriculum. The two functions below hold
                // their own copy of it, because they are called with a row's data and must not
                // depend on this loop's variables.
                const QString nome = existe ? campo(s + 1, m + 1) : QString();
                det.calculo(
                       celula(c + 1, m + 1),
                       [nome](const Relatorio::Ambiente &a) { return nome.isEmpty() ? QString() : a.texto(nome); },
                       onde)
                    .fonte(5)
                    .alinha(Qt::AlignRight | Qt::AlignVCenter)
                    .borda()
                    .cor([nome, mediaCentesimos](const Relatorio::Ambiente &a) {
                        return !nome.isEmpty() && CelulasAtaUnidade::vermelha(a.texto(nome), mediaCentesimos)
                                   ? QColor(Qt::red)
                                   : QColor(Qt::black);
                    });
            }
        }
        col.altura(alturaColunas);
        det.altura(AlturaLinha);

        // the closing and the signatures after the last student
        auto &sum = r->sumario();
        sum.texto(QStringLiteral("QRLabel26"), encerramento(escola.valor(QStringLiteral("Secretario")).toString()),
                  {0, 4, w, 5})
            .fonte(9)
            .estica();
        // The two blocks are centred on the first and third quarter of the width. They stay apart
        // as long as half the width exceeds 90.
        const double largura = 90;
        assinatura(sum, escola, QStringLiteral("Secretario"), w / 4 - largura / 2, 24, largura);
        assinatura(sum, escola, QStringLiteral("Diretor"), 3 * w / 4 - largura / 2, 24, largura);
        // The signatures start at 24 and need 13, so they end at 37, just inside this height.
        // Moving them or adding a line means raising it.
        sum.altura(38);

        auto &pe = r->rodapePagina();
        pe.texto(QStringLiteral("lbPagina"), QStringLiteral("Página:"), {0, 1, 14, 4}).fonte(8);
        pe.pagina(QStringLiteral("lbNumPagina"), {14, 1, 12, 4}, QStringLiteral("%1")).fonte(8);
        pe.data(QStringLiteral("lbData"), {w - 40, 1, 22, 4}).fonte(8).alinha(Qt::AlignRight | Qt::AlignVCenter);
        pe.hora(QStringLiteral("lbHora"), {w - 16, 1, 16, 4}).fonte(8).alinha(Qt::AlignRight | Qt::AlignVCenter);
        pe.altura(6);

        // Every band gets the full list of students; a band differs only in the fields its cells
        // read.
        r->dados(linhas);
        lote->adiciona(std::move(r));
    }
    return lote;
}

} // namespace AtaUnidade
