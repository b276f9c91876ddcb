#pragma once
// Where the program saves the spreadsheets, word-processor documents and exports a user asks
// for: the subfolder "Sorvanteca" of the user's documents folder, made when missing (the
// program's own folder may be read-only). One file is written whole under a temporary name and
// renamed over its final name, so an older file of that name is never half overwritten.
//
//   QString erro;
//   const QString arquivo = PastaDocumentos::arquivo(nomeAluno + ".odt", &erro);
//   if (arquivo.isEmpty() || !PastaDocumentos::grava(arquivo, dados, &erro)) { Mensagens::erro(erro); return; }
//   PastaDocumentos::anuncia(PastaDocumentos::Tipo::Documento, arquivo, janela);

#include <QByteArray>
#include <QString>

class QWidget;

namespace PastaDocumentos {

// The folder (not made here).
QString pasta();

// A name made safe for a file of that folder: separators, control characters and the
// characters a file system refuses become "_"; blanks at the ends go; an empty name, "." or
// ".." becomes `padrao`.
QString nomeSeguro(const QString &nome, const QString &padrao = QStringLiteral("documento"));

// The path of the file `nome` (made safe) inside the folder, which is made when missing.
// Empty, with the folder and the reason in Portuguese, when the folder cannot be made.
QString arquivo(const QString &nome, QString *erro);

// Writes `dados` to `caminho` through a temporary file renamed at the end. False, with the
// path and the reason in Portuguese, when the file cannot be written; nothing then is under
// the final name that was not there before.
bool grava(const QString &caminho, const QByteArray &dados, QString *erro);

// The reason, in Portuguese, for a system error number met while writing a file.
QString motivoSistema(int numero);

enum class Tipo { Planilha, Documento };

// Opens the saved file with the desktop's default application; when the desktop has none, says
// where it is ("Planilha gravada em <caminho>" / "Documento gravado em <caminho>").
void anuncia(Tipo tipo, const QString &caminho, QWidget *pai);

} // namespace PastaDocumentos
