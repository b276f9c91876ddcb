#pragma once
#include "Relatorio.h"

#include <memory>

class QSqlDatabase;

// "DADOS DO ALUNO": the school header, the time and date of printing, and every datum of one
// student with the parents' and the guardian's, the class given by the caller and the remarks.
// Items: each value by its column, its caption "lb" + the column, the class "Turma".
namespace TF_R5 {

// The student of code `codigo` (bound); `erro` gets the database's message when the student
// cannot be read. Null when there is no such student.
std::unique_ptr<Relatorio> DadosAluno(const QSqlDatabase &db, const QString &codigo, const QString &turma,
                                      QString *erro = nullptr);

} // namespace TF_R5
