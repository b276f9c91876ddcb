/*
 * Sets up the register of transport routes on top of TF_Cadastro: a configuration for the base
 * constructor, two edits, one required field and the columns of the list. Loading and saving are
 * left to the base class.
 */
#include "Rotas.h"

#include <QLineEdit>

namespace {

TF_Cadastro::Configuracao configRotas()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de Rotas");
    c.cabecalho = QStringLiteral("Cadastro de Rotas");
    c.dataset = Dm_Base->TRotas;
    c.campoCodigo.clear();   // the number is the database's, shown read-only
    c.comportamento.fecharTravado = true;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir a rota");
    return c;
}

} // namespace

TF_Rotas::TF_Rotas(QWidget *pai) : TF_Cadastro(configRotas(), pai)
{
    setObjectName(QStringLiteral("F_Rotas"));
    Edit1 = adicionaCampo(QStringLiteral("Rota"), QStringLiteral("RotaTransporte"), CampoTexto(70, Caixa::Maiuscula));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = adicionaCampo(QStringLiteral("Código"), QStringLiteral("id"), CampoTexto(11));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->setMaximumWidth(120);
    exigeCampo(QStringLiteral("RotaTransporte"), QStringLiteral("O Campo Rota Precisa ser Preenchido"));
    // Students hold the route by its name and not by its id, so a rename must reach them too: from
    // "CENTRO" to "NORTE", the taluno rows with "CENTRO" receive "NORTE". Without this they would
    // keep a name that is no longer registered.
    propagaRenomeacao(QStringLiteral("RotaTransporte"),
                      {QStringLiteral("UPDATE taluno Set RotaTransporte = :novo where RotaTransporte = :antigo")}, true);
    colunasLista({QStringLiteral("id"), QStringLiteral("RotaTransporte")}, {QStringLiteral("Código"), QStringLiteral("Rota")});
}

