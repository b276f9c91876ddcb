#pragma once
#include "MarcasChamada.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>

// The roll call without the database: its rows, how a roll call of a class is put together
// from the enrolments, transfers and stored rows, the weekday of a lesson and the order of
// the rows on screen.

// A lesson day of a class and subject (a tcontchamada row).
struct AulaChamada
{
    QDate data;
    QString turma, disciplina;
    bool valida() const { return data.isValid() && !turma.isEmpty() && !disciplina.isEmpty(); }
    bool operator==(const AulaChamada &o) const = default;
};

// One row of a roll call: the key (lesson day, class, subject, student), the copies of the
// student's name and roll number, the five marks and the remark. A mark is null while the
// student has no stored row for the day (present, drawn apart on screen); a stored row reads
// its marks as texts ("" when present).
struct LinhaChamada
{
    QDate data;
    QString turma, disciplina, codAluno;
    QString aluno;
    QVariant chamadaN;
    std::array<QVariant, MarcasChamada::Periodos> ch;
    QString observacao;
    // Whether a chamada row of this key is stored (as read).
    bool gravada = false;

    AulaChamada aula() const { return {data, turma, disciplina}; }
    // The marks as stored: null as "", upper case.
    MarcasChamada::Marcas marcas() const;
    // Nothing to keep: five empty marks and no remark.
    bool vazia() const;
    // Same marks and remark (what a write changes; the copies of name and number aside).
    bool mesmoConteudo(const LinhaChamada &outra) const;
};

// A student enrolled in the class in the year, as the roll call lists him.
struct MatriculaChamada
{
    QString aluno, nome;
    QVariant chamadaN;
};

namespace RegrasChamada {

// Sunday = 1 .. Saturday = 7.
int diaDaSemana(const QDate &data);
// "Domingo", "Segunda-feira", .., "Sábado"; empty for an invalid date.
QString nomeDiaSemana(const QDate &data);
inline const QString Domingo = QStringLiteral("Domingo");

// Whether a student with a transfer record of the year reporting his school year up to
// `dataAte` is on the class list on `dia`: up to and including that date; without a record,
// or with a record without date (invalid `dataAte`), always.
bool listadoNoDia(const QDate &dataAte, const QDate &dia);

// The roll call of (class, subject) for every day from `de` to `ate`, both included: for
// each day, each enrolled student once (enrolments in the order given; a student enrolled
// twice keeps one row, with the name and number of his later enrolment), left out of the days
// after his transfer date, with the marks and remark of his stored row of the day when there is
// one (`gravadas`, any order) and null marks otherwise.
QList<LinhaChamada> monta(const QString &turma, const QString &disciplina, const QDate &de, const QDate &ate,
                          const QList<MatriculaChamada> &matriculas, const QHash<QString, QDate> &transferencias,
                          const QList<LinhaChamada> &gravadas);

// The rows on screen ordered by the student's name (`porMatricula` false) or code; rows of
// one key keep their order (the days of a range stay in date order).
void ordena(QList<LinhaChamada> &linhas, bool porMatricula);

// "Presenças" and "Faltas" of a student's rows: the "P" marks and the "F" marks.
struct Contagem
{
    int presencas = 0, faltas = 0;
};
Contagem conta(const QList<LinhaChamada> &linhas);

// --- bulk generation -------------------------------------------------------------------

// What a bulk run writes into the ticked periods: nothing, "Presença" or "Falta".
enum class AcaoLote { Nenhuma, Presenca, Falta };

// The mark a ticked period holds after a bulk run, from its stored mark `atual` (null or
// blank: empty). "Presença" clears the period, "Falta" marks it "F"; with `naoSobrescreve` a
// mark "F" or empty stands and only another mark (a typed "P") is replaced. Nenhuma keeps it.
QString marcaGerada(const QString &atual, AcaoLote acao, bool naoSobrescreve);

// The lesson days of a bulk run: every day from `de` to `ate`, both included, less the
// Saturdays and Sundays skipped; none when `de` comes after `ate`. Holidays are lesson days.
QList<QDate> diasDeAula(const QDate &de, const QDate &ate, bool excetoSabado, bool excetoDomingo);

} // namespace RegrasChamada
