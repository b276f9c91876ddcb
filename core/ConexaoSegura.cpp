/*
 * Decides whether a database server counts as local, picks the authority file, and proves a
 * server's identity with one trial connection that is closed again at once.
 */
#include "ConexaoSegura.h"

#include <QFileInfo>
#include <mysql.h>

namespace ConexaoSegura {

bool servidorLocal(const QString &servidor)
{
    const QString s = servidor.trimmed().toLower();
    return s.isEmpty() || s == QLatin1String("localhost") || s == QLatin1String("127.0.0.1") || s == QLatin1String("::1")
        || s.startsWith(u'/');
}

QString arquivoAutoridade(const QString &configurado)
{
    if (!configurado.trimmed().isEmpty())
        return configurado.trimmed();
    return QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
}

bool verificaCertificado(const ParametrosConexao &p, const QString &autoridade, QString *erro)
{
    // Checked first so that an unreadable file is reported by its path and no connection is tried.
    if (!QFileInfo(autoridade).isReadable()) {
        if (erro)
            *erro = QStringLiteral("arquivo de autoridade ilegível: ") + autoridade;
        return false;
    }
    MYSQL *m = mysql_init(nullptr);
    if (!m)
        return false;
    const my_bool sim = 1;
    const unsigned int limite = unsigned(p.limiteSegundos);
    const QByteArray ca = autoridade.toLocal8Bit();
    // Options take effect only when set between mysql_init and mysql_real_connect.
    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &limite);
    mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &sim);
    mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &sim);
    mysql_optionsv(m, MYSQL_OPT_SSL_CA, ca.constData());
    const QByteArray servidor = p.servidor.toUtf8();
    const QByteArray usuario = p.usuario.toUtf8();
    const QByteArray senha = p.senha.toUtf8();
    const bool ok = mysql_real_connect(m, servidor.constData(), usuario.constData(), senha.constData(), nullptr,
                                       unsigned(p.porta), nullptr, 0)
        != nullptr;
    if (!ok && erro)
        *erro = QString::fromUtf8(mysql_error(m));
    // Must come after mysql_error, whose text belongs to the handle being freed here.
    mysql_close(m);
    return ok;
}

} // namespace ConexaoSegura
