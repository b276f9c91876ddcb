#pragma once
#include <QString>

// Texts kept in the old rich-text format ("{\rtf..."): memo values of older versions.
// Reading them gives the text a person sees: paragraphs and line breaks, tabs, accented
// letters (\'e3, \u227?); control words, font and colour tables, pictures and other
// destinations are left out.

inline bool ehRtf(const QString &texto) { return texto.startsWith(QLatin1String("{\\rtf")); }

// The plain text of an RTF text.
QString textoDeRtf(const QString &rtf);
