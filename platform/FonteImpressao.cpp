/*
 * Builds fonts for printed layouts, with a substitute for one family, and measures text in
 * millimetres.
 */
#include "FonteImpressao.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

QFont FonteImpressao(const QString &familia, double pontos, bool negrito)
{
    static const QString arredondada = QStringLiteral("Arial Rounded MT Bold");
    QFont f(familia);
    if (familia.compare(arredondada, Qt::CaseInsensitive) == 0) {
        // the family is itself the bold weight; without it, a bold sans
        if (!QFontDatabase::hasFamily(arredondada))
            f = QFont(QStringLiteral("Arial"));
        // Overrides the caller's false, both for the family itself and for its Arial substitute.
        negrito = true;
    }
    f.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

double LarguraTextoMm(const QString &texto, const QFont &fonte)
{
    // The single-pixel image only lends its 1200 dpi to the metrics: an advance of 600 gives 12.7
    // mm.
    static const QImage pagina = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(qRound(1200 / 0.0254));
        i.setDotsPerMeterY(qRound(1200 / 0.0254));
        return i;
    }();
    return QFontMetricsF(fonte, &pagina).horizontalAdvance(texto) * 25.4 / 1200;
}
