#pragma once
#include <QDate>
#include <QString>

class ConsultaSql;
class QSqlDatabase;

// Late arrivals (tatrasado): one row per student and day, filed under the year of the day.
namespace DadosAtrasados {

// The list query on the student's late arrivals in the month of `data` (of its year), by day.
bool abreMes(ConsultaSql &consulta, const QString &aluno, const QDate &data);

// Registers the student's late arrival on the day, once: a day registered already is left as
// it is (*novo false). False, with the database's message in *erro, when it failed.
bool adiciona(const QSqlDatabase &db, const QString &aluno, const QDate &data, bool *novo, QString *erro);

// Deletes the row.
bool exclui(const QSqlDatabase &db, int controle, QString *erro);

// The student's name and class as the letter prints them: the enrolment of the year (its name
// copy and class name), or the register's name and no class when the student has none.
struct Aluno
{
    QString nome, turma;
};
Aluno alunoDoAno(const QSqlDatabase &db, const QString &aluno, int ano, QString *erro);

} // namespace DadosAtrasados
