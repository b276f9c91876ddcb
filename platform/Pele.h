#pragma once
#include <QString>

// Skins are Qt style sheets (".qss") in the folder "skins" beside the program.
namespace Pele {
// Applies a style sheet file to the whole application; false when it cannot be read. The
// sheet names its pictures "pele:name" for files beside it.
bool aplicaArquivo(const QString &arquivo);
// Removes any skin.
void remove();
// The skin file of a skin name: program folder + "skins/" + name + ".qss".
QString arquivoDoNome(const QString &nome);
} // namespace Pele
