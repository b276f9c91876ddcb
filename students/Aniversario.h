#pragma once
#include "JanelaLista.h"

class QButtonGroup;
class QCheckBox;
class QSpinBox;
class TXDBDateEdit;

// The students born in a month (any year), optionally only those enrolled in the working year.
class TF_Aniversario : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_Aniversario(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    std::unique_ptr<Relatorio> Relacao();   // TF_R1, null after the message
    void BtVisualizarClick();

    QSpinBox *EditMes = nullptr;          // "Mês"
    QButtonGroup *RadioOrdem = nullptr;   // "Código", "Nome"
    QCheckBox *CheckMatriculados = nullptr;
    QPushButton *BtVisualizar = nullptr, *BtPdf = nullptr, *BtFechar = nullptr;
};

// The students born between two dates (both included), with their latest class.
class TF_PeriodoAnive : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_PeriodoAnive(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    std::unique_ptr<Relatorio> Filtro();   // TF_PeriodoAnive_1, null after the message
    void BtVisualizarClick();

    TXDBDateEdit *EditInicio = nullptr, *EditFim = nullptr;   // "Período" ... "a" ...
    QCheckBox *CheckMatriculados = nullptr;
    QPushButton *BtVisualizar = nullptr, *BtFechar = nullptr;
};
