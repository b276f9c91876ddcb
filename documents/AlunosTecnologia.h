#pragma once
#include "ListasDoHub.h"

class QSqlDatabase;

// The students of a class with their telephone and whether they have a mobile phone
// (teccelular) or a computer (teccomputador), "S" for yes.
namespace AlunosTecnologia {

// The hub's choice: every student, only those with a phone or a computer, or only those with
// neither (both flags filled and neither "S": an empty flag is in neither filtered list).
enum class Filtro { Todos = 0, ComTecnologia = 1, SemTecnologia = 2 };

// The list "RELAÇÃO DE ALUNOS MATRICULADOS - TECNOLOGIA" of the class of the request: code,
// name, telephone and the two flags, by name; the class line [ppLabel42] and the count line
// [ppLabel43].
ListasDoHub::Lista Relatar(const QSqlDatabase &db, const ListasDoHub::Pedido &pedido, Filtro filtro,
                           const Relatorio::Escola &escola);

} // namespace AlunosTecnologia
