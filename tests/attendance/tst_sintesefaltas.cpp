/*
 * Checks the yearly synthesis of absences from the window down to the printed page: the counts per
 * period, the rounded percent, the choice and order of students, what a user type may see or
 * recount, and a recount that is interrupted. The counting tests write attendance marks to a
 * shared test database, run the window through visualiza() and compare its rows as text. The
 * school is set up once and only the attendance marks are emptied before each test, so a test that
 * needs other rows has to write them, and to remove those that would disturb its neighbours.
 */
#include "ApoioChamada.h"
#include "ApoioEspera.h"
#include "ApoioFaltas.h"
#include "ApoioImpressao.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "SinteseFaltas.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace ApoioChamada;
using ApoioFaltas::usuario;

namespace {

// Periods of 2023: period 2 starts on the last day of period 1 (30/04 is in both), a gap in July.
const QString Periodos = QStringLiteral(
    "update tempresa set tipofalta = 'C', Un1DE = '2023-02-01', Un1AT = '2023-04-30', Un2DE = '2023-04-30', "
    "Un2AT = '2023-06-30', Un3DE = '2023-08-01', Un3AT = '2023-09-30', Un4DE = '2023-10-01', Un4AT = '2023-11-30', "
    "Un5DE = '2023-12-01', Un5AT = '2023-12-20'");

// Each line as "code name class F1 F2 F3 F4 total percent".
QStringList texto(const QList<ContagemFaltas::LinhaSintese> &linhas)
{
    // The first arg() call fills %1 to %3 together and each later call fills the lowest marker
    // left, so the calls have to stay in column order.
    QStringList r;
    for (const auto &l : linhas)
        r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                 .arg(l.codigo, l.aluno, l.turma)
                 .arg(l.f[0])
                 .arg(l.f[1])
                 .arg(l.f[2])
                 .arg(l.f[3])
                 .arg(l.total)
                 .arg(ContagemFaltas::textoPercentual(l.percentual));
    return r;
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot ending in _data first, to
// supply the rows of the test it is named after.
class TesteSinteseFaltas : public QObject
{
    Q_OBJECT
private slots:
    // initTestCase() and cleanupTestCase() run once around the whole program; init() runs before
    // each test and again before each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void percentual_data();
    void percentual();
    void contagemPorPeriodo_data();
    void contagemPorPeriodo();
    void turmaOrdemEDuasMatriculas();
    void recontagemPorTipoDeUsuario_data();
    void recontagemPorTipoDeUsuario();
    void recontagemInterrompida();
    void professorVeSoSuasTurmas();
    void semMatriculas();
    void impressao();

private:
    // Kept out of the slots section so that Qt Test does not run it as a test. An empty class code
    // leaves the window's own choice, which lists all classes the user can reach.
    QList<ContagemFaltas::LinhaSintese> visualiza(bool porNome = false, const QString &turma = QString());
    // One database serves the whole program, so a row written by one test is still there for the
    // next unless it is deleted.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteSinteseFaltas::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(escola(*m_banco));
    QVERIFY(m_banco->exec(Periodos));
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL AURORA'")));
    // These 180 school days are the divisor of the percents expected below: one absence is 0.56,
    // shown as 1%, and five are 2.78, shown as 3%.
    QVERIFY(m_banco->exec(QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos) "
                                         "values (2023, 5, 5, 75, 180)")));
}

void TesteSinteseFaltas::cleanupTestCase() { m_banco.reset(); }

void TesteSinteseFaltas::init()
{
    // Type D reads without recounting, so a test touches the grade book only if it changes the
    // user afterwards.
    usuario(QStringLiteral("D"));
    // Without this the marks of one data row would add to the counts of the next.
    QVERIFY(m_banco->exec(QStringLiteral("delete from chamada")));
}

// Builds a new window for each run, so no class or order chosen by one call carries over to
// another. It prints nothing itself: a caller that expects a message must have its recorder in
// place before the call.
QList<ContagemFaltas::LinhaSintese> TesteSinteseFaltas::visualiza(bool porNome, const QString &turma)
{
    TF_SinteseFaltas w(nullptr, m_banco->nomeConexao());
    w.show();
    if (!turma.isEmpty())
        w.Turma->escolhe(turma);
    (porNome ? w.OrdemAluno : w.OrdemCodigo)->setChecked(true);
    // The click is delivered directly, so the synthesis has run by the time the next line reads
    // the rows.
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // The list is returned by value because the window is destroyed here.
    return w.linhas();
}

void TesteSinteseFaltas::percentual_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("texto");
    // 25 * 100 / 180 is 13.89, so truncating would give 13%.
    QTest::newRow("13,89 arredonda para cima") << 25 << 180 << "14%";
    QTest::newRow("exato") << 24 << 200 << "12%";
    // 20 * 100 / 160 is exactly 12.5; rounding halves to the even number would give 12%.
    QTest::newRow("12,5: metade para cima") << 20 << 160 << "13%";
    QTest::newRow("sem faltas") << 0 << 200 << "0%";
    // With no school days there is nothing to divide by, and the text is blank instead of 0%.
    QTest::newRow("sem dias letivos: vazio") << 5 << 0 << "";
}

void TesteSinteseFaltas::percentual()
{
    QFETCH(int, total);
    QFETCH(int, dias);
    QFETCH(QString, texto);
    // The two functions are checked as a chain, so only the final text is pinned, not the value
    // passed between them.
    QCOMPARE(ContagemFaltas::textoPercentual(ContagemFaltas::percentual(total, dias)), texto);
}

void TesteSinteseFaltas::contagemPorPeriodo_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("marcas");
    QTest::addColumn<QString>("ana"); // ANA's line: F1..F4, total, percent of 180 days
    QTest::newRow("primeiro dia do período 1") << "2023-02-01"
                                               << "F"
                                               << "1 0 0 0 1 1%";
    // Three F marks on one day are three absences; the dots between them add nothing.
    QTest::newRow("três faltas no dia") << "2023-03-10"
                                        << "F.F.F"
                                        << "3 0 0 0 3 2%";
    // The day belongs to both periods, so two marks give 2 in F1 and 2 in F2. The total adds the
    // periods and becomes 4, and 4 of 180 days is 2.2, shown as 2%.
    QTest::newRow("dia comum a dois períodos") << "2023-04-30"
                                               << "FF"
                                               << "2 2 0 0 4 2%";
    QTest::newRow("último dia do período 2") << "2023-06-30"
                                             << "F"
                                             << "0 1 0 0 1 1%";
    // A mark in the July gap falls in no period and is missing from the total too, since the total
    // is the sum of the four periods.
    QTest::newRow("entre períodos") << "2023-07-15"
                                    << "F"
                                    << "0 0 0 0 0 0%";
    QTest::newRow("fim do período 4") << "2023-11-30"
                                      << "FFFFF"
                                      << "0 0 0 5 5 3%";
    // This day is in period 5, which the synthesis neither shows nor adds to the total.
    QTest::newRow("depois do período 4") << "2023-12-05"
                                         << "F"
                                         << "0 0 0 0 0 0%";
    QTest::newRow("antes do período 1") << "2023-01-31"
                                        << "F"
                                        << "0 0 0 0 0 0%";
    QTest::newRow("f minúsculo não conta") << "2023-03-10"
                                           << "f"
                                           << "0 0 0 0 0 0%";
    QTest::newRow("presença P") << "2023-03-10"
                                << "P"
                                << "0 0 0 0 0 0%";
}

// ANA's marks of any class and subject count; the other students of the school have none.
void TesteSinteseFaltas::contagemPorPeriodo()
{
    QFETCH(QString, data);
    QFETCH(QString, marcas);
    QFETCH(QString, ana);
    // The last code before the marks is the student's, here ANA's.
    QVERIFY(
        chamada(*m_banco, data, QStringLiteral("000002"), QStringLiteral("000003"), QStringLiteral("000001"), marcas));
    // BRUNO gets a lesson with no absence, so his zeros come from a row that was read, not from a
    // missing one.
    QVERIFY(chamada(*m_banco, data, QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000002"),
                    QStringLiteral(".")));
    // The whole list is compared, which also pins that students without absences are still listed.
    const QStringList l = texto(visualiza());
    QCOMPARE(l, QStringList({QStringLiteral("000001 ANA 1º ANO ") + ana, "000002 BRUNO 1º ANO 0 0 0 0 0 0%",
                             "000003 CARLA 1º ANO 0 0 0 0 0 0%", "000004 DANIEL 2º ANO 0 0 0 0 0 0%"}));
}

// A class chosen lists its enrolments; a student enrolled twice comes twice with the same
// counts; the order by name; the class name is cut to 6 characters.
void TesteSinteseFaltas::turmaOrdemEDuasMatriculas()
{
    // The marks are DANIEL's, on a day of period 2, so both of his enrolments must show 2 in F2.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000004"), QStringLiteral("FF")));
    // The second enrolment carries another name on purpose: ABEL DANIEL sorts first by name but
    // last by code, which tells the two orders apart.
    QVERIFY(m_banco->exec(QStringLiteral("insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Turma1, Ano) values "
                                         "(5, '000004', 'ABEL DANIEL', '000001', '1º ANO A', 2023)")));
    QCOMPARE(texto(visualiza(false, QStringLiteral("000001"))),
             QStringList({"000001 ANA 1º ANO 0 0 0 0 0 0%", "000002 BRUNO 1º ANO 0 0 0 0 0 0%",
                          "000003 CARLA 1º ANO 0 0 0 0 0 0%", "000004 ABEL DANIEL 1º ANO 0 2 0 0 2 1%"}));
    QCOMPARE(texto(visualiza(true)),
             QStringList({"000004 ABEL DANIEL 1º ANO 0 2 0 0 2 1%", "000001 ANA 1º ANO 0 0 0 0 0 0%",
                          "000002 BRUNO 1º ANO 0 0 0 0 0 0%", "000003 CARLA 1º ANO 0 0 0 0 0 0%",
                          "000004 DANIEL 2º ANO 0 2 0 0 2 1%"}));
    // init() does not clear enrolments, so this row would show up as an extra student in later
    // tests.
    QVERIFY(m_banco->exec(QStringLiteral("delete from tmatricula1 where Codigo = 5")));
}

void TesteSinteseFaltas::recontagemPorTipoDeUsuario_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("f2"); // ANA's grade-book F2 of MATEMÁTICA after the synthesis
    QTest::newRow("administrador reconta") << "A" << 2;
    QTest::newRow("operador reconta") << "O" << 2;
    QTest::newRow("direção só lê") << "D" << 9;
    QTest::newRow("visualizador só lê") << "V" << 9;
}

void TesteSinteseFaltas::recontagemPorTipoDeUsuario()
{
    QFETCH(QString, tipo);
    QFETCH(int, f2);
    QVERIFY(m_banco->exec(QStringLiteral("delete from tnota")));
    // The 9s match no real count, so a recount shows as a changed value and a read-only run as an
    // untouched one.
    QVERIFY(m_banco->exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, F1, F2, F3, F4, F5) values "
                                         "(2023, '000001', '000001', '000001', 9, 9, 9, 9, 9)")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("FF")));
    // Replaces the type D that init() has set, before the window is built.
    usuario(tipo);
    const QStringList l = texto(visualiza());
    // The printed row is the same for all four types, because it is counted from the marks and not
    // from the stored 9s.
    QCOMPARE(l.first(), QStringLiteral("000001 ANA 1º ANO 0 2 0 0 2 1%"));
    QCOMPARE(m_banco->valor(QStringLiteral("select F2 from tnota where Aluno = '000001'")).toInt(), f2);
    // The expected F2 also tells whether a recount took place: it ends with the last student,
    // 000004, selected, while a read-only run leaves the selection empty.
    QCOMPARE(Contexto().AlunoSelecionado, f2 == 2 ? QStringLiteral("000004") : QString());
}

void TesteSinteseFaltas::recontagemInterrompida()
{
    QVERIFY(m_banco->exec(QStringLiteral("delete from tnota")));
    QVERIFY(m_banco->exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, F1, F2, F3, F4, F5) values "
                                         "(2023, '000001', '000001', '000001', 9, 9, 9, 9, 9), "
                                         "(2023, '000002', '000001', '000001', 9, 9, 9, 9, 9)")));
    // Only ANA has marks, so her F2 goes from 9 to 2 if she is recounted; BRUNO's 9 would also
    // change if the recount reached him.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("FF")));
    usuario(QStringLiteral("A"));
    Mensagens::Gravador g;
    bool pressionado = false;
    // Armed before the run because the click does not return until the recount ends.
    ApoioEspera::escapeApos(this, 1, &pressionado);
    // Escape while the first student is recounted: that student keeps the new totals, the
    // others their old ones, and nothing is printed from half-recounted totals
    QVERIFY(visualiza().isEmpty());
    // Rules out an empty list that came from some other cause than the key.
    QVERIFY(pressionado);
    QCOMPARE(g.textos().size(), 1);
    // The message is checked in two halves so that the number of students between them is left
    // open.
    QVERIFY2(g.ultimo().startsWith(QStringLiteral("Atualização de faltas interrompida! Foram atualizados 1 de ")),
             qPrintable(g.ultimo()));
    QVERIFY(g.ultimo().endsWith(QStringLiteral(" alunos; a síntese não foi impressa.")));
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Aluno, F2 from tnota order by Aluno")),
             QStringList({"000001/2", "000002/9"}));
}

// Teacher 000009 teaches class 000001: "all classes" are his, and another class is not reached.
void TesteSinteseFaltas::professorVeSoSuasTurmas()
{
    usuario(QStringLiteral("P"), QStringLiteral("000009"));
    const QStringList l = texto(visualiza());
    // The three are the students of class 000001; DANIEL is in 000002.
    QCOMPARE(l.size(), 3);
    QVERIFY(l.filter(QStringLiteral("DANIEL")).isEmpty());
    // Created after the first run, so the list compared below holds the messages of the second run
    // alone.
    Mensagens::Gravador g;
    QVERIFY(visualiza(false, QStringLiteral("000002")).isEmpty());
    QCOMPARE(g.textos(), QStringList{"Não existe Registros para serem exibidos."});
}

void TesteSinteseFaltas::semMatriculas()
{
    // The enrolments are of 2023, so a base year of 2030 finds none and the window has to say so.
    Contexto().AnoBase = 2030;
    Mensagens::Gravador g;
    QVERIFY(visualiza().isEmpty());
    QCOMPARE(g.textos(), QStringList{"Não existe Registros para serem exibidos."});
}

// The print by item, with the school days of the year's settings (a working context still
// at 0 days), and once as read in the PDF.
void TesteSinteseFaltas::impressao()
{
    // Five marks for BRUNO in period 1: 5 of 180 days is 2.78, printed as 3%.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-03-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000002"), QStringLiteral("FFFFF")));
    // If the percent used this value, its text would be blank instead of 3%.
    Contexto().DiasLetivosAno = 0;
    TF_SinteseFaltas w(nullptr, m_banco->nomeConexao());
    w.show();
    w.Turma->escolhe(QStringLiteral("000001"));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // Stops the test here when nothing was printed, before the report is dereferenced below.
    QVERIFY(w.impresso());
    // Groups the printed texts by item id: a heading gives one text, a column gives one per
    // student in row order.
    const auto itens = ApoioImpressao::porId(w.impresso()->itens());
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{"Síntese de Faltas dos Alunos"});
    QCOMPARE(itens.value(QStringLiteral("Empresa")), QStringList{"ESCOLA MUNICIPAL AURORA"});
    QCOMPARE(itens.value(QStringLiteral("lbTurma")), QStringList{"Turma:"});
    QCOMPARE(itens.value(QStringLiteral("QRLabel5")), QStringList{"1º ANO A"});
    QCOMPARE(itens.value(QStringLiteral("lbUnidade")), QStringList{"Unidade"});
    QCOMPARE(itens.value(QStringLiteral("cab_F1")), QStringList{"1ª"});
    QCOMPARE(itens.value(QStringLiteral("cab_Percentual")), QStringList{"Perc"});
    QCOMPARE(itens.value(QStringLiteral("Codigo")), QStringList({"000001", "000002", "000003"}));
    QCOMPARE(itens.value(QStringLiteral("Turma")), QStringList({"1º ANO", "1º ANO", "1º ANO"}));
    QCOMPARE(itens.value(QStringLiteral("F1")), QStringList({"0", "5", "0"}));
    QCOMPARE(itens.value(QStringLiteral("Total")), QStringList({"0", "5", "0"}));
    QCOMPARE(itens.value(QStringLiteral("Percentual")), QStringList({"0%", "3%", "0%"}));
    QCOMPARE(itens.value(QStringLiteral("lbQuantidade")), QStringList{"Quantidade de Registros:"});
    // The figure counts the students listed, not their absences.
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{"3"});

    // An empty class name is what makes the heading read "Todas as turmas"; the rows passed are
    // still those of the one class chosen above.
    auto todas = ListSinteseFaltas(m_banco->db(), w.linhas(), QString());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sintese.pdf"));
    QVERIFY(todas->pdf(pdf));
    const QString t = ApoioImpressao::textoPdf(pdf);
    QVERIFY2(t.contains(QStringLiteral("Turma: Todas as turmas")), qPrintable(t));
    // The gaps are matched by pattern because the spacing of text read back from a PDF depends on
    // its layout.
    QVERIFY2(t.contains(QRegularExpression(QStringLiteral("000002\\s+BRUNO\\s+1º ANO\\s+5\\s+0\\s+0\\s+0\\s+5\\s+3%"))),
             qPrintable(t));
}

QTEST_MAIN(TesteSinteseFaltas)
#include "tst_sintesefaltas.moc"
