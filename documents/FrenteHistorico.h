#pragma once
#include "ImpressaoHistorico.h"
#include "ListaImpressa.h"
#include "Relatorio.h"

#include <memory>

// The front page of the elementary-course transcript, A4 landscape: the school's header and
// boxes, the student's boxes, and the grid of marks and hours per subject in fourteen columns,
// nine of the regular course and five stages of adult education, with the hour totals.
//
// Regular columns: year k of the nine-year system prints in column k, série k of the
// eight-year system in column k + 1 (in place of the nine-year year of that column, whose
// hours still count in the total); série 9 of the eight-year system has no column. A regular
// column without a mark of its system stays blank; a stage shows its cell as copied (" - "
// when the transcript has nothing there). Hours print as whole numbers.
//
// Item ids: Cabecalho1..Cabecalho3, logo, logodireita, lbTitulo; the school boxes by column
// (Empresa, CGC, Rua, Bairro, Cidade, Estado, Inscricao, AtoCriacao, DiarioOficial) and the
// student's (Aluno, Codigo, DataNasc, Sexo, Naturalidade, Nacionalidade, Pai, Mae), each under
// its caption "lb" + column; per subject Disciplina1, n1..n9 and h1..h9 (mark and hours of
// regular column k), EJA1..EJA5 and CHE1..CHE5; Total1..Total14 under the columns.
// The totals are summed by each output anew: a preview, the print made from it and a PDF show
// the same figures. A transcript without subjects prints its page with totals of "0".
std::unique_ptr<Relatorio> TF_Historico1_1(const ImpressaoHistorico::Impressao &h, const ListaImpressa::Escola &escola);
