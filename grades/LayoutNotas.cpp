/*
 * Builds a report whose default font has the requested point size, and writes chosen school-record
 * columns onto a band, each as text in its own rectangle.
 */
#include "LayoutNotas.h"

namespace LayoutNotas {

std::unique_ptr<Relatorio> novo(const QString &nome, double pontos)
{
    auto r = std::make_unique<Relatorio>(nome);
    QFont fonte;
    fonte.setPointSizeF(pontos);
    r->fontePadrao(fonte);
    return r;
}

void camposEscola(Relatorio::Banda &banda, const QVariantMap &escola, std::initializer_list<CampoEscola> campos)
{
    for (const CampoEscola &c : campos) {
        const QString coluna = QLatin1String(c.coluna);
        banda.texto(coluna, escola.value(coluna).toString(), c.mm);
    }
}

} // namespace LayoutNotas
