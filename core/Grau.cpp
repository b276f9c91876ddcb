/*
 * Sets up two register windows on top of TF_Cadastro. For each one a function fills the
 * configuration that goes to the base constructor; the constructor body then adds the single
 * field, its required check, the list columns and the query that guards deletion. Each window
 * publishes itself in a global pointer, which its destructor clears.
 */
#include "Grau.h"

#include <QLineEdit>

TF_Grau *F_Grau = nullptr;
TF_Series *F_Series = nullptr;

namespace {

// Runs before the base constructor and reads Dm_Base, so the data module must exist before the
// window is created.
TF_Cadastro::Configuracao configGrau()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de Ensino");
    c.cabecalho = QStringLiteral("Cadastro de Tipo de Ensino");
    c.dataset = Dm_Base->TGrau;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoGrau;
    c.comportamento.editarMostraCadastro = false;
    return c;
}

TF_Cadastro::Configuracao configSeries()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de Séries");
    c.cabecalho = QStringLiteral("Cadastro de Séries");
    c.dataset = Dm_Base->TSerie;
    c.chave = TF_Cadastro::ChaveNova::MaiorMaisUm;
    // The new code follows from this maximum: with 011 as the highest code, the next is 012.
    c.sqlMaiorCodigo = QStringLiteral("select max(codigo) as codigo from tserie ");
    c.digitos = 3;
    c.comportamento.listaReinicia = false;
    c.comportamento.editarMostraCadastro = false;
    c.mensagemAlteracao = QStringLiteral("Descrição da série Modificada");
    return c;
}

} // namespace

TF_Grau::TF_Grau(QWidget *pai) : TF_Cadastro(configGrau(), pai)
{
    setObjectName(QStringLiteral("F_Grau"));
    Edit1 = adicionaCampo(QStringLiteral("Descrição do ensino"), QStringLiteral("Grau"), CampoTexto(30));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    exigeCampo(QStringLiteral("Grau"), QStringLiteral("O Campo Descrição Precisa ser Preenchido"));
    colunasLista({QStringLiteral("Codigo"), QStringLiteral("Grau")}, {QStringLiteral("Código"), QStringLiteral("Ensino")});
    verificaExclusao(QStringLiteral("Select count(Grau) as Total From tturma where Grau = :achagrau"),
                     QStringLiteral("Impossivel Excluir esse ensino, existe turma cadastrada \npara esse ensino"));
    F_Grau = this;
}

TF_Grau::~TF_Grau()
{
    // If a second window was created before this one is destroyed, the pointer already belongs to
    // that one and must stay.
    if (F_Grau == this)
        F_Grau = nullptr;
}

TF_Series::TF_Series(QWidget *pai) : TF_Cadastro(configSeries(), pai)
{
    setObjectName(QStringLiteral("F_Series"));
    Edit1 = adicionaCampo(QStringLiteral("Série de ensino"), QStringLiteral("Serie"), CampoTexto(10));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    exigeCampo(QStringLiteral("Serie"), QStringLiteral("O Campo série Precisa ser Preenchido"));
    colunasLista({QStringLiteral("Codigo"), QStringLiteral("Serie")}, {QStringLiteral("Código"), QStringLiteral("Série")});
    // The parameter is called achagrau here too, although it is compared with serie.
    verificaExclusao(QStringLiteral("Select count(serie) as Total From tturma where serie = :achagrau"),
                     QStringLiteral("Impossivel Excluir essa série, existe turma cadastrada \npara ela"));
    F_Series = this;
}

TF_Series::~TF_Series()
{
    if (F_Series == this)
        F_Series = nullptr;
}
