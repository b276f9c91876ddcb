#pragma once
#include "JanelaLista.h"

class TXDBDateEdit;

// The trips of a period (both days included), made or not ("N/R").
class TF_TransportadosPeriodo : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_TransportadosPeriodo(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    std::unique_ptr<Relatorio> Relacao();   // TF_TransportesPeriodo_1, null after the message
    void BtVisualizarClick();

    TXDBDateEdit *EditInicio = nullptr, *EditFim = nullptr;   // "Período" ... "a" ...
    QPushButton *BtVisualizar = nullptr, *BtFechar = nullptr;
};
