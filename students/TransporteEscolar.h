#pragma once
#include "JanelaLista.h"

class ConsultaSql;

// What the two lists of transported students share: the class field (and the route field of
// the list by route), the buttons, and the students who use the school transport enrolled in
// the working year, of the class (and route) chosen.
class TJanelaTransporte : public TJanelaLista
{
    Q_OBJECT
public:
    virtual std::unique_ptr<Relatorio> Relacao() = 0;   // null after the message
    void BtVisualizarClick();

    TCampoBusca *EditRota = nullptr;    // "Selecione a Rota" (the list by route)
    TCampoBusca *EditTurma = nullptr;   // "Selecione a turma"
    QPushButton *BtVisualizar = nullptr, *BtFechar = nullptr;

protected:
    TJanelaTransporte(const QString &nome, const QString &titulo, bool comRota, const QString &conexao, QWidget *pai);
    // The students read from `origem` (FROM ... WHERE ...), in the order given.
    std::unique_ptr<ConsultaSql> alunos(const QString &origem, const QString &ordem);
};

// By route (optionally one route and one class), with their documents and the school
// secretary's signature line.
class TF_TransporteEscolar : public TJanelaTransporte
{
    Q_OBJECT
public:
    explicit TF_TransporteEscolar(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    std::unique_ptr<Relatorio> Relacao() override;   // TF_TransporteEscolar_1
};

// By class, with the route and the documents.
class TF_TransporteSerie : public TJanelaTransporte
{
    Q_OBJECT
public:
    explicit TF_TransporteSerie(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    std::unique_ptr<Relatorio> Relacao() override;   // TF_TransporteSerie_1
};
