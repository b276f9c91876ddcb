/*
 * Lays out, fills and searches an enrolment list whose model belongs to the caller, so these
 * functions keep no state of their own. PreparaListaMatriculas builds the page, LeListaMatriculas
 * replaces the model's query and titles, and PosicionaListaMatriculas scans the rows the model
 * then holds. Both queries keep the name in column 2, which that scan relies on.
 */
#include "PesquisaMatriculas.h"

#include "ComumJanelas.h"
#include "Contexto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

QTableView *PreparaListaMatriculas(QWidget *pagina, QSqlQueryModel *modelo, QLineEdit **pesquisa)
{
    auto *l = new QVBoxLayout(pagina);
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Digite as Iniciais do Aluno para a  Consulta:"), pagina);
    auto *ed = new QLineEdit(pagina);
    ed->setObjectName(QStringLiteral("EdPesquisa"));
    rotulo->setBuddy(ed);
    DigitaMaiusculas(ed);
    linha->addWidget(rotulo);
    linha->addWidget(ed, 1);
    l->addLayout(linha);
    auto *grade = GradeLeitura(pagina, modelo);
    // Columns brought by a new query start visible, so the enrolment's own number is hidden again
    // at each reset.
    QObject::connect(modelo, &QSqlQueryModel::modelReset, grade, [grade] { grade->setColumnHidden(0, true); });
    grade->setColumnHidden(0, true);   // a list read before it was laid out
    l->addWidget(grade, 1);
    *pesquisa = ed;
    return grade;
}

void LeListaMatriculas(const QSqlDatabase &db, QSqlQueryModel *modelo, bool soTransferidos)
{
    QSqlQuery q(db);
    q.prepare(soTransferidos
                  ? QStringLiteral("select Codigo, Aluno, Aluno1, Turma1, date_format(DataMatricula, '%d/%m/%Y'), Ano "
                                   "from tmatricula1 where Ano = :ano and Ativo = 'N' order by Aluno1, Codigo")
                  : QStringLiteral("select Codigo, Aluno, Aluno1, Turma1, Ano, Matricula from tmatricula1 "
                                   "where Ano = :ano order by Aluno1, Codigo"));
    q.bindValue(QStringLiteral(":ano"), Contexto().AnoBase);
    q.exec();
    modelo->setQuery(std::move(q));
    // The model may fetch in blocks and rowCount counts just the rows fetched; without this loop
    // the name search could miss later students.
    while (modelo->canFetchMore())
        modelo->fetchMore();
    // the first column, the enrolment's own number, is hidden by the list
    const QStringList titulos = soTransferidos
        ? QStringList{"Codigo", "Código", "Aluno", "Turma", "Data Matrícula", "Ano"}
        : QStringList{"Codigo", "Código", "Aluno", "Turma", "Ano", "Matrícula"};
    // setHeaderData refuses a column the model does not have, so the titles must come after the
    // query.
    for (int i = 0; i < titulos.size(); ++i)
        modelo->setHeaderData(i, Qt::Horizontal, titulos[i]);
}

void PosicionaListaMatriculas(QTableView *grade, QSqlQueryModel *modelo, const QString &texto)
{
    // Blank text matches the first row; with no match the selection stays where it was.
    const QString t = texto.trimmed();
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->index(i, ColunaNomeMatricula).data().toString().startsWith(t, Qt::CaseInsensitive)) {
            grade->selectRow(i);
            return;
        }
}
