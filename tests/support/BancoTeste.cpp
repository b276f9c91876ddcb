/*
 * Gives the database tests their surroundings: databases made by the setup scripts on the shared
 * test server, a temporary program folder, and a private server driven through a shell script.
 * Connections are kept by Qt under their names, so the code looks them up when needed and lets its
 * QSqlDatabase and QSqlQuery objects go out of scope before removing a name. A shared-server
 * database that cannot be opened or created ends the program through qFatal, while the `exec`
 * methods warn and return false.
 */
#include "BancoTeste.h"

#include "LeitorScript.h"
#include "Pasta.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>

#include <cstdio>

#include <signal.h>
#include <QtTest/QTest>

namespace ServidorTeste {

// The port the server of this run listens on: the one its start script found free, else the
// configured one.
int porta()
{
    // Worked out once, at the first call, so the port file has to be there by then. A missing file
    // or a text that is not a positive number falls back to the variable, and an unset variable
    // gives 0, which disponivel() takes as no server.
    static const int p = [] {
        QFile f(qEnvironmentVariable("TESTE_MYSQL_DIR") + QStringLiteral("/porta"));
        if (f.open(QIODevice::ReadOnly)) {
            bool ok = false;
            const int n = f.readAll().trimmed().toInt(&ok);
            if (ok && n > 0)
                return n;
        }
        return qEnvironmentVariableIntValue("TESTE_MYSQL_PORTA");
    }();
    return p;
}

ParametrosConexao parametros(const QString &banco)
{
    ParametrosConexao p;
    // Given as a number because the MySQL client library takes "localhost" as a request for its
    // Unix socket.
    p.servidor = QStringLiteral("127.0.0.1");
    p.porta = porta();
    p.usuario = QStringLiteral("root");
    p.banco = banco;
    p.limiteSegundos = 10;
    return p;
}

QString pastaScripts()
{
    const QString env = qEnvironmentVariable("TESTE_SCRIPTS_SQL");
    return env.isEmpty() ? QStringLiteral(SORVANTECA_FONTES "/setup_tool/sql") : env;
}

bool disponivel() { return porta() > 0; }

} // namespace ServidorTeste

namespace {
// Together with the process id it gives each database its own name, also between test programs
// running at once: process 1234 makes t1234_0, then t1234_1.
QAtomicInt g_contador;

QSqlDatabase abre(const QString &nomeConexao, const ParametrosConexao &p)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nomeConexao);
    Conexao::configura(db, p);
    if (!db.open())
        qFatal("sem conexão com o servidor de teste: %s", qPrintable(db.lastError().text()));
    return db;
}
} // namespace

BancoTeste::BancoTeste(bool comEsquema)
{
    if (!ServidorTeste::disponivel())
        qFatal("TESTE_MYSQL_PORTA não definida: os testes de banco rodam pelo ctest");
    m_nome = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(g_contador.fetchAndAddRelaxed(1));
    m_conexao = QStringLiteral("teste_") + m_nome;
    criaBanco(comEsquema);
}

// Compares the mark stored in the database's comment with the one expected now. When they are
// equal the database is opened as it is; otherwise, also when there is none, it is dropped, made,
// filled and marked.
BancoTeste::BancoTeste(const QString &nomeMantido, const QString &versao,
                       const std::function<void(const BancoTeste &)> &povoa)
    : m_nome(nomeMantido), m_mantido(true)
{
    if (!ServidorTeste::disponivel())
        qFatal("TESTE_MYSQL_PORTA não definida (veja o início do programa)");
    // The name goes unquoted into DROP and CREATE DATABASE, where a bound value is not accepted,
    // so only a lower-case letter followed by up to 40 letters, digits or underscores passes.
    static const QRegularExpression nomeValido(QStringLiteral("^[a-z][a-z0-9_]{0,40}$"));
    if (!nomeValido.match(nomeMantido).hasMatch())
        qFatal("nome de banco inválido: %s", qPrintable(nomeMantido));
    m_conexao = QStringLiteral("teste_") + m_nome;

    // The mark of a finished making: the scripts it was made by and the version of the filling,
    // in the database's comment, written last.
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const LeitorScript::Script &s : LeitorScript::scriptsDeCriacao()) {
        QFile f(ServidorTeste::pastaScripts() + u'/' + s.arquivo);
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    // The first 16 of the 40 hex digits of the SHA-1 follow the version and a space, so a change
    // in either the filling or a script's contents gives another mark.
    const QString marca = versao + u' ' + QString::fromLatin1(h.result().toHex().left(16));
    QString atual;
    const QString adm = m_conexao + QStringLiteral("_adm");
    {
        // `db` and `q` live in this block only: Qt reports a connection as still in use when its
        // name is removed while such objects exist.
        QSqlDatabase db = abre(adm, ServidorTeste::parametros());
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select SCHEMA_COMMENT from information_schema.SCHEMATA where SCHEMA_NAME = ?"));
        q.addBindValue(m_nome);
        if (q.exec() && q.next())
            atual = q.value(0).toString();
        if (atual != marca) {
            std::fprintf(stderr, "preparando o banco %s (%s)...\n", qPrintable(m_nome), qPrintable(marca));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_nome);
        }
    }
    QSqlDatabase::removeDatabase(adm);
    if (atual == marca) {
        // The returned handle can be dropped, since the connection stays registered under
        // m_conexao, where db() finds it.
        abre(m_conexao, parametros());
        return;
    }
    criaBanco(true);
    // criaBanco() has already opened the connection, so `povoa` can use exec(), valor() and db().
    // A run that stops before the mark is written leaves a database that the next run drops and
    // makes again.
    povoa(*this);
    if (!exec(QStringLiteral("ALTER DATABASE %1 COMMENT '%2'").arg(m_nome, marca)))
        qFatal("não foi possível marcar o banco %s como pronto", qPrintable(m_nome));
}

void BancoTeste::criaBanco(bool comEsquema)
{
    {
        const QString adm = m_conexao + QStringLiteral("_adm");
        {
            // The database does not exist yet, so it is created over a connection that names none;
            // the lasting one is opened afterwards.
            QSqlDatabase db = abre(adm, ServidorTeste::parametros());
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + m_nome))
                qFatal("CREATE DATABASE: %s", qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(adm);
    }
    QSqlDatabase db = abre(m_conexao, parametros());
    if (comEsquema) {
        for (const LeitorScript::Script &s : LeitorScript::scriptsDeCriacao()) {
            QString erro;
            // A statement the server refuses is printed, cut to 200 characters, and cannot stop
            // the making, since the callback returns nothing. The program ends here only when
            // executaArquivo itself returns false.
            const bool ok = LeitorScript::executaArquivo(
                ServidorTeste::pastaScripts() + u'/' + s.arquivo, s,
                [&db](const QString &sql) {
                    QSqlQuery q(db);
                    if (!q.exec(sql))
                        qWarning("script: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql.left(200)));
                },
                &erro);
            if (!ok)
                qFatal("%s", qPrintable(erro));
        }
    }
}

BancoTeste::~BancoTeste()
{
    Conexao::fechaCompanheiras(m_conexao);
    {
        // With `false` Qt returns the connection without reopening a closed one. The block lets go
        // of `db` and `q` before the name is removed.
        QSqlDatabase db = QSqlDatabase::database(m_conexao, false);
        if (!m_mantido) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_nome);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(m_conexao);
}

// Looked up at each call, because a QSqlDatabase kept as a member would still hold the connection
// when the destructor removes it. The lookup opens the connection again if it was closed.
QSqlDatabase BancoTeste::db() const { return QSqlDatabase::database(m_conexao); }

bool BancoTeste::exec(const QString &sql) const
{
    QSqlQuery q(db());
    if (q.exec(sql))
        return true;
    qWarning("%s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
    return false;
}

// A failed query and a query without rows both give an invalid value; only the failure prints a
// warning.
QVariant BancoTeste::valor(const QString &sql) const
{
    QSqlQuery q(db());
    if (!q.exec(sql)) {
        qWarning("%s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

// `nome` must not be in use: addDatabase replaces an existing connection of the same name.
QSqlDatabase BancoTeste::outraConexao(const QString &nome) const { return abre(nome, parametros()); }

void BancoTeste::esvaziaTabelas() const
{
    QSqlDatabase d = db();
    QStringList gatilhos, tabelas;
    {
        // The names are collected before anything is changed. Views are left out, as they have no
        // rows of their own.
        QSqlQuery q(d);
        q.exec(QStringLiteral("SHOW TRIGGERS"));
        while (q.next())
            gatilhos << q.value(0).toString();
        q.exec(QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"));
        while (q.next())
            tabelas << q.value(0).toString();
    }
    // Triggers go first, so that they do not fire on the deletes below, and before the
    // transaction, because DROP TRIGGER commits an open one.
    for (const QString &g : std::as_const(gatilhos))
        exec(QStringLiteral("DROP TRIGGER `%1`").arg(g));
    // one transaction: one write to the log instead of one per table
    exec(QStringLiteral("START TRANSACTION"));
    // DELETE stays inside the transaction and leaves the auto-increment counters alone; TRUNCATE
    // would commit and reset them.
    for (const QString &t : std::as_const(tabelas))
        exec(QStringLiteral("DELETE FROM `%1`").arg(t));
    // The first rows are taken from the last script of the list, so the order of
    // scriptsDeCriacao() matters. Its statements run on the same connection, inside the open
    // transaction.
    const LeitorScript::Script &iniciais = LeitorScript::scriptsDeCriacao().last();
    QString erro;
    if (!LeitorScript::executaArquivo(ServidorTeste::pastaScripts() + u'/' + iniciais.arquivo, iniciais,
                                      [this](const QString &sql) { exec(sql); }, &erro))
        qFatal("%s", qPrintable(erro));
    if (!exec(QStringLiteral("COMMIT")))
        qFatal("esvaziaTabelas: COMMIT falhou");
}

PastaProgramaTeste::PastaProgramaTeste()
{
    Pasta::definePrograma(m_dir.path());
}

// Runs before m_dir deletes the folder. It does not put back an earlier path, so two of these
// objects should not live at the same time.
PastaProgramaTeste::~PastaProgramaTeste() { Pasta::definePrograma(QString()); }

QString PastaProgramaTeste::caminho(const QString &nome) const
{
    // An empty name gives the folder with a closing slash, ready for a file name to be appended.
    return nome.isEmpty() ? m_dir.path() + u'/' : m_dir.filePath(nome);
}

void PastaProgramaTeste::copiaEntregues() const
{
    // QFile::copy does not overwrite, so a file the test wrote before this call stays as it is.
    for (const LeitorScript::Script &s : LeitorScript::scriptsDeCriacao())
        QFile::copy(ServidorTeste::pastaScripts() + u'/' + s.arquivo, caminho(s.arquivo));
    QFile::copy(QStringLiteral(SORVANTECA_FONTES "/padroes.ini"), caminho(QStringLiteral("padroes.ini")));
    // QFile::copy makes no folders, so the target has to exist first.
    QDir().mkpath(caminho(QStringLiteral("skins")));
    const QDir skins(QStringLiteral(SORVANTECA_FONTES "/skins"));
    for (const QString &f : skins.entryList({QStringLiteral("*.qss")}, QDir::Files))
        QFile::copy(skins.filePath(f), caminho(QStringLiteral("skins/") + f));
}

void PastaProgramaTeste::escreve(const QString &nome, const QByteArray &conteudo) const
{
    QFile f(caminho(nome));
    if (!f.open(QIODevice::WriteOnly))
        qFatal("não foi possível escrever %s", qPrintable(nome));
    f.write(conteudo);
}

QByteArray PastaProgramaTeste::le(const QString &nome) const
{
    QFile f(caminho(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {
QString scriptServidor() { return QStringLiteral(SORVANTECA_FONTES "/tests/support/servidor-teste.sh"); }
} // namespace

ServidorPrivado::ServidorPrivado(const QString &endereco) : m_endereco(endereco) {}

// Stops the server before m_dir, destroyed after this body, removes its data folder.
ServidorPrivado::~ServidorPrivado() { para(); }

QString ServidorPrivado::pasta(const QString &nome) const { return m_dir.filePath(nome); }

bool ServidorPrivado::inicia(const QStringList &opcoes)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SERVIDOR_ENDERECO"), m_endereco);
    // Joined by spaces into one variable, so an option containing a space cannot be told from two.
    env.insert(QStringLiteral("SERVIDOR_OPCOES"), opcoes.join(u' '));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A port of its own, away from the shared server's.
    const int inicial = m_porta > 0 ? m_porta : 41000 + int(QCoreApplication::applicationPid() % 2000) * 4;
    // Each process gets a block of four ports from 41000 to 48999: process 12345 starts at 41000 +
    // 345 * 4 = 42380. A restart asks for the port used before.
    p.start(QStringLiteral("bash"), {scriptServidor(), m_iniciado ? QStringLiteral("keep") : QStringLiteral("start"),
                                     pasta(QStringLiteral("servidor")), QString::number(inicial)});
    p.waitForFinished(300000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("servidor privado: %s", p.readAll().constData());
        return false;
    }
    // The port is read back from the script's file instead of being taken as `inicial`.
    QFile f(pasta(QStringLiteral("servidor/porta")));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    m_porta = f.readAll().trimmed().toInt();
    // Set before the port is judged, so that para() still stops the server when the file holds no
    // usable number.
    m_iniciado = true;
    return m_porta > 0;
}

void ServidorPrivado::para()
{
    if (!m_iniciado)
        return;
    // A process held by SIGSTOP does not act on a termination request until it is continued, so it
    // is woken before the stop. m_iniciado stays true, which makes a later inicia() keep the data.
    descongela();
    QProcess::execute(QStringLiteral("bash"), {scriptServidor(), QStringLiteral("stop"), pasta(QStringLiteral("servidor"))});
}

ParametrosConexao ServidorPrivado::parametrosRoot(const QString &banco) const
{
    ParametrosConexao p;
    p.socket = pasta(QStringLiteral("servidor/mysql.sock"));
    p.usuario = QStringLiteral("root");
    p.banco = banco;
    p.limiteSegundos = 10;
    return p;
}

bool ServidorPrivado::exec(const QString &sql) const
{
    // A new name and connection for each call, so nothing is left over from before a restart of
    // the server.
    const QString nome = QStringLiteral("privado_root_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
        Conexao::configura(db, parametrosRoot());
        QSqlQuery q(db);
        ok = db.open() && q.exec(sql);
        if (!ok)
            qWarning("servidor privado: %s\n%s", qPrintable(db.isOpen() ? q.lastError().text() : db.lastError().text()),
                     qPrintable(sql));
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

qint64 ServidorPrivado::pid() const
{
    QFile f(pasta(QStringLiteral("servidor/mysql.pid")));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

bool ServidorPrivado::congela()
{
    const qint64 id = pid();
    // pid() gives 0 when there is no process file, and kill() with 0 would signal the test's own
    // process group.
    if (id <= 0 || ::kill(pid_t(id), SIGSTOP) != 0)
        return false;
    // Stopped once the process state says so.
    for (int i = 0; i < 500; ++i) {
        // The line reads like "1234 (name) T 1 ...". The name may itself hold spaces or brackets,
        // so the state is found two characters after the last ")". With 10 ms between tries, 500
        // tries wait about five seconds.
        QFile estado(QStringLiteral("/proc/%1/stat").arg(id));
        if (estado.open(QIODevice::ReadOnly)) {
            const QByteArray s = estado.readAll();
            const qsizetype fim = s.lastIndexOf(')');
            if (fim > 0 && s.size() > fim + 2 && s.at(fim + 2) == 'T')
                return true;
        }
        QTest::qSleep(10);
    }
    return false;
}

void ServidorPrivado::descongela()
{
    // SIGCONT does not disturb a server that is already running, so para() can call this without
    // knowing the state.
    if (const qint64 id = pid(); id > 0)
        ::kill(pid_t(id), SIGCONT);
}
