#pragma once
#include "RegrasChamada.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class QSqlDatabase;
class Relatorio;

// The roll-call sheet ("Ficha de Chamada", A4 portrait): the rows of the roll call on screen in
// their order, one line each with the roll number, the name, the five periods and the remark.
// Without `comFrequencia` the marks and remarks print empty: a blank sheet for taking the roll
// call on paper. Page head: the school header, "Página:" with the number, time and date, the
// title, and the captions "TURMA: " (class name), "DISCIPLINA: " (subject name) and "DATA: "
// (lesson day). Item ids: lbTurma, lbDisciplina, lbDataAula; the columns cab_ChamadaN,
// cab_Aluno, cab_Ch1 .. cab_Ch5, cab_Observacao over ChamadaN, Aluno, Ch1 .. Ch5, Observacao.
std::unique_ptr<Relatorio> FichaChamada(const QSqlDatabase &db, const QList<LinhaChamada> &linhas,
                                        const QString &nomeTurma, const QString &nomeDisciplina, const QDate &aula,
                                        bool comFrequencia);
