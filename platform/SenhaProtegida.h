#pragma once
#include <QString>
#include <optional>

class IniFile;

// Protection of the passwords kept in the settings files (Pele.ini, Configura.cfg, padroes.ini).
// A password is sealed with the installation's secret key, a file beside the program that only
// the users who run it can read (its owner and the group of the program folder), and stored as
// "selado:" followed by base64 text. Every user of a workstation reads the same files.
namespace SenhaProtegida {

// File that holds the installation key: $SORVANTECA_CHAVE when set, else "instalacao.chave" in
// the program folder.
QString arquivoChave();

// Seals a password; empty when the installation key cannot be read or created.
std::optional<QString> protege(const QString &senha);

enum class Forma
{
    Clara,    // typed into the file by hand (or empty)
    Selada,   // sealed, and opened with the installation key
    Ilegivel, // sealed, but the installation key cannot open it (another key, or none readable)
};

struct Lida
{
    QString senha; // empty when the value cannot be opened
    Forma forma = Forma::Clara;
    bool selarDeNovo = false; // clear, or sealed in an older form: to be sealed again
};

// Reads a stored value.
Lida abre(const QString &armazenado);

// The password of a stored value: unsealed, or as it stands when clear; empty when it cannot be opened.
QString desprotege(const QString &armazenado);

// True when the value is sealed and the installation key opens it.
bool estaProtegida(const QString &armazenado);

// The message for a sealed value that cannot be opened; "onde" names the file and key.
QString mensagemIlegivel(const QString &onde);

// Reads the password kept under a key of an INI file; a clear one is sealed in place (the caller
// writes the file when *mudou is set).
Lida leDoIni(IniFile &ini, const QString &secao, const QString &chave, bool *mudou);

} // namespace SenhaProtegida
