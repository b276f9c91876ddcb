// Every connection of the programs to a server on another machine: TLS with the certificate
// and the server's name checked on that very connection; read and write timeouts on every
// connection; "localhost" with the configured port.
#include "ApoioPrincipal.h"
#include "AtualizaEsquema.h"
#include "Backup.h"
#include "Conexao.h"
#include "Dataset.h"
#include "Disciplina.h"
#include "Dm_Base.h"
#include "JanelaInstalacao.h"
#include "Mensagens.h"
#include "Principal.h"
#include "Transacao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Apoio;

namespace {

// The server of these tests listens on 127.0.0.2: a server "on another machine" for the
// programs (only 127.0.0.1, localhost and ::1 are this machine's).
const QString kEndereco = QStringLiteral("127.0.0.2");
const QString kUsuario = QStringLiteral("secretaria");
const QString kSenha = QStringLiteral("Cl4ra#Sen;ha");
const QString kBanco = QStringLiteral("escola");

// How the server presents itself.
enum class Certificado { Certo, NomeErrado, AutoAssinado, SemTls };

bool openssl(const QString &pasta, const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("openssl %s: %s", qPrintable(args.join(u' ')), p.readAll().constData());
        return false;
    }
    return true;
}

// A test authority, a certificate it signs for 127.0.0.2, one it signs for another name, and a
// self-signed one for 127.0.0.2.
bool geraCertificados(const QString &pasta)
{
    const QStringList chaveEc{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                              QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    auto assinado = [&](const QString &nome, const QString &cn, const QString &alt) {
        QFile ext(pasta + u'/' + nome + QStringLiteral(".ext"));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write("subjectAltName=" + alt.toUtf8() + '\n');
        ext.close();
        return openssl(pasta, QStringList{QStringLiteral("req")} + chaveEc
                                  + QStringList{QStringLiteral("-keyout"), nome + QStringLiteral(".key"),
                                                QStringLiteral("-out"), nome + QStringLiteral(".csr"),
                                                QStringLiteral("-subj"), QStringLiteral("/CN=") + cn})
            && openssl(pasta, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                               nome + QStringLiteral(".csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                               QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                               QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-out"),
                               nome + QStringLiteral(".pem"), QStringLiteral("-extfile"), nome + QStringLiteral(".ext")});
    };
    return openssl(pasta, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + chaveEc
                              + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                            QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                            QStringLiteral("-subj"), QStringLiteral("/CN=Autoridade de teste")})
        && assinado(QStringLiteral("certo"), kEndereco, QStringLiteral("IP:") + kEndereco)
        && assinado(QStringLiteral("errado"), QStringLiteral("outra.escola.exemplo"),
                    QStringLiteral("DNS:outra.escola.exemplo,IP:127.0.0.3"))
        && openssl(pasta, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + chaveEc
                              + QStringList{QStringLiteral("-keyout"), QStringLiteral("proprio.key"),
                                            QStringLiteral("-out"), QStringLiteral("proprio.pem"),
                                            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                            QStringLiteral("/CN=") + kEndereco, QStringLiteral("-addext"),
                                            QStringLiteral("subjectAltName=IP:") + kEndereco});
}

bool copia(const QString &de, const QString &para)
{
    QFile::remove(para);
    return QFile::copy(de, para);
}

// The cipher of a connection's session; empty when it is not encrypted.
QString cifra(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("show session status like 'Ssl_cipher'")) || !q.next())
        return QStringLiteral("<erro>");
    return q.value(1).toString();
}

// Sends SIGCONT to a frozen server if a step under test hangs, so the test fails instead of
// waiting forever.
class Vigia
{
public:
    explicit Vigia(ServidorPrivado &s, int segundos = 120)
        : m_thread([this, &s, segundos] {
              std::unique_lock<std::mutex> trava(m_mutex);
              if (!m_cond.wait_for(trava, std::chrono::seconds(segundos), [this] { return m_fim; })) {
                  m_disparou = true;
                  s.descongela();
              }
          })
    {}
    // Whether the guarded step outlasted its bound (the server was woken up for it).
    bool disparou() const { return m_disparou; }
    ~Vigia()
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_fim = true;
        }
        m_cond.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_fim = false;
    std::atomic<bool> m_disparou = false;
    std::thread m_thread;
};

// A global status counter of a server ("Connections", "Aborted_connects").
int situacao(const QSqlDatabase &db, const QString &nome)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("show global status like '%1'").arg(nome)) || !q.next())
        return -1;
    return q.value(1).toInt();
}

} // namespace

Q_DECLARE_METATYPE(Certificado)

class TesteConexoes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void cadaConexaoVerificaOServidor_data();
    void cadaConexaoVerificaOServidor();
    void conexaoAcompanhanteVerificaPorSi();
    void servidorQueParaDeResponder();
    void localhostUsaAPorta();
    void registroComServidorCongelado();
    void conexaoRecusadaNaoETentadaDeNovo();

private:
    void poeCertificado(Certificado c);
    QSqlDatabase conexaoRoot();
    void contextoDoServidor();
    QString pastaCert(const QString &nome) const { return m_certs.filePath(nome); }

    QTemporaryDir m_certs;
    std::unique_ptr<ServidorPrivado> m_servidor;
    std::unique_ptr<PastaProgramaTeste> m_programa;
    bool m_comTls = false;
};

void TesteConexoes::initTestCase()
{
    QVERIFY(geraCertificados(m_certs.path()));
    QVERIFY(copia(pastaCert(QStringLiteral("certo.pem")), pastaCert(QStringLiteral("servidor.pem"))));
    QVERIFY(copia(pastaCert(QStringLiteral("certo.key")), pastaCert(QStringLiteral("servidor.key"))));
    m_servidor = std::make_unique<ServidorPrivado>(kEndereco);
    poeCertificado(Certificado::Certo);
    QVERIFY(m_servidor->exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(kUsuario, kSenha)));
    QVERIFY(m_servidor->exec(QStringLiteral("GRANT ALL ON *.* TO '%1'@'%'").arg(kUsuario)));
    m_programa = std::make_unique<PastaProgramaTeste>();
    m_programa->copiaEntregues();
}

void TesteConexoes::init()
{
    novaExecucao();
    Conexao::defineLimiteResposta(120);
    // Pele.ini names the test authority; the server's name is its address.
    m_programa->escreve(QStringLiteral("Pele.ini"),
                        QStringLiteral("[Skin]\nSkin=none\n[BASE DE DADOS]\nServidor=%1\nServer=%1\nDatabase=%2\n"
                                       "DataBase=%2\nPorta=%3\nUsuario=%4\nUserID=%4\nBackup=Não\nCertificadoCA=%5\n")
                            .arg(kEndereco, kBanco)
                            .arg(m_servidor->porta())
                            .arg(kUsuario, pastaCert(QStringLiteral("ca.pem")))
                            .toUtf8());
}

void TesteConexoes::cleanupTestCase()
{
    m_programa.reset();
    m_servidor.reset();
}

void TesteConexoes::poeCertificado(Certificado c)
{
    const bool tls = c != Certificado::SemTls;
    if (tls) {
        const QString nome = c == Certificado::Certo        ? QStringLiteral("certo")
                             : c == Certificado::NomeErrado ? QStringLiteral("errado")
                                                            : QStringLiteral("proprio");
        QVERIFY(copia(pastaCert(nome + QStringLiteral(".pem")), pastaCert(QStringLiteral("servidor.pem"))));
        QVERIFY(copia(pastaCert(nome + QStringLiteral(".key")), pastaCert(QStringLiteral("servidor.key"))));
    }
    if (tls != m_comTls || !m_servidor->porta()) {
        const QStringList opcoes = tls ? QStringList{QStringLiteral("--ssl-ca=") + pastaCert(QStringLiteral("ca.pem")),
                                                     QStringLiteral("--ssl-cert=") + pastaCert(QStringLiteral("servidor.pem")),
                                                     QStringLiteral("--ssl-key=") + pastaCert(QStringLiteral("servidor.key"))}
                                       : QStringList{};
        QVERIFY(m_servidor->inicia(opcoes));
        m_comTls = tls;
    } else if (tls) {
        QVERIFY(m_servidor->exec(QStringLiteral("FLUSH SSL")));
    }
}

void TesteConexoes::contextoDoServidor()
{
    TContextoTrabalho &c = Contexto();
    c.BDServidor = kEndereco;
    c.BDPorta = QString::number(m_servidor->porta());
    c.BDDatabase = kBanco;
    c.BDUsuario = kUsuario;
    c.BDSenha = kSenha;
}

void TesteConexoes::cadaConexaoVerificaOServidor_data()
{
    QTest::addColumn<Certificado>("certificado");
    // The first row makes the database (Brotaven) that the other connections then use.
    QTest::newRow("certificado certo") << Certificado::Certo;
    QTest::newRow("nome errado") << Certificado::NomeErrado;
    QTest::newRow("autoassinado") << Certificado::AutoAssinado;
    QTest::newRow("sem TLS") << Certificado::SemTls;
}

void TesteConexoes::cadaConexaoVerificaOServidor()
{
    QFETCH(Certificado, certificado);
    poeCertificado(certificado);
    const bool aceita = certificado == Certificado::Certo;
    Mensagens::Gravador msgs;

    // The setup tool, with the settings typed into its window.
    {
        TForm1 brotaven;
        brotaven.show();
        brotaven.Edit1->setText(kEndereco);
        brotaven.Edit5->setText(QString::number(m_servidor->porta()));
        brotaven.Edit2->setText(kBanco);
        brotaven.Edit3->setText(kUsuario);
        brotaven.Edit4->setText(kSenha);
        brotaven.Button2Click();
        if (aceita) {
            QCOMPARE(msgs.ultimo(), QStringLiteral("Banco de dados e tabelas criadas!"));
            QVERIFY(!cifra(brotaven.conexao()).isEmpty());
        } else {
            QCOMPARE(msgs.tipos().value(0), Mensagens::Tipo::Erro);
            QVERIFY2(msgs.ultimo().contains(QStringLiteral("SSL")), qPrintable(msgs.ultimo()));
        }
        msgs.limpa();
    }

    // The schema update of every start.
    contextoDoServidor();
    {
        TForm171 migracao(nullptr, Contexto().parametrosConexao());
        migracao.ConectaBase();
        QCOMPARE(migracao.conexaoFalhou(), !aceita);
        QCOMPARE(msgs.textos().isEmpty(), aceita);
        msgs.limpa();
    }

    // The main connection.
    {
        TF_Principal principal;
        const bool abriu = principal.AbreBase();
        QCOMPARE(abriu, aceita);
        if (aceita)
            QVERIFY(!cifra(principal.ADConnection()).isEmpty());
        else
            QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Base de dados escola não pode ser aberta!")});
        msgs.limpa();
        principal.FechaBase();
    }

    // The dump of a backup.
    {
        QTemporaryDir destino;
        const QString arquivo = destino.filePath(QStringLiteral("copia.sql"));
        const QString mysqldump = QStandardPaths::findExecutable(QStringLiteral("mysqldump"));
        QVERIFY(!mysqldump.isEmpty());
        QCOMPARE(Backup::executaDump(mysqldump, arquivo), aceita);
        QCOMPARE(QFileInfo::exists(arquivo), aceita);
    }
}

void TesteConexoes::conexaoAcompanhanteVerificaPorSi()
{
    // The main connection opens while the server shows the right certificate; the companion
    // connections opened later (an edit's own, and the one a code is taken on during a change)
    // are opened when the server shows another name: each is refused on its own, then
    // accepted once the certificate is right.
    poeCertificado(Certificado::Certo);
    contextoDoServidor();
    Mensagens::Gravador msgs;
    TF_Principal principal;
    QVERIFY(principal.AbreBase());
    const QString conexao = TF_Principal::nomeConexao();
    Tabela seg(conexao, QStringLiteral("tseg"));
    QVERIFY(seg.Open());
    seg.First();

    poeCertificado(Certificado::NomeErrado);
    QVERIFY(!seg.Edit());
    QVERIFY2(seg.UltimoErro().contains(QStringLiteral("SSL")), qPrintable(seg.UltimoErro()));
    QString erro;
    {
        Transacao mudanca(conexao);
        QVERIFY(mudanca.ok());
        QCOMPARE(TomaCodigo(conexao, Contador::UltimoAluno, &erro), QString());
        QVERIFY2(erro.contains(QStringLiteral("SSL")), qPrintable(erro));
    }

    poeCertificado(Certificado::Certo);
    QVERIFY2(seg.Edit(), qPrintable(seg.UltimoErro()));
    QVERIFY(seg.dbGravacao().connectionName() != conexao);
    QVERIFY(!cifra(seg.dbGravacao()).isEmpty());
    {
        Transacao mudanca(conexao);
        erro.clear();
        QVERIFY2(!TomaCodigo(conexao, Contador::UltimoAluno, &erro).isEmpty(), qPrintable(erro));
        QVERIFY(!cifra(Transacao::foraDeTransacao(conexao)).isEmpty());
    }
    seg.Cancel();
    principal.FechaBase();
    Conexao::fechaCompanheiras(conexao);
    QVERIFY(msgs.textos().isEmpty());
}

void TesteConexoes::servidorQueParaDeResponder()
{
    poeCertificado(Certificado::Certo);
    contextoDoServidor();
    Conexao::defineLimiteResposta(2);
    Mensagens::Gravador msgs;

    // The main connection, over TLS to the server elsewhere, and a connection through the
    // server's socket.
    TF_Principal principal;
    QVERIFY(principal.AbreBase());
    const QString local = QStringLiteral("pelo_socket");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), local);
        ParametrosConexao p = m_servidor->parametrosRoot(kBanco);
        p.limiteSegundos = 2;
        Conexao::configura(db, p);
        QVERIFY(db.open());
    }

    {
        QVERIFY(m_servidor->congela());
        Vigia vigia(*m_servidor);
        for (const QString &nome : {TF_Principal::nomeConexao(), local}) {
            QSqlDatabase db = QSqlDatabase::database(nome, false);
            // A read waits for an answer that never comes.
            QSqlQuery leitura(db);
            QVERIFY2(!leitura.exec(QStringLiteral("select count(*) from tconf")), qPrintable(nome));
            QVERIFY(!leitura.lastError().text().isEmpty());
        }
        // A write larger than the socket buffers can hold waits for the server to read it.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), local + QStringLiteral("_escrita"));
            ParametrosConexao p = m_servidor->parametrosRoot(kBanco);
            p.limiteSegundos = 2;
            Conexao::configura(db, p);
            m_servidor->descongela();
            QVERIFY(db.open());
            QVERIFY(m_servidor->congela());
            QSqlQuery escrita(db);
            QVERIFY(!escrita.exec(QStringLiteral("select length('") + QString(10 * 1000 * 1000, u'x')
                                  + QStringLiteral("')")));
        }
        // A new connection to the frozen server gives up too.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), local + QStringLiteral("_nova"));
            ParametrosConexao p = m_servidor->parametrosRoot(kBanco);
            p.limiteSegundos = 2;
            Conexao::configura(db, p);
            QVERIFY(!db.open());
        }
        m_servidor->descongela();
    }
    for (const QString &nome : QStringList{local, local + QStringLiteral("_escrita"), local + QStringLiteral("_nova")}) {
        QSqlDatabase::database(nome, false).close();
        QSqlDatabase::removeDatabase(nome);
    }
    principal.FechaBase();
}

void TesteConexoes::localhostUsaAPorta()
{
    // "localhost" with the port of the shared test server reaches that server, not the
    // client library's default socket.
    ParametrosConexao p = ServidorTeste::parametros();
    p.servidor = QStringLiteral("localhost");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("localhost_porta"));
        Conexao::configura(db, p);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select @@port")) && q.next());
        QCOMPARE(q.value(0).toInt(), p.porta);
        QCOMPARE(cifra(db), QString()); // this machine: in the clear
    }
    QSqlDatabase::removeDatabase(QStringLiteral("localhost_porta"));

    // The dump of a backup too.
    BancoTeste banco;
    Contexto().BDServidor = QStringLiteral("localhost");
    Contexto().BDPorta = QString::number(p.porta);
    Contexto().BDUsuario = QStringLiteral("root");
    Contexto().BDDatabase = banco.nome();
    QTemporaryDir destino;
    const QString arquivo = destino.filePath(QStringLiteral("copia.sql"));
    QVERIFY(Backup::executaDump(QStandardPaths::findExecutable(QStringLiteral("mysqldump")), arquivo));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains(QByteArray("CREATE DATABASE /*!32312 IF NOT EXISTS*/ `" + banco.nome().toUtf8() + '`')));
}

QSqlDatabase TesteConexoes::conexaoRoot()
{
    const QString nome = QStringLiteral("root_situacao");
    if (!QSqlDatabase::contains(nome)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
        Conexao::configura(db, m_servidor->parametrosRoot());
    }
    QSqlDatabase db = QSqlDatabase::database(nome, false);
    if (!db.isOpen())
        db.open();
    return db;
}

// A register opened while the server does not answer (its process stopped): one statement waits
// for the limit of Pele.ini and the connection is tried once; the rest of the opening fails at
// once, the message comes once, and the view asks nothing more. At the user's next action, once
// the server is back, the register reads its rows.
void TesteConexoes::registroComServidorCongelado()
{
    poeCertificado(Certificado::Certo);
    m_programa->escreve(QStringLiteral("Pele.ini"), m_programa->le(QStringLiteral("Pele.ini")) + "LimiteResposta=2\n");
    Mensagens::Gravador msgs;
    TF_Principal principal;
    QVERIFY(principal.MudaPele());
    QCOMPARE(Conexao::limiteResposta(), 2);
    contextoDoServidor();
    QVERIFY(principal.AbreBase());
    InstalaAvisosBanco();
    QVERIFY(msgs.textos().isEmpty());
    QVERIFY(m_servidor->exec(QStringLiteral("delete from escola.tdisciplina")));
    QVERIFY(m_servidor->exec(QStringLiteral(
        "insert into escola.tdisciplina (Codigo, Disciplina) values ('000001', 'ARTES'), ('000002', 'CIENCIAS')")));
    {
        TDm_Base dm(TF_Principal::nomeConexao());
        Dm_Base = &dm;
        // an edit made before leaves its own connection open for the next one
        Tabela seg(TF_Principal::nomeConexao(), QStringLiteral("tseg"));
        QVERIFY(seg.Open());
        seg.First();
        QVERIFY2(seg.Edit(), qPrintable(seg.UltimoErro()));
        seg.Cancel();
        const Conexao::Contadores antes = Conexao::contadores();
        QVERIFY(m_servidor->congela());
        // woken up whatever happens below
        const std::unique_ptr<ServidorPrivado, void (*)(ServidorPrivado *)> acorda(
            m_servidor.get(), [](ServidorPrivado *s) { s->descongela(); });
        {
            // the bound of the test only guards against a hang: ten times the limits
            Vigia vigia(*m_servidor, 10 * (2 + 2));
            Conexao::novaAcao();
            TF_Disciplina w;
            w.show();
            QTRY_VERIFY(!msgs.textos().isEmpty());
            for (int i = 0; i < 3; ++i) {
                w.repaint();
                QCoreApplication::processEvents();
            }
            QVERIFY2(msgs.textos().size() == 1, qPrintable(msgs.textos().join(u'|')));
            // the register holds nothing read, and says so
            QCOMPARE(w.LbRegistro->text(), QStringLiteral("0/0 (não lido)"));
            // an edit in the same action, on its connection still open, does not wait either
            QVERIFY(!seg.Edit());
            QVERIFY2(seg.UltimoErro().startsWith(QStringLiteral("Sem conexão")), qPrintable(seg.UltimoErro()));
            QVERIFY(!vigia.disparou());
        }
        const Conexao::Contadores depois = Conexao::contadores();
        QCOMPARE(depois.esperas - antes.esperas, 1);
        QCOMPARE(depois.tentativasFalhas - antes.tentativasFalhas, 1);
        QVERIFY(depois.semEspera > antes.semEspera);
        QCOMPARE(msgs.tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Erro});
        QVERIFY2(msgs.ultimo().startsWith(QStringLiteral("Sem conexão com o servidor de banco de dados")),
                 qPrintable(msgs.ultimo()));

        // the server answers again: the same action asks nothing of it
        m_servidor->descongela();
        {
            TF_Disciplina w;
            w.show();
            QCoreApplication::processEvents();
            QCOMPARE(Conexao::contadores().tentativas, depois.tentativas);
            QCOMPARE(Dm_Base->TDisciplina->RecordCount(), 0);
        }
        QCOMPARE(msgs.textos().size(), 1);

        // the user acts (a key) once the wait after the failed attempt is over: the register
        // reads its rows, and the user is told the connection was made again
        QTest::qWait(Conexao::esperaAposFalhas(1) * 1000 + 100);
        QTest::keyClick(&principal, Qt::Key_Shift);
        {
            TF_Disciplina w;
            w.show();
            QCOMPARE(w.LbRegistro->text(), QStringLiteral("1/2"));
            QCOMPARE(Conexao::contadores().tentativas, depois.tentativas + 1);
        }
        QTRY_COMPARE(msgs.textos().size(), 2);
        QCOMPARE(msgs.ultimo(), QString::fromUtf8(Conexao::TextoReconexao));
        Dm_Base = nullptr;
    }
    Dataset::defineAvisoFalhaAbertura({});
    Conexao::defineAvisoReconexao({});
    Conexao::defineLimiteResposta(120);
    principal.FechaBase();
}

// The server shows a certificate of another name after the program's connections were cut:
// each user action makes at most one connection attempt, none before the wait after the last
// failure, none without the user acting, and the message says what was refused. The server
// counts the attempts (a workstation that makes too many is blocked by it).
void TesteConexoes::conexaoRecusadaNaoETentadaDeNovo()
{
    poeCertificado(Certificado::Certo);
    contextoDoServidor();
    Mensagens::Gravador msgs;
    TF_Principal principal;
    QVERIFY(principal.AbreBase());
    InstalaAvisosBanco();
    QSqlDatabase root = conexaoRoot();
    QVERIFY(root.isOpen());
    TDm_Base dm(TF_Principal::nomeConexao());
    Dm_Base = &dm;

    poeCertificado(Certificado::NomeErrado);
    {
        QSqlQuery q(root);
        QVERIFY(
            q.exec(QStringLiteral("select id from information_schema.processlist where user = '%1'").arg(kUsuario)));
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        QVERIFY(!ids.isEmpty());
        for (const QString &id : std::as_const(ids))
            QVERIFY(QSqlQuery(root).exec(QStringLiteral("kill ") + id));
    }

    int conexoes = situacao(root, QStringLiteral("Connections"));
    int abortadas = situacao(root, QStringLiteral("Aborted_connects"));
    QVERIFY(conexoes >= 0 && abortadas >= 0);
    // the attempts the server saw since the last look
    auto novas = [&](int &antes, const QString &nome) {
        const int agora = situacao(root, nome);
        const int n = agora - antes;
        antes = agora;
        return n;
    };
    auto abreRegistro = [&] {
        Dm_Base->TDisciplina->Close();
        Dm_Base->TDisciplina1->Close();
        TF_Disciplina w;
        w.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return Dm_Base->TDisciplina->RecordCount();
    };

    // an action: one attempt, refused, said with what was refused
    Conexao::novaAcao();
    QCOMPARE(abreRegistro(), 0);
    QCOMPARE(novas(conexoes, QStringLiteral("Connections")), 1);
    QVERIFY(novas(abortadas, QStringLiteral("Aborted_connects")) <= 1);
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.ultimo().startsWith(
                 QStringLiteral("A conexão com o servidor de banco de dados foi recusada: o certificado")),
             qPrintable(msgs.ultimo()));
    const QString recusa = msgs.ultimo();

    // the next action comes before the wait is over: no attempt, the same message
    Conexao::novaAcao();
    QCOMPARE(abreRegistro(), 0);
    QCOMPARE(novas(conexoes, QStringLiteral("Connections")), 0);
    QCOMPARE(msgs.textos(), (QStringList{recusa, recusa}));

    // the wait is over but the user did not act: no attempt
    QTest::qWait(Conexao::esperaAposFalhas(1) * 1000 + 100);
    QCOMPARE(abreRegistro(), 0);
    QCOMPARE(novas(conexoes, QStringLiteral("Connections")), 0);

    // the user acts: one attempt more, refused again; the next wait is longer
    Conexao::novaAcao();
    QCOMPARE(abreRegistro(), 0);
    QCOMPARE(novas(conexoes, QStringLiteral("Connections")), 1);
    QVERIFY(novas(abortadas, QStringLiteral("Aborted_connects")) <= 1);
    QTest::qWait(Conexao::esperaAposFalhas(1) * 1000 + 100);
    Conexao::novaAcao();
    QCOMPARE(abreRegistro(), 0);
    QCOMPARE(novas(conexoes, QStringLiteral("Connections")), 0);

    // the certificate is right again: after the wait, the user's next action reads the rows
    poeCertificado(Certificado::Certo);
    QVERIFY(m_servidor->exec(QStringLiteral("delete from escola.tdisciplina")));
    QVERIFY(m_servidor->exec(
        QStringLiteral("insert into escola.tdisciplina (Codigo, Disciplina) values ('000001', 'ARTES')")));
    novas(conexoes, QStringLiteral("Connections")); // the test's own statements above
    QTest::qWait(Conexao::esperaAposFalhas(2) * 1000 + 100);
    msgs.limpa();
    Conexao::novaAcao();
    QCOMPARE(abreRegistro(), 1);
    QCOMPARE(novas(conexoes, QStringLiteral("Connections")), 1);
    QCoreApplication::processEvents();
    QVERIFY(!msgs.textos().contains(recusa));

    Dm_Base = nullptr;
    Dataset::defineAvisoFalhaAbertura({});
    Conexao::defineAvisoReconexao({});
    principal.FechaBase();
}

QTEST_MAIN(TesteConexoes)
#include "tst_conexoes.moc"
