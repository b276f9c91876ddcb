#pragma once
#include <QString>

class QLineEdit;
class QSqlDatabase;
class QSqlQueryModel;
class QTableView;
class QWidget;

// The list of the working year's enrolments shared by the transfer windows: the search box
// "Digite as Iniciais do Aluno para a  Consulta:" over a grid ordered by name. Column 0 is the
// enrolment row (hidden), then Aluno, Aluno1, Turma1 and Ano, Matricula (all) or DataMatricula,
// Ano (transferred).
inline constexpr int ColunaNomeMatricula = 2;

// Lays the search box and the grid out on the page; returns the grid.
QTableView *PreparaListaMatriculas(QWidget *pagina, QSqlQueryModel *modelo, QLineEdit **pesquisa);
// Reads the enrolments of the working year (only those transferred out when asked).
void LeListaMatriculas(const QSqlDatabase &db, QSqlQueryModel *modelo, bool soTransferidos);
// Puts the grid on the first name that begins with the text.
void PosicionaListaMatriculas(QTableView *grade, QSqlQueryModel *modelo, const QString &texto);
