#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The status of a student in a year: the letter (tsituacao.Ativo, as stored) of the student's
// status row of that year with the latest date. Rows of other years are not looked at; of two
// rows of the same date, the one the server gives first decides. Every window and print that
// needs a student's status in a year asks here.
struct SituacaoAno
{
    QString letra = QStringLiteral("A");   // "A" (active) when the student has no row of the year
    bool temLinha = false;                 // the student has a status row of the year
    QString erro;                          // the read failed: the database's message (letra is then "A")
    bool ok() const { return erro.isEmpty(); }
};

SituacaoAno SituacaoNoAno(const QSqlDatabase &db, const QString &aluno, int ano);

// The same for many students at once (a class, a list), in one statement per 500 students.
struct SituacoesAno
{
    QHash<QString, QString> letras;   // student code -> letter, for the students with a row of the year
    QString erro;                     // the read failed: the database's message (no letter is then given)
    bool ok() const { return erro.isEmpty(); }
    // The letter of a student: "A" when the student has no row of the year.
    QString letra(const QString &aluno) const { return letras.value(aluno, QStringLiteral("A")); }
};

SituacoesAno SituacoesNoAno(const QSqlDatabase &db, const QStringList &alunos, int ano);

// The student's current status over every year: the letter of the student's status row with
// the latest date, whatever its year ("A" without rows), as the student register shows it.
SituacoesAno SituacoesAtuais(const QSqlDatabase &db, const QStringList &alunos);
