#pragma once
#include <QString>
#include <functional>

// Progress of a long run, for the wait window: a text for the message line and the
// position of the progress bar (feito of total). Empty: nothing is reported.
using Progresso = std::function<void(const QString &texto, int feito, int total)>;

inline void informa(const Progresso &p, const QString &texto, int feito = 0, int total = 0)
{
    if (p)
        p(texto, feito, total);
}
