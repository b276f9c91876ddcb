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
#include <QtTest/QTest>

namespace {

// A user with a password full of characters that an option file must keep as they are.
const char *const kUsuario = "copista";
const char *const kSenha = "S#nh\"a \\ 'x";

QString mysqldumpReal() { return QStandardPaths::findExecutable(QStringLiteral("mysqldump")); }

// Stands in the program folder for the dump program: records its arguments, a copy of the
// option file and its mode, then runs the real mysqldump (or the given script body).
void instalaEspiao(const PastaProgramaTeste &pasta, const QByteArray &corpo = QByteArray())
{
    const QByteArray script =
        "#!/bin/sh\n"
        "d=$(dirname \"$0\")\n"
        "printf '%s\\n' \"$@\" > \"$d/argumentos.txt\"\n"
        "for a in \"$@\"; do case \"$a\" in --defaults-extra-file=*)\n"
        "  f=\"${a#--defaults-extra-file=}\"; echo \"$f\" > \"$d/opcoes.nome\"; cp \"$f\" \"$d/opcoes.copia\";\n"
        "  stat -c %a \"$f\" > \"$d/opcoes.modo\";; esac; done\n"
        + (corpo.isEmpty() ? "exec '" + mysqldumpReal().toUtf8() + "' \"$@\"\n" : corpo);
    pasta.escreve(QStringLiteral("mysqldump"), script);
    QFile::setPermissions(pasta.caminho(QStringLiteral("mysqldump")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void contextoDe(const BancoTeste &banco)
{
    Contexto().reinicia();
    Contexto().BDServidor = QStringLiteral("127.0.0.1");
    Contexto().BDPorta = QString::number(banco.parametros().porta);
    Contexto().BDUsuario = QString::fromUtf8(kUsuario);
    Contexto().BDSenha = QString::fromUtf8(kSenha);
    Contexto().BDDatabase = banco.nome();
}

QString hoje(Backup::Tipo t)
{
    return (t == Backup::Tipo::Pedido ? QStringLiteral("BD_") : QStringLiteral("Backup_BD_"))
        + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("_Sorvanteca.sql");
}

// Checksums of every table of a database, by table name.
QMap<QString, QString> somas(QSqlDatabase db, const QString &banco)
{
    QMap<QString, QString> r;
    QSqlQuery tabelas(db);
    tabelas.prepare(QStringLiteral("select TABLE_NAME from information_schema.TABLES where TABLE_SCHEMA=:b"));
    tabelas.bindValue(QStringLiteral(":b"), banco);
    tabelas.exec();
    while (tabelas.next()) {
        const QString t = tabelas.value(0).toString();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(banco, t));
        r[t] = q.next() ? q.value(1).toString() : QStringLiteral("<erro>");
    }
    return r;
}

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

private:
    std::unique_ptr<BancoTeste> m_banco; // shared by the tests that do not change it
};

void TesteBackup::initTestCase()
{
    QVERIFY2(!mysqldumpReal().isEmpty(), "mysqldump não encontrado");
    BancoTeste adm(false);
    QSqlQuery q(adm.db());
    q.prepare(QStringLiteral("CREATE USER IF NOT EXISTS 'copista'@'%' IDENTIFIED BY :s"));
    q.bindValue(QStringLiteral(":s"), QString::fromUtf8(kSenha));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY(adm.exec(QStringLiteral("GRANT ALL ON *.* TO 'copista'@'%'")));
    m_banco = std::make_unique<BancoTeste>();
}

void TesteBackup::cleanupTestCase()
{
    m_banco.reset();
    BancoTeste adm(false);
    adm.exec(QStringLiteral("DROP USER IF EXISTS 'copista'@'%'"));
}

void TesteBackup::init() { Contexto().reinicia(); }

void TesteBackup::backupVoltaAoBanco()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral(
        "insert into tmensagens (Data, Hora, Assunto, Mensagem) values "
        "('2022-05-14', '08:00', 'Reunião', 'Pais às 8h; traga \"caderno\" e o livro d''água'),"
        "(NULL, NULL, 'Linha\\nquebrada', NULL), ('2023-01-02', '17:45', 'Ação', REPEAT('x', 5000))")));
    const auto antes = somas(banco.db(), banco.nome());
    QVERIFY(antes.size() > 50);
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tmensagens")).toInt(), 3);

    PastaProgramaTeste pasta;
    instalaEspiao(pasta);
    contextoDe(banco);
    const QString arquivo = pasta.caminho(QStringLiteral("backup/BD_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))
                                          + QStringLiteral("_Sorvanteca.sql"));
    QDir().mkpath(pasta.caminho(QStringLiteral("backup")));
    pasta.escreve(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido), "-- backup anterior do mesmo dia\n");

    Mensagens::Gravador msgs;
    msgs.responde({true});
    Backup::CriarBackup1Click();
    QCOMPARE(msgs.textos(), QStringList({QStringLiteral("Deseja realmente fazer o backup?"),
                                         QStringLiteral("Backup ") + arquivo + QStringLiteral(" criado com sucesso!")}));

    // The command line: option file first, port passed, no password anywhere.
    const QStringList args = QString::fromUtf8(le(pasta.caminho(QStringLiteral("argumentos.txt")))).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!args.isEmpty());
    QVERIFY(args.first().startsWith(QLatin1String("--defaults-extra-file=")));
    QVERIFY2(args.contains(QStringLiteral("-P") + Contexto().BDPorta), qPrintable(args.join(u' ')));
    QVERIFY(args.contains(QStringLiteral("-h127.0.0.1")));
    QVERIFY(args.contains(QStringLiteral("-ucopista")));
    QVERIFY(args.contains(banco.nome()));
    for (const QString &a : args) {
        QVERIFY2(!a.contains(QStringLiteral("S#nh")), qPrintable(a));
        QVERIFY2(!a.startsWith(QLatin1String("-p")) && !a.startsWith(QLatin1String("--password")), qPrintable(a));
    }
    // The option file: only the owner could read it, it held the password, and it is gone.
    QCOMPARE(le(pasta.caminho(QStringLiteral("opcoes.modo"))).trimmed(), QByteArray("600"));
    QVERIFY(le(pasta.caminho(QStringLiteral("opcoes.copia"))).startsWith("[client]\n"));
    const QString nomeOpcoes = QString::fromUtf8(le(pasta.caminho(QStringLiteral("opcoes.nome"))).trimmed());
    QVERIFY(!nomeOpcoes.isEmpty());
    QVERIFY(!QFile::exists(nomeOpcoes));

    // Only the new file in the backup folder, and it loads back into a server without the database.
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("backup"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({hoje(Backup::Tipo::Pedido)}));
    QVERIFY(QFileInfo(arquivo).size() > 1000);
    QVERIFY(banco.exec(QStringLiteral("DROP DATABASE ") + banco.nome()));
    {
        QProcess cliente;
        cliente.setStandardInputFile(arquivo);
        const auto p = banco.parametros();
        cliente.start(QStandardPaths::findExecutable(QStringLiteral("mariadb")),
                      {QStringLiteral("--no-defaults"), QStringLiteral("-h127.0.0.1"), QStringLiteral("-P%1").arg(p.porta),
                       QStringLiteral("-uroot")});
        QVERIFY(cliente.waitForFinished(120000));
        QVERIFY2(cliente.exitCode() == 0, cliente.readAllStandardError().constData());
    }
    {
        QSqlDatabase db = banco.outraConexao(QStringLiteral("volta"));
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
    qputenv("PATH", "/nenhum");
    Mensagens::Gravador msgs;
    msgs.responde({false});
    Backup::CriarBackup1Click();
    qputenv("PATH", path);
    QCOMPARE(msgs.textos(), QStringList({QStringLiteral("Deseja realmente fazer o backup?")}));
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
    QCOMPARE(msgs.textos(),
             QStringList({QStringLiteral("Deseja realmente fazer o backup?"),
                          QStringLiteral("Atenção o aplicativo auxiliar mysqldump não se encontra no diretório, "
                                         "solicite o mesmo ao suporte do sistema ")}));
    QVERIFY(QDir(pasta.caminho(QStringLiteral("backup"))).isEmpty());
}

void TesteBackup::falhaMantemAnterior_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QByteArray>("corpo");  // the dump program's script; empty: the real one
    QTest::addColumn<bool>("executado");   // whether the dump program may start at all
    QTest::newRow("banco inexistente") << "BDDatabase" << "banco_que_nao_existe" << QByteArray() << true;
    QTest::newRow("senha errada") << "BDSenha" << "errada" << QByteArray() << true;
    QTest::newRow("porta sem servidor") << "BDPorta" << "1" << QByteArray() << true;
    QTest::newRow("termina bem sem escrever nada") << "" << "" << QByteArray("exit 0\n") << true;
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

    QCOMPARE(msgs.textos(), QStringList({QStringLiteral("Deseja realmente fazer o backup?"),
                                         QStringLiteral("Backup não foi criado!")}));
    QCOMPARE(pasta.le(QStringLiteral("backup/") + hoje(Backup::Tipo::Pedido)), anterior);
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("backup"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({hoje(Backup::Tipo::Pedido)}));
    QCOMPARE(QFile::exists(pasta.caminho(QStringLiteral("argumentos.txt"))), executado);
    if (executado) {
        const QString nomeOpcoes = QString::fromUtf8(pasta.le(QStringLiteral("opcoes.nome")).trimmed());
        QVERIFY(!nomeOpcoes.isEmpty());
        QVERIFY(!QFile::exists(nomeOpcoes));
    }
}

void TesteBackup::naSaida_data()
{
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
    QVERIFY(msgs.textos().isEmpty());
    const QByteArray conteudo = pasta.le(QStringLiteral("backup/") + hoje(Backup::Tipo::Saida));
    if (faz) {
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
    QVERIFY(QFile::exists(pasta.caminho(QStringLiteral("argumentos.txt"))));
    QCOMPARE(pasta.le(QStringLiteral("backup/") + hoje(Backup::Tipo::Saida)), QByteArray("-- anterior\n"));
}

QTEST_MAIN(TesteBackup)
#include "tst_backup.moc"
