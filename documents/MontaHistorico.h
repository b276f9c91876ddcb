#pragma once
#include <QSqlDatabase>
#include <QString>

// The transcript's two routines over the database: the clean-up of incomplete rows and the
// year builder, which turns a student's grade book of one year into transcript rows.

// Deletes the incomplete transcript rows (no student, no school, or year 0): three statements,
// each on its own, a failing one not stopping the next; no message. Does nothing for a user
// who may change nothing.
void LimpaHistoricoIncompleto(const QSqlDatabase &db);

struct MontagemHistorico
{
    bool ok = true;
    QString erro;     // the database's message, or why nothing was built
    int linhas = 0;   // transcript rows written
};

// Builds transcript year 'ano' of student 'aluno' from the grade book, after the clean-up:
// the student's result rows of the year (tresultado) are made again from the grade rows with
// the averages of grade entry (the year's own settings), then one transcript row per subject
// is found by (student, series code, year, subject, school) and updated, or added: school
// header from the school record, the subject's mark (one decimal), hours and absences in the
// column group of the series code, the course system in C1..C9. All of it is one transaction:
// a failure leaves the result rows and the transcript as they were. The result typed in the
// year header is kept (the built result is empty). The working context is not changed.
MontagemHistorico MontaAnoHistorico(const QSqlDatabase &db, int ano, const QString &aluno);
