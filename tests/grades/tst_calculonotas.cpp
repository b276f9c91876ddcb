/*
 * Checks the grade arithmetic with no database and no window: averages, results and totals of a
 * grade row, the rule for the final result, and the conversion of stored values to hundredths.
 * Marks stand as short texts in the data tables, valor turns them into the QVariant a dataset
 * would give, and the calculation works in whole hundredths, so 4.95 is 495. ano and
 * ConsultasLinha supply what would otherwise come from lookups: thresholds, start dates, whether
 * the subject fails students and the council decision. Several expected values are often joined
 * into one text, so that a single comparison covers them.
 */
#include "CalculoNotas.h"
#include "CasosCalculoNotas.h"
#include "Numeros.h"
#include "TextosResultado.h"

#include <QtTest/QTest>

namespace {

// A stored value as the dataset hands it: "" null, "f:4.95" a float column's value
// (4.9499998...), "t:4.95" text, anything else a double.
QVariant valor(const QString &s)
{
    if (s.isEmpty())
        return {};
    if (s.startsWith(QLatin1String("f:")))
        return double(s.mid(2).toFloat());
    if (s.startsWith(QLatin1String("t:")))
        return s.mid(2);
    return s.toDouble();
}

// The remainder is padded to two digits, so 403 gives 4.03 and not 4.3.
QString texto(int c) { return QString::asprintf("%d.%02d", c / 100, c % 100); }

// A row for the year is not enough to enable the calculation; at least one start date is needed as
// well, as anoSemPeriodo shows. temPeriodo therefore sets both, with a date in a single slot of
// inicio.
ParametrosNotas ano(const QString &m, const QString &p, bool temPeriodo)
{
    ParametrosNotas a;
    a.ano = 2023;
    a.temLinha = temPeriodo;
    a.media = CalculoNotas::centesimos(m.toDouble());
    a.notaProvaFinal = CalculoNotas::centesimos(p.toDouble());
    if (temPeriodo)
        a.inicio[1] = QDate(2023, 5, 2);
    return a;
}

} // namespace

// The slots keep no state between them, so there is no init or cleanup, and a data row can be
// added without regard to the others.
class TesteCalculoNotas : public QObject
{
    Q_OBJECT
private slots:
    void camposDaLinha_data();
    void camposDaLinha();
    void anoSemPeriodo();
    void documentoPorPeriodos_data();
    void documentoPorPeriodos();
    void resultadoFinal_data();
    void resultadoFinal();
    void centesimos_data();
    void centesimos();
};

// The report-card test reads the same CasosCalculoNotas table, so a case changed there affects
// both programs. The expected values are joined in the order in which camposDaLinha builds its own
// text.
void TesteCalculoNotas::camposDaLinha_data()
{
    QTest::addColumn<QString>("variante");   // E entry, D document (prints), DS document, council on every row
    QTest::addColumn<QString>("notas");      // Nota1..Nota5 separated by ","
    QTest::addColumn<QString>("provaFinal");
    QTest::addColumn<QString>("disciplina"); // S fails students, N does not, "" not in the register
    QTest::addColumn<QString>("conselho");   // "" no decision, "null" a decision without a mark, else Conceito1
    QTest::addColumn<QString>("medias");     // "M/P"
    QTest::addColumn<QString>("esperado");   // "MP|MF|Resultado"

    for (const CasoCalculoNotas &c : CasosCalculoNotas())
        QTest::newRow(c.nome) << c.variante << c.notas << c.provaFinal << c.disciplina << c.conselho << c.medias
                              << (c.mediaParcial + u'|' + c.mediaFinal + u'|' + c.resultado);
}

void TesteCalculoNotas::camposDaLinha()
{
    QFETCH(QString, variante);
    QFETCH(QString, notas);
    QFETCH(QString, provaFinal);
    QFETCH(QString, disciplina);
    QFETCH(QString, conselho);
    QFETCH(QString, medias);
    QFETCH(QString, esperado);

    const QStringList n = notas.split(u',');
    // Every case gets absences 0 to 4, which sum to 10, and four hour counts of 10 with the third
    // one null, which sum to 40. The totals checked at the end are therefore the same for all
    // cases.
    QVariantMap valores;
    for (int i = 0; i < 5; ++i) {
        valores.insert(QStringLiteral("Nota%1").arg(i + 1), valor(n.value(i)));
        valores.insert(QStringLiteral("F%1").arg(i + 1), i);
        valores.insert(QStringLiteral("CH%1").arg(i + 1), i == 2 ? QVariant() : QVariant(10));
    }
    valores.insert(QStringLiteral("ProvaFinal"), valor(provaFinal));
    // le asks for each field by name through this callback. The comparison ignores case, and a
    // name that is not in the map reads as null.
    const LinhaNota linha = LinhaNota::le([&](const QString &c) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(c, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    });

    ConsultasLinha c;
    c.disciplinaCadastrada = !disciplina.isEmpty();
    c.reprova = disciplina == QLatin1String("S");
    // There are three council states: an empty text leaves conselho as it was, with no decision;
    // null gives 0, a decision without a mark; a number gives its hundredths.
    if (conselho == QLatin1String("null"))
        c.conselho = 0;
    else if (!conselho.isEmpty())
        c.conselho = CalculoNotas::centesimos(valor(conselho));
    // The exemption is on in every case, to show that it fills dispensa for the entry variant only
    // and leaves the averages and the result alone.
    c.dispensado = true;

    const ParametrosNotas a = ano(medias.section(u'/', 0, 0), medias.section(u'/', 1, 1), true);
    // E runs the entry calculation and the other variants the document one. DS applies the council
    // decision to every row, D only to subjects in the register.
    const CamposNota campos =
        variante == QLatin1String("E")
            ? CalculoNotas::entrada(linha, c, a)
            : CalculoNotas::documento(linha, c, a,
                                      variante == QLatin1String("DS") ? CalculoNotas::Conselho::TodaLinha
                                                                      : CalculoNotas::Conselho::DisciplinaCadastrada);
    QVERIFY(campos.calculado);
    QCOMPARE(texto(campos.mediaParcial) + u'|' + texto(campos.mediaFinal) + u'|' + campos.resultado, esperado);
    // totals, null counts reading 0; the exemption changes nothing else
    QCOMPARE(campos.faltas, 10);
    QCOMPARE(campos.horasAnual, 40);
    QCOMPARE(campos.dispensa, variante == QLatin1String("E") ? QStringLiteral("S") : QString());
}

// The row has a mark, 3 absences and a council mark, so the zero and the empty texts show that
// nothing was calculated, not that there was nothing to count. A year without a row and a year
// with a row but no start date must behave alike.
void TesteCalculoNotas::anoSemPeriodo()
{
    LinhaNota linha;
    linha.nota[0] = 700;
    linha.f[0] = 3;
    ConsultasLinha c;
    c.disciplinaCadastrada = c.reprova = true;
    c.conselho = 600;
    ParametrosNotas semLinha = ano(QStringLiteral("5"), QStringLiteral("5"), false);
    ParametrosNotas semDatas = semLinha;
    semDatas.temLinha = true;
    for (const ParametrosNotas &a : {semLinha, semDatas}) {
        for (const CamposNota &campos : {CalculoNotas::entrada(linha, c, a),
                                         CalculoNotas::documento(linha, c, a, CalculoNotas::Conselho::TodaLinha)}) {
            QVERIFY(!campos.calculado);
            QCOMPARE(campos.faltas, 0);
            QCOMPARE(campos.resultado, QString());
            QCOMPARE(campos.dispensa, QString());
        }
    }
    // one start date of any period is enough
    semDatas.inicio[4] = QDate(2023, 11, 1);
    QVERIFY(CalculoNotas::entrada(linha, c, semDatas).calculado);
}

// The expected averages are in hundredths. Three marks in three periods give 21.5 / 3 = 7.1667, so
// 717, and two marks in four periods give 16.1 / 4 = 4.025, rounded up to 403. In the tolerance
// row 19.8 / 4 = 4.95 passes at 5 because it counts as 5.0 at one decimal, while 4.50 does not.
void TesteCalculoNotas::documentoPorPeriodos_data()
{
    // the same marks in years of 3, 4 and 5 grading periods; the printed average divides by
    // the year's periods, whatever the number of marks typed
    QTest::addColumn<QString>("tipounidade");
    QTest::addColumn<QString>("notas");
    QTest::addColumn<int>("mediaParcial");
    QTest::addColumn<QString>("resultado");
    const QString quatro = QStringLiteral("9,7.1,5.4,6.9,");
    QTest::newRow("3 periods, 3 marks") << "3" << "9,7.1,5.4,," << 717 << TextosResultado::Aprovado;
    QTest::newRow("4 periods, 4 marks") << "4" << quatro << 710 << TextosResultado::Aprovado;
    QTest::newRow("5 periods, 4 marks") << "5" << quatro << 568 << TextosResultado::Aprovado;
    QTest::newRow("4 periods, 2 marks") << "4" << "9,7.1,,," << 403 << TextosResultado::Reprovado;
    QTest::newRow("4 periods, below pass") << "4" << "5,4,5,4," << 450 << TextosResultado::Reprovado;
    QTest::newRow("4 periods, tolerance") << "4" << "5,4.9,4.9,5," << 495 << TextosResultado::Aprovado;
    QTest::newRow("5 periods, 5 marks") << "5" << "9,7.1,5.4,6.9,2" << 608 << TextosResultado::Aprovado;
    // anything but 3, 4 or 5 is a five-period year
    QTest::newRow("empty") << "" << quatro << 568 << TextosResultado::Aprovado;
    QTest::newRow("0") << "0" << quatro << 568 << TextosResultado::Aprovado;
    QTest::newRow("6") << "6" << quatro << 568 << TextosResultado::Aprovado;
    QTest::newRow("blank-padded 4") << " 4 " << quatro << 710 << TextosResultado::Aprovado;
}

void TesteCalculoNotas::documentoPorPeriodos()
{
    QFETCH(QString, tipounidade);
    QFETCH(QString, notas);
    QFETCH(int, mediaParcial);
    QFETCH(QString, resultado);
    LinhaNota linha;
    const QStringList n = notas.split(u',');
    // An empty part becomes a missing mark and not a 0, which the count of typed marks below
    // depends on.
    for (int i = 0; i < 5; ++i)
        linha.nota[i] = CalculoNotas::centesimos(valor(n.value(i)));
    ConsultasLinha c;
    c.disciplinaCadastrada = c.reprova = true;
    ParametrosNotas a = ano(QStringLiteral("5"), QStringLiteral("5"), true);
    a.periodos = ParametrosNotas::periodosDe(tipounidade);
    const CamposNota campos = CalculoNotas::documento(linha, c, a, CalculoNotas::Conselho::DisciplinaCadastrada);
    QCOMPARE(campos.mediaParcial, mediaParcial);
    // There is no final exam and no council decision in these rows, so the final average has to
    // equal the partial one.
    QCOMPARE(campos.mediaFinal, mediaParcial);
    QCOMPARE(campos.resultado, resultado);
    // the entry grids keep the average of the marks typed
    const CamposNota e = CalculoNotas::entrada(linha, c, a);
    // Recomputes the entry average from the marks present: 9 and 7.1 give 1610 / 2 = 805, against
    // 403 on a four-period document. Each data row has at least two marks, so m is not 0 in the
    // division.
    int soma = 0, m = 0;
    for (const auto &x : linha.nota)
        if (x) {
            soma += *x;
            ++m;
        }
    QCOMPARE(e.mediaParcial, CalculoNotas::divide(soma, m));
}

// Under E, hundredths are compared exactly, so 5.99 fails against 6. Under A they are compared at
// one decimal, so 5.99 counts as 6.0 and passes, while 5.94 counts as 5.9 and fails. A final exam
// replaces the average, and even a 0 does so and fails an average of 8. A subject that does not
// fail students ignores the exam and gets no result text.
void TesteCalculoNotas::resultadoFinal_data()
{
    QTest::addColumn<QString>("regra");      // E school-record marks, A the year's marks
    QTest::addColumn<QString>("mediaParcial");
    QTest::addColumn<QString>("provaFinal");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("medias");
    QTest::addColumn<QString>("esperado");   // "MF|Resultado", MF "-" when empty

    QTest::newRow("escola 5.99 contra 6") << "E" << "5.99" << "" << "S" << "6/5" << "-|REPROVADO";
    QTest::newRow("escola 6 contra 6") << "E" << "6" << "" << "S" << "6/5" << "6.00|APROVADO(A)";
    QTest::newRow("escola prova final aprova") << "E" << "4" << "7" << "S" << "5/5" << "7.00|APROVADO(A)";
    QTest::newRow("escola prova final reprova") << "E" << "4" << "4.99" << "S" << "5/5" << "4.99|REPROVADO";
    QTest::newRow("escola média sem arredondar") << "E" << "5.994" << "" << "S" << "6/5" << "-|REPROVADO";
    QTest::newRow("turma 5.99 contra 6") << "A" << "5.99" << "" << "S" << "6/5" << "-|APROVADO(A)";
    QTest::newRow("turma 5.94 contra 6") << "A" << "5.94" << "" << "S" << "6/5" << "-|REPROVADO(A)";
    QTest::newRow("turma prova final 4.96") << "A" << "3" << "4.96" << "S" << "6/5" << "4.96|APROVADO(A)";
    QTest::newRow("turma prova final 0") << "A" << "8" << "0" << "S" << "6/5" << "-|REPROVADO(A)";
    QTest::newRow("não reprova") << "E" << "4" << "9" << "N" << "6/5" << "4.00|";
    QTest::newRow("não reprova sem média") << "A" << "0" << "" << "N" << "6/5" << "-|";
    QTest::newRow("fora do cadastro") << "E" << "9" << "9" << "" << "6/5" << "-|";
}

void TesteCalculoNotas::resultadoFinal()
{
    QFETCH(QString, regra);
    QFETCH(QString, mediaParcial);
    QFETCH(QString, provaFinal);
    QFETCH(QString, disciplina);
    QFETCH(QString, medias);
    QFETCH(QString, esperado);
    ConsultasLinha c;
    c.disciplinaCadastrada = !disciplina.isEmpty();
    c.reprova = disciplina == QLatin1String("S");
    // A missing average is passed as 0, but the exam stays optional, so that no exam and an exam
    // of 0 remain different cases.
    const CalculoNotas::ResultadoFinal r = CalculoNotas::resultadoFinal(
        CalculoNotas::centesimosOuZero(valor(mediaParcial)), CalculoNotas::centesimos(valor(provaFinal)), c,
        regra == QLatin1String("E") ? CalculoNotas::RegraResultado::MarcasEscola : CalculoNotas::RegraResultado::MarcasAno,
        CalculoNotas::centesimos(medias.section(u'/', 0, 0).toDouble()), CalculoNotas::centesimos(medias.section(u'/', 1, 1).toDouble()));
    QCOMPARE((r.mediaFinal ? texto(*r.mediaFinal) : QStringLiteral("-")) + u'|' + r.resultado, esperado);
}

// The last column rounds the hundredths again to one decimal: 43 / 6 = 7.1667 becomes 717 and then
// 7.2, and 495 becomes 5.0 where 494 becomes 4.9.
void TesteCalculoNotas::centesimos_data()
{
    QTest::addColumn<QVariant>("armazenado");
    QTest::addColumn<int>("centesimos");
    QTest::addColumn<QString>("umaDecimal");
    QTest::newRow("decimal em texto") << QVariant(QStringLiteral("4.95")) << 495 << "5.0";
    QTest::newRow("float 4.95") << QVariant(double(4.95f)) << 495 << "5.0";
    QTest::newRow("float 4.94") << QVariant(double(4.94f)) << 494 << "4.9";
    QTest::newRow("terceira casa 5 sobe") << QVariant(7.165) << 717 << "7.2";
    QTest::newRow("7.1666") << QVariant(43.0 / 6.0) << 717 << "7.2";
    QTest::newRow("inteiro") << QVariant(7) << 700 << "7.0";
    QTest::newRow("zero") << QVariant(0.0) << 0 << "0.0";
}

void TesteCalculoNotas::centesimos()
{
    QFETCH(QVariant, armazenado);
    QFETCH(int, centesimos);
    QFETCH(QString, umaDecimal);
    QCOMPARE(CalculoNotas::centesimos(armazenado), std::optional<int>(centesimos));
    QCOMPARE(Numeros::textoCentesimos(centesimos, 1), umaDecimal);
    // Null and text that is not a number give no value instead of 0, which keeps a missing mark
    // apart from a mark of zero. These two checks do not use the data row and repeat with each
    // one.
    QVERIFY(!CalculoNotas::centesimos(QVariant()).has_value());
    QVERIFY(!CalculoNotas::centesimos(QStringLiteral("abc")).has_value());
}

// Nothing here touches widgets, so the main function without a GUI is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TesteCalculoNotas)
#include "tst_calculonotas.moc"
