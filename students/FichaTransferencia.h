#pragma once
#include "Relatorio.h"

#include <QSqlDatabase>
#include <memory>

// The transfer sheet ("Acompanhamento do Aluno") of a student transferred out: the school,
// the student's identity and, per grade row, the mark, hours and absences of periods 1 to 4;
// the observation typed by the user and the signatures of the secretary and the director.
// `notas` are the rows of Matriculas::notasTransferencia.
std::unique_ptr<Relatorio> FichaTransferencia(const QSqlDatabase &db, const QList<QVariantMap> &notas,
                                              const QString &observacao);
