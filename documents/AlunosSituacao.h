#pragma once
#include "Relatorio.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class QSqlDatabase;

// The students who left in a year, for the whole school: one line per status row of the year
// that marks a transfer ("T"), a drop-out ("E") or a suspension ("S"), so a student with two
// such rows has two lines.
namespace AlunosSituacao {

// The lines (the hub's TblAlunosSit), by name: Aluno (code), Aluno1 (name), situacao
// ("Transferido(a)", "Desistente", "Suspenso(a)"), data (of the status row) and turma (the
// student's current class, taluno.Turma). The rows of each status are read in turn, "T", "E",
// "S"; lines of one name keep that order. A teacher user sees only the students enrolled in his
// classes of the year. A failed read gives no lines and *erro the database's message (no list
// is made from a part of the rows).
QList<QVariantMap> TblAlunosSit(const QSqlDatabase &db, int ano, QString *erro);

// The list "RELAÇÃO DE ALUNOS - SITUAÇÃO NO ANO" of those lines, with the year [QRLabel6];
// printed also without lines.
std::unique_ptr<Relatorio> TF_AlunosSit(const QList<QVariantMap> &linhas, const Relatorio::Escola &escola, int ano);

} // namespace AlunosSituacao
