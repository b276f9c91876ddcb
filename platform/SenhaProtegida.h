#pragma once
#include <QString>
#include <optional>

// Protection of the database passwords kept in Pele.ini.
// The password is sealed with a secret key kept in a file of this machine that only its
// owner can read, and stored as base64 text. A value that cannot be unsealed is taken
// as a password typed into the file by hand.
namespace SenhaProtegida {

// File that holds the machine key: $SORVANTECA_CHAVE when set, else the user's
// configuration folder + "sorvanteca/maquina.chave".
QString arquivoChave();

// Seals a password; empty when the machine key cannot be read or created.
std::optional<QString> protege(const QString &senha);

// Unseals a stored value; a value that is not sealed with this machine's key comes back as it is.
QString desprotege(const QString &armazenado);

// True when the value is sealed with this machine's key.
bool estaProtegida(const QString &armazenado);

} // namespace SenhaProtegida
