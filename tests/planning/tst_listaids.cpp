// The list of chosen keys kept in a plan's text column: reading what is stored, writing it back.
#include "ListaIds.h"

#include <QtTest/QTest>

Q_DECLARE_METATYPE(QList<qint64>)

class TesteListaIds : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs functions by name: each row added in le_data() makes one run of le(), and
    // escreve_data() feeds escreve() the same way.
    void le_data();
    void le();
    void escreve_data();
    void escreve();
};

void TesteListaIds::le_data()
{
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<QList<qint64>>("ids");
    // A typed variant holding no value, so isNull() is true. The next row instead wraps a null
    // QString in a variant; both must read as an empty list.
    const QVariant nulo(QMetaType::fromType<QString>());
    QTest::newRow("nunca registrada") << nulo << QList<qint64>{};
    QTest::newRow("vazia") << QVariant(QString()) << QList<qint64>{};
    QTest::newRow("um") << QVariant(QStringLiteral("12")) << QList<qint64>{12};
    QTest::newRow("vários, na ordem guardada") << QVariant(QStringLiteral("12,3,7")) << QList<qint64>{12, 3, 7};
    // 4294967295 exceeds 2147483647, the signed 32-bit maximum, so parsing through int would lose
    // this key.
    QTest::newRow("chave acima de 32 bits") << QVariant(QStringLiteral("4294967295")) << QList<qint64>{4294967295LL};
    QTest::newRow("brancos em volta") << QVariant(QStringLiteral(" 3, 7 ")) << QList<qint64>{3, 7};
    QTest::newRow("vírgula no fim e vazios") << QVariant(QStringLiteral("3,,7,")) << QList<qint64>{3, 7};
    // Bad pieces are dropped one by one without rejecting the rest: a key is a positive whole
    // number in plain digits, so 0 and -2 go, and 1e3 is not read as 1000.
    QTest::newRow("pedaços que não são chaves")
        << QVariant(QStringLiteral("3,x,7.5,-2,0,1e3,8")) << QList<qint64>{3, 8};
    QTest::newRow("só lixo") << QVariant(QStringLiteral("abc")) << QList<qint64>{};
    QTest::newRow("guardado como número") << QVariant(42) << QList<qint64>{42};
}

void TesteListaIds::le()
{
    QFETCH(QVariant, guardado);
    QFETCH(QList<qint64>, ids);
    QCOMPARE(ListaIds::le(guardado), ids);
}

void TesteListaIds::escreve_data()
{
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<QString>("texto");
    // QString's == treats null and empty as equal, so this row needs the separate isNull() check
    // in escreve().
    QTest::newRow("nada escolhido") << QList<qint64>{} << QString();
    QTest::newRow("um") << QList<qint64>{7} << QStringLiteral("7");
    QTest::newRow("vários, na ordem da lista") << QList<qint64>{3, 7, 12} << QStringLiteral("3,7,12");
    QTest::newRow("ordem dada, não a numérica") << QList<qint64>{12, 3} << QStringLiteral("12,3");
}

void TesteListaIds::escreve()
{
    QFETCH(QList<qint64>, ids);
    QFETCH(QString, texto);
    const QString escrito = ListaIds::escreve(ids);
    QCOMPARE(escrito, texto);
    QVERIFY(!escrito.isNull());   // "" is stored, never NULL: the choice was registered
    // Round trip: "12,3" must come back as {12, 3}, unsorted, and "" as an empty list.
    QCOMPARE(ListaIds::le(escrito), ids);
}

QTEST_APPLESS_MAIN(TesteListaIds)
#include "tst_listaids.moc"
