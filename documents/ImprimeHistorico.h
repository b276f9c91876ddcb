#pragma once
#include "Janela.h"

#include <QString>

class QWidget;

// "Imprimir Histórico": removes the incomplete transcript rows, asks for the student
// (TF_ConsAlunos), reads the student's transcript and previews its front page; then asks
// "Deseja imprimir o verso do histórico? " and, on "Sim", previews the verso. Giving up in
// the chooser previews nothing. A failed read shows the database's message and prints
// nothing: no transcript is printed from part of its rows.
void ImprimeHistorico(QWidget *pai, const QString &conexao = TJanela::conexaoPrograma());
