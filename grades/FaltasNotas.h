#pragma once
#include "Progresso.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Absence totals F1..F5 of the grade rows, per grading period, recounted from the roll call
// (tempresa.tipofalta "C") or from the absences entered per period (any other value). The
// period dates are the school record's. A recount first sets the student's totals of the
// year to 0, so running it twice gives the same totals.

// The message when the school record has no start date for period 1.
QString MensagemSemPeriodo();

struct ResultadoFaltas
{
    enum Situacao { Atualizado, SemDataPeriodo, SemMatricula, Falhou };
    Situacao situacao = Atualizado;
    QString mensagem;   // to show (SemDataPeriodo)
    QString erro;       // the database's message (Falhou)
};

// Recounts one student's totals of the year, in one transaction. With absences entered per
// period, a student without an enrolment in the year is left as is (SemMatricula): the rows
// it would get carry the class of the enrolment.
ResultadoFaltas AtualizaFaltasAluno(const QSqlDatabase &db, const QString &aluno, int ano);

struct ResultadoAtualizaFaltas
{
    bool ok = true;
    QString mensagem;            // to show: no period dates, or the failure
    QString erro;                // the database's message of a failure
    int alunos = 0;              // students recounted
    QString ultimoAluno;         // the last of them
    int turmas = 0;              // classes recounted
    int totalTurmas = 0;         // classes of the year
    bool interrompida = false;   // stopped by the user between two classes
};

// "Atualiza faltas": every student enrolled in the year, once, the students of a class
// (the class of the student's first enrolment of the year) in one transaction; the
// missing-dates message is given once for the run. Progress: "Aguarde, verificando faltas da
// turma " and the class's name, as students of the total. A failure stops the run; classes
// recounted before it keep their totals. Stopped by the user, it stops before the next class
// (mensagem says how many were recounted).
ResultadoAtualizaFaltas AtualizaFaltas(const QSqlDatabase &db, int ano, const Progresso &progresso = {},
                                       const Interrupcao &parar = {});

// Fills the grade book's empty copies of student, class and subject names and the level.
void AcertaNotas(const QSqlDatabase &db);
