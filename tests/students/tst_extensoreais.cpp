// Amounts of money in words: the groups of three digits and the whole amount, rounded to whole
// centavos before any word is chosen.
#include "ExtensoReais.h"

#include <QTest>

// Checks the wording of money amounts against two tables of input and expected Portuguese text.
// Each _data slot fills the table that QtTest feeds, row by row, to the slot of the same name,
// which makes one call and compares the whole string. The group table covers three digits alone;
// the amount table covers joining groups, choosing singular or plural and adding centavos. No
// state passes between rows.
class TesteExtensoReais : public QObject
{
    Q_OBJECT
private slots:
    void grupo_data();
    void grupo();
    void reais_data();
    void reais();
};

void TesteExtensoReais::grupo_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("palavras");
    // A zero group gives empty text, not ZERO; that word belongs to the whole amount. CEM stands
    // for exactly 100, while 101 to 199 begin with CENTO.
    const QList<QPair<const char *, const char *>> casos = {
        {"000", ""},
        {"001", "UM"},
        {"010", "DEZ"},
        {"011", "ONZE"},
        {"019", "DEZENOVE"},
        {"020", "VINTE"},
        {"045", "QUARENTA E CINCO"},
        {"100", "CEM"},
        {"101", "CENTO E UM"},
        {"110", "CENTO E DEZ"},
        {"115", "CENTO E QUINZE"},
        {"199", "CENTO E NOVENTA E NOVE"},
        {"200", "DUZENTOS"},
        {"307", "TREZENTOS E SETE"},
        {"999", "NOVECENTOS E NOVENTA E NOVE"},
    };
    for (const auto &[d, p] : casos)
        QTest::newRow(d) << QString::fromLatin1(d) << QString::fromLatin1(p);
}

void TesteExtensoReais::grupo()
{
    QFETCH(QString, digitos);
    QFETCH(QString, palavras);
    QCOMPARE(ExtensoGrupo(digitos), palavras);
}

void TesteExtensoReais::reais_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("palavras");
    // The joining word depends on the centavos: 2345.00 puts E before the last group, while
    // 2345.67 puts a comma there and keeps E for the centavos. DE comes before REAIS only when
    // nothing follows the millions or billions. The sign is dropped, so -3.5 reads as 3.5.
    const QList<QPair<double, const char *>> casos = {
        {0.0, "ZERO"},
        {0.01, "UM CENTAVO"},
        {0.10, "DEZ CENTAVOS"},
        {0.50, "CINQUENTA CENTAVOS"},
        {1.00, "UM REAL"},
        {1.01, "UM REAL E UM CENTAVO"},
        // rounded to whole centavos first: two reais, in the plural
        {1.999, "DOIS REAIS"},
        {1.994, "UM REAL E NOVENTA E NOVE CENTAVOS"},
        {0.995, "UM REAL"},
        {0.004, "ZERO"},
        {-3.5, "TRES REAIS E CINQUENTA CENTAVOS"},
        {2.00, "DOIS REAIS"},
        {17.00, "DEZESSETE REAIS"},
        {21.00, "VINTE E UM REAIS"},
        {100.00, "CEM REAIS"},
        {101.00, "CENTO E UM REAIS"},
        {110.00, "CENTO E DEZ REAIS"},
        {1000.00, "UM MIL REAIS"},
        {1001.00, "UM MIL E UM REAIS"},
        {1001.50, "UM MIL, UM REAIS E CINQUENTA CENTAVOS"},
        {1500.50, "UM MIL, QUINHENTOS REAIS E CINQUENTA CENTAVOS"},
        {2345.00, "DOIS MIL E TREZENTOS E QUARENTA E CINCO REAIS"},
        {2345.67, "DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS"},
        {1000000.00, "UM MILHAO DE REAIS"},
        {1000000.25, "UM MILHAO DE REAIS E VINTE E CINCO CENTAVOS"},
        {2000000.00, "DOIS MILHOES DE REAIS"},
        {2500000.00, "DOIS MILHOES, QUINHENTOS MIL REAIS"},
        {1000001.00, "UM MILHAO E UM REAIS"},
        {1000000000.00, "UM BILHAO DE REAIS"},
        {3000000000.00, "TRES BILHOES DE REAIS"},
        {999999999999.99, "NOVECENTOS E NOVENTA E NOVE BILHOES, NOVECENTOS E NOVENTA E NOVE MILHOES, "
                          "NOVECENTOS E NOVENTA E NOVE MIL, NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
    };
    // Three decimals keep the row names apart: with two, 1.999 would be named 2.00, like the row
    // for two reais.
    for (const auto &[v, p] : casos)
        QTest::newRow(qPrintable(QString::number(v, 'f', 3))) << v << QString::fromLatin1(p);
}

void TesteExtensoReais::reais()
{
    QFETCH(double, valor);
    QFETCH(QString, palavras);
    QCOMPARE(ExtensoReais(valor), palavras);
}

QTEST_APPLESS_MAIN(TesteExtensoReais)
#include "tst_extensoreais.moc"
