#pragma once
#include <QString>

class QSqlDatabase;

// The yes/no answers of a student (ColunasSimNaoAluno) before the sheets print them: every
// answer that is neither empty (NULL) nor "S" becomes "N", one statement per column with the
// code bound; a statement that fails is passed over (the sheet prints what is stored).
void NormalizaSimNao(const QSqlDatabase &db, const QString &codigo);
