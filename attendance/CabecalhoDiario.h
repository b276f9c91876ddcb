#pragma once
#include "Relatorio.h"

#include <QString>

// The values the class diary's sheets print in their headers, taken from the diary window's
// choices (class, subject, teacher, student) and the working year. A code that is not set or
// not found leaves its texts empty; the sheets print them as they are.
struct CabecalhoDiario
{
    Relatorio::Escola escola;   // school name and logos
    QString turma;              // class name
    QString turno;              // the class's shift as stored
    QString disciplina;         // subject name
    QString professor;          // teacher name
    QString aluno;              // the chosen student's name
    QString turmaAluno;         // that student's class
    QString telefone;           // that student's phone
    QString dataNascimento;     // that student's birth date, short format, empty when not set
    QString mes;                // the month chosen in "Meses" as printed ("Fevereiro", empty for "Mês vazio")
    int ano = 0;                // the working year
};
