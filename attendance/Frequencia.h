#pragma once
#include "CabecalhoDiario.h"

#include <memory>

// The class diary's yearly attendance sheet of one student (A4 landscape), to fill in by hand:
// the school's logos and name, "FREQUÊNCIA", after "ALUNO(A):" the name [ppLabel52], after
// "TURMA:" the student's class [ppLabel152], after "ANO:" the year [ppLabel221]; a ruled grid
// with the column "DIA" of the days "01".."31" [lbDia01..lbDia31] and the months "FEVEREIRO"..
// "DEZEMBRO" [lbMes1..lbMes11], each of five lessons "1º".."5º"; every cell empty.
namespace Diario {
std::unique_ptr<Relatorio> Frequencia(const CabecalhoDiario &c);
}
