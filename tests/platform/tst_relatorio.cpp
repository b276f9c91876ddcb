#include "BancoTeste.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QBuffer>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

QByteArray png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// Two classes: 60 students of "5º ANO A" (more than a page) and 20 of "5º ANO B",
// which starts on a page of its own. Marks cycle through values around the pass mark.
QList<QVariantMap> alunos()
{
    static const double notas[] = {7.5, 4.994, 4.995, 5.0, 10.0, 3.25};
    QList<QVariantMap> linhas;
    for (int i = 0; i < 80; ++i) {
        QVariantMap m;
        m[QStringLiteral("Turma1")] = i < 60 ? QStringLiteral("5º ANO A") : QStringLiteral("5º ANO B");
        m[QStringLiteral("Aluno1")] = QStringLiteral("ALUNO %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        m[QStringLiteral("Nota")] = notas[i % 6];
        m[QStringLiteral("Taxa")] = 1234.5 + i;
        m[QStringLiteral("Obs")] = i == 10
            ? QStringLiteral("Transferido em março para outra escola da rede municipal, com todos os "
                             "documentos entregues à família no mesmo dia da solicitação feita.")
            : QString();
        linhas.append(m);
    }
    return linhas;
}

void montaListagem(Relatorio &rel, const QList<QVariantMap> &linhas)
{
    Relatorio::Escola e;
    e.Empresa = QStringLiteral("ESCOLA MUNICIPAL PROFESSORA ARACI");
    e.Cabecalho1 = QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO");
    e.Cabecalho2 = QStringLiteral("Rua das Flores, 100");
    e.logo = png(40, 40);
    rel.escola(e);
    auto &cab = rel.cabecalhoPagina();
    cab.texto("lbTitulo", QStringLiteral("Relação de Notas"), {0, 0, 0, 7}).fonte(12, true).alinha(Qt::AlignCenter);
    cab.data("lbData", {0, 0, 25, 7});
    rel.coluna(QStringLiteral("Aluno"), QStringLiteral("Aluno1"), 60);
    rel.coluna(QStringLiteral("Nota"), QStringLiteral("Nota"), 20, Qt::AlignRight).casas(2).vermelhoAbaixo(5.0);
    rel.coluna(QStringLiteral("Taxa"), QStringLiteral("Taxa"), 30, Qt::AlignRight).casas(2);
    rel.detalhe().campo("Obs", QStringLiteral("Obs"), {115, 0, 75, 0}).estica();
    rel.detalhe().altura(6);
    auto &g = rel.grupo(QStringLiteral("Turma1"));
    g.quebraPagina();
    g.cabecalho().campo("gTurma", QStringLiteral("Turma1"), {0, 1, 0, 6}).fonte(10, true);
    g.rodape().texto("lbTotal", QStringLiteral("Soma das notas da turma:"), {0, 0, 60, 6});
    g.rodape().soma("gSoma", QStringLiteral("Nota"), {60, 0, 20, 6}).alinha(Qt::AlignRight);
    g.rodape().contagem("gQtd", {85, 0, 20, 6});
    rel.sumario().texto("lbGeral", QStringLiteral("Alunos listados:"), {0, 2, 40, 6});
    rel.sumario().contagem("qtdGeral", {40, 2, 20, 6});
    rel.sumario().html("obs", QStringLiteral("<p><b>Observação:</b> fim da <i>lista</i></p>"), {0, 9, 0, 0});
    rel.rodapePagina().linha("lnRodape", {0, 0, 190, 0});
    rel.rodapePagina().pagina("lbPagina", {130, 1, 60, 5}).alinha(Qt::AlignRight);
    rel.dados(linhas);
}

QList<Relatorio::Desenhado> comId(const QList<Relatorio::Desenhado> &itens, const QString &id)
{
    QList<Relatorio::Desenhado> r;
    for (const auto &d : itens)
        if (d.id == id)
            r.append(d);
    return r;
}

QStringList textoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

} // namespace

class TesteRelatorio : public QObject
{
    Q_OBJECT
private slots:
    void numeros_data();
    void numeros();
    void listagemItens();
    void listagemPdf_data();
    void listagemPdf();
    void visualizacao();
    void listaVazia();
    void escolaECamposDoBanco();
    void textoRicoERtf();
    void textoMaiorQueAPagina_data();
    void textoMaiorQueAPagina();
};

void TesteRelatorio::numeros_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("milhar") << 1234.5 << 2 << "1,234.50";
    QTest::newRow("milhoes") << 1234567.891 << 2 << "1,234,567.89";
    QTest::newRow("meio acima") << 1.005 << 2 << "1.01";
    QTest::newRow("meio negativo") << -2.5 << 0 << "-3";
    QTest::newRow("sem menos zero") << -0.004 << 2 << "0.00";
    QTest::newRow("uma casa") << 4.95 << 1 << "5.0";
}

void TesteRelatorio::numeros()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(QString, esperado);
    QCOMPARE(Relatorio::numero(valor, casas), esperado);
}

void TesteRelatorio::listagemItens()
{
    const QList<QVariantMap> linhas = alunos();
    Relatorio rel(QStringLiteral("Relação de Notas"));
    montaListagem(rel, linhas);
    const auto itens = rel.itens();
    QCOMPARE(rel.paginas(), 3);

    // school header, title and page number on every page
    for (int pg = 1; pg <= 3; ++pg) {
        QStringList vistos;
        for (const auto &d : itens)
            if (d.pagina == pg)
                vistos << d.id + QLatin1Char('=') + d.texto;
        QVERIFY2(vistos.contains(QStringLiteral("Empresa=ESCOLA MUNICIPAL PROFESSORA ARACI")), qPrintable(QString::number(pg)));
        QVERIFY(vistos.contains(QStringLiteral("Cabecalho1=SECRETARIA MUNICIPAL DE EDUCAÇÃO")));
        QVERIFY(vistos.contains(QStringLiteral("lbTitulo=Relação de Notas")));
        QVERIFY(vistos.contains(QStringLiteral("cab_Aluno1=Aluno")));
        QVERIFY(vistos.contains(QStringLiteral("lbPagina=Página %1 de 3").arg(pg)));
        QVERIFY(vistos.contains(QStringLiteral("logo=")));
    }
    QVERIFY(comId(itens, QStringLiteral("logodireita")).isEmpty());   // no picture, nothing drawn
    QVERIFY(comId(itens, QStringLiteral("Cabecalho3")).isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"))
                .match(comId(itens, QStringLiteral("lbData")).first().texto).hasMatch());

    // every row once, in order; class A over pages 1-2, class B alone on page 3
    const auto nomes = comId(itens, QStringLiteral("Aluno1"));
    QCOMPARE(nomes.size(), 80);
    for (int i = 0; i < 80; ++i) {
        QCOMPARE(nomes[i].linha, i);
        QCOMPARE(nomes[i].texto, linhas[i][QStringLiteral("Aluno1")].toString());
        QVERIFY(i < 60 ? (nomes[i].pagina == 1 || nomes[i].pagina == 2) : nomes[i].pagina == 3);
        if (i > 0)
            QVERIFY(nomes[i].pagina >= nomes[i - 1].pagina);
    }
    QCOMPARE(nomes.first().pagina, 1);
    QCOMPARE(nomes[59].pagina, 2);

    // rows stay between the column header and the page footer, without overlapping
    const auto cabCol = comId(itens, QStringLiteral("cab_Aluno1"));
    const auto linhasRodape = comId(itens, QStringLiteral("lnRodape"));
    QCOMPARE(linhasRodape.size(), 3);
    for (int i = 0; i < 80; ++i) {
        const int pg = nomes[i].pagina;
        QVERIFY(nomes[i].mm.top() >= cabCol[pg - 1].mm.bottom() - 0.01);
        QVERIFY(nomes[i].mm.bottom() <= linhasRodape[pg - 1].mm.top() + 0.01);
        if (i > 0 && nomes[i - 1].pagina == pg)
            QVERIFY(nomes[i].mm.top() >= nomes[i - 1].mm.bottom() - 0.01);
    }
    // the long remark wraps and its row grows
    const auto obs = comId(itens, QStringLiteral("Obs"));
    QVERIFY(obs[10].mm.height() > 2 * obs[9].mm.height());
    QVERIFY(nomes[11].mm.top() - nomes[10].mm.top() > 2 * (nomes[10].mm.top() - nomes[9].mm.top()));

    // marks: two decimals, red below 5.00 on the value rounded to two decimals
    const auto notas = comId(itens, QStringLiteral("Nota"));
    const QStringList textos = {"7.50", "4.99", "5.00", "5.00", "10.00", "3.25"};
    const QList<bool> vermelhas = {false, true, false, false, false, true};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(notas[i].texto, textos[i]);
        QCOMPARE(notas[i].cor == QColor(Qt::red), vermelhas[i]);
    }
    QCOMPARE(comId(itens, QStringLiteral("Taxa"))[0].texto, QStringLiteral("1,234.50"));

    // group header and footer per class, with its own totals
    const auto turmas = comId(itens, QStringLiteral("gTurma"));
    QCOMPARE(turmas.size(), 2);
    QCOMPARE(turmas[1].texto, QStringLiteral("5º ANO B"));
    QCOMPARE(turmas[1].pagina, 3);
    double somaA = 0, somaB = 0;
    for (int i = 0; i < 80; ++i)
        (i < 60 ? somaA : somaB) += linhas[i][QStringLiteral("Nota")].toDouble();
    const auto somas = comId(itens, QStringLiteral("gSoma"));
    QCOMPARE(somas.size(), 2);
    QCOMPARE(somas[0].texto, Relatorio::numero(somaA, 2));
    QCOMPARE(somas[1].texto, Relatorio::numero(somaB, 2));
    QCOMPARE(somas[0].pagina, 2);
    const auto qtds = comId(itens, QStringLiteral("gQtd"));
    QCOMPARE(qtds[0].texto, QStringLiteral("60"));
    QCOMPARE(qtds[1].texto, QStringLiteral("20"));
    const auto geral = comId(itens, QStringLiteral("qtdGeral"));
    QCOMPARE(geral.size(), 1);
    QCOMPARE(geral[0].texto, QStringLiteral("80"));
    QCOMPARE(geral[0].pagina, 3);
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
    if (impressora) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arq);
        QVERIFY(rel.imprime(&printer));
    } else {
        QVERIFY(rel.pdf(arq));
    }
    const QStringList pg = textoPdf(arq);
    QCOMPARE(pg.size(), 3);
    QVERIFY(pg[0].contains(QStringLiteral("ESCOLA MUNICIPAL PROFESSORA ARACI")));
    QVERIFY(pg[0].contains(QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO")));
    QVERIFY(pg[0].contains(QStringLiteral("Relação de Notas")));
    QVERIFY(pg[0].contains(QRegularExpression(QStringLiteral("Aluno\\s+Nota\\s+Taxa"))));
    QVERIFY(pg[0].contains(QRegularExpression(QStringLiteral("ALUNO 001\\s+7\\.50\\s+1,234\\.50"))));
    QVERIFY(pg[0].contains(QStringLiteral("Página 1 de 3")));
    QVERIFY(pg[1].contains(QRegularExpression(QStringLiteral("Soma das notas da turma:\\s+\\d{3}\\.\\d\\d\\s+60"))));
    QVERIFY(pg[2].contains(QStringLiteral("5º ANO B")));
    QVERIFY(pg[2].contains(QRegularExpression(QStringLiteral("ALUNO 080\\s+"))));
    QVERIFY(!pg[2].contains(QStringLiteral("ALUNO 060")));
    QVERIFY(pg[2].contains(QRegularExpression(QStringLiteral("Alunos listados:\\s+80"))));
    QVERIFY(pg[2].contains(QStringLiteral("Observação: fim da lista")));
    QVERIFY(pg[2].contains(QStringLiteral("Página 3 de 3")));
}

void TesteRelatorio::visualizacao()
{
    Relatorio rel(QStringLiteral("Relação de Notas"));
    montaListagem(rel, alunos());
    auto dlg = rel.visualizacao();
    QVERIFY(dlg);
    dlg->show();
    auto *w = dlg->findChild<QPrintPreviewWidget *>();
    QVERIFY(w);
    w->updatePreview();
    QCOMPARE(w->pageCount(), 3);
    QVERIFY(dlg->findChild<QAction *>(QStringLiteral("salvarPdf")));
}

void TesteRelatorio::listaVazia()
{
    Mensagens::Gravador msgs;
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("vazio.pdf"));
    Relatorio rel(QStringLiteral("Relação de Notas"));
    montaListagem(rel, {});
    QVERIFY(!rel.pdf(arq));
    QVERIFY(!QFile::exists(arq));
    QVERIFY(!rel.visualizacao());
    QVERIFY(rel.itens().isEmpty());
    QCOMPARE(msgs.textos(), QStringList(3, QStringLiteral("Não existe Registros para serem exibidos.")));
}

void TesteRelatorio::escolaECamposDoBanco()
{
    // The school header from tempresa and the rows from a query, as the subject list prints.
    BancoTeste banco;
    QSqlQuery q(banco.db());
    QVERIFY(q.prepare(QStringLiteral("Update tempresa Set Empresa = :e, Cabecalho1 = :c1, Cabecalho2 = :c2, "
                                     "logodireita = :ld Where Codigo = 1")));
    q.bindValue(QStringLiteral(":e"), QStringLiteral("ESCOLA MUNICIPAL VALE VERDE"));
    q.bindValue(QStringLiteral(":c1"), QStringLiteral("PREFEITURA MUNICIPAL"));
    q.bindValue(QStringLiteral(":c2"), QStringLiteral("Ensino Fundamental"));
    q.bindValue(QStringLiteral(":ld"), png(30, 20));
    QVERIFY(q.exec());
    QVERIFY(banco.exec(QStringLiteral("Insert into tdisciplina (Codigo, Disciplina, Abreviatura) values "
                                      "('000002','MATEMÁTICA','MAT'), ('000001','PORTUGUÊS','PORT'), "
                                      "('000003','ARTES','ART')")));
    QSqlQuery emp(QStringLiteral("Select * From tempresa"), banco.db());
    QVERIFY(emp.next());
    QSqlQuery disc(QStringLiteral("Select * From tdisciplina Order By disciplina"), banco.db());
    QVERIFY(disc.next());   // a query already on a row is still read from its first row

    Relatorio rel(QStringLiteral("Listagem das Disciplinas"));
    rel.escola(Relatorio::escolaDoRegistro(emp.record()));
    rel.coluna(QStringLiteral("Cód."), QStringLiteral("Codigo"), 20);
    rel.coluna(QStringLiteral("Descrição da Disciplina"), QStringLiteral("Disciplina"), 100);
    rel.sumario().contagem("qtd", {0, 2, 20, 5});
    rel.dados(disc);
    const auto itens = rel.itens();
    QCOMPARE(comId(itens, QStringLiteral("Empresa"))[0].texto, QStringLiteral("ESCOLA MUNICIPAL VALE VERDE"));
    QCOMPARE(comId(itens, QStringLiteral("Cabecalho2"))[0].texto, QStringLiteral("Ensino Fundamental"));
    const auto logo = comId(itens, QStringLiteral("logodireita"));
    QCOMPARE(logo.size(), 1);
    QVERIFY(logo[0].mm.left() > 150);   // on the right of the page
    QVERIFY(comId(itens, QStringLiteral("logo")).isEmpty());
    QStringList ordem;
    for (const auto &d : comId(itens, QStringLiteral("Disciplina")))
        ordem << d.texto;
    QCOMPARE(ordem, (QStringList{"ARTES", "MATEMÁTICA", "PORTUGUÊS"}));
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
    dados.append({{QStringLiteral("memo"), QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                                                          "\\f0\\fs20 Reuni\\'e3o do conselho\\par Decis\\u227?o: \\b aprovado\\b0}")}});
    rel.dados(dados);
    rel.titulo().htmlCampo("memo", QStringLiteral("memo"), {0, 0, 0, 0});
    rel.titulo().html("ata", QStringLiteral("<p>Aos <b>dez</b> dias</p><p>do mês</p>"), {0, 20, 0, 0});
    rel.sumario().novaPagina().texto("lbAssina", QStringLiteral("Assinaturas"), {0, 0, 0, 0});
    const auto itens = rel.itens();
    QCOMPARE(comId(itens, QStringLiteral("lbAssina"))[0].pagina, 2);
    QCOMPARE(comId(itens, QStringLiteral("memo"))[0].texto, QStringLiteral("Reunião do conselho\nDecisão: aprovado"));
    QCOMPARE(comId(itens, QStringLiteral("ata"))[0].texto, QStringLiteral("Aos dez dias\ndo mês"));
    QVERIFY(comId(itens, QStringLiteral("ata"))[0].mm.width() > 250);   // landscape width

    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("ata.pdf"));
    QVERIFY(rel.pdf(arq));
    const QStringList pg = textoPdf(arq);
    QCOMPARE(pg.size(), 2);
    QVERIFY(pg[0].contains(QStringLiteral("Decisão: aprovado")));
    QVERIFY(pg[1].contains(QStringLiteral("Assinaturas")));
    QVERIFY(pg[0].contains(QStringLiteral("Aos dez dias")));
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
    const auto itens = rel.itens();
    const auto partes = comId(itens, QStringLiteral("memo"));
    const auto rodapes = comId(itens, QStringLiteral("lbPagina"));
    QVERIFY(partes.size() >= 3);
    QCOMPARE(rodapes.size(), partes.size());
    QStringList lidas;
    for (int k = 0; k < partes.size(); ++k) {
        QCOMPARE(partes[k].pagina, k + 1);
        QVERIFY(partes[k].mm.bottom() <= rodapes[k].mm.top() + 0.01);
        lidas << partes[k].texto.split(QLatin1Char('\n'));
    }
    QCOMPARE(lidas, esperadas);
    const auto fim = comId(itens, QStringLiteral("lbFim"));
    QCOMPARE(fim[0].pagina, int(partes.size()));
    QVERIFY(fim[0].mm.top() >= partes.last().mm.bottom() - 0.01);

    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("ata.pdf"));
    QVERIFY(rel.pdf(arq));
    const QStringList pg = textoPdf(arq);
    QCOMPARE(pg.size(), int(partes.size()));
    QString tudo;
    for (const QString &t : pg)
        tudo += t;
    for (const QString &l : esperadas)
        QVERIFY2(tudo.count(l) == 1, qPrintable(l));
    QVERIFY(pg.last().contains(QStringLiteral("Linha 150 da ata do conselho")));
}

QTEST_MAIN(TesteRelatorio)
#include "tst_relatorio.moc"
