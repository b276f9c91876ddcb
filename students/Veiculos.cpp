/*
 * Sets up the vehicle form by handing a configuration to the TF_Cadastro base, then declaring its
 * fields, required-field messages, rename statement and list columns on it.
 */
#include "Veiculos.h"

#include <QLineEdit>

namespace {

// Reads Dm_Base->TVeiculos while the base class is being constructed, so Dm_Base must already
// point to a live data module.
TF_Cadastro::Configuracao configVeiculos()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de Veículos");
    c.cabecalho = QStringLiteral("Cadastro de Veículos");
    c.dataset = Dm_Base->TVeiculos;
    c.campoCodigo.clear();   // the plate is typed in its field
    c.comportamento.fecharTravado = true;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir o veículo");
    return c;
}

} // namespace

TF_Veiculos::TF_Veiculos(QWidget *pai) : TF_Cadastro(configVeiculos(), pai)
{
    setObjectName(QStringLiteral("F_Veiculos"));
    Edit1 = adicionaCampo(QStringLiteral("Placa"), QStringLiteral("Placa"), CampoTexto(8, Caixa::Maiuscula));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = adicionaCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), CampoTexto(50, Caixa::Maiuscula));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // One text serves both fields, so it names both even when just one is empty.
    const QString exigidos = QStringLiteral("O Campo Placa/Descrição Precisam ser Preenchidos");
    exigeCampo(QStringLiteral("Placa"), exigidos);
    exigeCampo(QStringLiteral("Descricao"), exigidos);
    // Changing plate ABC1234 to XYZ9876 binds them as :antigo and :novo; without this, ttransporte
    // rows would keep the old plate.
    propagaRenomeacao(QStringLiteral("Placa"), {QStringLiteral("UPDATE ttransporte Set Placa = :novo where Placa = :antigo")},
                      true);
    // Columns and headings pair by position, so keep both lists in the same order.
    colunasLista({QStringLiteral("Placa"), QStringLiteral("Descricao")}, {QStringLiteral("Placa"), QStringLiteral("Descrição")});
}

