#pragma once
#include "DadosFicha.h"
#include "Relatorio.h"

#include <memory>

// The yearly attendance sheet of a student in a subject: one page with the school header,
// the student's data, a grid of 12 months by 31 days with the lessons attended ("P") and the
// absences ("F") of each day, the months' and the year's totals, the percentage of lessons
// attended and the remarks of the roll calls. Items are named by what they hold: day cells
// "P0101" .. "F1231" (the places of days a month lacks are shaded, without cells), month
// totals "TP01", "TF01", "TT01" .., year totals "PComp", "FComp", "FreqTotal", "Percento", the
// remarks "QRMemo1". A blank sheet (`emBranco`) fills the header only.
struct FichaAluno
{
    int ano = 0;
    DadosFicha::AlunoFicha aluno;
    QString nomeDisciplina;
    QList<DiasFicha::Dia> dias; // the day table (not read for a blank sheet)
    bool emBranco = false;
};
std::unique_ptr<Relatorio> FichaFaltasAnual(const Relatorio::Escola &escola, const FichaAluno &ficha);
