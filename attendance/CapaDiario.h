#pragma once
#include "CabecalhoDiario.h"
#include "Relatorio.h"

#include <QMap>
#include <QSqlDatabase>
#include <QStringList>
#include <memory>

// The cover of the class diary (A4 portrait): the school, "DIÁRIO DE CLASSE", the class
// [ppLabel11] and the year [ppLabel226], the reminders to the teachers and the weekly timetable:
// the lesson times of the class's shift [t1..t5] and, in each weekday lesson cell, the subject's
// abbreviation [m21..m65] above the teacher's text [p21..p65].
namespace CapaDiario {

struct Celula
{
    QString disciplina; // the subject's abbreviation
    QString professor;  // the teacher's nickname, else the first 18 characters of the name
};

struct Dados
{
    QStringList horarios{QString(), QString(), QString(), QString(), QString()}; // t1..t5
    QMap<QString, Celula> celulas;                                               // by cell code, "21".."65"
};

// What the cover of a class prints: the lesson times of its shift in the year and, when
// `comHorario`, the cells of its timetable of the year (any shift it is kept under); a cell
// written twice keeps the last row read. Without a class, nothing. A timetable that cannot be
// read prints no cells.
Dados le(const QSqlDatabase &db, int ano, const QString &turma, const QString &turno, bool comHorario);

// The cover with the header values (class name, year, school) and the timetable.
std::unique_ptr<Relatorio> Capa(const CabecalhoDiario &cabecalho, const Dados &dados);

// The ids of a cell's two texts ("m34", "p34").
QString idDisciplina(const QString &celula);
QString idProfessor(const QString &celula);

} // namespace CapaDiario
