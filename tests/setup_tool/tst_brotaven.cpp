/*
 * Drives the installer window TForm1 against a MySQL test server and checks what it leaves on
 * disk, in the message recorder and in the database. The usual path is a program folder with a
 * Pele.ini, then LeConfiguracao to fill the edit fields, then Button2Click to write the settings
 * back, connect and run the creation scripts. Mensagens::Gravador captures the message boxes, so
 * it has to exist before the call whose messages are counted. Tests that create a database build
 * its name from the process id and drop it through BancoCriado. The global frmAtualizando is
 * expected to be null again whenever a run has ended.
 */
#include "BancoTeste.h"
#include "IniFile.h"
#include "Mensagens.h"
#include "SenhaProtegida.h"
#include "JanelaInstalacao.h"
#include "JanelaEspera.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QtTest/QTest>

namespace {

// Removes a database made by the window at the end of a test.
struct BancoCriado
{
    // Goes unquoted into the DROP statement and into the connection name, so it must be a plain
    // identifier: brotaven_1234 is dropped through the connection limpeza_brotaven_1234.
    QString nome;
    ~BancoCriado()
    {
        const QString c = QStringLiteral("limpeza_") + nome;
        {
            // The inner block ends the life of db and of the temporary query before removeDatabase
            // runs; Qt warns and invalidates open queries when a connection is removed while a
            // handle still refers to it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), c);
            Conexao::configura(db, ServidorTeste::parametros());
            // When the server cannot be reached the drop is skipped silently, so cleaning up does
            // not add a failure to the test's own result.
            if (db.open())
                QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + nome);
        }
        QSqlDatabase::removeDatabase(c);
    }
};

// Builds a Pele.ini whose login is the account made in initTestCase. The text in extra follows the
// Password line, so lines without a header of their own fall in the BASE DE DADOS section.
QString peleIni(const QString &banco, const QString &extra = QString())
{
    const auto p = ServidorTeste::parametros();
    return QStringLiteral("[Skin]\nSkin=none\n[BASE DE DADOS]\nDataBase=%1\nServer=127.0.0.1\nPorta=%2\nUserID=instalador\nPassword=Instala#1\n%3")
        .arg(banco)
        .arg(p.porta)
        .arg(extra);
}

// Reads Pele.ini, presses "Criar" and expects one error box.
void criaComUmErro(TForm1 &f, const Mensagens::Gravador &msgs)
{
    // Preconditions: Pele.ini is already written and msgs was created by the caller, so a message
    // from LeConfiguracao would count as well. A failing QCOMPARE returns from this helper but not
    // from the calling test, which goes on to its next line. The size is compared first because
    // first() must not be called on an empty list.
    f.LeConfiguracao();
    f.Button2Click();
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(msgs.tipos().first(), Mensagens::Tipo::Erro);
}

// A database that does not exist gives 0, since count(*) returns a row even when nothing matches;
// -1 means the query itself failed. The name is bound as a value here, unlike in BancoCriado.
int contaTabelas(const QString &banco)
{
    BancoTeste info(false); // any connection to the server
    QSqlQuery q(info.db());
    q.prepare(QStringLiteral("select count(*) from information_schema.TABLES where TABLE_SCHEMA=:b"));
    q.bindValue(QStringLiteral(":b"), banco);
    q.exec();
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// Qt Test runs the private slots in the order declared here, not in the order of their
// definitions, and feeds each test from the slot of the same name ending in _data. The last two
// tests change state of the whole process, the default locale and the default layout of the wait
// window, so a test added after them would inherit both.
class TesteBrotaven : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void padroesEscritosNumIniVazio();
    void peleLida_data();
    void peleLida();
    void nomeRecusado_data();
    void nomeRecusado();
    void criaBancoETabelas();
    void bancoExistenteNadaPerde();
    void scriptAusenteParaAntesDoFim();
    void servidorRecusaLogin();
    void scriptCortado_data();
    void scriptCortado();
    void peleNaoEntendida_data();
    void peleNaoEntendida();
    void formatosDaExecucao();
    void janelaDeEspera();
};

void TesteBrotaven::initTestCase()
{
    // The installer's account on the test server, with a password typed into Pele.ini by hand.
    BancoTeste adm(false);
    // IF NOT EXISTS lets the suite run again on the same server, but it also leaves an existing
    // account as it is, including its password. The grant covers all databases because the tests
    // create databases whose names are known only at run time.
    QVERIFY(adm.exec(QStringLiteral("CREATE USER IF NOT EXISTS 'instalador'@'%' IDENTIFIED BY 'Instala#1'")));
    QVERIFY(adm.exec(QStringLiteral("GRANT ALL ON *.* TO 'instalador'@'%'")));
}

void TesteBrotaven::padroesEscritosNumIniVazio()
{
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    // With no BASE DE DADOS section in the file, the values compared below can come only from the
    // program's defaults.
    pasta.escreve(QStringLiteral("Pele.ini"), "[Skin]\nSkin=none\n");
    TForm1 f;
    f.LeConfiguracao();
    QCOMPARE(f.Edit1->text(), QStringLiteral("localhost"));
    QCOMPARE(f.Edit5->text(), QStringLiteral("3306"));
    QCOMPARE(f.Edit2->text(), QStringLiteral("morvatelic"));
    QCOMPARE(f.Edit3->text(), QStringLiteral("root"));
    QCOMPARE(f.Edit4->text(), QStringLiteral("@Torvinlah"));
    QCOMPARE(f.Edit4->echoMode(), QLineEdit::Password);

    // Reading the file again through a separate IniFile shows that the defaults reached the disk
    // and not just the edit fields.
    IniFile ini(pasta.caminho(QStringLiteral("Pele.ini")));
    QVERIFY(ini.carrega());
    QCOMPARE(ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("database")), QStringLiteral("morvatelic"));
    QCOMPARE(ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Porta")), QStringLiteral("3306"));
    // The password is kept only in protected form.
    const QString gravada = ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Password"));
    QVERIFY(!gravada.contains(QStringLiteral("Torvinlah")));
    QVERIFY(SenhaProtegida::estaProtegida(gravada));
    QVERIFY(!pasta.le(QStringLiteral("Pele.ini")).contains("Torvinlah"));
    // A value already there is not rewritten; a password typed in the clear is sealed in place.
    pasta.escreve(QStringLiteral("Pele.ini"), "[BASE DE DADOS]\nServer=srv1\nPassword=digitada\n");
    // A second window is used so that its fields start fresh instead of keeping what f loaded from
    // the earlier file.
    TForm1 g;
    g.LeConfiguracao();
    QCOMPARE(g.Edit1->text(), QStringLiteral("srv1"));
    QCOMPARE(g.Edit4->text(), QStringLiteral("digitada"));
    // Comparing the start of the file as raw text also proves that the header and the Server line
    // kept their place and spelling, and that sealing changed just the value after "Password=".
    QVERIFY(pasta.le(QStringLiteral("Pele.ini")).startsWith("[BASE DE DADOS]\nServer=srv1\nPassword=selado:"));
    QVERIFY(!pasta.le(QStringLiteral("Pele.ini")).contains("digitada"));
    QCOMPARE(SenhaProtegida::desprotege(leIni(pasta.caminho(QStringLiteral("Pele.ini")), QStringLiteral("BASE DE DADOS"),
                                              QStringLiteral("Password"))),
             QStringLiteral("digitada"));
}

void TesteBrotaven::peleLida_data()
{
    // The column esperado is relative to the program folder, and an empty one means that no skin
    // is active. An empty or unknown name falls back to MACOS, while "none" switches skins off.
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("none") << "none" << "";
    QTest::newRow("nome existente") << "CLASSICO" << "skins/CLASSICO.qss";
    QTest::newRow("nome inexistente") << "NAOHA" << "skins/MACOS.qss";
    QTest::newRow("vazio") << "" << "skins/MACOS.qss";
    // The path ends in the name of a skin that does exist, yet the fallback is expected: a full
    // path is not reduced to its file name.
    QTest::newRow("caminho completo") << "/opt/x/skins/CLASSICO.qss" << "skins/MACOS.qss";
}

void TesteBrotaven::peleLida()
{
    QFETCH(QString, skin);
    QFETCH(QString, esperado);
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    pasta.escreve(QStringLiteral("Pele.ini"), QStringLiteral("[Skin]\nSkin=%1\n").arg(skin).toUtf8());
    TForm1 f;
    f.LeConfiguracao();
    // The empty expectation is compared as an empty string; passing it through caminho would ask
    // for a path in the program folder instead.
    QCOMPARE(f.peleAtiva(), esperado.isEmpty() ? QString() : pasta.caminho(esperado));
}

void TesteBrotaven::nomeRecusado_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("com espaco") << "escola um";
    // MySQL does not accept an unquoted identifier made of digits alone.
    QTest::newRow("so digitos") << "2024";
    QTest::newRow("vazio") << "";
    QTest::newRow("injecao") << "x;DROP DATABASE mysql";
    QTest::newRow("acento") << "escolação";
    // One character more than the 64 that MySQL allows in a database name.
    QTest::newRow("longo demais") << QString(65, u'a');
}

void TesteBrotaven::nomeRecusado()
{
    QFETCH(QString, nome);
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(QStringLiteral("x")).toUtf8());
    TForm1 f;
    f.LeConfiguracao();
    // The file holds the acceptable name "x", and the bad one is put in the field after loading,
    // so the refusal has to come from the button. The recorder is created after LeConfiguracao and
    // therefore counts the button's message alone.
    f.Edit2->setText(nome);
    Mensagens::Gravador msgs;
    f.Button2Click();
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY(msgs.ultimo().contains(QStringLiteral("não é válido")));
    QVERIFY(!f.conexao().isOpen()); // refused before anything is connected
    // The settings are written even when the name is refused.
    QCOMPARE(leIni(pasta.caminho(QStringLiteral("Pele.ini")), QStringLiteral("BASE DE DADOS"), QStringLiteral("DataBase")),
             nome);
}

void TesteBrotaven::criaBancoETabelas()
{
    // The process id keeps two runs on the same server from sharing a database.
    const QString nome = QStringLiteral("brotaven_%1").arg(QCoreApplication::applicationPid());
    // Declared before the window so that it is destroyed after it: the database is dropped once
    // the form is gone, also when a failed check returns early.
    BancoCriado limpeza{nome};
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(nome).toUtf8());
    TForm1 f;
    // LeConfiguracao is not called here; showing the window must be enough to load Pele.ini, which
    // the check of Edit2 confirms.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.Edit2->text(), nome);
    Mensagens::Gravador msgs;
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    // Comparing the whole list makes any additional message a failure, not just a wrong one.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Banco de dados e tabelas criadas!")});
    QVERIFY(frmAtualizando == nullptr);
    const int tabelas = contaTabelas(nome);
    QVERIFY2(tabelas >= 1, qPrintable(QString::number(tabelas)));

    // The schema made by the window is the one the scripts describe: every table created.
    int criadas = 0;
    QFile script(pasta.caminho(QStringLiteral("criar1_banco_de_dados.sql")));
    QVERIFY(script.open(QIODevice::ReadOnly));
    // Counts lines that begin with CREATE TABLE, so the script must keep each such statement at
    // the start of a line. A table declared twice would raise this count but not the number on the
    // server, and the comparison would fail.
    for (const QByteArray &l : script.readAll().split('\n'))
        if (l.startsWith("CREATE TABLE"))
            ++criadas;
    QCOMPARE(tabelas, criadas);
    // Every table the programs use, in lower case (the server keeps case-sensitive names).
    const QStringList inventario = QStringLiteral("tempresa tconf tseg tanounidade tsenha tmensagens tcontrole tgrau tserie tturma tturmaano tdisciplina tareas tprofessor tprofessorturmas tfuncionarios tinventario tatestados taluno tsituacao tantigos_alunos talunoantigo tocorrencia tentrevista trecibo tmatricula1 tmatricula ttransferido toficina trotas tveiculos tmotoristas ttransporte tnota titemturma tresultado tconceitos ttestes tdiagnostico chamada tcontchamada tferiados tconteudoprog tatrasado tfaltasgeral atestados thistorico1 teducacaofisica ttransferencia titenstransferencia titemhistorico1 titemhistoricotemp1 quadro profdisc tmetodologia trecursos tavaliacao ttemas tcompeteesp tplanoanual tplanobimestre tplanoaula distribui taproveita").split(u' ');
    for (const QString &t : inventario) {
        QSqlQuery existe(f.conexao());
        // The result of exec is what matters: the query succeeds on an empty table and fails on a
        // missing one. On failure the table's name is printed.
        QVERIFY2(existe.exec(QStringLiteral("select 1 from ") + t + QStringLiteral(" limit 1")), qPrintable(t));
    }
    QSqlQuery q(f.conexao());
    // Finding this row shows that the initial data were loaded too, since creating the tables
    // alone would leave tconf empty.
    QVERIFY(q.exec(QStringLiteral("select Controle from tconf")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void TesteBrotaven::bancoExistenteNadaPerde()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("UPDATE tconf SET Controle=1")));
    QVERIFY(banco.exec(QStringLiteral("CREATE TABLE guardada (x int) ENGINE=InnoDB")));
    QVERIFY(banco.exec(QStringLiteral("INSERT INTO guardada VALUES (7)")));
    // Both counts are taken before the button is pressed. Afterwards an equal number of tables
    // shows that none was dropped or added, the 7 in guardada shows that its row survived, and an
    // equal number of rows in tconf shows that the initial data were not inserted a second time.
    const int antes = contaTabelas(banco.nome());
    const QVariant linhasConf = banco.valor(QStringLiteral("select count(*) from tconf"));

    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(banco.nome()).toUtf8());
    TForm1 f;
    f.LeConfiguracao();
    Mensagens::Gravador msgs;
    f.Button2Click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Banco de dados e tabelas criadas!")});
    QCOMPARE(contaTabelas(banco.nome()), antes);
    QCOMPARE(banco.valor(QStringLiteral("select x from guardada")).toInt(), 7);
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tconf")), linhasConf);
}

void TesteBrotaven::scriptAusenteParaAntesDoFim()
{
    const QString nome = QStringLiteral("brotaven3_%1").arg(QCoreApplication::applicationPid());
    BancoCriado limpeza{nome};
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    QFile::remove(pasta.caminho(QStringLiteral("criar3_autoincrement.sql")));
    // The fourth file would insert a marker row if it ran.
    pasta.escreve(QStringLiteral("criar4_povoa_inicial.sql"), "INSERT INTO `tconf` (`Controle`) VALUES (99);\n");
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(nome).toUtf8());
    TForm1 f;
    Mensagens::Gravador msgs;
    criaComUmErro(f, msgs);
    QVERIFY(msgs.ultimo().contains(QStringLiteral("criar3_autoincrement.sql")));
    QVERIFY(frmAtualizando == nullptr);
    // After the error the form's connection must still be open on the new database, which is why
    // tconf needs no database prefix.
    QSqlQuery q(f.conexao());
    QVERIFY(q.exec(QStringLiteral("select count(*) from tconf where Controle=99")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);           // file 4 did not run
    QVERIFY(contaTabelas(nome) >= 1);          // file 1 did
}

void TesteBrotaven::scriptCortado_data()
{
    QTest::addColumn<QString>("arquivo");
    // This text does double duty: the test looks for it in the message and also uses it to choose
    // between cutting the file and emptying it.
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("naoCriada");
    QTest::newRow("criação cortada ao meio") << "criar1_banco_de_dados.sql" << "está incompleto" << "taluno";
    QTest::newRow("criação vazia") << "criar1_banco_de_dados.sql" << "está vazio" << "tconf";
    // naoCriada stays empty because this script fills tables and does not create them, so no
    // particular table is expected to be missing.
    QTest::newRow("dados iniciais vazios") << "criar4_povoa_inicial.sql" << "está vazio" << "";
}

void TesteBrotaven::scriptCortado()
{
    // A script cut short or emptied: the end message names it, with the tables made and not made.
    QFETCH(QString, arquivo);
    QFETCH(QString, aviso);
    QFETCH(QString, naoCriada);
    const QString nome = QStringLiteral("brotaven4_%1").arg(QCoreApplication::applicationPid());
    BancoCriado limpeza{nome};
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    // Stays empty for the "está vazio" rows, which makes escreve leave a file without content.
    QByteArray conteudo;
    if (aviso == u"está incompleto") {
        // Cut inside the CREATE TABLE of taluno, as a copy that stopped half-way would.
        const QByteArray inteiro = pasta.le(arquivo);
        // The cut falls on the first line break at least 200 bytes after the start of the
        // statement. If taluno began at byte 5000, the search would start at 5200, so the
        // statement is well under way but has not reached its end. The tables before it remain
        // whole.
        const qsizetype corte = inteiro.indexOf("CREATE TABLE IF NOT EXISTS `taluno`");
        QVERIFY(corte > 0);
        conteudo = inteiro.left(inteiro.indexOf('\n', corte + 200));
    }
    pasta.escreve(arquivo, conteudo);
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(nome).toUtf8());
    TForm1 f;
    Mensagens::Gravador msgs;
    criaComUmErro(f, msgs);
    const QString m = msgs.ultimo();
    QVERIFY2(m.contains(QStringLiteral("O arquivo ") + arquivo + u' ' + aviso), qPrintable(m));
    QVERIFY2(m.contains(QStringLiteral("Tabelas criadas (")), qPrintable(m));
    // Both headings are required in each row, even where just the initial data are empty.
    QVERIFY2(m.contains(QStringLiteral("Tabelas não criadas (")), qPrintable(m));
    if (!naoCriada.isEmpty()) {
        // Searches from the second heading onwards, so that a name listed among the created tables
        // cannot satisfy the check.
        const QString faltam = m.mid(m.indexOf(QStringLiteral("Tabelas não criadas")));
        QVERIFY2(faltam.contains(naoCriada), qPrintable(m));
    }
    QVERIFY(frmAtualizando == nullptr);
}

void TesteBrotaven::peleNaoEntendida_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("lido");
    // WriteBom puts the byte order mark before the encoded text; the test later looks for those
    // two bytes at the start of the saved file.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16 com marca") << QByteArray(utf16.encode(QStringLiteral("[Skin]\r\nSkin=none\r\n[BASE DE DADOS]\r\nServer=secretaria\r\n")))
                                      << true;
    // The length is given because the data contain zero bytes: without it QByteArray would stop at
    // the first one and keep 8 bytes instead of 16.
    QTest::newRow("lixo") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16) << false;
}

void TesteBrotaven::peleNaoEntendida()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, lido);
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    pasta.escreve(QStringLiteral("Pele.ini"), conteudo);
    TForm1 f;
    Mensagens::Gravador msgs;
    f.LeConfiguracao();
    if (lido) {
        QCOMPARE(msgs.textos(), QStringList());
        QCOMPARE(f.Edit1->text(), QStringLiteral("secretaria"));
        IniFile ini(pasta.caminho(QStringLiteral("Pele.ini")));
        QVERIFY(ini.carrega());
        // The input has no Porta, so finding it shows that the file was rewritten with the missing
        // defaults. The check of the mark below shows that the rewriting kept the UTF-16 encoding.
        QCOMPARE(ini.le(QStringLiteral("BASE DE DADOS"), QStringLiteral("Porta")), QStringLiteral("3306"));
        QVERIFY(pasta.le(QStringLiteral("Pele.ini")).startsWith("\xFF\xFE"));
        return;
    }
    // Kept byte for byte, and the message says which file and where.
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.ultimo().startsWith(QStringLiteral("O arquivo Pele.ini não pôde ser lido")), qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().contains(pasta.caminho().chopped(1)), qPrintable(msgs.ultimo()));
    QCOMPARE(pasta.le(QStringLiteral("Pele.ini")), conteudo);
    // The window still gets the usual defaults when the file could not be read.
    QCOMPARE(f.Edit1->text(), QStringLiteral("localhost"));
    f.Edit2->setText(QStringLiteral("x"));
    f.Edit5->setText(QStringLiteral("1"));
    // The button normally writes the settings back, even for a refused name, so it is pressed here
    // to prove that a file which could not be read is not overwritten by that step either.
    f.Button2Click();
    QCOMPARE(pasta.le(QStringLiteral("Pele.ini")), conteudo);
}

void TesteBrotaven::formatosDaExecucao()
{
    // On a machine set up in Brazilian Portuguese, the tool's window is made as its start does
    // and the run writes numbers with "." decimals.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    TForm1 f;
    // Constructing the window must be enough to change the default locale, as nothing else is
    // called. Brazilian formatting would give "1.234,5", so the expected text rules out both the
    // decimal comma and the thousands separator.
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
    QCOMPARE(f.locale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
}

void TesteBrotaven::servidorRecusaLogin()
{
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    // Just the user name is swapped, so the rest of the settings stay usable and the server is
    // what turns the login down.
    pasta.escreve(QStringLiteral("Pele.ini"), peleIni(QStringLiteral("qualquer")).replace(QStringLiteral("UserID=instalador"), QStringLiteral("UserID=ninguem")).toUtf8());
    TForm1 f;
    f.LeConfiguracao();
    Mensagens::Gravador msgs;
    f.Button2Click();
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(msgs.tipos().first(), Mensagens::Tipo::Erro);
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("denied"), Qt::CaseInsensitive), qPrintable(msgs.ultimo()));

    // A port that is not a number: the lookup cannot connect and says so.
    f.Edit3->setText(QStringLiteral("instalador"));
    // The user is valid again, which leaves the port as the one wrong setting. The recorder is
    // emptied before the second click because the count of 1 would otherwise include the earlier
    // error.
    f.Edit5->setText(QStringLiteral("33x"));
    msgs.limpa();
    f.Button2Click();
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(msgs.tipos().first(), Mensagens::Tipo::Erro);
}

void TesteBrotaven::janelaDeEspera()
{
    QWidget dono;
    {
        // The default layout applies to windows created afterwards, so it has to be set before
        // JanelaEspera is constructed.
        TfrmAtualizando::defineLayoutPadrao(TfrmAtualizando::Layout::Instalador);
        JanelaEspera espera(&dono, QStringLiteral("primeira"));
        QCOMPARE(frmAtualizando, espera.janela());
        QVERIFY(!espera->ProgressBar1->isVisible());
        // Label2 does not exist in the Instalador layout, while Principal has it; code shared by
        // both layouts must test the pointer before using it.
        QVERIFY(espera->Label2 == nullptr);
        espera->AtualizaMensagem(QStringLiteral("segunda"));
        QCOMPARE(espera->Label1->text(), QStringLiteral("segunda"));
        QCOMPARE(espera->size(), QSize(381, 80));
    }
    // Leaving the block destroyed espera, and that is what closes the window and clears the global
    // pointer.
    QVERIFY(frmAtualizando == nullptr);
    // A task that fails after creating the window leaves no window behind.
    try {
        TfrmAtualizando::defineLayoutPadrao(TfrmAtualizando::Layout::Principal);
        JanelaEspera espera(&dono);
        QCOMPARE(espera->size(), QSize(529, 119));
        QVERIFY(espera->Label2 && espera->Label3);
        QCOMPARE(espera->Label1->text(), QStringLiteral("Aguarde......."));
        // Unwinding destroys espera before the handler runs, so the final check covers the same
        // cleanup on the failure path.
        throw std::runtime_error("falha");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(frmAtualizando == nullptr);
}

// Generates main with an application object, which the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TesteBrotaven)
#include "tst_brotaven.moc"
