#pragma once
#include "Janela.h"

#include <QList>
#include <QVariantMap>
#include <memory>

class LoteRelatorios;
class QLineEdit;
class TCampoBusca;
class QToolButton;

// The students of a class of the working year who took a final exam, with their final-exam mark
// in each subject of the class's curriculum. Ten subjects per band; a curriculum of more
// subjects continues on a further band with the same students.
namespace ProvaFinal {

struct Disciplina
{
    QString codigo, abreviatura;
    QString nome; // the name the curriculum row holds
};

// The class's curriculum in the order its rows were made, with each subject's abbreviation
// (empty when the subject is missing). Empty on a failed read (*erro then gets why).
QList<Disciplina> disciplinasTurma(const QSqlDatabase &db, const QString &turma, QString *erro = nullptr);

// The students enrolled in the class in the year with at least one final-exam mark above 0,
// by name: Aluno, Aluno1 and ProvaFinal1.. (one per subject of `disciplinas`, 0 when none).
// *matriculados gets the number of students enrolled; a failed read gives nothing and *erro.
QList<QVariantMap> monta(const QSqlDatabase &db, const QString &turma, int ano, const QList<Disciplina> &disciplinas,
                         int *matriculados, QString *erro);

// One document per band of ten subjects (at least one): the header, "TURMA: " + the class name,
// the subjects' abbreviations m01..m10 and per student the cells p1..p10: the mark with one
// decimal, red below `mediaAno`; " -" for 0 or none.
std::unique_ptr<LoteRelatorios> lista(const QSqlDatabase &db, const QString &nomeTurma,
                                      const QList<Disciplina> &disciplinas, const QList<QVariantMap> &linhas,
                                      double mediaAno);

} // namespace ProvaFinal

class TF_ProvaFinal : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ProvaFinal(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    void BitBtn6Click();

    QString codigoTurma() const;
    const QList<ProvaFinal::Disciplina> &disciplinasTurma() const { return DisciplinasTurma; }

    TCampoBusca *Turma = nullptr; // the chosen class: its name in Edit3, the picker SpeedButton2
    QLineEdit *Edit3 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QPushButton *BitBtn6 = nullptr, *BitBtn8 = nullptr;

private:
    QList<ProvaFinal::Disciplina> DisciplinasTurma;
};
