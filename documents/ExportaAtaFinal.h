#pragma once
// The analytic final-results minutes as a spreadsheet (.xlsx) in the user's documents folder:
// the title, the opening sentence, a heading row, one row per student with every subject column
// of the table and the result, and the closing sentence. Every cell is text.
//
//   QString erro;
//   if (!exportaAtaFinal(tabela, cabecalho, escola.secretario, &erro, this))
//       Mensagens::erro(QStringLiteral("Não foi possivel gerar o relatório\n") + erro, this);
//
// Sheet layout (rows from 1, columns from A):
//   1            "ATA DE RESULTADOS FINAIS", merged, centred, bold
//   2            the opening sentence, merged, centred at the top, 50.25 points high
//   3            "NOME DO ALUNO", the subjects' short names, "RESULTADO"
//   4 ..         one row per student: the name, the subject cells, the result (no format)
//   after them   the closing sentence, merged, centred at the top, 30.25 points high
// The merged rows run from A to K, or to the last column used when the subjects go past it.
// Border lines: the heading row uses line code 10, the student cells code 8, each read as the
// .xlsx format numbers its lines: 10 is a medium dash-dot line, 8 a medium dashed line; both black.

#include "TabelaAtaFinal.h"

#include <QString>

class QWidget;

// The text with CR LF inserted so that no line is longer than `colunas` characters: a line
// breaks after its last blank, hyphen or tab that fits, or at `colunas` when it has none.
// Line breaks already in the text start a new line.
QString quebraLinhasAta(const QString &texto, int colunas = 120);

// How a subject cell shows in the sheet: "Dispensa" for "DIS", "-" for "N/C" and "0", otherwise
// the text with its first "." written ",".
QString textoCelulaPlanilhaAta(const QString &celula);
// A cell whose text reads as a number (point as the decimal separator) below the pass mark
// shows in red; no tolerance.
bool celulaAbaixoDaMediaAta(const QString &celula, double mediaAno);

// The file's name, made from the class and the reference year.
QString nomePlanilhaAtaFinal(const CabecalhoAtaFinal &cabecalho);

// Writes the sheet to `arquivo` (whole or not at all). False, with the reason, otherwise.
bool gravaPlanilhaAtaFinal(const QString &arquivo, const TabelaAtaFinal &tabela, const CabecalhoAtaFinal &cabecalho,
                           const QString &secretario, QString *erro);

// Writes the sheet into the documents folder (made when missing) under nomePlanilhaAtaFinal, then
// opens it with the desktop's default application or says where it is ("Planilha gravada em ...").
// False, with the reason in Portuguese (the folder or the file and why), when the folder or the
// file cannot be written: nothing then is under the final name that was not there before. A table
// without students is refused too ("Não existem alunos matrículados nesta turma!"); the window
// checks that before, as it does for the prints.
bool exportaAtaFinal(const TabelaAtaFinal &tabela, const CabecalhoAtaFinal &cabecalho, const QString &secretario,
                     QString *erro, QWidget *janela = nullptr);
