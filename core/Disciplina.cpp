/*
 * Builds the subject register form and the printed list of subjects. The constructor hands a
 * configuration to the TF_Cadastro base, then declares through it the fields, default, required
 * field, rename statement, deletion checks and list columns, and last adds the sort buttons. Both
 * parts work on the cursors of the global Dm_Base, which must exist before the form is
 * constructed, while the list preview copes with its absence. Sorting reorders the shared
 * TDisciplina cursor, so the new order holds for whoever else uses it.
 */
#include "Disciplina.h"

#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "ComboPesquisa.h"

#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QVBoxLayout>

TF_Disciplina *F_Disciplina = nullptr;

namespace {

// Runs while the base class is being initialised, before the form's own members exist, so it is a
// free function that uses nothing of the form. It reads Dm_Base's members at once.
TF_Cadastro::Configuracao configDisciplina()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de Disciplinas");
    c.cabecalho = QStringLiteral("Cadastro de Disciplinas");
    c.dataset = Dm_Base->TDisciplina;
    c.consulta = Dm_Base->TDisciplina1;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoDisciplina;
    c.comportamento.fecharTravado = true;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir disciplina");
    return c;
}

} // namespace

TF_Disciplina::TF_Disciplina(QWidget *pai) : TF_Cadastro(configDisciplina(), pai)
{
    setObjectName(QStringLiteral("F_Disciplina"));
    Edit1 = adicionaCampo(QStringLiteral("Descrição da Disciplina"), QStringLiteral("Disciplina"), CampoTexto(40, Caixa::Maiuscula));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = adicionaCampo(QStringLiteral("Abreviatura"), QStringLiteral("Abreviatura"), CampoTexto(10, Caixa::Maiuscula));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    RadioGroup1 = adicionaCampo(QString(), QStringLiteral("Reprova"),
                                new TGrupoOpcoes(QStringLiteral("Disciplina"),
                                                 {{QStringLiteral("Reprova"), QStringLiteral("S")},
                                                  {QStringLiteral("Não Reprova"), QStringLiteral("N")}}));
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    QStringList letras;
    // A to X gives 24 letters and Z is added by hand, so the list has 25 entries and Y is not
    // offered.
    for (char l = 'A'; l <= 'X'; ++l)
        letras << QString(QLatin1Char(l));
    letras << QStringLiteral("Z");
    ComboBox1 = adicionaCampo(QStringLiteral("Sequência"), QStringLiteral("Sequencia"), new TCampoLista(letras));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit3 = adicionaCampo(QStringLiteral("Sigla (componente curricular)"), QStringLiteral("componente"), CampoTexto(2, Caixa::Maiuscula));
    Edit3->setObjectName(QStringLiteral("Edit3"));

    auto *look = new TXDBLookUp;
    look->setObjectName(QStringLiteral("DBLookup1"));
    // tareas is a shared cursor: it is opened only when closed, so one already in use is not
    // opened again under its user.
    if (!Dm_Base->tareas->Active())
        Dm_Base->tareas->Open();
    look->setListSource(new ModeloDataset(Dm_Base->tareas, {QStringLiteral("id"), QStringLiteral("area")}, look));
    look->setKeyField(QStringLiteral("id"));
    look->setListField(QStringLiteral("area"));
    DBLookup1 = adicionaCampo(QStringLiteral("Área (BNCC)"), QStringLiteral("area"), look);

    valorPadrao(QStringLiteral("Reprova"), QStringLiteral("S"));
    exigeCampo(QStringLiteral("Disciplina"), QStringLiteral("O Campo Descrição da Disciplina Precisa ser Preenchido"));
    // The grade table spells its subject column Diciplina, unlike titemturma, so the statements on
    // tnota must keep that spelling.
    propagaRenomeacao(QStringLiteral("Sequencia"),
                      {QStringLiteral("update tnota set Sequencia = :novo where Diciplina = :Codigo")});
    const QString emUso = QStringLiteral("Impossivel Excluir essa Disciplina, existem notas cadastradas \nna tabela de "
                                         "notas para essa disciplina");
    verificaExclusao(QStringLiteral("select count(*) from titemturma where Disciplina = :codigo"), emUso);
    verificaExclusao(QStringLiteral("select count(*) from tnota where Diciplina = :codigo"), emUso);
    colunasLista({QStringLiteral("Codigo"), QStringLiteral("Disciplina"), QStringLiteral("Abreviatura"),
                  QStringLiteral("componente"), QStringLiteral("Sequencia")},
                 {QStringLiteral("Código"), QStringLiteral("Disciplina"), QStringLiteral("Abreviatura"),
                  QStringLiteral("CC"), QStringLiteral("Sequência")});

    RadioGroup2 = new QGroupBox(QStringLiteral("Ordenar por.."), Consulta);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    auto *lo = new QHBoxLayout(RadioGroup2);
    int i = 0;
    // Walks the three button members through their addresses, so each new button lands in its own
    // member. Their order must match textos here and ordens in RadioGroup2Click(): i is captured
    // by value, so the second button keeps passing 1, which sorts by Codigo.
    for (QRadioButton **rb : {&RbAlfabetica, &RbCodigo, &RbSequencia}) {
        static const char *const textos[] = {"Ordem alfabética", "Código", "Sequência"};
        *rb = new QRadioButton(QString::fromUtf8(textos[i]), RadioGroup2);
        lo->addWidget(*rb);
        connect(*rb, &QRadioButton::clicked, this, [this, i] { RadioGroup2Click(i); });
        ++i;
    }
    RbSequencia->setChecked(true);
    areaConsulta()->addWidget(RadioGroup2);
    F_Disciplina = this;
}

TF_Disciplina::~TF_Disciplina()
{
    // A newer form may have taken over the global pointer; only the form it still names clears it.
    if (F_Disciplina == this)
        F_Disciplina = nullptr;
}

void TF_Disciplina::RadioGroup2Click(int opcao)
{
    static const char *const ordens[] = {"Disciplina", "Codigo", "Sequencia"};
    Tabela *t = Dm_Base->TDisciplina;
    // The code of the current row is taken before the order changes, so Locate() can return to the
    // same subject afterwards. An empty table leaves an invalid value and nothing is searched.
    const QVariant atual = t->IsEmpty() ? QVariant() : t->FieldByName(QStringLiteral("Codigo")).Value();
    // Out-of-range options are clamped: -1 sorts by Disciplina, 7 by Sequencia.
    t->defineOrdem(QLatin1String(ordens[qBound(0, opcao, 2)]));
    if (atual.isValid() && !atual.isNull())
        t->Locate(QStringLiteral("Codigo"), atual);
}

// ---- list of subjects ------------------------------------------------------------------------

std::unique_ptr<Relatorio> TF_R4::Lista(Dataset *qry)
{
    auto r = ListaImpressa::nova(QStringLiteral("Listagem das Disciplinas"), qry->db());
    ListaImpressa::colunas(*r, {{"Cód.", "Codigo", 20}, {"Descrição da Disciplina", "Disciplina", 120},
                                {"Abreviatura", "Abreviatura", 40}});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    // Closing first makes Open() run the query again, so subjects saved since the last opening are
    // printed too.
    qry->Close();
    qry->Open();
    r->dados(*qry);
    return r;
}

QWidget *TF_R4::Visualiza(QWidget *pai)
{
    if (!Dm_Base)
        return nullptr;
    auto r = Lista(Dm_Base->QryDisciplina);
    return ListaImpressa::previa(std::move(r), *Dm_Base->QryDisciplina, pai);
}
