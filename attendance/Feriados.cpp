/*
 * Sets up the generic register window for holidays: a configuration selects the dataset and
 * closing behaviour, the constructor binds two inputs and the list columns to the same fields, and
 * the save check requires a valid date. The global pointer follows the most recently constructed
 * window.
 */
#include "Feriados.h"

#include "EditData.h"
#include "Mensagens.h"

#include <QLineEdit>

TF_Feriados *F_Feriados = nullptr;

namespace {

// Runs while the base class's arguments are evaluated, before any member of the window exists, so
// Dm_Base must already be set up.
TF_Cadastro::Configuracao configFeriados()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de feriados ");
    c.cabecalho = QStringLiteral("Cadastro de Feriados");
    c.dataset = Dm_Base->tFeriados;
    c.campoCodigo.clear(); // a holiday is its date and name
    c.fecharTravado = true;
    c.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir o feriado");
    return c;
}

} // namespace

TF_Feriados::TF_Feriados(QWidget *pai) : TF_Cadastro(configFeriados(), pai)
{
    setObjectName(QStringLiteral("F_Feriados"));
    EditData = adicionaCampo(QStringLiteral("Data"), QStringLiteral("data"), new TXDBDateEdit);
    EditData->setObjectName(QStringLiteral("DBDateEdit1"));
    EditData->setAssumeDefault(false); // a partial date is no date
    EditDescricao =
        adicionaCampo(QStringLiteral("Descrição"), QStringLiteral("descricao"), CampoTexto(30, Caixa::Maiuscula));
    EditDescricao->setObjectName(QStringLiteral("DBEdit1"));
    colunasLista({QStringLiteral("data"), QStringLiteral("descricao")},
                 {QStringLiteral("Data"), QStringLiteral("Descrição")});
    F_Feriados = this;
}

TF_Feriados::~TF_Feriados()
{
    // An older window destroyed after a newer one was created must not clear the newer one's
    // pointer.
    if (F_Feriados == this)
        F_Feriados = nullptr;
}

bool TF_Feriados::validaGravacao()
{
    // Tests the value held by the dataset field, not the text in the input.
    if (!dataset()->FieldByName(QStringLiteral("data")).AsDate().isValid()) {
        Mensagens::avisa(QStringLiteral("O Campo Data Precisa ser Preenchido"), this);
        focaControle(EditDescricao);
        return false;
    }
    return true;
}
