#pragma once
#include "PlanilhaTurma.h"

#include <memory>

class Relatorio;

// The grade sheet of a grading period: a line per enrolled student of a class, a column per
// curriculum subject (at most ten) with that period's mark, "DIS" for an exempt subject or
// the class council's mark, and seven blank remark columns.

// The cell of period `periodo` (1 to 5).
QString CelulaPlanilhaNotas(const DadosImpressao::NotasAlunos &dados, const QString &aluno, const QString &disciplina,
                            const QVariantMap *nota, int periodo);
// The period type of a year: "T" trimesters, "U" four units, "B" five bimesters; from the
// year's number of periods (tanounidade.tipounidade) or, when it is not set, from the start
// dates of its fourth and fifth periods.
QString TipoPeriodoAno(const QSqlDatabase &db, int ano);
QStringList PeriodosDoTipo(const QString &tipo);

struct CabecalhoPlanilha
{
    QString empresa, tipo, turma, turno, periodo;
    int ano = 0;
    int media = 500;   // a mark below it prints red
    ColunasPlanilha colunas;
};
// A column head: the abbreviation filled with blanks on the right to five characters.
QString CabecaColuna(const QString &abreviatura);

// The layout TF_PlanilhaNotas1 (A4 landscape, "Planilha").
std::unique_ptr<Relatorio> TF_PlanilhaNotas1(const QList<QVariantMap> &linhas, const CabecalhoPlanilha &cabecalho);

// "Planilha de notas trimestrais".
class TF_PlanilhaNotas : public JanelaPlanilhaTurma
{
    Q_OBJECT
public:
    explicit TF_PlanilhaNotas(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    const QString &TipoPeriodo() const { return m_tipo; }
    const QList<QVariantMap> &TblPlanilha() const { return m_linhas; }

protected:
    void aoMostrar() override;
    void imprime() override;

private:
    QString m_tipo = QStringLiteral("T");
    QList<QVariantMap> m_linhas;
};
