#pragma once
#include <QString>
#include <QStringList>

// An INI file whose section and key names are matched without regard to case.
// Writing a key keeps every other line of the file as it was (comments, order,
// unknown sections), so several programs can share one file.
class IniFile
{
public:
    explicit IniFile(QString caminho);

    // Reads the file; a missing file is an empty one. Returns false only when
    // an existing file cannot be read.
    bool carrega();
    // Writes the file back; false when it cannot be written.
    bool grava() const;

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
};

// Reads one value and writes it back at once: for the few places that touch a single key.
QString leIni(const QString &caminho, const QString &secao, const QString &chave, const QString &padrao = QString());
bool escreveIni(const QString &caminho, const QString &secao, const QString &chave, const QString &valor);
