#pragma once
#include "DiasFicha.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>

// What the yearly attendance sheets of a class read: the students, the school's periods, the
// holidays, the subject's lessons per weekday and the students' marks. Every value is bound;
// each is read once for a whole class.
namespace DadosFicha {

// A student of a run: the enrolment row and the student's register.
struct AlunoFicha
{
    QString turma, aluno, nomeMatricula;
    QString nome, pai, mae;
    QDate nascimento;
};
// The enrolment rows of the class in the year (of one student when `aluno` is given), by
// student code; every row gives a sheet, whatever its status. Empty with *ok false on failure.
QList<AlunoFicha> alunos(const QSqlDatabase &db, int ano, const QString &turma, const QString &aluno, bool *ok,
                         QString *erro);

// The day table's ground, the same for every student of the class and subject.
struct Base
{
    QList<DiasFicha::Periodo> periodos; // the four grading periods of the school record
    QSet<QDate> feriados;               // of the year
    DiasFicha::AulasPorDia aulas{};     // the subject's timetable cells of the class in the year
};
// A failed read of the lessons gives none; of the periods or holidays, none either.
Base base(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina);

// The roll-call rows of the students in the subject in the year, any class, by date: per
// student. *ok false (with the message) on failure.
QHash<QString, QList<DiasFicha::Marca>> marcas(const QSqlDatabase &db, int ano, const QString &disciplina,
                                                const QStringList &alunos, bool *ok, QString *erro);

} // namespace DadosFicha
