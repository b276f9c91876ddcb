/*
 * Checks the roll-call store, the functions of DadosChamada, against a MySQL-style database,
 * looking at both what each call returns and what the tables then hold. A test seeds rows with
 * chamada() or plain SQL, calls the store through the connection of m_banco, and compares short
 * texts such as "10 000001 000001 F....|" that put a whole row on one line. The write tests read a
 * row first with le(), change a copy with com(), and hand both to grava, which needs the row as
 * read to notice that another workstation changed it. The logged-in user lives in the shared
 * Contexto, so a test that plays a teacher must set it before calling Usuario(). Tables and
 * Contexto are put back before each case, so no test may count on rows left by another.
 */
#include "ApoioChamada.h"
#include "Contexto.h"
#include "DadosChamada.h"

#include <QtTest/QTest>

using namespace ApoioChamada;
using DadosChamada::Escrita;

namespace {

// The codes belong to different tables and overlap: Turma, Mat and Ana are all "000001". In an
// expected text like "10 000001 000002 F....|" only the position tells them apart: day, student,
// subject, marks, remark.
const QDate Dia(2023, 5, 10);
const QString Turma = QStringLiteral("000001");
const QString Mat = QStringLiteral("000001");
const QString Artes = QStringLiteral("000002");
const QString Ana = QStringLiteral("000001");
const QString Bruno = QStringLiteral("000002");
const QString Carla = QStringLiteral("000003");

// Built anew on each call, because the result follows the user set in Contexto at that moment; a
// value kept from before a change of user would still carry the old restriction.
RestricaoProfessor Usuario() { return RestricaoProfessor::doUsuario(2023); }

// The row of a student in MATEMÁTICA of class 000001 on the day, as the store reads it, with
// the copies the grid would write.
LinhaChamada le(const QSqlDatabase &db, const QString &aluno = Ana, const QString &disciplina = Mat)
{
    bool ok = false;
    QString erro;
    LinhaChamada l = DadosChamada::leLinha(db, Dia, Turma, disciplina, aluno, &ok, &erro);
    // QVERIFY leaves with a bare return, so it cannot be used in a function that returns a value.
    // A failed read is only logged, and the caller's comparisons then run on whatever came back.
    if (!ok)
        qWarning("a linha não pôde ser lida: %s", qPrintable(erro));
    // Any student other than Ana is taken for BRUNO with number 2, so a test that wants to write
    // for CARLA through this helper must extend it first.
    l.aluno = aluno == Ana ? QStringLiteral("ANA") : QStringLiteral("BRUNO");
    l.chamadaN = aluno == Ana ? 1 : 2;
    return l;
}

// Takes the row by value, so the caller's row stays as it was read and can still be given to grava
// as the expected old content. Leaving out obs clears the remark instead of keeping the one read.
LinhaChamada com(LinhaChamada l, const QString &marcas, const QString &obs = QString())
{
    // The text has one character per mark: "." is an empty mark, "n" a null one, anything else the
    // mark itself.
    defineMarcas(l, marcas);
    l.observacao = obs;
    return l;
}

// Every chamada row as "day aluno disciplina marks|remark".
QStringList armazenadas(const BancoTeste &b)
{
    // Everything is joined into one column because linhas() puts "/" between columns. The coalesce
    // is needed since concat gives null as soon as one part is null, which would lose the whole
    // row when there is no remark. Only the day of the date is shown, so dates in different months
    // would look alike. Expected lists must follow the order date, student, subject.
    return linhas(b, QStringLiteral("select concat(day(Data), ' ', CodAluno, ' ', Disciplina, ' ', ") + sqlMarcas()
                         + QStringLiteral(", '|', coalesce(Observacao, '')) from chamada order by Data, CodAluno, "
                                          "Disciplina"));
}

// Gives a row read by the store the same "marks|remark" form that armazenadas() ends with, so one
// expected text serves for both.
QString marcasEObs(const LinhaChamada &l) { return marcas(l) + u'|' + l.observacao; }

} // namespace

// The roll-call store against the real server.
class TesteDadosChamada : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the private slots by name: initTestCase runs once at the start, init before
    // every test and again before every data row, cleanupTestCase once at the end. A slot ending
    // in _data fills the table for the slot of the same name without the ending.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void grava_data();
    void grava();
    void marcaNulaLidaComoVazia();
    void apagaSoALinhaGravada();
    void duasEstacoes_data();
    void duasEstacoes();
    void falhaDoBancoNaoGrava();
    void montaChamada();
    void montaChamadaTransferencia_data();
    void montaChamadaTransferencia();
    void apagaAula();
    void aulasPrimeiraEUltima();
    void faltas_data();
    void faltas();
    void professor();
    void linhasDoAluno();

private:
    // One database serves the whole run; it exists from initTestCase to cleanupTestCase, and the
    // tests borrow it by reference.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteDadosChamada::initTestCase() { m_banco = std::make_unique<BancoTeste>(); }

// Each case starts from the school of ApoioChamada on an emptied database.
void TesteDadosChamada::init()
{
    // Contexto is shared by all the tests. Without this, the teacher that aulasPrimeiraEUltima
    // leaves logged in would restrict the tests that run after it.
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    m_banco->esvaziaTabelas();
    // The tables must be empty before the school is put in. If this check fails, Qt Test skips the
    // test function instead of running it on half a school.
    QVERIFY(escola(*m_banco));
}

void TesteDadosChamada::cleanupTestCase() { m_banco.reset(); }

// Each row gives what is stored before, what is written, and what must be stored after. Together
// they fix the rule that a row exists only while it has a mark or a remark.
void TesteDadosChamada::grava_data()
{
    QTest::addColumn<QString>("antes"); // stored marks ("-": no row), "." empty
    QTest::addColumn<QString>("obsAntes");
    QTest::addColumn<QString>("novas"); // marks written, "n" null
    QTest::addColumn<QString>("obsNova");
    QTest::addColumn<QString>("depois"); // "marks|remark" stored, "-" no row
    QTest::newRow("nova linha, f guardado F") << "-"
                                              << ""
                                              << "f...."
                                              << ""
                                              << "F....|";
    // Comparing the whole table with a single row also proves that the second write changed the
    // existing row and did not add one beside it.
    QTest::newRow("segunda escrita edita a mesma linha") << "F...."
                                                         << ""
                                                         << ".F..F"
                                                         << ""
                                                         << ".F..F|";
    QTest::newRow("P fica") << "-"
                            << ""
                            << "..P.."
                            << ""
                            << "..P..|";
    // One real mark is enough to keep the row, and the null marks next to it are stored as empty:
    // "nFnnn" becomes ".F...".
    QTest::newRow("marca nula gravada vazia") << "-"
                                              << ""
                                              << "nFnnn"
                                              << ""
                                              << ".F...|";
    QTest::newRow("marcas limpas, linha apagada") << "F...."
                                                  << ""
                                                  << "....."
                                                  << ""
                                                  << "-";
    // Null marks count as no marks when deciding whether the row goes, just as empty ones do in
    // the case before.
    QTest::newRow("nulas, linha apagada") << "F...."
                                          << ""
                                          << "nnnnn"
                                          << ""
                                          << "-";
    // The remark alone keeps the row alive, even though the only mark was cleared.
    QTest::newRow("observação sem marcas fica") << "F...."
                                                << ""
                                                << "....."
                                                << "chegou tarde"
                                                << ".....|chegou tarde";
    QTest::newRow("observação limpa, linha apagada") << "....."
                                                     << "chegou tarde"
                                                     << "....."
                                                     << ""
                                                     << "-";
    // With no row before and nothing to store, the write still reports Gravada and inserts
    // nothing.
    QTest::newRow("nada a gravar") << "-"
                                   << ""
                                   << "nnnnn"
                                   << ""
                                   << "-";
    // The remark is cut without an error: 250 characters go in, the first 200 are stored, and the
    // state is still Gravada.
    QTest::newRow("observação cortada em 200") << "-"
                                               << ""
                                               << "....." << QString(250, u'a') << ".....|" + QString(200, u'a');
}

void TesteDadosChamada::grava()
{
    QFETCH(QString, antes);
    QFETCH(QString, obsAntes);
    QFETCH(QString, novas);
    QFETCH(QString, obsNova);
    QFETCH(QString, depois);
    const BancoTeste &b = *m_banco;
    // "-" means no row at all, which differs from ".....", a stored row whose marks are all empty.
    if (antes != u'-')
        QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Ana, antes, obsAntes));
    const LinhaChamada lida = le(b.db());
    // gravada tells a row found in the table from a blank one that leLinha returns when there is
    // none.
    QCOMPARE(lida.gravada, antes != u'-');

    // The edited copy comes first, then the row as it was read. The false means a row changed in
    // the meantime must not be replaced; duasEstacoes covers both that refusal and the true case.
    const DadosChamada::ResultadoEscrita r =
        DadosChamada::grava(b.db(), com(lida, novas, obsNova), lida, false, Usuario());
    QVERIFY2(r.estado == Escrita::Gravada, qPrintable(r.erro));
    if (depois == u'-') {
        QCOMPARE(armazenadas(b), QStringList());
    } else {
        QCOMPARE(armazenadas(b), QStringList({"10 000001 000001 " + depois}));
        // the copies of the student's name and number go with the marks
        QCOMPARE(linhas(b, QStringLiteral("select Aluno, ChamadaN from chamada")), QStringList({"ANA/1"}));
    }
    // read back through the store
    const LinhaChamada relida = le(b.db());
    QCOMPARE(relida.gravada, depois != u'-');
    // A deleted row has nothing to compare, so only its absence is checked in that case.
    if (relida.gravada)
        QCOMPARE(marcasEObs(relida), depois);
}

void TesteDadosChamada::marcaNulaLidaComoVazia()
{
    const BancoTeste &b = *m_banco;
    // Puts real nulls in the second and fifth marks, something a write through the store does not
    // leave behind, as the end of this test shows.
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Ana, QStringLiteral("Fn..n")));
    const LinhaChamada lida = le(b.db());
    QCOMPARE(marcas(lida), QStringLiteral("F...."));
    // Looks at the values themselves and not only at their text, so the check does not depend on
    // how marcas() shows a null.
    for (const QVariant &m : lida.ch)
        QVERIFY(!m.isNull());

    bool ok = false;
    QString erro;
    const QList<LinhaChamada> montadas =
        DadosChamada::montaChamada(b.db(), 2023, Turma, Mat, Dia, Dia, Usuario(), &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    // All three students of the class are listed, though only ANA has a row on the day.
    QCOMPARE(montadas.size(), 3);
    QCOMPARE(montadas[0].codAluno, Ana);
    QCOMPARE(marcas(montadas[0]), QStringLiteral("F...."));
    QCOMPARE(marcas(montadas[1]), QStringLiteral("nnnnn")); // no row: no mark yet

    // The list of one student is a separate way of reading the rows, so the change from null to
    // empty is checked here as well. The empty class and subject mean no filter.
    const QList<DadosChamada::LinhaAluno> doAluno =
        DadosChamada::linhasDoAluno(b.db(), Ana, Dia, Dia, {}, {}, Usuario(), &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    QCOMPARE(doAluno.size(), 1);
    QCOMPARE(marcas(doAluno[0].linha), QStringLiteral("F...."));

    // written again: the null marks become empty marks
    const DadosChamada::ResultadoEscrita r =
        DadosChamada::grava(b.db(), com(lida, QStringLiteral("F.F..")), lida, false, Usuario());
    // lida holds empty marks where the table still holds nulls. Gravada shows that this difference
    // is not mistaken for a change made by another workstation.
    QVERIFY2(r.estado == Escrita::Gravada, qPrintable(r.erro));
    QCOMPARE(armazenadas(b), QStringList({"10 000001 000001 F.F..|"}));
}

void TesteDadosChamada::apagaSoALinhaGravada()
{
    const BancoTeste &b = *m_banco;
    // rows without marks written by older programs, one of them with a remark
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Bruno, QStringLiteral(".....")));
    // Together with BRUNO's row above, this shows that clearing ANA's marks deletes by day, class,
    // subject and student. A delete that swept away all rows without marks would take BRUNO's too.
    QVERIFY(chamada(b, QStringLiteral("2023-05-09"), Turma, Mat, Carla, QStringLiteral("....."),
                    QStringLiteral("atestado")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Ana, QStringLiteral("F....")));
    const LinhaChamada lida = le(b.db());
    const DadosChamada::ResultadoEscrita r =
        DadosChamada::grava(b.db(), com(lida, QStringLiteral(".....")), lida, false, Usuario());
    QVERIFY2(r.estado == Escrita::Gravada, qPrintable(r.erro));
    QCOMPARE(armazenadas(b), QStringList({"9 000003 000001 .....|atestado", "10 000002 000001 .....|"}));
}

// Each row describes two stations that read the same state; the other one writes first and ours
// second. When alterada is false, vista is not looked at and stays empty.
void TesteDadosChamada::duasEstacoes_data()
{
    QTest::addColumn<QString>("antes");      // ANA's stored marks, "-" none
    QTest::addColumn<QString>("alunoOutra"); // whose row the other workstation writes
    QTest::addColumn<QString>("marcasOutra");
    QTest::addColumn<QString>("nossas"); // what this workstation then writes for ANA
    QTest::addColumn<bool>("alterada");
    QTest::addColumn<QString>("vista"); // the stored row returned, "-" none
    QTest::newRow("mesma linha mudada") << "F...." << Ana << ".F..."
                                        << "F.F.." << true << ".F...|";
    // The other station's empty marks delete the row, so ours no longer finds what it read. The
    // conflict is reported with no stored row to show.
    QTest::newRow("mesma linha apagada") << "F...." << Ana << "....."
                                         << "FF..." << true << "-";
    // Both stations saw no row and both write "F....". Since the stored row already equals ours,
    // this is no conflict, and it must not lead to a second row either.
    QTest::newRow("linha nova gravada igual") << "-" << Ana << "F...."
                                              << "F...." << false << "";
    QTest::newRow("linha nova gravada diferente") << "-" << Ana << ".F..."
                                                  << "F...." << true << ".F...|";
    // A write to another student's row is no conflict for ANA, so her marks are cleared and her
    // row is deleted as usual.
    QTest::newRow("outro aluno") << "F...." << Bruno << "F...."
                                 << "....." << false << "";
}

void TesteDadosChamada::duasEstacoes()
{
    QFETCH(QString, antes);
    QFETCH(QString, alunoOutra);
    QFETCH(QString, marcasOutra);
    QFETCH(QString, nossas);
    QFETCH(bool, alterada);
    QFETCH(QString, vista);
    const BancoTeste &b = *m_banco;
    if (antes != u'-')
        QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Ana, antes));
    const QString nomeOutra = QStringLiteral("outra_") + b.nome();
    // Must come before the other station writes: this row is the outdated copy that grava has to
    // recognise.
    const LinhaChamada lida = le(b.db());
    {
        // The inner block ends the life of this QSqlDatabase copy before removeDatabase is called.
        // Qt warns that a connection is still in use, and breaks its queries, when a copy outlives
        // that call.
        const QSqlDatabase outra = b.outraConexao(nomeOutra);
        const LinhaChamada lidaOutra = le(outra, alunoOutra);
        QVERIFY(DadosChamada::grava(outra, com(lidaOutra, marcasOutra), lidaOutra, false, Usuario()).estado
                == Escrita::Gravada);
    }
    QSqlDatabase::removeDatabase(nomeOutra);

    DadosChamada::ResultadoEscrita r = DadosChamada::grava(b.db(), com(lida, nossas), lida, false, Usuario());
    // A conflict is not a failure: Alterada passes here, and the next line tells it from Gravada.
    QVERIFY2(r.estado != Escrita::Falhou, qPrintable(r.erro));
    QCOMPARE(r.estado == Escrita::Alterada, alterada);
    const LinhaChamada depoisDaOutra = le(b.db());
    if (alterada) {
        // nothing written over the other workstation's row, which comes back
        QCOMPARE(r.armazenada.gravada, vista != u'-');
        if (r.armazenada.gravada)
            QCOMPARE(marcasEObs(r.armazenada), vista);
        // The row is gone only when the other station cleared ANA's own marks. In "mesma linha
        // apagada" both parts are false, so no row is expected; in "mesma linha mudada" the marks
        // were ".F...", so one is.
        QCOMPARE(depoisDaOutra.gravada, alunoOutra != Ana || marcasOutra != QStringLiteral("....."));
        if (depoisDaOutra.gravada)
            QCOMPARE(marcas(depoisDaOutra), marcasOutra);
        // replacing it on purpose
        r = DadosChamada::grava(b.db(), com(lida, nossas), r.armazenada, true, Usuario());
        // This time the expected row is the one the refused write handed back, and true allows
        // replacing it. It also has to work when that row no longer exists, where ours is stored
        // anew.
        QVERIFY2(r.estado == Escrita::Gravada, qPrintable(r.erro));
    }
    const LinhaChamada final = le(b.db());
    // By now ours has been stored with or without a conflict, so in every case the table must
    // match nossas, and "....." means no row.
    QCOMPARE(final.gravada, nossas != QStringLiteral("....."));
    if (final.gravada)
        QCOMPARE(marcas(final), nossas);
    // Counts the rows directly, since reading one row through the store would not reveal a
    // duplicate.
    QCOMPARE(b.valor(QStringLiteral("select count(*) from chamada where CodAluno = '000001'")).toInt(),
             final.gravada ? 1 : 0);
}

void TesteDadosChamada::falhaDoBancoNaoGrava()
{
    const BancoTeste &b = *m_banco;
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Ana, QStringLiteral("F....")));
    // Makes the server refuse every update of chamada with an error of its own. Inserts and
    // deletes still pass, so the write below must be one that edits an existing row, here "F...."
    // to "FF...".
    QVERIFY(b.exec(QStringLiteral("create trigger recusa_chamada before update on chamada for each row "
                                  "signal sqlstate '45000' set message_text = 'chamada recusada'")));
    const LinhaChamada lida = le(b.db());
    const DadosChamada::ResultadoEscrita r =
        DadosChamada::grava(b.db(), com(lida, QStringLiteral("FF...")), lida, false, Usuario());
    QVERIFY(r.estado == Escrita::Falhou);
    // The server's message has to reach the caller inside erro; the store may add words around it.
    QVERIFY2(r.erro.contains(QStringLiteral("chamada recusada")), qPrintable(r.erro));
    QCOMPARE(armazenadas(b), QStringList({"10 000001 000001 F....|"}));
}

void TesteDadosChamada::montaChamada()
{
    const BancoTeste &b = *m_banco;
    // BRUNO enrolled a second time in the class, with another number
    QVERIFY(
        b.exec(QStringLiteral("insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Ano, ChamadaN) values "
                              "(5, '000002', 'BRUNO', '000001', 2023, 9), (6, '000003', 'CARLA', '000001', 2022, 3)")));
    // ANA's row must appear on day 9 only, while BRUNO's row is in another subject and must not
    // show up among those of MATEMÁTICA.
    QVERIFY(chamada(b, QStringLiteral("2023-05-09"), Turma, Mat, Ana, QStringLiteral("F...."), QStringLiteral("x")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-09"), Turma, Artes, Bruno, QStringLiteral("FFFFF")));
    // a lesson day already there is kept once
    QVERIFY(b.exec(QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ('2023-05-09', '000001', "
                                  "'000001')")));

    bool ok = false;
    QString erro;
    // Returns one row for each day and student, stored or not, and also records each day as a
    // lesson in tcontchamada, so this call writes as well as reads.
    const QList<LinhaChamada> r = DadosChamada::montaChamada(b.db(), 2023, Turma, Mat, QDate(2023, 5, 8),
                                                             QDate(2023, 5, 10), Usuario(), &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    QStringList vistas;
    for (const LinhaChamada &l : r)
        vistas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(l.data.day())
                      .arg(l.codAluno)
                      .arg(l.chamadaN.toInt())
                      .arg(marcas(l), l.observacao);
    // Three days with three students give nine rows. BRUNO appears once a day, with number 9 from
    // his second enrolment, and CARLA's 2022 enrolment adds nothing. Within a day, number 9 comes
    // before CARLA's 3, so the order is not that of the numbers.
    QCOMPARE(vistas, QStringList({"8 000001 1 nnnnn ", "8 000002 9 nnnnn ", "8 000003 3 nnnnn ", "9 000001 1 F.... x",
                                  "9 000002 9 nnnnn ", "9 000003 3 nnnnn ", "10 000001 1 nnnnn ", "10 000002 9 nnnnn ",
                                  "10 000003 3 nnnnn "}));
    // Days 8 and 10 were added by the call, and day 9, which was there already, is not doubled.
    QCOMPARE(linhas(b, QStringLiteral("select day(Data), Turma, Disciplina from tcontchamada order by Data")),
             QStringList({"8/000001/000001", "9/000001/000001", "10/000001/000001"}));

    // a class without students still gets its lesson day
    const QList<LinhaChamada> vazia =
        DadosChamada::montaChamada(b.db(), 2023, QStringLiteral("000003"), Mat, Dia, Dia, Usuario(), &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    QVERIFY(vazia.isEmpty());
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tcontchamada where Turma = '000003'")).toInt(), 1);
}

// The lesson is on 10 May 2023 in every case. DataAte is the last day on which the student is
// still listed, and only a record of the lesson's own year counts.
void TesteDadosChamada::montaChamadaTransferencia_data()
{
    QTest::addColumn<QString>("transferencia"); // values of CARLA's ttransferencia row, "" none
    QTest::addColumn<bool>("listada");
    QTest::newRow("sem registro") << "" << true;
    QTest::newRow("aula antes da data") << "2023, '2023-05-11'" << true;
    QTest::newRow("aula na data") << "2023, '2023-05-10'" << true;
    // The only case that drops CARLA: her last day was the 9th and the lesson is on the 10th. A
    // record dated the 10th itself keeps her.
    QTest::newRow("aula depois da data") << "2023, '2023-05-09'" << false;
    QTest::newRow("data nula") << "2023, null" << true;
    QTest::newRow("registro de outro ano") << "2022, '2022-11-30'" << true;
}

void TesteDadosChamada::montaChamadaTransferencia()
{
    QFETCH(QString, transferencia);
    QFETCH(bool, listada);
    const BancoTeste &b = *m_banco;
    // The column text is pasted into the SQL as it stands, so it carries its own quotes and can
    // hold a null. The first case gives ('000003', 2023, '2023-05-11') after this; an empty text
    // adds no record.
    if (!transferencia.isEmpty())
        QVERIFY(b.exec(QStringLiteral("insert into ttransferencia (Aluno, Ano, DataAte) values ('000003', %1)")
                           .arg(transferencia)));
    bool ok = false;
    QString erro;
    const QList<LinhaChamada> r = DadosChamada::montaChamada(b.db(), 2023, Turma, Mat, Dia, Dia, Usuario(), &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    QStringList alunos;
    for (const LinhaChamada &l : r)
        alunos << l.codAluno;
    QCOMPARE(alunos.contains(Carla), listada);
    // The other two students stay whatever CARLA's record says.
    QCOMPARE(alunos.size(), listada ? 3 : 2);
}

void TesteDadosChamada::apagaAula()
{
    const BancoTeste &b = *m_banco;
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Ana, QStringLiteral("F....")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Bruno, QStringLiteral(".F...")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Artes, Ana, QStringLiteral("F....")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-11"), Turma, Mat, Ana, QStringLiteral("F....")));
    // Around the lesson to be deleted stand another subject on the same day and the same subject
    // on other days, so a delete that ignored part of the key would show. Day 12 has a lesson but
    // no student rows.
    QVERIFY(b.exec(QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ('2023-05-10', '000001', "
                                  "'000001'), ('2023-05-10', '000001', '000002'), ('2023-05-11', '000001', '000001'), "
                                  "('2023-05-12', '000001', '000001')")));
    QString erro;
    QVERIFY2(DadosChamada::apagaAula(b.db(), {Dia, Turma, Mat}, Usuario(), &erro), qPrintable(erro));
    // Both students' rows of the deleted lesson are gone, while the same day's ARTES and the next
    // day's MATEMÁTICA remain.
    QCOMPARE(armazenadas(b), QStringList({"10 000001 000002 F....|", "11 000001 000001 F....|"}));
    QCOMPARE(linhas(b, QStringLiteral("select day(Data), Disciplina from tcontchamada order by Data, Disciplina")),
             QStringList({"10/000002", "11/000001", "12/000001"}));
    QVERIFY(!DadosChamada::existeAula(b.db(), {Dia, Turma, Mat}));

    // a lesson without rows (everyone present) goes too
    QVERIFY2(DadosChamada::apagaAula(b.db(), {QDate(2023, 5, 12), Turma, Mat}, Usuario(), &erro), qPrintable(erro));
    QVERIFY(!DadosChamada::existeAula(b.db(), {QDate(2023, 5, 12), Turma, Mat}));
    QVERIFY(DadosChamada::existeAula(b.db(), {QDate(2023, 5, 11), Turma, Mat}));
}

void TesteDadosChamada::aulasPrimeiraEUltima()
{
    const BancoTeste &b = *m_banco;
    // With no lessons recorded, the answer is an empty optional and not a lesson with blank
    // fields.
    QVERIFY(!DadosChamada::primeiraAula(b.db(), Usuario()).has_value());
    QVERIFY(b.exec(QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ('2023-05-08', '000001', "
                                  "'000002'), ('2023-05-09', '000001', '000001'), ('2023-05-10', '000002', '000002'), "
                                  "('2023-05-10', '000001', '000002')")));
    // The extra parentheses are needed because QCOMPARE is a macro and would split its arguments
    // at the commas inside the braces.
    QCOMPARE(DadosChamada::primeiraAula(b.db(), Usuario()), (AulaChamada{QDate(2023, 5, 8), Turma, Artes}));
    // Two lessons share the last day, 10 May, both in ARTES; the one of the higher class code,
    // 000002, counts as last.
    QCOMPARE(DadosChamada::ultimaAula(b.db(), Usuario()), (AulaChamada{Dia, QStringLiteral("000002"), Artes}));
    // a teacher reaches only the lessons of his classes and subjects
    Contexto().TipoUsuario = QStringLiteral("P");
    Contexto().ProfessorVinculado = QStringLiteral("000009");
    // Only MATEMÁTICA in class 000001 is left for this teacher, a single lesson on the 9th, so
    // first and last are the same.
    QCOMPARE(DadosChamada::primeiraAula(b.db(), Usuario()), (AulaChamada{QDate(2023, 5, 9), Turma, Mat}));
    QCOMPARE(DadosChamada::ultimaAula(b.db(), Usuario()), (AulaChamada{QDate(2023, 5, 9), Turma, Mat}));
}

// The expected texts are "student=count", or "student/subject=count" when counting by subject, in
// sorted order. The numbers come from the marks that faltas() stores.
void TesteDadosChamada::faltas_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<bool>("porDisciplina");
    QTest::addColumn<QStringList>("esperado");
    const QDate d8(2023, 5, 8), d10(2023, 5, 10), d11(2023, 5, 11);
    // ANA has two on the 8th, one in the other class on the 9th and one on the 10th, 4 in all. On
    // the 10th "F.Pn." counts as 1, since P and null are not absences.
    QTest::newRow("período, todas") << d8 << d10 << ""
                                    << "" << false << QStringList{"000001=4", "000002=0", "000003=0"};
    // With the same day at both ends the period still covers that day, so both limits are
    // included.
    QTest::newRow("um dia, as duas pontas") << d10 << d10 << ""
                                            << "" << false << QStringList{"000001=1", "000002=0", "000003=0"};
    // The 11th adds five: 2 + 1 + 5 = 8. The ARTES absence of the 9th is left out.
    QTest::newRow("uma disciplina") << d8 << d11 << "" << Mat << false
                                    << QStringList{"000001=8", "000002=0", "000003=0"};
    QTest::newRow("uma turma") << d8 << d11 << "000002"
                               << "" << false << QStringList{"000001=1", "000002=0", "000003=0"};
    // Only pairs with a stored row in the period appear. BRUNO is there with 0 because of his row
    // that has just a remark; CARLA, whose only row is on the 12th, is missing, although the
    // counts by student list her with 0.
    QTest::newRow("por disciplina") << d8 << d11 << ""
                                    << "" << true
                                    << QStringList{"000001/000001=8", "000001/000002=1", "000002/000001=0"};
}

void TesteDadosChamada::faltas()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(QString, turma);
    QFETCH(QString, disciplina);
    QFETCH(bool, porDisciplina);
    QFETCH(QStringList, esperado);
    const BancoTeste &b = *m_banco;
    QVERIFY(chamada(b, QStringLiteral("2023-05-08"), Turma, Mat, Ana, QStringLiteral("FF...")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Ana, QStringLiteral("F.Pn.")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-11"), Turma, Mat, Ana, QStringLiteral("FFFFF")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-09"), QStringLiteral("000002"), Artes, Ana, QStringLiteral("F....")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-09"), Turma, Mat, Bruno, QStringLiteral("....."), QStringLiteral("x")));
    // Lies after the last day of every period tested, so CARLA's five absences must not be counted
    // anywhere.
    QVERIFY(chamada(b, QStringLiteral("2023-05-12"), Turma, Mat, Carla, QStringLiteral("FFFFF")));
    DadosChamada::FiltroFaltas f;
    f.alunos = QStringList{Ana, Bruno, Carla};
    f.de = de;
    f.ate = ate;
    f.turma = turma;
    f.disciplina = disciplina;
    f.porDisciplina = porDisciplina;
    bool ok = false;
    QString erro;
    const QHash<QString, int> r = DadosChamada::faltas(b.db(), f, &ok, &erro);
    QVERIFY2(ok, qPrintable(erro));
    QStringList vistas;
    for (auto i = r.cbegin(); i != r.cend(); ++i)
        vistas << i.key() + u'=' + QString::number(i.value());
    // QHash has no fixed order, so the texts are sorted before they are compared.
    vistas.sort();
    QCOMPARE(vistas, esperado);
}

void TesteDadosChamada::professor()
{
    const BancoTeste &b = *m_banco;
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Artes, Ana, QStringLiteral("F....")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Ana, QStringLiteral(".F...")));
    QVERIFY(b.exec(QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ('2023-05-10', '000001', "
                                  "'000002')")));
    Contexto().TipoUsuario = QStringLiteral("P");
    Contexto().ProfessorVinculado = QStringLiteral("000009");
    // Taken after the teacher is set in Contexto and used for all the calls up to the office part.
    const RestricaoProfessor r = Usuario();
    const QString semTurma = QStringLiteral("Professor não está cadastrado nesta turma!");

    // ARTES is not his: nothing built, written or deleted
    bool ok = true;
    QString erro;
    // Asks for two days, so the count of lessons below shows that the refusal comes before any
    // lesson day is added: only the one inserted above remains.
    QVERIFY(DadosChamada::montaChamada(b.db(), 2023, Turma, Artes, Dia, Dia.addDays(1), r, &ok, &erro).isEmpty());
    QVERIFY(!ok);
    QCOMPARE(erro, semTurma);
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tcontchamada")).toInt(), 1);
    // leLinha takes no restriction, so the row can still be read here; the refusal is expected
    // from grava.
    const LinhaChamada artes = le(b.db(), Ana, Artes);
    DadosChamada::ResultadoEscrita e =
        DadosChamada::grava(b.db(), com(artes, QStringLiteral(".....")), artes, false, r);
    QVERIFY(e.estado == Escrita::Falhou);
    QCOMPARE(e.erro, semTurma);
    // Permission to replace a changed row does not lift the restriction on the teacher.
    e = DadosChamada::grava(b.db(), com(artes, QStringLiteral(".....")), artes, true, r);
    QVERIFY(e.estado == Escrita::Falhou);
    // Cleared so that the message checked next can only come from apagaAula and not from the
    // earlier refusal.
    erro.clear();
    QVERIFY(!DadosChamada::apagaAula(b.db(), {Dia, Turma, Artes}, r, &erro));
    QCOMPARE(erro, semTurma);
    QCOMPARE(armazenadas(b), QStringList({"10 000001 000001 .F...|", "10 000001 000002 F....|"}));
    QVERIFY(DadosChamada::existeAula(b.db(), {Dia, Turma, Artes}));

    // MATEMÁTICA of class 000001 is
    const LinhaChamada mat = le(b.db());
    e = DadosChamada::grava(b.db(), com(mat, QStringLiteral("FF...")), mat, false, r);
    QVERIFY2(e.estado == Escrita::Gravada, qPrintable(e.erro));
    QVERIFY(!DadosChamada::montaChamada(b.db(), 2023, Turma, Mat, Dia, Dia, r, &ok, &erro).isEmpty());
    QVERIFY2(ok, qPrintable(erro));

    // the lists: his class's students, his subject's rows
    QVERIFY(DadosChamada::professorTemTurmas(b.db(), QStringLiteral("000009"), 2023));
    // Having classes depends on the year as well as on the teacher, and an empty teacher code, as
    // in the next check, has none.
    QVERIFY(!DadosChamada::professorTemTurmas(b.db(), QStringLiteral("000009"), 2022));
    QVERIFY(!DadosChamada::professorTemTurmas(b.db(), QString(), 2023));
    // Counts the three students of his class; asking for class 000002, where he does not teach,
    // gives 0 and not an error.
    QCOMPARE(DadosChamada::matriculados(b.db(), 2023, {}, r), 3);
    QCOMPARE(DadosChamada::matriculados(b.db(), 2023, QStringLiteral("000002"), r), 0);
    QStringList alunos;
    for (const DadosChamada::AlunoDoAno &a : DadosChamada::alunosDoAno(b.db(), 2023, {}, r))
        alunos << a.aluno;
    QCOMPARE(alunos, QStringList({Ana, Bruno, Carla}));
    const QList<DadosChamada::LinhaAluno> doAluno = DadosChamada::linhasDoAluno(b.db(), Ana, Dia, Dia, {}, {}, r);
    // ANA has two rows on this day, and the one in ARTES is filtered out for him.
    QCOMPARE(doAluno.size(), 1);
    QCOMPARE(doAluno[0].linha.disciplina, Mat);

    // the office sees everything
    Contexto().TipoUsuario = QStringLiteral("O");
    Contexto().ProfessorVinculado.clear();
    // Without the restriction a fourth student is counted, and ANA's ARTES row is visible again.
    QCOMPARE(DadosChamada::matriculados(b.db(), 2023, {}, Usuario()), 4);
    QCOMPARE(DadosChamada::linhasDoAluno(b.db(), Ana, Dia, Dia, {}, {}, Usuario()).size(), 2);
}

void TesteDadosChamada::linhasDoAluno()
{
    const BancoTeste &b = *m_banco;
    // The rows go in out of date order so that the sorting is really tested. The one on the 12th
    // is past the period and BRUNO's belongs to another student; neither may appear.
    QVERIFY(chamada(b, QStringLiteral("2023-05-11"), Turma, Mat, Ana, QStringLiteral("F....")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-08"), Turma, Artes, Ana, QStringLiteral("FP..."), QStringLiteral("y")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), QStringLiteral("000002"), Mat, Ana, QStringLiteral("PPP..")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-12"), Turma, Mat, Ana, QStringLiteral("FFFFF")));
    QVERIFY(chamada(b, QStringLiteral("2023-05-10"), Turma, Mat, Bruno, QStringLiteral("FFFFF")));
    // Fixes the student and the period, leaving only the class and subject filters to vary; an
    // empty one filters nothing.
    auto vistas = [&](const QString &turma, const QString &disciplina) {
        bool ok = false;
        QString erro;
        QStringList r;
        const auto ls = DadosChamada::linhasDoAluno(b.db(), Ana, QDate(2023, 5, 8), QDate(2023, 5, 11), turma,
                                                    disciplina, Usuario(), &ok, &erro);
        // A failure is logged here because the lambda returns a list and cannot hold a QVERIFY;
        // the comparison outside then reports the mismatch.
        if (!ok)
            qWarning("%s", qPrintable(erro));
        for (const DadosChamada::LinhaAluno &l : ls)
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(l.linha.data.day())
                     .arg(l.linha.turma, l.nomeDisciplina, marcas(l.linha));
        return r;
    };
    // Rows come by date and carry the subject's name instead of its code. The remark "y" is not
    // part of this text, so it is not checked here.
    QCOMPARE(vistas({}, {}),
             QStringList({"8 000001 ARTES FP...", "10 000002 MATEMÁTICA PPP..", "11 000001 MATEMÁTICA F...."}));
    QCOMPARE(vistas(Turma, {}), QStringList({"8 000001 ARTES FP...", "11 000001 MATEMÁTICA F...."}));
    QCOMPARE(vistas(Turma, Mat), QStringList({"11 000001 MATEMÁTICA F...."}));
}

// Makes a main() with a QCoreApplication, so no display is needed. The moc file is included after
// it because a class with Q_OBJECT declared in a .cpp needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TesteDadosChamada)
#include "tst_dadoschamada.moc"
