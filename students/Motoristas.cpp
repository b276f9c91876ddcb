/*
 * Fits the general register form TF_Cadastro to one table with a single field to type, the name.
 * configMotoristas settles dataset, key and closing behaviour before the base is built; the
 * constructor then adds the field and the rules for saving and deleting.
 */
#include "Motoristas.h"

#include "Mensagens.h"

#include <QLineEdit>

namespace {

TF_Cadastro::Configuracao configMotoristas()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de motoristas");
    c.cabecalho = QStringLiteral("Cadastro de Motoristas");
    c.dataset = Dm_Base->TMotoristas;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoMotorista;
    c.comportamento.fecharTravado = true;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir o motorista");
    return c;
}

} // namespace

TF_Motoristas::TF_Motoristas(QWidget *pai) : TF_Cadastro(configMotoristas(), pai)
{
    setObjectName(QStringLiteral("F_Motoristas"));
    Edit1 = adicionaCampo(QStringLiteral("Motorista"), QStringLiteral("Nome"), CampoTexto(50, Caixa::Maiuscula));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    exigeCampo(QStringLiteral("Nome"), QStringLiteral("O Campo nome do motorista Precisa ser Preenchido"));
    verificaExclusao(QStringLiteral("select count(*) from ttransporte where Motorista = :codigo"),
                     QStringLiteral("Impossivel Excluir esse motorista, existem transportes cadastrados \npara o mesmo!"));
    colunasLista({QStringLiteral("Codigo"), QStringLiteral("Nome")}, {QStringLiteral("Código"), QStringLiteral("Nome")});
}

// The qualified call fetches the base class's question; a plain call would reach this class's own
// override. The user's answer is the result.
bool TF_Motoristas::podeExcluir() { return Mensagens::pergunta(TF_Cadastro::perguntaExclusao(), this); }
