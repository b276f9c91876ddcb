#include "Conexao.h"

#include "Banco.h"
#include "IniFile.h"
#include "Pasta.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QInputEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <errmsg.h>
#include <mysql.h>

namespace Conexao {

namespace {

// The QMYSQL driver of Qt 6.4 passes on a certificate authority but has no option to check the
// server's name, and a server without TLS is then accepted in the clear. The client library
// hands a host written "scheme://host" to the connection plugin of that scheme; this one, kept
// in the program, switches both checks on and then connects as the library always does, on
// the same connection. Its layout is the library's connection plugin (interface 0x0100):
// the common plugin header, then these functions.
struct PluginConexao
{
    st_mysql_client_plugin cabecalho;
    MYSQL *(*connect)(MYSQL *, const char *, const char *, const char *, const char *, unsigned int,
                      const char *, unsigned long);
    void (*close)(MYSQL *);
    int (*set_optionsv)(MYSQL *, unsigned int, ...);
    int (*set_connection)(MYSQL *, enum enum_server_command, const char *, size_t, my_bool, void *);
    my_bool (*reconnect)(MYSQL *);
    int (*reset)(MYSQL *);
};

constexpr int kPluginDeConexao = 103; // MARIADB_CLIENT_CONNECTION_PLUGIN
constexpr unsigned int kInterfacePlugin = 0x0100;
constexpr char kEsquema[] = "tlsverificado";

MYSQL *conectaVerificado(MYSQL *m, const char *host, const char *usuario, const char *senha, const char *banco,
                         unsigned int porta, const char *socket, unsigned long opcoes)
{
    const my_bool sim = 1;
    // TLS required (a server without it is refused) and the certificate's name checked
    // against the host, both before the login packet is sent.
    if (mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &sim) != 0
        || mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &sim) != 0)
        return nullptr;
    return m->methods->db_connect(m, host, usuario, senha, banco, porta, socket, opcoes);
}

// Every command goes on as usual; closing is left to the library.
int seguePadrao(MYSQL *, enum enum_server_command, const char *, size_t, my_bool, void *) { return 0; }
void fechaPadrao(MYSQL *) {}

PluginConexao g_plugin = {
    {kPluginDeConexao, kInterfacePlugin, kEsquema, "Sorvanteca", "TLS com certificado e nome verificados",
     {1, 0, 0}, "LGPL", nullptr, nullptr, nullptr, nullptr},
    conectaVerificado,
    fechaPadrao,
    nullptr,
    seguePadrao,
    nullptr,
    nullptr,
};

// Registers the plugin with the client library (again after the library was ended and started
// anew; a second registration is refused by the library and changes nothing).
void registraPlugin()
{
    mysql_server_init(0, nullptr, nullptr);
    MYSQL *m = mysql_init(nullptr);
    if (!m)
        return;
    mysql_client_register_plugin(m, &g_plugin.cabecalho);
    mysql_close(m);
}

QAtomicInt g_limiteResposta = 120;

// A value of a MySQL option file, quoted so that "#", quotes and spaces survive.
QByteArray valorOpcao(const QString &valor)
{
    QByteArray v;
    for (char c : valor.toUtf8()) {
        switch (c) {
        case '\\': v += "\\\\"; break;
        case '"': v += "\\\""; break;
        case '\n': v += "\\n"; break;
        case '\r': v += "\\r"; break;
        case '\t': v += "\\t"; break;
        default: v += c;
        }
    }
    return '"' + v + '"';
}

} // namespace

bool nomeBancoValido(const QString &nome)
{
    if (nome.isEmpty() || nome.size() > 64)
        return false;
    bool soDigitos = true;
    for (QChar c : nome) {
        const char16_t u = c.unicode();
        const bool letra = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        const bool digito = u >= u'0' && u <= u'9';
        if (!letra && !digito && u != u'_' && u != u'$')
            return false;
        if (!digito)
            soDigitos = false;
    }
    return !soDigitos;
}

bool servidorLocal(const QString &servidor)
{
    const QString s = servidor.trimmed().toLower();
    return s.isEmpty() || s == QLatin1String("localhost") || s == QLatin1String("127.0.0.1") || s == QLatin1String("::1");
}

QString servidorEfetivo(const QString &servidor)
{
    const QString s = servidor.trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("127.0.0.1");
    return s;
}

QString arquivoAutoridade(const ParametrosConexao &p)
{
    if (!p.autoridade.trimmed().isEmpty())
        return p.autoridade.trimmed();
    const QString configurado = leIni(Pasta::noPrograma(QStringLiteral("Pele.ini")), QStringLiteral("BASE DE DADOS"),
                                      QStringLiteral("CertificadoCA"))
                                    .trimmed();
    return configurado.isEmpty() ? QStringLiteral("/etc/ssl/certs/ca-certificates.crt") : configurado;
}

int limiteResposta() { return g_limiteResposta.loadRelaxed(); }

void defineLimiteResposta(int segundos) { g_limiteResposta.storeRelaxed(qMax(1, segundos)); }

void configura(QSqlDatabase &db, const ParametrosConexao &p)
{
    const int resposta = p.limiteRespostaSegundos > 0 ? p.limiteRespostaSegundos : limiteResposta();
    QString opcoes = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2")
                         .arg(qMin(p.limiteSegundos, resposta))
                         .arg(resposta);
    QString host = servidorEfetivo(p.servidor);
    if (!p.socket.isEmpty()) {
        host = QStringLiteral("localhost"); // the client library takes the socket only for this name
        opcoes += QStringLiteral(";UNIX_SOCKET=") + p.socket;
    } else if (!servidorLocal(p.servidor)) {
        registraPlugin();
        host = QLatin1String(kEsquema) + QStringLiteral("://") + host;
        opcoes += QStringLiteral(";SSL_CA=") + arquivoAutoridade(p);
    }
    db.setHostName(host);
    db.setPort(p.porta);
    db.setDatabaseName(p.banco);
    db.setUserName(p.usuario);
    db.setPassword(p.senha);
    db.setConnectOptions(opcoes);
}

QByteArray arquivoOpcoesCliente(const ParametrosConexao &p)
{
    QByteArray r = "[client]\npassword=" + valorOpcao(p.senha) + '\n';
    if (p.socket.isEmpty() && !servidorLocal(p.servidor))
        r += "ssl-ca=" + valorOpcao(arquivoAutoridade(p)) + "\nssl-verify-server-cert\n";
    return r;
}

void preparaSessao(const QSqlDatabase &db, bool sempre)
{
    QSqlDriver *driver = db.driver();
    if (!driver || !db.isOpen())
        return;
    // The client handle tells one connection made from the next of the same name.
    const QVariant h = driver->handle();
    const quintptr handle = h.isValid() && h.constData() ? quintptr(*static_cast<void *const *>(h.constData())) : 0;
    const char *marca = "sessaoPreparada";
    if (!sempre && handle && driver->property(marca).value<quintptr>() == handle)
        return;
    // a text too long for its column, a number out of range: refused with the column's name,
    // never cut or changed unseen, whatever the server's default mode
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1, sql_mode = "
                              "IF(FIND_IN_SET('STRICT_TRANS_TABLES', @@session.sql_mode) OR "
                              "FIND_IN_SET('STRICT_ALL_TABLES', @@session.sql_mode), @@session.sql_mode, "
                              "CONCAT_WS(',', NULLIF(@@session.sql_mode, ''), 'STRICT_TRANS_TABLES'))")
                   .arg(EsperaTravaSegundos)))
        driver->setProperty(marca, QVariant::fromValue(handle));
}

namespace {
QMutex g_mutexCompanheiras;
QHash<QString, QStringList> g_companheiras;   // connection -> names of its companions

bool mesmasConfiguracoes(const QSqlDatabase &a, const QSqlDatabase &b)
{
    return a.driverName() == b.driverName() && a.hostName() == b.hostName() && a.port() == b.port()
           && a.databaseName() == b.databaseName() && a.userName() == b.userName() && a.password() == b.password()
           && a.connectOptions() == b.connectOptions();
}
} // namespace

QSqlDatabase companheira(const QString &conexao, const QString &finalidade, QString *erro)
{
    const QSqlDatabase principal = QSqlDatabase::database(conexao, false);
    if (!principal.isValid()) {
        if (erro)
            *erro = QStringLiteral("A conexão %1 não existe.").arg(conexao);
        return {};
    }
    const QString nome = conexao + u'_' + finalidade;
    if (QSqlDatabase::contains(nome)) {
        bool igual;
        {
            QSqlDatabase atual = QSqlDatabase::database(nome, false);
            igual = mesmasConfiguracoes(atual, principal);
            if (igual && atual.isOpen())
                return atual;
            if (!igual)
                atual.close();
        }
        if (!igual)
            QSqlDatabase::removeDatabase(nome);
    }
    QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                   : QSqlDatabase::cloneDatabase(principal, nome);
    {
        QMutexLocker l(&g_mutexCompanheiras);
        QStringList &nomes = g_companheiras[conexao];
        if (!nomes.contains(nome))
            nomes << nome;
    }
    QSqlError e;
    if (!abre(db, &e)) {
        if (erro)
            *erro = MensagemBanco(e);
        return {};
    }
    preparaSessao(db, true);
    return db;
}

void fechaCompanheiras(const QString &conexao)
{
    QStringList nomes;
    {
        QMutexLocker l(&g_mutexCompanheiras);
        nomes = g_companheiras.take(conexao);
    }
    for (const QString &nome : std::as_const(nomes)) {
        {
            QSqlDatabase db = QSqlDatabase::database(nome, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }
}

namespace {
std::function<void(const QString &)> &avisoReconexao()
{
    static std::function<void(const QString &)> f;
    return f;
}

int codigoErro(const QSqlError &e) { return e.nativeErrorCode().toInt(); }

// Connections whose server fell and that could not be made again yet.
QMutex g_mutexPerdidas;
QSet<QString> g_perdidas;
QHash<QString, int> g_reconexoes;
} // namespace

// --- user actions -------------------------------------------------------------------------

namespace {

QAtomicInt g_acao = 0;
QAtomicInt g_acompanha = 0;

// What one server did in the actions so far.
struct EstadoServidor
{
    int acaoFalha = -1;        // the action in which a statement or attempt failed
    int falhas = 0;            // failed attempts in a row
    qint64 instanteFalha = 0;  // when the last one failed (ms of relogio())
    QSqlError erro;            // the failure, as it is given again
};
QMutex g_mutexAcoes;
QHash<QString, EstadoServidor> g_servidores;
Contadores g_contadores;

qint64 relogio()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

QString chaveServidor(const QSqlDatabase &db) { return db.hostName() + u'|' + QString::number(db.port()); }

// Counts the user's clicks and keys as the start of a new action. One event handed from a
// widget to its parents is one action.
class FiltroAcoes : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::TouchBegin: {
            const auto *entrada = static_cast<const QInputEvent *>(e);
            if (e != m_ultimo || entrada->timestamp() != m_instante) {
                m_ultimo = e;
                m_instante = entrada->timestamp();
                novaAcao();
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    const QEvent *m_ultimo = nullptr;
    quint64 m_instante = 0;
};

} // namespace

void acompanhaAcoes()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || g_acompanha.loadRelaxed())
        return;
    app->installEventFilter(new FiltroAcoes(app));
    g_acompanha.storeRelaxed(1);
}

void novaAcao() { g_acao.fetchAndAddRelaxed(1); }

int acaoAtual() { return g_acao.loadRelaxed(); }

int esperaAposFalhas(int falhas)
{
    static constexpr int esperas[] = {0, 2, 4, 8, 15};
    return esperas[qBound(0, falhas, 4)];
}

bool tlsSemResposta(const QSqlError &e)
{
    if (codigoErro(e) != 2026)
        return false;
    const QString t = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).toLower();
    return t.contains(QLatin1String("timed out")) || t.contains(QLatin1String("(110)"))
           || t.contains(QLatin1String("reset by peer")) || t.contains(QLatin1String("(104)"))
           || t.contains(QLatin1String("broken pipe")) || t.contains(QLatin1String("unexpected eof"));
}

bool recusada(const QSqlError &e)
{
    if (tlsSemResposta(e))
        return false;
    switch (codigoErro(e)) {
    case 1044:   // access denied to the database
    case 1045:   // access denied: user or password
    case 1698:   // access denied (no password accepted for the user)
    case 2026:   // TLS: certificate, name, or no TLS
    case 2059:   // authentication method refused
    case 2061:
        return true;
    default:
        return false;
    }
}

bool abre(QSqlDatabase &db, QSqlError *erro)
{
    const bool acompanha = g_acompanha.loadRelaxed();
    const QString chave = chaveServidor(db);
    if (acompanha) {
        QMutexLocker l(&g_mutexAcoes);
        EstadoServidor &s = g_servidores[chave];
        const int acao = g_acao.loadRelaxed();
        // after a failed attempt: none more in the same action, and the next one waits
        const bool aguarda = s.acaoFalha == acao || relogio() - s.instanteFalha < esperaAposFalhas(s.falhas) * 1000;
        if (s.falhas > 0 && aguarda) {
            s.acaoFalha = acao;
            ++g_contadores.semEspera;
            if (erro)
                *erro = s.erro;
            return false;
        }
    }
    const bool ok = db.open();
    QMutexLocker l(&g_mutexAcoes);
    ++g_contadores.tentativas;
    if (ok) {
        g_servidores.remove(chave);
        return true;
    }
    ++g_contadores.tentativasFalhas;
    const QSqlError e = db.lastError();
    if (erro)
        *erro = e;
    if (acompanha) {
        EstadoServidor &s = g_servidores[chave];
        s.acaoFalha = g_acao.loadRelaxed();
        ++s.falhas;
        s.instanteFalha = relogio();
        s.erro = e;
    }
    return false;
}

bool falhouNestaAcao(const QSqlDatabase &db, QSqlError *erro)
{
    if (!g_acompanha.loadRelaxed())
        return false;
    QMutexLocker l(&g_mutexAcoes);
    auto it = g_servidores.constFind(chaveServidor(db));
    if (it == g_servidores.constEnd() || it->acaoFalha != g_acao.loadRelaxed())
        return false;
    ++g_contadores.semEspera;
    if (erro)
        *erro = it->erro;
    return true;
}

void marcaFalha(const QSqlDatabase &db, const QSqlError &e)
{
    QMutexLocker l(&g_mutexAcoes);
    ++g_contadores.esperas;
    if (!g_acompanha.loadRelaxed())
        return;
    EstadoServidor &s = g_servidores[chaveServidor(db)];
    s.acaoFalha = g_acao.loadRelaxed();
    s.erro = e;
}

Contadores contadores()
{
    QMutexLocker l(&g_mutexAcoes);
    return g_contadores;
}

bool conexaoPerdida(const QSqlError &e)
{
    switch (codigoErro(e)) {
    case CR_SERVER_GONE_ERROR:   // 2006: the connection was closed before the statement went
    case CR_SERVER_LOST:         // 2013: lost while the statement ran
    case 1927:                   // the server killed the connection (shutdown)
    case 4031:                   // the server closed an idle connection
        return true;
    default:
        return tlsSemResposta(e);   // the encrypted connection timed out or was cut
    }
}

bool naoEnviado(const QSqlError &e) { return codigoErro(e) == CR_SERVER_GONE_ERROR; }

bool reconecta(QSqlDatabase &db, QString *erro, QSqlError *erroBanco)
{
    const QString nome = db.connectionName();
    db.close();
    QSqlError e;
    if (!abre(db, &e)) {
        {
            QMutexLocker l(&g_mutexPerdidas);
            g_perdidas.insert(nome);
        }
        if (erro)
            *erro = MensagemBanco(e);
        if (erroBanco)
            *erroBanco = e;
        return false;
    }
    {
        QMutexLocker l(&g_mutexPerdidas);
        g_perdidas.remove(nome);
        ++g_reconexoes[nome];
    }
    preparaSessao(db, true);
    if (avisoReconexao())
        avisoReconexao()(nome);
    return true;
}

bool aguardaReconexao(const QString &conexao)
{
    QMutexLocker l(&g_mutexPerdidas);
    return g_perdidas.contains(conexao);
}

int reconexoes(const QString &conexao)
{
    QMutexLocker l(&g_mutexPerdidas);
    return g_reconexoes.value(conexao);
}

void defineAvisoReconexao(std::function<void(const QString &)> aviso) { avisoReconexao() = std::move(aviso); }

} // namespace Conexao
