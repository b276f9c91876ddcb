#pragma once
#include "Janela.h"
#include "RegrasRemotas.h"
#include "Relatorio.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QToolButton;
class TXDBDateEdit;

// What both monitoring prints show above their rows.
struct CabecalhoMonitoramento
{
    QByteArray figura; // the picture at the top of the summary
    QString escola;
    int ano = 0;
    QString de, ate; // the two days as typed
    QString turma;   // the analytic list's class
    bool porSerie = false;
};
// A row of the summary: its two labels and its counts.
struct LinhaMonitoramento
{
    QString rotulo1, rotulo2;
    RegrasRemotas::Contagem contagem;
};
// The rows and the totals line of the summary.
struct ResumoMonitoramento
{
    QList<LinhaMonitoramento> linhas;
    RegrasRemotas::Contagem total;
    QString erro; // a count that could not be read
};
// The summary's rows, one per class of the year (of the series, when one is given) or one per
// series (grouped), each counted over its own enrolments; the totals line counted on its own
// over the enrolments of the year (of the series, when one is given).
ResumoMonitoramento MontaResumo(const QSqlDatabase &db, int ano, const QString &serie, bool porSerie, const QDate &de,
                                const QDate &ate, const RegrasRemotas::Limiares &limiares);

// "MONITORAMENTO DO ACESSO E PARTICIPAÇÃO NAS ATIVIDADES PEDAGÓGICAS NÃO PRESENCIAIS
// (APNPs)": the summary with counts and percentages per row and the totals line.
std::unique_ptr<Relatorio> MonitoramentoResumo(const CabecalhoMonitoramento &cabecalho,
                                               const ResumoMonitoramento &resumo);
// The analytic list of a class: per student the enrolment date, the deliveries and the survey
// letters; a class without students prints its header alone.
std::unique_ptr<Relatorio> MonitoramentoAnalitico(const CabecalhoMonitoramento &cabecalho,
                                                  const QList<QVariantMap> &alunos);

// "Monitoramento do Acesso e Participação nas APNPs": the summary and the analytic list of the
// participation in the printed remote activities and of the students' internet access and
// family support, over a period of the working year.
class TF_Monitoramento : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Monitoramento(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    bool Button1Click();      // "Imprimir resumo": false when nothing was shown
    bool Button3Click();      // "Imprimir analítico"
    void SpeedButton1Click(); // clears the class
    void SpeedButton2Click(); // clears the series

    // Chooses a class or series in its box by code (tests and keyboard users use the box).
    void escolheTurma(const QString &codigo);
    void escolheSerie(const QString &codigo);

    TXDBDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox2 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

protected:
    void aoMostrar() override;

private:
    CabecalhoMonitoramento cabecalho() const;
};
