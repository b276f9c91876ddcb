#pragma once
#include <QDate>
#include <QString>

// Date parts and dates in words, in Portuguese.

int DiaDaData(const QDate &data);   // 1 to 31
int AnoDaData(const QDate &data);   // four-digit year
// "Janeiro" to "Dezembro"; empty for an invalid date.
QString MesExtenso(const QDate &data);
// The date n days later (n may be negative).
QDate SomaDias(int dias, const QDate &data);
// "7 de Março de 2022": day without leading zero, month name, four-digit year; empty for an invalid date.
QString DataExtenso(const QDate &data);
