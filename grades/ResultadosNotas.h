#pragma once
#include "DadosNotas.h"
#include "Progresso.h"

#include <QSqlDatabase>
#include <QString>

// Results stored in the database rather than computed on read: the partial average of the
// grade rows (tnota.MediaParcial) and the result table tresultado, for one student, the
// students of a class, or every student of a year. Each student or class is one transaction.

struct ResultadoCalculo
{
    bool ok = true;
    QString mensagem;   // to show: a missing choice, no grade rows, a failure
    QString erro;       // the database's message of a failure
    int linhas = 0;     // grade rows worked on
    bool interrompida = false;   // stopped by the user between two classes (mensagem says so)
};

using Escopo = DadosNotas::Escopo;

// The message of a scope chosen without its student or class.
QString EscolhaFaltando(Escopo escopo);

// "Calcula Média Parcial": MediaParcial := the sum of the marks present divided by their
// number, not rounded; a row without marks keeps its value. "Todos os Alunos" does nothing.
ResultadoCalculo CalculaMediaParcial(const QSqlDatabase &db, Escopo escopo, const QString &chave, int ano,
                                     const Progresso &progresso = {});

// "Calcula Resultado Final": the scope's result rows of the year are replaced by copies of
// its grade rows with a final average and a result. One student and every student: the
// school record's marks, plain comparisons; a class: the year's marks with the tolerance.
// Every student can be stopped before the next class: the classes done keep their new rows.
ResultadoCalculo CalculaResultadoFinal(const QSqlDatabase &db, Escopo escopo, const QString &chave, int ano,
                                       const Progresso &progresso = {}, const Interrupcao &parar = {});

// "Limpar Tabelas para Resultado Final": the result rows of the year; progress texts as the
// status label shows them.
ResultadoCalculo LimpaResultadoFinal(const QSqlDatabase &db, int ano, const Progresso &progresso = {});
