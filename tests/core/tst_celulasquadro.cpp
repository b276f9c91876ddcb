/*
 * Checks the plain functions of CelulasQuadro, which turn a shift name into one letter, convert
 * between cell codes, weekday, period and position, and decide whether a cell belongs to the
 * current shift of its year. No state is shared between the tests, so their order does not matter.
 */
#include "CelulasQuadro.h"

#include <QVariant>
#include <QtTest/QTest>

// The tests with a _data slot run once for each of its rows; codigos loops over its own cases.
class TesteCelulasQuadro : public QObject
{
    Q_OBJECT
private slots:
    void letraTurno_data();
    void letraTurno();
    void codigos();
    void celulaDoTurnoAtual_data();
    void celulaDoTurnoAtual();
};

void TesteCelulasQuadro::letraTurno_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("letra");
    // The text serves as the row's name too, so a failure shows which spelling broke.
    auto caso = [](const char *texto, const char *letra) {
        QTest::newRow(texto) << QString::fromUtf8(texto) << QString::fromUtf8(letra);
    };
    caso("Manhã", "M");
    caso("MANHA", "M");
    caso("manhã", "M");
    // Only the start MANH has to match. The other words must match whole, which is why "Tarde "
    // with one blank gives no letter below.
    caso("Manhã  ", "M"); // blanks after MANH are part of what follows it
    caso("Matutino", "M");
    caso("Vespertino", "T");
    caso("Tarde", "T");
    caso("tarde", "T");
    caso("Noturno", "N");
    caso("Noite", "N");
    caso("Integral", "I");
    caso("Tarde ", "");
    caso(" Manhã", "");
    caso("Diurno", "");
    caso("", "");
    caso("ıntegral", ""); // only a to z are upper-cased
    caso("MAN", "");
}

void TesteCelulasQuadro::letraTurno()
{
    QFETCH(QString, texto);
    QFETCH(QString, letra);
    QCOMPARE(CelulasQuadro::letraTurno(texto), letra);
}

void TesteCelulasQuadro::codigos()
{
    using namespace CelulasQuadro;
    // The qualified name is needed: inside this method a bare codigos would find the test method
    // itself.
    const QStringList &c = CelulasQuadro::codigos();
    // Five weekdays, 2 to 6, times five periods, 1 to 5.
    QCOMPARE(c.size(), 25);
    QCOMPARE(c.first(), QStringLiteral("21"));
    QCOMPARE(c.at(5), QStringLiteral("31")); // weekday first, then period
    QCOMPARE(c.last(), QStringLiteral("65"));
    for (int i = 0; i < c.size(); ++i) {
        // Position and code must convert both ways. "31" is weekday 3, period 1, so its position
        // is (3 - 2) * 5 + (1 - 1) = 5.
        QCOMPARE(indice(c.at(i)), i);
        QCOMPARE(codigo(dia(c.at(i)), tempo(c.at(i))), c.at(i));
    }
    // Period too low or too high, weekday too low or too high, too short, too long, not a digit,
    // and empty.
    for (const char *fora : {"20", "26", "11", "71", "2", "215", "a1", ""}) {
        QVERIFY2(!valido(QString::fromLatin1(fora)), fora);
        // 0 is no weekday of the grid, so it can stand for an invalid code.
        QCOMPARE(dia(QString::fromLatin1(fora)), 0);
    }
    QCOMPARE(codigo(7, 1), QString());
    QCOMPARE(codigo(2, 6), QString());
}

void TesteCelulasQuadro::celulaDoTurnoAtual_data()
{
    QTest::addColumn<QString>("letraCelula");
    QTest::addColumn<QVariant>("turnoDoAno");
    QTest::addColumn<bool>("atual");
    QTest::newRow("mesma letra") << "M" << QVariant(QStringLiteral("Manhã")) << true;
    QTest::newRow("turno antigo") << "T" << QVariant(QStringLiteral("Manhã")) << false;
    // Diurno has no letter, so the empty letter of the cell equals it. In the next row "M" is
    // compared with that same empty letter and differs.
    QTest::newRow("turno sem letra") << "" << QVariant(QStringLiteral("Diurno")) << true;
    QTest::newRow("letra com turno sem letra") << "M" << QVariant(QStringLiteral("Diurno")) << false;
    // A null QVariant, unlike an empty text, means that there is no shift to compare with, so any
    // letter counts as current.
    QTest::newRow("turma fora do ano") << "T" << QVariant(QMetaType::fromType<QString>()) << true;
}

void TesteCelulasQuadro::celulaDoTurnoAtual()
{
    QFETCH(QString, letraCelula);
    QFETCH(QVariant, turnoDoAno);
    QFETCH(bool, atual);
    QCOMPARE(CelulasQuadro::celulaDoTurnoAtual(letraCelula, turnoDoAno), atual);
}

// Only strings and variants are used, so no application object is needed.
QTEST_APPLESS_MAIN(TesteCelulasQuadro)
#include "tst_celulasquadro.moc"
