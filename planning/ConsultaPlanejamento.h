#pragma once
#include "Janela.h"
#include "MontaPlanejamento.h"

class ConsultaSql;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TXDBDateEdit;
class TXDBLookUp;
struct CabecalhoPlanejamento;

// The query of plans and their prints: the plans of one kind (annual, bimonthly, lesson plans)
// that match the series, subject and teacher boxes, the bimester or the period; every change of
// a filter lists them again; "Impressão" lists them once more and previews the kind's print.
// Reads only; a teacher user sees only the teacher's plans.
class TF_Plano : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Plano(QWidget *pai = nullptr);

    QButtonGroup *RadioGroup1 = nullptr, *RadioGroup2 = nullptr;
    QGroupBox *GrupoTipo = nullptr, *GrupoBimestre = nullptr;
    TXDBLookUp *XDBLookUp3 = nullptr, *XDBLookUp1 = nullptr, *XDBLookUp2 = nullptr;
    QToolButton *SpeedButton12 = nullptr, *SpeedButton13 = nullptr, *SpeedButton11 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton3 = nullptr;
    QLabel *LbDataInicial = nullptr, *LbA = nullptr;
    TXDBDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QTableView *SMDBGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BtFechar = nullptr;

    // The list as last built.
    const Planejamento &planejamento() const { return m_planos; }
    // Lists the plans of the filters again.
    void MontaPlanejamento();
    // The print of the chosen kind after a rebuild (no rows: nothing listed).
    std::unique_ptr<Relatorio> impressao();
    void BitBtn1Click();
    void SpeedButton1Click();
    void SpeedButton3Click();

protected:
    void aoMostrar() override;

private:
    void mostraTipo();
    CabecalhoPlanejamento cabecalho() const;

    ConsultaSql *qSeries = nullptr, *qDisciplinas = nullptr, *qProfessores = nullptr;
    QStandardItemModel *m_lista = nullptr;
    Planejamento m_planos;
    QString m_disciplinaBuscada;
};
