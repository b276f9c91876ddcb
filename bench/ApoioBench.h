#pragma once
#include "BancoTeste.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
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

// A raw read as a baseline: every value of every row of a statement, each turned to text as a
// list shows it; milliseconds. *linhas: the rows read. A statement that fails ends the run.
inline double leTudo(const QSqlDatabase &db, const QString &sql, int *linhas = nullptr)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        qFatal("%s", qPrintable(sql));
    const int colunas = q.record().count();
    int n = 0;
    qint64 soma = 0;
    while (q.next()) {
        ++n;
        for (int i = 0; i < colunas; ++i)
            soma += q.value(i).toString().size();
    }
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (linhas)
        *linhas = n;
    Q_UNUSED(soma);
    return ms;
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
