#pragma once
#include <QList>
#include <QString>
#include <QVariant>

// The chosen items of a plan kept in one text column (competences, resources, methodologies,
// assessment items): the keys of the chosen rows in decimal, joined by "," with no blank and
// no comma at the end ("3,7,12"). An empty text means nothing chosen; NULL means no choice was
// ever registered (QVariant::isNull of the stored value).
namespace ListaIds {

// The keys of a stored list, in stored order. A piece that is not a whole number above zero
// (blank, letters, "3.5", "-2") names no row and is skipped; NULL and "" give no keys.
QList<qint64> le(const QVariant &guardado);
// The text to store for these keys, in the order given; no keys give "".
QString escreve(const QList<qint64> &ids);

} // namespace ListaIds
