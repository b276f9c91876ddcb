/*
 * Runs the migration window TForm171 on test databases and checks what it leaves in the tables, in
 * Pele.ini and in the recorded messages. A test that runs the window brings a BancoTeste to a
 * chosen state, writes a date in Pele.ini or leaves it out, calls roda, then compares schema,
 * rows, stored date and messages. The stored date ties runs together: the window picks its
 * statements by it and writes it back, so a second roda in the same test starts from what the
 * first one left. Schemas are compared as the text of SHOW CREATE TABLE, whole or reduced to the
 * parts the migration covers.
 */
#include "BancoTeste.h"
#include "IniFile.h"
#include "Mensagens.h"
#include "AtualizaEsquema.h"

#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QTest>

namespace {

// A query that fails gives an empty list, so callers that compare schemas first check that known
// tables are there or that the two sides differ.
QStringList tabelas(const QSqlDatabase &db)
{
    QStringList t;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SHOW TABLES"));
    while (q.next())
        t << q.value(0).toString();
    t.sort();
    return t;
}

// Column 0 of the answer is the table's name and column 1 its statement. A table name cannot be
// bound as a value, so it goes between backquotes. Any failure gives an empty string.
QString criacao(const QSqlDatabase &db, const QString &tabela)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SHOW CREATE TABLE `") + tabela + u'`') || !q.next())
        return QString();
    // The next auto-increment value is data, not shape.
    return q.value(1).toString().remove(QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")));
}

// SHOW CREATE TABLE of every table.
QMap<QString, QString> esquema(const QSqlDatabase &db)
{
    QMap<QString, QString> m;
    for (const QString &t : tabelas(db))
        m.insert(t, criacao(db, t));
    return m;
}

// What the migration covers of a table: its columns with their definitions (in any order:
// a column added later sits at the end), its primary key and its table options. Secondary
// indexes of the setup scripts are not the migration's, except those it adds itself.
QMap<QString, QStringList> forma(const QSqlDatabase &db)
{
    // For these two tables the lines of secondary keys count as well; for the others a plain KEY
    // line is left out of the comparison.
    static const QStringList comIndices{QStringLiteral("trotas"), QStringLiteral("distribui")};
    QMap<QString, QStringList> m;
    for (const QString &t : tabelas(db)) {
        QStringList linhas;
        for (QString l : criacao(db, t).split(u'\n')) {
            // The last line inside the parentheses has no comma, so a column that moves to or from
            // the end would differ by the comma alone.
            if (l.endsWith(u','))
                l.chop(1);
            // Column lines start with two spaces and a backquote, and the line starting with ")"
            // carries the table options. For example "  KEY `x` (`y`)" is dropped for taluno but
            // kept for distribui.
            if (l.startsWith(QStringLiteral("  `")) || l.startsWith(QStringLiteral("  PRIMARY KEY"))
                || l.startsWith(u')') || (comIndices.contains(t) && l.contains(QStringLiteral("KEY"))))
                linhas << l;
        }
        // Sorting the lines makes column order irrelevant. The order of the columns within a key
        // still counts, as it is inside one line.
        linhas.sort();
        m.insert(t, linhas);
    }
    return m;
}

// Takes the maps of both esquema and forma. QCOMPARE and QVERIFY2 return from this function alone,
// so the caller must ask QTest::currentTestFailed() before it goes on.
template<typename Mapa>
void comparaTabelas(const Mapa &obtido, const Mapa &esperado)
{
    // With equal key lists, walking the expected map below covers the obtained one too: a table
    // too many or too few fails here.
    QCOMPARE(obtido.keys(), esperado.keys());
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        QVERIFY2(obtido.value(it.key()) == it.value(), qPrintable(QStringLiteral("tabela ") + it.key()));
}

// information_schema lists the whole server, so the search is limited to the current database of
// the connection. A query that fails also gives false.
bool temColuna(const BancoTeste &b, const QString &tabela, const QString &coluna)
{
    QSqlQuery q(b.db());
    q.prepare(QStringLiteral("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = database() "
                             "and TABLE_NAME = :t and COLUMN_NAME = :c"));
    q.bindValue(QStringLiteral(":t"), tabela);
    q.bindValue(QStringLiteral(":c"), coluna);
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

// The key comes from the connection parameters, so this reads the date of this test database and
// not the older keys "Data" or "Data_" plus its name.
QString dataGravada(const PastaProgramaTeste &pasta, const BancoTeste &banco)
{
    return leIni(pasta.caminho(QStringLiteral("Pele.ini")), QStringLiteral("Atualizado"),
                 TForm171::chaveData(banco.parametros()));
}

// Pele.ini holding only the migration date of the test's database.
void gravaData(const PastaProgramaTeste &pasta, const BancoTeste &banco, const QString &data)
{
    pasta.escreve(QStringLiteral("Pele.ini"),
                  (QStringLiteral("[Atualizado]\n") + TForm171::chaveData(banco.parametros()) + u'=' + data + u'\n').toUtf8());
}

// The window as the start-up runs it: shown modally, it runs 200 ms later and closes.
struct Execucao
{
    // The two flags are separate: a refused connection sets falhou and leaves encerra false, a
    // timeout sets both, and a missing database name sets encerra.
    bool encerra = false;
    bool falhou = false;
    QString rotulo;
    // Counts dated entries, not a percentage: 93 after the delivered list, 0 when no statement
    // could be tried.
    int progresso = 0;
};

// prepara runs before the window is shown, so it can replace the statement list or the time limits
// in time. exec() returns when the window has closed itself, and the results are copied out before
// f is destroyed.
Execucao roda(const ParametrosConexao &p, const std::function<void(TForm171 &)> &prepara = {})
{
    TForm171 f(nullptr, p);
    if (prepara)
        prepara(f);
    f.exec();
    return {f.encerraPrograma(), f.conexaoFalhou(), f.Label6->text(), f.sGauge1->value()};
}

// A database of an earlier version: columns and tables the dated list adds are missing,
// some columns have their earlier types, trotas has its earlier key, and there are rows.
void envelhece(const BancoTeste &b)
{
    // The order matters. trotas is dropped before it is created with its earlier key, and the
    // unique index of distribui gives way to a plain one before the rows go in, as the first and
    // third rows share date, class and student and would be refused otherwise.
    const char *const passos[] = {
        "ALTER TABLE tmatricula1 DROP modalidade",
        "ALTER TABLE tempresa DROP as_dalvo",
        "ALTER TABLE tdiagnostico DROP provao",
        "ALTER TABLE tdisciplina DROP componente, DROP area",
        "DROP TABLE trecursos, tmetodologia, tplanoaula, tcompeteesp, tareas, ttemas, tplanoanual, "
        "tplanobimestre, tinventario, tfuncionarios",
        "ALTER TABLE tatestados DROP ano",
        "ALTER TABLE tavaliacao MODIFY Codigo int(11) NOT NULL, MODIFY Avaliacao varchar(30) CHARACTER SET latin1 NULL",
        "ALTER TABLE tanounidade DROP remoto",
        "DROP TABLE trotas",
        "CREATE TABLE trotas (RotaTransporte varchar(70) NOT NULL, PRIMARY KEY (RotaTransporte)) DEFAULT CHARSET=utf8",
        "INSERT INTO trotas VALUES ('Rota Norte'), ('Rota Sul')",
        "ALTER TABLE taluno DROP tiposangue, DROP fatorrh, MODIFY DataNasc datetime NULL, MODIFY DataCadastro datetime NULL",
        "ALTER TABLE talunoantigo MODIFY DataNasc datetime NULL",
        "ALTER TABLE chamada MODIFY Data datetime NOT NULL",
        "ALTER TABLE tmatricula1 MODIFY TransfereciaData datetime NULL",
        "ALTER TABLE tprofessor MODIFY DataAdmissao datetime NULL",
        "INSERT INTO taluno (Codigo, Aluno, DataNasc) VALUES ('000001', 'ANA', '2010-05-03 00:00:00')",
        // deliveries kept by the window alone: two saves at once doubled a student's row
        "ALTER TABLE distribui DROP INDEX DataTurmaAluno, ADD KEY DataTurmaAluno (data, turma, aluno)",
        "INSERT INTO distribui (data, turma, aluno, recebido) VALUES ('2021-03-01', '000001', '000001', 'S'), "
        "('2021-03-01', '000001', '000002', 'N'), ('2021-03-01', '000001', '000001', 'N'), "
        "('2021-03-08', '000001', '000001', 'S')",
    };
    // The first step that fails marks the test as failed and ends the loop, so later steps do not
    // run on a half-aged database.
    for (const char *s : passos)
        QVERIFY(b.exec(QString::fromUtf8(s)));
}

} // namespace

// QtTest runs the slots in the order declared, and calls a slot ending in _data first to fill the
// rows of its namesake. The tests that run the window make their own database, program folder and
// message recorder, so they do not depend on one another.
class TesteMigracao : public QObject
{
    Q_OBJECT
private slots:
    void listaDatada();
    void bancoNovoNaoMuda();
    void bancoAntigoFicaNovo();
    void dataPorBase_data();
    void dataPorBase();
    void instrucaoQueFalhaNaoPara();
    void dataGravadaNaoRodaDeNovo();
    void correcoesSimNao_data();
    void correcoesSimNao();
    void linhaEmUsoNaoPrende();
    void semConexao_data();
    void semConexao();
    void semNomeDeBase();
};

void TesteMigracao::listaDatada()
{
    const QStringList l = TForm171::atualizacoes();
    // 93 dated statements, then the end mark "*" and a closing "0". Adding a statement changes
    // this count, the two positions below, the loop's bound and the progress expected in
    // bancoNovoNaoMuda.
    QCOMPARE(l.size(), 95);
    QCOMPARE(l.at(93), QStringLiteral("*"));
    QCOMPARE(l.at(94), QStringLiteral("0"));
    QDate anterior;
    // Counts the entries of 05/04/2022. That is not the end of the list, as a full run stores
    // 18/12/2026.
    int ultimoDia = 0;
    for (int i = 0; i < 93; ++i) {
        // The first ten characters of an entry are its date and the statement follows with no
        // separator, as in "01/01/2030CREATE TABLE ...".
        const QDate d = QDate::fromString(l.at(i).left(10), QStringLiteral("dd/MM/yyyy"));
        // Dates may repeat but not go back. anterior is still invalid at the first entry, which
        // therefore has nothing to be compared with.
        QVERIFY2(d.isValid() && (!anterior.isValid() || d >= anterior), qPrintable(l.at(i)));
        anterior = d;
        if (d == QDate(2022, 4, 5))
            ++ultimoDia;
    }
    QCOMPARE(l.first().left(10), QStringLiteral("08/10/2021"));
    QCOMPARE(ultimoDia, 24);
    QCOMPARE(TForm171::colunasSimNao().size(), 20);
    QCOMPARE(TForm171::correcoes().size(), 1); // one statement for taluno
}

// A newly made database already has the final shape, so running the whole list over it must change
// no table and show no message.
void TesteMigracao::bancoNovoNaoMuda()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    const auto antes = esquema(banco.db());
    // Without this, a setup that created nothing would pass, since two empty schemas are equal.
    QVERIFY(antes.contains(QStringLiteral("trotas")) && antes.contains(QStringLiteral("tplanoaula")));

    // No stored date: the whole list runs.
    Execucao e = roda(banco.parametros());
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(!e.encerra && !e.falhou);
    QCOMPARE(e.rotulo, QStringLiteral("Data base: 01/01/1900"));
    // The "*" and "0" entries are not counted.
    QCOMPARE(e.progresso, 93);
    QCOMPARE(dataGravada(pasta, banco), QStringLiteral("18/12/2026"));
    comparaTabelas(esquema(banco.db()), antes);
    if (QTest::currentTestFailed())
        return;
    // The schema comparison sees no rows, so the number of rows in tareas is checked apart.
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tareas")).toInt(), 5);

    // The next start runs none of the statements again.
    e = roda(banco.parametros());
    QCOMPARE(e.rotulo, QStringLiteral("Data base: 18/12/2026"));
    QCOMPARE(msgs.textos(), QStringList());
    comparaTabelas(esquema(banco.db()), antes);
    if (QTest::currentTestFailed())
        return;
}

// Ages one database, migrates it and compares it with a fresh one. forma is used and not esquema,
// because columns added again sit at the end of their tables and the setup scripts have indexes
// that the migration does not make.
void TesteMigracao::bancoAntigoFicaNovo()
{
    BancoTeste novo;
    BancoTeste antigo;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    envelhece(antigo);
    // Proves that envelhece really made a difference; otherwise the comparison after the run would
    // show nothing.
    QVERIFY(forma(antigo.db()) != forma(novo.db()));

    roda(antigo.parametros());
    QCOMPARE(msgs.textos(), QStringList());
    comparaTabelas(forma(antigo.db()), forma(novo.db()));
    if (QTest::currentTestFailed())
        return;

    // Rows survive: the routes are numbered, the birth date keeps its day.
    QCOMPARE(antigo.valor(QStringLiteral("select group_concat(id order by id) from trotas")).toString(),
             QStringLiteral("1,2"));
    QCOMPARE(antigo.valor(QStringLiteral("select DataNasc from taluno where Codigo = '000001'")).toDate(),
             QDate(2010, 5, 3));
    // ANA was inserted without a value for alalergia, so the "N" comes from the defaults or
    // corrections and not from her row.
    QCOMPARE(antigo.valor(QStringLiteral("select alalergia from taluno where Codigo = '000001'")).toString(),
             QStringLiteral("N"));
    // one delivery row per date, class and student: the first of the doubled ones stays
    QCOMPARE(antigo.valor(QStringLiteral("select group_concat(data, aluno, recebido order by id) from distribui")).toString(),
             QStringLiteral("2021-03-01000001S,2021-03-01000002N,2021-03-08000001S"));
    // This date, class and student already have a row with "N", so the insert must be refused: the
    // unique key is back.
    QVERIFY(!antigo.exec(QStringLiteral("insert into distribui (data, turma, aluno, recebido) values "
                                        "('2021-03-01', '000001', '000002', 'S')")));

    // Running the whole list once more changes nothing.
    const auto depois = esquema(antigo.db());
    // The first run stored the newest date, with which a second run would skip the dated
    // statements. Putting back 01/01/1900 makes the whole list run over an already migrated
    // database.
    QVERIFY(escreveIni(pasta.caminho(QStringLiteral("Pele.ini")), QStringLiteral("Atualizado"),
                       TForm171::chaveData(antigo.parametros()), QStringLiteral("01/01/1900")));
    roda(antigo.parametros());
    QCOMPARE(msgs.textos(), QStringList());
    comparaTabelas(esquema(antigo.db()), depois);
    if (QTest::currentTestFailed())
        return;
    // The second run neither lost the routes nor changed the order of their numbers.
    QCOMPARE(antigo.valor(QStringLiteral("select group_concat(RotaTransporte order by id) from trotas")).toString(),
             QStringLiteral("Rota Norte,Rota Sul"));
}

void TesteMigracao::dataPorBase_data()
{
    // Pele.ini's database: "=" is the migrated database, another name or none.
    QTest::addColumn<QString>("basePele");
    // data goes under the older keys "Data" and "Data_" plus the database name, dataDaBase under
    // the key of chaveData. usada is the date the window must settle on, read from its label.
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("dataDaBase");
    QTest::addColumn<QString>("usada");
    QTest::addColumn<bool>("rodouAntigas"); // 08/10/2021 and 30/03/2022
    QTest::newRow("nenhuma data") << "" << "" << "" << "01/01/1900" << true;
    // The older keys count here because Pele.ini names this same database on this same server. In
    // the next two rows the name or the server differs, and the window starts from 01/01/1900.
    QTest::newRow("Data da base do Pele.ini") << "=" << "05/04/2022" << "" << "05/04/2022" << false;
    QTest::newRow("Data de outra base") << "escola_outra" << "05/04/2022" << "" << "01/01/1900" << true;
    // The same database name on another server has never been brought up to date here.
    QTest::newRow("mesmo nome em outro servidor") << "@" << "05/04/2022" << "" << "01/01/1900" << true;
    // The database's own key wins over the older ones. With 01/04/2022 the two older statements
    // are skipped, but the one of 05/04/2022 still runs.
    QTest::newRow("data da base vale mais") << "=" << "01/01/1900" << "01/04/2022" << "01/04/2022" << false;
    // 31 February does not exist. The window does not fall back on the readable 05/04/2022 of the
    // older keys but starts from 01/01/1900, so no statement is missed.
    QTest::newRow("data da base ilegível") << "=" << "05/04/2022" << "31/02/2022" << "01/01/1900" << true;
}

void TesteMigracao::dataPorBase()
{
    QFETCH(QString, basePele);
    QFETCH(QString, data);
    QFETCH(QString, dataDaBase);
    QFETCH(QString, usada);
    QFETCH(bool, rodouAntigas);

    BancoTeste banco;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    // Each column dropped here is put back by a dated statement: modalidade and remoto by the
    // older ones, tiposangue by one of 05/04/2022. Which of them return shows where the run
    // started.
    QVERIFY(banco.exec(QStringLiteral("ALTER TABLE tmatricula1 DROP modalidade")));
    QVERIFY(banco.exec(QStringLiteral("ALTER TABLE tanounidade DROP remoto")));
    QVERIFY(banco.exec(QStringLiteral("ALTER TABLE taluno DROP tiposangue")));

    QString ini;
    const ParametrosConexao p = banco.parametros();
    // A sign of one character stands for this database's own name, and "@" changes the server as
    // well. An empty basePele writes no section at all, so Pele.ini then names no database.
    if (!basePele.isEmpty())
        ini += QStringLiteral("[BASE DE DADOS]\nDatabase=") + (basePele.size() == 1 ? banco.nome() : basePele)
            + QStringLiteral("\nServidor=") + (basePele == u"@" ? QStringLiteral("outro-servidor") : p.servidor)
            + QStringLiteral("\nPorta=%1\n").arg(p.porta);
    ini += QStringLiteral("[Atualizado]\n");
    if (!data.isEmpty())
        ini += QStringLiteral("Data=") + data + QStringLiteral("\nData_") + banco.nome() + u'=' + data + u'\n';
    // A date kept for the same name on another server.
    ini += QStringLiteral("Data_outro-servidor_%1_").arg(p.porta) + banco.nome() + QStringLiteral("=05/04/2022\n");
    // The key for the other server is written in all rows, even in "nenhuma data", where the
    // window must still show 01/01/1900.
    if (!dataDaBase.isEmpty())
        ini += TForm171::chaveData(banco.parametros()) + u'=' + dataDaBase + u'\n';
    pasta.escreve(QStringLiteral("Pele.ini"), ini.toUtf8());

    const Execucao e = roda(banco.parametros());
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(e.rotulo, QStringLiteral("Data base: ") + usada);
    // Traced for usada 01/04/2022: modalidade and remoto stay away, as their dates are earlier,
    // and tiposangue comes back. For 05/04/2022 none of the three returns; for 01/01/1900 all do.
    QCOMPARE(temColuna(banco, QStringLiteral("tmatricula1"), QStringLiteral("modalidade")), rodouAntigas);
    QCOMPARE(temColuna(banco, QStringLiteral("tanounidade"), QStringLiteral("remoto")), rodouAntigas);
    // The statements of the stored date itself do not run again.
    QCOMPARE(temColuna(banco, QStringLiteral("taluno"), QStringLiteral("tiposangue")), usada != u"05/04/2022");
    QCOMPARE(dataGravada(pasta, banco), QStringLiteral("18/12/2026"));
    // The single key of earlier versions is left as it was.
    QCOMPARE(leIni(pasta.caminho(QStringLiteral("Pele.ini")), QStringLiteral("Atualizado"), QStringLiteral("Data")),
             data);
}

// Replaces the dated list with one in which two statements fail, and checks that the rest still
// runs, that the date still moves on and that the corrections still follow.
void TesteMigracao::instrucaoQueFalhaNaoPara()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    // The values cover NULL, an unknown letter, an empty string and good ones. After the run ANA's
    // x has become "N" while her S and the T of semapoio are kept.
    QVERIFY(banco.exec(QStringLiteral(
        "INSERT INTO taluno (Codigo, Aluno, alalergia, algluten, alfenil, semapoio) VALUES "
        "('000001', 'ANA', NULL, 'x', 'S', 'T'), ('000002', 'BIA', 'S', NULL, '', NULL)")));

    // The second entry is not SQL and the third fails because ta already exists, so ta keeps x and
    // tb is still created. The entry after "*" must never run, so tc does not appear.
    roda(banco.parametros(), [](TForm171 &f) {
        f.ListBox4 = {QStringLiteral("01/01/2030CREATE TABLE `ta` (`x` int)"),
                      QStringLiteral("01/01/2030ISTO NAO E SQL"),
                      QStringLiteral("01/01/2030CREATE TABLE `ta` (`y` int)"),
                      QStringLiteral("02/01/2030CREATE TABLE `tb` (`x` int)"),
                      QStringLiteral("*"),
                      QStringLiteral("03/01/2030CREATE TABLE `tc` (`x` int)"),
                      QStringLiteral("0")};
    });
    // Failed statements of this kind are passed over in silence; a row or table in use is
    // reported, as linhaEmUsoNaoPrende checks.
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(temColuna(banco, QStringLiteral("ta"), QStringLiteral("x")));
    QVERIFY(temColuna(banco, QStringLiteral("tb"), QStringLiteral("x")));
    QVERIFY(!temColuna(banco, QStringLiteral("tc"), QStringLiteral("x")));
    // The date of the last entry before "*", not that of tc's statement, and stored in spite of
    // the two failures.
    QCOMPARE(dataGravada(pasta, banco), QStringLiteral("02/01/2030"));

    // The corrections ran after the failures: every yes/no column holds "S" or "N".
    QCOMPARE(banco.valor(QStringLiteral("select concat(alalergia, algluten, alfenil, semapoio, transporteescolar) "
                                        "from taluno where Codigo = '000001'")).toString(),
             QStringLiteral("NNSTN"));
    // concat gives NULL as soon as one part is NULL, so this also proves that none of the four
    // columns is. semapoio is left out for that reason and checked by itself below.
    QCOMPARE(banco.valor(QStringLiteral("select concat(alalergia, algluten, alfenil, alespecial) "
                                        "from taluno where Codigo = '000002'")).toString(),
             QStringLiteral("SNNN"));
    QVERIFY(banco.valor(QStringLiteral("select semapoio from taluno where Codigo = '000002'")).isNull());
}

void TesteMigracao::dataGravadaNaoRodaDeNovo()
{
    // A start on a database already at the newest date runs none of the dated statements:
    // a column that a statement of that date adds stays away when dropped by hand.
    BancoTeste banco;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    gravaData(pasta, banco, QStringLiteral("18/12/2026"));
    QVERIFY(banco.exec(QStringLiteral("ALTER TABLE taluno DROP tiposangue")));
    const Execucao e = roda(banco.parametros());
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(e.rotulo, QStringLiteral("Data base: 18/12/2026"));
    QVERIFY(!temColuna(banco, QStringLiteral("taluno"), QStringLiteral("tiposangue")));
    QCOMPARE(dataGravada(pasta, banco), QStringLiteral("18/12/2026"));

    // One day earlier: that day's statements run, and the date moves on.
    gravaData(pasta, banco, QStringLiteral("04/04/2022"));
    // 04/04/2022 is before 05/04/2022, so the statement that adds tiposangue is due again.
    roda(banco.parametros());
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(temColuna(banco, QStringLiteral("taluno"), QStringLiteral("tiposangue")));
    QCOMPARE(dataGravada(pasta, banco), QStringLiteral("18/12/2026"));
}

void TesteMigracao::correcoesSimNao_data()
{
    QTest::addColumn<QVariant>("antes");
    QTest::addColumn<QString>("depois");
    QTest::newRow("nulo") << QVariant() << "N";
    QTest::newRow("vazio") << QVariant(QString()) << "N";
    QTest::newRow("s minúsculo") << QVariant(QStringLiteral("s")) << "S";
    QTest::newRow("S") << QVariant(QStringLiteral("S")) << "S";
    QTest::newRow("N") << QVariant(QStringLiteral("N")) << "N";
    // Any letter other than s or S counts as "no", as the x here.
    QTest::newRow("x") << QVariant(QStringLiteral("x")) << "N";
}

void TesteMigracao::correcoesSimNao()
{
    // Every yes/no column ends holding "S" or "N"; the three-way semapoio is left alone.
    QFETCH(QVariant, antes);
    QFETCH(QString, depois);
    BancoTeste banco;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    gravaData(pasta, banco, QStringLiteral("05/04/2022"));
    QSqlQuery q(banco.db());
    // The columns come from the program's own list, so a yes/no column added there is tested here
    // without a change, though listaDatada checks their number.
    QStringList colunas = TForm171::colunasSimNao();
    QString sql = QStringLiteral("INSERT INTO taluno (Codigo, Aluno, semapoio");
    for (const QString &c : colunas)
        sql += QStringLiteral(", `") + c + u'`';
    // semapoio gets a lowercase t, which a correction to capitals or to "S" and "N" would alter.
    // The placeholders :v0, :v1 and so on follow the order of colunas, and the closing parenthesis
    // is added at prepare.
    sql += QStringLiteral(") VALUES ('000001', 'ANA', 't'");
    for (int i = 0; i < colunas.size(); ++i)
        sql += QStringLiteral(", :v%1").arg(i);
    QVERIFY(q.prepare(sql + u')'));
    // An invalid QVariant is replaced by a null of string type, which reaches the column as NULL.
    for (int i = 0; i < colunas.size(); ++i)
        q.bindValue(QStringLiteral(":v%1").arg(i), antes.isNull() ? QVariant(QMetaType(QMetaType::QString)) : antes);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    // A second student with good values of her own shows that correcting the first row does not
    // spill over: her S and N stay, and alfenil, not given, ends as "N".
    QVERIFY(banco.exec(QStringLiteral("INSERT INTO taluno (Codigo, Aluno, alalergia, algluten) VALUES ('000002', 'BIA', 'S', 'N')")));

    roda(banco.parametros());
    QCOMPARE(msgs.textos(), QStringList());
    QString concat = QStringLiteral("concat(");
    for (const QString &c : colunas)
        concat += u'`' + c + QStringLiteral("`, ");
    // The empty string takes the place after the last comma, so the loop needs no special case for
    // the last column.
    concat += QStringLiteral("'')");
    // With 20 columns and depois "N" the expected text is twenty times N. One column left NULL
    // would make the whole concat NULL and fail.
    QCOMPARE(banco.valor(QStringLiteral("select binary ") + concat + QStringLiteral(" from taluno where Codigo = '000001'")).toString(),
             QString(colunas.size(), depois.at(0)));
    QCOMPARE(banco.valor(QStringLiteral("select concat(alalergia, algluten, alfenil) from taluno where Codigo = '000002'")).toString(),
             QStringLiteral("SNN"));
    QCOMPARE(banco.valor(QStringLiteral("select semapoio from taluno where Codigo = '000001'")).toString(), QStringLiteral("t"));
}

void TesteMigracao::linhaEmUsoNaoPrende()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    QVERIFY(banco.exec(QStringLiteral("INSERT INTO taluno (Codigo, Aluno) VALUES ('000001', 'ANA'), ('000002', 'BIA')")));
    // Also stores the newest date, so the next run has no dated statement left and goes straight
    // to the corrections.
    roda(banco.parametros()); // every yes/no column at "S" or "N"
    QCOMPARE(msgs.textos(), QStringList());

    // A workstation holds a student that needs no correction: the start runs through.
    QVERIFY(banco.exec(QStringLiteral("UPDATE taluno SET alalergia = NULL WHERE Codigo = '000001'")));
    {
        // The block ends the life of outra and prende before removeDatabase is called, as Qt
        // requires that no connection object or query still use the name.
        QSqlDatabase outra = banco.outraConexao(QStringLiteral("edicao1"));
        QSqlQuery prende(outra);
        QVERIFY(prende.exec(QStringLiteral("START TRANSACTION")));
        // FOR UPDATE keeps the row locked until the ROLLBACK below, as a workstation editing the
        // student would.
        QVERIFY(prende.exec(QStringLiteral("SELECT * FROM taluno WHERE Codigo = '000002' FOR UPDATE")));
        // Corrections run at each start, even with the newest date stored. They must touch just
        // the rows that need them: an update that wrote to BIA's row too would wait for the lock
        // and end in a warning.
        roda(banco.parametros());
        QCOMPARE(msgs.textos(), QStringList());
        QCOMPARE(banco.valor(QStringLiteral("select alalergia from taluno where Codigo = '000001'")).toString(),
                 QStringLiteral("N"));
        prende.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edicao1"));

    // A workstation holds a student that needs one, while statements of a newer date wait to
    // run on taluno: both steps give up after their short wait, the start goes on and says so.
    QVERIFY(banco.exec(QStringLiteral("UPDATE taluno SET alalergia = NULL WHERE Codigo = '000001'")));
    QVERIFY(banco.exec(QStringLiteral("ALTER TABLE taluno DROP tiposangue")));
    // Earlier than 05/04/2022, so the statement that adds tiposangue is pending. An ALTER TABLE
    // waits for any open transaction that has used the table, and the correction waits for ANA's
    // row.
    gravaData(pasta, banco, QStringLiteral("01/04/2022"));
    {
        QSqlDatabase outra = banco.outraConexao(QStringLiteral("edicao2"));
        QSqlQuery prende(outra);
        QVERIFY(prende.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(prende.exec(QStringLiteral("SELECT * FROM taluno WHERE Codigo = '000001' FOR UPDATE")));
        // One second keeps the test short; the window's own wait is used elsewhere.
        roda(banco.parametros(), [](TForm171 &f) { f.esperaBloqueioSegundos = 1; });
        // Two steps give up, yet the user gets a single warning.
        QCOMPARE(msgs.textos().size(), 1);
        QCOMPARE(msgs.tipos().first(), Mensagens::Tipo::Aviso);
        QVERIFY2(msgs.ultimo().contains(QStringLiteral("taluno")) && msgs.ultimo().contains(QStringLiteral("próximo início")),
                 qPrintable(msgs.ultimo()));
        prende.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edicao2"));
    QVERIFY(!temColuna(banco, QStringLiteral("taluno"), QStringLiteral("tiposangue")));
    QVERIFY(banco.valor(QStringLiteral("select alalergia from taluno where Codigo = '000001'")).isNull());
    // The date must not move on when a statement was put off, or the next start would skip it for
    // good.
    QCOMPARE(dataGravada(pasta, banco), QStringLiteral("01/04/2022"));

    // The next start, with the row free, does what was left.
    msgs.limpa();
    roda(banco.parametros());
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(temColuna(banco, QStringLiteral("taluno"), QStringLiteral("tiposangue")));
    QCOMPARE(banco.valor(QStringLiteral("select alalergia from taluno where Codigo = '000001'")).toString(),
             QStringLiteral("N"));
    QCOMPARE(dataGravada(pasta, banco), QStringLiteral("18/12/2026"));
}

void TesteMigracao::semConexao_data()
{
    QTest::addColumn<int>("porta");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<int>("limiteMs");
    QTest::addColumn<QString>("mensagem"); // empty: the client library's own text
    QTest::addColumn<bool>("encerra");
    // The real port of the test server, so that the refused user gets as far as the login.
    const int porta = ServidorTeste::parametros().porta;
    // Nothing is expected to listen on port 1, and the long limit of 60000 ms keeps the timeout
    // from coming first. The last row uses the same port with a limit of 0, which has run out at
    // the first check.
    QTest::newRow("servidor não responde") << 1 << "root" << 60000 << "" << false;
    QTest::newRow("usuário recusado") << porta << "ninguem" << 60000 << "" << false;
    QTest::newRow("tempo esgotado") << 1 << "root" << 0 << "Esgotado o tempo para conexão a base de dados!" << true;
}

void TesteMigracao::semConexao()
{
    QFETCH(int, porta);
    QFETCH(QString, usuario);
    QFETCH(int, limiteMs);
    QFETCH(QString, mensagem);
    QFETCH(bool, encerra);

    BancoTeste banco;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    // With this column missing and a date before its statement, a run that reached the database
    // would leave a trace in both. The checks at the end find neither.
    QVERIFY(banco.exec(QStringLiteral("ALTER TABLE tanounidade DROP remoto")));
    gravaData(pasta, banco, QStringLiteral("01/03/2022"));
    // Only the copy is changed. The stored date is written and read with the parameters of banco
    // itself, so it is found under the key of the real database.
    ParametrosConexao p = banco.parametros();
    p.porta = porta;
    p.usuario = usuario;

    const Execucao e = roda(p, [limiteMs](TForm171 &f) { f.limiteConexaoMs = limiteMs; });
    QVERIFY(e.falhou);
    QCOMPARE(e.encerra, encerra);
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(msgs.tipos().first(), Mensagens::Tipo::Erro);
    // The client library's text varies, so it is enough that there is one and that it is not the
    // program's own timeout message.
    if (mensagem.isEmpty())
        QVERIFY(!msgs.ultimo().isEmpty() && !msgs.ultimo().startsWith(QStringLiteral("Esgotado")));
    else
        QCOMPARE(msgs.ultimo(), mensagem);
    QCOMPARE(e.progresso, 0);
    QVERIFY(!temColuna(banco, QStringLiteral("tanounidade"), QStringLiteral("remoto")));
    QCOMPARE(dataGravada(pasta, banco), QStringLiteral("01/03/2022"));
}

// Without a database name the window gives up before it tries a statement, and asks for the
// program to close.
void TesteMigracao::semNomeDeBase()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    Mensagens::Gravador msgs;
    ParametrosConexao p = banco.parametros();
    p.banco.clear();

    const Execucao e = roda(p);
    QVERIFY(e.encerra);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral(
                                "Base de dados não pode ser aberta ou não definida.\nVerifique as configurações.")});
    QCOMPARE(e.progresso, 0);
    // No date may be stored for a database that has no name; the folder starts without Pele.ini
    // and must stay so.
    QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("Pele.ini"))));
}

// TForm171 is a window and needs a QApplication, which QTEST_MAIN creates when the test is built
// with Qt Widgets. The .moc file is included below because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(TesteMigracao)
#include "tst_migracao.moc"
