#pragma once
#include "DadosHistorico.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

// What the printed transcript of one student shows, as plain lists: the years of the verso,
// the subject grid of the front, the physical-education lines and the subject marks of a
// transfer in progress. Built from the student's transcript rows in one pass, without any
// window, so the rules of the copy can be checked case by case.
namespace ImpressaoHistorico {

// A school year of the transcript (at most one per year, in the order first reached).
struct Ano
{
    QString serie; // series number as text: "1".."9", "14".."18" for the stages
    int ano = 0;
    QString descreve; // "6ª série", "6º ano", "EJA III", "5 série/ano" (transfer)
    QVariant estabelecimento, cidade, estado, aluno, aluno1, resultado, diasLetivos, faltas, modalidade;
};

// A subject line of the grid. 'campos' holds, by column name: Serie{k}8 / Serie{k}9 (the
// mark text of series k in the eight-year or the nine-year system), AD{k}8.., F{k}8.., CH{k}8..,
// C{k}8.. (and with 9), EJA{s}, ADE{s}, FE{s}, CHE{s} (s = 1..5). Every mark cell is filled:
// " -" where the copied mark was empty, " - " where nothing was copied.
struct Disciplina
{
    QString aluno, aluno1, disciplina, disciplina1;
    QVariantMap campos;
};

struct Impressao
{
    QList<Ano> anos;
    QList<Disciplina> disciplinas;
    QList<QVariantMap> educacaoFisica;     // Aluno, Ano, Serie, aulas, frequencia, Observacao
    QList<QVariantMap> itensTransferencia; // Aluno, Disciplina, Disciplina1, Aulasdadas, Faltas,
                                           // Unidade1..Unidade4, Observacao
    // The student as the register holds it: Codigo, Aluno, DataNasc, Sexo, Naturalidade,
    // Nacionalidade, Pai, Mae, ObsHistorico1 (empty when the student is not in the register).
    QVariantMap aluno;
    // The student's transfer record, whatever its year (the verso prints it and says the
    // student is still at school): Ano, DataAte, Tipo, Turno, Serie, Turma, Numero.
    std::optional<QVariantMap> transferencia;
};

// What the copy reads.
struct Fontes
{
    QString aluno, nomeAluno;
    // The student's transcript rows (thistorico1 columns by name) in the table's order:
    // Serie, Ano, Disciplina, Estabelecimento.
    QList<QVariantMap> historico;
    QList<QVariantMap> educacaoFisica;        // the student's rows, by year
    std::optional<QVariantMap> transferencia; // Ano, Serie, Tipo
    QList<QVariantMap> itensTransferencia;    // the student's rows, by subject code
    DadosHistorico::Escola escola;            // the school of a transfer in progress
    QVariantMap cadastro;                     // the student's register row (Impressao::aluno)
};

// The year label of series number n (1..9, 14..18) for a row whose system marker is 'sistema'.
QString rotuloSerie(int n, const QVariant &sistema);

// The print data of these rows.
Impressao monta(const Fontes &f);

// Reads student 'aluno' and builds the print data; none, with the database's message in
// *erro, when a read failed (no transcript is printed from half the rows).
std::optional<Impressao> le(const QSqlDatabase &db, const QString &aluno, QString *erro);

} // namespace ImpressaoHistorico
