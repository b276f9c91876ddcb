#pragma once
#include "ImpressaoHistorico.h"
#include "ListaImpressa.h"
#include "Relatorio.h"

#include <QDate>
#include <memory>

// The verso of the elementary-course transcript, A4 landscape, in this order:
// - the equivalence note of adult education and the physical-education table, six years to a
//   table (a seventh year starts a further table), with the years' remarks below it;
// - "REGISTROS COMPLEMENTARES": the transcript's years (label, year, school, town, state) and
//   the student's transcript remark under "OBSERVAÇÕES";
// - a transfer in progress, when the student has a transfer record: its year and date, the
//   course boxes ("X" in QRLabel12 for "E", EJA, or in QRLabel13 for "R", REGULAR), shift,
//   series, class and number; then its subject marks of four periods, when there are any;
// - the certificate: NomeAluno, QRLabel31 ("concluiu a/o", or "esta cursando a/o" when there
//   is a transfer record), CursoAluno and AnoReferencia from the last year of the list, the
//   place and date line QRMemo3 ("CIDADE/UF, dd/mm/yyyy" of 'hoje') and the signatures of
//   the secretary and the director.
//
// Other item ids: lbNota1..lbNota7 (the note), Ano{i}Sai, Serie{i}Sai, Aulas{i}Sai,
// Freq{i}Sai (physical education, i from 1), QRMemo2 (its remarks, one a line), descreve, Ano,
// Estabelecimento, Cidade, Estado (a year line), ObsHistorico1, TransfAno, DataAte, Turno,
// TransfSerie, Turma, Numero (the transfer), Disciplina1, Unidade1..Unidade4, Faltas,
// Aulasdadas, Observacao (a transfer mark), Secretario, SecretarioAutN, Diretor, DiretorRegN.
std::unique_ptr<Relatorio> TF_Historico1_1v(const ImpressaoHistorico::Impressao &h, const ListaImpressa::Escola &escola,
                                            const QDate &hoje = QDate::currentDate());
