#pragma once
#include "CabecalhoDiario.h"

#include <memory>

// The class diary's grade-control sheet of one student (A4 landscape), to fill in by hand: the
// school's logos and name, "CONTROLE DE NOTAS", after "ALUNO(A):" the name [ppLabel155], after
// "ANO:" the year [ppLabel228], after "TURMA:" the student's class [ppLabel157], after
// "DATA NASC.:" the birth date [ppLabel159], after "TELEFONE:" the phone [ppLabel161]; a ruled
// table "DISCIPLINA", "1º TRIMESTRE".."4º TRIMESTRE" of "AS", "AEX", "T", "P", "RU", then "TP"
// and "MÉDIA" / "FINAL", 16 empty rows; "Observações:" under it.
namespace Diario {
std::unique_ptr<Relatorio> ControleNotas(const CabecalhoDiario &c);
}
