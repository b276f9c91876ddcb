#pragma once
#include <QString>

// The one order of names kept in memory, the order the database server's collation gives the
// same names: accents and letter case ignored ("ÁLVARO", "álvaro" and "ALVARO" are the same
// name and come before "ANA"), trailing blanks ignored, other characters by their code. A
// list sorted here matches the same list sorted by the server's "order by".
namespace OrdemNomes {

// The text the comparison sees: each letter without its accent, in upper case; no trailing blanks.
QString chave(const QString &nome);
// <0, 0 or >0 as a sorts before, with or after b.
int compara(const QString &a, const QString &b);
inline bool menor(const QString &a, const QString &b) { return compara(a, b) < 0; }

} // namespace OrdemNomes
