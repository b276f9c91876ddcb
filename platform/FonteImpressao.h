#pragma once
#include <QFont>
#include <QString>

// The font a layout asks for by the family name it was drawn with. Where the machine lacks the
// family, the closest look is taken: "Arial" is served by its metric twin (Liberation Sans,
// which fontconfig stands in for it), and "Arial Rounded MT Bold", a bold face of its own, by
// a bold sans of the same size. Text is laid out without ligatures, as the engine's own font,
// so a PDF reads and searches as typed.
//
//   t.texto("lbTitulo", "CERTIFICADO", {0, 0, 0, 10}).fonte(FonteImpressao("Arial Rounded MT Bold", 20));
QFont FonteImpressao(const QString &familia, double pontos, bool negrito = false);

// The width in millimetres of a text written in the font, as a page lays it out (at the
// resolution of a printed page, not of the screen).
double LarguraTextoMm(const QString &texto, const QFont &fonte);
