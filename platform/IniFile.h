#pragma once
#include <QString>
#include <QStringConverter>
#include <QStringList>

// A settings file written by hand (Pele.ini, Configura.cfg, padroes.ini), read as text.
// UTF-8 (with or without a byte-order mark), UTF-16 with a byte-order mark, or the Latin-1
// of older editors. A file that is not text (control bytes), larger than any settings
// file can be, or with a line far longer than any setting is refused without being read
// whole, and is never written back.
struct TextoConfiguracao
{
    enum class Estado { Lido, Ausente, Recusado };
    enum class Codificacao { Utf8, Utf8ComMarca, Utf16LE, Utf16BE, Latin1 };

    Estado estado = Estado::Ausente;
    Codificacao codificacao = Codificacao::Utf8;
    QString texto;
    QString motivo; // why it was refused, in Portuguese

    static constexpr qint64 limiteBytes = 1 << 20;
    static constexpr int limiteLinha = 4096;

    static TextoConfiguracao le(const QString &caminho);
    // The same checks on bytes already in memory.
    static TextoConfiguracao deBytes(const QByteArray &bytes);
    // The bytes of a text in the given encoding (with its byte-order mark where it had one).
    static QByteArray codifica(const QString &texto, Codificacao c);
    // "O arquivo Pele.ini não pôde ser lido: <motivo>. Ele está em <pasta> e foi mantido como está."
    static QString mensagem(const QString &caminho, const QString &motivo);
};

// An INI file whose section and key names are matched without regard to case.
// Writing a key keeps every other line of the file as it was (comments, order,
// unknown sections) and its encoding, so several programs can share one file.
class IniFile
{
public:
    explicit IniFile(QString caminho);

    // Reads the file; a missing file is an empty one. Returns false when an existing file
    // cannot be read or is not understood (erro() says why); such a file is never written.
    bool carrega();
    // Writes the file back; false when it cannot be written or was refused when read.
    bool grava() const;
    // The Portuguese message of a file that could not be read, naming it and its folder.
    const QString &erro() const { return m_erro; }

    QString le(const QString &secao, const QString &chave, const QString &padrao = QString()) const;
    bool existe(const QString &secao, const QString &chave) const;
    void escreve(const QString &secao, const QString &chave, const QString &valor);

    const QString &caminho() const { return m_caminho; }
    QString texto() const;

private:
    int linhaDaSecao(const QString &secao) const;
    int linhaDaChave(int linhaSecao, const QString &chave) const;

    QString m_caminho;
    QStringList m_linhas;
    QString m_erro;
    bool m_recusado = false;
    TextoConfiguracao::Codificacao m_codificacao = TextoConfiguracao::Codificacao::Utf8;
};

// Reads one value and writes it back at once: for the few places that touch a single key.
QString leIni(const QString &caminho, const QString &secao, const QString &chave, const QString &padrao = QString());
bool escreveIni(const QString &caminho, const QString &secao, const QString &chave, const QString &valor);

// Checks the server and port of a settings file: empty when both can be used, else the
// value that cannot, as `Porta="33o6" não é um número de porta`.
QString valorConexaoInvalido(const QString &servidor, const QString &porta);
