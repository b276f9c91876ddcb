#include "FonteImpressao.h"

#include <QFontDatabase>

QFont FonteImpressao(const QString &familia, double pontos, bool negrito)
{
    static const QString arredondada = QStringLiteral("Arial Rounded MT Bold");
    QFont f(familia);
    if (familia.compare(arredondada, Qt::CaseInsensitive) == 0) {
        // the family is itself the bold weight; without it, a bold sans
        if (!QFontDatabase::hasFamily(arredondada))
            f = QFont(QStringLiteral("Arial"));
        negrito = true;
    }
    f.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}
