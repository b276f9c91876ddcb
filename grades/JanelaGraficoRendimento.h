#pragma once
#include "Janela.h"
#include "RendimentoGrafico.h"

#include <QList>
#include <array>
#include <memory>

class QButtonGroup;
class QImage;
class QSize;
class QChart;
class QChartView;
class QRadioButton;
class TCampoBusca;
class Relatorio;

// "Gráfico de Rendimento Escolar": for one class of the working year, the students at or
// above the pass mark and below it in each subject, for a grading period or the whole year,
// as a table and a bar chart, shown in the window and printed.
class TF_Grafico : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Grafico(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // "Imprimir Gráfico": the students, their counts, the chart and its print.
    void BtImprimirClick();
    void CarregarAlunosGrafico();
    void CalcularRendimento();

    QString turma() const;
    std::optional<RendimentoGrafico::Periodo> periodo() const;
    const QList<RendimentoGrafico::Aluno> &QryMatriculados() const { return m_alunos; }
    const QList<RendimentoGrafico::Linha> &TblGrafico() const { return m_linhas; }

    // "Selecione a turma": a class of the working year through the search dialog; shows its
    // description
    TCampoBusca *EdTurma = nullptr;
    std::array<QRadioButton *, RendimentoGrafico::QtdePeriodos> RbUnidade{};
    QChartView *Grafico = nullptr;
    QPushButton *BtImprimir = nullptr, *BtSair = nullptr;

protected:
    void aoMostrar() override;

private:
    void mostraGrafico();

    QButtonGroup *m_unidades = nullptr;
    QList<RendimentoGrafico::Aluno> m_alunos;
    QList<RendimentoGrafico::Linha> m_linhas;
};

// The bar chart of the subject rows: "Na média" and "Abaixo da média" over the subjects'
// abbreviations. The caller owns it.
QChart *GraficoRendimento(const QList<RendimentoGrafico::Linha> &linhas);

// The chart drawn on a white background at the given size (in pixels; the picture holds
// twice as many, for the print).
QImage ImagemGrafico(const QList<RendimentoGrafico::Linha> &linhas, QSize tamanho);

// The print: the school header, the class, the period and the year, one line per subject
// and the chart's picture at the end.
std::unique_ptr<Relatorio> TF_GraficoImprime(const QSqlDatabase &db, const QList<RendimentoGrafico::Linha> &linhas,
                                             const QString &turma, RendimentoGrafico::Periodo periodo, int ano,
                                             const QImage &grafico);
