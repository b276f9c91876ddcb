/*
 * Checks the roll call's rules on values built in memory, from the single mark up to the whole
 * list of lines. Marks are written as five-character strings, one character per period, which
 * defineMarcas puts into a LinhaChamada and ApoioChamada::marcas reads back. The table tests cover
 * the small rules: normalising and counting marks, weekdays, transfers and bulk generation. The
 * tests without a table cover monta, which joins enrolments with stored lines, and ordena, which
 * sorts the result. No state is shared between them.
 */
#include "ApoioChamada.h"
#include "MarcasChamada.h"
#include "RegrasChamada.h"

#include <QtTest/QTest>

using namespace ApoioChamada;

// The roll call's rules without the database: marks, weekdays, transfers, how a roll call is
// put together and ordered.
class TesteRegrasChamada : public QObject
{
    Q_OBJECT
private slots:
    void marcas_data();
    void marcas();
    void diaDaSemana_data();
    void diaDaSemana();
    void transferencia_data();
    void transferencia();
    void montaJuntaMatriculasEGravadas();
    void montaSemAlunosOuSemDias();
    void ordena();
    void marcaGerada_data();
    void marcaGerada();
    void diasDeAula_data();
    void diasDeAula();
};

// The first column is what the line holds, the second what is stored after normalising: null turns
// into empty and small letters into capitals.
void TesteRegrasChamada::marcas_data()
{
    QTest::addColumn<QString>("marcas"); // "." empty, "n" null
    QTest::addColumn<QString>("guardadas");
    QTest::addColumn<int>("faltas");
    QTest::addColumn<int>("presencas");
    QTest::addColumn<bool>("vazias");
    QTest::newRow("sem marca") << "nnnnn"
                               << "....." << 0 << 0 << true;
    QTest::newRow("vazias") << "....."
                            << "....." << 0 << 0 << true;
    QTest::newRow("f minúsculo é falta") << "f...."
                                         << "F...." << 1 << 0 << false;
    QTest::newRow("P não é falta") << "P.p.."
                                   << "P.P.." << 0 << 2 << false;
    // Absences count by period, not by day: four of the five periods are F, so 4, although it is
    // one day.
    QTest::newRow("uma falta por tempo") << "FFnFF"
                                         << "FF.FF" << 4 << 0 << false;
    // An unknown letter is kept as a capital. It counts neither as absence nor as presence, yet
    // the line is no longer empty.
    QTest::newRow("outra letra") << "x...."
                                 << "X...." << 0 << 0 << false;
}

void TesteRegrasChamada::marcas()
{
    QFETCH(QString, marcas);
    QFETCH(QString, guardadas);
    QFETCH(int, faltas);
    QFETCH(int, presencas);
    QFETCH(bool, vazias);
    LinhaChamada l;
    defineMarcas(l, marcas);
    const MarcasChamada::Marcas m = l.marcas();
    // Receives the normalised marks so that the same helper can turn them into text for the
    // comparison.
    LinhaChamada g;
    for (int i = 0; i < 5; ++i)
        g.ch[i] = m[i];
    // Needs its namespace: inside this class the plain name finds the test method marcas and hides
    // the helper.
    QCOMPARE(ApoioChamada::marcas(g), guardadas);
    for (const QString &s : m)
        QVERIFY(!s.isNull()); // written as '' and never as NULL
    QCOMPARE(MarcasChamada::faltas(m), faltas);
    QCOMPARE(MarcasChamada::conta(m, u"P"), presencas);
    QCOMPARE(MarcasChamada::diaComFalta(m), faltas > 0);
    QCOMPARE(MarcasChamada::vazias(m), vazias);
    // The same line given twice must count twice: FFnFF has 4 absences, so 8 here.
    QCOMPARE(RegrasChamada::conta({l, l}).faltas, 2 * faltas);
    QCOMPARE(RegrasChamada::conta({l, l}).presencas, 2 * presencas);
    // a typed text keeps its first character
    QCOMPARE(MarcasChamada::normaliza(QStringLiteral(" fp")), QStringLiteral("F"));
}

// Numbers run from Sunday 1 to Saturday 7, unlike QDate::dayOfWeek(), where Monday is 1 and Sunday
// 7. An invalid date gives 0 and an empty name.
void TesteRegrasChamada::diaDaSemana_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("nome");
    QTest::newRow("domingo") << QDate(2024, 5, 12) << 1 << "Domingo";
    QTest::newRow("segunda") << QDate(2024, 5, 13) << 2 << "Segunda-feira";
    QTest::newRow("terça") << QDate(2024, 5, 14) << 3 << "Terça-feira";
    QTest::newRow("quarta") << QDate(2023, 5, 10) << 4 << "Quarta-feira";
    QTest::newRow("quinta") << QDate(2024, 5, 16) << 5 << "Quinta-feira";
    QTest::newRow("sexta") << QDate(2024, 5, 17) << 6 << "Sexta-feira";
    QTest::newRow("sábado") << QDate(2024, 5, 18) << 7 << "Sábado";
    QTest::newRow("sem data") << QDate() << 0 << "";
}

void TesteRegrasChamada::diaDaSemana()
{
    QFETCH(QDate, data);
    QFETCH(int, numero);
    QFETCH(QString, nome);
    QCOMPARE(RegrasChamada::diaDaSemana(data), numero);
    QCOMPARE(RegrasChamada::nomeDiaSemana(data), nome);
}

// dataAte is the last day on which the student is still listed, that day included; an invalid date
// means no transfer.
void TesteRegrasChamada::transferencia_data()
{
    QTest::addColumn<QDate>("dataAte");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<bool>("listado");
    const QDate dia(2023, 5, 10);
    QTest::newRow("sem transferência") << QDate() << dia << true;
    QTest::newRow("aula antes da data") << dia.addDays(1) << dia << true;
    QTest::newRow("aula na data") << dia << dia << true;
    QTest::newRow("aula depois da data") << dia.addDays(-1) << dia << false;
}

void TesteRegrasChamada::transferencia()
{
    QFETCH(QDate, dataAte);
    QFETCH(QDate, dia);
    QFETCH(bool, listado);
    QCOMPARE(RegrasChamada::listadoNoDia(dataAte, dia), listado);
}

// The result has one line per day and listed student, day by day. Three days with three students
// would make nine lines; CARLA drops out on the 10th, which leaves eight.
void TesteRegrasChamada::montaJuntaMatriculasEGravadas()
{
    const QDate d1(2023, 5, 8), d2(2023, 5, 9), d3(2023, 5, 10);
    // BRUNO enrolled twice (the later enrolment carries number 7); CARLA transferred on the 9th
    const QList<MatriculaChamada> matriculas{{QStringLiteral("000001"), QStringLiteral("ANA"), 1},
                                             {QStringLiteral("000002"), QStringLiteral("BRUNO"), 2},
                                             {QStringLiteral("000002"), QStringLiteral("BRUNO S."), 7},
                                             {QStringLiteral("000003"), QStringLiteral("CARLA"), 3}};
    const QHash<QString, QDate> transferencias{{QStringLiteral("000003"), d2}};
    LinhaChamada g;
    g.data = d2;
    g.codAluno = QStringLiteral("000001");
    defineMarcas(g, QStringLiteral("F.P.."));
    g.observacao = QStringLiteral("chegou tarde");
    g.gravada = true;
    // Same day and marks as ANA's stored line and only another code, so nothing but the missing
    // enrolment can keep it out.
    LinhaChamada deOutroAluno = g;
    deOutroAluno.codAluno = QStringLiteral("000004"); // not enrolled: not listed

    const QList<LinhaChamada> r = RegrasChamada::monta(QStringLiteral("000001"), QStringLiteral("000002"), d1, d3,
                                                       matriculas, transferencias, {g, deOutroAluno});
    QStringList vistas;
    for (const LinhaChamada &l : r) {
        // The stored line g was given neither class nor subject, so this also proves that monta
        // fills them in from its arguments.
        QCOMPARE(l.turma, QStringLiteral("000001"));
        QCOMPARE(l.disciplina, QStringLiteral("000002"));
        vistas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(l.data.day())
                      .arg(l.codAluno, l.aluno)
                      .arg(l.chamadaN.toInt())
                      .arg(ApoioChamada::marcas(l), l.observacao)
                      .arg(l.gravada);
    }
    // Columns are day, code, name, call number, marks, remark and the stored flag. The double
    // blank before the 0 is an empty remark. Only ANA on the 9th has a stored line; the others
    // come out with null marks. BRUNO appears once a day, with the name and number of his later
    // enrolment.
    QCOMPARE(vistas,
             QStringList({"8 000001 ANA 1 nnnnn  0", "8 000002 BRUNO S. 7 nnnnn  0", "8 000003 CARLA 3 nnnnn  0",
                          "9 000001 ANA 1 F.P.. chegou tarde 1", "9 000002 BRUNO S. 7 nnnnn  0",
                          "9 000003 CARLA 3 nnnnn  0", "10 000001 ANA 1 nnnnn  0", "10 000002 BRUNO S. 7 nnnnn  0"}));
}

// Three inputs that give an empty list: no enrolments, an end one day before the start, and an
// invalid start date. The last two do have a student, so only the dates can empty them.
void TesteRegrasChamada::montaSemAlunosOuSemDias()
{
    const QDate d(2023, 5, 8);
    QVERIFY(RegrasChamada::monta(QStringLiteral("000001"), QStringLiteral("000001"), d, d, {}, {}, {}).isEmpty());
    const QList<MatriculaChamada> uma{{QStringLiteral("000001"), QStringLiteral("ANA"), 1}};
    QVERIFY(RegrasChamada::monta(QStringLiteral("000001"), QStringLiteral("000001"), d, d.addDays(-1), uma, {}, {})
                .isEmpty());
    QVERIFY(
        RegrasChamada::monta(QStringLiteral("000001"), QStringLiteral("000001"), QDate(), d, uma, {}, {}).isEmpty());
}

// Sorts by student first and by day second, so that each student's days stand together; the flag
// picks the code instead of the name as the first key.
void TesteRegrasChamada::ordena()
{
    auto linha = [](int dia, const char *codigo, const char *nome) {
        LinhaChamada l;
        l.data = QDate(2023, 5, dia);
        l.codAluno = QString::fromUtf8(codigo);
        l.aluno = QString::fromUtf8(nome);
        return l;
    };
    // Grouped by day, as monta delivers them, and in neither name nor code order, so both sorts
    // have work to do.
    const QList<LinhaChamada> montadas{linha(8, "000003", "bruno"),  linha(8, "000001", "CARLA"),
                                       linha(8, "000002", "ÁLVARO"), linha(9, "000003", "bruno"),
                                       linha(9, "000001", "CARLA"),  linha(9, "000002", "ÁLVARO")};
    auto vistas = [](const QList<LinhaChamada> &ls) {
        QStringList r;
        for (const LinhaChamada &l : ls)
            r << QString::number(l.data.day()) + u' ' + l.codAluno;
        return r;
    };
    // ordena sorts in place, so each order starts from its own copy.
    QList<LinhaChamada> porNome = montadas;
    RegrasChamada::ordena(porNome, false);
    // Name order ignores case and accents: ÁLVARO, bruno, CARLA. Comparing bare character codes
    // would give the reverse, CARLA, bruno, ÁLVARO.
    QCOMPARE(vistas(porNome), QStringList({"8 000002", "9 000002", "8 000003", "9 000003", "8 000001", "9 000001"}));
    QList<LinhaChamada> porMatricula = montadas;
    RegrasChamada::ordena(porMatricula, true);
    QCOMPARE(vistas(porMatricula),
             QStringList({"8 000001", "9 000001", "8 000002", "9 000002", "8 000003", "9 000003"}));
}

void TesteRegrasChamada::marcaGerada_data()
{
    // the mark a ticked period holds after a bulk run, for the three kinds of stored mark
    QTest::addColumn<int>("acao");
    QTest::addColumn<bool>("protege");
    QTest::addColumn<QString>("deF");     // stored "F"
    QTest::addColumn<QString>("deVazia"); // stored empty (or none)
    QTest::addColumn<QString>("deP");     // stored "p" typed in the grid
    using A = RegrasChamada::AcaoLote;
    // A bulk presence writes an empty mark, not "P". With protection on, a stored F survives and
    // everything else is emptied.
    QTest::newRow("presença protegida") << int(A::Presenca) << true << "F"
                                        << ""
                                        << "";
    QTest::newRow("presença") << int(A::Presenca) << false << ""
                              << ""
                              << "";
    // For absences the protection works on the empty marks: they stay empty, and only a stored
    // presence turns into F.
    QTest::newRow("falta protegida") << int(A::Falta) << true << "F"
                                     << ""
                                     << "F";
    QTest::newRow("falta") << int(A::Falta) << false << "F"
                           << "F"
                           << "F";
    // No action still normalises: the "p" comes back as "P".
    QTest::newRow("nenhuma") << int(A::Nenhuma) << false << "F"
                             << ""
                             << "P";
}

void TesteRegrasChamada::marcaGerada()
{
    QFETCH(int, acao);
    QFETCH(bool, protege);
    QFETCH(QString, deF);
    QFETCH(QString, deVazia);
    QFETCH(QString, deP);
    // The action crosses the table as an int, which needs no metatype declaration, and is turned
    // back here.
    const auto a = RegrasChamada::AcaoLote(acao);
    QCOMPARE(RegrasChamada::marcaGerada(QStringLiteral("F"), a, protege), deF);
    QCOMPARE(RegrasChamada::marcaGerada(QStringLiteral("f"), a, protege), deF);
    // Null and a single blank both count as an empty stored mark and must give the same result.
    QCOMPARE(RegrasChamada::marcaGerada(QString(), a, protege), deVazia);
    QCOMPARE(RegrasChamada::marcaGerada(QStringLiteral(" "), a, protege), deVazia);
    QCOMPARE(RegrasChamada::marcaGerada(QStringLiteral("p"), a, protege), deP);
}

// The two flags leave days out: true skips the Saturdays or Sundays. From Friday the 12th to
// Monday the 15th, both true gives 12 and 15, and sabado false brings the 13th back.
void TesteRegrasChamada::diasDeAula_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<bool>("sabado");
    QTest::addColumn<bool>("domingo");
    QTest::addColumn<QString>("dias");
    // 12/05/2023 is a Friday
    QTest::newRow("sexta a segunda") << QDate(2023, 5, 12) << QDate(2023, 5, 15) << true << true << "12 15";
    QTest::newRow("com sábado") << QDate(2023, 5, 12) << QDate(2023, 5, 15) << false << true << "12 13 15";
    QTest::newRow("com domingo") << QDate(2023, 5, 12) << QDate(2023, 5, 15) << true << false << "12 14 15";
    QTest::newRow("só fim de semana") << QDate(2023, 5, 13) << QDate(2023, 5, 14) << true << true << "";
    QTest::newRow("um dia") << QDate(2023, 5, 10) << QDate(2023, 5, 10) << true << true << "10";
    // A reversed range, like an invalid date in the next row, gives no days.
    QTest::newRow("invertido") << QDate(2023, 5, 15) << QDate(2023, 5, 12) << true << true << "";
    QTest::newRow("sem data") << QDate() << QDate(2023, 5, 12) << true << true << "";
}

void TesteRegrasChamada::diasDeAula()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(bool, sabado);
    QFETCH(bool, domingo);
    QFETCH(QString, dias);
    QStringList r;
    for (const QDate &d : RegrasChamada::diasDeAula(de, ate, sabado, domingo))
        r << QString::number(d.day());
    // Comparing the joined text also fixes the order of the days, earliest first.
    QCOMPARE(r.join(u' '), dias);
}

QTEST_GUILESS_MAIN(TesteRegrasChamada)
#include "tst_regraschamada.moc"
