#pragma once
#include "Progresso.h"

#include <QSqlDatabase>
#include <QString>

// Grade-book processing of a class for a year: the class's grade rows of subjects that
// left its curriculum and its students' rows in other classes go; every enrolment of the
// class gets one grade row per curriculum subject found in the register, the copied names
// of those rows are refreshed (marks, lessons, absences and final exams are never touched);
// rows of the year whose subject is in no class's curriculum go. One transaction: on a
// failure nothing of the run stays.
struct ResultadoProcessamento
{
    enum Situacao { Concluido, SemTurma, TurmaNaoEncontrada, SemGrade, Falhou };
    Situacao situacao = Concluido;
    QString mensagem;   // the text to show
    QString erro;       // the database's message when it failed
    int criadas = 0;    // grade rows created
    int apagadas = 0;   // rows removed because their subject is in no curriculum
};

ResultadoProcessamento ProcessaGradeTurma(const QSqlDatabase &db, int ano, const QString &turma,
                                          const Progresso &progresso = {});
