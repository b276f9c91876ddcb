#pragma once
// The analytic final-results minutes as values: what the window builds, what the print and
// the spreadsheet export read. Every subject column of the class's curriculum is kept, in the
// curriculum's order; the print lays them out twelve per band.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct LinhaAtaFinal
{
    QString aluno;          // the student's name as printed
    QStringList celulas;    // one per subject column: a mark "##0.0", "N/C", "DIS" or empty
    QString resultado;      // "APROVADO(A)", "REPROVADO(A)", "FALTA NOTA", ...
};

struct TabelaAtaFinal
{
    QStringList abreviaturas;     // the subjects' short names, one per column
    QList<LinhaAtaFinal> linhas;  // by student name
    double mediaAno = 0;          // the pass mark of the reference year
    int anoReferencia = 0;
};

// What the opening sentence of the minutes names.
struct CabecalhoAtaFinal
{
    QDate data;            // the date of the minutes
    QString turma;         // the class as the window shows it
    QString grau;          // the level's description
    QString turno;         // the class's shift, lower case
    int anoReferencia = 0;
};

// A number in lower-case words, as the number-to-words routine writes it, blanks kept.
QString numeroPorExtensoAta(int numero);
// "Aos ... dias do mês de ..., com os seguintes resultados:". The print writes " turno " before
// the shift, the spreadsheet ", turno ".
QString fraseAberturaAtaFinal(const CabecalhoAtaFinal &c, bool virgulaAntesDoTurno);
// "E, para constar, eu <secretário>, secretário(a), lavrei ..."
QString fraseEncerramentoAtaFinal(const QString &secretario);
