/*
 * Counts the rows one connection reads, by scan and by index, as the growth of two session
 * counters since the last reset, less what reading the counters itself adds.
 */
#include "LeiturasServidor.h"

#include <QSqlQuery>

LeiturasServidor::LeiturasServidor(const QSqlDatabase &db) : m_db(db)
{
    // two readings with nothing between them: what one reading adds
    const Lidas a = le(), b = le();
    m_custo = {b.varridas - a.varridas, b.porIndice - a.porIndice};
    m_inicio = le();
}

LeiturasServidor::Lidas LeiturasServidor::le() const
{
    Lidas c;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("show session status where Variable_name in ('Handler_read_rnd_next', 'Handler_read_next')")))
        qFatal("contadores do servidor");
    while (q.next())
        (q.value(0).toString() == QLatin1String("Handler_read_rnd_next") ? c.varridas : c.porIndice) = q.value(1).toLongLong();
    return c;
}

void LeiturasServidor::zera() { m_inicio = le(); }

LeiturasServidor::Lidas LeiturasServidor::lidas() const
{
    // This reading is counted too, hence the cost: 150 now, 10 at the start and a cost of 40 give
    // 100.
    const Lidas c = le();
    return {c.varridas - m_inicio.varridas - m_custo.varridas, c.porIndice - m_inicio.porIndice - m_custo.porIndice};
}
