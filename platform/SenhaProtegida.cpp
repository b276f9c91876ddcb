/*
 * Seals and opens passwords with libsodium's secretbox, under a key read from a file. The sealed
 * text is a prefix and then the base64 of nonce, authentication tag and ciphertext; protege()
 * builds that layout and abreCom() takes it apart. abre() chooses the key by the prefix and
 * reports the form it found, and leDoIni() acts on that report to store a value sealed. The key is
 * not cached, so sealing and opening read it from disk again.
 */
#include "SenhaProtegida.h"

#include "IniFile.h"
#include "Pasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sodium.h>
#include <unistd.h>

namespace SenhaProtegida {

namespace {

constexpr int kTamChave = crypto_secretbox_KEYBYTES;
const QString kPrefixo = QStringLiteral("selado:");

bool iniciaSodium()
{
    // The static runs sodium_init() once, even with several threads; it returns 1 when already
    // initialised, so only a negative result is a failure.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

std::optional<QByteArray> leChave(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than a key, so that a longer file is noticed: a 40-byte file yields
    // 33 bytes and is refused, as is one of 20.
    QByteArray k = f.read(kTamChave + 1);
    if (k.size() != kTamChave)
        return std::nullopt;
    return k;
}

// Reads the installation key, creating it on first use: read and write for its owner, read for
// the group of the folder it lies in (the group of the program's users), nothing for others.
std::optional<QByteArray> chave(bool criar)
{
    if (!iniciaSodium())
        return std::nullopt;
    const QString caminho = arquivoChave();
    QFile f(caminho);
    // An existing file is never replaced, even when it can't be read: a new key would leave the
    // values sealed with the old one impossible to open.
    if (f.exists())
        return leChave(caminho);
    if (!criar)
        return std::nullopt;
    const QString pasta = QFileInfo(caminho).absolutePath();
    QDir().mkpath(pasta);
    QByteArray k(kTamChave, '\0');
    randombytes_buf(k.data(), size_t(k.size()));
    // Restrictive permissions before the key is written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return std::nullopt;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Qt gives -2 when the group is unknown; uid_t(-1) leaves the owner unchanged. The group's
    // read bit is added only after this step.
    if (const uint grupo = QFileInfo(pasta).groupId(); grupo != uint(-2))
        (void)::fchown(f.handle(), uid_t(-1), gid_t(grupo)); // a group this user is not in: kept as it is
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // write() may only fill the file's buffer, so flush() is what shows a full disk. A partial
    // file is removed, or later calls would find it and fail on its size.
    if (f.write(k) != k.size() || !f.flush()) {
        f.close();
        f.remove();
        return std::nullopt;
    }
    f.close();
    return k;
}

// Key of earlier versions, one per user of the machine; only read, to seal its values anew.
std::optional<QByteArray> chaveAntiga()
{
    if (!iniciaSodium())
        return std::nullopt;
    return leChave(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                   + QStringLiteral("/sorvanteca/maquina.chave"));
}

std::optional<QString> abreCom(const QByteArray &dados, const std::optional<QByteArray> &k)
{
    // The shortest sealed value is 24 bytes of nonce and 16 of tag, an empty password. Anything
    // shorter would give a negative size below; 46 bytes give 22 of tag and ciphertext, and 6 of
    // text.
    if (!k || dados.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(dados.constData());
    const auto *cifra = nonce + crypto_secretbox_NONCEBYTES;
    const qsizetype tamCifra = dados.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray claro(tamCifra - qsizetype(crypto_secretbox_MACBYTES), '\0');
    // The tag is checked before decrypting, so another key or a changed byte gives a failure, not
    // garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(claro.data()), cifra,
                                   static_cast<unsigned long long>(tamCifra), nonce,
                                   reinterpret_cast<const unsigned char *>(k->constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(claro);
}

QByteArray base64(const QString &texto)
{
    // Text that is not base64 gives an empty array, which abreCom() then refuses by its length.
    return QByteArray::fromBase64(texto.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
}

} // namespace

QString arquivoChave()
{
    const QString env = qEnvironmentVariable("SORVANTECA_CHAVE");
    if (!env.isEmpty())
        return env;
    return Pasta::noPrograma(QStringLiteral("instalacao.chave"));
}

std::optional<QString> protege(const QString &senha)
{
    const auto k = chave(true);
    if (!k)
        return std::nullopt;
    const QByteArray claro = senha.toUtf8();
    QByteArray saida(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(saida.data());
    // A nonce must not repeat under one key. It is drawn anew and stored in front, so sealing the
    // same password twice gives different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(claro.constData()),
                          static_cast<unsigned long long>(claro.size()), nonce,
                          reinterpret_cast<const unsigned char *>(k->constData()));
    return kPrefixo + QString::fromLatin1(saida.toBase64());
}

Lida abre(const QString &armazenado)
{
    Lida r;
    // A prefixed value never falls through to the cases below, so sealed text is not taken for a
    // password.
    if (armazenado.startsWith(kPrefixo)) {
        if (const auto s = abreCom(base64(armazenado.mid(kPrefixo.size())), chave(false))) {
            r.senha = *s;
            r.forma = Forma::Selada;
        } else {
            r.forma = Forma::Ilegivel;
        }
        return r;
    }
    // Without the prefix, the value is either sealed with the earlier key or clear; the tag tells
    // them apart.
    if (const auto s = abreCom(base64(armazenado), chaveAntiga())) {
        r.senha = *s;
        r.forma = Forma::Selada;
        r.selarDeNovo = true;
        return r;
    }
    r.senha = armazenado;
    r.selarDeNovo = !armazenado.isEmpty();
    return r;
}

QString desprotege(const QString &armazenado) { return abre(armazenado).senha; }

bool estaProtegida(const QString &armazenado) { return abre(armazenado).forma == Forma::Selada; }

QString mensagemIlegivel(const QString &onde)
{
    return QStringLiteral("A senha protegida em %1 não pode ser aberta com a chave desta instalação (%2): "
                          "a chave é outra ou não pode ser lida por este usuário.\n"
                          "Grave a senha novamente em claro; ela será protegida na próxima entrada.")
        .arg(onde, QDir::toNativeSeparators(arquivoChave()));
}

Lida leDoIni(IniFile &ini, const QString &secao, const QString &chave, bool *mudou)
{
    const Lida r = abre(ini.le(secao, chave));
    if (r.selarDeNovo) {
        // If sealing fails, the stored value stays as it was and the password is still returned.
        // *mudou is never set to false, so the caller initialises it and can share it among
        // several reads.
        if (const auto selada = protege(r.senha)) {
            ini.escreve(secao, chave, *selada);
            if (mudou)
                *mudou = true;
        }
    }
    return r;
}

} // namespace SenhaProtegida
