#pragma once
#include <QString>

class QWidget;

// The grade book's commands of the main window's menus, each on a connection (the shared
// one from the menus). Long runs go through the wait window and cannot start twice.

// "Atualiza faltas": the absence totals of every student enrolled in the working year;
// the reasons it stopped, and the students left as they were, are shown at the end.
void AtualizaFaltasComando(QWidget *dono, const QString &conexao = QStringLiteral("ADConnection"));

// "Limpar Tabelas para Resultado Final": the result rows of the working year.
void LimpaResultadoFinalComando(QWidget *dono, const QString &conexao = QStringLiteral("ADConnection"));

// Run before the grade-entry windows open: the empty name copies of the grade book filled.
void CopiaNomesNotasComando(QWidget *dono, const QString &conexao = QStringLiteral("ADConnection"));
