#pragma once
#include "CabecalhoDiario.h"
#include "Relatorio.h"

#include <QList>
#include <QMarginsF>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

// What the class diary's sheets share: the enrolled students that two of them list, the month
// texts of the "Meses" choice, and the top of every sheet (the school's logos at the top
// corners and its name centred between them).
//
//   const QList<Diario::Aluno> alunos = Diario::alunos(db, turma, Contexto().AnoBase);
//   CabecalhoDiario c = ...;   // the header values of the window's choices
//   c.mes = Diario::mesImpresso(QStringLiteral("fevereiro"));   // "Fevereiro"
//   Relatorio::mostraPrevia(Relatorio::previa(Diario::rDiario(c, alunos), this));
namespace Diario {

struct Aluno
{
    QString codigo;
    QString nome;
};

// The students enrolled in the class in the year, by name; no students when the read fails.
QList<Aluno> alunos(const QSqlDatabase &db, const QString &turma, int ano);

// The items of the "Meses" choice, in order ("fevereiro" .. "Dezembro", "Mês vazio").
const QStringList &itensMeses();
// The month a sheet prints for an item of "Meses": "fevereiro" -> "Fevereiro", "Mês vazio" and
// anything not in the list -> empty.
QString mesImpresso(const QString &item);
// The same by the item's position in the list (0 "fevereiro" .. 11 "Mês vazio"); none chosen (-1)
// or out of the list: empty.
QString mesImpresso(int item);

// The year as the sheets print it: empty when not set.
QString ano(const CabecalhoDiario &c);

// Logo sizes of the sheets: one fixed height, the proportions of the picture kept; the two
// sheets of many rows (the class's grade control and the roll call) draw them smaller.
enum class Logos { Normais, Menores };

// A new sheet: A4 in the orientation and margins given, the school's logos ("logo",
// "logodireita") and its name ("Empresa", 11 pt bold) at the top of every page; the sheet
// prints without rows.
std::unique_ptr<Relatorio> novaFolha(const QString &nome, const CabecalhoDiario &c, bool paisagem,
                                     const QMarginsF &margens, Logos logos = Logos::Normais);

// A ruled grid of empty cells: columns of the given widths from x, `linhas` rows of `altura`
// from y. Items "<id>H0".. (the horizontal rules) and "<id>V0".. (the vertical ones).
void grade(Relatorio::Banda &b, const QString &id, double x, double y, const QList<double> &larguras, int linhas,
           double altura);

// The sheet's title centred under the school's name [lbTitulo], bold.
void tituloFolha(Relatorio &r, const QString &texto, double pontos);
// On the portrait sheets: the class name [idTurma] large and centred under the small caption
// "TURMA" [lbTurma], the year [idAno] after "ANO:" [lbAno] at the right.
void turmaEAno(Relatorio &r, const char *idTurma, const QString &turma, const char *idAno, const QString &ano);

// A header value after its caption on one line ("TURMA:" then the class name), both bold: from
// x to x + largura, the value starting after the caption's room and a small gap.
struct Campo
{
    const char *rotulo, *idRotulo, *id;
    QString valor;
    double x, y, largura;
};
void campos(Relatorio::Banda &b, std::initializer_list<Campo> lista, double pontos);

// A caption in a framed cell, bold and centred.
Relatorio::Item &titulo(Relatorio::Banda &b, const QString &id, const QString &texto, const QRectF &mm, double pontos);

// The captions of the grade-control tables: `primeira` (a column of width `largura`), four
// period groups "1º TRIMESTRE".."4º TRIMESTRE" of "AS", "AEX", "T", "P", "RU", then "TP" and
// "MÉDIA" / "FINAL"; two caption rows of `altura` from y, up to the width `total`. Returns the
// widths of the table's columns, the first one first.
QList<double> colunasNotas(Relatorio::Banda &b, double y, const QString &primeira, double largura, double total,
                           double altura);

} // namespace Diario
