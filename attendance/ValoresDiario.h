#pragma once
#include "CabecalhoDiario.h"

#include <QSqlDatabase>
#include <QString>

// What the class diary window has chosen for its prints, and the header values every diary
// sheet prints, computed from it.
namespace ValoresDiario {

struct Escolhas
{
    QString turma;      // class code
    QString disciplina; // subject code
    QString professor;  // teacher code
    QString aluno;      // student code
    int itemMes = -1;   // item of "Meses" (Diario::itensMeses), -1 when none
    int ano = 0;        // the working year
};

// The header values of the choices, read in one statement: the class name, its shift in the
// year, the subject and teacher names, the student's name, class in the year ("<class> -
// <year>" or "Não matriculado"), phone and birth date (dd/MM/yyyy), the month as the sheets
// print it (Diario::mesImpresso), the year and the school's name and logos. A code not set or not found leaves its
// values empty; so does a read that fails (*erro then says why).
CabecalhoDiario cabecalho(const QSqlDatabase &db, const Escolhas &escolhas, QString *erro = nullptr);

} // namespace ValoresDiario
