/*
 * Runs the program's update check end to end against real FTP servers started on the local
 * machine, and checks the outcome, the messages shown and the exact files left behind. A typical
 * test builds a program folder, publishes a version number, an archive and a signature on the
 * server, calls `VerificaAtualizacao`, then compares the folder with a snapshot taken before. The
 * plain server and the publisher key are shared by the tests, so `init` empties the server's
 * folder and resets `Contexto` before each run. A `Gravador` and an `Observador` must exist before
 * the call, because they capture the messages and the program launches.
 */
#include "Atualizacao.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "IniFile.h"
#include "Mensagens.h"
#include "SenhaProtegida.h"
#include "JanelaEspera.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <sodium.h>
#include <sys/stat.h>
#include <zip.h>

using Atualizacao::Resultado;

namespace {

const char *const kUsuarioFtp = "atualiza@escola.example";
const char *const kSenhaFtp = "Ftp#Senha 9";

// A real FTP server (pyftpdlib) on 127.0.0.1, on a port the system picks, serving a folder.
class ServidorFtp
{
public:
    // modo: "ftp" (plain), "tls" (explicit TLS required, with the certificate file given),
    // "lento" (answers a connection only after `atraso` seconds).
    bool inicia(QString *erro, const QString &modo = QStringLiteral("ftp"), const QString &certificado = QString(),
                int atraso = 0)
    {
        // The system interpreter is tried first, then the one on the PATH; the first that can
        // import pyftpdlib wins. An interpreter that is missing or lacks the module gives a
        // non-zero result and is passed over.
        QString python;
        for (const QString &c : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
            if (!c.isEmpty() && QProcess::execute(c, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")}) == 0) {
                python = c;
                break;
            }
        }
        if (python.isEmpty()) {
            *erro = QStringLiteral("python3 com pyftpdlib não encontrado");
            return false;
        }
        // The script lives in the object's own temporary folder, beside the served folder and not
        // inside it, so clients cannot see it.
        const QString script = m_dir.filePath(QStringLiteral("servidor.py"));
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // The script unpacks exactly six arguments, so the caller has to pass them all, in this
        // order. The account may only change folder, list and read. Binding to port 0 lets the
        // system choose a free port, which the script prints; the flush matters because output to
        // a pipe is otherwise buffered and the test would wait for it. The delay comes before the
        // greeting, so a client connects at once but hears nothing.
        f.write("import sys, time\n"
                "from pyftpdlib.authorizers import DummyAuthorizer\n"
                "from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler\n"
                "from pyftpdlib.servers import FTPServer\n"
                "raiz, usuario, senha, modo, cert, atraso = sys.argv[1:7]\n"
                "a = DummyAuthorizer()\n"
                "a.add_user(usuario, senha, raiz, perm='elr')\n"
                "if modo == 'tls':\n"
                "    class H(TLS_FTPHandler):\n"
                "        pass\n"
                "    H.certfile = cert\n"
                "    H.tls_control_required = True\n"
                "else:\n"
                "    class H(FTPHandler):\n"
                "        def handle(self):\n"
                "            time.sleep(int(atraso))\n"
                "            FTPHandler.handle(self)\n"
                "H.authorizer = a\n"
                "s = FTPServer(('127.0.0.1', 0), H)\n"
                "print(s.address[1], flush=True)\n"
                "s.serve_forever()\n");
        f.close();
        // The folder has to exist before the script runs, since pyftpdlib refuses to add a user
        // whose home folder is missing.
        QDir().mkpath(raiz() + QStringLiteral("sorvanteca"));
        // The server's log goes to stderr and is dropped; stdout is left for the port number
        // alone.
        m_proc.setStandardErrorFile(QProcess::nullDevice());
        // A dash fills the certificate position when there is none, which keeps the argument count
        // at six; the script reads it only in "tls" mode.
        m_proc.start(python, {script, raiz(), QString::fromUtf8(kUsuarioFtp), QString::fromUtf8(kSenhaFtp), modo,
                              certificado.isEmpty() ? QStringLiteral("-") : certificado, QString::number(atraso)});
        // Ends when a full line has arrived or the process has exited. A timeout of 30 seconds
        // does not end the loop while the script is still running, it only starts another wait.
        while (m_proc.state() != QProcess::NotRunning && !m_proc.canReadLine())
            m_proc.waitForReadyRead(30000);
        // If the script died early there is no line to read, the conversion gives 0, and that is
        // reported as a failure.
        m_porta = m_proc.readLine().trimmed().toInt();
        if (m_porta <= 0)
            *erro = QStringLiteral("o servidor FTP não informou a porta");
        return m_porta > 0;
    }
    ~ServidorFtp()
    {
        // Waiting after the kill makes sure the server is gone before its temporary folder is
        // deleted.
        m_proc.kill();
        m_proc.waitForFinished();
    }
    int porta() const { return m_porta; }
    // Ends with a slash, which `publicado` and the other callers rely on when they append a name.
    QString raiz() const { return m_dir.filePath(QStringLiteral("ftp")) + u'/'; }
    QString publicado(const QString &nome) const { return raiz() + QStringLiteral("sorvanteca/") + nome; }
    // Puts the server back to having nothing published. The folder itself is made again, so a
    // client can still enter it and finds it empty.
    void esvazia() const
    {
        QDir(raiz() + QStringLiteral("sorvanteca")).removeRecursively();
        QDir().mkpath(raiz() + QStringLiteral("sorvanteca"));
    }

private:
    // Declared before the process, so it is destroyed after it: the folder outlives the server
    // that reads from it.
    QTemporaryDir m_dir;
    QProcess m_proc;
    int m_porta = 0;
};

struct Entrada
{
    QByteArray nome;
    QByteArray conteudo;
    quint32 modo = 0; // Unix mode of the entry; 0 keeps libzip's default
};

// Builds the archive in a temporary folder, because `zip_open` works on a path, and returns its
// bytes so that tests can sign, alter or publish them.
QByteArray montaZip(const QList<Entrada> &entradas)
{
    QTemporaryDir d;
    const QByteArray caminho = QFile::encodeName(d.filePath(QStringLiteral("a.zip")));
    int erro = 0;
    zip_t *z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z)
        qFatal("zip_open: %d", erro);
    for (const Entrada &e : entradas) {
        // The final 0 tells libzip not to free the buffer. It does not copy it either and reads it
        // only in `zip_close`, so the entries must stay alive and unchanged until then.
        zip_source_t *s = zip_source_buffer(z, e.conteudo.constData(), zip_uint64_t(e.conteudo.size()), 0);
        // With the overwrite flag a repeated name replaces the earlier entry instead of failing.
        const zip_int64_t i = zip_file_add(z, e.nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0)
            qFatal("zip_file_add %s: %s", e.nome.constData(), zip_strerror(z));
        // For Unix entries the mode sits in the upper 16 bits of the external attributes: a
        // symbolic link with 0777 is 0xA1FF, stored as 0xA1FF0000.
        if (e.modo)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, e.modo << 16);
    }
    // The archive is written to disk here, so it can only be read back after this succeeds.
    if (zip_close(z) != 0)
        qFatal("zip_close: %s", zip_strerror(z));
    QFile f(QFile::decodeName(caminho));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Each object makes a new random key pair, so a second one acts as a different publisher whose
// signatures do not match the first one's public key.
struct ChavePublicador
{
    unsigned char publica[crypto_sign_PUBLICKEYBYTES];
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
    ChavePublicador() { crypto_sign_keypair(publica, secreta); }
    QByteArray publicaBase64() const
    {
        return QByteArray(reinterpret_cast<const char *>(publica), sizeof publica).toBase64();
    }
    // The publisher's signature: Ed25519ph of the version number, a line break and the archive.
    QByteArray assina(const QByteArray &numero, const QByteArray &zip) const
    {
        // The message is fed in two parts, and the result is the same as signing them joined; the
        // order of the updates is part of what is signed.
        crypto_sign_state st;
        crypto_sign_init(&st);
        const QByteArray cab = numero + '\n';
        crypto_sign_update(&st, reinterpret_cast<const unsigned char *>(cab.constData()), quint64(cab.size()));
        crypto_sign_update(&st, reinterpret_cast<const unsigned char *>(zip.constData()), quint64(zip.size()));
        unsigned char sig[crypto_sign_BYTES];
        // The length output is not needed, as an Ed25519 signature has the fixed size of the
        // buffer.
        crypto_sign_final_create(&st, sig, nullptr, secreta);
        return QByteArray(reinterpret_cast<const char *>(sig), sizeof sig).toBase64();
    }
};

// Creates missing parent folders and replaces existing content. The file is closed on return, so
// the server or the update can read it straight away. Failing to open it aborts the whole run,
// since later checks would mean nothing.
void grava(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("não foi possível gravar %s", qPrintable(caminho));
    f.write(conteudo);
}

// The messages of a run, less the notice that the test's plain FTP server offers no TLS.
QStringList semAvisoTls(const QStringList &textos)
{
    QStringList r;
    for (const QString &t : textos)
        if (!t.startsWith(QStringLiteral("O servidor de atualização não oferece conexão segura (TLS)")))
            r << t;
    return r;
}

// A file that cannot be opened yields a marker text, so a missing file does not compare equal to
// an empty one.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Everything under a folder (hidden entries too): path -> content, folders and links marked.
QMap<QString, QByteArray> retrato(const QString &pasta, const QStringList &ignora = {})
{
    // The map keeps its keys sorted, so two snapshots can be compared directly and the key list
    // has a predictable order.
    QMap<QString, QByteArray> r;
    const QDir base(pasta);
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString c = it.next();
        const QString rel = base.relativeFilePath(c);
        // Matches the exact relative path; naming a folder here would leave out the folder's own
        // entry but not what is inside it.
        if (ignora.contains(rel))
            continue;
        const QFileInfo fi(c);
        // Links are tested first because `isDir` follows them: a link to a folder would otherwise
        // be recorded as a real folder.
        if (fi.isSymLink())
            r[rel] = "<link>" + fi.symLinkTarget().toUtf8();
        else if (fi.isDir())
            r[rel + u'/'] = "<pasta>";
        else
            r[rel] = le(c);
    }
    return r;
}

// The fixed seed makes two calls with the same size return the same bytes, so a test can compute
// the expected content again instead of keeping it. Random bytes hardly compress, so the archive
// stays about as large as the data.
QByteArray bytesAleatorios(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gerador(1234);
    for (char &c : b)
        c = char(gerador.bounded(256));
    return b;
}

// `tipo` is "executa" for a program that the update waits for and "inicia" for one it starts and
// leaves running.
struct Execucao
{
    QString tipo, programa;
    QStringList argumentos;
};

// The programs the update starts, recorded instead of run.
struct Observador
{
    QList<Execucao> execucoes;
    // Optional hook, called while the update believes the auxiliary program is running, which lets
    // a test look at the folder in the middle of an installation.
    std::function<void()> duranteAuxiliar;
    Observador()
    {
        // Both functions capture this object, so it must stay where it is until the destructor
        // restores the normal launcher. They report success without running anything.
        Atualizacao::Lancador l;
        l.executaEEspera = [this](const QString &p, const QStringList &a) {
            execucoes.append({QStringLiteral("executa"), p, a});
            if (duranteAuxiliar)
                duranteAuxiliar();
            return true;
        };
        l.inicia = [this](const QString &p, const QStringList &a) {
            execucoes.append({QStringLiteral("inicia"), p, a});
            return true;
        };
        Atualizacao::defineLancador(l);
    }
    ~Observador() { Atualizacao::restauraLancador(); }
};

} // namespace

class TesteAtualizacao : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots by name: this one once at the start, `init` before every test and
    // every data row, and each `_data` slot supplies the rows for the test of the same name.
    void initTestCase();
    void init();
    void comparaVersoes_data();
    void comparaVersoes();
    void progresso_data();
    void progresso();
    void versaoNovaInstalada();
    void versaoNaoMaisNova_data();
    void versaoNaoMaisNova();
    void falhaNadaMuda_data();
    void falhaNadaMuda();
    void conexaoSegura_data();
    void conexaoSegura();
    void servidorLentoTemLimite();

private:
    void preparaPastaPrograma(const PastaProgramaTeste &pasta, int porta, const QString &senha = QString::fromUtf8(kSenhaFtp));
    void publica(const QByteArray &numero, const QByteArray &zip, const QByteArray &assinatura);
    QList<Entrada> versaoNova() const;

    ServidorFtp m_ftp;
    // Its public half is written into the program folder's settings and its secret half signs what
    // is published, so an update signed with it is accepted.
    ChavePublicador m_chave;
};

void TesteAtualizacao::initTestCase()
{
    // The result is 0 on the first call and 1 if the library was already initialised; only a
    // negative value is a failure.
    QVERIFY(sodium_init() >= 0);
    QString erro;
    QVERIFY2(m_ftp.inicia(&erro), qPrintable(erro));
}

void TesteAtualizacao::init()
{
    Contexto().reinicia();
    m_ftp.esvazia();
}

void TesteAtualizacao::preparaPastaPrograma(const PastaProgramaTeste &pasta, int porta, const QString &senha)
{
    grava(pasta.caminho(QStringLiteral("padroes.ini")),
          QStringLiteral("[Instalacao]\nSenhaBanco=x\n[Atualizacao]\nServidorFTP=127.0.0.1\nPortaFTP=%1\n"
                         "UsuarioFTP=%2\nSenhaFTP=%3\nChavePublica=%4\n")
              .arg(porta)
              .arg(QString::fromUtf8(kUsuarioFtp), senha, QString::fromLatin1(m_chave.publicaBase64()))
              .toUtf8());
    grava(pasta.caminho(QStringLiteral("Quintarelo")), "programa 2.1.174.0");
    QFile::setPermissions(pasta.caminho(QStringLiteral("Quintarelo")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    grava(pasta.caminho(QStringLiteral("Quintarelo_Backup")), "programa 2.1.100.0");
    grava(pasta.caminho(QStringLiteral("Trenvadilo")), "auxiliar de 2.1.174.0");
    grava(pasta.caminho(QStringLiteral("leiame.txt")), "leia-me antigo");
    grava(pasta.caminho(QStringLiteral("Pele.ini")), "[BASE DE DADOS]\nDatabase=escola\n");
}

// Publishes on the shared plain server. An empty signature leaves its line out and an empty
// archive publishes none, which is how the failure cases ask for those gaps.
void TesteAtualizacao::publica(const QByteArray &numero, const QByteArray &zip, const QByteArray &assinatura)
{
    QByteArray ini = "[VersaoFTP]\nNumero=" + numero + '\n';
    if (!assinatura.isEmpty())
        ini += "Assinatura=" + assinatura + '\n';
    grava(m_ftp.publicado(QStringLiteral("VersaoFTP.ini")), ini);
    if (!zip.isEmpty())
        grava(m_ftp.publicado(QStringLiteral("Sorvanteca.zip")), zip);
}

QList<Entrada> TesteAtualizacao::versaoNova() const
{
    // The program has to stay first, as the "sem o programa" case drops the first entry. The last
    // entry needs a folder that the installation does not have yet, so installing it also tests
    // creating folders.
    return {{"Quintarelo", "programa 2.2.0.0"},
            {"Trenvadilo", "#!/bin/sh\nexit 0\n"},
            {"leiame.txt", "leia-me novo"},
            {"imagens/fundo.bin", bytesAleatorios(300000)}};
}

void TesteAtualizacao::comparaVersoes_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("esperado");
    QTest::newRow("revisão maior") << "2.1.175.0" << "2.1.174.0" << 1;
    // The second part decides, 2 against 1, so the longer third part 174 no longer counts.
    QTest::newRow("parte do meio maior, menos dígitos") << "2.2.0.0" << "2.1.174.0" << 1;
    // Parts are compared as numbers; as text, "10" would sort before "9".
    QTest::newRow("10 depois de 9") << "2.10.0.0" << "2.9.0.0" << 1;
    QTest::newRow("iguais") << "2.1.174.0" << "2.1.174.0" << 0;
    QTest::newRow("partes que faltam valem 0") << "2.1" << "2.1.0.0" << 0;
    QTest::newRow("zeros à esquerda") << "2.01.174.0" << "2.1.174.0" << 0;
    QTest::newRow("espaços em volta") << " 2.1.175.0 " << "2.1.174.0" << 1;
    QTest::newRow("menor") << "2.1.173.9" << "2.1.174.0" << -1;
    QTest::newRow("vazio vale 0") << "" << "0.0.0.1" << -1;
    QTest::newRow("texto vale 0") << "abc" << "0" << 0;
    QTest::newRow("número com letra vale 0") << "3.0.0.1a" << "0.0.0.1" << -1;
    QTest::newRow("ponto sobrando vale 0") << "3..1" << "0.0.0.1" << -1;
    // The first part does not fit in 64 bits; the version counts as 0 instead of wrapping round to
    // some other number.
    QTest::newRow("parte enorme vale 0") << "99999999999999999999999.0" << "0.1" << -1;
    QTest::newRow("sem versão contra qualquer outra") << "" << "2.1.174.0" << -1;
}

void TesteAtualizacao::comparaVersoes()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, esperado);
    QCOMPARE(Atualizacao::comparaVersoes(a, b), esperado);
    // Swapping the arguments must flip the sign, so each row also checks the opposite direction.
    QCOMPARE(Atualizacao::comparaVersoes(b, a), -esperado);
}

void TesteAtualizacao::progresso_data()
{
    QTest::addColumn<qint64>("tamanho");
    QTest::addColumn<qint64>("transmitidos");
    QTest::addColumn<QString>("porcentagem");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("maximo");
    // Sizes are whole KB, rounded down: 5,000,000 / 1024 = 4882.8 gives 4,882, and 2,500,000 /
    // 1024 = 2441.4 gives 2,441. The percentage comes from the bytes.
    QTest::newRow("metade de 5.000.000") << qint64(5000000) << qint64(2500000) << "Porcentagem: 50%"
                                         << "Transmitidos: 2,441 KB de 4,882 KB" << 4882;
    QTest::newRow("início") << qint64(5000000) << qint64(0) << "Porcentagem: 0%" << "Transmitidos: 0 KB de 4,882 KB"
                            << 4882;
    QTest::newRow("fim") << qint64(5000000) << qint64(5000000) << "Porcentagem: 100%"
                         << "Transmitidos: 4,882 KB de 4,882 KB" << 4882;
    // 12,345 KB of 1,048,576 KB is 1.18%, shown as 1%. Counting the bar in KB keeps its maximum
    // well inside an int even for large archives.
    QTest::newRow("um gigabyte") << qint64(1073741824) << qint64(12345 * 1024) << "Porcentagem: 1%"
                                 << "Transmitidos: 12,345 KB de 1,048,576 KB" << 1048576;
}

void TesteAtualizacao::progresso()
{
    QFETCH(qint64, tamanho);
    QFETCH(qint64, transmitidos);
    QFETCH(QString, porcentagem);
    QFETCH(QString, texto);
    QFETCH(int, maximo);
    // The progress functions receive neither the total nor the window, so the total in `Contexto`
    // and an open wait window have to be in place before they are called.
    Contexto().TamanhoAtualizacao = tamanho;
    JanelaEspera espera(nullptr, QStringLiteral("Aguarde"));
    Atualizacao::IdFTP1WorkBegin();
    Atualizacao::IdFTP1Work(transmitidos);
    QCOMPARE(espera->Label2->text(), porcentagem);
    QCOMPARE(espera->Label3->text(), texto);
    QCOMPARE(espera->ProgressBar1->maximum(), maximo);
    QCOMPARE(qint64(espera->ProgressBar1->value()), transmitidos / 1024);
}

void TesteAtualizacao::versaoNovaInstalada()
{
    PastaProgramaTeste pasta;
    // The FTP password as the installation keeps it: sealed with the machine key.
    const std::optional<QString> selada = SenhaProtegida::protege(QString::fromUtf8(kSenhaFtp));
    // Checks that sealing really changed the text; otherwise a successful login would not show
    // that the update can unseal the password.
    QVERIFY(selada && *selada != QString::fromUtf8(kSenhaFtp));
    preparaPastaPrograma(pasta, m_ftp.porta(), *selada);
    const QByteArray zip = montaZip(versaoNova());
    publica("2.2.0.0", zip, m_chave.assina("2.2.0.0", zip));

    Mensagens::Gravador msgs;
    Observador obs;
    // While the update program runs: the new files are in place and the wait window shows the finished download.
    QByteArray programaDurante, auxiliarDurante, janela, porcentagem;
    bool auxiliarExecutavel = false;
    // Runs inside `VerificaAtualizacao`, at the one point where the new auxiliary program is on
    // disk and the window is still open. Results go into the outer variables and are checked after
    // the call.
    obs.duranteAuxiliar = [&] {
        programaDurante = le(pasta.caminho(QStringLiteral("Quintarelo")));
        auxiliarDurante = le(pasta.caminho(QStringLiteral("Trenvadilo")));
        auxiliarExecutavel = QFileInfo(pasta.caminho(QStringLiteral("Trenvadilo"))).isExecutable();
        // Without a window the texts stay empty and the later comparisons fail cleanly, instead of
        // crashing on a null pointer.
        if (frmAtualizando) {
            janela = frmAtualizando->Label1->text().toUtf8();
            porcentagem = frmAtualizando->Label2->text().toUtf8();
        }
    };

    QCOMPARE(Atualizacao::VerificaAtualizacao(nullptr, QStringLiteral("2.1.174.0")), Resultado::Instalada);

    // The test's server offers no TLS, and the update says so.
    QCOMPARE(msgs.textos().size(), 1);
    // With exactly one message recorded, an empty filtered list proves that this message was the
    // TLS notice.
    QVERIFY(semAvisoTls(msgs.textos()).isEmpty());
    // The order matters: the auxiliary program runs to its end first, and only then is the new
    // main program started.
    QCOMPARE(obs.execucoes.size(), 2);
    QCOMPARE(obs.execucoes[0].tipo, QStringLiteral("executa"));
    QCOMPARE(obs.execucoes[0].programa, pasta.caminho(QStringLiteral("Trenvadilo")));
    QVERIFY(obs.execucoes[0].argumentos.isEmpty());
    QCOMPARE(obs.execucoes[1].tipo, QStringLiteral("inicia"));
    QCOMPARE(obs.execucoes[1].programa, pasta.caminho(QStringLiteral("Quintarelo")));
    QVERIFY(obs.execucoes[1].argumentos.isEmpty());

    QCOMPARE(programaDurante, QByteArray("programa 2.2.0.0"));
    QCOMPARE(auxiliarDurante, QByteArray("#!/bin/sh\nexit 0\n"));
    // `versaoNova` gives its entries no Unix mode, so the executable permission has to be set by
    // the installation.
    QVERIFY(auxiliarExecutavel);
    QCOMPARE(janela, QStringLiteral("Aguarde, existe uma versão mais recente, o sistema será atualizado!").toUtf8());
    QCOMPARE(porcentagem, QByteArray("Porcentagem: 100%"));
    QVERIFY(!frmAtualizando);

    const auto depois = retrato(pasta.caminho());
    QVERIFY(!QFile::exists(pasta.caminho(QStringLiteral("Trenvadilo")))); // removed after it ran
    QCOMPARE(depois.value(QStringLiteral("Quintarelo")), QByteArray("programa 2.2.0.0"));
    QVERIFY(QFileInfo(pasta.caminho(QStringLiteral("Quintarelo"))).isExecutable());
    QCOMPARE(depois.value(QStringLiteral("Quintarelo_Backup")), QByteArray("programa 2.1.174.0"));
    QCOMPARE(depois.value(QStringLiteral("leiame.txt")), QByteArray("leia-me novo"));
    QCOMPARE(depois.value(QStringLiteral("imagens/fundo.bin")), bytesAleatorios(300000));
    QCOMPARE(depois.value(QStringLiteral("Pele.ini")), QByteArray("[BASE DE DADOS]\nDatabase=escola\n"));
    QVERIFY(depois.contains(QStringLiteral("VersaoFTP.ini")));
    // Nothing else: no archive, no update program, no temporary folders.
    QCOMPARE(QStringList(depois.keys()),
             QStringList({QStringLiteral("Pele.ini"), QStringLiteral("Quintarelo"), QStringLiteral("Quintarelo_Backup"),
                          QStringLiteral("VersaoFTP.ini"), QStringLiteral("imagens/"), QStringLiteral("imagens/fundo.bin"),
                          QStringLiteral("leiame.txt"), QStringLiteral("padroes.ini")}));
}

void TesteAtualizacao::versaoNaoMaisNova_data()
{
    QTest::addColumn<QByteArray>("publicada");
    QTest::newRow("igual") << QByteArray("2.1.174.0");
    QTest::newRow("mais antiga") << QByteArray("2.1.173.9");
    // The second part, 0 against 1, settles it although 999 is greater than 174.
    QTest::newRow("mais antiga com mais dígitos") << QByteArray("2.0.999.0");
    QTest::newRow("vazia") << QByteArray("");
    QTest::newRow("texto") << QByteArray("abc");
}

void TesteAtualizacao::versaoNaoMaisNova()
{
    QFETCH(QByteArray, publicada);
    PastaProgramaTeste pasta;
    preparaPastaPrograma(pasta, m_ftp.porta());
    const QByteArray zip = montaZip(versaoNova());
    // The signature is valid for the number published, so the version comparison is the only
    // reason left for not installing.
    publica(publicada, zip, m_chave.assina(publicada, zip));
    const auto antes = retrato(pasta.caminho());

    Mensagens::Gravador msgs;
    Observador obs;
    QCOMPARE(Atualizacao::VerificaAtualizacao(nullptr, QStringLiteral("2.1.174.0")), Resultado::VersaoAtual);
    QVERIFY(msgs.textos().isEmpty());
    QVERIFY(obs.execucoes.isEmpty());
    // The version file is still downloaded, byte for byte, which is why the snapshot comparison
    // below leaves it out.
    QCOMPARE(le(pasta.caminho(QStringLiteral("VersaoFTP.ini"))), le(m_ftp.publicado(QStringLiteral("VersaoFTP.ini"))));
    QCOMPARE(retrato(pasta.caminho(), {QStringLiteral("VersaoFTP.ini")}), antes);
}

void TesteAtualizacao::falhaNadaMuda_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensagem"); // start of the one message shown; empty: none
    const QString naoInstalada = QStringLiteral("A atualização não foi instalada: ");
    // The row name doubles as the `caso` value that the test compares with literals, so the two
    // must match exactly. A name without a matching branch would publish an ordinary, installable
    // update and the row would fail.
    const auto linha = [](const char *caso, Resultado r, const QString &m) {
        QTest::newRow(caso) << QString::fromUtf8(caso) << int(r) << m;
    };
    linha("sem servidor configurado", Resultado::SemConexao, QString());
    linha("servidor inalcançável", Resultado::SemConexao, QString());
    linha("senha recusada", Resultado::ServidorInacessivel,
          QStringLiteral("Erro ao acessar o servidor de atualização: "));
    linha("sem arquivo de versão", Resultado::SemVersao, QString());
    linha("sem arquivo de atualização", Resultado::FalhaDownload, QStringLiteral("Erro ao baixar a atualização: "));
    linha("assinatura de outra chave", Resultado::ArquivoRecusado, naoInstalada);
    linha("assinatura de outra versão", Resultado::ArquivoRecusado, naoInstalada);
    linha("arquivo alterado depois de assinado", Resultado::ArquivoRecusado, naoInstalada);
    linha("sem assinatura", Resultado::ArquivoRecusado, naoInstalada);
    // This row gives the message together with the offending entry name, while the other refusals
    // check only its beginning.
    linha("entrada ../", Resultado::ArquivoRecusado, naoInstalada + QStringLiteral("o arquivo recebido contém um caminho não permitido: ../fora.txt"));
    linha("entrada com caminho absoluto", Resultado::ArquivoRecusado, naoInstalada);
    linha("ligação simbólica", Resultado::ArquivoRecusado, naoInstalada);
    linha("sem o programa", Resultado::ArquivoRecusado, naoInstalada);
    // The archive itself is valid here, so the failure comes later, while files are being put in
    // place, and has its own result.
    linha("arquivo no lugar de uma pasta", Resultado::FalhaInstalacao, naoInstalada);
}

void TesteAtualizacao::falhaNadaMuda()
{
    QFETCH(QString, caso);
    QFETCH(int, resultado);
    QFETCH(QString, mensagem);

    PastaProgramaTeste pasta;
    const QTemporaryDir vizinha; // where an absolute entry would land
    const QString absoluto = vizinha.filePath(QStringLiteral("absoluto.txt"));
    int porta = m_ftp.porta();
    if (caso == QStringLiteral("servidor inalcançável"))
        porta = 1; // nothing listens there
    preparaPastaPrograma(pasta, porta,
                         caso == QStringLiteral("senha recusada") ? QStringLiteral("errada") : QString::fromUtf8(kSenhaFtp));
    if (caso == QStringLiteral("sem servidor configurado")) { // the settings as delivered
        // `QFile::copy` does not overwrite, so the prepared settings have to go first.
        QFile::remove(pasta.caminho(QStringLiteral("padroes.ini")));
        QVERIFY(QFile::copy(QStringLiteral(SORVANTECA_FONTES "/padroes.ini"), pasta.caminho(QStringLiteral("padroes.ini"))));
    }
    // A plain file called "imagens" blocks the folder needed for imagens/fundo.bin. Whatever was
    // installed before that point has to be undone for the final snapshot to match.
    if (caso == QStringLiteral("arquivo no lugar de uma pasta"))
        grava(pasta.caminho(QStringLiteral("imagens")), "um arquivo, não uma pasta");

    // Bad entries are added before signing, so the signature is valid and the refusal can only
    // come from checking the archive's contents.
    QList<Entrada> entradas = versaoNova();
    if (caso == QStringLiteral("entrada ../"))
        entradas.append(Entrada{"../fora.txt", "fora"});
    if (caso == QStringLiteral("entrada com caminho absoluto"))
        entradas.append(Entrada{QFile::encodeName(absoluto), "fora"});
    // In a zip the content of a link entry is its target, and the file type in the mode is what
    // marks it as a link.
    if (caso == QStringLiteral("ligação simbólica"))
        entradas.append(Entrada{"senhas", "/etc/passwd", S_IFLNK | 0777});
    if (caso == QStringLiteral("sem o programa"))
        entradas.removeFirst();
    QByteArray zip = montaZip(entradas);
    QByteArray assinatura = m_chave.assina("2.2.0.0", zip);
    if (caso == QStringLiteral("assinatura de outra chave"))
        assinatura = ChavePublicador().assina("2.2.0.0", zip);
    if (caso == QStringLiteral("assinatura de outra versão"))
        assinatura = m_chave.assina("2.1.0.0", zip);
    // Flips one bit in the middle after signing, which leaves the size the same.
    if (caso == QStringLiteral("arquivo alterado depois de assinado"))
        zip[zip.size() / 2] = char(zip[zip.size() / 2] ^ 1);
    if (caso == QStringLiteral("sem assinatura"))
        assinatura.clear();
    // Skipping this leaves the server's folder empty, as `init` made it, so the login works but
    // there is no version file to fetch.
    if (caso != QStringLiteral("sem arquivo de versão"))
        publica("2.2.0.0", caso == QStringLiteral("sem arquivo de atualização") ? QByteArray() : zip, assinatura);

    const QStringList downloaded{QStringLiteral("VersaoFTP.ini")};
    // Taken after all the preparation and just before the call, so any difference found later was
    // made by the update.
    const auto antes = retrato(pasta.caminho());
    Mensagens::Gravador msgs;
    Observador obs;
    QCOMPARE(int(Atualizacao::VerificaAtualizacao(nullptr, QStringLiteral("2.1.174.0"))), resultado);

    const QStringList textos = semAvisoTls(msgs.textos());
    if (mensagem.isEmpty()) {
        QVERIFY2(textos.isEmpty(), qPrintable(textos.join(u'\n')));
    } else {
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.last().startsWith(mensagem), qPrintable(textos.last()));
        // A prefix ending in a colon and a space must be followed by a reason, so the whole
        // message has to be longer than it.
        if (mensagem.endsWith(QLatin1String(": ")))
            QVERIFY2(msgs.ultimo().size() > mensagem.size(), "a mensagem diz o motivo");
    }
    QVERIFY(obs.execucoes.isEmpty());
    QVERIFY(!frmAtualizando);
    QCOMPARE(retrato(pasta.caminho(), downloaded), antes);
    QVERIFY(!QFile::exists(absoluto));
    // The parent of the program folder is where ../fora.txt would land, outside the reach of the
    // snapshot.
    QVERIFY(!QFile::exists(QFileInfo(pasta.caminho()).absoluteDir().filePath(QStringLiteral("fora.txt"))));
}

namespace {

// An authority and a certificate it signed for 127.0.0.1 (key and certificate in one file).
bool criaCertificados(const QString &pasta, const QString &nome, QString *erro)
{
    const QString ca = pasta + u'/' + nome + QStringLiteral("-ca");
    const QString srv = pasta + u'/' + nome + QStringLiteral("-srv");
    // Runs one openssl command and joins its two output channels, so on failure `erro` carries
    // what openssl printed.
    auto roda = [erro](const QStringList &args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"), args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            *erro = QString::fromLocal8Bit(p.readAll());
            return false;
        }
        return true;
    };
    // The address goes in the subject alternative name, where TLS clients look when they connect
    // to an IP address.
    grava(srv + QStringLiteral(".ext"), "subjectAltName=IP:127.0.0.1\n");
    // Three steps, each using files from the one before: a self-signed authority, a key with a
    // signing request for the server, and the authority's signature on that request. The first
    // failure skips the rest. Keys are left unencrypted so that nothing asks for a passphrase.
    if (!roda({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
               QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
               QStringLiteral("/CN=Autoridade ") + nome, QStringLiteral("-keyout"), ca + QStringLiteral(".key"),
               QStringLiteral("-out"), ca + QStringLiteral(".pem")})
        || !roda({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                  QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"),
                  srv + QStringLiteral(".key"), QStringLiteral("-out"), srv + QStringLiteral(".csr")})
        || !roda({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), srv + QStringLiteral(".csr"),
                  QStringLiteral("-CA"), ca + QStringLiteral(".pem"), QStringLiteral("-CAkey"), ca + QStringLiteral(".key"),
                  QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                  srv + QStringLiteral(".ext"), QStringLiteral("-out"), srv + QStringLiteral(".crt")}))
        return false;
    // Key and certificate are joined because the server script sets a single `certfile`.
    grava(srv + QStringLiteral(".pem"), le(srv + QStringLiteral(".key")) + le(srv + QStringLiteral(".crt")));
    return true;
}

} // namespace

void TesteAtualizacao::conexaoSegura_data()
{
    QTest::addColumn<QString>("servidor");   // "tls" or "ftp"
    QTest::addColumn<QString>("autoridade"); // the authority the installation trusts
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("TLS com o certificado certo") << "tls" << "certa" << int(Resultado::Instalada) << "";
    // The server's certificate is still signed by "certa"; only the authority that the
    // installation trusts changes.
    QTest::newRow("TLS com certificado de outra autoridade")
        << "tls" << "outra" << int(Resultado::ServidorInacessivel)
        << "Erro ao acessar o servidor de atualização: o certificado do servidor não pôde ser verificado";
    // A server without TLS does not stop the update: it installs over plain FTP and the notice is
    // the one message shown.
    QTest::newRow("servidor sem TLS") << "ftp" << "certa" << int(Resultado::Instalada)
                                      << "O servidor de atualização não oferece conexão segura (TLS)";
}

void TesteAtualizacao::conexaoSegura()
{
    QFETCH(QString, servidor);
    QFETCH(QString, autoridade);
    QFETCH(int, resultado);
    QFETCH(QString, mensagem);
    QTemporaryDir certificados;
    QString erro;
    QVERIFY2(criaCertificados(certificados.path(), QStringLiteral("certa"), &erro), qPrintable(erro));
    QVERIFY2(criaCertificados(certificados.path(), QStringLiteral("outra"), &erro), qPrintable(erro));
    ServidorFtp ftps;
    // The plain case uses the shared server; `ftps` is started only for the TLS rows.
    ServidorFtp *usado = &m_ftp;
    if (servidor == QLatin1String("tls")) {
        // This server refuses any login that is not encrypted: an update through it logged in over TLS.
        QVERIFY2(ftps.inicia(&erro, QStringLiteral("tls"), certificados.filePath(QStringLiteral("certa-srv.pem"))),
                 qPrintable(erro));
        usado = &ftps;
    }
    PastaProgramaTeste pasta;
    preparaPastaPrograma(pasta, usado->porta());
    // Has to follow `preparaPastaPrograma`, which writes the settings file from scratch and would
    // drop this key.
    escreveIni(pasta.caminho(QStringLiteral("padroes.ini")), QStringLiteral("Atualizacao"), QStringLiteral("CertificadoCA"),
               certificados.filePath(autoridade + QStringLiteral("-ca.pem")));
    const QByteArray zip = montaZip(versaoNova());
    // Written by hand because `publica` writes only to the shared server, and this test may be
    // using the other one.
    const QByteArray ini = "[VersaoFTP]\nNumero=2.2.0.0\nAssinatura=" + m_chave.assina("2.2.0.0", zip) + '\n';
    QDir().mkpath(usado->raiz() + QStringLiteral("sorvanteca"));
    grava(usado->publicado(QStringLiteral("VersaoFTP.ini")), ini);
    grava(usado->publicado(QStringLiteral("Sorvanteca.zip")), zip);

    Mensagens::Gravador msgs;
    Observador obs;
    QCOMPARE(int(Atualizacao::VerificaAtualizacao(nullptr, QStringLiteral("2.1.174.0"))), resultado);
    if (mensagem.isEmpty()) {
        // Over verified TLS no message may appear at all, not even the notice that the other tests
        // filter out.
        QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
    } else {
        QCOMPARE(msgs.textos().size(), 1);
        QVERIFY2(msgs.ultimo().startsWith(mensagem), qPrintable(msgs.ultimo()));
    }
    QCOMPARE(le(pasta.caminho(QStringLiteral("Quintarelo"))),
             resultado == int(Resultado::Instalada) ? QByteArray("programa 2.2.0.0") : QByteArray("programa 2.1.174.0"));
}

void TesteAtualizacao::servidorLentoTemLimite()
{
    // A server that answers only after 8 seconds, with a check limited to 2: the start does not
    // wait for it, and the message says why in Portuguese.
    ServidorFtp lento;
    QString erro;
    QVERIFY2(lento.inicia(&erro, QStringLiteral("lento"), QString(), 8), qPrintable(erro));
    PastaProgramaTeste pasta;
    preparaPastaPrograma(pasta, lento.porta());
    // The limit of 2 seconds is well below the 8 of the server's delay, so the result does not
    // depend on the speed of the machine.
    escreveIni(pasta.caminho(QStringLiteral("padroes.ini")), QStringLiteral("Atualizacao"), QStringLiteral("TempoLimite"),
               QStringLiteral("2"));
    const QByteArray zip = montaZip(versaoNova());
    // A complete, correctly signed update is waiting on the server: if the limit were ignored, it
    // would be installed and the test would fail.
    grava(lento.publicado(QStringLiteral("VersaoFTP.ini")),
          "[VersaoFTP]\nNumero=2.2.0.0\nAssinatura=" + m_chave.assina("2.2.0.0", zip) + '\n');
    grava(lento.publicado(QStringLiteral("Sorvanteca.zip")), zip);

    Mensagens::Gravador msgs;
    Observador obs;
    QCOMPARE(Atualizacao::VerificaAtualizacao(nullptr, QStringLiteral("2.1.174.0")), Resultado::ServidorInacessivel);
    QCOMPARE(msgs.textos().size(), 1);
    // The text includes the configured number, which shows that the setting was read and not a
    // built-in default.
    QVERIFY2(msgs.ultimo().startsWith(QStringLiteral("Erro ao acessar o servidor de atualização: o servidor não respondeu a tempo "
                                                     "(limite de 2 segundos")),
             qPrintable(msgs.ultimo()));
    QVERIFY(obs.execucoes.isEmpty());
    QCOMPARE(le(pasta.caminho(QStringLiteral("Quintarelo"))), QByteArray("programa 2.1.174.0"));
}

// Supplies `main` and the application object that the wait window's widgets need. The include
// after it brings in the code moc generates for a `Q_OBJECT` class declared in a .cpp file.
QTEST_MAIN(TesteAtualizacao)
#include "tst_atualizacao.moc"
