#pragma once
#include "CabecalhoDiario.h"

#include <memory>

// The class diary's lesson-control sheet of a class (A4 portrait), to fill in by hand: the
// school's logos and name, "DIÁRIO DE FREQUÊNCIA", the class name [ppLabel19] under "TURMA",
// the year [ppLabel225] after "ANO:", "ANO LETIVO: " + year [ppLabel22] at the left and
// "TURNO: " + shift [ppLabel21] at the right, and a ruled table of the subjects
// ("COMPONENTE" / "CURRICULAR", "PROFESSOR(A)", "PREV") with the lessons given per month under
// "CONTROLE DE AULAS" ("FEV".."DEZ" [lbMes1..lbMes11]), 44 empty rows.
namespace Diario {
std::unique_ptr<Relatorio> ControleAula(const CabecalhoDiario &c);
}
