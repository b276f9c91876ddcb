#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QSqlDatabase;
class RestricaoProfessor;

// The absences counted from the roll call for the absence lists: per grading period for the
// enrolments of a year, per class and subject in a date range, and the days attended by the
// students of a social programme. Only a mark that is exactly "F" counts (a lower-case "f" is
// no absence here). Each count is one grouped statement, whatever the number of students; a
// teacher (user "P") reaches only the students enrolled in the teacher's classes of the year.
namespace ContagemFaltas {

// --- grading periods ---------------------------------------------------------------------

// The first four grading periods of the school record, each including both of its dates. An
// unset date reads as 30/12/1899, which takes in no day of the roll call.
struct Periodos
{
    std::array<QDate, 4> de, ate;
    // The periods (1 to 4) that hold the date; overlapping periods both do.
    QList<int> contem(const QDate &data) const;
};
QDate dataZero();
Periodos periodosDaEscola(const QSqlDatabase &db, bool *ok = nullptr, QString *erro = nullptr);

// --- synthesis per grading period -----------------------------------------------------------

struct MatriculaSintese
{
    QString aluno, nome, turma; // student code; name and class name as copied in the enrolment
};
// The enrolments of the year, of one class when given, that the restriction lets through; a
// student enrolled twice comes twice. In student-code order, or by name with porNome.
QList<MatriculaSintese> matriculasSintese(const QSqlDatabase &db, int ano, const QString &turma,
                                          const RestricaoProfessor &r, bool porNome, bool *ok = nullptr,
                                          QString *erro = nullptr);
// The "F" marks per period of each student of those enrolments, from every class and subject,
// dated from the start of period 1 to the end of period 4; a student without any has none.
QHash<QString, std::array<int, 4>> faltasPorPeriodo(const QSqlDatabase &db, int ano, const QString &turma,
                                                    const RestricaoProfessor &r, const Periodos &p, bool *ok = nullptr,
                                                    QString *erro = nullptr);

// The total of the year as a share of its school days, in percent; none without school days.
std::optional<double> percentual(int total, int diasLetivos);
// "##0%": the share rounded to a whole number and the sign (13.89 -> "14%"); "" for none.
QString textoPercentual(const std::optional<double> &valor);

struct LinhaSintese
{
    QString codigo, aluno, turma; // turma: the first 6 characters of the class name
    std::array<int, 4> f{};
    int total = 0;
    std::optional<double> percentual;
};
// One line per enrolment, in the order given, with its student's counts.
QList<LinhaSintese> sintese(const QList<MatriculaSintese> &matriculas, const QHash<QString, std::array<int, 4>> &faltas,
                            int diasLetivos);

// --- summary per class and subject in a date range -----------------------------------------

struct LinhaResumo
{
    QString turma, disciplina;   // codes
    QString dturma, ddisciplina; // class description and subject name ("" when not found)
    int falta = 0;
};
// Every class and subject with roll-call rows dated from `de` to `ate` (both included), of any
// year, with its "F" marks (0 when none), by class code and subject code.
QList<LinhaResumo> resumo(const QSqlDatabase &db, const QDate &de, const QDate &ate, const RestricaoProfessor &r,
                          int anoRestricao, bool *ok = nullptr, QString *erro = nullptr);

inline constexpr int ParesPorBanda = 9;
// A band of the printed summary: a class with up to nine subjects; a class with more goes on in
// further bands. The bands of one class share its shade: white and grey by turns, class after
// class, the first class white.
struct BandaResumo
{
    QString turma, dturma;
    QList<QPair<QString, int>> pares; // subject name, absences
    bool cinza = false;
};
QList<BandaResumo> bandasResumo(const QList<LinhaResumo> &linhas);

// --- social-programme attendance -------------------------------------------------------------

// Days from `de` to `ate`, both included, that are neither Saturday nor Sunday (holidays are
// not subtracted); 0 when `de` is after `ate` or a date is unset.
int diasUteis(const QDate &de, const QDate &ate);

struct LinhaParticipa
{
    QString aluno, nome;
    int diasFrequente = 0;
    int faltaTransporte = 0;          // trips of the student's route not made in the period
    std::optional<double> frequencia; // diasFrequente x 100 / school days; none without school days
};
// Days attended: the school days less the days with an absence, plus, with the transport
// option, the days among those on which a trip of the student's route was recorded as not made.
int diasFrequentes(int diasLetivos, int diasComFalta, int diasSemTransporte, bool transporteComoFrequencia);

// Every student of the register taking part in a social programme (ParticipaPSl "S"), by name,
// with the days attended in the period.
QList<LinhaParticipa> participantes(const QSqlDatabase &db, const QDate &de, const QDate &ate, int diasLetivos,
                                    bool transporteComoFrequencia, const RestricaoProfessor &r, int anoRestricao,
                                    bool *ok = nullptr, QString *erro = nullptr);

} // namespace ContagemFaltas
