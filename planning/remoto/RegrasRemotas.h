#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// Rules of the remote-teaching registers and sheets, without widgets or database: the weeks
// of the week lists, the thresholds and counts of the monitoring of participation, the
// percentages of the sheets and the ticks of the printed questionnaire.
namespace RegrasRemotas {

// ---- weeks --------------------------------------------------------------------------------

// The date format of the week lists and of the sheets.
inline const QString FormatoData = QStringLiteral("dd/MM/yyyy");
// Number of weeks a week list offers.
inline constexpr int SemanasDaLista = 14;

// The date itself when it is a Monday, else the next Monday; invalid for an invalid date.
QDate segundaAPartirDe(const QDate &data);
// The Monday of the week of the date (the date itself, or the Monday before it).
QDate segundaDaSemana(const QDate &data);

// The number of a remote-teaching week. With the start of the distribution (the school
// record's date) the weeks are counted from the week of that date, which is week 1, on
// across the end of a year; weeks before it get 0 or less. Without it, the ISO 8601 week
// number of the Monday.
int numeroSemana(const QDate &segunda, const QDate &inicioDistribuicao = {});

// One item of a week list: "dd/mm/yyyy a dd/mm/yyyy (n)", the Monday, the Saturday five days
// later and the week number.
QString itemSemana(const QDate &segunda, int numero);
// The 14 consecutive weeks from the first Monday on or after the start date, numbered as
// numeroSemana says; empty for an invalid start date.
QStringList semanas(const QDate &inicio, const QDate &inicioDistribuicao = {});
// The Monday (characters 1 to 10) and the Saturday (characters 14 to 23) of a week item;
// invalid dates for a text that is not one.
std::pair<QDate, QDate> datasDoItem(const QString &item);

// ---- monitoring of participation -----------------------------------------------------------

// Deliveries a student needs in the period to count as active, and at most as sporadic.
struct Limiares
{
    int ativo = 0;
    int esporadico = 0;
};
// The thresholds for the number of weekly deliveries expected in the period (1 to 5): active
// from half of them rounded up, sporadic up to one less. Outside 1 to 5 empty, with the
// message in *mensagem.
std::optional<Limiares> limiaresEntregas(int entregas, QString *mensagem = nullptr);

// A percentage of a count in hundredths: qtde x 10000 / total brought to the nearest whole
// number, a half to the even one; 0 when the total is not above 0.
qint64 percentualCentesimos(qint64 qtde, qint64 total);
// The same written with two decimals ("12.50").
QString textoPercentual(qint64 qtde, qint64 total);

// Family support letters that count as little or no support: the register's "A" and "N", and
// the "P" (partial) of the internet-use grid.
bool poucoApoio(const QString &semapoio);

// An enrolment of the scope of a count, with what the count reads of its student.
struct Matricula
{
    QString turma, serie, aluno;
    bool temAluno = false; // the student is in the student register
    QString tipointernet, semapoio;
    QDate datamatricula;          // the register's enrolment date (invalid: empty)
    bool turmaAtualDoAno = false; // the student's current class is a class of the year
    int entregas = 0;             // "S" deliveries of the student in the period
};

// The nine counts of a scope: enrolments, and students counted once each.
struct Contagem
{
    int matriculados = 0; // enrolment rows
    int foraDoAno = 0;    // enrolment date empty, before the year or after the period
    int ativos = 0;
    int esporadicos = 0;
    int semEntrega = 0; // enrolment rows whose student made no delivery in the period
    int bandaLarga = 0; // cable or wifi
    int dadosMoveis = 0;
    int semInternet = 0;
    int poucoApoio = 0;

    // The eight counts after the enrolments, in the order of the printed columns.
    QList<int> colunas() const
    {
        return {foraDoAno, ativos, esporadicos, semEntrega, bandaLarga, dadosMoveis, semInternet, poucoApoio};
    }
};

// Counts the enrolments of a scope: the student counts take each student once, however many
// enrolments of the scope the student has. `fim` is the last day of the period and `ano` the
// working year.
Contagem conta(const QList<Matricula> &matriculas, const Limiares &limiares, const QDate &fim, int ano);

// ---- the printed questionnaire -------------------------------------------------------------

// The ten boxes of a student's row of the pre-filled questionnaire.
struct MarcasQuestionario
{
    bool computadorSim = false, computadorNao = false;
    bool internetSim = false, internetNao = false;
    bool cabo = false, wifi = false, dados = false, nenhuma = false;
    bool celularSim = false, celularNao = false;
};
// From the survey letters of the student record: a yes/no question ticks SIM for "S" and NÃO
// for "N"; the internet question SIM for a kind of access ("C", "W", "D") and NÃO for "N"; the
// kind of access its own box. Any other value ticks nothing.
MarcasQuestionario marcasQuestionario(const QString &teccomputador, const QString &tipointernet,
                                      const QString &teccelular);

} // namespace RegrasRemotas
