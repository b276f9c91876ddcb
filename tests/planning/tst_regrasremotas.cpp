// The rules of the remote-teaching sheets without windows: the week lists and their numbers,
// the thresholds of the deliveries, the percentages, the counts of a scope and the ticks of the
// printed questionnaire.
#include "remoto/RegrasRemotas.h"

#include <QtTest/QTest>

using namespace RegrasRemotas;

namespace {

QDate dia(const char *texto) { return QDate::fromString(QLatin1String(texto), QStringLiteral("dd/MM/yyyy")); }

} // namespace

class TesteRegrasRemotas : public QObject
{
    Q_OBJECT
private slots:
    void semanas_data();
    void semanas();
    void segundaFeira();
    void limiares_data();
    void limiares();
    void percentual_data();
    void percentual();
    void contagemDeUmEscopo();
    void questionario_data();
    void questionario();
};

void TesteRegrasRemotas::semanas_data()
{
    QTest::addColumn<QString>("inicioDistribuicao"); // the school record's date; "" none
    QTest::addColumn<QString>("inicio");             // the start date typed
    QTest::addColumn<int>("item");                   // item of the list, from 1
    QTest::addColumn<QString>("texto");
    // counted from the week of the distribution's start, which is week 1
    QTest::newRow("início 16/03/2020") << "16/03/2020"
                                       << "16/03/2020" << 1 << "16/03/2020 a 21/03/2020 (1)";
    QTest::newRow("início 16/03/2020, 14ª") << "16/03/2020"
                                            << "16/03/2020" << 14 << "15/06/2020 a 20/06/2020 (14)";
    // 1 January 2021 lies in the last ISO week of 2020: still week 1, not 53
    QTest::newRow("início 01/03/2021") << "01/03/2021"
                                       << "01/03/2021" << 1 << "01/03/2021 a 06/03/2021 (1)";
    // a start in the middle of a week: that week is week 1
    QTest::newRow("início numa quarta") << "03/03/2021"
                                        << "08/03/2021" << 1 << "08/03/2021 a 13/03/2021 (2)";
    // the count runs on across the end of a year
    QTest::newRow("início 07/12/2020") << "07/12/2020"
                                       << "04/01/2021" << 1 << "04/01/2021 a 09/01/2021 (5)";
    QTest::newRow("início 07/12/2020, 2022") << "07/12/2020"
                                             << "03/01/2022" << 1 << "03/01/2022 a 08/01/2022 (57)";
    QTest::newRow("semana antes do início") << "15/03/2021"
                                            << "08/03/2021" << 1 << "08/03/2021 a 13/03/2021 (0)";
    // without the school record's date: the ISO 8601 number of each Monday
    QTest::newRow("sem data, quarta") << ""
                                      << "18/03/2020" << 1 << "23/03/2020 a 28/03/2020 (13)";
    QTest::newRow("sem data, 14ª") << ""
                                   << "18/03/2020" << 14 << "22/06/2020 a 27/06/2020 (26)";
    QTest::newRow("sem data, 01/03/2021") << ""
                                          << "01/03/2021" << 1 << "01/03/2021 a 06/03/2021 (9)";
    QTest::newRow("sem data, virada") << ""
                                      << "28/12/2020" << 2 << "04/01/2021 a 09/01/2021 (1)";
    QTest::newRow("sem data, semana 53") << ""
                                         << "28/12/2020" << 1 << "28/12/2020 a 02/01/2021 (53)";
}

void TesteRegrasRemotas::semanas()
{
    QFETCH(QString, inicioDistribuicao);
    QFETCH(QString, inicio);
    QFETCH(int, item);
    QFETCH(QString, texto);
    const QStringList l = RegrasRemotas::semanas(dia(qPrintable(inicio)), dia(qPrintable(inicioDistribuicao)));
    QCOMPARE(l.size(), 14);
    QCOMPARE(l.at(item - 1), texto);
    // the two dates read back at their places
    const auto [segunda, sabado] = datasDoItem(texto);
    QCOMPARE(segunda.dayOfWeek(), 1);
    QCOMPARE(segunda.addDays(5), sabado);
    QCOMPARE(segunda.toString(FormatoData), texto.left(10));
}

void TesteRegrasRemotas::segundaFeira()
{
    QCOMPARE(segundaAPartirDe(dia("18/03/2020")), dia("23/03/2020")); // a Wednesday
    QCOMPARE(segundaAPartirDe(dia("22/03/2020")), dia("23/03/2020")); // a Sunday
    QCOMPARE(segundaAPartirDe(dia("23/03/2020")), dia("23/03/2020"));
    QCOMPARE(segundaDaSemana(dia("22/03/2020")), dia("16/03/2020"));
    QVERIFY(!segundaAPartirDe(QDate()).isValid());
    // no date, no weeks (never 1900 or 1899)
    QVERIFY(RegrasRemotas::semanas(QDate()).isEmpty());
    QCOMPARE(datasDoItem(QStringLiteral("texto")).first, QDate());
}

void TesteRegrasRemotas::limiares_data()
{
    QTest::addColumn<int>("entregas");
    QTest::addColumn<int>("ativo");
    QTest::addColumn<int>("esporadico");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("5") << 5 << 3 << 2 << "";
    QTest::newRow("4") << 4 << 2 << 1 << "";
    QTest::newRow("3") << 3 << 2 << 1 << "";
    QTest::newRow("2") << 2 << 1 << 0 << "";
    QTest::newRow("1") << 1 << 1 << 0 << "";
    QTest::newRow("6") << 6 << -1 << -1 << "Número de semanas tem que ser menor do que 5";
    QTest::newRow("0") << 0 << -1 << -1 << "Número de semanas tem que ser maior que 1";
}

void TesteRegrasRemotas::limiares()
{
    QFETCH(int, entregas);
    QFETCH(int, ativo);
    QFETCH(int, esporadico);
    QFETCH(QString, mensagem);
    QString m;
    const auto l = limiaresEntregas(entregas, &m);
    QCOMPARE(m, mensagem);
    QCOMPARE(l.has_value(), mensagem.isEmpty());
    if (l) {
        QCOMPARE(l->ativo, ativo);
        QCOMPARE(l->esporadico, esporadico);
    }
}

void TesteRegrasRemotas::percentual_data()
{
    QTest::addColumn<int>("qtde");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("texto");
    QTest::newRow("um oitavo") << 1 << 8 << "12.50";
    QTest::newRow("um terço") << 1 << 3 << "33.33";
    QTest::newRow("dois terços") << 2 << 3 << "66.67";
    QTest::newRow("tudo") << 7 << 7 << "100.00";
    // a half of a hundredth goes to the even one
    QTest::newRow("meio para o par, abaixo") << 1 << 32 << "3.12";
    QTest::newRow("meio para o par, acima") << 3 << 32 << "9.38";
    QTest::newRow("sem matrículas") << 0 << 0 << "0.00";
}

void TesteRegrasRemotas::percentual()
{
    QFETCH(int, qtde);
    QFETCH(int, total);
    QFETCH(QString, texto);
    QCOMPARE(textoPercentual(qtde, total), texto);
}

void TesteRegrasRemotas::contagemDeUmEscopo()
{
    // a student with two enrolments counts once among the students, twice among the enrolments
    auto m = [](const char *turma, const char *aluno, int entregas, const char *internet, const char *apoio,
                const QDate &data = QDate(2021, 2, 1), bool atual = true) {
        Matricula x;
        x.turma = QLatin1String(turma);
        x.aluno = QLatin1String(aluno);
        x.temAluno = true;
        x.entregas = entregas;
        x.tipointernet = QLatin1String(internet);
        x.semapoio = QLatin1String(apoio);
        x.datamatricula = data;
        x.turmaAtualDoAno = atual;
        return x;
    };
    const QList<Matricula> l{
        m("A", "1", 2, "C", "P"),                      // active; partial support
        m("B", "1", 2, "C", "P"),                      // the same student again
        m("A", "2", 1, "W", "A", QDate()),             // sporadic; no enrolment date
        m("A", "3", 0, "D", "T", QDate(2020, 12, 31)), // no delivery; enrolled the year before
        m("A", "4", 0, "N", "N", QDate(2021, 4, 1)),   // enrolled after the period
        m("A", "5", 3, "", "", QDate(), false),        // current class not of the year
    };
    const Contagem c = conta(l, {2, 1}, QDate(2021, 3, 31), 2021);
    QCOMPARE(c.matriculados, 6);
    QCOMPARE(c.ativos, 2);
    QCOMPARE(c.esporadicos, 1);
    QCOMPARE(c.semEntrega, 2);
    QCOMPARE(c.foraDoAno, 3);
    QCOMPARE(c.bandaLarga, 2);
    QCOMPARE(c.dadosMoveis, 1);
    QCOMPARE(c.semInternet, 1);
    QCOMPARE(c.poucoApoio, 3);
    QCOMPARE(c.colunas(), (QList<int>{3, 2, 1, 2, 2, 1, 1, 3}));
    // with 0 and 0 nobody would be sporadic; a summary never keeps thresholds of an earlier one
    QCOMPARE(conta(l, *limiaresEntregas(2), QDate(2021, 3, 31), 2021).esporadicos, 0);
    QCOMPARE(conta(l, *limiaresEntregas(2), QDate(2021, 3, 31), 2021).ativos, 3);
}

void TesteRegrasRemotas::questionario_data()
{
    QTest::addColumn<QString>("computador");
    QTest::addColumn<QString>("internet");
    QTest::addColumn<QString>("celular");
    QTest::addColumn<QString>("marcas"); // the ticked boxes, in the order of the sheet
    QTest::newRow("cabo") << "S"
                          << "C"
                          << "N"
                          << "CompSim NetSim Cabo CelNao";
    QTest::newRow("wifi") << "N"
                          << "W"
                          << "S"
                          << "CompNao NetSim Wifi CelSim";
    QTest::newRow("dados móveis") << "S"
                                  << "D"
                                  << "S"
                                  << "CompSim NetSim Dados CelSim";
    QTest::newRow("sem internet") << "N"
                                  << "N"
                                  << "N"
                                  << "CompNao NetNao Nenhuma CelNao";
    QTest::newRow("sem respostas") << ""
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("letra fora da lista") << "x"
                                         << "x"
                                         << "s"
                                         << "";
}

void TesteRegrasRemotas::questionario()
{
    QFETCH(QString, computador);
    QFETCH(QString, internet);
    QFETCH(QString, celular);
    QFETCH(QString, marcas);
    const MarcasQuestionario m = marcasQuestionario(computador, internet, celular);
    const std::pair<const char *, bool> caixas[] = {{"CompSim", m.computadorSim},
                                                    {"CompNao", m.computadorNao},
                                                    {"NetSim", m.internetSim},
                                                    {"NetNao", m.internetNao},
                                                    {"Cabo", m.cabo},
                                                    {"Wifi", m.wifi},
                                                    {"Dados", m.dados},
                                                    {"Nenhuma", m.nenhuma},
                                                    {"CelSim", m.celularSim},
                                                    {"CelNao", m.celularNao}};
    QStringList marcadas;
    for (const auto &[nome, marcada] : caixas)
        if (marcada)
            marcadas << QLatin1String(nome);
    QCOMPARE(marcadas.join(u' '), marcas);
}

QTEST_MAIN(TesteRegrasRemotas)
#include "tst_regrasremotas.moc"
