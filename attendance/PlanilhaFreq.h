#pragma once
#include "Janela.h"

class QComboBox;
class QPushButton;

// "Planilha de frequência": the blank monthly attendance sheet of the classes of a shift in the
// working year. The month starts at the current one each time the window is shown.
class TF_planilhaFreq : public TJanela
{
    Q_OBJECT
public:
    explicit TF_planilhaFreq(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_planilhaFreq() override;

    void BtImprimirClick(); // previews the sheet

    QComboBox *cbMes = nullptr, *cbTurno = nullptr;
    QPushButton *BtImprimir = nullptr, *BtFecha = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
};

extern TF_planilhaFreq *F_planilhaFreq;
