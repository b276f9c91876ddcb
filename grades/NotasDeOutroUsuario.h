#pragma once
#include "DadosLancamento.h"

#include <QList>

class ModeloMarcas;
class QAbstractItemView;
class QWidget;

// The marks of a grid of students (ModeloMarcas) that another user saved after the grid read
// them, as a save found them (ConflitoEntrada: 'indice' into 'linhas', the grid rows of the
// save; 'posicao' the mark). For each one the grid shows the row and asks "A nota foi alterada
// por outro usuário: <valor>. Deseja substituir?": "Sim" keeps the typed mark, saved over the
// stored one at the next try; "Não" puts the stored one back in the grid. Either way the
// stored one becomes the mark read. Called after the save was undone: no row stays locked
// while a question is on screen.
//
//   for (;;) {
//       if (grava(..., &conflitos)) break;
//       if (conflitos.isEmpty()) return erro;
//       PerguntaNotasDeOutros(*Modelo, Grade, linhas, conflitos, this);
//   }
void PerguntaNotasDeOutros(ModeloMarcas &modelo, QAbstractItemView *grade, const QList<int> &linhas,
                           const QList<DadosLancamento::ConflitoEntrada> &conflitos, QWidget *janela);
