#pragma once
#include "PlanilhaTurma.h"

#include <memory>

class Relatorio;

// The cumulative marks of a class: per enrolled student and curriculum subject (at most
// ten) the sum of the marks of periods 1 to n, and the points still missing to reach the
// pass mark times n.

// The sum cell: the sum of marks 1 to n of the grade row (an empty mark counts 0) with one
// decimal, "DIS" for an exempt subject, empty without a grade row.
QString CelulaSomaNotas(const DadosImpressao::NotasAlunos &dados, const QString &aluno, const QString &disciplina,
                        const QVariantMap *nota, int periodos);
// The target of n periods, hundredths: the pass mark times n, a pass mark of 0 counting 5.0.
int AlvoSomaNotas(int media, int periodos);
// f01..f10 of each row: target minus the sum, with one decimal, where the sum is a number
// below the target; empty otherwise.
void FaltamPontos(QList<QVariantMap> &linhas, int alvo);
struct CabecalhoSomaNotas
{
    QString turma;      // "class name/shift"
    QString referencia; // the period choice
    ColunasPlanilha colunas;
};
// The report Relato: a block per student, date, time and page numbers at the foot of the page.
std::unique_ptr<Relatorio> RelatoSomaNotas(const QList<QVariantMap> &linhas, const CabecalhoSomaNotas &cabecalho);

// "Relatório Cumulativo de Notas ".
class TF_SomaNotas : public JanelaPlanilhaTurma
{
    Q_OBJECT
public:
    explicit TF_SomaNotas(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // Fills the memory table for the chosen class and periods.
    void MontaSomaNotas();
    const QList<QVariantMap> &TblPlanilha() const { return m_linhas; }

protected:
    void aoMostrar() override;
    void imprime() override;

private:
    QList<QVariantMap> m_linhas;
};
