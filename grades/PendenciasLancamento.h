#pragma once
#include "DadosLancamento.h"
#include "Progresso.h"

#include <QList>
#include <QString>
#include <array>

// The pending entries of remote-teaching marks of a class: which components of which students
// are still missing, and per teacher and subject the share of components entered.

// A component is missing when it is empty or 0.
bool ComponenteFalta(const std::optional<qint64> &valor);

// One row per student, bimester and subject (TblPendentes).
struct LinhaPendente
{
    QString aluno, nomealuno;
    int bimestre = 0;
    QString disciplina, ndisciplina;   // ndisciplina "N/C" when the subject is not in the register
    // "X" columns: DA, AA, TR, T, P
    std::array<bool, 5> falta{};
    bool todasFaltam() const;
};

// One row per teacher and subject (tblresumo); the teacher is empty for the students without
// any entry.
struct LinhaResumoPendencias
{
    QString professor, disciplina, nprofessor, ndisciplina;
    int npublica = 0;    // missing components counted
    int nprevista = 0;   // components expected: 5 per pending row
    // The percentage of expected components entered, 100 - npublica * 100 / nprevista; 0 when
    // nothing is expected.
    double margem() const;
};

struct Pendencias
{
    QList<LinhaPendente> linhas;           // by name, bimester and subject
    QList<LinhaResumoPendencias> resumo;   // by teacher and subject codes
};

struct OpcoesPendencias
{
    // The bimester chosen (0: every bimester) and the bimesters whose missing entries are
    // listed when every bimester is chosen.
    int bimestre = 0;
    QList<int> cobertos;
    // Keeps only the rows with every component missing.
    bool soSemLancamento = false;
};

// The stored rows of the students who still attend (status other than "T", "E" or "D") in
// subjects they are not exempt from, each with its missing components; then, for every
// student and curriculum subject not exempt, each covered bimester without a stored row,
// with all five missing under a summary row without teacher. 'progresso' advances per row
// and per student.
Pendencias MontaPendencias(const DadosLancamento::LeituraPendencias &lido, const OpcoesPendencias &opcoes,
                           const Progresso &progresso = {});
