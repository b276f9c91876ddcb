#pragma once
#include <QSqlDatabase>
#include <QString>

// Removing a subject from a class's curriculum (titemturma) in the curriculum editor: the
// curriculum row and, when asked, the grade rows of the year, class and subject, in one
// transaction; on a failure nothing is removed and *erro holds the database's message.
bool RetiraDisciplinaDaGrade(const QSqlDatabase &db, int ano, const QString &turma, int item,
                             const QString &disciplina, bool apagaNotas, QString *erro);
