/*
 * Lays out reports from made-up rows or a test database and compares what was drawn with what is
 * expected, as a list of items and, in many tests, as text and pictures read back from a PDF. A
 * layout is described band by band, given its rows, and then asked for itens(), whose entries
 * carry id, text, page, row and place in millimetres; the page count is read after that. The tests
 * share no state: each builds its own reports and, where needed, its own database. The listing,
 * PDF, preview and empty-list tests use one common layout.
 */
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "Dataset.h"
#include "FonteImpressao.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "Relatorio.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

using ApoioImpressao::comId;
using ApoioImpressao::png;

namespace {

// Two classes: 60 students of "5º ANO A" (more than a page) and 20 of "5º ANO B",
// which starts on a page of its own. Marks cycle through values around the pass mark.
QList<QVariantMap> alunos()
{
    // 4.994 and 4.995 sit on the two sides of the rounding step: with two decimals they become
    // 4.99 and 5.00, so one is below the pass mark as printed and the other is not.
    static const double notas[] = {7.5, 4.994, 4.995, 5.0, 10.0, 3.25};
    QList<QVariantMap> linhas;
    for (int i = 0; i < 80; ++i) {
        QVariantMap m;
        m[QStringLiteral("Turma1")] = i < 60 ? QStringLiteral("5º ANO A") : QStringLiteral("5º ANO B");
        m[QStringLiteral("Aluno1")] = QStringLiteral("ALUNO %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        // The six marks repeat, so row 60, the first of the second class, starts again at 7.5 (60
        // % 6 = 0).
        m[QStringLiteral("Nota")] = notas[i % 6];
        // Values above a thousand make the thousands separator appear in the printed column.
        m[QStringLiteral("Taxa")] = 1234.5 + i;
        // Row 10 alone has a remark, long enough to wrap; its neighbours with an empty one give
        // the normal row height to compare with.
        m[QStringLiteral("Obs")] = i == 10
            ? QStringLiteral("Transferido em março para outra escola da rede municipal, com todos os "
                             "documentos entregues à família no mesmo dia da solicitação feita. A família "
                             "recebeu também o histórico escolar, a declaração de transferência e a ficha "
                             "individual do aluno, conferidos pela secretaria.")
            : QString();
        linhas.append(m);
    }
    return linhas;
}

void montaListagem(Relatorio &rel, const QList<QVariantMap> &linhas)
{
    // Cabecalho3 and the right logo are left unset on purpose: listagemItens checks that nothing
    // is drawn for them.
    Relatorio::Escola e;
    e.Empresa = QStringLiteral("ESCOLA MUNICIPAL PROFESSORA ARACI");
    e.Cabecalho1 = QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO");
    e.Cabecalho2 = QStringLiteral("Rua das Flores, 100");
    e.logo = png(40, 40);
    rel.escola(e);
    auto &cab = rel.cabecalhoPagina();
    // The numbers are left, top, width and height in millimetres within the band. A width of 0
    // takes the room up to the margin, and a height of 0 leaves it to the content.
    cab.texto("lbTitulo", QStringLiteral("Relação de Notas"), {0, 0, 0, 7}).fonte(12, true).alinha(Qt::AlignCenter);
    cab.data("lbData", {0, 0, 25, 7});
    // A column makes two items: the value, with the field's name as its id, and the heading, with
    // "cab_" before that name.
    rel.coluna(QStringLiteral("Aluno"), QStringLiteral("Aluno1"), 60);
    // The limit is compared with the mark as rounded by casas(2), not with the stored value.
    rel.coluna(QStringLiteral("Nota"), QStringLiteral("Nota"), 20, Qt::AlignRight).casas(2).vermelhoAbaixo(5.0);
    rel.coluna(QStringLiteral("Taxa"), QStringLiteral("Taxa"), 30, Qt::AlignRight).casas(2);
    // The columns take 60 + 20 + 30 = 110 mm. The remark starts 5 mm further on and ends at 115 +
    // 75 = 190 mm, the same width as the footer line.
    rel.detalhe().campo("Obs", QStringLiteral("Obs"), {115, 0, 75, 0}).estica();
    // This is the usual height of a row, not a limit: the row with the long remark grows past it.
    rel.detalhe().altura(6);
    // alunos() gives the rows of a class together, so the two values of this field make two
    // groups.
    auto &g = rel.grupo(QStringLiteral("Turma1"));
    g.quebraPagina();
    g.cabecalho().campo("gTurma", QStringLiteral("Turma1"), {0, 1, 0, 6}).fonte(10, true);
    g.rodape().texto("lbTotal", QStringLiteral("Soma das notas da turma:"), {0, 0, 60, 6});
    // A total in a group's footer covers that group's rows only, while the same kind of item in
    // the summary covers the whole report.
    g.rodape().soma("gSoma", QStringLiteral("Nota"), {60, 0, 20, 6}).alinha(Qt::AlignRight);
    g.rodape().contagem("gQtd", {85, 0, 20, 6});
    rel.sumario().texto("lbGeral", QStringLiteral("Alunos listados:"), {0, 2, 40, 6});
    rel.sumario().contagem("qtdGeral", {40, 2, 20, 6});
    // This id differs from the "Obs" of the detail band only by case. Tests look up both, so ids
    // must be compared with case in mind.
    rel.sumario().html("obs", QStringLiteral("<p><b>Observação:</b> fim da <i>lista</i></p>"), {0, 9, 0, 0});
    rel.rodapePagina().linha("lnRodape", {0, 0, 190, 0});
    rel.rodapePagina().pagina("lbPagina", {130, 1, 60, 5}).alinha(Qt::AlignRight);
    rel.dados(linhas);
}

} // namespace

// Qt Test runs a slot once for each row of the "_data" slot with its name. A failed check leaves
// the slot at once, so the checks after it are not reached.
class TesteRelatorio : public QObject
{
    Q_OBJECT
private slots:
    void listagemItens();
    void listagemPdf_data();
    void listagemPdf();
    void visualizacao();
    void listaVazia();
    void escolaECamposDoBanco();
    void textoRicoERtf();
    void bandaQueSegueODetalhe();
    void itensPorTipoDeLinha();
    void fontesDosLayouts_data();
    void fontesDosLayouts();
    void textoMaiorQueAPagina_data();
    void textoMaiorQueAPagina();
    void textosMaioresQueAPaginaEmLinhas();
    void imagensDecodificadasUmaVez();
    void imagemQueOcupaOQuadro();
    void loteDeDocumentos();
    void listaImpressaPelaLargura_data();
    void listaImpressaPelaLargura();
    void letrasDeMuitasEscritas();
    void datasNaColuna_data();
    void datasNaColuna();
};

void TesteRelatorio::listagemItens()
{
    const QList<QVariantMap> linhas = alunos();
    Relatorio rel(QStringLiteral("Relação de Notas"));
    montaListagem(rel, linhas);
    // The pages are laid out here; the page count below belongs to this layout.
    const auto itens = rel.itens();
    QCOMPARE(rel.paginas(), 3);

    // school header, title and page number on every page
    for (int pg = 1; pg <= 3; ++pg) {
        // Id and text are joined as "id=text", so one lookup checks that the right item holds the
        // right words on this page.
        QStringList vistos;
        for (const auto &d : itens)
            if (d.pagina == pg)
                vistos << d.id + QLatin1Char('=') + d.texto;
        QVERIFY2(vistos.contains(QStringLiteral("Empresa=ESCOLA MUNICIPAL PROFESSORA ARACI")), qPrintable(QString::number(pg)));
        QVERIFY(vistos.contains(QStringLiteral("Cabecalho1=SECRETARIA MUNICIPAL DE EDUCAÇÃO")));
        QVERIFY(vistos.contains(QStringLiteral("lbTitulo=Relação de Notas")));
        QVERIFY(vistos.contains(QStringLiteral("cab_Aluno1=Aluno")));
        QVERIFY(vistos.contains(QStringLiteral("lbPagina=Página %1 de 3").arg(pg)));
        // A picture has no text, so its entry ends at the equals sign.
        QVERIFY(vistos.contains(QStringLiteral("logo=")));
    }
    QVERIFY(comId(itens, QStringLiteral("logodireita")).isEmpty());   // no picture, nothing drawn
    QVERIFY(comId(itens, QStringLiteral("Cabecalho3")).isEmpty());
    // The date printed changes from day to day, so only its shape is checked.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"))
                .match(comId(itens, QStringLiteral("lbData")).first().texto).hasMatch());

    // every row once, in order; class A over pages 1-2, class B alone on page 3
    const auto nomes = comId(itens, QStringLiteral("Aluno1"));
    QCOMPARE(nomes.size(), 80);
    for (int i = 0; i < 80; ++i) {
        // "linha" is the row's index in the data, counted from 0 across pages and groups.
        QCOMPARE(nomes[i].linha, i);
        QCOMPARE(nomes[i].texto, linhas[i][QStringLiteral("Aluno1")].toString());
        // Sixty rows of 6 mm need 360 mm, more than the 297 mm of an A4 page, while the twenty
        // rows of class B need 120 mm and fit on one.
        QVERIFY(i < 60 ? (nomes[i].pagina == 1 || nomes[i].pagina == 2) : nomes[i].pagina == 3);
        if (i > 0)
            QVERIFY(nomes[i].pagina >= nomes[i - 1].pagina);
    }
    QCOMPARE(nomes.first().pagina, 1);
    QCOMPARE(nomes[59].pagina, 2);

    // rows stay between the column header and the page footer, without overlapping
    const auto cabCol = comId(itens, QStringLiteral("cab_Aluno1"));
    const auto linhasRodape = comId(itens, QStringLiteral("lnRodape"));
    // There is one column header and one footer line per page, in page order, which lets the loop
    // below use page number minus one as their index.
    QCOMPARE(linhasRodape.size(), 3);
    for (int i = 0; i < 80; ++i) {
        const int pg = nomes[i].pagina;
        // The hundredth of a millimetre allows for rounding in the positions.
        QVERIFY(nomes[i].mm.top() >= cabCol[pg - 1].mm.bottom() - 0.01);
        QVERIFY(nomes[i].mm.bottom() <= linhasRodape[pg - 1].mm.top() + 0.01);
        // Tops can be compared only within a page, as they start again from the top on the next
        // one.
        if (i > 0 && nomes[i - 1].pagina == pg)
            QVERIFY(nomes[i].mm.top() >= nomes[i - 1].mm.bottom() - 0.01);
    }
    // the long remark wraps (over more lines than any sans face needs for it) and its row grows
    const auto obs = comId(itens, QStringLiteral("Obs"));
    // An empty remark is listed as well, so the index in this list is the row's index.
    QVERIFY(obs[10].mm.height() > 2 * obs[9].mm.height());
    // The step from row 10 to row 11 is the height of the grown row, and the step from 9 to 10
    // that of a normal one. It works because the three are near the top of the same page.
    QVERIFY(nomes[11].mm.top() - nomes[10].mm.top() > 2 * (nomes[10].mm.top() - nomes[9].mm.top()));

    // marks: two decimals, red below 5.00 on the value rounded to two decimals
    const auto notas = comId(itens, QStringLiteral("Nota"));
    // The third mark, 4.995, prints as 5.00 and must not be red, although the stored value is
    // below 5.
    const QStringList textos = {"7.50", "4.99", "5.00", "5.00", "10.00", "3.25"};
    const QList<bool> vermelhas = {false, true, false, false, false, true};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(notas[i].texto, textos[i]);
        QCOMPARE(notas[i].cor == QColor(Qt::red), vermelhas[i]);
    }
    // Row 0 holds 1234.5: a comma separates the thousands and a zero fills the second decimal.
    QCOMPARE(comId(itens, QStringLiteral("Taxa"))[0].texto, QStringLiteral("1,234.50"));

    // group header and footer per class, with its own totals
    const auto turmas = comId(itens, QStringLiteral("gTurma"));
    QCOMPARE(turmas.size(), 2);
    QCOMPARE(turmas[1].texto, QStringLiteral("5º ANO B"));
    QCOMPARE(turmas[1].pagina, 3);
    // The expected totals add the stored marks, not the printed ones. For class A that is ten
    // times 35.739, or 357.39; adding the rounded marks would give 357.40 and fail.
    double somaA = 0, somaB = 0;
    for (int i = 0; i < 80; ++i)
        (i < 60 ? somaA : somaB) += linhas[i][QStringLiteral("Nota")].toDouble();
    const auto somas = comId(itens, QStringLiteral("gSoma"));
    QCOMPARE(somas.size(), 2);
    QCOMPARE(somas[0].texto, Numeros::formata(somaA, 2));
    QCOMPARE(somas[1].texto, Numeros::formata(somaB, 2));
    // The footer comes after the class's last row, which is on page 2.
    QCOMPARE(somas[0].pagina, 2);
    const auto qtds = comId(itens, QStringLiteral("gQtd"));
    QCOMPARE(qtds[0].texto, QStringLiteral("60"));
    QCOMPARE(qtds[1].texto, QStringLiteral("20"));
    const auto geral = comId(itens, QStringLiteral("qtdGeral"));
    QCOMPARE(geral.size(), 1);
    QCOMPARE(geral[0].texto, QStringLiteral("80"));
    // The summary follows class B on its page rather than starting another.
    QCOMPARE(geral[0].pagina, 3);
    // Rich text is listed as plain words, without its tags.
    QCOMPARE(comId(itens, QStringLiteral("obs"))[0].texto, QStringLiteral("Observação: fim da lista"));
}

void TesteRelatorio::listagemPdf_data()
{
    QTest::addColumn<bool>("impressora");
    QTest::newRow("arquivo PDF") << false;
    QTest::newRow("impressora") << true;   // the printer path, printing to a PDF file
}

void TesteRelatorio::listagemPdf()
{
    QFETCH(bool, impressora);
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("notas.pdf"));
    Relatorio rel(QStringLiteral("Relação de Notas"));
    montaListagem(rel, alunos());
    // The two ways of output are different calls but have to give the same pages, so all the
    // checks below serve both.
    if (impressora) {
        QPrinter printer(QPrinter::HighResolution);
        // With the PDF format no real printer has to be installed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arq);
        QVERIFY(rel.imprime(&printer));
    } else {
        QVERIFY(rel.pdf(arq));
    }
    const QStringList pg = ApoioImpressao::paginasPdf(arq);
    QCOMPARE(pg.size(), 3);
    QVERIFY(pg[0].contains(QStringLiteral("ESCOLA MUNICIPAL PROFESSORA ARACI")));
    QVERIFY(pg[0].contains(QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO")));
    QVERIFY(pg[0].contains(QStringLiteral("Relação de Notas")));
    // The spaces between columns vary in the extracted text, so the patterns accept any number of
    // them.
    QVERIFY(pg[0].contains(QRegularExpression(QStringLiteral("Aluno\\s+Nota\\s+Taxa"))));
    QVERIFY(pg[0].contains(QRegularExpression(QStringLiteral("ALUNO 001\\s+7\\.50\\s+1,234\\.50"))));
    QVERIFY(pg[0].contains(QStringLiteral("Página 1 de 3")));
    // The sum of class A is 357.39, three digits before the point, followed by the count of 60 on
    // the same line.
    QVERIFY(pg[1].contains(QRegularExpression(QStringLiteral("Soma das notas da turma:\\s+\\d{3}\\.\\d\\d\\s+60"))));
    QVERIFY(pg[2].contains(QStringLiteral("5º ANO B")));
    QVERIFY(pg[2].contains(QRegularExpression(QStringLiteral("ALUNO 080\\s+"))));
    // Student 060 is the last of class A, so the name here would mean that the group did not start
    // a new page.
    QVERIFY(!pg[2].contains(QStringLiteral("ALUNO 060")));
    QVERIFY(pg[2].contains(QRegularExpression(QStringLiteral("Alunos listados:\\s+80"))));
    // the words as read, whatever room the text extraction puts between a font's runs
    QVERIFY(pg[2].simplified().contains(QStringLiteral("Observação: fim da lista")));
    QVERIFY(pg[2].contains(QStringLiteral("Página 3 de 3")));
    // the logo drawn on the three pages is one picture in the file
    int desenhos = 0;
    // The return value counts the pictures stored in the file, and the second argument receives
    // how many times they are drawn.
    QCOMPARE(ApoioImpressao::imagensPdf(arq, &desenhos), 1);
    QCOMPARE(desenhos, 3);
}

void TesteRelatorio::visualizacao()
{
    // the preview owns the report: nothing to keep alive beside it
    std::unique_ptr<QPrintPreviewDialog> dlg;
    {
        // The inner block ends before the preview is shown, so the pages drawn later can only come
        // from the report handed over.
        auto rel = std::make_unique<Relatorio>(QStringLiteral("Relação de Notas"));
        montaListagem(*rel, alunos());
        // previa() takes the report and returns a plain pointer that the caller must delete, or
        // null when there is nothing to show, as listaVazia checks.
        dlg.reset(Relatorio::previa(std::move(rel)));
    }
    QVERIFY(dlg);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Relação de Notas"));
    dlg->show();
    auto *w = dlg->findChild<QPrintPreviewWidget *>();
    QVERIFY(w);
    // This makes the pages at once, so that the count below does not depend on when the window
    // paints.
    w->updatePreview();
    QCOMPARE(w->pageCount(), 3);
    QVERIFY(dlg->findChild<QAction *>(QStringLiteral("salvarPdf")));
    // large enough to read: maximised and, where no window manager maximises it, the screen's
    // available size; the page as wide as the window
    QVERIFY(dlg->windowState() & Qt::WindowMaximized);
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    const auto texto = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // The frame counts here, not just the inside of the window: title bar and borders have to fit
    // on the screen too.
    QVERIFY2(tela.contains(dlg->frameGeometry()),
             qPrintable(texto(dlg->frameGeometry()) + QStringLiteral(" em ") + texto(tela)));
    // The window's size leaves out its frame, so some room is allowed, more in height for the
    // title bar. On an available area of 800 by 600 the least is 720 by 480.
    QVERIFY2(dlg->width() >= tela.width() * 9 / 10 && dlg->height() >= tela.height() * 8 / 10,
             qPrintable(QStringLiteral("%1x%2 em %3x%4")
                            .arg(dlg->width())
                            .arg(dlg->height())
                            .arg(tela.width())
                            .arg(tela.height())));
    QCOMPARE(w->zoomMode(), QPrintPreviewWidget::FitToWidth);
}

void TesteRelatorio::listaVazia()
{
    // Messages raised while this object lives are collected in it, so the test can count them.
    Mensagens::Gravador msgs;
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("vazio.pdf"));
    auto rel = std::make_unique<Relatorio>(QStringLiteral("Relação de Notas"));
    montaListagem(*rel, {});
    QVERIFY(!rel->pdf(arq));
    // A refused report must not leave an empty file behind.
    QVERIFY(!QFile::exists(arq));
    QVERIFY(rel->itens().isEmpty());
    QVERIFY(!Relatorio::previa(std::move(rel)));
    // Three attempts were made, pdf(), itens() and previa(), and each one raised the message once.
    QCOMPARE(msgs.textos(), QStringList(3, QStringLiteral("Não existe Registros para serem exibidos.")));

    // a layout that prints without rows: its bands alone, the count 0, no message
    msgs.limpa();
    auto carta = std::make_unique<Relatorio>(QStringLiteral("Relação de Notas"));
    montaListagem(*carta, {});
    // From here on an empty list is a valid document: page bands and summary are drawn, while
    // detail and group bands are not, as there is no row to start them.
    carta->semRegistrosImprime();
    const auto itens = carta->itens();
    const auto ids = ApoioImpressao::porId(itens);
    QCOMPARE(ids.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Relação de Notas")});
    // The count is printed as 0 and not left blank.
    QCOMPARE(ids.value(QStringLiteral("qtdGeral")), QStringList{QStringLiteral("0")});
    QVERIFY(!ids.contains(QStringLiteral("Aluno1")));
    QVERIFY(!ids.contains(QStringLiteral("gTurma")));
    QCOMPARE(carta->paginas(), 1);
    QVERIFY(carta->pdf(arq));
    QVERIFY(ApoioImpressao::textoPdf(arq).contains(QStringLiteral("Alunos listados:")));
    QVERIFY(msgs.textos().isEmpty());
}

void TesteRelatorio::escolaECamposDoBanco()
{
    // The school header from tempresa and the rows from a dataset, as the subject list prints.
    BancoTeste banco;
    QSqlQuery q(banco.db());
    // An update that matches no row also succeeds, so it is the check of the school's name further
    // down that shows the values were stored.
    QVERIFY(q.prepare(QStringLiteral("Update tempresa Set Empresa = :e, Cabecalho1 = :c1, Cabecalho2 = :c2, "
                                     "logodireita = :ld Where Codigo = 1")));
    q.bindValue(QStringLiteral(":e"), QStringLiteral("ESCOLA MUNICIPAL VALE VERDE"));
    q.bindValue(QStringLiteral(":c1"), QStringLiteral("PREFEITURA MUNICIPAL"));
    q.bindValue(QStringLiteral(":c2"), QStringLiteral("Ensino Fundamental"));
    q.bindValue(QStringLiteral(":ld"), png(30, 20));
    QVERIFY(q.exec());
    // The rows are inserted neither by code nor by name, so the order printed can only come from
    // the query. By name the codes come out as 3, 2, 1.
    QVERIFY(banco.exec(QStringLiteral("Insert into tdisciplina (Codigo, Disciplina, Abreviatura) values "
                                      "('000002','MATEMÁTICA','MAT'), ('000001','PORTUGUÊS','PORT'), "
                                      "('000003','ARTES','ART')")));
    ConsultaSql disc(banco.nomeConexao(), QStringLiteral("Select * From tdisciplina Order By disciplina"));
    QVERIFY(disc.Open());
    disc.Next();   // a dataset already past its first row is still read from its first row
    // Records are counted from 1, so one step past the first gives 2.
    QCOMPARE(disc.RecNo(), 2);

    Relatorio rel(QStringLiteral("Listagem das Disciplinas"));
    rel.escola(ListaImpressa::escola(banco.db()));
    rel.coluna(QStringLiteral("Cód."), QStringLiteral("Codigo"), 20);
    rel.coluna(QStringLiteral("Descrição da Disciplina"), QStringLiteral("Disciplina"), 100);
    rel.sumario().contagem("qtd", {0, 2, 20, 5});
    rel.dados(disc);
    const auto itens = rel.itens();
    QCOMPARE(comId(itens, QStringLiteral("Empresa"))[0].texto, QStringLiteral("ESCOLA MUNICIPAL VALE VERDE"));
    QCOMPARE(comId(itens, QStringLiteral("Cabecalho2"))[0].texto, QStringLiteral("Ensino Fundamental"));
    const auto logo = comId(itens, QStringLiteral("logodireita"));
    QCOMPARE(logo.size(), 1);
    // An A4 page is 210 mm wide, so a left edge past 150 mm is clearly on the right.
    QVERIFY(logo[0].mm.left() > 150);   // on the right of the page
    QVERIFY(comId(itens, QStringLiteral("logo")).isEmpty());
    QStringList ordem;
    for (const auto &d : comId(itens, QStringLiteral("Disciplina")))
        ordem << d.texto;
    QCOMPARE(ordem, (QStringList{"ARTES", "MATEMÁTICA", "PORTUGUÊS"}));
    // The code is text and keeps its leading zeros.
    QCOMPARE(comId(itens, QStringLiteral("Codigo"))[1].texto, QStringLiteral("000002"));
    QCOMPARE(comId(itens, QStringLiteral("qtd"))[0].texto, QStringLiteral("3"));
}

void TesteRelatorio::textoRicoERtf()
{
    // A document without rows (no detail band) prints; memo texts print as a person reads them;
    // a band asked to start a page does.
    Relatorio rel(QStringLiteral("Ata"));
    rel.paisagem();
    QList<QVariantMap> dados;
    dados.append({{QStringLiteral("memo"),
                   QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                                  "\\f0\\fs20 Reuni\\'e3o do conselho\\par Decis\\u227?o: \\b aprovado\\b0}")}});
    rel.dados(dados);
    // The title band belongs to no row, so its field is read from the single row given to the
    // report.
    rel.titulo().htmlCampo("memo", QStringLiteral("memo"), {0, 0, 0, 0});
    rel.titulo().html("ata", QStringLiteral("<p>Aos <b>dez</b> dias</p><p>do mês</p>"), {0, 20, 0, 0});
    // novaPagina() returns the band, so the text can be added in the same statement. Without it
    // the signatures would follow the minutes on page 1.
    rel.sumario().novaPagina().texto("lbAssina", QStringLiteral("Assinaturas"), {0, 0, 0, 0});
    const auto itens = rel.itens();
    QCOMPARE(comId(itens, QStringLiteral("lbAssina"))[0].pagina, 2);
    QCOMPARE(comId(itens, QStringLiteral("memo"))[0].texto, QStringLiteral("Reunião do conselho\nDecisão: aprovado"));
    QCOMPARE(comId(itens, QStringLiteral("ata"))[0].texto, QStringLiteral("Aos dez dias\ndo mês"));
    // Landscape A4 is 297 mm wide, leaving about 277 mm between 10 mm margins; upright it would be
    // about 190 mm, so 250 tells the two apart.
    QVERIFY(comId(itens, QStringLiteral("ata"))[0].mm.width() > 250); // landscape width

    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("ata.pdf"));
    QVERIFY(rel.pdf(arq));
    const QStringList pg = ApoioImpressao::paginasPdf(arq);
    // One page for the minutes and one for the signatures, with no blank page between.
    QCOMPARE(pg.size(), 2);
    QVERIFY(pg[0].contains(QStringLiteral("Decisão: aprovado")));
    QVERIFY(pg[1].contains(QStringLiteral("Assinaturas")));
    QVERIFY(pg[0].contains(QStringLiteral("Aos dez dias")));
}

// The band that follows each row's detail comes under the detail as it grew, once per row.
void TesteRelatorio::bandaQueSegueODetalhe()
{
    Relatorio rel(QStringLiteral("Conteúdo"));
    QList<QVariantMap> dados;
    // A tall row stands between two short ones: the following band must move down for the 12 lines
    // and come back up for the 3, without keeping the earlier height.
    for (int linhas : {1, 12, 3}) {
        QStringList p;
        for (int i = 1; i <= linhas; ++i)
            p << QStringLiteral("Item %1").arg(i);
        QVariantMap linha;
        linha.insert(QStringLiteral("Professor"), QStringLiteral("PROF %1").arg(linhas));
        linha.insert(QStringLiteral("Conteudo"),
                     QString(QStringLiteral("<p>") + p.join(QStringLiteral("</p><p>")) + QStringLiteral("</p>")));
        dados.append(linha);
    }
    // The height of 0 lets the text grow with its paragraphs; the band below it has to wait for
    // the final height.
    rel.detalhe().htmlCampo("Conteudo", QStringLiteral("Conteudo"), {20, 5, 0, 0});
    rel.detalheSegue().campo("Assina", QStringLiteral("Professor"), {0, 2, 80, 5});
    rel.dados(dados);
    const auto itens = rel.itens();
    const auto textos = comId(itens, QStringLiteral("Conteudo"));
    const auto assinaturas = comId(itens, QStringLiteral("Assina"));
    QCOMPARE(assinaturas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(assinaturas[i].linha, i);
        QCOMPARE(assinaturas[i].texto, dados[i].value(QStringLiteral("Professor")).toString());
        // The signature's own 2 mm offset would not hide a mistake here, as twelve paragraphs are
        // far taller than that.
        QVERIFY(assinaturas[i].mm.top() >= textos[i].mm.bottom() - 0.01);
        if (i > 0)
            QVERIFY(textos[i].mm.top() >= assinaturas[i - 1].mm.bottom() - 0.01);
    }
    // a layout with only the following band still lists its rows
    Relatorio soSegue(QStringLiteral("Assinaturas"));
    soSegue.detalheSegue().campo("Assina", QStringLiteral("Professor"), {0, 0, 80, 5});
    // An empty list is given first to show that the layout does notice the lack of rows; the
    // second call of dados() then replaces it.
    soSegue.dados(QList<QVariantMap>{});
    Mensagens::Gravador msgs;
    QVERIFY(!soSegue.temRegistros());
    soSegue.dados(dados);
    QCOMPARE(comId(soSegue.itens(), QStringLiteral("Assina")).size(), 3);
}

// Rows of two kinds in one band: each item shows on the rows of its kind only, takes no room
// on the others and is not listed there.
void TesteRelatorio::itensPorTipoDeLinha()
{
    Relatorio rel(QStringLiteral("Tipos"));
    auto &d = rel.detalhe();
    // Makes a condition that is true on rows whose "Tipo" is t. The text is captured by value
    // because the condition runs during the layout, when the argument of this call no longer
    // exists.
    auto tipo = [](const QString &t) {
        return [t](const Relatorio::Ambiente &a) { return a.texto(QStringLiteral("Tipo")) == t; };
    };
    // Heading and name share the same corner of the band. They never meet, because no row has both
    // types.
    d.texto(QStringLiteral("lbCabecalho"), QStringLiteral("CABEÇALHO"), {0, 0, 50, 12}).mostraSe(tipo(QStringLiteral("c")));
    d.campo(QStringLiteral("Nome"), QStringLiteral("Nome"), {0, 0, 50, 5}).mostraSe(tipo(QStringLiteral("l")));
    d.campo(QStringLiteral("Obs"), QStringLiteral("Obs"), {50, 0, 50, 5});
    // The two name rows have no "Obs" at all. A missing field prints as empty text and the item is
    // still listed, which gives the three entries checked at the end.
    rel.dados({{{QStringLiteral("Tipo"), QStringLiteral("c")}, {QStringLiteral("Obs"), QStringLiteral("a")}},
               {{QStringLiteral("Tipo"), QStringLiteral("l")}, {QStringLiteral("Nome"), QStringLiteral("ANA")}},
               {{QStringLiteral("Tipo"), QStringLiteral("l")}, {QStringLiteral("Nome"), QStringLiteral("BIA")}}});
    const auto itens = rel.itens();
    const auto cab = comId(itens, QStringLiteral("lbCabecalho"));
    QCOMPARE(cab.size(), 1);
    QCOMPARE(cab.first().linha, 0);
    const auto nomes = comId(itens, QStringLiteral("Nome"));
    QCOMPARE(nomes.size(), 2);
    QCOMPARE(nomes[0].texto, QStringLiteral("ANA"));
    QCOMPARE(nomes[0].linha, 1);
    // the heading's row is as tall as its heading, a name's row as tall as the name
    QVERIFY(qAbs(nomes[0].mm.top() - cab.first().mm.top() - 12.0) < 0.01);
    // Were the hidden heading still counted, this step would be 12 mm like the one above instead
    // of 5.
    QVERIFY(qAbs(nomes[1].mm.top() - nomes[0].mm.top() - 5.0) < 0.01);
    QCOMPARE(comId(itens, QStringLiteral("Obs")).size(), 3);   // an item without condition: every row
}

// The fonts the layouts ask for, installed or not: the size asked for, and a bold face for
// the rounded family, which is bold by itself.
void TesteRelatorio::fontesDosLayouts_data()
{
    QTest::addColumn<QString>("familia");
    QTest::addColumn<bool>("negrito");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("Arial") << "Arial" << false << false;
    QTest::newRow("Arial negrito") << "Arial" << true << true;
    // Bold is not asked for here and still expected, as the name of the family already implies it.
    QTest::newRow("Arial Rounded MT Bold") << "Arial Rounded MT Bold" << false << true;
}

void TesteRelatorio::fontesDosLayouts()
{
    QFETCH(QString, familia);
    QFETCH(bool, negrito);
    QFETCH(bool, esperado);
    const QFont f = FonteImpressao(familia, 20, negrito);
    // Replacing a family that is not installed must not change the size.
    QCOMPARE(f.pointSizeF(), 20.0);
    QCOMPARE(f.bold(), esperado);
    // QFont holds what was asked for, QFontInfo what the machine really gives; the bold face has
    // to be there in both.
    QCOMPARE(QFontInfo(f).bold(), esperado);
    // drawn in a family the machine has
    QVERIFY(QFontDatabase::hasFamily(QFontInfo(f).family()));
}

void TesteRelatorio::textoMaiorQueAPagina_data()
{
    QTest::addColumn<bool>("html");
    QTest::newRow("texto rico") << true;
    QTest::newRow("texto que estica") << false;
}

void TesteRelatorio::textoMaiorQueAPagina()
{
    // A remark longer than a page goes on over the next pages, nothing cut off or repeated.
    QFETCH(bool, html);
    QStringList esperadas;
    for (int i = 1; i <= 150; ++i)
        esperadas << QStringLiteral("Linha %1 da ata do conselho").arg(i, 3, 10, QLatin1Char('0'));
    Relatorio rel(QStringLiteral("Ata"));
    rel.titulo().texto("lbAta", QStringLiteral("ATA DO CONSELHO DE CLASSE"), {0, 0, 0, 8});
    if (html)
        rel.titulo().html("memo", QStringLiteral("<p>") + esperadas.join(QStringLiteral("</p><p>")) + QStringLiteral("</p>"), {0, 10, 0, 0});
    else
        rel.titulo().texto("memo", esperadas.join(QLatin1Char('\n')), {0, 10, 0, 0}).estica();
    rel.sumario().texto("lbFim", QStringLiteral("Nada mais havendo a tratar"), {0, 2, 0, 6});
    rel.rodapePagina().pagina("lbPagina", {0, 0, 0, 5});
    // The long text is listed once for each page it covers, with the same id and that page's slice
    // of the text.
    const auto itens = rel.itens();
    const auto partes = comId(itens, QStringLiteral("memo"));
    const auto rodapes = comId(itens, QStringLiteral("lbPagina"));
    QVERIFY(partes.size() >= 3);
    // As many footers as slices means that no page is without a piece of the text.
    QCOMPARE(rodapes.size(), partes.size());
    QStringList lidas;
    for (int k = 0; k < partes.size(); ++k) {
        QCOMPARE(partes[k].pagina, k + 1);
        // A slice has to stop above its own page's footer.
        QVERIFY(partes[k].mm.bottom() <= rodapes[k].mm.top() + 0.01);
        // Rich and plain text both come back with a line break between lines, so the same split
        // serves the two cases.
        lidas << partes[k].texto.split(QLatin1Char('\n'));
    }
    // Put together, the slices give the 150 lines in order; a line lost or repeated at a page
    // break would show here.
    QCOMPARE(lidas, esperadas);
    const auto fim = comId(itens, QStringLiteral("lbFim"));
    // The summary goes on under the last slice, on the same page, instead of opening a new one.
    QCOMPARE(fim[0].pagina, int(partes.size()));
    QVERIFY(fim[0].mm.top() >= partes.last().mm.bottom() - 0.01);

    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("ata.pdf"));
    QVERIFY(rel.pdf(arq));
    const QStringList pg = ApoioImpressao::paginasPdf(arq);
    QCOMPARE(pg.size(), int(partes.size()));
    // The pages are joined before counting, so a line drawn at the foot of one page and again at
    // the top of the next would count twice.
    QString tudo;
    for (const QString &t : pg)
        tudo += t;
    for (const QString &l : esperadas)
        QVERIFY2(tudo.count(l) == 1, qPrintable(l));
    QVERIFY(pg.last().contains(QStringLiteral("Linha 150 da ata do conselho")));
}

void TesteRelatorio::textosMaioresQueAPaginaEmLinhas()
{
    // One memo field over several rows, each text longer than a page (two of them alike): every
    // row's own lines in the PDF, each page drawing the slice of its row's text.
    QList<QVariantMap> linhas;
    // The first and third rows carry identical text, so drawing one of them in place of BRUNO, or
    // dropping one as a repeat, would change the counts below.
    for (const char *quem : {"ANA", "BRUNO", "ANA"}) {
        QStringList l;
        // The number is padded to three digits because the test counts matches: "linha 1" would
        // also be found in "linha 10".
        for (int i = 1; i <= 90; ++i)
            l << QStringLiteral("%1 linha %2").arg(QLatin1String(quem)).arg(i, 3, 10, QLatin1Char('0'));
        linhas.append({{QStringLiteral("Texto"), l.join(QLatin1Char('\n'))}});
    }
    Relatorio rel(QStringLiteral("Observações"));
    rel.detalhe().campo("memo", QStringLiteral("Texto"), {0, 0, 0, 0}).estica();
    rel.dados(linhas);
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("memos.pdf"));
    QVERIFY(rel.pdf(arq));
    const QString tudo = ApoioImpressao::textoPdf(arq);
    for (int i = 1; i <= 90; ++i) {
        // Each ANA line appears once for each of the two equal rows, and each BRUNO line once.
        QCOMPARE(tudo.count(QStringLiteral("ANA linha %1").arg(i, 3, 10, QLatin1Char('0'))), 2);
        QCOMPARE(tudo.count(QStringLiteral("BRUNO linha %1").arg(i, 3, 10, QLatin1Char('0'))), 1);
    }
    // the second ANA text starts after BRUNO's last line
    QVERIFY(tudo.lastIndexOf(QStringLiteral("ANA linha 001")) > tudo.indexOf(QStringLiteral("BRUNO linha 090")));
}

void TesteRelatorio::imagensDecodificadasUmaVez()
{
    // A picture field: the same photo in several rows is one picture; another photo is another.
    const QByteArray azul = png(30, 40), verde = png(30, 40, Qt::darkGreen);
    QList<QVariantMap> linhas;
    // Rows with an odd index from 1 to 37 get the first photo, 19 in all, and row 39 gets the
    // other one. The remaining 20 rows have no bytes. Row 39 is tested first, or being odd it
    // would get the common photo.
    for (int i = 0; i < 40; ++i)
        linhas.append({{QStringLiteral("Nome"), QStringLiteral("ALUNO %1").arg(i)},
                       {QStringLiteral("foto"), i == 39 ? verde : (i % 2 ? azul : QByteArray())}});
    Relatorio rel(QStringLiteral("Fotos"));
    Relatorio::Escola e;
    e.Empresa = QStringLiteral("ESCOLA");
    e.logo = azul;   // the same bytes as the photo: one picture for both
    rel.escola(e);
    rel.detalhe().campo("Nome", QStringLiteral("Nome"), {0, 0, 60, 0});
    // The frame of 12 by 16 mm has the proportions of the 30 by 40 picture.
    rel.detalhe().imagemCampo("foto", QStringLiteral("foto"), {70, 0, 12, 16});
    rel.dados(linhas);
    const auto itens = rel.itens();
    QCOMPARE(comId(itens, QStringLiteral("foto")).size(), 20);   // rows without a photo draw nothing
    const int paginas = rel.paginas();
    // Twenty rows of at least 16 mm need 320 mm, more than an A4 page is high.
    QVERIFY(paginas >= 2);
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("fotos.pdf"));
    QVERIFY(rel.pdf(arq));
    int desenhos = 0;
    // Forty rows and the logo come down to two stored pictures, since equal bytes are stored once.
    QCOMPARE(ApoioImpressao::imagensPdf(arq, &desenhos), 2);
    // The 20 photos are drawn once each, and the logo once per page.
    QCOMPARE(desenhos, 20 + paginas);
}

void TesteRelatorio::imagemQueOcupaOQuadro()
{
    // A tall picture in two square frames: kept in proportion it is a narrow strip in the middle
    // of the first; filling its frame it covers the whole second one.
    const QByteArray alta = png(10, 40, Qt::blue);
    Relatorio rel(QStringLiteral("Logos"));
    // Without margins a position in the layout is also the position on the page, so the points
    // tested below can be read straight from the frames.
    rel.margens(0, 0, 0, 0);
    // A picture of 10 by 40 fitted into 40 by 40 mm is 10 mm wide and centred: it covers 35 to 45
    // mm across, so 40 is blue while 22 and 58 are not.
    rel.cabecalhoPagina().imagem("proporcional", alta, {20, 20, 40, 40});
    // Here the frame runs from 100 to 140 mm across and 20 to 60 mm down, and points close to its
    // edges must be blue.
    rel.cabecalhoPagina().imagem("ocupa", alta, {100, 20, 40, 40}).ocupaQuadro();
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("logos.pdf"));
    QVERIFY(rel.pdf(arq));
    QProcess p;
    // An inch has 25.4 mm, so 25.4 dots an inch gives one pixel a millimetre. With -singlefile the
    // program adds no page number to the name, which is why the picture is found as pagina.png.
    // pdftoppm has to be installed on the machine.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), arq, dir.filePath(QStringLiteral("pagina"))});
    QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
    // one pixel a millimetre
    const QImage img(dir.filePath(QStringLiteral("pagina.png")));
    QVERIFY(!img.isNull());
    // The white page is full in blue as well, so the low red is what tells the picture from the
    // paper. The limits leave some room for how the colour is drawn.
    auto azul = [&](double x, double y) { return qBlue(img.pixel(int(x), int(y))) > 200 && qRed(img.pixel(int(x), int(y))) < 80; };
    QVERIFY(azul(40, 40));   // the strip of the picture in proportion
    QVERIFY(!azul(22, 40));  // and nothing beside it
    QVERIFY(!azul(58, 40));
    QVERIFY(azul(102, 40));
    QVERIFY(azul(137, 40));  // the picture across its whole frame
    QVERIFY(azul(120, 58));
}

void TesteRelatorio::loteDeDocumentos()
{
    // One sheet per student; a student without rows is left out and reported, never a message.
    Mensagens::Gravador msgs;
    Relatorio::Escola e;
    e.Empresa = QStringLiteral("ESCOLA MUNICIPAL PROFESSORA ARACI");
    e.logo = png(40, 40);
    // Builds one student's sheet with the given number of marks; 0 makes a sheet without rows. The
    // school is shared by reference, so that the logo has the same bytes in all sheets.
    auto ficha = [&](const QString &aluno, int notas, bool paisagem) {
        auto r = std::make_unique<Relatorio>(aluno);
        r->paisagem(paisagem);
        r->escola(e);
        r->cabecalhoPagina().texto("lbAluno", aluno, {0, 0, 0, 6});
        r->coluna(QStringLiteral("Disciplina"), QStringLiteral("Disciplina"), 60);
        r->coluna(QStringLiteral("Nota"), QStringLiteral("Nota"), 20, Qt::AlignRight).casas(1);
        r->rodapePagina().pagina("lbPagina", {0, 0, 60, 5});
        QList<QVariantMap> linhas;
        for (int i = 0; i < notas; ++i)
            linhas.append({{QStringLiteral("Disciplina"), QStringLiteral("DISCIPLINA %1").arg(i + 1)},
                           {QStringLiteral("Nota"), 5 + i * 0.25}});
        r->dados(linhas);
        return r;
    };
    auto lote = std::make_unique<LoteRelatorios>(QStringLiteral("Boletins"));
    // The bundle takes over the sheet, in the order in which it is to be printed.
    lote->adiciona(ficha(QStringLiteral("ANA"), 3, false));
    lote->adiciona(ficha(QStringLiteral("BRUNO"), 0, false));
    lote->adiciona(ficha(QStringLiteral("CARLA"), 70, true));   // two pages, landscape
    // The sheet without rows is still counted here, and vazios() gives its position, 1, so the
    // caller can tell which student was left out.
    QCOMPARE(lote->documentos(), 3);
    QCOMPARE(lote->vazios(), QList<int>{1});
    QVERIFY(lote->temDocumentos());

    const auto itens = lote->itens();
    const auto alunos = comId(itens, QStringLiteral("lbAluno"));
    QStringList vistos;
    for (const auto &d : alunos)
        vistos << QStringLiteral("%1:%2:%3").arg(d.texto).arg(d.documento).arg(d.pagina);
    // The document number is the position in the bundle, so CARLA stays 2 although BRUNO prints
    // nothing. The page number, in contrast, runs on over the whole bundle.
    QCOMPARE(vistos, (QStringList{"ANA:0:1", "CARLA:2:2", "CARLA:2:3"}));
    QStringList paginas;
    for (const auto &d : comId(itens, QStringLiteral("lbPagina")))
        paginas << d.texto;
    // The printed page numbers start again with each document and count its own pages.
    QCOMPARE(paginas, (QStringList{"Página 1 de 1", "Página 1 de 2", "Página 2 de 2"}));
    QCOMPARE(comId(itens, QStringLiteral("Nota")).first().texto, QStringLiteral("5.0"));
    // The last sheet is CARLA's, in landscape beside an upright one: about 277 mm between the
    // margins.
    QVERIFY(comId(itens, QStringLiteral("lbAluno")).last().mm.width() > 250);   // its own orientation
    QCOMPARE(lote->paginas(), 3);

    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("boletins.pdf"));
    QVERIFY(lote->pdf(arq));
    const QStringList pg = ApoioImpressao::paginasPdf(arq);
    QCOMPARE(pg.size(), 3);
    QVERIFY(pg[0].contains(QStringLiteral("ANA")));
    QVERIFY(pg[1].contains(QStringLiteral("CARLA")));
    QVERIFY(!pg.join(QString()).contains(QStringLiteral("BRUNO")));
    int desenhos = 0;
    QCOMPARE(ApoioImpressao::imagensPdf(arq, &desenhos), 1);   // one logo for the whole bundle
    QCOMPARE(desenhos, 3);

    // The preview takes the bundle over; the variable is empty after this line and must not be
    // used.
    std::unique_ptr<QPrintPreviewDialog> dlg(LoteRelatorios::previa(std::move(lote)));
    QVERIFY(dlg);
    dlg->show();
    auto *w = dlg->findChild<QPrintPreviewWidget *>();
    w->updatePreview();
    QCOMPARE(w->pageCount(), 3);

    // nothing to print: the caller hears it from the bundle
    auto vazio = std::make_unique<LoteRelatorios>(QStringLiteral("Boletins"));
    vazio->adiciona(ficha(QStringLiteral("BRUNO"), 0, false));
    QCOMPARE(vazio->vazios(), QList<int>{0});
    QVERIFY(!vazio->temDocumentos());
    QVERIFY(vazio->itens().isEmpty());
    QVERIFY(!vazio->pdf(dir.filePath(QStringLiteral("nada.pdf"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nada.pdf"))));
    QVERIFY(!LoteRelatorios::previa(std::move(vazio)));
    // This covers the whole test: unlike a single report, a bundle stays silent both with one
    // empty sheet and with nothing to print.
    QVERIFY(msgs.textos().isEmpty());
}

void TesteRelatorio::listaImpressaPelaLargura_data()
{
    QTest::addColumn<bool>("paisagem");
    QTest::addColumn<double>("direita");   // right margin, from the page's left edge (mm)
    // An A4 page is 210 mm wide upright and 297 mm in landscape; with a margin of 10 mm the right
    // edge is at 200 or 287.
    QTest::newRow("retrato") << false << 200.0;
    QTest::newRow("paisagem") << true << 287.0;
}

void TesteRelatorio::listaImpressaPelaLargura()
{
    // A list of the kit: the school header of tempresa without Cabecalho3 and the right logo,
    // the page number and the column line at the right margin of the page it is on.
    QFETCH(bool, paisagem);
    QFETCH(double, direita);
    BancoTeste banco;
    QSqlQuery q(banco.db());
    // The third heading line and the right logo are filled in so that their absence from the list
    // is the list's own choice and not a lack of data. The one value bound to ":l" serves both
    // pictures.
    QVERIFY(q.prepare(QStringLiteral("Update tempresa Set Empresa = 'ESCOLA VALE VERDE', Cabecalho1 = 'PREFEITURA', "
                                     "Cabecalho3 = 'NAO NAS LISTAS', logo = :l, logodireita = :l Where Codigo = 1")));
    q.bindValue(QStringLiteral(":l"), png(20, 20));
    QVERIFY(q.exec());
    auto r = ListaImpressa::nova(QStringLiteral("Listagem"), banco.db(),
                                 paisagem ? ListaImpressa::Orientacao::Paisagem : ListaImpressa::Orientacao::Retrato);
    r->coluna(QStringLiteral("Nome"), QStringLiteral("Nome"), 60);
    // Adds two items at the end of the list: the caption, lbQuantidade, and the number of rows,
    // lbTotal.
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    QList<QVariantMap> linhas;
    // Enough rows for three pages or more in both orientations.
    for (int i = 0; i < 120; ++i)
        linhas.append({{QStringLiteral("Nome"), QStringLiteral("NOME %1").arg(i)}});
    r->dados(linhas);
    const auto itens = r->itens();
    const auto numeros = comId(itens, QStringLiteral("lbNumPagina"));
    QVERIFY(numeros.size() >= 3);
    for (int i = 0; i < numeros.size(); ++i) {
        QCOMPARE(numeros[i].texto, QString::number(i + 1));
        // QCOMPARE allows doubles only a tiny relative difference, so the number has to end at the
        // margin itself.
        QCOMPARE(numeros[i].mm.right(), direita);
        // The caption is an item of its own and must stop before the number starts.
        QVERIFY(comId(itens, QStringLiteral("lbPagina"))[i].mm.right() < numeros[i].mm.left());
    }
    QCOMPARE(comId(itens, QStringLiteral("lnColunas")).first().mm.right(), direita);
    const auto porId = ApoioImpressao::porId(itens);
    // One school name and one left logo for each page number, so the header is repeated on all
    // pages.
    QCOMPARE(porId.value(QStringLiteral("Empresa")).size(), numeros.size());
    QCOMPARE(porId.value(QStringLiteral("logo")).size(), numeros.size());
    QVERIFY(!porId.contains(QStringLiteral("Cabecalho3")));
    QVERIFY(!porId.contains(QStringLiteral("logodireita")));
    QCOMPARE(porId.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("120")});
    QCOMPARE(porId.value(QStringLiteral("lbQuantidade")), QStringList{QStringLiteral("Quantidade de Registros:")});
}

void TesteRelatorio::letrasDeMuitasEscritas()
{
    // More distinct letters than one font of the file holds (Latin, Greek, Cyrillic), a word of
    // a script that is shaped (written as outlines), and right-aligned amounts: every text a
    // reader can take back from the file is there, whole, and the amounts end at one edge.
    QStringList palavras;
    QString todas;
    // The upper ends of the three loops are not included: they add 191, 56 and 63 characters, 310
    // in all.
    for (uint c = 0xC0; c < 0x17F; ++c)
        todas += QChar(c);
    for (uint c = 0x391; c < 0x3C9; ++c)
        todas += QChar(c);
    for (uint c = 0x410; c < 0x44F; ++c)
        todas += QChar(c);
    // The signs × and ÷ are not letters, and U+03A2 is assigned to no character; 307 letters
    // remain.
    todas.remove(QChar(0xD7)).remove(QChar(0xF7)).remove(QChar(0x3A2));
    // Pieces of 12 give 26 words, the last of them with 7 letters; mid() accepts the shorter end.
    for (int i = 0; i < todas.size(); i += 12)
        palavras << todas.mid(i, 12);
    // The amounts grow from 0.50 to 25,000.50, so their widths differ and only right alignment can
    // make them end together. Row 3 carries the Hebrew word; it is not searched for later, because
    // outlines leave no text to read back.
    QList<QVariantMap> linhas;
    for (int i = 0; i < palavras.size(); ++i)
        linhas.append({{QStringLiteral("Texto"), palavras[i]},
                       {QStringLiteral("Valor"), Numeros::formata(1000.0 * i + 0.5, 2)},
                       {QStringLiteral("Outro"), i == 3 ? QStringLiteral("\u05E9\u05DC\u05D5\u05DD") : QStringLiteral("fim")}});
    Relatorio rel(QStringLiteral("Letras"));
    rel.coluna(QStringLiteral("Texto"), QStringLiteral("Texto"), 90);
    rel.coluna(QStringLiteral("Valor"), QStringLiteral("Valor"), 40, Qt::AlignRight);
    rel.coluna(QStringLiteral("Outro"), QStringLiteral("Outro"), 30);
    rel.dados(linhas);
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("letras.pdf"));
    QVERIFY(rel.pdf(arq));
    const QString texto = ApoioImpressao::textoPdf(arq);
    // Guards the test itself: a simple PDF font has at most 256 codes, and with fewer letters one
    // could hold them all.
    QVERIFY(todas.size() > 300);
    for (const QString &p : std::as_const(palavras))
        QVERIFY2(texto.contains(p), qPrintable(p));
    QVERIFY(texto.contains(QStringLiteral("fim")));
    // right-aligned: the amounts of a page end in the same column of the text laid out
    const QStringList pg = ApoioImpressao::paginasPdf(arq);
    QVERIFY(!pg.isEmpty());
    // Collects the text columns in which the amounts end. The pattern may start after the
    // thousands comma, as in "000.50" of "3,000.50", but the end is the same.
    QSet<qsizetype> fins;
    for (const QString &l : pg[0].split(u'\n')) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\d+\\.\\d\\d")).match(l);
        if (m.hasMatch())
            fins.insert(m.capturedEnd());
    }
    // Two neighbouring results are accepted because turning positions on the page into text
    // columns can round either way.
    QVERIFY(fins.size() >= 1 && fins.size() <= 2);
}

void TesteRelatorio::datasNaColuna_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("impresso");
    QTest::newRow("data") << QVariant(QDate(2024, 3, 7)) << "07/03/2024";
    QTest::newRow("fim do ano") << QVariant(QDate(1999, 12, 31)) << "31/12/1999";
    // The year is filled up with a zero to four digits.
    QTest::newRow("ano de três algarismos") << QVariant(QDate(987, 1, 2)) << "02/01/0987";
    // The time of day is dropped in a date column, even one second or two before midnight.
    QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2008, 10, 5), QTime(23, 59, 58))) << "05/10/2008";
    QTest::newRow("data inválida") << QVariant(QDate()) << "";
    // This value is null but typed as a date, while the one above holds a date that is not valid;
    // both print as nothing.
    QTest::newRow("nula") << QVariant(QMetaType(QMetaType::QDate)) << "";
    // A time alone prints hours and minutes with two digits each, without seconds.
    QTest::newRow("hora") << QVariant(QTime(7, 5)) << "07:05";
}

void TesteRelatorio::datasNaColuna()
{
    // A date in a column prints day, month and year of four digits; the same in the PDF.
    QFETCH(QVariant, valor);
    QFETCH(QString, impresso);
    Relatorio rel(QStringLiteral("Datas"));
    rel.coluna(QStringLiteral("Nome"), QStringLiteral("Nome"), 60);
    rel.coluna(QStringLiteral("Data"), QStringLiteral("Data"), 40);
    // The name is there to find the row's line again in the text of the PDF.
    rel.dados(QList<QVariantMap>{{{QStringLiteral("Nome"), QStringLiteral("ANA")}, {QStringLiteral("Data"), valor}}});
    const auto datas = comId(rel.itens(), QStringLiteral("Data"));
    // The item is listed even when its text is empty.
    QCOMPARE(datas.size(), 1);
    QCOMPARE(datas.first().texto, impresso);
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("datas.pdf"));
    QVERIFY(rel.pdf(arq));
    const QString linha = ApoioImpressao::textoPdf(arq).split(u'\n').filter(QStringLiteral("ANA")).value(0);
    // What follows the three letters of the name, without the blanks between the columns, is the
    // date as printed.
    QCOMPARE(linha.mid(linha.indexOf(QStringLiteral("ANA")) + 3).trimmed(), impresso);
}

QTEST_MAIN(TesteRelatorio)
#include "tst_relatorio.moc"
