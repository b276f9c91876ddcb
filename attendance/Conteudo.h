#pragma once
#include "CabecalhoDiario.h"

#include <memory>

// The class diary's content sheet of a class, subject, teacher and month (A4 portrait), to fill
// in by hand: the school's logos and name, "CONTEÚDO PROGRAMÁTICO", the class name [ppLabel23]
// under "TURMA", the year [ppLabel223] after "ANO:", the subject [ppLabel42], teacher
// [ppLabel43] and shift [ppLabel44] under their captions, the month [ppLabel46] after "MÊS:",
// and a ruled table "DATA", "CONTEÚDO PROGRAMÁTICO", "ASSINATURA" of 29 empty rows.
namespace Diario {
std::unique_ptr<Relatorio> Conteudo(const CabecalhoDiario &c);
}
