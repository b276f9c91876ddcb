#pragma once
#include "Janela.h"

#include <QDialog>
#include <memory>

class Relatorio;
class TPainelFichas;

// "Ficha de Matrícula": the enrolment sheets and the continuum declaration printed blank, to be
// filled in by hand; the year of the titles is the working year each time the window shows.
class TF_FichasMat : public TJanela
{
    Q_OBJECT
public:
    explicit TF_FichasMat(QWidget *pai = nullptr);

    // "Imprimir": the preview of the sheet chosen (null when none is chosen).
    QPrintPreviewDialog *BtImprimirClick();
    // The sheet chosen, blank.
    std::unique_ptr<Relatorio> Impressao() const;

    TPainelFichas *Painel = nullptr;

protected:
    void aoMostrar() override;
};
