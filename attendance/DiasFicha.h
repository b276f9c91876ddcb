#pragma once
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <array>

// The yearly attendance sheet of a student in a subject without the database: the table of
// the days of the year (lessons attended, absences, kind of day, remarks) and its totals.
namespace DiasFicha {

// Kinds of day.
inline const QString Letivo = QStringLiteral("LE");     // in a period, Monday to Friday, no holiday
inline const QString Feriado = QStringLiteral("FE");    // holiday, Monday to Friday, in a period
inline const QString Domingo = QStringLiteral("DO");    // Sunday in a period
inline const QString Sabado = QStringLiteral("SA");     // Saturday in a period
inline const QString NaoLetivo = QStringLiteral("NL");  // outside every period

// A grading period, both ends included (an invalid end: no period).
struct Periodo
{
    QDate de, ate;
};

// One roll-call row of the student: its day, its absences ("F" marks) and its remark.
struct Marca
{
    QDate data;
    int faltas = 0;
    QString observacao;
};

// One day of the sheet.
struct Dia
{
    QDate data;
    int presencas = 0; // lessons attended (0 where no lessons are given)
    int faltas = 0;
    QString tipo;
    QString observacao; // the day's remarks, joined; empty when none has text
};

// Lessons of the subject on each weekday, by the weekday's number (Sunday = 1 .. Saturday = 7).
using AulasPorDia = std::array<int, 8>;

// The days of `ano`, 1 January to 31 December in order: the kind of each day from the four
// periods and the holidays; on a school day ("LE") the weekday's lessons n, less the day's
// absences k, never below 0 (other days: 0); the day's absences (k, every row of the day
// added); the day's remarks joined by "; " (empty remarks left out). Marks of days outside the
// year are left out.
QList<Dia> monta(int ano, const QList<Periodo> &periodos, const QSet<QDate> &feriados, const AulasPorDia &aulas,
                 const QList<Marca> &marcas);

// The figures of a sheet: per month (1..12) lessons attended, absences and lessons, on school
// days only; the year's; the percentage of lessons attended.
struct Totais
{
    std::array<int, 13> presencas{}, faltas{}, aulas{};
    int presencasAno = 0, faltasAno = 0, aulasAno = 0;
};
Totais totaliza(const QList<Dia> &dias);

// "0,0%" when no lesson was given, otherwise two decimals with the run's separators and "%"
// ("87.50%").
QString percentual(int presencas, int aulas);

// What the cells of a day show: lessons attended when 1 or more, else the kind of day; the
// absences when 1 or more, else "-".
QString celulaPresencas(const Dia &d);
QString celulaFaltas(const Dia &d);

} // namespace DiasFicha
