#pragma once
#include "JanelaLista.h"

class QButtonGroup;
class QSpinBox;

// The students enrolled in a reference year and not in the school year, who are either
// active ("A") in the school year or have no status row at all.
class TF_ListNMatriculados : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_ListNMatriculados(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    // The list of "Visualizar", filled (null after its message).
    std::unique_ptr<Relatorio> Relacao();
    void BtVisualizarClick();

    QSpinBox *EditAno = nullptr;          // "Ano Letivo"
    QSpinBox *EditAnoReferencia = nullptr; // "Ano referência"
    QButtonGroup *RadioOrdem = nullptr;   // "Código", "Aluno"
    QPushButton *BtVisualizar = nullptr, *BtCancelar = nullptr;
};
