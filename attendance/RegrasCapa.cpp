/*
 * Turns a shift and the year's settings into lesson times, and a timetable row into its cell code
 * and teacher text.
 */
#include "RegrasCapa.h"

#include "CelulasQuadro.h"

namespace RegrasCapa {

QString colunasHorario(const QString &turno)
{
    if (turno.isEmpty())
        return {};
    switch (turno.at(0).toUpper().unicode()) {
    case u'M': return QStringLiteral("tm");
    case u'T':
    case u'V': return QStringLiteral("tt");
    case u'N': return QStringLiteral("tn");
    default: return {};
    }
}

QStringList horarios(const QString &turno, const QVariantMap &anoUnidade)
{
    QStringList r;
    // An empty prefix covers both a missing settings row and an unknown shift; the loop still
    // runs, so the list keeps its five entries.
    const QString prefixo = anoUnidade.isEmpty() ? QString() : colunasHorario(turno);
    for (int i = 1; i <= 5; ++i)
        r << (prefixo.isEmpty() ? QString() : anoUnidade.value(prefixo + QString::number(i)).toString());
    return r;
}

QString celula(const QString &diatempo) { return CelulasQuadro::valido(diatempo) ? diatempo : QString(); }

QString textoProfessor(const QString &apelido, const QString &professor)
{
    if (!apelido.trimmed().isEmpty())
        return apelido;
    return professor.left(LarguraProfessor);
}

} // namespace RegrasCapa
