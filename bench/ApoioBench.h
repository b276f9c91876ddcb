#pragma once
#include "BancoTeste.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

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
    q.exec(QStringLiteral("show session status like 'Questions'"));
    return q.next() ? q.value(1).toLongLong() : -1;
}
