#include "Conexao.h"

#include "Banco.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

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
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(EsperaTravaSegundos)))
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
    if (!db.open()) {
        if (erro)
            *erro = MensagemBanco(db.lastError());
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

} // namespace Conexao
