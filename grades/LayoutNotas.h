#pragma once
#include "Relatorio.h"

#include <QRectF>
#include <QVariantMap>
#include <initializer_list>
#include <memory>

// Pieces the grade prints lay out alike.
namespace LayoutNotas {

// A report with the default font of the given size.
std::unique_ptr<Relatorio> novo(const QString &nome, double pontos);

// A column of the school record printed where the layout puts it; the item's id is the column's name.
struct CampoEscola
{
    const char *coluna;
    QRectF mm;
};
void camposEscola(Relatorio::Banda &banda, const QVariantMap &escola, std::initializer_list<CampoEscola> campos);

} // namespace LayoutNotas
