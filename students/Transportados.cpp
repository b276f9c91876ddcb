/*
 * Edits the school transport trips on top of the generic register window, which is set up here
 * with its dataset, fields, required columns and list. Plate, driver and route cannot be typed:
 * their buttons open the search dialog through one shared method, which starts an edit when needed
 * and fills the field. A change of plate or driver, whether picked or set from code, refreshes the
 * names shown beside them.
 */
#include "Transportados.h"

#include "Consulta.h"
#include "EditData.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {

TF_Cadastro::Configuracao configTransportados()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Transporte de alunos");
    c.cabecalho = QStringLiteral("Cadastro de Transporte de Alunos");
    // The data module is read while the base class is being constructed, so Dm_Base must exist
    // before this window is created.
    c.dataset = Dm_Base->TTransportados;
    c.campoCodigo.clear();   // a trip is told by its columns
    c.comportamento.fecharTravado = true;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir o transporte");
    return c;
}

// Makes a field that can be filled from code but not typed in or reached with Tab, which leaves
// the pick button beside it as the way for the user to change it.
QLineEdit *campoLido(const QString &nome, int largura)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(largura);
    return e;
}

QToolButton *busca(const QString &nome, const QString &descricao)
{
    auto *b = new QToolButton;
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(descricao);
    return b;
}

// Returns the first column of the first row found, so the statement needs the wanted text first
// and exactly one placeholder. An empty key returns at once without a query. An unknown key and a
// failed query both give an empty text, which blanks the label.
QString nomePor(const QSqlDatabase &db, const QString &sql, const QString &chave)
{
    if (chave.isEmpty())
        return {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(chave);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

} // namespace

TF_Transportados::TF_Transportados(QWidget *pai) : TF_Cadastro(configTransportados(), pai)
{
    setObjectName(QStringLiteral("F_Transportados"));
    EditData = adicionaCampo(QStringLiteral("Data"), QStringLiteral("Data"), new TXDBDateEdit);
    EditData->setObjectName(QStringLiteral("EditData"));

    EditPlaca = campoLido(QStringLiteral("EditPlaca"), 100);
    LbVeiculo = new QLabel;
    LbVeiculo->setObjectName(QStringLiteral("LbVeiculo"));
    BtVeiculo = busca(QStringLiteral("BtVeiculo"), QStringLiteral("Pesquisar veículo"));
    // The plate shares its row with a button and a label, so the row is laid out first and the
    // field is tied to its column in a separate call. The driver and the route follow the same
    // pattern.
    adicionaLinha(QStringLiteral("Veículo"), {EditPlaca, BtVeiculo, LbVeiculo});
    vinculaCampo(QStringLiteral("Placa"), EditPlaca);

    EditMotorista = campoLido(QStringLiteral("EditMotorista"), 100);
    LbMotorista = new QLabel;
    LbMotorista->setObjectName(QStringLiteral("LbMotorista"));
    BtMotorista = busca(QStringLiteral("BtMotorista"), QStringLiteral("Pesquisar motorista"));
    adicionaLinha(QStringLiteral("Motorista"), {EditMotorista, BtMotorista, LbMotorista});
    vinculaCampo(QStringLiteral("Motorista"), EditMotorista);

    EditRota = campoLido(QStringLiteral("EditRota"), 420);
    BtRota = busca(QStringLiteral("BtRota"), QStringLiteral("Pesquisar rota"));
    adicionaLinha(QStringLiteral("Rota"), {EditRota, BtRota});
    vinculaCampo(QStringLiteral("RotaTransporte"), EditRota);

    EditAlunos = new QSpinBox;
    EditAlunos->setObjectName(QStringLiteral("EditAlunos"));
    // Without a range of its own a QSpinBox stops at 99.
    EditAlunos->setRange(0, 9999);
    adicionaCampo(QStringLiteral("Total de alunos"), QStringLiteral("AlunosT"), EditAlunos);
    // The second text of each option is the value that stands for it: "1" for a trip made and "0"
    // for one not made, the value that the period list prints as "N/R". The default of 1 set below
    // selects the first option for a new trip.
    RadioSituacao = adicionaCampo(QString(), QStringLiteral("Situacao"),
                                  new TGrupoOpcoes(QStringLiteral("Situação"),
                                                   {{QStringLiteral("Transporte realizado"), QStringLiteral("1")},
                                                    {QStringLiteral("Transporte não realizado"), QStringLiteral("0")}}));
    RadioSituacao->setObjectName(QStringLiteral("RadioSituacao"));

    valorPadrao(QStringLiteral("Situacao"), 1);
    exigeCampo(QStringLiteral("Data"), QStringLiteral("O Campo data Precisa ser Preenchido"));
    // the trip's columns that the table requires
    exigeCampo(QStringLiteral("Placa"), QStringLiteral("O campo Placa precisa ter um valor"));
    exigeCampo(QStringLiteral("Motorista"), QStringLiteral("O campo Motorista precisa ter um valor"));
    exigeCampo(QStringLiteral("RotaTransporte"), QStringLiteral("O campo RotaTransporte precisa ter um valor"));
    // The two lists are matched by position, so a column added to one needs its heading at the
    // same place in the other. RotaTransporte, third in the first list, is shown as "Rota".
    colunasLista({QStringLiteral("Data"), QStringLiteral("Placa"), QStringLiteral("RotaTransporte"), QStringLiteral("Motorista"),
                  QStringLiteral("Situacao"), QStringLiteral("AlunosT")},
                 {QStringLiteral("Data"), QStringLiteral("Placa"), QStringLiteral("Rota"), QStringLiteral("Motorista"),
                  QStringLiteral("Situação"), QStringLiteral("Tot Alunos")});

    connect(BtVeiculo, &QToolButton::clicked, this, &TF_Transportados::BtVeiculoClick);
    connect(BtMotorista, &QToolButton::clicked, this, &TF_Transportados::BtMotoristaClick);
    connect(BtRota, &QToolButton::clicked, this, &TF_Transportados::BtRotaClick);
    // The signal is textChanged because textEdited is not sent when code sets the text, and these
    // read-only fields are filled by code.
    connect(EditPlaca, &QLineEdit::textChanged, this, &TF_Transportados::mostraNomes);
    connect(EditMotorista, &QLineEdit::textChanged, this, &TF_Transportados::mostraNomes);
}

// Looks up both names whichever field changed, so each change costs up to two queries. An empty
// field costs none.
void TF_Transportados::mostraNomes()
{
    const QSqlDatabase db = dataset()->db();
    LbVeiculo->setText(nomePor(db, QStringLiteral("select Descricao from tveiculos where Placa = ?"), EditPlaca->text()));
    LbMotorista->setText(nomePor(db, QStringLiteral("select Nome from tmotoristas where Codigo = ?"), EditMotorista->text()));
}

// Opens the dialog before touching the trip, so cancelling it does not leave the trip in editing.
// The field's present text goes along as the current value.
void TF_Transportados::escolhe(ModoConsulta modo, QLineEdit *campo)
{
    if (somenteLeitura())
        return;
    PedidoConsulta p;
    p.modo = modo;
    p.atual = campo->text();
    const QString escolhido = AbreConsulta(p);
    if (escolhido.isEmpty())
        return;   // nothing chosen: the trip keeps its value
    // A trip that is only being viewed is put into editing first. If the state is still Navegando
    // afterwards, the edit did not start and the choice is dropped, so the field does not show a
    // value that no edit holds. A trip already being edited or added skips this step.
    if (estado() == Estado::Navegando) {
        BtEditarClick();
        if (estado() == Estado::Navegando)
            return;
    }
    campo->setText(escolhido);
}

void TF_Transportados::BtVeiculoClick() { escolhe(ModoConsulta::Veiculos, EditPlaca); }
void TF_Transportados::BtMotoristaClick() { escolhe(ModoConsulta::Motoristas, EditMotorista); }
void TF_Transportados::BtRotaClick() { escolhe(ModoConsulta::Rotas, EditRota); }
