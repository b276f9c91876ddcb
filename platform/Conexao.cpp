#include "Conexao.h"

#include <QSqlDatabase>

namespace Conexao {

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

void configura(QSqlDatabase &db, const ParametrosConexao &p)
{
    db.setHostName(p.servidor);
    db.setPort(p.porta);
    db.setDatabaseName(p.banco);
    db.setUserName(p.usuario);
    db.setPassword(p.senha);
    QString opcoes = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(p.limiteSegundos);
    if (!p.socket.isEmpty())
        opcoes += QStringLiteral(";UNIX_SOCKET=") + p.socket;
    db.setConnectOptions(opcoes);
}

} // namespace Conexao
