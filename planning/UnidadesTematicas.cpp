/*
 * Builds the register window of the thematic units on top of the generic TF_Cadastro, which
 * receives the dataset and titles first and then the rows, bound fields, required field and list
 * columns. The class itself adds two lookup boxes, each with a button beside it. One button opens
 * the series register, the other puts the answer of the search dialog into the subject box. The
 * lookups and the search share the datasets of Dm_Base.
 */
#include "UnidadesTematicas.h"

#include "ComboPesquisa.h"
#include "Consulta.h"
#include "Contexto.h"
#include "ControlesPlanejamento.h"
#include "RegistroJanelas.h"

#include <QToolButton>

namespace {

// Runs before the base class is constructed, so Dm_Base and its tTemas must already exist when the
// window is created.
TF_Cadastro::Configuracao configTemas()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de Unidades Temáticas");
    c.cabecalho = QStringLiteral("Cadastro de Unidades Temáticas");
    c.dataset = Dm_Base->tTemas;
    c.campoCodigo = QStringLiteral("id");
    return c;
}

} // namespace

TF_Temas::TF_Temas(QWidget *pai) : TF_Cadastro(configTemas(), pai)
{
    setObjectName(QStringLiteral("F_Temas"));
    DBLookupComboBox2 = CaixaLookup(Dm_Base->TSerie, QStringLiteral("Codigo"), QStringLiteral("Serie"),
                                QStringLiteral("DBLookupComboBox2"), this);
    SpeedButton2 = BotaoGlifo(QStringLiteral("SpeedButton2"), QStringLiteral("Cadastro de Séries"), QStyle::SP_FileDialogNewFolder);
    adicionaLinha(QStringLiteral("Turma"), {DBLookupComboBox2, SpeedButton2});
    // The box is tied to the field "serie" and works with the series code; the name is only what
    // it displays.
    vinculaCampo(QStringLiteral("serie"), DBLookupComboBox2);

    DBLookupComboBox1 = CaixaLookup(Dm_Base->TDisciplina, QStringLiteral("Codigo"), QStringLiteral("Disciplina"),
                                QStringLiteral("DBLookupComboBox1"), this);
    SpeedButton1 = BotaoGlifo(QStringLiteral("SpeedButton1"), QStringLiteral("Pesquisar componente curricular"),
                         QStyle::SP_FileDialogContentsView);
    adicionaLinha(QStringLiteral("Componente Curricular"), {DBLookupComboBox1, SpeedButton1});
    vinculaCampo(QStringLiteral("disciplina"), DBLookupComboBox1);

    DBEdit1 = adicionaCampo(QStringLiteral("Unidade Temática"), QStringLiteral("tema"), CampoTexto(90));
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMinimumWidth(520);

    exigeCampo(QStringLiteral("tema"), QStringLiteral("O Campo UNIDADE TEMÁTICA Precisa ser Preenchido"));
    colunasLista({QStringLiteral("id"), QStringLiteral("d_serie"), QStringLiteral("d_disciplina"), QStringLiteral("tema")},
                 {QStringLiteral("Código"), QStringLiteral("Série"), QStringLiteral("Unidade Curricular"),
                  QStringLiteral("Unidade Temática")});
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Temas::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TF_Temas::SpeedButton2Click);
}

void TF_Temas::SpeedButton1Click()
{
    // While the register is only being browsed there is no record open to take a subject, so the
    // click does nothing.
    if (estado() == Estado::Navegando)
        return;
    PedidoConsulta pedido;
    pedido.modo = ModoConsulta::Disciplinas;
    pedido.ano = Contexto().AnoBase;
    const QString codigo = AbreConsulta(pedido);
    // An answer that is not located leaves the box unchanged. On success TDisciplina1 stands on
    // the chosen record, and the key is read from there.
    if (!LocalizaCodigo(Dm_Base->TDisciplina1, codigo))
        return;
    DBLookupComboBox1->setKeyValue(Dm_Base->TDisciplina1->FieldByName(QStringLiteral("Codigo")).AsString());
}

void TF_Temas::SpeedButton2Click() { RegistroJanelas::abre(QStringLiteral("TF_Series"), this); }

