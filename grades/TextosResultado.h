#pragma once
#include <QString>

// Every result and status text of the grade book, its routines, report cards, grade sheets,
// lists and statistics, written once. Texts that differ only slightly name different places
// on purpose ("APROVADO(A) POR CONSELHO DE CLASSE" on the report card, "... CONSELHO CLASSE"
// in the student history); use the one of the place you write.
namespace TextosResultado {

// Result of a subject and of a year
inline const QString Aprovado = QStringLiteral("APROVADO(A)");
inline const QString Reprovado = QStringLiteral("REPROVADO(A)");
// Final-results table, school-record marks, failed: without "(A)"
inline const QString ReprovadoSemA = QStringLiteral("REPROVADO");
// A class-council decision in place of the grade row's result
inline const QString ConselhoClasse = QStringLiteral("C.CLASSE");
// Year result approved by the council: report card, certificate, record sheet
inline const QString AprovadoConselhoDeClasse = QStringLiteral("APROVADO(A) POR CONSELHO DE CLASSE");
// ... and as the student history and the census print it
inline const QString AprovadoConselhoClasse = QStringLiteral("APROVADO(A) POR CONSELHO CLASSE");
// Year-end results for class assembly
inline const QString AprConselhoClasse = QStringLiteral("APR CONSELHO CLASSE");
inline const QString FaltaNota = QStringLiteral("FALTA NOTA");
// Report cards of classes whose name begins with "CORR", followed by a grade text
inline const QString AprovadoPara = QStringLiteral("APROVADO(A) PARA O(A) ");
inline const QString AprovadoCClassePara = QStringLiteral("APROVADO(A) POR C.CLASSE PARA O(A) ");
// Census result not resolved
inline const QString NaoResolvido = QStringLiteral("N/R");

// Status of the year (tsituacao letters)
inline const QString Transferido = QStringLiteral("TRANSFERIDO(A)");
inline const QString Suspenso = QStringLiteral("SUSPENSO(A)");
inline const QString Desistente = QStringLiteral("DESISTENTE");
inline const QString Desligado = QStringLiteral("DESLIGADO(A)");
inline const QString Falecido = QStringLiteral("FALECIDO(A)");
// ... as the list of the status of students in the year prints them
inline const QString TransferidoLista = QStringLiteral("Transferido(a)");
inline const QString ConcluinteLista = QStringLiteral("Concluínte");
inline const QString SuspensoLista = QStringLiteral("Suspenso(a)");
inline const QString DesistenteLista = QStringLiteral("Desistente");
inline const QString DesligadoLista = QStringLiteral("Desligado(a)");

// Exempt subject: report-card result, report-card cell, grade-sheet cell, teacher sheet
inline const QString Dispensado = QStringLiteral("DISPENSADO(A)");
inline const QString DispensaBoletim = QStringLiteral("DISP");
inline const QString DispensaPlanilha = QStringLiteral("DIS");
inline const QString DispensadoFicha = QStringLiteral("Dispensado(a)");
inline const QString DispensadoSemA = QStringLiteral("DISPENSADO");   // record sheet's subject result

// Cells of printed grade lists
inline const QString SemNota = QStringLiteral("N/C");          // failing subject without a final average
inline const QString ValorVazio = QStringLiteral("-");         // empty value on the report card
// A declaration's result left to be written by hand: 31 underscores
inline const QString LinhaEmBranco = QStringLiteral("_______________________________");
inline const QString BoletimParcial = QStringLiteral("Parcial"); // report card that is not final

// Council decisions (tconceitos.Situacao)
inline const QString ConselhoAprova = QStringLiteral("APR");
inline const QString ConselhoReprova = QStringLiteral("REP");

} // namespace TextosResultado
