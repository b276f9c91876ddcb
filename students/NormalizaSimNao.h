#pragma once
#include <QString>
#include <QStringList>

class QSqlDatabase;

// The yes/no answers of a student before the sheets print them: every answer of these
// columns that is neither empty (NULL) nor "S" becomes "N". The three-way answer of the
// family support ("semapoio") is not one of them.
const QStringList &ColunasSimNao();

// Normalises the answers of the student `codigo`, one statement per column with the code
// bound; a statement that fails is passed over (the sheet prints what is stored).
void NormalizaSimNao(const QSqlDatabase &db, const QString &codigo);
