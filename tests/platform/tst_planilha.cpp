// How a written spreadsheet's cells look once read back from the file: fonts, alignment,
// wrapping, border lines and colours, row heights and merges.
#include "ApoioPlanilha.h"
#include "Planilha.h"

#include <QTemporaryDir>
#include <QtTest/QTest>

using Estilo = Planilha::Estilo;
Q_DECLARE_METATYPE(Planilha::Estilo)

class TestePlanilha : public QObject
{
    Q_OBJECT
private slots:
    void estilo_data();
    void estilo();
    void alturasEMesclas();
};

// What a cell read back looks like, in one line: "fonte:FF0000 negrito quebra h:right v:top
// linha:thin/000000 fundo:A6CAF0", each part only when the cell has it.
QString descreve(const CelulaLida &c)
{
    QStringList r;
    if (!c.corFonte.isEmpty())
        r << QStringLiteral("fonte:") + c.corFonte;
    if (c.negrito)
        r << QStringLiteral("negrito");
    if (c.quebra)
        r << QStringLiteral("quebra");
    if (!c.horizontal.isEmpty())
        r << QStringLiteral("h:") + c.horizontal;
    if (!c.vertical.isEmpty())
        r << QStringLiteral("v:") + c.vertical;
    if (c.borda)
        r << QStringLiteral("linha:") + c.linhaBorda + (c.corBorda.isEmpty() ? QString() : u'/' + c.corBorda);
    if (!c.fundo.isEmpty())
        r << QStringLiteral("fundo:") + c.fundo;
    return r.join(u' ');
}

void TestePlanilha::estilo_data()
{
    QTest::addColumn<Estilo>("estilo");
    QTest::addColumn<QString>("lido");

    using H = Estilo::Horizontal;
    using V = Estilo::Vertical;
    using L = Estilo::Linha;
    QTest::newRow("sem formato") << Estilo{} << "";
    QTest::newRow("borda fina de antes") << Estilo{.borda = true} << "linha:thin";
    QTest::newRow("fundo e negrito de antes")
        << Estilo{.fundo = Planilha::corBgr(15780518), .negrito = true} << "negrito fundo:A6CAF0";
    // black is a colour of its own, not "no colour"
    QTest::newRow("fonte preta") << Estilo{.fonte = Qt::black} << "fonte:000000";
    QTest::newRow("fundo preto") << Estilo{.fundo = Qt::black} << "fundo:000000";
    QTest::newRow("fonte vermelha à direita")
        << Estilo{.fonte = Qt::red, .horizontal = H::Direita} << "fonte:FF0000 h:right";
    QTest::newRow("quebra, centro, topo")
        << Estilo{.quebra = true, .horizontal = H::Centro, .vertical = V::Topo} << "quebra h:center v:top";
    // the bottom is where a cell's text sits unless told otherwise: the file stores nothing for it
    QTest::newRow("esquerda, base") << Estilo{.horizontal = H::Esquerda, .vertical = V::Base} << "h:left";
    QTest::newRow("centro vertical") << Estilo{.vertical = V::Centro} << "v:center";
    QTest::newRow("traço-ponto médio preto")
        << Estilo{.linha = L::MediaTracoPonto, .corBorda = Qt::black} << "linha:mediumDashDot/000000";
    QTest::newRow("tracejada média azul")
        << Estilo{.linha = L::MediaTracejada, .corBorda = QColor(0, 0, 255)} << "linha:mediumDashed/0000FF";
    // a chosen line wins over the plain border
    QTest::newRow("linha sobre borda") << Estilo{.borda = true, .linha = L::Dupla} << "linha:double";
}

void TestePlanilha::estilo()
{
    QFETCH(Estilo, estilo);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("estilo.xlsx"));
    {
        Planilha p(arquivo);
        QString erro;
        QVERIFY2(p.inicia(QStringLiteral("Aba"), &erro), qPrintable(erro));
        // a formatted cell before, so that the cell under test does not get the first format by chance
        p.texto(1, 1, QStringLiteral("outra"), {.negrito = true, .fonte = Qt::green});
        p.texto(2, 2, QStringLiteral("=SOMA(A1)"), estilo);
        QVERIFY2(p.conclui(&erro), qPrintable(erro));
    }
    const PlanilhaLida lida(arquivo);
    QVERIFY2(lida.ok(), qPrintable(lida.erro));
    const CelulaLida c = lida.celula(QStringLiteral("B2"));
    QCOMPARE(c.texto, QStringLiteral("=SOMA(A1)"));
    QVERIFY(!c.formula);
    QTEST(descreve(c), "lido");
    QCOMPARE(descreve(lida.celula(QStringLiteral("A1"))), QStringLiteral("fonte:00FF00 negrito"));
}

void TestePlanilha::alturasEMesclas()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("alturas.xlsx"));
    {
        Planilha p(arquivo);
        QString erro;
        QVERIFY2(p.inicia(QStringLiteral("Aba"), &erro), qPrintable(erro));
        p.mescla(1, 1, 11, QStringLiteral("linha um\r\nlinha dois"), {.quebra = true});
        p.altura(1, 50.25);
        p.texto(3, 1, QStringLiteral("x"));
        p.altura(4, 30.25); // a row without cells keeps its height too
        QVERIFY2(p.conclui(&erro), qPrintable(erro));
    }
    const PlanilhaLida lida(arquivo);
    QVERIFY2(lida.ok(), qPrintable(lida.erro));
    QCOMPARE(lida.alturas, (QMap<int, double>{{1, 50.25}, {4, 30.25}}));
    QCOMPARE(lida.mesclas, QStringList{"A1:K1"});
    QCOMPARE(lida.texto(QStringLiteral("A1")), QStringLiteral("linha um\r\nlinha dois"));
    QVERIFY(lida.celula(QStringLiteral("A1")).quebra);
}

QTEST_MAIN(TestePlanilha)
#include "tst_planilha.moc"
