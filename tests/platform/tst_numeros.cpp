// The run's one rounding and one number format, and marks as whole hundredths.
#include "Numeros.h"

#include <QLocale>
#include <QVariant>
#include <QtTest/QTest>
#include <cmath>

// Table-driven tests of Numeros: each slot ending in _data fills the rows for the slot it is named
// after. The rules they hold it to are the same throughout: halves go away from zero, a result of
// zero carries no minus sign, and binary noise must not change a decimal result.
class TesteNumeros : public QObject
{
    Q_OBJECT
private slots:
    void formata_data();
    void formata();
    void arredonda_data();
    void arredonda();
    void centesimos_data();
    void centesimos();
    void textoDeCentesimos_data();
    void textoDeCentesimos();
};

void TesteNumeros::formata_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<bool>("milhares");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("milhares") << 1234.5 << 1 << true << "1,234.5";
    QTest::newRow("milhar com duas casas") << 1234.5 << 2 << true << "1,234.50";
    QTest::newRow("milhoes") << 1234567.891 << 2 << true << "1,234,567.89";
    QTest::newRow("sem milhares") << 1234.5 << 1 << false << "1234.5";
    // The double nearest 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. The decimal the user means is what gets rounded. 1.005 in the next row is the same
    // case.
    QTest::newRow("metade para longe do zero") << 2.675 << 2 << true << "2.68";
    QTest::newRow("meio acima") << 1.005 << 2 << true << "1.01";
    QTest::newRow("metade negativa") << -2.5 << 0 << true << "-3";
    QTest::newRow("negativo com milhares") << -1234567.125 << 2 << true << "-1,234,567.13";
    // Rounds to zero, and the sign must go with the digits: "0.00", not "-0.00".
    QTest::newRow("sem menos zero") << -0.004 << 2 << true << "0.00";
    QTest::newRow("nota") << 4.95 << 1 << true << "5.0";
    QTest::newRow("pequeno") << 0.5 << 2 << true << "0.50";
    // The carry runs through every digit and makes a fourth one before the point, so the separator
    // has to be placed after rounding, not before.
    QTest::newRow("vai a mil") << 999.995 << 2 << true << "1,000.00";
    QTest::newRow("sem casas") << 1234.4 << 0 << true << "1,234";
    QTest::newRow("zero") << 0.0 << 2 << true << "0.00";
    // a sum that misses its decimal value by the last binary digit is still that value
    QTest::newRow("media") << (5.1 + 4.8 + 5.1) / 3 << 2 << true << "5.00";
    QTest::newRow("soma binaria") << 0.1 + 0.2 << 2 << true << "0.30";
    // Guards the other side of the tolerance: this is 0.0000001 short of the half, far more than
    // binary noise, so it must still go down.
    QTest::newRow("quase meio nao e meio") << 1.0049999 << 2 << true << "1.00";
}

void TesteNumeros::formata()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(bool, milhares);
    QFETCH(QString, esperado);
    // whatever the machine's locale
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Brazilian Portuguese writes 1.234,50, so a format that followed the default locale would
    // fail the rows with "1,234.50".
    QCOMPARE(Numeros::formata(valor, casas, milhares), esperado);
}

void TesteNumeros::arredonda_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<double>("esperado");
    QTest::newRow("duas casas") << 2.675 << 2 << 2.68;
    QTest::newRow("meio centesimo") << 4.995 << 2 << 5.0;
    QTest::newRow("abaixo do meio") << 4.994 << 2 << 4.99;
    QTest::newRow("negativo") << -2.675 << 2 << -2.68;
    QTest::newRow("inteiro") << 2.5 << 0 << 3.0;
    QTest::newRow("media de notas") << (5.1 + 4.8 + 5.1) / 3 << 2 << 5.0;
    // At four places the half is in the fifth digit: 1.23455 goes up to 1.2346.
    QTest::newRow("quatro casas") << 1.23455 << 4 << 1.2346;
}

void TesteNumeros::arredonda()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(double, esperado);
    const double r = Numeros::arredonda(valor, casas);
    QCOMPARE(r, esperado); // the double nearest the decimal result, exactly
    // Tested by its sign bit because -0.0 and 0.0 compare equal, and a plain comparison would miss
    // a minus sign left on a zero.
    QVERIFY(!std::signbit(Numeros::arredonda(-0.001, 2)));
}

// A row that expects no value holds -1000000. It cannot be -1, which is a true result: "-0.005" is
// minus half a hundredth and rounds away from zero to -1.
void TesteNumeros::centesimos_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<qint64>("esperado"); // -1: no value
    QTest::newRow("double") << QVariant(7.5) << qint64(750);
    QTest::newRow("double meio") << QVariant(4.995) << qint64(500);
    QTest::newRow("double abaixo") << QVariant(4.994) << qint64(499);
    QTest::newRow("media") << QVariant((5.1 + 4.8 + 5.1) / 3) << qint64(500);
    QTest::newRow("texto decimal") << QVariant(QStringLiteral("4.995")) << qint64(500);
    QTest::newRow("texto de coluna decimal") << QVariant(QStringLiteral("10.00")) << qint64(1000);
    // The blanks around the number are ignored, and 612.5 hundredths go up to 613.
    QTest::newRow("texto com brancos") << QVariant(QStringLiteral(" 6.125 ")) << qint64(613);
    QTest::newRow("texto inteiro") << QVariant(QStringLiteral("7")) << qint64(700);
    QTest::newRow("inteiro") << QVariant(8) << qint64(800);
    QTest::newRow("texto negativo") << QVariant(QStringLiteral("-0.005")) << qint64(-1); // half away from zero
    QTest::newRow("nulo") << QVariant() << qint64(-1000000);
    QTest::newRow("vazio") << QVariant(QString()) << qint64(-1000000);
    QTest::newRow("nao numero") << QVariant(QStringLiteral("N/R")) << qint64(-1000000);
    // Only the point is read as decimal here, unlike text typed into the row grid, where "7,50" is
    // accepted.
    QTest::newRow("virgula nao e decimal") << QVariant(QStringLiteral("4,5")) << qint64(-1000000);
}

void TesteNumeros::centesimos()
{
    QFETCH(QVariant, valor);
    QFETCH(qint64, esperado);
    const std::optional<qint64> c = Numeros::centesimos(valor);
    // No value must be an empty optional and not zero, or a missing mark would count as a 0.
    if (esperado == -1000000) {
        QVERIFY(!c.has_value());
    } else {
        QVERIFY(c.has_value());
        QCOMPARE(*c, esperado);
    }
}

void TesteNumeros::textoDeCentesimos_data()
{
    QTest::addColumn<qint64>("centesimos");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("duas casas") << qint64(500) << 2 << "5.00";
    // 495 hundredths at one place is 49.5 tenths, a half, so it goes up to "5.0"; 494 in the next
    // row stays at "4.9".
    QTest::newRow("uma casa") << qint64(495) << 1 << "5.0";
    QTest::newRow("uma casa abaixo") << qint64(494) << 1 << "4.9";
    QTest::newRow("sem casas") << qint64(750) << 0 << "8";
    // More places than the hundredths hold are filled with zeros.
    QTest::newRow("tres casas") << qint64(725) << 3 << "7.250";
    QTest::newRow("milhar") << qint64(123456) << 2 << "1,234.56";
    QTest::newRow("negativo") << qint64(-5) << 2 << "-0.05";
    // Minus four hundredths vanish at one place, and the minus sign with them.
    QTest::newRow("negativo arredondado a zero") << qint64(-4) << 1 << "0.0";
}

void TesteNumeros::textoDeCentesimos()
{
    QFETCH(qint64, centesimos);
    QFETCH(int, casas);
    QFETCH(QString, esperado);
    // The thousands separator is on by default. The way back turns it off with false, since a
    // comma is not read as part of a number. It is tried from two places up, because fewer lose
    // digits: 495 shown as "5.0" would come back as 500.
    QCOMPARE(Numeros::textoCentesimos(centesimos, casas), esperado);
    // and back: the text read as a mark gives the same hundredths when nothing was cut
    if (casas >= 2)
        QCOMPARE(*Numeros::centesimos(QVariant(Numeros::textoCentesimos(centesimos, casas, false))), centesimos);
}

QTEST_MAIN(TesteNumeros)
#include "tst_numeros.moc"
