#pragma once
#include "GanchoSituacaoAnual.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The yearly history of a student that the register shows on its tab "Informações": one row
// per enrolment, with the student's year result, and one per status row, with its text and
// remark. A look-up that fails leaves the cells it would fill empty; the view never shows an
// error.
struct LinhaHistorico
{
    int ano = 0;
    QDate data;          // enrolment or status date; invalid when the source has none
    QString turma;       // class description
    QString turno;       // the class register's shift
    QString situacao;    // year result, or status text + two blanks + remark; at most 60 characters
};

// The rows of a student, in the order of the year and then of the date. The year result of an
// enrolment comes from the functions the grades subsystem registers (GanchoSituacaoAnual);
// without them it stays empty.
QList<LinhaHistorico> MontaHistoricoAluno(const QString &conexao, const QString &aluno);

// The subjects of a student's year as the year result reads them: the student's grade rows of
// the year whose subject is in the curriculum of the row's class (a row whose curriculum cannot
// be read takes part), with the subject's Reprova and the row's calculated result, or
// "DISPENSADO(A)" for an exempt subject. Empty without the grades subsystem's functions.
QList<LinhaSituacao> MontaNotasHistorico(const QString &conexao, const QString &aluno, int ano,
                                         const QStringList &dispensas);
