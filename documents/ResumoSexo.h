#pragma once
#include "Progresso.h"
#include "Relatorio.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class QSqlDatabase;

// The summary of the enrolments of a year by sex: one line per class open in the year (and
// kept in the class register), its male and female students and their sum, and the totals.
// A student whose sex is neither "M" nor "F" is counted in no column.
namespace ResumoSexo {

struct Contagem
{
    QList<QVariantMap> linhas; // TblSexo: turma, descricao, qtmasc, qtfemi, total; by description
    bool interrompida = false; // stopped by the user before every class was counted: no lines
    QString erro;              // a read failed (the database's message): no lines
};

// The lines of year `ano`. With `somenteCursando` a student with a transfer ("T") or a
// drop-out ("E") status row of the year is counted nowhere. The classes are counted a batch at
// a time, reporting progress; the count stops between two batches when `parar` says so. A
// teacher user sees only the classes he teaches in the year.
Contagem TblSexo(const QSqlDatabase &db, int ano, bool somenteCursando, const Progresso &progresso = {},
                 const Interrupcao &parar = {});

// The list "RESUMO DE QUANTIDADE DE ALUNOS POR SEXO" of those lines: the year [ppLabel10] and
// "Totais..................." with the male [ppLabel73], female [ppLabel75] and whole
// [ppLabel76] totals. Printed also without lines.
std::unique_ptr<Relatorio> Resumo(const QList<QVariantMap> &linhas, const Relatorio::Escola &escola, int ano);

} // namespace ResumoSexo
