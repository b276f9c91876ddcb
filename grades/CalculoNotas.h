#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The calculated fields of a grade row (tnota): MediaParcial, MediaFinal, HorasAnual,
// Faltas, Resultado and, in the entry variant, dispensa. Pure calculation: the caller reads
// the row, the year's settings and the look-ups (subject, council, exemptions) and hands
// them in; nothing here touches the database, the working context or a widget.
//
// Marks are whole hundredths (Numeros::centesimos: a stored decimal or float read half up, so
// 4.95 kept in a float column as 4.9499998 is 495). A value is below a threshold when it is
// less than the threshold minus 0.05 (5 hundredths), and reaches it otherwise.

// Settings of one school year (its tanounidade row).
struct ParametrosNotas
{
    int ano = 0;
    bool temLinha = false;          // the year has a settings row
    int media = 500;                // pass mark M, hundredths
    int notaProvaFinal = 500;       // final-exam pass mark P, hundredths
    double mediaFreq = 75.0;        // minimum attendance, per cent
    int diasLetivos = 200;          // school days
    std::array<QDate, 5> inicio;    // first day of grading periods 1 to 5 (invalid: empty)
    std::array<QDate, 5> fim;       // last day of grading periods 1 to 5
    int periodos = 5;               // grading periods of the year: 3, 4 or 5

    // The number of grading periods a tipounidade gives: 3, 4 or 5; 5 for anything else.
    static int periodosDe(const QString &tipounidade);

    // The year check: a settings row with at least one period start date. Without it the
    // calculated fields stay empty.
    bool calculaCampos() const
    {
        if (!temLinha)
            return false;
        for (const QDate &d : inicio)
            if (d.isValid())
                return true;
        return false;
    }
};

// The columns of a grade row that the calculation reads.
struct LinhaNota
{
    std::array<std::optional<int>, 5> nota;   // Nota1..Nota5, hundredths, empty when null
    std::optional<int> provaFinal;            // ProvaFinal, hundredths, empty when null
    std::array<int, 5> ch{};                  // CH1..CH5, null as 0
    std::array<int, 5> f{};                   // F1..F5, null as 0

    // From the row's values by column name, asked in lower case ("nota1", "ch1", "f1", "provafinal").
    static LinhaNota le(const std::function<QVariant(const QString &coluna)> &valor);
};

// What the look-ups found for the row.
struct ConsultasLinha
{
    bool disciplinaCadastrada = false;   // the subject is in the register
    bool reprova = false;                // ... and its Reprova is "S"
    std::optional<int> conselho;         // a council decision: its Conceito1 (null as 0)
    bool dispensado = false;             // the subject is one of the student's exemptions
};

struct CamposNota
{
    bool calculado = false;   // false: the year check failed, every field is empty
    int faltas = 0;
    int horasAnual = 0;
    int mediaParcial = 0;     // hundredths
    int mediaFinal = 0;       // hundredths
    QString resultado;
    QString dispensa;         // "S" / "N"; entry variant only
};

namespace CalculoNotas {

// A stored mark as whole hundredths; empty for NULL or a text that is no number.
std::optional<int> centesimos(const QVariant &valor);
inline int centesimosOuZero(const QVariant &valor) { return centesimos(valor).value_or(0); }
// A threshold of the settings as whole hundredths.
int centesimos(double valor);
// Hundredths as the double a column or a calculated field holds.
inline double real(int centesimos) { return centesimos / 100.0; }

// numerador / divisor (divisor > 0) rounded half away from zero: the two-decimal average of
// a sum of hundredths, in integers.
int divide(qint64 numerador, qint64 divisor);

inline bool abaixo(int valor, int limite) { return valor < limite - 5; }
inline bool alcanca(int valor, int limite) { return !abaixo(valor, limite); }

// Entry variant (grade-entry grids): the average of the marks present; a typed final exam
// decides the result; the council decision replaces average and result; dispensa.
CamposNota entrada(const LinhaNota &linha, const ConsultasLinha &consultas, const ParametrosNotas &ano);

// Where the document variant applies the council decision: only to subjects found in the
// register (the prints' grade-row query), or to every row (the main data module's cursors).
enum class Conselho { DisciplinaCadastrada, TodaLinha };

// Document variant (report cards, certificates, minutes, every print): the sum of the
// marks present divided by the year's number of grading periods, whatever the number of
// marks typed; a final exam counts only when it is greater
// than the average.
CamposNota documento(const LinhaNota &linha, const ConsultasLinha &consultas, const ParametrosNotas &ano,
                     Conselho conselho);

// The final result that the result table stores for a grade row, from its stored partial
// average and final exam. MarcasEscola (one student, every student): the school record's
// marks, plain comparisons; MarcasAno (a class): the year's marks with the tolerance.
enum class RegraResultado { MarcasEscola, MarcasAno };
struct ResultadoFinal
{
    std::optional<int> mediaFinal;   // empty: not positive, or not set
    QString resultado;
};
ResultadoFinal resultadoFinal(int mediaParcial, std::optional<int> provaFinal, const ConsultasLinha &consultas,
                              RegraResultado regra, int media, int notaProvaFinal);

} // namespace CalculoNotas
