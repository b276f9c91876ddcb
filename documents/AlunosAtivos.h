#pragma once
#include "Banco.h"
#include "Relatorio.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

// The active students of a class: the enrolled students whose year result is approved, failed
// or approved by the class council. Those who left (transferred, suspended, dropped out,
// dismissed, deceased) and those without a result are left out, yet the count line counts
// every enrolled student read.
namespace AlunosAtivos {

// Whether a year result puts the student on the list.
bool listado(const QString &resultado);

// The zone letter of the hub's zone choice (0 every student, 1 urban, 2 rural): "", "U", "R".
QString zona(int escolha);
// The condition on taluno of that choice (empty for every student), its value put in `valores`.
QString condicaoZona(int escolha, Valores &valores);

// The list "RELAÇÃO DE ALUNOS ATIVOS": the students given (Aluno code, Aluno1 name) by name,
// the class line [ppLabel2] and "Quantidade de alunos: " + `lidos` [ppLabel12]. Printed also
// when nobody is listed.
std::unique_ptr<Relatorio> Relato(QList<QVariantMap> alunos, const QString &linhaTurma, int lidos,
                                  const Relatorio::Escola &escola);

} // namespace AlunosAtivos
