#pragma once
#include "Cadastro.h"
#include "Consulta.h"

class QLabel;
class QSpinBox;
class QToolButton;
class TXDBDateEdit;

// Register of the trips of the school transport (ttransporte, rows without a key): date,
// vehicle, driver and route picked with the search dialog, students carried, and whether the
// trip took place (a new trip: "Transporte realizado").
class TF_Transportados : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Transportados(QWidget *pai = nullptr);

    // The pick buttons: the search dialog in its vehicle, driver or route mode; a value chosen
    // puts the trip into editing and takes its field.
    void BtVeiculoClick();
    void BtMotoristaClick();
    void BtRotaClick();

    TXDBDateEdit *EditData = nullptr;       // "Data"
    QLineEdit *EditPlaca = nullptr;         // "Veículo": the plate (read-only)
    QLabel *LbVeiculo = nullptr;            // the vehicle's description
    QToolButton *BtVeiculo = nullptr;
    QLineEdit *EditMotorista = nullptr;     // "Motorista": the driver's code (read-only)
    QLabel *LbMotorista = nullptr;          // the driver's name
    QToolButton *BtMotorista = nullptr;
    QLineEdit *EditRota = nullptr;          // "Rota" (read-only)
    QToolButton *BtRota = nullptr;
    QSpinBox *EditAlunos = nullptr;         // "Total de alunos"
    TGrupoOpcoes *RadioSituacao = nullptr;  // "Situação"

private:
    void escolhe(ModoConsulta modo, QLineEdit *campo);
    void mostraNomes();
};
