#pragma once
#include "Janela.h"

#include <QList>
#include <QVariantMap>
#include <memory>

class LoteRelatorios;
class QLabel;
class QListWidget;

// The blank guided-study sheet of a class of the working year: one line per enrolled student
// and one empty column per subject of the class's curriculum, headed by the subjects'
// abbreviations in their order of sequence, ten per band; further subjects continue on a
// further band with the same students.
namespace EstudoDirigido {

// The classes of the year (a teacher: his classes of the year only), by name: codigo, descricao.
QList<QVariantMap> turmas(const QSqlDatabase &db, int ano, QString *erro);

// The abbreviations of the class's curriculum by sequence; empty when it has none.
QStringList abreviaturas(const QSqlDatabase &db, const QString &turma, QString *erro);

// The students enrolled in the class in the year by name: Codigo, Aluno.
QList<QVariantMap> alunos(const QSqlDatabase &db, const QString &turma, int ano, QString *erro);

// The sheet, one document per band of ten subjects: "ESTUDO DIRIGIDO - CADERNO", the year
// [ppLabel3], the page out of the page count, "SÉRIE/TURMA:" with the class [ppLabel38], the
// captions d1..d10 and per student Codigo, Aluno and ten empty cells c1..c10.
std::unique_ptr<LoteRelatorios> folha(const QString &nomeTurma, int ano, const QStringList &abreviaturas,
                                      const QList<QVariantMap> &alunos);

} // namespace EstudoDirigido

class TF_EstudoDirigido : public TJanela
{
    Q_OBJECT
public:
    explicit TF_EstudoDirigido(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    void MontaListaTurmas();
    void Button1Click();
    void marcaTurma(const QString &codigo, bool marcada = true);

    QListWidget *CheckListBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

protected:
    void aoMostrar() override;
};
