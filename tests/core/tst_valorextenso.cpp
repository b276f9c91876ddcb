/*
 * Checks how TWykExtenso writes an amount in Portuguese words. Tables of values and expected texts
 * are run with the currency names REAL and REAIS and again with none, and a last case changes the
 * names after the value is set. Texts are compared exactly, so the blanks count too.
 */
#include "ValorExtenso.h"

#include <QtTest/QTest>

class TesteWykExtenso : public QObject
{
    Q_OBJECT
private slots:
    void extensoEmReais_data();
    void extensoEmReais();
    void semNomesDeMoeda_data();
    void semNomesDeMoeda();
    void trocaDeMoedaRefazComValorGuardado();
};

void TesteWykExtenso::extensoEmReais_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("zero") << 0.0 << "";
    QTest::newRow("um centavo") << 0.01 << "UM CENTAVO";
    QTest::newRow("centavos sem reais") << 0.45 << "QUARENTA E CINCO CENTAVOS";
    QTest::newRow("um") << 1.0 << "UM REAL";
    QTest::newRow("um e meio") << 1.50 << "UM REAL E CINQUENTA CENTAVOS";
    // The whole part alone decides between singular and plural, so 1.99 is still "UM REAL".
    QTest::newRow("singular ate 1.99") << 1.99 << "UM REAL E NOVENTA E NOVE CENTAVOS";
    QTest::newRow("plural a partir de 2") << 2.00 << "DOIS REAIS";
    QTest::newRow("dois e um centavo") << 2.01 << "DOIS REAIS E UM CENTAVO";
    QTest::newRow("dez") << 10.0 << "DEZ REAIS";
    QTest::newRow("dezessete") << 17.0 << "DEZESSETE REAIS";
    QTest::newRow("vinte e um") << 21.0 << "VINTE E UM REAIS";
    QTest::newRow("cem") << 100.0 << "CEM REAIS";
    QTest::newRow("cento e quinze") << 115.0 << "CENTO E QUINZE REAIS";
    QTest::newRow("cento e dezessete") << 117.0 << "CENTO E DEZESSETE REAIS";
    QTest::newRow("novecentos e noventa e nove") << 999.0 << "NOVECENTOS E NOVENTA E NOVE REAIS";
    QTest::newRow("mil") << 1000.0 << "UM MIL REAIS";
    QTest::newRow("mil e cem") << 1100.0 << "UM MIL E CEM REAIS";
    QTest::newRow("ano") << 2022.0 << "DOIS MIL E VINTE E DOIS REAIS";
    QTest::newRow("duzentos mil") << 200000.0 << "DUZENTOS MIL REAIS";
    // "DE" appears only when nothing follows the millions; 1000050 is written without it.
    QTest::newRow("milhao") << 1000000.0 << "UM MILHAO DE REAIS";
    QTest::newRow("milhoes") << 3000000.0 << "TRES MILHOES DE REAIS";
    QTest::newRow("milhao e cinquenta") << 1000050.0 << "UM MILHAO E CINQUENTA REAIS";
    QTest::newRow("milhao e duzentos mil") << 1200000.0 << "UM MILHAO E DUZENTOS MIL REAIS";
    QTest::newRow("milhao quinhentos mil e um") << 1500001.0 << "UM MILHAO QUINHENTOS MIL E UM REAIS";
    QTest::newRow("maior escrito") << 999999999.99
                                   << "NOVECENTOS E NOVENTA E NOVE MILHOES NOVECENTOS E NOVENTA E NOVE MIL E "
                                      "NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS";
    // Only the last nine digits are written. Here they are all zero, so the text is empty, while
    // 1234567890 is written as 234567890.
    QTest::newRow("bilhao nao escrito") << 1000000000.0 << "";
    QTest::newRow("acima do bilhao so os nove ultimos digitos") << 1234567890.0
        << "DUZENTOS E TRINTA E QUATRO MILHOES QUINHENTOS E SESSENTA E SETE MIL E OITOCENTOS E NOVENTA REAIS";
    // An exact half cent goes up, to 13 and not to the even 12.
    QTest::newRow("meio centavo arredonda para cima") << 0.125 << "TREZE CENTAVOS";
    // A double holds 1.005 slightly below that value, so rounding the binary number would lose the
    // cent. The decimal value is what must be rounded.
    QTest::newRow("arredonda pelo valor decimal") << 1.005 << "UM REAL E UM CENTAVO";
    QTest::newRow("arredondado para dois inteiros") << 1.999 << "DOIS REAIS";
    QTest::newRow("negativo sem palavras") << -5.0 << "";
}

void TesteWykExtenso::extensoEmReais()
{
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    TWykExtenso e;
    e.setMoedaSingular(QStringLiteral("REAL"));
    e.setMoedaPlural(QStringLiteral("REAIS"));
    e.setValor(valor);
    QCOMPARE(e.Extenso(), esperado);
}

void TesteWykExtenso::semNomesDeMoeda_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("ano mantem o branco final") << 2022.0 << "DOIS MIL E VINTE E DOIS ";
    // The blanks around the currency name stay when the name is empty, hence two in a row here and
    // one at the end of the whole amounts.
    QTest::newRow("dois brancos antes do E") << 1.50 << "UM  E CINQUENTA CENTAVOS";
    QTest::newRow("dia") << 31.0 << "TRINTA E UM ";
    QTest::newRow("milhao") << 1000000.0 << "UM MILHAO DE ";
}

void TesteWykExtenso::semNomesDeMoeda()
{
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    TWykExtenso e;
    e.setValor(valor);
    QCOMPARE(e.Extenso(), esperado);
}

void TesteWykExtenso::trocaDeMoedaRefazComValorGuardado()
{
    TWykExtenso e;
    // The value is set once and the name changed afterwards. The text must be rebuilt from the
    // stored value, without another setValor.
    e.setValor(1000000);
    QCOMPARE(e.Extenso(), QStringLiteral("UM MILHAO DE "));
    e.setMoedaPlural(QStringLiteral("REAIS"));
    QCOMPARE(e.Extenso(), QStringLiteral("UM MILHAO DE REAIS"));
    e.setValor(1);
    e.setMoedaSingular(QStringLiteral("REAL"));
    QCOMPARE(e.Extenso(), QStringLiteral("UM REAL"));
    // The same text must also be readable by name through Qt's property system.
    QCOMPARE(e.property("Extenso").toString(), QStringLiteral("UM REAL"));
}

// No widgets are used, so no graphical application is created.
QTEST_GUILESS_MAIN(TesteWykExtenso)
#include "tst_valorextenso.moc"
