#pragma once
// Reading an .xlsx file back in tests: the parts of the package (unzip), the first sheet's
// cells with their text, kind (shared string, inline string, number, formula), fill, font,
// alignment and border, the merged ranges, the column widths and the row heights.
//
//   const PlanilhaLida p(arquivo);
//   QVERIFY2(p.ok(), qPrintable(p.erro));
//   QCOMPARE(p.texto("A1"), QStringLiteral("Escola: ..."));
//   QVERIFY(!p.celula("B5").formula);
//   QCOMPARE(p.celula("B5").corFonte, QStringLiteral("FF0000"));
//   QCOMPARE(p.alturas.value(2), 50.25);
// Texts come back as the spreadsheet program reads them: "_x000D_" is a carriage return.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

struct CelulaLida
{
    QString texto;
    QString tipo;          // the "t" attribute: "s" shared string, "inlineStr", "str", "" number
    bool formula = false;  // the cell holds a formula (<f>)
    QString fundo;         // solid fill as "RRGGBB" (upper case), empty without fill
    bool borda = false;    // a border on the four sides
    QString linhaBorda;    // the line of the four sides when it is one ("thin", "mediumDashed", ...)
    QString corBorda;      // its colour as "RRGGBB" when the four sides have one, empty otherwise
    QString corFonte;      // the font's colour as "RRGGBB", empty when the font has none
    bool negrito = false;
    bool quebra = false;   // the text wraps in the cell
    QString horizontal;    // the alignment as stored ("center", "right", ...), empty when none
    QString vertical;      // "top", "center", ..., empty when none
};

class PlanilhaLida
{
public:
    explicit PlanilhaLida(const QString &arquivo);

    bool ok() const { return erro.isEmpty(); }
    CelulaLida celula(const QString &ref) const { return celulas.value(ref); }
    QString texto(const QString &ref) const { return celulas.value(ref).texto; }
    // One part of the package as it is stored ("xl/worksheets/sheet1.xml"); empty when missing.
    static QByteArray parte(const QString &arquivo, const QString &nome);

    QString erro;
    QString nomeAba;                    // the first sheet's name
    QHash<QString, CelulaLida> celulas; // "A1" -> cell
    QStringList mesclas;                // "A1:C1", in the order stored
    QMap<int, double> larguras;         // column (1 = A) -> width as stored
    QMap<int, double> alturas;          // row (1 = first) -> height, for rows given one
    QByteArray xmlAba;                  // the first sheet as stored
};
