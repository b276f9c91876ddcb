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

// Asked by a long run between two of its units of work (a class, a student): true when the
// user asked it to stop (Escape or "Cancelar" in the wait window). The run stops there, keeps
// the units already done and says that it was interrupted. Empty: the run is never stopped.
using Interrupcao = std::function<bool()>;

inline bool interrompe(const Interrupcao &i) { return i && i(); }
