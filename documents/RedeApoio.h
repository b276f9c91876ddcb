#pragma once
#include "ListasDoHub.h"

class QSqlDatabase;

// The students of a class with their family support network (taluno.semapoio: "T" total,
// "P" partial, "N" none).
namespace RedeApoio {

// The list "RELAÇÃO DE ALUNOS MATRICULADOS - REDE APOIO" of the class of the request: code and
// name, by name, and "REDE DE APOIO" over the check columns "TOTAL" [Total], "POUCA" [Pouca] and
// "NENHUMA" [Nenhuma], the one of the student's letter ticked (none for another letter or
// none); the class line [ppLabel58] and the count line [ppLabel64].
ListasDoHub::Lista Apoio(const QSqlDatabase &db, const ListasDoHub::Pedido &pedido, const Relatorio::Escola &escola);

} // namespace RedeApoio
