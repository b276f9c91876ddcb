#pragma once
// Reading prints back in tests: the PDF as a person reads it (pdftotext), its embedded
// pictures (pdfimages), the items of a layout by id, and a long document's items compared
// with a reviewed reference list kept beside the tests.
//
//   const auto itens = lista->itens();
//   QCOMPARE(ApoioImpressao::porId(itens).value("Professor"), (QStringList{"ANA", "BRUNO"}));
//   const QString diferencas = ApoioImpressao::confereReferencia(itens, "core/referencias/lista.txt");
//   QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));

#include "Relatorio.h"

#include <QColor>
#include <QHash>
#include <QStringList>

namespace ApoioImpressao {

// The pages of a PDF as `pdftotext -layout` gives them (empty when it cannot be read).
QStringList paginasPdf(const QString &arquivo);
// The whole text of a PDF, pages one after the other.
QString textoPdf(const QString &arquivo);
// The pictures a PDF holds (image objects, as `pdfimages -list` lists them), however many
// times each is drawn; -1 when the file cannot be read. `desenhos`: how many times pictures
// are drawn on its pages.
int imagensPdf(const QString &arquivo, int *desenhos = nullptr);

// The texts of the items, by id, in the order drawn.
QHash<QString, QStringList> porId(const QList<Relatorio::Desenhado> &itens);
// The items of one id, in the order drawn.
QList<Relatorio::Desenhado> comId(const QList<Relatorio::Desenhado> &itens, const QString &id);

// The texts and the colours of the items of one id in one document of a bundle, in the order drawn.
QStringList textosNoDocumento(const QList<Relatorio::Desenhado> &itens, const QString &id, int documento = 0);
QList<QColor> coresNoDocumento(const QList<Relatorio::Desenhado> &itens, const QString &id, int documento = 0);

// A small PNG picture of one colour.
QByteArray png(int largura, int altura, QColor cor = Qt::darkBlue);

// Compares the items of a print with the reference list in the file `referencia` (a path
// under tests/, "core/referencias/lista.txt"): one line per item, "page | id | left edge in
// mm | text", followed by " | #rrggbb" for an item drawn in a colour other than black; line
// breaks of a text written as "\n". The texts of the `variaveis` ids (the
// time and date of printing) are written as "*". Returns "" when every line matches, else
// the lines that differ, with their line numbers, as a reviewer reads a diff.
// With SORVANTECA_GRAVA_REFERENCIAS=1 in the environment the file is written from the items
// instead, for review before it is committed.
QString confereReferencia(const QList<Relatorio::Desenhado> &itens, const QString &referencia,
                          const QStringList &variaveis = {QStringLiteral("lbData"), QStringLiteral("lbHora")});

} // namespace ApoioImpressao
