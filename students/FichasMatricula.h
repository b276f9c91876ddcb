#pragma once
#include "Relatorio.h"

#include <QSqlDatabase>
#include <memory>

class Dataset;

// The enrolment sheets printed from the enrolment window, in the order of its panel.
enum class FichaMatricula { Matricula, Rematricula, RematriculaVerso, DeclaracaoContinuum };

// The name of a sheet in the panel ("Ficha de Matrícula", ...).
QString NomeFichaMatricula(FichaMatricula tipo);

// The sheet of the student on the current record of `aluno` (the register cursor, with its
// calculated Turma and MassaMuscular), with the school record of `db`. Tick boxes are empty
// boxes marked by hand; the date line reads the school's town and state and today's date in
// words. Value items are named after their columns ("Aluno", "Turma", "DataNasc", ...).
std::unique_ptr<Relatorio> FichaDeMatricula(FichaMatricula tipo, Dataset &aluno, const QSqlDatabase &db);
