#include "TravaExecucao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

const QByteArray kPedido = QByteArrayLiteral("frente\n");

QString base(const QString &chave)
{
    const QByteArray h = QCryptographicHash::hash(chave.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    return TravaExecucao::pasta() + QStringLiteral("/sorvanteca-") + QString::fromLatin1(h);
}

} // namespace

TravaExecucao::TravaExecucao(QObject *pai) : QObject(pai) {}

TravaExecucao::~TravaExecucao() { solta(); }

QString TravaExecucao::chave(const QString &servidor, const QString &porta, const QString &banco)
{
    return servidor.trimmed().toLower() + u'\n' + porta.trimmed() + u'\n' + banco.trimmed();
}

QString TravaExecucao::pasta()
{
    // private to the user (XDG_RUNTIME_DIR, or a folder Qt makes for the user alone)
    QString p = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (p.isEmpty())
        p = QDir::tempPath();
    QDir().mkpath(p);
    return p;
}

bool TravaExecucao::toma(const QString &chave)
{
    solta();
    const QString nome = base(chave);
    auto lock = std::make_unique<QLockFile>(nome + QStringLiteral(".trava"));
    // held for the whole run: only a copy that is no longer running leaves it stale
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            return true;   // the folder cannot hold a lock: nothing to compare with, the run goes on
        QLocalSocket s;
        s.connectToServer(nome + QStringLiteral(".sock"));
        if (s.waitForConnected(2000)) {
            s.write(kPedido);
            s.waitForBytesWritten(2000);
            s.disconnectFromServer();
        }
        return false;
    }
    m_lock = std::move(lock);
    m_servidor = new QLocalServer(this);
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    // a socket left by a copy that ended without removing it (the lock says none runs now)
    QLocalServer::removeServer(nome + QStringLiteral(".sock"));
    m_servidor->listen(nome + QStringLiteral(".sock"));
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *c = m_servidor->nextPendingConnection()) {
            connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
            auto le = [this, c] {
                if (c->canReadLine() && c->readLine() == kPedido)
                    emit trazerParaFrente();
            };
            connect(c, &QLocalSocket::readyRead, this, le);
            le();
        }
    });
    return true;
}

void TravaExecucao::solta()
{
    if (m_servidor) {
        m_servidor->close();
        delete m_servidor;
        m_servidor = nullptr;
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}
