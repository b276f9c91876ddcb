/*
 * Checks four small rules with tables of input and expected result: which time columns a shift
 * uses, which timetable cell a day-and-lesson code names, what text stands for the teacher, and
 * which month a list position means. Each _data method fills the table and the method of the same
 * name runs once per row. The rows share no state, and the settings row they need is built in
 * memory.
 */
#include "FolhasDiario.h"
#include "RegrasCapa.h"

#include <QtTest/QTest>

// The rules of the class diary's cover and month, without a database.
class TesteRegrasCapa : public QObject
{
    Q_OBJECT
private slots:
    void horarios_data();
    void horarios();
    void celula_data();
    void celula();
    void textoProfessor_data();
    void textoProfessor();
    void mes_data();
    void mes();
};

namespace {

// A settings row whose times say where they come from ("tt3" holds "tt3 horário").
QVariantMap anoUnidade()
{
    // All fifteen columns are filled, so a wrong shift or a wrong position shows up as another
    // column's name and not as a blank.
    QVariantMap m;
    for (const char *p : {"tm", "tt", "tn"})
        for (int i = 1; i <= 5; ++i) {
            const QString coluna = QLatin1String(p) + QString::number(i);
            // The explicit QString matters where + yields a string builder expression, which
            // QVariant could not take as a string.
            m.insert(coluna, QString(coluna + QStringLiteral(" horário")));
        }
    return m;
}

// The five times expected for a column prefix: "tm" gives "tm1 horário" to "tm5 horário". An empty
// prefix gives five empty strings, not an empty list, because the result always has five places.
QStringList vezes(const QString &prefixo)
{
    QStringList r;
    for (int i = 1; i <= 5; ++i)
        r << (prefixo.isEmpty() ? QString() : prefixo + QString::number(i) + QStringLiteral(" horário"));
    return r;
}

} // namespace

void TesteRegrasCapa::horarios_data()
{
    QTest::addColumn<QString>("turno");
    QTest::addColumn<bool>("comLinha");
    QTest::addColumn<QString>("colunas");
    QTest::newRow("Manhã") << "Manhã" << true << "tm";
    QTest::newRow("MATUTINO") << "MATUTINO" << true << "tm";
    QTest::newRow("Tarde") << "Tarde" << true << "tt";
    QTest::newRow("VESPERTINO") << "VESPERTINO" << true << "tt";
    QTest::newRow("Noite") << "Noite" << true << "tn";
    QTest::newRow("NOTURNO") << "NOTURNO" << true << "tn";
    // Case does not matter, but the next rows show that an unknown shift, an empty one or one with
    // a leading blank matches no columns.
    QTest::newRow("minúscula") << "noite" << true << "tn";
    QTest::newRow("Integral") << "Integral" << true << "";
    QTest::newRow("sem turno") << "" << true << "";
    QTest::newRow("espaço antes") << " Manhã" << true << "";
    // The shift is known here and only the settings row is missing; five blanks are still
    // expected.
    QTest::newRow("ano sem parâmetros") << "Manhã" << false << "";
}

void TesteRegrasCapa::horarios()
{
    QFETCH(QString, turno);
    QFETCH(bool, comLinha);
    QFETCH(QString, colunas);
    // Skipped without a settings row: colunasHorario looks only at the shift and would still
    // answer "tm" for Manhã, while the table holds the empty prefix that vezes() needs.
    if (comLinha)
        QCOMPARE(RegrasCapa::colunasHorario(turno), colunas);
    QCOMPARE(RegrasCapa::horarios(turno, comLinha ? anoUnidade() : QVariantMap()), vezes(colunas));
}

// A valid code is two digits, weekday 2 to 6 (Monday to Friday) and lesson 1 to 5, and comes back
// unchanged: "34" is Tuesday's fourth lesson. Anything else gives an empty cell.
void TesteRegrasCapa::celula_data()
{
    QTest::addColumn<QString>("diatempo");
    QTest::addColumn<QString>("celula");
    QTest::newRow("segunda, 1ª") << "21"
                                 << "21";
    QTest::newRow("terça, 4ª") << "34"
                                << "34";
    QTest::newRow("sexta, 5ª") << "65"
                               << "65";
    QTest::newRow("sábado") << "71"
                            << "";
    QTest::newRow("domingo") << "11"
                             << "";
    QTest::newRow("6ª aula") << "26"
                             << "";
    QTest::newRow("aula 0") << "30"
                            << "";
    QTest::newRow("um dígito") << "3"
                               << "";
    // Too long a code is refused whole, not cut down to the valid "34".
    QTest::newRow("três dígitos") << "345"
                                  << "";
    QTest::newRow("letra") << "3A"
                           << "";
    QTest::newRow("vazio") << ""
                           << "";
}

void TesteRegrasCapa::celula()
{
    QFETCH(QString, diatempo);
    QFETCH(QString, celula);
    QCOMPARE(RegrasCapa::celula(diatempo), celula);
}

// A nickname that is not blank wins; otherwise the name is cut to its first 18 characters.
void TesteRegrasCapa::textoProfessor_data()
{
    QTest::addColumn<QString>("apelido");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("apelido") << "PROF. ANA"
                             << "ANA MARIA DE SOUZA FERREIRA"
                             << "PROF. ANA";
    // JOSEFINA, a blank and CARVALHO make 17 characters, so the cut falls after the next blank,
    // and that trailing blank is kept.
    QTest::newRow("nome de 25") << ""
                                << "JOSEFINA CARVALHO ALMEIDA"
                                << "JOSEFINA CARVALHO ";
    QTest::newRow("nome de 18") << ""
                                << "JOSEFINA CARVALHO."
                                << "JOSEFINA CARVALHO.";
    QTest::newRow("nome curto") << ""
                                << "ANA"
                                << "ANA";
    // characters, not bytes: the accented letters count once
    QTest::newRow("acentos") << ""
                             << "JOÃO CONCEIÇÃO ANDRÉ LUÍS"
                             << "JOÃO CONCEIÇÃO AND";
    QTest::newRow("apelido em branco") << "   "
                                       << "BEATRIZ"
                                       << "BEATRIZ";
    QTest::newRow("sem nome") << ""
                              << ""
                              << "";
}

void TesteRegrasCapa::textoProfessor()
{
    QFETCH(QString, apelido);
    QFETCH(QString, professor);
    QFETCH(QString, texto);
    QCOMPARE(RegrasCapa::textoProfessor(apelido, professor), texto);
}

// The list starts at February, so position i means month i + 2: 5 is July and 10 is December.
// Position 11 is an empty entry and -1 is no selection; both give an empty text.
void TesteRegrasCapa::mes_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("mes");
    QTest::newRow("fevereiro") << 0 << "Fevereiro";
    QTest::newRow("Março") << 1 << "Março";
    QTest::newRow("Julho") << 5 << "Julho";
    QTest::newRow("Dezembro") << 10 << "Dezembro";
    QTest::newRow("Mês vazio") << 11 << "";
    QTest::newRow("nenhum") << -1 << "";
}

void TesteRegrasCapa::mes()
{
    QFETCH(int, item);
    QFETCH(QString, mes);
    QCOMPARE(Diario::mesImpresso(item), mes);
}

// Starts only a core application, so nothing reached from these tests may create a widget.
QTEST_GUILESS_MAIN(TesteRegrasCapa)
#include "tst_regrascapa.moc"
