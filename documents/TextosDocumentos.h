#pragma once
#include <QString>

// The result texts of the transcript and the school documents, written once.
namespace TextosDocumentos {

// Result of a transcript year, as the year header stores it (12 characters at most)
inline const QString AprovadoHistorico = QStringLiteral("Aprovado(a)");
inline const QString ReprovadoHistorico = QStringLiteral("Reprovado(a)");
inline const QString EmCursoHistorico = QStringLiteral("Em curso");

// Cells of the minutes of results per period: a subject not taken or without a mark, an
// exempt subject
inline const QString NaoCursada = QStringLiteral("N/C");
inline const QString Dispensada = QStringLiteral("DIS");

// Messages of the documents hub of a class
inline const QString SelecioneTurma = QStringLiteral("Selecione uma Turma");
inline const QString SelecioneAluno = QStringLiteral("Selecione um Aluno");
// certificate, record sheet, final averages: the class has no enrolment in the year
inline const QString TurmaSemAluno = QStringLiteral("Turma sem aluno matriculado.");
// the class lists: no enrolment found
inline const QString NenhumAlunoMatriculado = QStringLiteral("Nenhum aluno matriculado.");
inline const QString AlunoNaoEncontrado = QStringLiteral("Aluno não encontrado.");
// the averages report: none of the ticked classes has an enrolment in the year
inline const QString TurmasSemAlunos = QStringLiteral("Turma(s) sem alunos matriculados.");

// Messages of the declarations
inline const QString AlunoNaoEncontradoDeclaracao = QStringLiteral("Aluno não encontrado!");
inline const QString AlunoNaoMatriculadoNoAno = QStringLiteral("Aluno não matriculado neste ano letivo.");
inline const QString PrazoInvalido = QStringLiteral("Prazo não é válido!");
inline const QString ImpressaoNaoRealizada = QStringLiteral("Impressão não realizada! Entre em contato com o suporte.");

} // namespace TextosDocumentos
