#include "ListaIds.h"

#include <QStringList>

namespace ListaIds {

QList<qint64> le(const QVariant &guardado)
{
    QList<qint64> ids;
    if (guardado.isNull())
        return ids;
    const QStringList pedacos = guardado.toString().split(u',', Qt::SkipEmptyParts);
    for (const QString &p : pedacos) {
        bool ok = false;
        const qint64 id = p.trimmed().toLongLong(&ok);
        if (ok && id > 0)
            ids << id;
    }
    return ids;
}

QString escreve(const QList<qint64> &ids)
{
    // "" and not a null text: a null one could be bound as NULL, which means "never registered"
    QString texto(QLatin1String(""));
    QStringList pedacos;
    pedacos.reserve(ids.size());
    for (qint64 id : ids)
        pedacos << QString::number(id);
    texto += pedacos.join(u',');
    return texto;
}

} // namespace ListaIds
