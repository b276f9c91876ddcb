// The in-memory order of names against the server's own "order by" of the same names, on a
// table of the database's default character set.
#include "BancoTeste.h"
#include "OrdemNomes.h"

#include <QSqlQuery>
#include <QtTest/QTest>
#include <algorithm>
#include <memory>

// The connection is opened once for the class and released after the last test. Only
// mesmaOrdemDoServidor uses it; the comparison tests work on strings alone.
class TesteOrdemNomes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_banco = std::make_unique<BancoTeste>(false); }
    void cleanupTestCase() { m_banco.reset(); }
    void compara_data();
    void compara();
    void mesmaOrdemDoServidor();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteOrdemNomes::compara_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // Just the sign is given, since a comparison may return any positive or negative number.
    QTest::addColumn<int>("sinal");
    // By character code Á (U+00C1) comes after E (U+0045), so -1 is reached only when the accent
    // is ignored.
    QTest::newRow("acento antes") << "ÁLVARO" << "EDUARDO" << -1;
    // With É read as E the second letters decide: R comes after D.
    QTest::newRow("acento no meio") << "ÉRICA" << "EDUARDO" << 1;
    QTest::newRow("caixa e acento iguais") << "álvaro" << "ALVARO" << 0;
    QTest::newRow("cedilha") << "CONCEIÇÃO" << "CONCEICAO" << 0;
    // With Ã read as A the fourth letters decide: O comes before Q.
    QTest::newRow("til") << "JOÃO" << "JOAQUIM" << -1;
    QTest::newRow("prefixo") << "ANA" << "ANA MARIA" << -1;
    QTest::newRow("espaco final") << "ANA  " << "ANA" << 0;
    // An inner space counts and sorts before B, unlike the trailing ones above.
    QTest::newRow("espaco antes de letra") << "ANA B" << "ANAB" << -1;
    QTest::newRow("vazio") << "" << "A" << -1;
}

void TesteOrdemNomes::compara()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sinal);
    const int c = OrdemNomes::compara(a, b);
    QCOMPARE((c > 0) - (c < 0), sinal);
    const int inversa = OrdemNomes::compara(b, a);
    // Swapping the names must flip the sign, as std::stable_sort needs a consistent order.
    QCOMPARE((inversa > 0) - (inversa < 0), -sinal);
    // Two names share a key exactly when they compare as 0, so "ANA  " and "ANA" have the same
    // key.
    QCOMPARE(OrdemNomes::chave(a) == OrdemNomes::chave(b), sinal == 0);
}

void TesteOrdemNomes::mesmaOrdemDoServidor()
{
    const QStringList nomes{QStringLiteral("EDUARDO"),    QStringLiteral("ÉRICA"),      QStringLiteral("ANA"),
                            QStringLiteral("ÁLVARO"),     QStringLiteral("BRUNO"),      QStringLiteral("ÍTALO"),
                            QStringLiteral("IGOR"),       QStringLiteral("ÚRSULA"),     QStringLiteral("OTÁVIO"),
                            QStringLiteral("ÓSCAR"),      QStringLiteral("ÇÁRIO"),      QStringLiteral("CARLA"),
                            QStringLiteral("ÂNGELA"),     QStringLiteral("ANDRÉ"),      QStringLiteral("ANA MARIA"),
                            QStringLiteral("JOÃO PEDRO"), QStringLiteral("JOAO PAULO"), QStringLiteral("MÔNICA"),
                            QStringLiteral("MOACIR"),     QStringLiteral("ÑANDU"),      QStringLiteral("NADIA")};
    QVERIFY(m_banco->exec(QStringLiteral("create table tnomes (n int, nome varchar(40)) default charset=utf8")));
    QSqlQuery q(m_banco->db());
    QVERIFY(q.prepare(QStringLiteral("insert into tnomes values (?, ?)")));
    // The statement is prepared once; after each exec() the next addBindValue() starts again at
    // the first placeholder.
    for (int i = 0; i < nomes.size(); ++i) {
        q.addBindValue(i);
        q.addBindValue(nomes[i]);
        QVERIFY(q.exec());
    }
    // ties (none here once accents and case go) would leave the server's order open
    QStringList doServidor;
    QVERIFY(q.exec(QStringLiteral("select nome from tnomes order by nome")));
    while (q.next())
        doServidor << q.value(0).toString();
    QStringList emMemoria = nomes;
    std::stable_sort(emMemoria.begin(), emMemoria.end(), OrdemNomes::menor);
    QCOMPARE(emMemoria, doServidor);
    // The start is also written out, so the test does not rest on the two orders agreeing alone:
    // ÂNGELA comes last because its G follows the D of ANDRÉ.
    QCOMPARE(emMemoria.mid(0, 5), (QStringList{QStringLiteral("ÁLVARO"), QStringLiteral("ANA"), QStringLiteral("ANA MARIA"),
                                               QStringLiteral("ANDRÉ"), QStringLiteral("ÂNGELA")}));
}

QTEST_MAIN(TesteOrdemNomes)
#include "tst_ordemnomes.moc"
