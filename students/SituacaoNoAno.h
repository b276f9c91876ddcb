#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The status of a student in a year: the letter (tsituacao.Ativo, as stored) of the
// student's status row of that year with the latest date. No row: no status. Empty
// optional also when the read fails.
std::optional<QString> SituacaoNoAno(const QSqlDatabase &db, const QString &aluno, int ano);

#include <QHash>
#include <QStringList>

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
