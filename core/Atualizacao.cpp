/*
 * Looks on an FTP server for a newer program, downloads it, verifies its signature, swaps the
 * files in the program folder and starts the new program. VerificaAtualizacao() drives the steps,
 * and each must succeed before the next: reach the server, log in, read and compare the published
 * number, fetch the archive, verify, unpack, swap. One SessaoFtp serves the login and all
 * transfers. The archive size reaches the progress functions through Contexto(), and a swap that
 * fails partway is undone from a guard folder.
 */
#include "Atualizacao.h"

#include "Contexto.h"
#include "IniFile.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "SenhaProtegida.h"
#include "JanelaEspera.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkProxy>
#include <QProcess>
#include <QProgressBar>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <curl/curl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <zip.h>

namespace Atualizacao {

namespace {

// Ends with a slash because file names are appended to it directly.
const QString kPastaServidor = QStringLiteral("sorvanteca/");
const QString kArquivoVersao = QStringLiteral("VersaoFTP.ini");
const QString kArquivoZip = QStringLiteral("Sorvanteca.zip");
const QString kNomePrograma = QStringLiteral("Quintarelo");
const QString kNomeAuxiliar = QStringLiteral("Trenvadilo");
const QString kNaoInstalada = QStringLiteral("A atualização não foi instalada: ");

// ---- programs started by the update ----

Lancador lancadorReal()
{
    Lancador l;
    l.executaEEspera = [](const QString &programa, const QStringList &argumentos) {
        QProcess p;
        p.setProgram(programa);
        p.setArguments(argumentos);
        p.setWorkingDirectory(QFileInfo(programa).absolutePath());
        p.start();
        // With -1 neither wait has a limit. The default of 30 seconds could return while the
        // program is still busy, and the QProcess going out of scope would then kill it. False
        // means only that the program did not start; its exit code is not looked at.
        if (!p.waitForStarted(-1))
            return false;
        p.waitForFinished(-1);
        return true;
    };
    l.inicia = [](const QString &programa, const QStringList &argumentos) {
        // A detached program lives on after this process ends, unlike the one started by
        // executaEEspera.
        return QProcess::startDetached(programa, argumentos, QFileInfo(programa).absolutePath());
    };
    return l;
}

// Holds the one pair of launch functions used here, built at the first call. The reference lets
// defineLancador() and restauraLancador() replace its contents.
Lancador &lancador()
{
    static Lancador l = lancadorReal();
    return l;
}

// ---- versions ----

// The parts of a dotted number; {0} for anything else.
std::vector<quint64> partesVersao(const QString &texto)
{
    // One bad part voids the whole number: "2.10.3" gives {2, 10, 3}, but "2.x", "2..1" and a part
    // too large for 64 bits give {0}. The digit test comes first because toULongLong would also
    // accept a plus sign or blanks.
    const QString t = texto.trimmed();
    std::vector<quint64> partes;
    if (t.isEmpty())
        return {0};
    for (const QString &p : t.split(u'.')) {
        bool ok = !p.isEmpty();
        for (QChar c : p)
            ok = ok && c >= u'0' && c <= u'9';
        const quint64 n = ok ? p.toULongLong(&ok) : 0;
        if (!ok)
            return {0};
        partes.push_back(n);
    }
    return partes;
}

// ---- FTP session over libcurl ----

class SessaoFtp
{
public:
    explicit SessaoFtp(const Configuracao &c) : m_cfg(c)
    {
        // The static makes libcurl's global set-up run once per process, at the first session.
        static const bool iniciada = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        Q_UNUSED(iniciada);
        m_curl = curl_easy_init();
        m_relogio.start();
    }
    ~SessaoFtp()
    {
        if (m_curl)
            curl_easy_cleanup(m_curl);
    }
    SessaoFtp(const SessaoFtp &) = delete;
    SessaoFtp &operator=(const SessaoFtp &) = delete;

    // Logs in (the connection stays open for the next requests): over explicit TLS when the
    // server offers it, else in the clear (semTls() then tells so). A certificate that
    // cannot be verified is a failure, never a reason to go on in the clear.
    bool conecta(QString *erro)
    {
        // The time limit counts from the login; prepara() gives each later request what is left of
        // it.
        m_relogio.start();
        m_semTls = false;
        // An empty path together with NOBODY logs in without listing or fetching anything.
        prepara(QString());
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        CURLcode r = curl_easy_perform(m_curl);
        // This code means that the session could not be switched to TLS. m_semTls must be set
        // before the second prepara(), which reads it, and it stays set so that later requests use
        // the same mode.
        if (r == CURLE_USE_SSL_FAILED) {
            m_semTls = true;
            prepara(QString());
            curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
            r = curl_easy_perform(m_curl);
        }
        return conclui(r, erro);
    }

    bool semTls() const { return m_semTls; }

    // Size of a file as the server reports it; -1 when unknown or on failure.
    qint64 tamanho(const QString &remoto, QString *erro)
    {
        // Asks for the size without the content. A result of -1 covers two cases, so the caller
        // has to look at erro as well: it is filled after a failure and left untouched when the
        // server just gave no size.
        prepara(remoto);
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        if (!conclui(curl_easy_perform(m_curl), erro))
            return -1;
        curl_off_t t = -1;
        curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &t);
        return t;
    }

    // Downloads a file (binary); esperado > 0 is the size the server reported.
    bool baixa(const QString &remoto, const QString &local, qint64 esperado, bool progresso, QString *erro)
    {
        QFile f(local);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (erro)
                *erro = f.errorString();
            return false;
        }
        prepara(remoto);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &SessaoFtp::grava);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &f);
        if (progresso) {
            curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &SessaoFtp::andamento);
            curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
        }
        // Replaces the time limit set by prepara(), so it has to come after it. With a limit of 30
        // seconds, a lowest speed of 1000 bytes per second and 5,000,000 bytes, the download gets
        // 1000 * (30 + 5000) = 5,030,000 ms. With an unknown size the remaining time of the
        // session stays in force.
        if (progresso && esperado > 0) {
            // The download may take as long as the lowest speed allows for its size.
            const qint64 ms = 1000 * (qint64(m_cfg.limiteSegundos) + esperado / qMax(1, m_cfg.velocidadeMinima));
            curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, long(qMin<qint64>(ms, LONG_MAX)));
        }
        // No byte count equals -1, so the first progress call gets through even at 0 bytes.
        m_ultimo = -1;
        CURLcode r = curl_easy_perform(m_curl);
        // Closed before its size is compared below, so that bytes still in the buffer are counted.
        f.close();
        // A connection the server closes once every byte has arrived still counts as a download.
        if (r != CURLE_OK && r != CURLE_WRITE_ERROR && esperado > 0 && f.size() == esperado)
            r = CURLE_OK;
        if (r == CURLE_WRITE_ERROR && erro) {
            *erro = f.errorString();
            return false;
        }
        return conclui(r, erro);
    }

private:
    // Each request starts again from libcurl's defaults, so all common settings are given here.
    // Whatever conecta(), tamanho() or baixa() set for themselves must come after this call, or
    // the reset would wipe it out.
    void prepara(const QString &remoto)
    {
        curl_easy_reset(m_curl); // keeps the open connection and its TLS session
        QUrl url;
        url.setScheme(QStringLiteral("ftp"));
        url.setHost(m_cfg.servidor);
        url.setPort(m_cfg.porta);
        // libcurl takes this path as relative to the folder the login lands in.
        url.setPath(u'/' + remoto);
        m_url = url.toEncoded();
        m_usuario = m_cfg.usuario.toUtf8();
        m_senha = m_cfg.senha.toUtf8();
        m_erro[0] = 0;
        curl_easy_setopt(m_curl, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_usuario.constData());
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_senha.constData());
        curl_easy_setopt(m_curl, CURLOPT_PROXY, ""); // no proxy
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_erro);
        // Keeps libcurl from using signals for timeouts, since signals act on the whole process.
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, 0L); // binary (TYPE I)
        curl_easy_setopt(m_curl, CURLOPT_FTP_USE_EPSV, 1L); // passive
        // Explicit TLS (AUTH TLS) on the control connection, where the login goes, the server's
        // certificate and name verified against the installation's authority or the system's
        // store. The files come over the data connection as the server sends them: the archive
        // is checked against the publisher's signature before anything is installed.
        curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(m_semTls ? CURLUSESSL_NONE : CURLUSESSL_CONTROL));
        curl_easy_setopt(m_curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        m_autoridade = QFile::encodeName(m_cfg.autoridade);
        if (!m_autoridade.isEmpty())
            curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_autoridade.constData());
        // Bounds: the whole check within limiteSegundos, and never slower than the lowest speed.
        const qint64 resta = qMax<qint64>(1000, qint64(m_cfg.limiteSegundos) * 1000 - m_relogio.elapsed());
        const long segundos = long(qMax(1, m_cfg.limiteSegundos));
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, long(resta));
        curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, segundos);
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, long(resta));
        // A transfer that stays below this speed for limiteSegundos is dropped. libcurl reports it
        // with the same code as the overall limit, which is why the text in motivo() names both.
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, long(qMax(1, m_cfg.velocidadeMinima)));
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, segundos);
        // Without a write function libcurl sends what it receives to standard output. baixa() puts
        // grava() in place of this one.
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &SessaoFtp::descarta);
    }

    // Turns a libcurl result into true, or into false with a Portuguese text. erro may be null
    // when the caller wants no text.
    bool conclui(CURLcode r, QString *erro) const
    {
        if (r == CURLE_OK)
            return true;
        if (erro)
            *erro = motivo(r) + (m_semTls ? QStringLiteral(" (conexão sem criptografia)") : QString());
        return false;
    }

    // The reason of a failure, in Portuguese.
    QString motivo(CURLcode r) const
    {
        switch (r) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return QStringLiteral("o servidor %1 não foi encontrado na rede.").arg(m_cfg.servidor);
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("o servidor %1 não aceitou a conexão na porta %2.").arg(m_cfg.servidor).arg(m_cfg.porta);
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("o servidor não respondeu a tempo (limite de %1 segundos, ou transferência abaixo de %2 bytes por segundo).")
                .arg(m_cfg.limiteSegundos)
                .arg(m_cfg.velocidadeMinima);
        case CURLE_LOGIN_DENIED:
            return QStringLiteral("o servidor recusou o usuário ou a senha.");
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_COULDNT_RETR_FILE:
            return QStringLiteral("o arquivo não foi encontrado no servidor.");
        case CURLE_REMOTE_ACCESS_DENIED:
            return QStringLiteral("o servidor negou o acesso ao arquivo.");
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return QStringLiteral("o certificado do servidor não pôde ser verificado (conexão segura recusada).");
        case CURLE_SSL_CONNECT_ERROR:
            return QStringLiteral("não foi possível estabelecer a conexão segura (TLS) com o servidor.");
        case CURLE_WRITE_ERROR:
            return QStringLiteral("não foi possível gravar o arquivo recebido na pasta do programa.");
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_FTP_ACCEPT_TIMEOUT:
        case CURLE_FTP_CANT_GET_HOST:
            return QStringLiteral("a conexão com o servidor foi interrompida.");
        default:
            return QStringLiteral("falha na comunicação com o servidor (código %1).").arg(int(r));
        }
    }

    static size_t descarta(char *, size_t tam, size_t n, void *) { return tam * n; }

    static size_t grava(char *dados, size_t tam, size_t n, void *arquivo)
    {
        auto *f = static_cast<QFile *>(arquivo);
        const qint64 escritos = f->write(dados, qint64(tam * n));
        // Returning a count other than the one offered makes libcurl stop with CURLE_WRITE_ERROR,
        // so a failed write ends the transfer.
        return escritos == qint64(tam * n) ? tam * n : 0;
    }

    // libcurl calls this often, even when no data has arrived, so only a changed count is passed
    // on to the window. Returning anything but 0 would cancel the transfer.
    static int andamento(void *eu, curl_off_t, curl_off_t baixados, curl_off_t, curl_off_t)
    {
        auto *s = static_cast<SessaoFtp *>(eu);
        if (baixados != s->m_ultimo) {
            s->m_ultimo = baixados;
            IdFTP1Work(baixados);
        }
        return 0;
    }

    Configuracao m_cfg;
    CURL *m_curl = nullptr;
    QElapsedTimer m_relogio;
    bool m_semTls = false;
    QByteArray m_url, m_usuario, m_senha, m_autoridade;
    char m_erro[CURL_ERROR_SIZE] = {};
    qint64 m_ultimo = -1;
};

// Both values come from the same VersaoFTP.ini and belong together, since the signature covers the
// number as well as the archive.
struct VersaoPublicada
{
    QString numero;
    QByteArray assinatura;
};

// ---- steps ----

// Online when a connection to the update server can be made.
bool ConectadoInternet(const Configuracao &cfg)
{
    // The range is tested before the cast to quint16, which would turn 65557 into 21. A missing
    // server name also ends the check here, without a message.
    if (cfg.servidor.isEmpty() || cfg.porta <= 0 || cfg.porta > 65535)
        return false;
    QTcpSocket s;
    s.setProxy(QNetworkProxy::NoProxy);
    s.connectToHost(cfg.servidor, quint16(cfg.porta));
    // Waits 10 seconds at most: a limit of 30 gives 10, a limit of 5 gives 5.
    const bool ok = s.waitForConnected(qMin(10, cfg.limiteSegundos) * 1000);
    s.abort();
    return ok;
}

bool ConectaFTP(SessaoFtp &ftp)
{
    QString erro;
    if (ftp.conecta(&erro))
        return true;
    Mensagens::erro(QStringLiteral("Erro ao acessar o servidor de atualização: ") + erro);
    return false;
}

bool LeVersaoRemota(SessaoFtp &ftp, VersaoPublicada &v)
{
    const QString local = PastaPrograma() + kArquivoVersao;
    // The local copy goes first, and the check stops if it cannot be deleted, so a number left
    // from an earlier check is not taken for the published one.
    if (QFile::exists(local) && !QFile::remove(local))
        return false;
    // Called without a size, progress or error text: a failure here shows nothing and leads to
    // SemVersao.
    if (!ftp.baixa(kPastaServidor + kArquivoVersao, local, -1, false, nullptr))
        return false;
    IniFile ini(local);
    if (!ini.carrega())
        return false;
    v.numero = ini.le(QStringLiteral("VersaoFTP"), QStringLiteral("Numero"));
    v.assinatura = QByteArray::fromBase64(ini.le(QStringLiteral("VersaoFTP"), QStringLiteral("Assinatura")).toLatin1());
    return true;
}

bool BaixaAtualizacao(SessaoFtp &ftp)
{
    const QString local = PastaPrograma() + kArquivoZip;
    const QString remoto = kPastaServidor + kArquivoZip;
    QString erro;
    bool ok = !QFile::exists(local) || QFile::remove(local);
    if (!ok)
        erro = QStringLiteral("não foi possível apagar ") + local;
    qint64 tamanho = -1;
    if (ok) {
        tamanho = ftp.tamanho(remoto, &erro);
        // A size of -1 without an error text means that the server did not tell it, and the
        // download goes ahead; -1 with a text stops here.
        ok = tamanho >= 0 || erro.isEmpty();
    }
    if (ok) {
        // Must be set before IdFTP1WorkBegin(), which scales the bar by it. An unknown size is
        // stored as 0, and IdFTP1Work() then shows no progress.
        Contexto().TamanhoAtualizacao = qMax<qint64>(tamanho, 0);
        IdFTP1WorkBegin();
        ok = ftp.baixa(remoto, local, tamanho, true, &erro);
    }
    if (!ok) {
        QFile::remove(local); // a partial download is of no use
        Mensagens::erro(QStringLiteral("Erro ao baixar a atualização: ") + erro);
    }
    return ok;
}

// An entry name that stays inside the folder it is extracted into.
bool nomeSeguro(const QString &nome)
{
    // "dados/tabela.ini" and the folder entry "dados/" pass; "/x", "../x", "a//b", "C:/x" and
    // names with a backslash or a control character are refused.
    if (nome.isEmpty() || nome.startsWith(u'/') || nome.contains(u'\\'))
        return false;
    QStringList partes = nome.split(u'/');
    if (partes.last().isEmpty())
        partes.removeLast(); // a folder entry
    if (partes.isEmpty())
        return false;
    if (partes.first().size() == 2 && partes.first().at(1) == u':')
        return false; // drive letter
    for (const QString &p : partes) {
        if (p.isEmpty() || p == u'.' || p == QLatin1String(".."))
            return false;
        for (QChar c : p)
            if (c.unicode() < 0x20)
                return false;
    }
    return true;
}

// Extracts the whole archive into a folder of its own; refuses entries that would land
// outside it, links and special files, and an archive without the program file.
bool extraiArquivo(const QString &zip, const QString &destino, QString *motivo)
{
    int codigo = 0;
    zip_t *za = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!za) {
        *motivo = QStringLiteral("o arquivo recebido não pode ser aberto.");
        return false;
    }
    // zip_discard closes the archive on every return path without writing anything back to it.
    const std::unique_ptr<zip_t, void (*)(zip_t *)> fecha(za, [](zip_t *z) { zip_discard(z); });
    // These names are compared with whole entry names, so the program must lie at the root of the
    // archive, under the name the installed program has; one in a subfolder does not count.
    const QString programa = QFileInfo(CaminhoProgramaAtual()).fileName();
    const QString auxiliar = QFileInfo(CaminhoAuxiliar()).fileName();
    const QDir pasta(destino);
    bool temPrograma = false;

    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            *motivo = QStringLiteral("o arquivo recebido está corrompido.");
            return false;
        }
        const QString nome = QString::fromUtf8(st.name);
        if (!nomeSeguro(nome)) {
            *motivo = QStringLiteral("o arquivo recebido contém um caminho não permitido: ") + nome;
            return false;
        }
        zip_uint8_t sistema = 0;
        zip_uint32_t atributos = 0;
        zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &sistema, &atributos);
        // In entries made on Unix the upper 16 bits hold the file mode: 0x81ED0000 shifts down to
        // octal 100755, a regular file with execute bits. For other systems modo stays 0, and a
        // type of 0 is accepted as unknown.
        const mode_t modo = sistema == ZIP_OPSYS_UNIX ? mode_t(atributos >> 16) : 0;
        const mode_t tipo = modo & S_IFMT;
        if (tipo != 0 && tipo != S_IFREG && tipo != S_IFDIR) {
            *motivo = QStringLiteral("o arquivo recebido contém uma ligação ou arquivo especial: ") + nome;
            return false;
        }
        if (nome.endsWith(u'/')) {
            if (!pasta.mkpath(nome)) {
                *motivo = QStringLiteral("não foi possível criar a pasta ") + nome;
                return false;
            }
            continue;
        }
        const QString alvo = pasta.filePath(nome);
        if (!QDir().mkpath(QFileInfo(alvo).absolutePath())) {
            *motivo = QStringLiteral("não foi possível criar a pasta de ") + nome;
            return false;
        }
        QFile saida(alvo);
        // NewOnly refuses a file that exists already, which is how a second entry of the same name
        // shows up.
        if (!saida.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *motivo = QStringLiteral("o arquivo recebido contém duas vezes ") + nome;
            return false;
        }
        zip_file_t *entrada = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!entrada) {
            *motivo = QStringLiteral("o arquivo recebido está corrompido: ") + nome;
            return false;
        }
        char buf[65536];
        zip_int64_t lidos = 0;
        zip_uint64_t total = 0;
        bool gravou = true;
        // Reading goes on after a failed write, so damage in the archive is still found and is
        // reported ahead of the write problem.
        while ((lidos = zip_fread(entrada, buf, sizeof buf)) > 0) {
            total += zip_uint64_t(lidos);
            gravou = gravou && saida.write(buf, lidos) == lidos;
        }
        zip_fclose(entrada);
        // libzip returns -1 when the data cannot be unpacked or its checksum does not match; the
        // byte count is also held against the size the archive states.
        if (lidos < 0 || ((st.valid & ZIP_STAT_SIZE) && total != st.size)) {
            *motivo = QStringLiteral("o arquivo recebido está corrompido: ") + nome;
            return false;
        }
        // QFile buffers what it is given, so a full disk may show only at the flush.
        if (!gravou || !saida.flush()) {
            *motivo = QStringLiteral("não foi possível gravar ") + nome + QStringLiteral(": ") + saida.errorString();
            return false;
        }
        saida.close();
        // Execute rights follow the archive's Unix mode, but the program and its helper get them
        // in any case: an entry without a mode would otherwise leave them impossible to start.
        const bool executavel = (modo & 0111) || nome == programa || nome == auxiliar;
        QFile::Permissions perm = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (executavel)
            perm |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QFile::setPermissions(alvo, perm);
        if (nome == programa)
            temPrograma = true;
    }
    if (!temPrograma) {
        *motivo = QStringLiteral("o arquivo recebido não contém o programa ") + programa + u'.';
        return false;
    }
    return true;
}

// Moves the extracted files into the program folder, the program file first aside to its
// backup name. On any failure every file is put back as it was and false returned.
bool InstalaAtualizacao(const QString &preparo, const QString &guarda, QString *motivo)
{
    const QString pasta = PastaPrograma();
    const QString programa = CaminhoProgramaAtual();
    const QString backup = CaminhoBackupPrograma();

    // Every file that is replaced or removed waits in the guard folder until the end.
    struct Troca { QString alvo, guardado; };
    std::vector<Troca> feitas;
    int n = 0;
    // Moves an existing file into the guard folder under a running number (1, 2, 3), so equal
    // names from different folders cannot collide. Having nothing to move counts as success.
    // exists() is false for a broken link, hence the second test.
    auto guardaArquivo = [&](const QString &alvo) {
        const QFileInfo existente(alvo);
        if (!existente.exists() && !existente.isSymLink())
            return true;
        const QString guardado = guarda + QStringLiteral("/%1").arg(++n);
        if (!QFile::rename(alvo, guardado))
            return false;
        feitas.push_back({alvo, guardado});
        return true;
    };
    // Goes backwards because a path can appear twice. A replaced file has an entry with its guard
    // name and a later one with none: the later one removes the new file, then the earlier one
    // brings the old file back. In the same way the program leaves the backup name before the
    // previous backup returns to it.
    auto desfaz = [&] {
        for (auto it = feitas.rbegin(); it != feitas.rend(); ++it) {
            QFile::remove(it->alvo);
            if (!it->guardado.isEmpty())
                QFile::rename(it->guardado, it->alvo);
        }
    };

    // The previous backup and update program go; the program file becomes the backup.
    bool ok = guardaArquivo(backup) && guardaArquivo(CaminhoAuxiliar());
    // QFile::rename does not replace an existing file, so this works only after the previous
    // backup has been moved away above.
    if (ok && QFile::exists(programa)) {
        ok = QFile::rename(programa, backup);
        if (ok)
            feitas.push_back({programa, backup}); // undone by renaming the backup back
    }
    if (!ok) {
        *motivo = QStringLiteral("não foi possível renomear ") + programa;
        desfaz();
        return false;
    }

    const QDir origem(preparo);
    // Hidden is needed for names that begin with a dot, which would otherwise be left behind.
    QDirIterator it(preparo, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString relativo = origem.relativeFilePath(arquivo);
        const QString alvo = pasta + relativo;
        ok = QDir().mkpath(QFileInfo(alvo).absolutePath()) && guardaArquivo(alvo);
        if (ok) {
            // Recorded before the rename and with no guarded file, so desfaz() also removes a
            // target that a failed move left behind. The file replaced, if there was one, has its
            // own entry from guardaArquivo.
            feitas.push_back({alvo, QString()});
            ok = QFile::rename(arquivo, alvo);
        }
        if (!ok) {
            *motivo = QStringLiteral("não foi possível colocar ") + relativo + QStringLiteral(" na pasta do programa.");
            desfaz();
            return false;
        }
    }
    QFile::remove(pasta + kArquivoZip);
    return true;
}

void ExecutaAuxiliar()
{
    // The swap moved the previous helper away, so one found after it came with the new archive.
    const QString auxiliar = CaminhoAuxiliar();
    if (QFile::exists(auxiliar))
        lancador().executaEEspera(auxiliar, {});
}

QString milhares(qint64 n)
{
    QString s = QString::number(n);
    // Commas go in from the right: 1234567 becomes 1234,567 and then 1,234,567. For a negative
    // number the bound is 1, so -123456 gives -123,456 with no comma after the sign.
    for (qsizetype i = s.size() - 3; i > (n < 0 ? 1 : 0); i -= 3)
        s.insert(i, u',');
    return s;
}

} // namespace

// ---- public ----

Configuracao leConfiguracao()
{
    IniFile ini(Pasta::noPrograma(QStringLiteral("padroes.ini")));
    ini.carrega();
    const QString secao = QStringLiteral("Atualizacao");
    Configuracao c;
    c.servidor = ini.le(secao, QStringLiteral("ServidorFTP"));
    bool ok = false;
    const int porta = ini.le(secao, QStringLiteral("PortaFTP")).toInt(&ok);
    // Only text that is not a number falls back to 21. A number out of range is kept and refused
    // later by ConectadoInternet().
    c.porta = ok ? porta : 21;
    c.usuario = ini.le(secao, QStringLiteral("UsuarioFTP"));
    c.senha = SenhaProtegida::desprotege(ini.le(secao, QStringLiteral("SenhaFTP")));
    c.chavePublica = QByteArray::fromBase64(ini.le(secao, QStringLiteral("ChavePublica")).toLatin1());
    c.autoridade = ini.le(secao, QStringLiteral("CertificadoCA"));
    const int limite = ini.le(secao, QStringLiteral("TempoLimite")).toInt(&ok);
    // Zero, negative or unreadable values leave the default of Configuracao in place; the same
    // goes for the lowest speed below.
    if (ok && limite > 0)
        c.limiteSegundos = limite;
    const int velocidade = ini.le(secao, QStringLiteral("VelocidadeMinima")).toInt(&ok);
    if (ok && velocidade > 0)
        c.velocidadeMinima = velocidade;
    return c;
}

// Compares part by part as numbers, a missing part counting as 0: "2.10" is newer than "2.9", and
// "2.1" equals "2.1.0". Text that is no version counts as 0, so an unreadable published number
// never leads to a download.
int comparaVersoes(const QString &a, const QString &b)
{
    const std::vector<quint64> pa = partesVersao(a), pb = partesVersao(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const quint64 x = i < pa.size() ? pa[i] : 0;
        const quint64 y = i < pb.size() ? pb[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// A path set in Contexto() wins over the default name. The program folder, the backup name and the
// helper's path all derive from this result.
QString CaminhoProgramaAtual()
{
    const QString c = Contexto().CaminhoPrograma;
    return c.isEmpty() ? Pasta::noPrograma(kNomePrograma) : c;
}

QString PastaPrograma() { return QFileInfo(CaminhoProgramaAtual()).absolutePath() + u'/'; }

// Puts _Backup before the last suffix: Quintarelo.exe gives Quintarelo_Backup.exe, and a name
// without a suffix gives Quintarelo_Backup.
QString CaminhoBackupPrograma()
{
    const QFileInfo f(CaminhoProgramaAtual());
    const QString sufixo = f.suffix().isEmpty() ? QString() : u'.' + f.suffix();
    return PastaPrograma() + f.completeBaseName() + QStringLiteral("_Backup") + sufixo;
}

QString CaminhoAuxiliar()
{
    const QString sufixo = QFileInfo(CaminhoProgramaAtual()).suffix();
    return PastaPrograma() + kNomeAuxiliar + (sufixo.isEmpty() ? QString() : u'.' + sufixo);
}

// A function left empty in l falls back to the real one, so a caller can replace just one of the
// two.
void defineLancador(Lancador l)
{
    const Lancador real = lancadorReal();
    lancador().executaEEspera = l.executaEEspera ? l.executaEEspera : real.executaEEspera;
    lancador().inicia = l.inicia ? l.inicia : real.inicia;
}

void restauraLancador() { lancador() = lancadorReal(); }

bool verificaAssinatura(const QString &arquivo, const QString &numero, const QByteArray &assinatura,
                        const QByteArray &chavePublica)
{
    // libsodium reads a fixed number of bytes from both buffers, so the lengths must be checked
    // first. A key or signature that is missing or cut short is refused here.
    if (chavePublica.size() != crypto_sign_PUBLICKEYBYTES || assinatura.size() != crypto_sign_BYTES)
        return false;
    // sodium_init gives 1 when it has run before, so only a negative result is a failure.
    if (sodium_init() < 0)
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    crypto_sign_state estado;
    crypto_sign_init(&estado);
    // The signed data is the version number, a line feed and the archive, so a signature made for
    // one number does not fit another. The number is taken exactly as read: "2.1" and "2.1.0"
    // differ here although comparaVersoes() finds them equal. Signing needs libsodium's multi-part
    // calls too, since its single-call signatures are not interchangeable with them.
    const QByteArray cabecalho = numero.toUtf8() + '\n';
    crypto_sign_update(&estado, reinterpret_cast<const unsigned char *>(cabecalho.constData()),
                       quint64(cabecalho.size()));
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    qint64 lidos = 0;
    // Reading in blocks of 65536 bytes keeps memory use the same for an archive of any size.
    while ((lidos = f.read(bloco.data(), bloco.size())) > 0)
        crypto_sign_update(&estado, reinterpret_cast<const unsigned char *>(bloco.constData()), quint64(lidos));
    if (lidos < 0)
        return false;
    return crypto_sign_final_verify(&estado, reinterpret_cast<const unsigned char *>(assinatura.constData()),
                                    reinterpret_cast<const unsigned char *>(chavePublica.constData()))
        == 0;
}

void IdFTP1WorkBegin()
{
    // Counted in KB so that an archive of several GB still fits the bar's int range.
    if (frmAtualizando)
        frmAtualizando->ProgressBar1->setMaximum(int(Contexto().TamanhoAtualizacao / 1024));
}

void IdFTP1Work(qint64 transmitidos)
{
    const qint64 tamanho = Contexto().TamanhoAtualizacao;
    if (tamanho == 0)
        return;
    // The transfer blocks the calling thread, so events are handled here to keep the window drawn.
    // The window pointer is read only afterwards, since handling events may change it.
    QCoreApplication::processEvents();
    if (!frmAtualizando)
        return;
    const qint64 total = tamanho / 1024;
    const qint64 feitos = transmitidos / 1024;
    // With 5,242,880 bytes expected and 2,621,440 received, this is 2560 of 5120 KB, or 50. An
    // archive under 1 KB gives a total of 0, and the test avoids dividing by it.
    const qint64 porcento = total > 0 ? qRound64(double(feitos) * 100.0 / double(total)) : 0;
    if (frmAtualizando->Label2)
        frmAtualizando->Label2->setText(QStringLiteral("Porcentagem: %1%").arg(porcento));
    if (frmAtualizando->Label3)
        frmAtualizando->Label3->setText(QStringLiteral("Transmitidos: ") + milhares(feitos) + QStringLiteral(" KB de ")
                                        + milhares(total) + QStringLiteral(" KB"));
    frmAtualizando->ProgressBar1->setValue(int(feitos));
}

// SemConexao, SemVersao and VersaoAtual are returned without a message; the other failures have
// been shown to the user by the time the function returns.
Resultado VerificaAtualizacao(QWidget *dono, const QString &versaoInstalada)
{
    const Configuracao cfg = leConfiguracao();
    if (!ConectadoInternet(cfg))
        return Resultado::SemConexao;
    SessaoFtp ftp(cfg);
    if (!ConectaFTP(ftp))
        return Resultado::ServidorInacessivel;
    VersaoPublicada publicada;
    if (!LeVersaoRemota(ftp, publicada))
        return Resultado::SemVersao;
    if (comparaVersoes(publicada.numero, versaoInstalada) <= 0)
        return Resultado::VersaoAtual;

    if (ftp.semTls())
        Mensagens::avisa(QStringLiteral("O servidor de atualização não oferece conexão segura (TLS): a atualização será "
                                        "baixada sem criptografia. A assinatura do arquivo será verificada antes da "
                                        "instalação."),
                         dono);
    JanelaEspera espera(dono, QStringLiteral("Aguarde, existe uma versão mais recente, o sistema será atualizado!"));
    espera->ProgressBar1->show();
    if (!BaixaAtualizacao(ftp))
        return Resultado::FalhaDownload;

    const QString zip = PastaPrograma() + kArquivoZip;
    // Comes before the archive is opened at all. The number passed is the text read from the
    // server, because the signature covers it.
    if (!verificaAssinatura(zip, publicada.numero, publicada.assinatura, cfg.chavePublica)) {
        QFile::remove(zip);
        Mensagens::erro(kNaoInstalada
                        + QStringLiteral("o arquivo recebido não tem a assinatura digital do fornecedor do sistema."));
        return Resultado::ArquivoRecusado;
    }

    // Everything is unpacked beside the program first; the program folder changes only
    // once the whole archive has been read and found sound.
    QTemporaryDir preparo(PastaPrograma() + QStringLiteral(".atualizacao-XXXXXX"));
    // Both folders lie inside the program folder, so moving files between them is normally a plain
    // rename on one disk. They are deleted with their contents when the function returns, which
    // also disposes of the replaced files.
    QTemporaryDir guarda(PastaPrograma() + QStringLiteral(".anterior-XXXXXX"));
    QString motivo;
    if (!preparo.isValid() || !guarda.isValid()) {
        QFile::remove(zip);
        Mensagens::erro(kNaoInstalada + QStringLiteral("não foi possível criar uma pasta temporária na pasta do programa."));
        return Resultado::FalhaInstalacao;
    }
    if (!extraiArquivo(zip, preparo.path(), &motivo)) {
        QFile::remove(zip);
        Mensagens::erro(kNaoInstalada + motivo);
        return Resultado::ArquivoRecusado;
    }
    if (!InstalaAtualizacao(preparo.path(), guarda.path(), &motivo)) {
        QFile::remove(zip);
        Mensagens::erro(kNaoInstalada + motivo + QStringLiteral(" A versão instalada foi mantida."));
        return Resultado::FalhaInstalacao;
    }
    // The helper runs to its end and is deleted before the new program starts, so the two do not
    // run at the same time.
    ExecutaAuxiliar();
    QFile::remove(CaminhoAuxiliar());
    lancador().inicia(CaminhoProgramaAtual(), {});
    return Resultado::Instalada;
}

} // namespace Atualizacao
