#pragma once
#include "Relatorio.h"

#include <QSqlDatabase>
#include <memory>

// The blank monthly attendance sheet of the classes of one shift: the school header, the
// shift and month lines, a "TURMA" column and 31 day boxes; one row per class with its name
// and 31 empty boxes to fill by hand. Items: the header "Cabecalho1" .. "Cabecalho3", "logo",
// "logodireita", "lbTitulo", "lbTurno", "lbMes", "lbTurma"; the day boxes "QDia01" .. "QDia31"
// with their numbers "Dia01" .. "Dia31" (a number the month hides is not drawn, its box is);
// per class "descricao" and the boxes "Q01" .. "Q31".
namespace PlanilhaFrequencia {

// The month names of the "Mês" list, January first.
const QStringList &meses();
// Whether the number of day `dia` is printed for the month `mes` (1..12): 29 to 31 of
// February are hidden in every year, 31 of the 30-day months.
bool mostraDia(int mes, int dia);
// The class names of the shift ("Manhã", "Tarde", "Noite") in the year, by name; empty when
// there are none or the read fails.
QStringList turmas(const QSqlDatabase &db, int ano, const QString &turno);

std::unique_ptr<Relatorio> imprime(const Relatorio::Escola &escola, const QString &turno, int mes, int ano,
                                   const QStringList &turmas);

} // namespace PlanilhaFrequencia
