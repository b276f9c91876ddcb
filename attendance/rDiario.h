#pragma once
#include "CabecalhoDiario.h"
#include "FolhasDiario.h"

#include <memory>

// The class diary's roll-call sheet of a class, subject, teacher and month (A4 landscape), to
// fill in by hand: the school's logos and name, "FICHA DE CHAMADA", after "PROFESSOR:" the
// teacher [ppLabel238], after "DISCIPLINA:" the subject [ppLabel230], after "MÊS:" the month
// [ppLabel244], after "ANO:" the year [ppLabel237], after "TURMA:" the class [ppLabel232],
// after "TURNO:" the shift [ppLabel235]; a ruled table "REGISTRO", "ALUNO", the days 1..31 and
// "OBSERVAÇÕES" of 37 rows, row k holding a student's code [codigo<k>] and name [aluno<k>].
// The students fill the rows in their order, 37 to a page: more students go on to further pages
// of the same print, each with the whole heading; no student, one page of empty rows.
namespace Diario {

constexpr int LinhasChamada = 37;

std::unique_ptr<Relatorio> rDiario(const CabecalhoDiario &c, const QList<Aluno> &alunos);

} // namespace Diario
