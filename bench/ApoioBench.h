#pragma once
#include "BancoTeste.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <utility>

// The median of the times of paired runs.
inline double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Fills the benchmark's database; a statement that fails ends the run.
inline void executa(const BancoTeste &b, const QStringList &sql)
{
    for (const QString &s : sql)
        if (!b.exec(s))
            qFatal("não foi possível povoar o banco do teste de desempenho: %s", qPrintable(s));
}

// The statements the connection has sent so far.
inline qint64 comandos(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("show session status like 'Questions'")) || !q.next())
        qFatal("status do servidor");
    return q.value(1).toLongLong();
}

// A measure and its baseline (functions returning milliseconds) run once each to warm the
// caches, then 'vezes' times in pairs; the medians of the measure and of the baseline.
template <typename Medida, typename Base>
std::pair<double, double> medianasPareadas(int vezes, Medida medida, Base base)
{
    medida();
    base();
    QList<double> m, b;
    for (int i = 0; i < vezes; ++i) {
        m << medida();
        b << base();
    }
    return {mediana(m), mediana(b)};
}
