#pragma once
#include "ListasDoHub.h"

class QSqlDatabase;

// The students with special educational needs (taluno.alespecial "S") enrolled in a year, in
// every class: one line per enrolment, so a student enrolled in two classes has two lines.
namespace NecessidadesAlunos {

// The list "RELAÇÃO DE ALUNOS MATRICULADOS - CONDIÇÃO ESPECIAL" of year `ano`: code, name, the
// description of the enrolment's class, birth date and disease code, by name; the count line
// [ppLabel51]. "Nenhum aluno matriculado." when nobody is found. A teacher user sees only the
// classes he teaches in the year.
ListasDoHub::Lista RelEspecial(const QSqlDatabase &db, int ano, const Relatorio::Escola &escola);

} // namespace NecessidadesAlunos
