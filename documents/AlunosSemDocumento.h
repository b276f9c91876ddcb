#pragma once
#include "ListasDoHub.h"

class QSqlDatabase;

// The students of a class whose CPF or RG number is missing from the register.
namespace AlunosSemDocumento {

// The list "RELAÇÃO DE ALUNOS MATRICULADOS - SEM CPF/RG" of the class of the request: the
// students with no CPF or no RG (null), by name, code and name, and "FALTA" over the check
// columns "CPF" [Cpf] and "RG" [Rg], each ticked when that number is empty (null or blank);
// the class line [ppLabel67] and the count line [ppLabel74].
ListasDoHub::Lista SemCPF(const QSqlDatabase &db, const ListasDoHub::Pedido &pedido, const Relatorio::Escola &escola);

} // namespace AlunosSemDocumento
