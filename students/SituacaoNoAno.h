#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The status of a student in a year: the letter (tsituacao.Ativo, as stored) of the
// student's status row of that year with the latest date. No row: no status. Empty
// optional also when the read fails.
std::optional<QString> SituacaoNoAno(const QSqlDatabase &db, const QString &aluno, int ano);
