#pragma once
#include "CalculoNotas.h"
#include "Progresso.h"
#include "TabelaAtaFinal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

struct LeiturasSituacao;

// The final-results minutes of a class in a reference year: the cell of each student and
// subject, the result of each student and the whole table read from the database.
namespace AtaFinal {

// The final average of a grade row in hundredths: the partial average of the grade-row routine
// (the sum of the marks over the year's grading periods); for a subject that can fail a student,
// a final exam typed replaces it, unless the exam is below both the final-exam mark and the
// partial average (each less 0.05). Empty when the year's settings give no averages.
std::optional<int> mediaFinal(const LinhaNota &linha, const ConsultasLinha &consultas, const ParametrosNotas &ano);

// The cell of a subject: the final average "##0.0" ("DIS" for an exempt subject); without a
// grade row or average, "N/C" for a subject that can fail a student ("DIS" when exempt) and
// empty for any other; a council decision of the subject replaces all of it by its mark.
// `nota`: the student's grade row of the subject, null when there is none.
QString celula(const LinhaNota *nota, const ConsultasLinha &consultas, const ParametrosNotas &ano);

// A cell that holds a mark below the pass mark (hundredths), compared as printed, without
// tolerance: "4.9" is below 5.00, "N/C", "DIS" and empty cells never are.
bool abaixoDaMedia(const QString &celula, int media);

// The result the cells give, read left to right up to the first that decides: "FALTA NOTA" for
// "N/C", "REPROVADO(A)" for a mark below the pass mark; "APROVADO(A)" otherwise.
QString resultadoDasCelulas(const QStringList &celulas, int media);

// The student's result: that of the cells, then the status of the year, the special-needs flag
// and the council decisions of the year ("APR CONSELHO CLASSE" unless one is "REP"), each
// replacing what came before. The look-ups come from `lidas` when given.
QString resultado(const QSqlDatabase &db, const QString &aluno, int ano, const QStringList &celulas, int media,
                  const LeiturasSituacao *lidas = nullptr, QString *erro = nullptr);

// Students who left ("TRANSF..." or "DESIST..."): "N/C" in every column that has a heading,
// empty in the others; their marks are never shown.
void assinalaNaoCursadas(TabelaAtaFinal &tabela);

// The students enrolled in the class in the year, each once, by name: Codigo, Aluno,
// Dispensa01..Dispensa03, alespecial. A failed read gives nothing and *erro.
QList<QVariantMap> alunosMatriculados(const QSqlDatabase &db, const QString &turma, int ano, QString *erro);

// The class's shift in the year, lower case; empty when the class has no row for it.
QString turnoTurma(const QSqlDatabase &db, const QString &turma, int ano);
// The name of the class's teaching level; empty when it is not found.
QString grauTurma(const QSqlDatabase &db, const QString &turma);

// The whole table: the students enrolled (each once) and those who left the class in the year
// without an enrolment in it (once each, however many "T" or "E" rows of that class and year),
// by name; a column per subject of the class's curriculum by order letter and name; the results;
// the pass mark of the year (its settings row is made from the school record when missing; the
// working context is not touched). A failed read gives an empty table and *erro.
TabelaAtaFinal monta(const QSqlDatabase &db, const QString &turma, int ano, QString *erro,
                     const Progresso &progresso = {});

} // namespace AtaFinal
