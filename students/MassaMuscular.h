#pragma once
#include "JanelaLista.h"

class QButtonGroup;
class TabelaMemoria;

// Height, weight and body-mass index of the students enrolled in the working year (one class
// or all), with the average of the indexes.
class TF_MassaMuscular : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_MassaMuscular(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    // Fills TblMassaMuscular; false after its message.
    bool MontaLista();
    std::unique_ptr<Relatorio> Relacao();   // null after the message
    void BtVisualizarClick();

    TCampoBusca *EditTurma = nullptr;
    QButtonGroup *RadioOrdem = nullptr;   // "Código", "Aluno"
    QPushButton *BtVisualizar = nullptr, *BtCancelar = nullptr, *BtPdf = nullptr;
    TabelaMemoria *TblMassaMuscular = nullptr;
};
