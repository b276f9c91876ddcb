#pragma once
#include <QSqlDatabase>
#include <QString>
#include <memory>

class Relatorio;

// The two sheets of grade components. Each returns its filled report (null with *mensagem
// set when there is nothing to print).

// The year's components of a class and subject: periods 1 to 3 with their sums, a student
// who is exempt, transferred, dropped out or removed shown by that status and the values in
// white. Reads the rows already stored; the caller creates the period's missing rows first.
std::unique_ptr<Relatorio> FichaAnotacoesAno(const QSqlDatabase &db, int ano, const QString &turma,
                                              const QString &disciplina, QString *mensagem);

// The blank sheet of a class for noting the components by hand: the students with their
// situation, by code or by name.
enum class OrdemFicha { Codigo, Aluno };
std::unique_ptr<Relatorio> FichaAnotacoesProfessor(const QSqlDatabase &db, int ano, const QString &turma,
                                                    const QString &disciplina, int unidade, OrdemFicha ordem,
                                                    QString *mensagem);
