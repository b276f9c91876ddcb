/*
 * Checks the recount of absences into the totals F1 to F5 of the grade rows, for one student and
 * for a whole year, straight on the database without any window. Each test builds its own
 * BancoTeste, fills it with escola and the helpers below, sets the periods and the kind of count
 * in tempresa, and compares the grade rows after the run with literal lists. With tipofalta "C"
 * the absences come from the roll call in chamada, with "G" from the totals per period in
 * tfaltasgeral. The last test covers AcertaNotas, which fills in missing names in the grade rows.
 */
#include "ApoioNotas.h"
#include "FaltasNotas.h"

#include <QtTest/QTest>

using namespace ApoioNotas;

namespace {

// A row reads as student/class/subject/F1/F2/F3/F4/F5. Rows of other years are left out, so a test
// that cares about them has to query them separately.
const QString Totais = QStringLiteral(
    "select Aluno, Turma, Diciplina, F1, F2, F3, F4, F5 from tnota where Ano = 2023 order by Aluno, Diciplina");

// Periods 1 to 4 of 2023 (no period 5 unless asked), a gap between periods 2 and 3.
bool periodos(const BancoTeste &b, const QString &tipofalta, bool comQuinto = false)
{
    // The dates of period 5 carry their own quotes, so that without the period the bare word null
    // reaches the SQL as a real null and not as text.
    return b.exec(QStringLiteral("update tempresa set tipofalta = '%1', "
                                 "Un1DE = '2023-02-01', Un1AT = '2023-03-31', Un2DE = '2023-04-01', Un2AT = '2023-05-31', "
                                 "Un3DE = '2023-07-01', Un3AT = '2023-08-31', Un4DE = '2023-09-01', Un4AT = '2023-10-31', "
                                 "Un5DE = %2, Un5AT = %3")
                      .arg(tipofalta, comQuinto ? QStringLiteral("'2023-11-01'") : QStringLiteral("null"),
                           comQuinto ? QStringLiteral("'2023-12-15'") : QStringLiteral("null")));
}

// Each character of marcas goes to one of the five lesson columns; "." and the positions past the
// end are stored as empty strings. "F.F" gives 'F', '', 'F', '', '' and so counts as two absences.
bool chamada(const BancoTeste &b, const QString &data, const QString &turma, const QString &disciplina,
             const QString &aluno, const QString &marcas)
{
    QStringList ch;
    for (int i = 0; i < 5; ++i)
        ch << (i < marcas.size() && marcas[i] != u'.' ? u'\'' + marcas.mid(i, 1) + u'\'' : QStringLiteral("''"));
    return b.exec(QStringLiteral("insert into chamada (Data, Turma, Disciplina, CodAluno, Ch1, Ch2, Ch3, Ch4, Ch5) "
                                 "values ('%1', '%2', '%3', '%4', %5)")
                      .arg(data, turma, disciplina, aluno, ch.join(u',')));
}

// ANA enrolled in class 000001 with rows of MATEMÁTICA and ARTES holding old totals.
bool anaComNotas(const BancoTeste &b)
{
    // The old totals are 9 everywhere, a value no recount here arrives at. A total that was added
    // to or left alone is therefore visible at once.
    return escola(b) && matricula(b, QStringLiteral("000001"), QStringLiteral("000001"))
           && b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, F1, F2, F3, F4, F5) values "
                                    "(2023, '000001', '000001', '000001', 9, 9, 9, 9, 9), "
                                    "(2023, '000001', '000001', '000002', 9, 9, 9, 9, 9), "
                                    "(2022, '000001', '000001', '000001', 9, 9, 9, 9, 9)"));
}

} // namespace

// There is no init or shared state: each test has its own database object, which goes away at the
// end of the function. The tests can run alone or in any order.
class TesteFaltasNotas : public QObject
{
    Q_OBJECT
private slots:
    void daChamada_data();
    void daChamada();
    void porPeriodo();
    void semMatriculaFicaComoEsta();
    void semDataDoPeriodo();
    void todosOsAlunos();
    void todosPorPeriodo();
    void falhaDesfazATurma();
    void acertaNotas();
};

// Both rows use the same roll call and differ only in whether period 5 has dates. The three marks
// of 2023-11-20 then count in F5, and otherwise nowhere.
void TesteFaltasNotas::daChamada_data()
{
    QTest::addColumn<bool>("comQuinto");
    QTest::addColumn<QStringList>("esperado");
    // period 5 configured: its days count in F5
    QTest::newRow("quatro períodos") << false
        << QStringList({"000001/000001/000001/1/2/0/1/0", "000001/000001/000002/0/0/0/0/0",
                        "000001/000002/000003/0/0/1/0/0"});
    QTest::newRow("cinco períodos") << true
        << QStringList({"000001/000001/000001/1/2/0/1/3", "000001/000001/000002/0/0/0/0/0",
                        "000001/000002/000003/0/0/1/0/0"});
}

// For the first subject, period 1 gets 1 from its first day, period 2 gets 2 from "F.F" and period
// 4 gets 1 from its last day. The days before period 1 and between periods 2 and 3 add nothing,
// nor does the mark of the other student.
void TesteFaltasNotas::daChamada()
{
    QFETCH(bool, comQuinto);
    QFETCH(QStringList, esperado);
    BancoTeste b;
    QVERIFY(anaComNotas(b));
    QVERIFY(periodos(b, QStringLiteral("C"), comQuinto));
    const QString ana = QStringLiteral("000001"), t1 = QStringLiteral("000001"), mat = QStringLiteral("000001");
    QVERIFY(chamada(b, QStringLiteral("2023-02-01"), t1, mat, ana, QStringLiteral("F")));       // first day of period 1
    QVERIFY(chamada(b, QStringLiteral("2023-04-10"), t1, mat, ana, QStringLiteral("F.F")));     // two in period 2
    QVERIFY(chamada(b, QStringLiteral("2023-06-15"), t1, mat, ana, QStringLiteral("FFFFF")));   // between periods
    // A small "f" counts like a capital one, and the last day of a period belongs to it.
    QVERIFY(chamada(b, QStringLiteral("2023-10-31"), t1, mat, ana, QStringLiteral("f")));       // last day of period 4
    QVERIFY(chamada(b, QStringLiteral("2023-11-20"), t1, mat, ana, QStringLiteral("FF.F")));    // period 5 when there is one
    QVERIFY(chamada(b, QStringLiteral("2023-01-20"), t1, mat, ana, QStringLiteral("F")));       // before period 1
    QVERIFY(chamada(b, QStringLiteral("2023-03-01"), t1, mat, QStringLiteral("000002"), QStringLiteral("F")));   // another student
    // a subject without a grade row: a new row in the class of its latest roll call
    QVERIFY(chamada(b, QStringLiteral("2023-07-03"), QStringLiteral("000002"), QStringLiteral("000003"), ana, QStringLiteral("F")));
    // One day earlier, in the other class and without a mark. It adds no absence, and the new
    // grade row takes class 000002, from the roll call of 2023-07-03.
    QVERIFY(chamada(b, QStringLiteral("2023-07-02"), t1, QStringLiteral("000003"), ana, QStringLiteral(".")));

    // The second pass shows that totals are replaced, not added to, and that the row created for
    // subject 000003 in the first pass is found again instead of being inserted twice.
    for (int vez = 0; vez < 2; ++vez) {   // twice: the same totals
        const ResultadoFaltas r = AtualizaFaltasAluno(b.db(), ana, 2023);
        QCOMPARE(r.situacao, ResultadoFaltas::Atualizado);
        // Subject 000002 has no roll call at all, and its old totals of 9 become 0.
        QCOMPARE(linhas(b, Totais), esperado);
    }
    // another year's row is not touched
    QCOMPARE(b.valor(QStringLiteral("select F1 from tnota where Ano = 2022")).toInt(), 9);
}

// With "G" the period number picks the column: 2 in period 1, 4 in period 3 and 1 in period 5 give
// 2/0/4/0/1. Period 7 has no column and is ignored, a null counts as 0, and the rows of 2022 and
// of the other student are not used.
void TesteFaltasNotas::porPeriodo()
{
    BancoTeste b;
    QVERIFY(anaComNotas(b));
    QVERIFY(periodos(b, QStringLiteral("G")));
    // the grade row of MATEMÁTICA is in another class than the enrolment: it takes the enrolment's
    QVERIFY(executa(b, {QStringLiteral("update tnota set Turma = '000002' where Diciplina = '000001'"),
                        QStringLiteral("insert into tfaltasgeral (ano, unidade, disciplina, aluno, faltas) values "
                                       "(2023, 3, '000001', '000001', 4), (2023, 1, '000001', '000001', 2), "
                                       "(2023, 5, '000001', '000001', 1), (2023, 7, '000001', '000001', 8), "
                                       "(2023, 2, '000003', '000001', 5), (2023, 2, '000002', '000001', null), "
                                       "(2022, 1, '000001', '000001', 3), (2023, 1, '000001', '000002', 6)")}));
    QCOMPARE(AtualizaFaltasAluno(b.db(), QStringLiteral("000001"), 2023).situacao, ResultadoFaltas::Atualizado);
    // Subject 000003 had no grade row and gets one, in the class of the enrolment. Period 5 is
    // counted although it has no dates, because this kind of count goes by the number of the
    // period.
    QCOMPARE(linhas(b, Totais), QStringList({"000001/000001/000001/2/0/4/0/1", "000001/000001/000002/0/0/0/0/0",
                                             "000001/000001/000003/0/5/0/0/0"}));
}

// Without an enrolment there is no class to give to the rows, so the whole recount is refused.
// Subject 000003 has absences but no grade row, which would call for a new one, and none is
// written.
void TesteFaltasNotas::semMatriculaFicaComoEsta()
{
    BancoTeste b;
    QVERIFY(anaComNotas(b));
    QVERIFY(periodos(b, QStringLiteral("G")));
    QVERIFY(executa(b, {QStringLiteral("delete from tmatricula1"),
                        QStringLiteral("insert into tfaltasgeral (ano, unidade, disciplina, aluno, faltas) values "
                                       "(2023, 1, '000003', '000001', 4)")}));
    const QStringList antes = linhas(b, Totais);
    QCOMPARE(AtualizaFaltasAluno(b.db(), QStringLiteral("000001"), 2023).situacao, ResultadoFaltas::SemMatricula);
    QCOMPARE(linhas(b, Totais), antes);
    // Totais shows 2023 only; this query looks at every year for a row whose class holds text in
    // place of a code.
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tnota where Turma like 'Nao%'")).toInt(), 0);
}

// Two students are enrolled, so that a message given per student would differ from one given per
// run.
void TesteFaltasNotas::semDataDoPeriodo()
{
    BancoTeste b;
    QVERIFY(anaComNotas(b));
    QVERIFY(matricula(b, QStringLiteral("000002"), QStringLiteral("000001")));
    QVERIFY(periodos(b, QStringLiteral("C")));
    // The absence entered below falls in period 2, whose dates are complete. The missing start of
    // period 1 still stops the count, before any total is changed.
    QVERIFY(b.exec(QStringLiteral("update tempresa set Un1DE = null")));
    QVERIFY(chamada(b, QStringLiteral("2023-04-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("F")));
    const QStringList antes = linhas(b, Totais);

    const ResultadoFaltas um = AtualizaFaltasAluno(b.db(), QStringLiteral("000001"), 2023);
    QCOMPARE(um.situacao, ResultadoFaltas::SemDataPeriodo);
    QCOMPARE(um.mensagem, QStringLiteral("Informações sobre período das unidades para o ano deve ser configurado."));

    // every student: the message once for the run, no student recounted
    QStringList textos;
    // The callback receives a text, the number done and the total. Only the opening text arrives,
    // so no class was begun.
    const ResultadoAtualizaFaltas todos =
        AtualizaFaltas(b.db(), 2023, [&](const QString &t, int, int) { textos << t; });
    QVERIFY(!todos.ok);
    QCOMPARE(todos.mensagem, um.mensagem);
    QCOMPARE(todos.alunos, 0);
    QCOMPARE(textos, QStringList({"Aguarde, atualizando faltas..."}));
    QCOMPARE(linhas(b, Totais), antes);
}

// Three students are recounted: 000001 and 000002 in class 000001, and 000004 in class 000002. The
// enrolment of 000003 points to a class that does not exist; it is deleted by the run and not
// counted.
void TesteFaltasNotas::todosOsAlunos()
{
    BancoTeste b;
    QVERIFY(anaComNotas(b));
    QVERIFY(periodos(b, QStringLiteral("C")));
    QVERIFY(executa(b, {QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, F1) values (2023, '000002', '000001', '000001', 7)"),
                        // an enrolment whose class no longer exists goes
                        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) values ('000003', '000099', 2023)")}));
    QVERIFY(matricula(b, QStringLiteral("000002"), QStringLiteral("000001")));
    QVERIFY(matricula(b, QStringLiteral("000004"), QStringLiteral("000002")));
    QVERIFY(matricula(b, QStringLiteral("000002"), QStringLiteral("000002")));   // enrolled twice: recounted once, in 000001
    QVERIFY(chamada(b, QStringLiteral("2023-02-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000002"), QStringLiteral("FF")));
    QVERIFY(chamada(b, QStringLiteral("2023-02-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("F")));
    QVERIFY(chamada(b, QStringLiteral("2023-09-12"), QStringLiteral("000002"), QStringLiteral("000003"),
                    QStringLiteral("000004"), QStringLiteral("F.F")));
    QStringList textos;
    // The callback is called when a step begins, with the number of students already done. That is
    // why the first class shows 0 and the second 2, the size of the first.
    const ResultadoAtualizaFaltas r = AtualizaFaltas(b.db(), 2023, [&](const QString &t, int feito, int total) {
        textos << QStringLiteral("%1 %2/%3").arg(t).arg(feito).arg(total);
    });
    QVERIFY2(r.ok, qPrintable(r.erro));
    QCOMPARE(r.alunos, 3);
    // The last student of the last class, not the last one entered.
    QCOMPARE(r.ultimoAluno, QStringLiteral("000004"));
    // one step per class, the students of the class at a time
    QCOMPARE(textos, QStringList({"Aguarde, atualizando faltas... 0/0", "Aguarde, verificando faltas da turma 1º ANO A 0/3",
                                  "Aguarde, verificando faltas da turma 2º ANO B 2/3", " 3/3"}));
    // Student 000002 goes from the old 7 to the two marks of 2023-02-10. Student 000004 had no
    // grade row and gets one, with the two marks of 2023-09-12 in period 4.
    QCOMPARE(linhas(b, Totais), QStringList({"000001/000001/000001/1/0/0/0/0", "000001/000001/000002/0/0/0/0/0",
                                             "000002/000001/000001/2/0/0/0/0", "000004/000002/000003/0/0/0/2/0"}));
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tmatricula1 where Aluno = '000003'")).toInt(), 0);
}

// The old row of student 000004 is in class 000001 with 7 in F2. It has to move to class 000002,
// where the student is enrolled, with F2 back to 0 and the 2 absences of period 1 in F1.
void TesteFaltasNotas::todosPorPeriodo()
{
    // absences entered per period: each student's rows take the class of the student's enrolment
    BancoTeste b;
    QVERIFY(anaComNotas(b));
    QVERIFY(periodos(b, QStringLiteral("G")));
    QVERIFY(matricula(b, QStringLiteral("000004"), QStringLiteral("000002")));
    QVERIFY(executa(b, {QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, F2) values (2023, '000004', '000001', '000001', 7)"),
                        QStringLiteral("insert into tfaltasgeral (ano, unidade, disciplina, aluno, faltas) values "
                                       "(2023, 2, '000001', '000001', 3), (2023, 4, '000003', '000004', 1), "
                                       "(2023, 1, '000001', '000004', 2)")}));
    // The progress callback can be left out.
    const ResultadoAtualizaFaltas r = AtualizaFaltas(b.db(), 2023);
    QVERIFY2(r.ok, qPrintable(r.erro));
    QCOMPARE(r.alunos, 2);
    QCOMPARE(linhas(b, Totais), QStringList({"000001/000001/000001/0/3/0/0/0", "000001/000001/000002/0/0/0/0/0",
                                             "000004/000002/000001/2/0/0/0/0", "000004/000002/000003/0/0/0/1/0"}));
    // twice: the same totals
    QVERIFY(AtualizaFaltas(b.db(), 2023).ok);
    // Still four rows: the row added for subject 000003 in the first run is reused in the second.
    QCOMPARE(linhas(b, Totais).size(), 4);
    QCOMPARE(linhas(b, Totais)[2], QStringLiteral("000004/000002/000001/2/0/0/0/0"));
}

// Each class is a unit of its own: it is recounted whole or not at all, and a failure does not
// undo the classes before it.
void TesteFaltasNotas::falhaDesfazATurma()
{
    // the new grade row of a student of the second class is refused: that class keeps its
    // totals as they were, the first class is recounted, and the failure is reported
    BancoTeste b;
    QVERIFY(anaComNotas(b));
    QVERIFY(periodos(b, QStringLiteral("C")));
    QVERIFY(matricula(b, QStringLiteral("000004"), QStringLiteral("000002")));
    QVERIFY(matricula(b, QStringLiteral("000003"), QStringLiteral("000002")));
    // The order of the two statements matters. The trigger refuses new rows of student 000003, so
    // this student's first row has to be in place before the trigger exists.
    QVERIFY(executa(b, {QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, F1) values "
                                       "(2023, '000004', '000002', '000001', 5), (2023, '000003', '000002', '000001', 6)"),
                        QStringLiteral("create trigger recusa_nota before insert on tnota for each row "
                                       "if new.Aluno = '000003' then signal sqlstate '45000' set message_text = 'linha recusada'; end if")}));
    QVERIFY(chamada(b, QStringLiteral("2023-02-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("F")));
    // A successful recount would turn this student's 5 into 2. The 5 that remains shows that
    // students of the class other than the refused one also keep their totals.
    QVERIFY(chamada(b, QStringLiteral("2023-02-10"), QStringLiteral("000002"), QStringLiteral("000001"),
                    QStringLiteral("000004"), QStringLiteral("FF")));
    // Subject 000003 has no grade row for this student, so the recount has to insert one, and that
    // is the insert the trigger refuses.
    QVERIFY(chamada(b, QStringLiteral("2023-02-11"), QStringLiteral("000002"), QStringLiteral("000003"),
                    QStringLiteral("000003"), QStringLiteral("F")));
    const ResultadoAtualizaFaltas r = AtualizaFaltas(b.db(), 2023);
    QVERIFY(!r.ok);
    // Only the student of the first class counts as done.
    QCOMPARE(r.alunos, 1);
    QCOMPARE(r.mensagem, QStringLiteral("Não foi possível atualizar as faltas da turma 2º ANO B. As turmas anteriores foram atualizadas."));
    QVERIFY2(r.erro.contains(QStringLiteral("linha recusada")), qPrintable(r.erro));
    // The nulls in F2 to F5 were never written by the inserts above. A recount would have left 0
    // there, so they show that the rows of the second class are untouched.
    QCOMPARE(linhas(b, Totais), QStringList({"000001/000001/000001/1/0/0/0/0", "000001/000001/000002/0/0/0/0/0",
                                             "000003/000002/000001/6/null/null/null/null",
                                             "000004/000002/000001/5/null/null/null/null"}));
}

// The first row has no names and gets them from the records of its student, class and subject,
// along with Grau. The second already has all four, and they stay even though they differ from
// those records.
void TesteFaltasNotas::acertaNotas()
{
    BancoTeste b;
    QVERIFY(escola(b));
    QVERIFY(b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Aluno1, Turma1, Diciplina1, Grau) values "
                                  "(2023, '000001', '000001', '000001', null, null, null, null), "
                                  "(2023, '000002', '000002', '000003', 'MANTIDO', 'MANTIDA', 'MANTIDA', '09')")));
    AcertaNotas(b.db());
    QCOMPARE(linhas(b, QStringLiteral("select Aluno1, Turma1, Diciplina1, Grau from tnota order by Aluno")),
             QStringList({"ANA/1º ANO A/MATEMÁTICA/01", "MANTIDO/MANTIDA/MANTIDA/09"}));
}

// Creates no QApplication: these tests use the database alone and can run without a display.
QTEST_GUILESS_MAIN(TesteFaltasNotas)
#include "tst_faltasnotas.moc"
