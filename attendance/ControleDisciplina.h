#pragma once
#include "CabecalhoDiario.h"
#include "FolhasDiario.h"

#include <memory>
#include <vector>

// The class diary's grade-control sheet of a class and subject (A4 landscape), to fill in by
// hand: the school's logos and name, "CONTROLE DE NOTAS", after "DISCIPLINA:" the subject
// [ppLabel187], after "TURMA:" the class [ppLabel190], after "TURNO:" the shift [ppLabel188],
// after "ANO:" the year [ppLabel219]; a ruled table "ALUNO", "1º TRIMESTRE".."4º TRIMESTRE" of
// "AS", "AEX", "T", "P", "RU", then "TP" and "MÉDIA" / "FINAL", of 35 rows whose names are
// [a1]..[a35].
//
// Without names: one sheet, every row empty. With the names of the students (Diario::alunos):
// a sheet per 35 names in their order, the last one with the rows left empty after its last
// name, each shown in a preview of its own; no student, no sheet.
//
//   for (auto &folha : Diario::ControleDisciplina(c, comNomes, Diario::alunos(db, turma, ano)))
//       Relatorio::mostraPrevia(Relatorio::previa(std::move(folha), this));
namespace Diario {

constexpr int NomesPorFolha = 35;

std::vector<std::unique_ptr<Relatorio>> ControleDisciplina(const CabecalhoDiario &c, bool comNomes,
                                                           const QList<Aluno> &alunos = {});

} // namespace Diario
