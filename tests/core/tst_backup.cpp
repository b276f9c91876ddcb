/*
 * Runs the backup code against a real database server and checks what it leaves behind: messages,
 * files in the backup folder, option files and processes. In most tests a shell script named
 * mysqldump is written into a temporary program folder, the shared context is pointed at a test
 * database, and a message recorder is set up before the backup is called. The script leaves its
 * records beside itself, and the tests read them afterwards. The context is global, so it is reset
 * before a test fills it. Slow dumps are driven through a named pipe, which lets a test act while
 * the backup call is still running its event loop.
 */
#include "Backup.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "Mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include "JanelaEspera.h"

#include <csignal>
#include <QtTest/QTest>

namespace {

// A user with a password full of characters that an option file must keep as they are.
const char *const kUsuario = "copista";
// In an option file # starts a comment and a backslash starts an escape, so a value written
// without quoting would reach the server cut or changed and the login would fail.
// backupVoltaAoBanco searches the command line for the first four characters of this text, so
// change both together.
const char *const kSenha = "S#nh\"a \\ 'x";

// Searches PATH at the moment of the call and gives an empty string when nothing is found. The
// tests that replace PATH therefore install no script, since the script needs the real path inside
// it.
QString mysqldumpReal() { return QStandardPaths::findExecutable(QStringLiteral("mysqldump")); }

// Stands in the program folder for the dump program: records its arguments, a copy of the
// option file and its mode, then runs the real mysqldump (or the given script body).
void instalaEspiao(const PastaProgramaTeste &pasta, const QByteArray &corpo = QByteArray())
{
    // The folder is taken from $0, so the records land beside the script. The option file is
    // copied while the script runs because the backup deletes it afterwards. The exec in the
    // default body replaces the shell, so the real dump keeps the process id that the backup
    // started. A given body runs after the recording and may use $d and "$@".
    const QByteArray script =
        "#!/bin/sh\n"
        "d=$(dirname \"$0\")\n"
        "printf '%s\\n' \"$@\" > \"$d/argumentos.txt\"\n"
        "for a in \"$@\"; do case \"$a\" in --defaults-extra-file=*)\n"
        "  f=\"${a#--defaults-extra-file=}\"; echo \"$f\" > \"$d/opcoes.nome\"; cp \"$f\" \"$d/opcoes.copia\";\n"
        "  stat -c %a \"$f\" > \"$d/opcoes.modo\";; esac; done\n"
        + (corpo.isEmpty() ? "exec '" + mysqldumpReal().toUtf8() + "' \"$@\"\n" : corpo);
    // The file has to exist before its permissions are set, and without the execute bit it could
    // not be started as a program.
    pasta.escreve(QStringLiteral("mysqldump"), script);
    QFile::setPermissions(pasta.caminho(QStringLiteral("mysqldump")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Points the shared context at the test database through the copista account. Tests that need a
// wrong value overwrite one field after this call, because the reset at its start would wipe
// anything set earlier.
void contextoDe(const BancoTeste &banco)
{
    Contexto().reinicia();
    // A numeric address makes the client programs use TCP. With "localhost" they would pick the
    // Unix socket and ignore the port, and the test server could be missed.
    Contexto().BDServidor = QStringLiteral("127.0.0.1");
    Contexto().BDPorta = QString::number(banco.parametros().porta);
    Contexto().BDUsuario = QString::fromUtf8(kUsuario);
    Contexto().BDSenha = QString::fromUtf8(kSenha);
    Contexto().BDDatabase = banco.nome();
}

// For 14 May 2022 this gives BD_14052022_Sorvanteca.sql for Pedido and
// Backup_BD_14052022_Sorvanteca.sql for the other type. The date is read at each call, so a test
// running across midnight would look for a different name.
QString hoje(Backup::Tipo t)
{
    return (t == Backup::Tipo::Pedido ? QStringLiteral("BD_") : QStringLiteral("Backup_BD_"))
        + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("_Sorvanteca.sql");
}

// Checksums of every table of a database, by table name.
QMap<QString, QString> somas(QSqlDatabase db, const QString &banco)
{
    // If the listing query fails the map stays empty, and two empty maps compare as equal. The
    // caller therefore checks the size before relying on a comparison.
    QMap<QString, QString> r;
    QSqlQuery tabelas(db);
    tabelas.prepare(QStringLiteral("select TABLE_NAME from information_schema.TABLES where TABLE_SCHEMA=:b"));
    tabelas.bindValue(QStringLiteral(":b"), banco);
    tabelas.exec();
    while (tabelas.next()) {
        const QString t = tabelas.value(0).toString();
        QSqlQuery q(db);
        // Table names cannot be bound as parameters, so they are placed between backticks. The
        // two-argument arg() fills both places in one pass, so a % inside a name is not expanded
        // again. The result row holds the table name in column 0 and the checksum in column 1.
        q.exec(QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(banco, t));
        r[t] = q.next() ? q.value(1).toString() : QStringLiteral("<erro>");
    }
    return r;
}

// A missing file and an empty file both give an empty array, so callers check for content before
// drawing a conclusion from it.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TesteBackup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void backupVoltaAoBanco();
    void naoRespondido();
    void semMysqldump();
    void falhaMantemAnterior_data();
    void falhaMantemAnterior();
    void naSaida_data();
    void naSaida();
    void naSaidaFalhaSemMensagem();
    void escolaTrabalhaDuranteBackup();
    void cancelar_data();
    void cancelar();
    void motivoDaFalha_data();
    void motivoDaFalha();

private:
    std::unique_ptr<BancoTeste> m_banco; // shared by the tests that do not change it
};

void TesteBackup::initTestCase()
{
    // A missing dump program stops the whole run here, with a clear reason, instead of making each
    // backup test fail on its own.
    QVERIFY2(!mysqldumpReal().isEmpty(), "mysqldump não encontrado");
    BancoTeste adm(false);
    QSqlQuery q(adm.db());
    // IF NOT EXISTS leaves an existing account as it is, password included. After a change to
    // kSenha, an account left by an interrupted run must be dropped first or the logins will be
    // refused.
    q.prepare(QStringLiteral("CREATE USER IF NOT EXISTS 'copista'@'%' IDENTIFIED BY :s"));
    q.bindValue(QStringLiteral(":s"), QString::fromUtf8(kSenha));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    // The grant covers every database, so it also holds for the ones that later tests create under
    // names not known here.
    QVERIFY(adm.exec(QStringLiteral("GRANT ALL ON *.* TO 'copista'@'%'")));
    m_banco = std::make_unique<BancoTeste>();
}

void TesteBackup::cleanupTestCase()
{
    // The shared database is released here rather than by the destructor of the test object, so it
    // is gone before the account is dropped.
    m_banco.reset();
    BancoTeste adm(false);
    adm.exec(QStringLiteral("DROP USER IF EXISTS 'copista'@'%'"));
}

// Runs before each test and each data row, so a wrong password or port set by one row does not
// reach the next.
void TesteBackup::init() { Contexto().reinicia(); }

void TesteBackup::backupVoltaAoBanco()
{
    // This test drops its database and loads it back, so it cannot use the shared one.
    BancoTeste banco;
    // The rows hold what a dump must quote or mark: accents, a semicolon, double quotes, an
    // apostrophe, a line break, NULL in three columns and a text of 5000 characters.
    QVERIFY(banco.exec(QStringLiteral(
        "insert into tmensagens (Data, Hora, Assunto, Mensagem) values "
        "('2022-05-14', '08:00', 'Reunião', 'Pais às 8h; traga \"caderno\" e o livro d''água'),"
        "(NULL, NULL, 'Linha\\nquebrada', NULL), ('2023-01-02', '17:45', 'Ação', REPEAT('x', 5000))")));
    const auto antes = somas(banco.db(), banco.nome());
    // Guards the comparison at the end: an empty or short map would mean that the table listing
    // had failed, and the checksums would prove nothing.
    QVERIFY(antes.size() > 50);
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tmensagens")).toInt(), 3);

    PastaProgramaTeste pasta;
    instalaEspiao(pasta);
    contextoDe(banco);
    // The success message shows this path in full, so it has to match character by character,
    // folder included.
    const QString arquivo = pasta.caminho(QStringLiteral("backup/BD_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))
                                          + QStringLiteral("_Sorvanteca.sql"));
    QDir().mkpath(pasta.caminho(QStringLiteral("backup")));
    // The name depends on the date alone, so a second backup on the same day has to replace this
    // file.
    pasta.escreve(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido), "-- backup anterior do mesmo dia\n");

    Mensagens::Gravador msgs;
    // Queues the answer to the confirmation; it has to be in place before the call, which asks at
    // once.
    msgs.responde({true});
    Backup::CriarBackup1Click();
    QCOMPARE(msgs.textos(), QStringList({QStringLiteral("Deseja realmente fazer o backup?"),
                                         QStringLiteral("Backup ") + arquivo + QStringLiteral(" criado com sucesso!")}));

    // The command line: option file first, port passed, no password anywhere.
    const QStringList args = QString::fromUtf8(le(pasta.caminho(QStringLiteral("argumentos.txt")))).split(u'\n', Qt::SkipEmptyParts);
    // first() needs a non-empty list, and an empty one here means that the script did not run.
    QVERIFY(!args.isEmpty());
    // The MySQL client programs accept --defaults-extra-file only as the first option; further
    // back it is rejected as unknown.
    QVERIFY(args.first().startsWith(QLatin1String("--defaults-extra-file=")));
    QVERIFY2(args.contains(QStringLiteral("-P") + Contexto().BDPorta), qPrintable(args.join(u' ')));
    QVERIFY(args.contains(QStringLiteral("-h127.0.0.1")));
    QVERIFY(args.contains(QStringLiteral("-ucopista")));
    QVERIFY(args.contains(banco.nome()));
    QVERIFY(args.contains(QStringLiteral("--single-transaction")));
    // The prefix test is case sensitive, and that matters: -p carries a password while -P carries
    // the port, so the -P argument required above passes.
    for (const QString &a : args) {
        QVERIFY2(!a.contains(QStringLiteral("S#nh")), qPrintable(a));
        QVERIFY2(!a.startsWith(QLatin1String("-p")) && !a.startsWith(QLatin1String("--password")), qPrintable(a));
    }
    // The option file: only the owner could read it, it held the password, and it is gone.
    QCOMPARE(le(pasta.caminho(QStringLiteral("opcoes.modo"))).trimmed(), QByteArray("600"));
    QVERIFY(le(pasta.caminho(QStringLiteral("opcoes.copia"))).startsWith("[client]\n"));
    const QString nomeOpcoes = QString::fromUtf8(le(pasta.caminho(QStringLiteral("opcoes.nome"))).trimmed());
    // An empty name would make the next check pass for the wrong reason, since no file exists
    // under an empty name.
    QVERIFY(!nomeOpcoes.isEmpty());
    QVERIFY(!QFile::exists(nomeOpcoes));

    // Only the new file in the backup folder, and it loads back into a server without the database.
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("backup"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({hoje(Backup::Tipo::Pedido)}));
    // The listing above includes hidden files, so a temporary file with a leading dot would show
    // up too. The size rules out a file that holds little more than a header.
    QVERIFY(QFileInfo(arquivo).size() > 1000);
    // With the database gone and no database name given to the client below, the dump itself has
    // to create and select it.
    QVERIFY(banco.exec(QStringLiteral("DROP DATABASE ") + banco.nome()));
    {
        QProcess cliente;
        cliente.setStandardInputFile(arquivo);
        const auto p = banco.parametros();
        // --no-defaults must come first, like the other option file switches. It keeps the
        // settings of the machine from changing the import.
        cliente.start(QStandardPaths::findExecutable(QStringLiteral("mariadb")),
                      {QStringLiteral("--no-defaults"), QStringLiteral("-h127.0.0.1"), QStringLiteral("-P%1").arg(p.porta),
                       QStringLiteral("-uroot")});
        // False covers both a client that did not start and one that ran past two minutes; the
        // exit code means something only after this check.
        QVERIFY(cliente.waitForFinished(120000));
        QVERIFY2(cliente.exitCode() == 0, cliente.readAllStandardError().constData());
    }
    {
        // The connection and the query live in this block so that both are gone before
        // removeDatabase() below; Qt warns about a connection that is still in use and its queries
        // stop working.
        QSqlDatabase db = banco.outraConexao(QStringLiteral("volta"));
        // Comparing the maps checks the table names as well as the contents: a missing or an extra
        // table fails just like a changed row.
        QCOMPARE(somas(db, banco.nome()), antes);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select Mensagem from tmensagens where Assunto='Reunião'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Pais às 8h; traga \"caderno\" e o livro d'água"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("volta"));
}

void TesteBackup::naoRespondido()
{
    PastaProgramaTeste pasta;
    const QByteArray path = qgetenv("PATH");
    // Neither PATH nor the program folder now offers a dump program. A refusal that came after the
    // search for it would show a second message.
    qputenv("PATH", "/nenhum");
    Mensagens::Gravador msgs;
    msgs.responde({false});
    Backup::CriarBackup1Click();
    // PATH is restored before the checks, because a failing QCOMPARE returns from the function and
    // would leave the following tests without it.
    qputenv("PATH", path);
    QCOMPARE(msgs.textos(), QStringList({QStringLiteral("Deseja realmente fazer o backup?")}));
    // Answering no has to end the call before the backup folder is created.
    QVERIFY(!QFileInfo::exists(pasta.caminho(QStringLiteral("backup"))));
}

void TesteBackup::semMysqldump()
{
    PastaProgramaTeste pasta;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nenhum");
    Mensagens::Gravador msgs;
    msgs.responde({true});
    Backup::CriarBackup1Click();
    qputenv("PATH", path);
    // The adjacent literals join into one message, and the blank at its end is part of the
    // expected text.
    QCOMPARE(msgs.textos(),
             QStringList({QStringLiteral("Deseja realmente fazer o backup?"),
                          QStringLiteral("Atenção o aplicativo auxiliar mysqldump não se encontra no diretório, "
                                         "solicite o mesmo ao suporte do sistema ")}));
    // isEmpty() is also true for a folder that does not exist, so this accepts both outcomes and
    // rejects just a leftover file.
    QVERIFY(QDir(pasta.caminho(QStringLiteral("backup"))).isEmpty());
}

void TesteBackup::falhaMantemAnterior_data()
{
    // Two groups of rows: those with executado true fail while the dump program runs, and those
    // with false hold a value that has to be refused before it starts. An empty campo leaves the
    // context valid and lets the script body cause the failure.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QByteArray>("corpo");  // the dump program's script; empty: the real one
    QTest::addColumn<bool>("executado");   // whether the dump program may start at all
    QTest::newRow("banco inexistente") << "BDDatabase" << "banco_que_nao_existe" << QByteArray() << true;
    QTest::newRow("senha errada") << "BDSenha" << "errada" << QByteArray() << true;
    QTest::newRow("porta sem servidor") << "BDPorta" << "1" << QByteArray() << true;
    // Exit code 0 with no output must still count as a failure, so the exit code alone does not
    // decide.
    QTest::newRow("termina bem sem escrever nada") << "" << "" << QByteArray("exit 0\n") << true;
    // Some output followed by exit code 2: the partial text must not take the place of the earlier
    // backup.
    QTest::newRow("interrompido no meio") << "" << ""
                                          << QByteArray("echo '-- parte do dump'; echo 'CREATE TABLE'; exit 2\n") << true;
    QTest::newRow("servidor que parece opção") << "BDServidor" << "--all-databases" << QByteArray() << false;
    QTest::newRow("usuário que parece opção") << "BDUsuario" << "-p" << QByteArray() << false;
    QTest::newRow("nome de banco com espaço e opção") << "BDDatabase" << "escola --all-databases" << QByteArray() << false;
    QTest::newRow("nome de banco com ponto e vírgula") << "BDDatabase" << "escola;x" << QByteArray() << false;
    QTest::newRow("porta que não é número") << "BDPorta" << "3306 --all" << QByteArray() << false;
}

void TesteBackup::falhaMantemAnterior()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QByteArray, corpo);
    QFETCH(bool, executado);

    const BancoTeste &banco = *m_banco;
    PastaProgramaTeste pasta;
    instalaEspiao(pasta, corpo);
    contextoDe(banco);
    TContextoTrabalho &c = Contexto();
    // Points at the context field named by the row, or nowhere for an empty name. A misspelt name
    // would also end in nullptr and leave the context valid, so new rows need one of these five
    // names.
    QString *alvo = campo == QLatin1String("BDDatabase") ? &c.BDDatabase
        : campo == QLatin1String("BDSenha")              ? &c.BDSenha
        : campo == QLatin1String("BDPorta")              ? &c.BDPorta
        : campo == QLatin1String("BDServidor")           ? &c.BDServidor
        : campo == QLatin1String("BDUsuario")            ? &c.BDUsuario
                                                         : nullptr;
    if (alvo)
        *alvo = valor;
    QDir().mkpath(pasta.caminho(QStringLiteral("backup")));
    const QByteArray anterior = "-- backup bom de hoje cedo\nCREATE TABLE x (a int);\n";
    pasta.escreve(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido), anterior);

    Mensagens::Gravador msgs;
    msgs.responde({true});
    Backup::CriarBackup1Click();

    // Checked first because the next lines read the first and the last message.
    QCOMPARE(msgs.textos().size(), 2);
    QCOMPARE(msgs.textos().first(), QStringLiteral("Deseja realmente fazer o backup?"));
    QVERIFY2(msgs.ultimo().startsWith(QStringLiteral("Backup não foi criado!\n")), qPrintable(msgs.ultimo()));
    QCOMPARE(pasta.le(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido)), anterior);
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("backup"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({hoje(Backup::Tipo::Pedido)}));
    // The script writes this file as its first act, so its existence tells whether the program was
    // started.
    QCOMPARE(QFile::exists(pasta.caminho(QStringLiteral("argumentos.txt"))), executado);
    if (executado) {
        const QString nomeOpcoes = QString::fromUtf8(pasta.le(QStringLiteral("opcoes.nome")).trimmed());
        QVERIFY(!nomeOpcoes.isEmpty());
        QVERIFY(!QFile::exists(nomeOpcoes));
    }
}

void TesteBackup::naSaida_data()
{
    // The option counts as yes when it reads "sim" in any mix of cases; the abbreviation "S",
    // another word or an empty value means no backup.
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<bool>("faz");
    QTest::newRow("SIM") << "SIM" << true;
    QTest::newRow("sim") << "sim" << true;
    QTest::newRow("Sim") << "Sim" << true;
    QTest::newRow("Não") << "Não" << false;
    QTest::newRow("S") << "S" << false;
    QTest::newRow("vazio") << "" << false;
}

void TesteBackup::naSaida()
{
    QFETCH(QString, opcao);
    QFETCH(bool, faz);
    const BancoTeste &banco = *m_banco;
    PastaProgramaTeste pasta;
    instalaEspiao(pasta);
    contextoDe(banco);
    Contexto().OpcaoBackup = opcao;
    QDir().mkpath(pasta.caminho(QStringLiteral("backup")));
    pasta.escreve(QStringLiteral("backup/") + hoje(Backup::Tipo::Saida), "-- anterior\n");

    Mensagens::Gravador msgs;
    QCOMPARE(Backup::BackupNaSaida(), faz);
    // No answer was queued: the backup at exit neither asks nor reports, whether it runs or not.
    QVERIFY(msgs.textos().isEmpty());
    const QByteArray conteudo = pasta.le(QStringLiteral("backup/") + hoje(Backup::Tipo::Saida));
    if (faz) {
        // The dump has to carry its own CREATE DATABASE, the property that backupVoltaAoBanco
        // relies on when it restores.
        QVERIFY(conteudo.contains(QByteArray("CREATE DATABASE /*!32312 IF NOT EXISTS*/ `" + banco.nome().toUtf8() + '`')));
        QVERIFY(conteudo.contains("CREATE TABLE `tmensagens`"));
    } else {
        QCOMPARE(conteudo, QByteArray("-- anterior\n"));
        QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("argumentos.txt"))));
    }
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("backup"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({hoje(Backup::Tipo::Saida)}));
}

void TesteBackup::naSaidaFalhaSemMensagem()
{
    const BancoTeste &banco = *m_banco;
    PastaProgramaTeste pasta;
    instalaEspiao(pasta);
    contextoDe(banco);
    Contexto().BDSenha = QStringLiteral("errada");
    QDir().mkpath(pasta.caminho(QStringLiteral("backup")));
    pasta.escreve(QStringLiteral("backup/") + hoje(Backup::Tipo::Saida), "-- anterior\n");

    Mensagens::Gravador msgs;
    Backup::BackupAutomatico();
    QVERIFY(msgs.textos().isEmpty());
    // Shows that a dump was attempted; without this, silence and an untouched file could also mean
    // that nothing ran.
    QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("argumentos.txt"))));
    QCOMPARE(pasta.le(QStringLiteral("backup/") + hoje(Backup::Tipo::Saida)), QByteArray("-- anterior\n"));
}

namespace {

// The real dump program writing into a pipe that holds its output for a while after the
// first line, so the dump is under way (and blocked on a full pipe) when the test acts.
// "processo" gets the dump's process id, "leitor" the one of the pipe's reader.
QByteArray dumpLento(int segundos)
{
    // The reader runs in the background because opening a named pipe blocks until the other end is
    // open too. It passes the first line on, creates "comecou", sleeps, then copies the rest. Both
    // process ids are written before the exec, and the first line needs the exec, so they are
    // ready once "comecou" exists. The exec keeps the shell's id, so "processo" names the dump
    // itself.
    return "rm -f \"$d/tubo\"; mkfifo \"$d/tubo\"\n"
           "{ IFS= read -r l; printf '%s\\n' \"$l\"; touch \"$d/comecou\"; sleep " + QByteArray::number(segundos)
        + "; cat; } < \"$d/tubo\" &\n"
          "echo $! > \"$d/leitor\"; echo $$ > \"$d/processo\"\n"
          "exec '" + mysqldumpReal().toUtf8() + "' \"$@\" > \"$d/tubo\"\n";
}

// Runs f once the dump has started, from the event loop that the backup keeps running.
void quandoComecar(const PastaProgramaTeste &pasta, std::function<void()> f)
{
    // Checks for the marker file every 50 ms. The callback may hold references to the test's
    // locals, since the backup call that runs the event loop returns before they go out of scope.
    auto *t = new QTimer;
    t->setInterval(50);
    QObject::connect(t, &QTimer::timeout, [t, f, marca = pasta.caminho(QStringLiteral("comecou"))] {
        if (!QFile::exists(marca))
            return;
        // Stopped before f() runs, because f() may run the event loop itself and the timer would
        // then call it again. deleteLater() is used as the timer is still delivering its own
        // signal.
        t->stop();
        t->deleteLater();
        f();
    });
    t->start();
}

} // namespace

void TesteBackup::escolaTrabalhaDuranteBackup()
{
    // While the dump runs, the interface stays live and another workstation saves a row
    // without waiting for the backup.
    BancoTeste banco;
    // Eight rows of 60000 characters make about 480 KB, far more than the 64 KB a Linux pipe holds
    // by default, so the dump blocks in the middle.
    for (int i = 0; i < 8; ++i)
        QVERIFY(banco.exec(QStringLiteral("insert into tmensagens (Assunto, Mensagem) values ('grande', REPEAT('x', 60000))")));
    PastaProgramaTeste pasta;
    // Four seconds leave room for the 300 ms pause and the two-second lock limit in the callback.
    instalaEspiao(pasta, dumpLento(4));
    contextoDe(banco);
    bool salvou = false;
    bool janelaAberta = false;
    QString erro;
    quandoComecar(pasta, [&] {
        QTest::qWait(300);
        janelaAberta = frmAtualizando && frmAtualizando->isVisible();
        QSqlDatabase outra = banco.outraConexao(QStringLiteral("estacao2"));
        QSqlQuery q(outra);
        // Covers both metadata locks and row locks. If the dump held either, the update would fail
        // after two seconds instead of waiting for the dump to end and passing late.
        q.exec(QStringLiteral("SET SESSION lock_wait_timeout = 2, innodb_lock_wait_timeout = 2"));
        // coalesce is needed because NULL + 1 is NULL in SQL.
        salvou = q.exec(QStringLiteral("update tconf set Trava = coalesce(Trava, 0) + 1"));
        erro = q.lastError().text();
    });
    Mensagens::Gravador msgs;
    msgs.responde({true});
    Backup::CriarBackup1Click();
    // The connection and its query were locals of the callback, so they are already gone here. The
    // results are checked outside the callback because a failing check inside it would return from
    // the callback alone.
    QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
    QVERIFY(janelaAberta);
    QVERIFY2(salvou, qPrintable(erro));
    QCOMPARE(msgs.textos().size(), 2);
    QVERIFY2(msgs.ultimo().endsWith(QStringLiteral(" criado com sucesso!")), qPrintable(msgs.ultimo()));
    QVERIFY(pasta.le(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido)).contains("CREATE TABLE `tmensagens`"));
}

void TesteBackup::cancelar_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("botão Cancelar") << "botao";
    QTest::newRow("fechar a janela") << "fechar";
    QTest::newRow("Esc") << "esc";
}

void TesteBackup::cancelar()
{
    QFETCH(QString, como);
    const BancoTeste &banco = *m_banco;
    PastaProgramaTeste pasta;
    // Thirty seconds keep the dump unfinished until the cancel arrives, so an ordinary end cannot
    // be mistaken for one.
    instalaEspiao(pasta, dumpLento(30));
    contextoDe(banco);
    QDir().mkpath(pasta.caminho(QStringLiteral("backup")));
    const QByteArray anterior = "-- backup bom de hoje cedo\n";
    pasta.escreve(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido), anterior);
    quandoComecar(pasta, [como] {
        QVERIFY(frmAtualizando);
        if (como == QLatin1String("botao"))
            QTest::mouseClick(frmAtualizando->BtCancelar, Qt::LeftButton);
        else if (como == QLatin1String("fechar"))
            frmAtualizando->close();
        else
            QTest::keyClick(frmAtualizando, Qt::Key_Escape);
    });
    Mensagens::Gravador msgs;
    msgs.responde({true});
    Backup::CriarBackup1Click();

    QCOMPARE(msgs.textos().size(), 2);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Backup não foi criado!\nO backup foi cancelado."));
    QVERIFY(!frmAtualizando);
    // The last good backup stays, nothing partial is left, the option file is gone, and so is
    // every process of the dump.
    QCOMPARE(pasta.le(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido)), anterior);
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("backup"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({hoje(Backup::Tipo::Pedido)}));
    const QString nomeOpcoes = QString::fromUtf8(pasta.le(QStringLiteral("opcoes.nome")).trimmed());
    QVERIFY(!nomeOpcoes.isEmpty());
    QVERIFY(!QFile::exists(nomeOpcoes));
    const pid_t dump = pid_t(pasta.le(QStringLiteral("processo")).trimmed().toLongLong());
    const pid_t leitor = pid_t(pasta.le(QStringLiteral("leitor")).trimmed().toLongLong());
    // A missing file reads as 0, and kill() with 0 or -1 would signal a whole group of processes,
    // so the ids are checked before use.
    QVERIFY(dump > 1 && leitor > 1);
    ::kill(leitor, SIGKILL); // the test's own pipe
    // Signal 0 sends nothing and just asks whether the process exists. An ended child that was not
    // yet waited for would still count as existing, so the backup must also have collected it.
    QCOMPARE(::kill(dump, 0), -1);
}

void TesteBackup::motivoDaFalha_data()
{
    // motivo is a fragment that the last message has to contain; the fragments leave out the
    // folder or server named in the text.
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("pasta não pode ser criada") << "pasta" << "A pasta de backup ";
    QTest::newRow("servidor desligado") << "servidor" << "não respondeu";
    QTest::newRow("senha recusada") << "senha" << "O servidor recusou o usuário ou a senha.";
    QTest::newRow("disco cheio") << "disco" << "Não há espaço livre no disco da pasta de backup ";
}

void TesteBackup::motivoDaFalha()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    const BancoTeste &banco = *m_banco;
    PastaProgramaTeste pasta;
    instalaEspiao(pasta);
    contextoDe(banco);
    const QString backup = pasta.caminho(QStringLiteral("backup"));
    // Unmounts on each way out, including a failed check that returns early. It is declared after
    // pasta and so destroyed before it, while the folder holding the mount still stands.
    struct Desmonta
    {
        QString ponto;
        ~Desmonta()
        {
            if (!ponto.isEmpty())
                QProcess::execute(QStringLiteral("umount"), {ponto});
        }
    } desmonta;
    // A plain file takes the name of the folder, so the folder cannot be created.
    if (caso == QLatin1String("pasta"))
        pasta.escreve(QStringLiteral("backup"), "um arquivo onde a pasta estaria\n");
    else if (caso == QLatin1String("servidor"))
        Contexto().BDPorta = QStringLiteral("1");
    else if (caso == QLatin1String("senha"))
        Contexto().BDSenha = QStringLiteral("errada");
    else {
        // A small disk: the backup folder on a filesystem of 16 KB.
        QDir().mkpath(backup);
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                        QStringLiteral("size=16k"), QStringLiteral("tmpfs"), backup}) != 0)
            QSKIP("sem permissão para montar um disco pequeno");
        // Set after a successful mount, so the skip above leaves the destructor with nothing to
        // unmount.
        desmonta.ponto = backup;
    }
    // The earlier backup is written after the mount, since a file written before it would be
    // hidden by the mounted disk.
    if (caso != QLatin1String("pasta")) {
        QDir().mkpath(backup);
        pasta.escreve(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido), "-- anterior\n");
    }

    Mensagens::Gravador msgs;
    msgs.responde({true});
    Backup::CriarBackup1Click();
    QCOMPARE(msgs.textos().size(), 2);
    QVERIFY2(msgs.ultimo().startsWith(QStringLiteral("Backup não foi criado!\n")), qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().contains(motivo), qPrintable(msgs.ultimo()));
    if (caso != QLatin1String("pasta")) {
        QCOMPARE(pasta.le(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido)), QByteArray("-- anterior\n"));
        QCOMPARE(QDir(backup).entryList(QDir::Files | QDir::Hidden), QStringList({hoje(Backup::Tipo::Pedido)}));
    }
}

// Creates the application object and runs the test slots. The class is declared in a .cpp file, so
// its generated moc code has to be included below it.
QTEST_MAIN(TesteBackup)
#include "tst_backup.moc"
