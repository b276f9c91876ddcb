#pragma once
#include "Banco.h"
#include "ListaImpressa.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class QSqlDatabase;
class Relatorio;

// What the student lists of the documents hub share: the students of a class read with a
// list's own columns and conditions, and the page of a list (A4 portrait): the school's three
// header lines centred between the two logos, the title and the class line on every page, the
// count line after the rows.
//
//   QString erro;
//   const auto alunos = ListasDoHub::alunosDaTurma(db, turma, ano, QStringLiteral("taluno.CPF as cpf"),
//                                                  QStringLiteral(" and (taluno.CPF is null)"), {}, &erro);
//   auto r = ListasDoHub::nova(ListaImpressa::escola(db), QStringLiteral("TÍTULO"), QStringLiteral("ppLabel2"),
//                              ListasDoHub::linhaTurma(nomeTurma, turno));
//   r->coluna(QStringLiteral("CÓDIGO"), QStringLiteral("Aluno"), 25);
//   ListasDoHub::contagem(*r, QStringLiteral("ppLabel12"), int(alunos.size()));
namespace ListasDoHub {

// The students enrolled in class `turma` in year `ano`, by name: Codigo and Aluno of the
// register, the enrolment's Turma and Turma1, and the register columns `colunas` (a piece of
// the select list, "taluno.CPF as cpf, taluno.RG as rg"; empty for none), under the further
// conditions `condicao` (" and ...", written in code, its values bound from `valores`). A teacher
// user reads only a class he teaches in the year. A failed read gives no rows and *erro the
// database's message.
QList<QVariantMap> alunosDaTurma(const QSqlDatabase &db, const QString &turma, int ano, const QString &colunas,
                                 const QString &condicao, const Valores &valores, QString *erro);

// A list of a class as the hub asks for it: the class (code, the description shown, its shift
// in the year) and the year.
struct Pedido
{
    QString turma, nomeTurma, turno;
    int ano = 0;
};

// A list made, or why not: `aviso` for the user ("Selecione uma Turma", "Nenhum aluno
// matriculado.", a class a teacher does not teach), `erro` for a read that failed (the
// database's message). With either there is no report.
struct Lista
{
    std::unique_ptr<Relatorio> relatorio;
    QString aviso, erro;
};

// The students of the class of a request as alunosDaTurma reads them; none, with the reason in
// `lista`, when no class is chosen, the user is a teacher who does not teach it, the read fails
// or no student is enrolled.
QList<QVariantMap> alunosDoPedido(const QSqlDatabase &db, const Pedido &pedido, const QString &colunas,
                                  const QString &condicao, const Valores &valores, Lista &lista);

// What tells one class list from another: its title, the columns read and the further
// conditions (as alunosDaTurma takes them), the ids of its class and count lines, and its
// printed columns (Relatorio::coluna over the fields read: Codigo, Aluno and those of
// `colunas`).
struct ListaDaTurma
{
    QString titulo, colunas, condicao;
    Valores valores;
    QString idTurma, idContagem;
    std::function<void(Relatorio &)> colunasImpressas;
};

// A class list: the students of the request read as alunosDoPedido reads them, one line each,
// under the school header, the title and the class line ("Turma: " + class + " - " + shift),
// and the count line after them.
Lista lista(const QSqlDatabase &db, const Pedido &pedido, const ListaDaTurma &l, const Relatorio::Escola &escola);

// The class line of a list: "Turma: " + the class + " - " + its shift.
QString linhaTurma(const QString &turma, const QString &turno);

// A list with the school header, its title [lbTitulo] and, when `idTurma` is given, the class
// line under it; the columns are the caller's (Relatorio::coluna), with a line under their heads.
std::unique_ptr<Relatorio> nova(const Relatorio::Escola &escola, const QString &titulo,
                                const QString &idTurma = QString(), const QString &turma = QString());

// Check columns at the right of the regular ones: a heading [idGrupo] over the columns, each
// a head [cab_<id>] over a small box per row [cx<id>] with "X" [id] in it when the row is ticked.
struct Marca
{
    QString titulo, id;
    std::function<bool(const QVariantMap &linha)> marcada;
};
void colunasMarca(Relatorio &r, double x, const QString &idGrupo, const QString &grupo, const QList<Marca> &marcas,
                  double largura = 20);

// The count line after the rows: "Quantidade de alunos: " and the number.
void contagem(Relatorio &r, const QString &id, int quantos);

} // namespace ListasDoHub
