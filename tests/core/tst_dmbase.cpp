/*
 * Runs the main data module, TDm_Base, against a real database and compares what its datasets show
 * with what the tables hold. Before each test init makes a fresh database, a named connection and
 * a module on it; cleanup takes them down in the reverse order and clears the settings that
 * outlive a module. Most tests insert rows with plain SQL through the database helper, open a
 * dataset, and check fields, stored values or error texts. Those on counters and locks add further
 * connections that play the part of other workstations.
 */
#include "BancoTeste.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "Transacao.h"
#include "Dm_Historico.h"
#include "Dm_Notas.h"
#include "Dm_Transf.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest/QTest>

// The main data module on a database made by the setup scripts.
class TesteDmBase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void abreTodasAsTabelasEConsultas();
    void tabelaQueNaoAbreDizQual();
    void abrirNaoLeLinhas();
    void ativoPelaUltimaSituacao_data();
    void ativoPelaUltimaSituacao();
    void turmaDoAnoDeTrabalho();
    void massaMuscular_data();
    void massaMuscular();
    void codigoDoContador_data();
    void codigoDoContador();
    void codigosEmDuasConexoesAoMesmoTempo();
    void codigoDuranteEdicaoNaoPrendeOContador();
    void eventosDoModulo();
    void edicaoPresaPorOutraEstacao();
    void somenteLeituraDoModulo();
    void camposCalculadosDasOutrasTabelas();
    void camposInstaladosPeloSubsistema();

private:
    // Declared before the module, so that even without cleanup the module is destroyed first and
    // the database helper last.
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TDm_Base> m_dm;
    QString m_con;
};

// Runs before every test and every data row, so each starts with its own database and no rows left
// by another.
void TesteDmBase::init()
{
    // The context is shared by the whole program; it is reset first and the year set afterwards,
    // so that a year changed by one test does not reach the next.
    Contexto().reinicia();
    Contexto().AnoBase = 2021;
    m_banco = std::make_unique<BancoTeste>();
    // The connection name includes the database's name, which ties the connection to this test's
    // database.
    m_con = QStringLiteral("dm_") + m_banco->nome();
    m_banco->outraConexao(m_con);
    m_dm = std::make_unique<TDm_Base>(m_con);
}

// Runs after a failed test too, so what a test left half done is undone here and not at its end.
void TesteDmBase::cleanup()
{
    // The installers are kept by the class, not by a module, and those of the last test capture
    // its local variables by reference. Left in place, they would run on dead variables when the
    // next init makes a module.
    TDm_Base::instalaCampos(QStringLiteral("quadro"), {});
    TDm_Base::instalaCampos(QStringLiteral("planos"), {});
    // The module goes before its connection is removed, as Qt requires that nothing still uses a
    // connection at that point; the database goes last.
    m_dm.reset();
    QSqlDatabase::removeDatabase(m_con);
    // This switch is global to the datasets, so a test that left it on would make later ones fail
    // to edit.
    Dataset::defineSomenteLeituraGeral(false);
    m_banco.reset();
}

// Opens four modules together, reads each table of the main one, runs its queries and closes it
// all again. It catches a table, column or lookup named in the code that the schema does not have.
void TesteDmBase::abreTodasAsTabelasEConsultas()
{
    TDm_Notas notas(m_con);
    TDm_Historico historico(m_con);
    TDm_Transf transf(m_con);
    QCOMPARE(notas.rotulo(), QStringLiteral("Dm_Notas"));
    QCOMPARE(m_dm->rotulo(), QStringLiteral("Dm_base"));
    QString msg;
    QVERIFY2(AbreTabelasModulos({m_dm.get(), &notas, &historico, &transf}, &msg), qPrintable(msg));
    QVERIFY(m_dm->tabelas().size() > 60);
    for (Tabela *t : m_dm->tabelas()) {
        QVERIFY2(t->Active(), qPrintable(t->objectName()));
        t->First();
        t->Eof();   // reads the (empty) table through its order, details and lookups
        QVERIFY2(t->UltimoErro().isEmpty(), qPrintable(t->objectName() + u' ' + t->UltimoErro()));
    }
    // every query with a text of its own runs on the schema
    for (Dataset *d : m_dm->datasets()) {
        auto *q = qobject_cast<ConsultaSql *>(d);
        if (!q || q->SQL().isEmpty())
            continue;
        // A query cannot run with its parameters unset. The values only have to suit the column
        // types: a number for the year, and a text that need not match a row, since it is the
        // opening that counts.
        for (const QString &p : q->nomesParametros())
            q->ParamByName(p).setValue(p == QLatin1String("ano") ? QVariant(2021) : QVariant(QStringLiteral("x")));
        QVERIFY2(q->Open(), qPrintable(q->objectName() + u' ' + q->UltimoErro()));
        q->Close();
    }
    // The temporary tables are opened by name here, and one column is looked up to show that the
    // expected structure was made.
    QVERIFY(m_dm->temp1->Open());
    QVERIFY(m_dm->temp1->FindField(QStringLiteral("Disc14_5")));
    QVERIFY(m_dm->temp2->Open());
    QVERIFY(m_dm->dataset(QStringLiteral("TAluno1")) == m_dm->TAluno1);

    // Leaves TConf in edit on purpose, so that closing has unfinished work to deal with before the
    // tables go inactive.
    QVERIFY(m_dm->TConf->Edit());
    QVERIFY(FechaTabelasModulos({m_dm.get(), &notas, &historico, &transf}));   // posts the pending edit
    for (Tabela *t : m_dm->tabelas())
        QVERIFY(!t->Active());
}

// With one table dropped, opening must fail and the message must give both module and table, which
// is what a user can report.
void TesteDmBase::tabelaQueNaoAbreDizQual()
{
    QVERIFY(m_banco->exec(QStringLiteral("DROP TABLE tcontrole")));
    QString msg;
    QVERIFY(!AbreTabelasModulos({m_dm.get()}, &msg));
    QCOMPARE(msg, QStringLiteral("Tabela Dm_base.TControle não pode ser aberta!"));
}

// Guards the cost of starting the program: opening the tables must not fetch their content,
// however many rows there are.
void TesteDmBase::abrirNaoLeLinhas()
{
    QStringList alunos, chamadas, notas;
    // Each of the 500 students gets six roll-call rows and one grade row, which makes 500 x 6 =
    // 3000 rows in chamada. Codes are padded to six digits, so 7 becomes 000007.
    for (int i = 1; i <= 500; ++i) {
        const QString c = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        alunos << QStringLiteral("('%1','ALUNO %1')").arg(c);
        for (int d = 1; d <= 6; ++d)
            chamadas << QStringLiteral("('2021-03-%1','000001','000001','%2','F')").arg(d, 2, 10, QLatin1Char('0')).arg(c);
        notas << QStringLiteral("(2021,'%1','000001')").arg(c);
    }
    // One INSERT with many value lists replaces thousands of statements and keeps the test quick.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO taluno (Codigo, Aluno) VALUES ") + alunos.join(u',')));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO chamada (Data, Turma, Disciplina, CodAluno, Ch1) VALUES ") + chamadas.join(u',')));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tnota (Ano, Aluno, Diciplina) VALUES ") + notas.join(u',')));
    // The counters are shared by all datasets, so they are zeroed after the setup and just before
    // the opening that is measured.
    Dataset::zeraContadores();
    QString msg;
    QVERIFY2(AbreTabelasModulos({m_dm.get()}, &msg), qPrintable(msg));
    QCOMPARE(Dataset::contadores().linhasLidas, 0);
    QCOMPARE(m_dm->TChamada1->RecordCount(), 3000);
    QCOMPARE(Dataset::contadores().linhasLidas, 0);   // a count reads no rows into the client
}

void TesteDmBase::ativoPelaUltimaSituacao_data()
{
    QTest::addColumn<QStringList>("situacoes");   // "yyyy-MM-dd=L"
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sem situação") << QStringList() << QStringLiteral("A");
    QTest::newRow("A depois T") << QStringList{QStringLiteral("2021-02-01=A"), QStringLiteral("2021-06-01=T")} << QStringLiteral("T");
    // The row with the later date is inserted first. Taking the last row inserted would give T;
    // taking the latest date gives A.
    QTest::newRow("T depois A, fora de ordem") << QStringList{QStringLiteral("2021-06-01=A"), QStringLiteral("2020-02-01=T")} << QStringLiteral("A");
    // The working year is 2021, yet the row of 2023 decides: the status is not limited to that
    // year.
    QTest::newRow("de outro ano conta") << QStringList{QStringLiteral("2019-02-01=A"), QStringLiteral("2023-02-01=F")} << QStringLiteral("F");
}

// Checks the calculated Ativo in the four student datasets, so that they cannot drift apart in how
// they work it out.
void TesteDmBase::ativoPelaUltimaSituacao()
{
    QFETCH(QStringList, situacoes);
    QFETCH(QString, esperado);
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO taluno (Codigo, Aluno) VALUES ('000001','ANA'),('000002','BIA')")));
    for (const QString &s : situacoes) {
        // "2021-02-01=A" splits into the date and the letter, and the first four characters of the
        // date serve as the year, 2021.
        const QStringList p = s.split(u'=');
        QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tsituacao (Aluno, Ano, data, Ativo) VALUES ('000001', %1, '%2', '%3')")
                                  .arg(p[0].left(4), p[0], p[1])));
    }
    // the other student's rows never count for this one
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tsituacao (Aluno, Ano, data, Ativo) VALUES ('000002', 2030, '2030-01-01', 'E')")));
    for (Tabela *t : {m_dm->TAluno, m_dm->TAluno1, m_dm->TAluno2, m_dm->TAluno3}) {
        QVERIFY(t->Open());
        QCOMPARE(t->FieldByName(QStringLiteral("Ativo")).AsString(), esperado);
        // Moving to the second student must give that student's own letter, which shows the value
        // is worked out anew for each row.
        t->Next();
        QCOMPARE(t->FieldByName(QStringLiteral("Ativo")).AsString(), QStringLiteral("E"));
    }
}

// Turma in TAluno is not the stored code but a text built from the enrolment of the working year:
// 000009 is stored, "6º ANO A - 2021" is shown. BIA is enrolled only in 2020, so for 2021 she
// counts as not enrolled.
void TesteDmBase::turmaDoAnoDeTrabalho()
{
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO taluno (Codigo, Aluno, Turma) VALUES ('000001','ANA','000009'),('000002','BIA',NULL)")));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) VALUES "
                                         "('000001','ANA','000009','6º ANO A',2021),('000002','BIA','000010','7º ANO B',2020)")));
    Contexto().AnoBase = 2021;
    QVERIFY(m_dm->TAluno->Open());
    QCOMPARE(m_dm->TAluno->FieldByName(QStringLiteral("Turma")).AsString(), QStringLiteral("6º ANO A - 2021"));
    m_dm->TAluno->Next();
    QCOMPARE(m_dm->TAluno->FieldByName(QStringLiteral("Turma")).AsString(), QStringLiteral("Não matriculado"));

    // (a change of the working year through the year buttons: tst_principal)

    // the calculated Turma takes the stored column's place: a save never writes it
    m_dm->TAluno->First();
    QVERIFY(m_dm->TAluno->Edit());
    m_dm->TAluno->FieldByName(QStringLiteral("Aluno")).setAsString(QStringLiteral("ANA MARIA"));
    QVERIFY(m_dm->TAluno->Post());
    // Read straight from the database: after the save the old code is still there, while the
    // dataset goes on showing the calculated text.
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Turma FROM taluno WHERE Codigo='000001'")).toString(), QStringLiteral("000009"));
    QCOMPARE(m_dm->TAluno->FieldByName(QStringLiteral("Turma")).AsString(), QStringLiteral("6º ANO A - 2021"));
}

void TesteDmBase::massaMuscular_data()
{
    QTest::addColumn<QString>("peso");
    QTest::addColumn<QString>("altura");
    QTest::addColumn<double>("esperado");
    // Weight divided by height squared: 50 / (1.6 x 1.6) = 50 / 2.56 = 19.53125.
    QTest::newRow("50 kg, 1,60 m") << QStringLiteral("50") << QStringLiteral("1.60") << 19.53125;
    // A height of zero must give 0 rather than a division by zero, and a null weight or height is
    // treated the same way.
    QTest::newRow("altura 0") << QStringLiteral("50") << QStringLiteral("0") << 0.0;
    QTest::newRow("altura nula") << QStringLiteral("50") << QStringLiteral("NULL") << 0.0;
    QTest::newRow("peso nulo") << QStringLiteral("NULL") << QStringLiteral("1.60") << 0.0;
}

void TesteDmBase::massaMuscular()
{
    QFETCH(QString, peso);
    QFETCH(QString, altura);
    QFETCH(double, esperado);
    // Weight and height go in as bare SQL text, without quotes, so that the data rows can pass
    // NULL as well as a number.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO taluno (Codigo, Aluno, Peso, Altura) VALUES ('000001','ANA',%1,%2)").arg(peso, altura)));
    QVERIFY(m_dm->TAluno->Open());
    // The table's field and the query's are worked out apart, so both are compared, with a small
    // tolerance for floating point.
    QVERIFY(qAbs(m_dm->TAluno->FieldByName(QStringLiteral("MassaMuscular")).AsFloat() - esperado) < 1e-9);
    QVERIFY(m_dm->QryMassa->Open());
    QVERIFY(qAbs(m_dm->QryMassa->FieldByName(QStringLiteral("MassaMuscular")).AsFloat() - esperado) < 1e-9);
    // the look-up cursors carry no body-mass index
    QVERIFY(m_dm->TAluno1->Open());
    QVERIFY(!m_dm->TAluno1->FindField(QStringLiteral("MassaMuscular")));
}

// Each row names the counter, the table and column that hold it, the value before, the code
// expected and the value left behind. The counters are spread over two tables, tconf and tseg, and
// both are covered.
void TesteDmBase::codigoDoContador_data()
{
    QTest::addColumn<int>("contador");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<qlonglong>("depois");
    QTest::newRow("aluno 41") << int(Contador::UltimoAluno) << "tconf" << "UltimoAluno" << "41" << "000042" << 42LL;
    // Six digits is the least width, not a limit: 999999 + 1 gives the seven characters 1000000,
    // with nothing cut off.
    QTest::newRow("aluno 999999") << int(Contador::UltimoAluno) << "tconf" << "UltimoAluno" << "999999" << "1000000" << 1000000LL;
    // A counter that was never set is NULL and counts as zero, so the first code is 000001.
    QTest::newRow("turma nulo") << int(Contador::UltimoTurma) << "tconf" << "UltimoTurma" << "NULL" << "000001" << 1LL;
    QTest::newRow("antigo 0") << int(Contador::UltimoAntigo) << "tconf" << "UltimoAntigo" << "0" << "000001" << 1LL;
    QTest::newRow("professor 7") << int(Contador::UltimoProfessor) << "tseg" << "UltimoProfessor" << "7" << "000008" << 8LL;
    QTest::newRow("ocorrência 99") << int(Contador::UltimoOcorrencia) << "tseg" << "UltimoOcorrencia" << "99" << "000100" << 100LL;
}

void TesteDmBase::codigoDoContador()
{
    QFETCH(int, contador);
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(QString, antes);
    QFETCH(QString, codigo);
    QFETCH(qlonglong, depois);
    QVERIFY(m_banco->exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE Controle = 1").arg(tabela, coluna, antes)));
    QString erro;
    // Taking a code also moves the stored counter: from 41 the result is 000042 and the column
    // then holds 42. Both are checked, since a code handed out without the update would be given
    // twice.
    QCOMPARE(m_dm->ProximoCodigo(Contador(contador), &erro), codigo);
    QVERIFY(erro.isEmpty());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT %1 FROM %2 WHERE Controle = 1").arg(coluna, tabela)).toLongLong(), depois);

    // without the settings row there is no code, and the failure says so
    QVERIFY(m_banco->exec(QStringLiteral("DELETE FROM %1").arg(tabela)));
    QCOMPARE(m_dm->ProximoCodigo(Contador(contador), &erro), QString());
    QVERIFY(!erro.isEmpty());
}

namespace {
// A workstation in a thread of its own that takes 200 student codes one after another. It keeps a
// reference to the database helper, which must therefore outlive the thread.
class Tomador : public QThread
{
public:
    Tomador(const BancoTeste &banco, const QString &nome) : m_banco(banco), m_nome(nome) {}
    // Written by the running thread, so it may be read only after wait has returned true.
    QStringList codigos;
    // The connection is opened, used and removed in here because Qt allows a database connection
    // to be used only from the thread that created it.
    void run() override
    {
        {
            m_banco.outraConexao(m_nome);
            for (int i = 0; i < 200; ++i)
                codigos << TomaCodigo(m_nome, Contador::UltimoAluno);
            QSqlDatabase::database(m_nome).close();
        }
        // Placed outside the block so that no handle to the connection is alive when it is
        // removed.
        QSqlDatabase::removeDatabase(m_nome);
    }

private:
    const BancoTeste &m_banco;
    QString m_nome;
};
} // namespace

// Two threads take codes from one counter at the same time. If reading and raising it were not one
// indivisible step, both could get the same number.
void TesteDmBase::codigosEmDuasConexoesAoMesmoTempo()
{
    Tomador a(*m_banco, QStringLiteral("estacaoA")), b(*m_banco, QStringLiteral("estacaoB"));
    a.start();
    b.start();
    // The limit of two minutes turns a deadlock into a failed test instead of a run that never
    // ends.
    QVERIFY(a.wait(120000));
    QVERIFY(b.wait(120000));
    QCOMPARE(a.codigos.size(), 200);
    QCOMPARE(b.codigos.size(), 200);
    QSet<QString> todos;
    for (const QString &c : a.codigos + b.codigos) {
        QCOMPARE(c.size(), 6);
        todos.insert(c);
    }
    // A set drops repeats, so 400 entries from 200 + 200 codes prove that none was given twice.
    // The counter at 400 proves that none was skipped either.
    QCOMPARE(todos.size(), 400);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT UltimoAluno FROM tconf")).toInt(), 400);
}

// A code is often needed while a form is in edit. The test makes sure that neither an open edit
// nor a transaction on the same connection keeps the counter row locked for the others.
void TesteDmBase::codigoDuranteEdicaoNaoPrendeOContador()
{
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO ttemas (disciplina, tema) VALUES ('000001','NÚMEROS')")));
    QVERIFY(m_dm->tTemas->Open());
    QVERIFY(m_dm->tTemas->Edit());   // a record in edit
    QCOMPARE(m_dm->ProximoCodigo(Contador::UltimoAluno), QStringLiteral("000001"));
    // another workstation takes the next number at once (the counter row is not held)
    const QString outra = QStringLiteral("estacaoC");
    {
        m_banco->outraConexao(outra);
        QSqlQuery q(QSqlDatabase::database(outra));
        // Shortens the wait for a row lock to two seconds, so that a counter row still held shows
        // up as a quick failure.
        QVERIFY(q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 2")));
        QCOMPARE(TomaCodigo(outra, Contador::UltimoAluno), QStringLiteral("000002"));
        // a number taken inside a change under way is committed at once and kept when the
        // change is undone: the other workstation goes on after it
        {
            // t ends with this block and nothing commits it, so the change is undone there. Code
            // 000003 stays used all the same, and the next one taken is 000005.
            Transacao t(m_con);
            QVERIFY(t.ok());
            QCOMPARE(m_dm->ProximoCodigo(Contador::UltimoAluno), QStringLiteral("000003"));
            QCOMPARE(TomaCodigo(outra, Contador::UltimoAluno), QStringLiteral("000004"));
        }
        QCOMPARE(TomaCodigo(outra, Contador::UltimoAluno), QStringLiteral("000005"));
    }
    // Only after the block, because the query in it holds the connection until it is destroyed.
    QSqlDatabase::removeDatabase(outra);
    m_dm->tTemas->Cancel();
}

// Exercises the handlers the module attaches to its tables, by adding records as a form would and
// reading back what reached the database.
void TesteDmBase::eventosDoModulo()
{
    QString msg;
    QVERIFY2(AbreTabelasModulos({m_dm.get()}, &msg), qPrintable(msg));

    // roll-call marks are stored in upper case
    Tabela *c = m_dm->TChamada1;
    QVERIFY(c->Append());
    c->FieldByName(QStringLiteral("Data")).setAsDate(QDate(2021, 3, 1));
    c->FieldByName(QStringLiteral("Turma")).setAsString(QStringLiteral("000001"));
    c->FieldByName(QStringLiteral("Disciplina")).setAsString(QStringLiteral("000001"));
    c->FieldByName(QStringLiteral("CodAluno")).setAsString(QStringLiteral("000001"));
    c->FieldByName(QStringLiteral("Ch1")).setAsString(QStringLiteral("f"));
    // Ch2 is left unset on purpose. CONCAT in MySQL gives NULL when one part is NULL, so the
    // result "FF" also proves that the untouched mark was stored as empty text.
    c->FieldByName(QStringLiteral("Ch3")).setAsString(QStringLiteral("f"));
    QVERIFY2(c->Post(), qPrintable(c->UltimoErro()));
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT CONCAT(Ch1, Ch2, Ch3) FROM chamada")).toString(), QStringLiteral("FF"));
    // BINARY compares bytes, so a collation that ignores case cannot let a small f pass.
    QVERIFY(m_banco->valor(QStringLiteral("SELECT BINARY Ch1 = 'F' FROM chamada")).toBool());
    // a mark cleared to null is stored as the empty mark, never as NULL
    QVERIFY(c->Edit());
    c->FieldByName(QStringLiteral("Ch1")).setValue(QVariant());
    QVERIFY2(c->Post(), qPrintable(c->UltimoErro()));
    // The slashes show which mark is empty: Ch1 and Ch2 are, while Ch3 keeps its F from the first
    // save.
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT CONCAT(Ch1, '/', Ch2, '/', Ch3) FROM chamada")).toString(),
             QStringLiteral("//F"));
    // TChamada is a second dataset for roll calls; only the presence of its handler is checked
    // here.
    QVERIFY(m_dm->TChamada->BeforePost);

    // TAluno2 never adds a student
    QVERIFY(!m_dm->TAluno2->Insert());
    QCOMPARE(m_dm->TAluno2->State(), Dataset::Navegando);
    QVERIFY(!m_dm->TAluno2->Append());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM taluno")).toInt(), 0);

    // a student with a route uses school transport
    Tabela *a = m_dm->TAluno;
    QVERIFY(a->Append());
    a->FieldByName(QStringLiteral("Codigo")).setAsString(QStringLiteral("000001"));
    a->FieldByName(QStringLiteral("Aluno")).setAsString(QStringLiteral("ANA"));
    // TransporteEscolar is not filled in here, so the S found after the save comes from the
    // module.
    a->FieldByName(QStringLiteral("RotaTransporte")).setAsString(QStringLiteral("ROTA 1"));
    QVERIFY2(a->Post(), qPrintable(a->UltimoErro()));
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT TransporteEscolar FROM taluno")).toString(), QStringLiteral("S"));
    QVERIFY(a->Append());
    a->FieldByName(QStringLiteral("Codigo")).setAsString(QStringLiteral("000002"));
    a->FieldByName(QStringLiteral("Aluno")).setAsString(QStringLiteral("BIA"));
    // Without a route the value the user chose is kept.
    a->FieldByName(QStringLiteral("TransporteEscolar")).setAsString(QStringLiteral("N"));
    QVERIFY(a->Post());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT TransporteEscolar FROM taluno WHERE Codigo='000002'")).toString(), QStringLiteral("N"));

    // new settings rows start with the login switch off
    QVERIFY(m_banco->exec(QStringLiteral("DELETE FROM tconf")));
    QVERIFY(m_banco->exec(QStringLiteral("DELETE FROM tseg")));
    for (Tabela *t : {m_dm->TConf, m_dm->TSeg}) {
        t->Refresh();
        QVERIFY(t->Append());
        // Checked before Post: the value is there as soon as the row is begun, not filled in by
        // the save.
        QCOMPARE(t->FieldByName(QStringLiteral("Senha")).Value(), QVariant(0));
        t->FieldByName(QStringLiteral("Controle")).setAsInteger(1);
        QVERIFY2(t->Post(), qPrintable(t->UltimoErro()));
    }
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Senha FROM tconf")), QVariant(0));
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Senha FROM tseg")), QVariant(0));
}

// A second connection holds row locks, as another workstation does while it edits. Edit must then
// fail and leave the dataset browsing, with the module's own message where a handler is attached.
void TesteDmBase::edicaoPresaPorOutraEstacao()
{
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO taluno (Codigo, Aluno) VALUES ('000001','ANA')")));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tturma (Codigo, Descricao) VALUES ('000001','6A')")));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tserie (Codigo, Serie) VALUES ('001','6')")));
    const QString outra = QStringLiteral("estacaoD");
    {
        QSqlDatabase db = m_banco->outraConexao(outra);
        QSqlQuery q(db);
        // FOR UPDATE keeps its locks only while a transaction is open; they last from here to the
        // ROLLBACK below.
        QVERIFY(q.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM taluno WHERE Codigo='000001' FOR UPDATE")));
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM tturma WHERE Codigo='000001' FOR UPDATE")));
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM tserie WHERE Codigo='001' FOR UPDATE")));
        for (Tabela *t : {m_dm->TAluno, m_dm->TTurma}) {
            QVERIFY(t->Open());
            QVERIFY(!t->Edit());
            QCOMPARE(t->UltimoErro(), QStringLiteral("Impossivel Editar o Registro atual, Registro sendo editado por outro usuario."));
            QCOMPARE(t->State(), Dataset::Navegando);
        }
        // a dataset without the handler reports the connection's own error
        QVERIFY(m_dm->TSerie->Open());
        QVERIFY(!m_dm->TSerie->Edit());
        QVERIFY(!m_dm->TSerie->UltimoErro().isEmpty());
        QVERIFY(m_dm->TSerie->UltimoErro() != TDm_Base::MensagemEdicao());
        // Once the locks are gone the same dataset can edit, so the earlier refusal left nothing
        // behind in it.
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(m_dm->TAluno->Edit());
        m_dm->TAluno->Cancel();
    }
    QSqlDatabase::removeDatabase(outra);
}

// The switch is set before the table is opened. Each way of changing data is refused, reading
// still works, and the row count in the database confirms that nothing was deleted or added.
void TesteDmBase::somenteLeituraDoModulo()
{
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO taluno (Codigo, Aluno) VALUES ('000001','ANA')")));
    m_dm->defineSomenteLeitura(true);
    QVERIFY(m_dm->TAluno->Open());
    QVERIFY(!m_dm->TAluno->Edit());
    QVERIFY(!m_dm->TAluno->Delete());
    QVERIFY(!m_dm->TAluno->Append());
    QCOMPARE(m_dm->TAluno->FieldByName(QStringLiteral("Aluno")).AsString(), QStringLiteral("ANA"));
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM taluno")).toInt(), 1);
}

// Goes through the calculated and lookup fields of the remaining tables, inserting just the rows
// each one needs. Later parts rely on rows inserted earlier, such as class 000002 and subject
// 000001, so their order matters.
void TesteDmBase::camposCalculadosDasOutrasTabelas()
{
    Contexto().AnoBase = 2021;
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tturma (Codigo, Descricao) VALUES ('000001','6A'),('000002','7B'),('000003','8C')")));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tturmaano (ano, turma, turno) VALUES (2021,'000001','Manhã'),(2021,'000002','Tarde'),(2020,'000003','Noite')")));
    // Class 000001 has two students in 2021 and 000002 has one, so TotalGeral is 2 + 1 = 3.
    // Student 000004 is left out because class 000003 is open only in 2020, and 000005 because the
    // enrolment is of 2020.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tmatricula1 (Aluno, Turma, Ano) VALUES ('000001','000001',2021),('000002','000001',2021),"
                                         "('000003','000002',2021),('000004','000003',2021),('000005','000001',2020)")));
    m_dm->QryTurma->ParamByName(QStringLiteral("ano")).setAsInteger(2021);
    QVERIFY2(m_dm->QryTurma->Open(), qPrintable(m_dm->QryTurma->UltimoErro()));
    QCOMPARE(m_dm->QryTurma->RecordCount(), 2);
    QCOMPARE(m_dm->QryTurma->FieldByName(QStringLiteral("Total")).AsInteger(), 2);
    QCOMPARE(m_dm->QryTurma->FieldByName(QStringLiteral("TotalGeral")).AsInteger(), 3);   // 000003 is not open in 2021
    m_dm->QryTurma->Next();
    QCOMPARE(m_dm->QryTurma->FieldByName(QStringLiteral("Total")).AsInteger(), 1);

    // The letter T with class 000002 gives "Transferido|7B". X has no description and the class is
    // null, so both parts are empty and only the separator remains.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tsituacao (Aluno, Ano, data, Ativo, turma) VALUES ('000001',2021,'2021-02-01','T','000002'),"
                                         "('000001',2021,'2021-03-01','X',NULL)")));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO taluno (Codigo, Aluno) VALUES ('000001','ANA')")));
    QVERIFY(m_dm->TAluno->Open());
    QVERIFY(m_dm->TSituacao->Open());
    QCOMPARE(m_dm->TSituacao->RecordCount(), 2);
    // The texts are collected and then searched, so the test does not depend on the order of the
    // two rows.
    QStringList descreve;
    for (m_dm->TSituacao->First(); !m_dm->TSituacao->Eof(); m_dm->TSituacao->Next())
        descreve << m_dm->TSituacao->FieldByName(QStringLiteral("descreve")).AsString() + u'|'
                        + m_dm->TSituacao->FieldByName(QStringLiteral("DescTurma")).AsString();
    QVERIFY(descreve.contains(QStringLiteral("Transferido|7B")));
    QVERIFY(descreve.contains(QStringLiteral("|")));

    // The null part counts as zero: 1.5 + 0 + 2 + 3 = 6.5. One null must not make the whole result
    // null.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO ttestes (ano, aluno, unidade, disciplina, atividade, teste, teste2, prova) "
                                         "VALUES (2021,'000001',1,'000001',1.5,NULL,2,3)")));
    QVERIFY(m_dm->tTestes->Open());
    QCOMPARE(m_dm->tTestes->FieldByName(QStringLiteral("resultado")).AsFloat(), 6.5);
    // 1 + 0 + 2 + 0 + 0.5 = 3.5, with the two nulls as zero.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tdiagnostico (id, entregaativ, trabalho, prova, teste, atividade, provao) "
                                         "VALUES (1, 1, NULL, 2, NULL, 0.5, 10)")));
    QVERIFY(m_dm->TDiagnostico->Open());
    QCOMPARE(m_dm->TDiagnostico->FieldByName(QStringLiteral("resultado")).AsFloat(), 3.5);   // provao not added

    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tdisciplina (Codigo, Disciplina, componente) VALUES ('000001','MATEMÁTICA','MA')")));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tserie (Codigo, Serie) VALUES ('001','6º ANO')")));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tprofessor (Codigo, Professor) VALUES ('000001','JOÃO')")));
    // The id is given explicitly because the first lesson plan below refers to this theme by the
    // number 5.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO ttemas (id, disciplina, serie, tema) VALUES (5,'000001','001','NÚMEROS')")));
    // The second plan mixes codes that exist with codes that do not: only its subject has a row,
    // so one missing name must not empty the others.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tplanoaula (id, professor, disciplina, serie, tema) VALUES (1,'000001','000001','001',5),"
                                         "(2,'000009','000001','002',6)")));
    Tabela *p = m_dm->tPlanoAula;
    QVERIFY(p->Open());
    QCOMPARE(p->FieldByName(QStringLiteral("d_disciplina")).AsString(), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(p->FieldByName(QStringLiteral("d_componente")).AsString(), QStringLiteral("MA"));
    QCOMPARE(p->FieldByName(QStringLiteral("d_serie")).AsString(), QStringLiteral("6º ANO"));
    QCOMPARE(p->FieldByName(QStringLiteral("d_tema")).AsString(), QStringLiteral("NÚMEROS"));
    QCOMPARE(p->FieldByName(QStringLiteral("d_professor")).AsString(), QStringLiteral("JOÃO"));
    p->Next();   // codes without a row leave the names empty
    QCOMPARE(p->FieldByName(QStringLiteral("d_professor")).AsString(), QString());
    QCOMPARE(p->FieldByName(QStringLiteral("d_tema")).AsString(), QString());
    QCOMPARE(p->FieldByName(QStringLiteral("d_disciplina")).AsString(), QStringLiteral("MATEMÁTICA"));
    QVERIFY(m_dm->tTemas->Open());
    QCOMPARE(m_dm->tTemas->FieldByName(QStringLiteral("d_serie")).AsString(), QStringLiteral("6º ANO"));

    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO quadro (diatempo, turma, professor, disciplina, turno, ano) VALUES ('21','000001','000001','000001','M',2021)")));
    QVERIFY(m_dm->tQuadro->Open());
    QCOMPARE(m_dm->tQuadro->FieldByName(QStringLiteral("ndisciplina")).AsString(), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(m_dm->tQuadro->FieldByName(QStringLiteral("nprofessor")).AsString(), QStringLiteral("JOÃO"));
    QVERIFY(m_dm->tCompeteEsp->Open());
    // Inserted after the table was opened, hence the Refresh. The area name is spelt differently
    // from the subject inserted above, and the code '2' matches none of the subject rows.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tcompeteesp (id, disciplina, competencia) VALUES (1,'2','X')")));
    m_dm->tCompeteEsp->Refresh();
    QCOMPARE(m_dm->tCompeteEsp->FieldByName(QStringLiteral("d_area")).AsString(), QStringLiteral("Matemática"));
}

// A later subsystem declares the calculated fields of its datasets from its own folder: every
// module made afterwards has them, computed as its rows are read; an installer added again
// under its name replaces the first, an empty one removes it.
void TesteDmBase::camposInstaladosPeloSubsistema()
{
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO quadro (diatempo, turma, professor, disciplina, turno, ano) "
                                         "VALUES ('21','000001','000001','000001','M',2021)")));
    // Makes an installer that adds the field and the handler that fills it. The prefix is captured
    // by value because the handler stays with the module after this call has returned.
    auto rotulo = [](const QString &prefixo) {
        return [prefixo](TDm_Base &m) {
            m.tQuadro->adicionaCalculado(QStringLiteral("rotulo"), QMetaType::fromType<QString>());
            m.tQuadro->OnCalcFields = [prefixo](Dataset &ds) {
                ds.FieldByName(QStringLiteral("rotulo"))
                    .setValue(QString(prefixo + ds.FieldByName(QStringLiteral("diatempo")).AsString() + u'/'
                                      + ds.FieldByName(QStringLiteral("turno")).AsString()));
            };
        };
    };
    // Each installer writes its name here, which shows which ones ran for a new module and in what
    // order.
    QStringList ordem;
    TDm_Base::instalaCampos(QStringLiteral("quadro"), [&](TDm_Base &m) {
        ordem << QStringLiteral("quadro");
        rotulo(QStringLiteral("T"))(m);
    });
    TDm_Base::instalaCampos(QStringLiteral("planos"), [&](TDm_Base &) { ordem << QStringLiteral("planos"); });

    QVERIFY(m_dm->tQuadro->Open());   // made before: without the field
    QVERIFY(!m_dm->tQuadro->FindField(QStringLiteral("rotulo")));
    // (the modules live to the end: a module's end disconnects the connection)
    TDm_Base depois(m_con);
    QCOMPARE(ordem, (QStringList{QStringLiteral("quadro"), QStringLiteral("planos")}));
    QVERIFY2(depois.tQuadro->Open(), qPrintable(depois.tQuadro->UltimoErro()));
    // The prefix T, then diatempo 21, a slash and turno M.
    QCOMPARE(depois.tQuadro->FieldByName(QStringLiteral("rotulo")).AsString(), QStringLiteral("T21/M"));
    // its lookups, declared by the module, stay
    QVERIFY(depois.tQuadro->FindField(QStringLiteral("ndisciplina")));
    ordem.clear();
    // The replacement takes over the place of the first: quadro2 still runs before planos, and the
    // prefix changes from T to Q.
    TDm_Base::instalaCampos(QStringLiteral("quadro"), [&](TDm_Base &m) {
        ordem << QStringLiteral("quadro2");
        rotulo(QStringLiteral("Q"))(m);
    });
    TDm_Base trocado(m_con);
    QCOMPARE(ordem, (QStringList{QStringLiteral("quadro2"), QStringLiteral("planos")}));
    QVERIFY(trocado.tQuadro->Open());
    QCOMPARE(trocado.tQuadro->FieldByName(QStringLiteral("rotulo")).AsString(), QStringLiteral("Q21/M"));
    ordem.clear();
    // An empty function under the name takes the installer away; the one named planos goes on
    // running.
    TDm_Base::instalaCampos(QStringLiteral("quadro"), {});
    TDm_Base semCampo(m_con);
    QCOMPARE(ordem, QStringList{QStringLiteral("planos")});
    QVERIFY(semCampo.tQuadro->Open());
    QVERIFY(!semCampo.tQuadro->FindField(QStringLiteral("rotulo")));
}

// Starts without a graphical application, so the tests here can run with no display but must not
// create widgets or pixmaps.
QTEST_GUILESS_MAIN(TesteDmBase)
#include "tst_dmbase.moc"
