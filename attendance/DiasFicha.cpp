/*
 * Builds a year's attendance table one row per calendar day, then sums and formats it. A row's
 * index is its distance from 1 January, which lets the marks be added straight to their day.
 * Lessons attended come last, because they need the day's complete absences; the totals and cell
 * texts read the finished rows.
 */
#include "DiasFicha.h"

#include "Numeros.h"
#include "RegrasChamada.h"

#include <QHash>

namespace DiasFicha {

QList<Dia> monta(int ano, const QList<Periodo> &periodos, const QSet<QDate> &feriados, const AulasPorDia &aulas,
                 const QList<Marca> &marcas)
{
    const QDate inicio(ano, 1, 1), fim(ano, 12, 31);
    QList<Dia> dias;
    if (!inicio.isValid())
        return dias;
    dias.reserve(int(inicio.daysTo(fim)) + 1);
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) {
        bool noPeriodo = false;
        for (const Periodo &p : periodos)
            noPeriodo = noPeriodo || (p.de.isValid() && p.ate.isValid() && d >= p.de && d <= p.ate);
        const int semana = RegrasChamada::diaDaSemana(d);
        Dia dia;
        dia.data = d;
        // The first match wins: a holiday falling on a Sunday inside a period stays "DO", and
        // outside the periods it is "NL".
        dia.tipo = !noPeriodo               ? NaoLetivo
                   : semana == 1            ? Domingo
                   : semana == 7            ? Sabado
                   : feriados.contains(d)   ? Feriado
                                            : Letivo;
        dias << dia;
    }
    // the day's absences and remarks, every row of the day
    for (const Marca &m : marcas) {
        // Keeps the index below within the list; an invalid date compares lower than any valid one
        // and is skipped too.
        if (m.data < inicio || m.data > fim)
            continue;
        Dia &dia = dias[int(inicio.daysTo(m.data))];
        dia.faltas += m.faltas;
        if (!m.observacao.isEmpty())
            dia.observacao += (dia.observacao.isEmpty() ? QString() : QStringLiteral("; ")) + m.observacao;
    }
    // With 4 lessons and 1 absence the day gets 3; with 2 lessons and 3 absences it gets 0.
    for (Dia &dia : dias)
        if (dia.tipo == Letivo)
            dia.presencas = qMax(0, aulas[size_t(RegrasChamada::diaDaSemana(dia.data))] - dia.faltas);
    return dias;
}

Totais totaliza(const QList<Dia> &dias)
{
    Totais t;
    for (const Dia &d : dias) {
        if (d.tipo != Letivo)
            continue;
        const int m = d.data.month();
        t.presencas[m] += d.presencas;
        t.faltas[m] += d.faltas;
        // Lessons are rebuilt from both figures, so absences beyond the timetable raise the count:
        // 0 + 3 gives 3.
        t.aulas[m] += d.presencas + d.faltas;
        t.presencasAno += d.presencas;
        t.faltasAno += d.faltas;
    }
    t.aulasAno = t.presencasAno + t.faltasAno;
    return t;
}

QString percentual(int presencas, int aulas)
{
    if (aulas <= 0)
        return QStringLiteral("0,0%");
    return Numeros::formata(presencas * 100.0 / aulas, 2) + u'%';
}

// A school day missed entirely therefore shows "LE", not 0.
QString celulaPresencas(const Dia &d) { return d.presencas >= 1 ? QString::number(d.presencas) : d.tipo; }

QString celulaFaltas(const Dia &d) { return d.faltas >= 1 ? QString::number(d.faltas) : QStringLiteral("-"); }

} // namespace DiasFicha
