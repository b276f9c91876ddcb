#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The rules of the year-end results for class assembly: the window's own grade-row average,
// the cell of a subject, the year result of a student and the series before and after. Marks
// in whole hundredths. No database, no widgets.
namespace ResultadoMontagem {

// The grade row's final average: the sum of the marks present / 5; for a subject that can
// fail a student, a final exam (0 included) that reaches the final-exam mark gives its own
// mark, one below it keeps the average when it is below the average less the tolerance.
int mediaFinal(const std::array<std::optional<int>, 5> &notas, std::optional<int> provaFinal, bool reprova,
               int notaProvaFinal);

// A subject's cell: the final average with one decimal ("DIS" when exempt), "N/C" ("DIS"
// when exempt) for a failing subject without a grade row, empty for another subject without
// one; a council mark replaces all of that.
QString celula(std::optional<int> mediaFinal, bool reprova, bool dispensada, std::optional<int> conselho);

struct Celula
{
    QString texto;
    bool reprova = false;   // the subject can fail a student
};

// The year result: "APROVADO(A)"; the first "N/C" gives "FALTA NOTA", the first number of a
// failing subject below the pass mark (no tolerance) "REPROVADO(A)"; the status of the year
// ("T", "S", "E", "D", "F"), the special-needs flag (approves) and the council decisions
// (any "REP" fails, else "APR CONSELHO CLASSE") replace it in that order.
QString resultado(const QList<Celula> &celulas, int media, const QString &letraSituacao, bool especial,
                  const QStringList &conselho);

// Series before and after: the first character of the class's name as a digit, and one more
// for an approval. Empty (the student is not listed) when the result is neither an approval nor
// a failure, the name does not begin with a digit, or the series before is 9.
struct Series
{
    int antes = 0, depois = 0;
};
std::optional<Series> series(const QString &descricaoTurma, const QString &resultado);

} // namespace ResultadoMontagem
