#pragma once
#include <QDate>
#include <QString>

// The texts of the student lists: status texts (the class list and its spreadsheet use one
// set, the status list another), the "N/R" of a trip not made, and the lines built from a
// student's documents and phones. Each function takes only what it prints, so a value never
// carries over from the row before.
namespace TextosListas {

// Class list and its spreadsheet: "A" "Cursando", "T" "Transferido", "S" "Suspenso",
// "E" "Desistente", "D" "Desligado", "C" "Concluínte"; any other letter: "".
QString situacaoTurma(const QString &letra);
// Status list: "A" "Ativo", "T" "Transferido", "C" "Concluinte", "S" "Suspenso",
// "E" "Desistente", "D" "Desligado"; any other letter: "".
QString situacaoRelacao(const QString &letra);

// A class asked for without students in the year: "Não existe Alunos Cadastrados para serem
// exibidos por essa Turma.".
QString semAlunosNaTurma();

// The "Sit" of a trip of the period list: "N/R" when it did not take place (0), else "".
QString situacaoTransporte(const QVariant &situacao);

// Transport lists: "C.Nasc.: " + birth certificate, " - RG: " + identity number,
// " - CPF: " + taxpayer number, each only when present; "-" when the student has none.
QString linhaDocumentos(const QString &certidao, const QString &rg, const QString &cpf);

// Enrolment list, column "RG/Reg. Nasc.": "RG <rg> Exp. <issuer> Dt <date>" when the RG is
// filled; else "<certificate> Livro <book> Fl.<sheet>" when the book is filled; else the
// certificate alone.
QString documentoMatricula(const QString &rg, const QString &expedidor, const QDate &dataExpedicao,
                           const QString &certidao, const QString &livro, const QString &folha);

// Address list: "Telefone: " + phone, then "  Tel. Trabalho (Pai): ", "  Tel. Trabalho (Mãe): "
// and "  Tel. Responsável: " each with its number, only the phones that are filled.
QString telefones(const QString &telefone, const QString &trabalhoPai, const QString &trabalhoMae,
                  const QString &responsavel);

// Body-mass index: weight / height², when both are given and the height is above 0; else 0.
double indiceMassa(const QVariant &peso, const QVariant &altura);

} // namespace TextosListas
