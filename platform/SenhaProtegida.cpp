#include "SenhaProtegida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sodium.h>

namespace SenhaProtegida {

namespace {

constexpr int kTamChave = crypto_secretbox_KEYBYTES;

bool iniciaSodium()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Reads the machine key, creating it (owner read/write only) on first use.
std::optional<QByteArray> chave(bool criar)
{
    if (!iniciaSodium())
        return std::nullopt;
    const QString caminho = arquivoChave();
    QFile f(caminho);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray k = f.readAll();
        if (k.size() != kTamChave)
            return std::nullopt;
        return k;
    }
    if (!criar)
        return std::nullopt;
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QByteArray k(kTamChave, '\0');
    randombytes_buf(k.data(), size_t(k.size()));
    // Create with restrictive permissions before the key is written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return std::nullopt;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(k) != k.size()) {
        f.close();
        f.remove();
        return std::nullopt;
    }
    f.close();
    return k;
}

std::optional<QString> abre(const QString &armazenado)
{
    const QByteArray dados = QByteArray::fromBase64(armazenado.trimmed().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (dados.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto k = chave(false);
    if (!k)
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(dados.constData());
    const auto *cifra = nonce + crypto_secretbox_NONCEBYTES;
    const qsizetype tamCifra = dados.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray claro(tamCifra - qsizetype(crypto_secretbox_MACBYTES), '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(claro.data()), cifra,
                                   static_cast<unsigned long long>(tamCifra), nonce,
                                   reinterpret_cast<const unsigned char *>(k->constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(claro);
}

} // namespace

QString arquivoChave()
{
    const QString env = qEnvironmentVariable("SORVANTECA_CHAVE");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/sorvanteca/maquina.chave");
}

std::optional<QString> protege(const QString &senha)
{
    const auto k = chave(true);
    if (!k)
        return std::nullopt;
    const QByteArray claro = senha.toUtf8();
    QByteArray saida(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(saida.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(claro.constData()),
                          static_cast<unsigned long long>(claro.size()), nonce,
                          reinterpret_cast<const unsigned char *>(k->constData()));
    return QString::fromLatin1(saida.toBase64());
}

QString desprotege(const QString &armazenado)
{
    if (armazenado.isEmpty())
        return armazenado;
    return abre(armazenado).value_or(armazenado);
}

bool estaProtegida(const QString &armazenado)
{
    return !armazenado.isEmpty() && abre(armazenado).has_value();
}

} // namespace SenhaProtegida
