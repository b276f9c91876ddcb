/*
 * Checks DiasFicha::monta, totaliza and percentual with plain values, needing neither database nor
 * window. tabela() builds one fixed 2023 calendar afresh at each call, and dias, diasDoAno and
 * totais all read it, so a changed period, lesson count or mark there shifts expected values in
 * several tests. Single dates are looked up first, then the shape of the whole year, then the
 * sums. The percentage text is tested apart, from its own data rows.
 */
#include "DiasFicha.h"

#include <QtTest/QTest>

// The day table and the figures of the yearly attendance sheet.
class TesteDiasFicha : public QObject
{
    Q_OBJECT
private slots:
    void dias_data();
    void dias();
    void diasDoAno();
    void totais();
    void percentual_data();
    void percentual();

private:
    // 2023: four periods, holidays inside and outside them; lessons on Monday (2), Wednesday
    // and Friday (1 each); marks of Monday 08/05 in two rows (three absences, more than its
    // lessons), of a Tuesday without lessons, of a Saturday and of a day outside the periods.
    static QList<DiasFicha::Dia> tabela();
};

QList<DiasFicha::Dia> TesteDiasFicha::tabela()
{
    // Both ends belong to a period: 06/02 and 28/04 are expected as "LE", while 01/05, in the gap
    // before the second period, is "NL".
    const QList<DiasFicha::Periodo> periodos{{QDate(2023, 2, 6), QDate(2023, 4, 28)},
                                            {QDate(2023, 5, 2), QDate(2023, 7, 7)},
                                            {QDate(2023, 7, 24), QDate(2023, 9, 29)},
                                            {QDate(2023, 10, 2), QDate(2023, 12, 15)}};
    // One holiday for each rank of the day types: 21/04 is a Friday inside a period and gives
    // "FE", 14/10 is a Saturday and stays "SA", 02/01 lies outside the periods and stays "NL".
    const QSet<QDate> feriados{QDate(2023, 4, 21), QDate(2023, 1, 2), QDate(2023, 10, 14)};
    // The index is one more than QDate::dayOfWeek() gives: Monday is 2, Saturday 7. The braces
    // zero the days not set, so Tuesday and Thursday have no lessons.
    DiasFicha::AulasPorDia aulas{};
    aulas[2] = 2; // Monday
    aulas[4] = 1; // Wednesday
    aulas[6] = 1; // Friday
    aulas[7] = 3; // Saturday: no school day, no lessons
    // Each mark holds a date, a number of absences and a remark. Rows of one date add up, so 08/05
    // gets 1 + 2 = 3 absences and both remarks joined by "; ". The row of 2022 has no day in this
    // table.
    const QList<DiasFicha::Marca> marcas{{QDate(2023, 5, 8), 1, QStringLiteral("CHEGOU TARDE")},
                                         {QDate(2023, 5, 8), 2, QStringLiteral("SAIU CEDO")},
                                         {QDate(2023, 5, 9), 2, QString()},
                                         {QDate(2023, 5, 10), 1, QString()},
                                         {QDate(2023, 5, 12), 0, QString()},
                                         {QDate(2023, 5, 13), 1, QString()},
                                         {QDate(2023, 1, 10), 1, QStringLiteral("FÉRIAS")},
                                         {QDate(2022, 12, 30), 4, QStringLiteral("OUTRO ANO")}};
    return DiasFicha::monta(2023, periodos, feriados, aulas, marcas);
}

void TesteDiasFicha::dias_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("presencas");
    QTest::addColumn<int>("faltas");
    QTest::addColumn<QString>("observacao");
    // 01/01/2023 is a Sunday, yet "NL" is expected: lying outside the periods outranks the
    // weekday.
    QTest::newRow("domingo fora") << QDate(2023, 1, 1) << "NL" << 0 << 0 << "";
    QTest::newRow("feriado fora") << QDate(2023, 1, 2) << "NL" << 0 << 0 << "";
    // A mark outside the periods still shows on its day; only the totals leave it out.
    QTest::newRow("marcas fora") << QDate(2023, 1, 10) << "NL" << 0 << 1 << "FÉRIAS";
    QTest::newRow("primeiro dia") << QDate(2023, 2, 6) << "LE" << 2 << 0 << "";
    QTest::newRow("último dia") << QDate(2023, 4, 28) << "LE" << 1 << 0 << "";
    QTest::newRow("sábado depois") << QDate(2023, 4, 29) << "NL" << 0 << 0 << "";
    QTest::newRow("feriado na sexta") << QDate(2023, 4, 21) << "FE" << 0 << 0 << "";
    QTest::newRow("feriado no sábado") << QDate(2023, 10, 14) << "SA" << 0 << 0 << "";
    QTest::newRow("entre períodos") << QDate(2023, 5, 1) << "NL" << 0 << 0 << "";
    QTest::newRow("domingo") << QDate(2023, 5, 7) << "DO" << 0 << 0 << "";
    // Presences are lessons less absences and stop at zero: 2 - 3 gives 0, not -1, while the 3
    // absences stay whole.
    QTest::newRow("mais marcas que aulas") << QDate(2023, 5, 8) << "LE" << 0 << 3 << "CHEGOU TARDE; SAIU CEDO";
    QTest::newRow("sem aulas, com marcas") << QDate(2023, 5, 9) << "LE" << 0 << 2 << "";
    QTest::newRow("uma aula, uma marca") << QDate(2023, 5, 10) << "LE" << 0 << 1 << "";
    QTest::newRow("sem aulas") << QDate(2023, 5, 11) << "LE" << 0 << 0 << "";
    QTest::newRow("linha sem falta") << QDate(2023, 5, 12) << "LE" << 1 << 0 << "";
    // The three lessons set for Saturday give no presences, but the mark is still shown.
    QTest::newRow("sábado com marca") << QDate(2023, 5, 13) << "SA" << 0 << 1 << "";
    QTest::newRow("segunda") << QDate(2023, 5, 15) << "LE" << 2 << 0 << "";
    QTest::newRow("31 de dezembro") << QDate(2023, 12, 31) << "NL" << 0 << 0 << "";
}

void TesteDiasFicha::dias()
{
    QFETCH(QDate, data);
    QFETCH(QString, tipo);
    QFETCH(int, presencas);
    QFETCH(int, faltas);
    QFETCH(QString, observacao);
    const QList<DiasFicha::Dia> t = tabela();
    const auto dia = std::find_if(t.cbegin(), t.cend(), [&](const DiasFicha::Dia &d) { return d.data == data; });
    // QVERIFY leaves the function on failure, so end() is never dereferenced below.
    QVERIFY(dia != t.cend());
    QCOMPARE(dia->tipo, tipo);
    QCOMPARE(dia->presencas, presencas);
    QCOMPARE(dia->faltas, faltas);
    QCOMPARE(dia->observacao, observacao);
}

void TesteDiasFicha::diasDoAno()
{
    const QList<DiasFicha::Dia> comum = tabela();
    QCOMPARE(comum.size(), 365);
    QCOMPARE(comum.first().data, QDate(2023, 1, 1));
    QCOMPARE(comum.last().data, QDate(2023, 12, 31));
    // Steps of exactly one day rule out gaps, repeats and wrong order, which the size and the two
    // ends alone would not.
    for (int i = 1; i < comum.size(); ++i)
        QCOMPARE(comum[i].data, comum[i - 1].data.addDays(1));
    // a leap year; periods all in another year: every day outside them, none with lessons
    DiasFicha::AulasPorDia aulas{};
    // Lessons on every weekday, so that a day wrongly taken as inside a period would show
    // presences.
    aulas.fill(5);
    const QList<DiasFicha::Dia> bissexto =
        DiasFicha::monta(2024, {{QDate(2023, 2, 6), QDate(2023, 12, 15)}}, {}, aulas, {});
    QCOMPARE(bissexto.size(), 366);
    // Index 59 is the 60th day: 31 days of January and 28 of February come before it.
    QCOMPARE(bissexto[59].data, QDate(2024, 2, 29));
    for (const DiasFicha::Dia &d : bissexto) {
        QCOMPARE(d.tipo, DiasFicha::NaoLetivo);
        QCOMPARE(d.presencas, 0);
    }
}

void TesteDiasFicha::totais()
{
    const DiasFicha::Totais t = DiasFicha::totaliza(tabela());
    // May (the 1st outside the periods): 4 Mondays, none attended on the 8th; 5 Wednesdays less
    // the 10th; 4 Fridays; only school days count (the Saturday's mark does not)
    QCOMPARE(t.faltas[5], 3 + 2 + 1);
    // Gives 6 + 4 + 4 = 14 presences.
    QCOMPARE(t.presencas[5], (4 * 2 - 2) + (5 - 1) + 4);
    // Lessons are presences plus absences, 14 + 6 = 20, not the 17 of the timetable: the third
    // absence of the 8th and the two of the Tuesday without lessons raise the sum.
    QCOMPARE(t.aulas[5], t.presencas[5] + t.faltas[5]);
    // January: no school day, its marks outside the periods add nothing
    QCOMPARE(t.faltas[1], 0);
    QCOMPARE(t.aulas[1], 0);
    int p = 0, f = 0;
    // Months are indexed from 1 to 12, as in QDate; slot 0 is not read.
    for (int m = 1; m <= 12; ++m) {
        p += t.presencas[m];
        f += t.faltas[m];
    }
    QCOMPARE(t.presencasAno, p);
    QCOMPARE(t.faltasAno, f);
    QCOMPARE(t.aulasAno, p + f);
}

void TesteDiasFicha::percentual_data()
{
    QTest::addColumn<int>("presencas");
    QTest::addColumn<int>("aulas");
    QTest::addColumn<QString>("texto");
    // Without lessons there is nothing to divide by and a fixed text comes back, with a comma and
    // one decimal. The other rows use a point and two decimals, rounded: 2 / 3 gives "66.67%".
    QTest::newRow("sem aulas") << 0 << 0 << "0,0%";
    QTest::newRow("sete de oito") << 7 << 8 << "87.50%";
    QTest::newRow("todas perdidas") << 0 << 4 << "0.00%";
    QTest::newRow("nenhuma falta") << 4 << 4 << "100.00%";
    QTest::newRow("dízima") << 2 << 3 << "66.67%";
}

void TesteDiasFicha::percentual()
{
    QFETCH(int, presencas);
    QFETCH(int, aulas);
    QFETCH(QString, texto);
    QCOMPARE(DiasFicha::percentual(presencas, aulas), texto);
}

QTEST_GUILESS_MAIN(TesteDiasFicha)
#include "tst_diasficha.moc"
