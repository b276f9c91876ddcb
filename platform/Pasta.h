#pragma once
#include <QString>

// The program folder: where the programs find Pele.ini, their scripts, skins,
// "imagens" and "backup". Always ends with "/".
namespace Pasta {
QString programa();
// Tests and tools point the programs at another folder.
void definePrograma(const QString &pasta);
// Joins a name to the program folder.
QString noPrograma(const QString &nome);
} // namespace Pasta
