#pragma once
#include "JanelaLista.h"

class ConsultaSql;

// The students who use the school transport, enrolled in the working year: by route
// (optionally one route and one class) or by class, with their documents and the school
// secretary's signature line.
class TF_TransporteEscolar : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_TransporteEscolar(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);
    ~TF_TransporteEscolar() override;

    std::unique_ptr<Relatorio> Relacao();   // TF_TransporteEscolar_1, null after the message
    void BtVisualizarClick();

    TCampoBusca *EditRota = nullptr;    // "Selecione a Rota"
    TCampoBusca *EditTurma = nullptr;   // "Selecione a turma"
    QPushButton *BtVisualizar = nullptr, *BtFechar = nullptr;
};

extern TF_TransporteEscolar *F_TransporteEscolar;

class TF_TransporteSerie : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_TransporteSerie(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);
    ~TF_TransporteSerie() override;

    std::unique_ptr<Relatorio> Relacao();   // TF_TransporteSerie_1, null after the message
    void BtVisualizarClick();

    TCampoBusca *EditTurma = nullptr;   // "Selecione a turma"
    QPushButton *BtVisualizar = nullptr, *BtFechar = nullptr;
};

extern TF_TransporteSerie *F_TransporteSerie;
