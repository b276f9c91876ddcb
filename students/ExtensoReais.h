#pragma once
#include <QString>

// The words of one group of three digit characters ("045" -> "QUARENTA E CINCO"), upper case
// without accents; empty for "000".
QString ExtensoGrupo(const QString &digitos);

// An amount of money in words, in reais and centavos ("UM MIL, QUINHENTOS REAIS E CINQUENTA
// CENTAVOS"). The amount is first rounded to whole centavos (half away from zero), and every
// test of the words is made on that rounded amount. Sign ignored; up to 999,999,999,999.99.
QString ExtensoReais(double valor);
