#pragma once
// Word-processor documents (.odt) saved in the documents folder (PastaDocumentos), in place of
// driving a word processor. Either a template is filled (its markers replaced by text), or a
// QTextDocument built by the program is written as it stands. Either way the file is written
// whole under a temporary name and renamed over its final name: a failed save leaves nothing
// half written, and an older file of that name stays as it was.
//
//   QString erro;
//   const QString arquivo = PastaDocumentos::arquivo(nomeAluno + QStringLiteral(".odt"), &erro);
//   if (arquivo.isEmpty()
//       || !DocumentoOdt::preenche(modelo, {{QStringLiteral("@aluno"), nomeAluno}}, arquivo, &erro)) {
//       Mensagens::erro(erro);
//       return;
//   }
//   PastaDocumentos::anuncia(PastaDocumentos::Tipo::Documento, arquivo, janela);
//
//   QTextDocument doc;                 // built with QTextCursor, fonts, alignment...
//   if (!DocumentoOdt::grava(doc, arquivo, &erro)) Mensagens::erro(erro);

#include <QList>
#include <QString>
#include <utility>

class QTextDocument;

namespace DocumentoOdt {

// A marker of the template and the text that takes its place.
using Marcas = QList<std::pair<QString, QString>>;

// Copies the template `modelo` (an .odt) to `caminho`, every marker in its text (content.xml)
// replaced by its value in one left-to-right pass: a value is written as text (escaped for XML,
// never read as markup) and is not searched for markers again. Where two markers start at one
// place the longer wins. False, with the reason in Portuguese, when the template is missing or
// is not an .odt, or when the file cannot be written; nothing is then written.
bool preenche(const QString &modelo, const Marcas &marcas, const QString &caminho, QString *erro);

// Writes `documento` as an .odt to `caminho`. False, with the reason in Portuguese, otherwise.
bool grava(const QTextDocument &documento, const QString &caminho, QString *erro);

// `texto` as it goes into an .odt's XML: markup characters escaped, characters that XML cannot
// hold dropped.
QString textoXml(const QString &texto);

} // namespace DocumentoOdt
