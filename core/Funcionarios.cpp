/*
 * Defines three register windows on top of TF_Cadastro: staff, inventory, and the medical
 * certificates of staff and teachers. Each hands a Configuracao to the base, binds its widgets to
 * columns by name, and answers in validaGravacao whether the record may be written. The first two
 * work on datasets of Dm_Base, while the certificates window has two queries of its own: the
 * certificates of one holder, and a search over all holders of the year. There m_tipo ("P" or "F")
 * and the holder's code in Contexto() decide what AtestadosDoTitular loads, and choosing a holder,
 * saving and deleting lead back to it.
 */
#include "Funcionarios.h"

#include "Comando.h"
#include "Consulta.h"
#include "Contexto.h"
#include "EditCodigo.h"
#include "EditData.h"
#include "LinhaFoto.h"
#include "Mensagens.h"
#include "ModeloDataset.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One text for both registers, shown whether the code or the name is what is missing.
const QString kFaltaCodigo = QStringLiteral("O Campo Código/Item Precisam ser Preenchidos");

// Runs while the base class is being constructed, so Dm_Base and its datasets must exist before
// the window is created.
TF_Cadastro::Configuracao configFuncionarios()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de Funcionários");
    c.cabecalho = QStringLiteral("CADASTRO DE FUNCIONÁRIOS");
    c.dataset = Dm_Base->tfuncionarios;
    // The base gets no code column: the staff window binds "codigo" to a field of its own, and the
    // inventory window fills its code field by hand.
    c.campoCodigo.clear();
    c.comportamento.fecharTravado = true;
    c.comportamento.temF2 = false;
    c.comportamento.listaReinicia = false;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir o item");
    return c;
}

// Starts from the staff settings and replaces only the titles and the dataset. A behaviour flag or
// failure message changed in configFuncionarios therefore changes the inventory window too.
TF_Cadastro::Configuracao configInventario()
{
    TF_Cadastro::Configuracao c = configFuncionarios();
    c.titulo = QStringLiteral("Inventário");
    c.cabecalho = QStringLiteral("CADASTRO DE INVENTÁRIO");
    c.dataset = Dm_Base->TInventario;
    return c;
}

} // namespace

// ---- staff ------------------------------------------------------------------------------------

TF_Funcionarios::TF_Funcionarios(QWidget *pai) : TF_Cadastro(configFuncionarios(), pai)
{
    setObjectName(QStringLiteral("F_Funcionarios"));
    EditCodigo = new TDBZeros;
    // Six digits, the same width as the "000000" that validaGravacao refuses.
    EditCodigo->setMaxLength(6);
    adicionaCampo(QStringLiteral("Código"), QStringLiteral("codigo"), EditCodigo);
    EditNome = adicionaCampo(QStringLiteral("Nome"), QStringLiteral("nome"), CampoTexto(50, Caixa::Maiuscula));
    EditCPF = adicionaCampo(QStringLiteral("CPF"), QStringLiteral("cpf"), new TEditMascara(QStringLiteral("999-999-999-99;_")));
    EditRG = adicionaCampo(QStringLiteral("RG"), QStringLiteral("rg"), CampoTexto(25, Caixa::Maiuscula));
    EditExpedidor = adicionaCampo(QStringLiteral("Expedidor RG"), QStringLiteral("expedidor"), CampoTexto(15));
    MemoObs = adicionaCampo(QStringLiteral("Observações"), QStringLiteral("observacoes"), new QPlainTextEdit);
    // Tab leaves the notes for the next field instead of putting a tab character in the text.
    MemoObs->setTabChangesFocus(true);
    MemoObs->setMaximumHeight(50);
    EditEndereco = adicionaCampo(QStringLiteral("Endereço"), QStringLiteral("endereco"), CampoTexto(50, Caixa::Maiuscula));
    EditBairro = adicionaCampo(QStringLiteral("Bairro"), QStringLiteral("bairro"), CampoTexto(30));
    EditCidade = adicionaCampo(QStringLiteral("Cidade"), QStringLiteral("cidade"), CampoTexto(20));
    EditUF = adicionaCampo(QStringLiteral("UF"), QStringLiteral("estado"), CampoTexto(3, Caixa::Maiuscula));
    EditCEP = adicionaCampo(QStringLiteral("CEP"), QStringLiteral("cep"), CampoTexto(10));
    EditCarga = adicionaCampo(QStringLiteral("C Hor (semanal)"), QStringLiteral("cargahoraria"), new QSpinBox);
    // A QSpinBox ends at 99 by default and would clamp a larger stored value to that, so the range
    // must be widened.
    EditCarga->setRange(0, 999);
    EditFuncao = adicionaCampo(QStringLiteral("Função"), QStringLiteral("funcao"), CampoTexto(30));
    EditDataNasc = adicionaCampo(QStringLiteral("Data Nascimento"), QStringLiteral("datanasc"), new TXDBDateEdit);
    EditAdmissao = adicionaCampo(QStringLiteral("Data Admissão"), QStringLiteral("dataadmissao"), new TXDBDateEdit);
    EditEmail = adicionaCampo(QStringLiteral("E-mail"), QStringLiteral("email"), CampoTexto(160));
    EditTelefone = adicionaCampo(QStringLiteral("Telefone"), QStringLiteral("telefone"), CampoTexto(20));
    EditNivel = adicionaCampo(QStringLiteral("Nível ensino"), QStringLiteral("nivgraduacao"), CampoTexto(20));
    RadioSexo = adicionaCampo(QString(), QStringLiteral("sexo"),
                              new TGrupoOpcoes(QStringLiteral("Sexo"), {{QStringLiteral("Masculino"), QStringLiteral("M")},
                                                                        {QStringLiteral("Feminino"), QStringLiteral("F")}}));
    // the photo buttons work in every state (they save a pending record first)
    LinhaFoto = new TLinhaFoto(this, QStringLiteral("codigo"), QStringLiteral("F"));
    // The picture and its buttons belong to the photo row; these members are only shortcuts to
    // them.
    ImageFoto = LinhaFoto->ImageFoto;
    BtFoto = LinhaFoto->BtFoto;
    BtLimpaFoto = LinhaFoto->BtLimpaFoto;
    adicionaPainel(LinhaFoto);
    connect(BtEditar, &QPushButton::clicked, this, [this] {
        // The focus goes to the code only if the record really is being edited; a click that did
        // not lead there leaves it alone.
        if (estado() == Estado::Editando)
            EditCodigo->setFocus();
    });
    // Columns and titles are matched by position, so both lists must be changed together.
    colunasLista({QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("datanasc"), QStringLiteral("cpf"),
                  QStringLiteral("telefone"), QStringLiteral("dataadmissao")},
                 {QStringLiteral("Cóodigo"), QStringLiteral("Nome"), QStringLiteral("Dt Nasc"), QStringLiteral("CPF"),
                  QStringLiteral("Telefone"), QStringLiteral("Dt Admissão")});
    resize(760, 720);
}

// The values are taken from the dataset's fields, not from the widgets. A code of blanks or
// "000000" is refused, as is a blank name: "000012" with a name passes, "000000" with the same
// name does not. The message is shown here, so the caller only needs the false.
bool TF_Funcionarios::validaGravacao()
{
    const QString codigo = dataset()->FieldByName(QStringLiteral("codigo")).AsString().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("000000")
        || dataset()->FieldByName(QStringLiteral("nome")).AsString().trimmed().isEmpty()) {
        Mensagens::avisa(kFaltaCodigo, this);
        return false;
    }
    return true;
}

// ---- inventory --------------------------------------------------------------------------------

TF_Inventario::TF_Inventario(QWidget *pai) : TF_Cadastro(configInventario(), pai)
{
    setObjectName(QStringLiteral("F_Inventario"));
    // the number is the database's: shown, never written from here
    EditCodigo = adicionaCampo(QStringLiteral("Código"), QString(), new QLineEdit);
    EditCodigo->setObjectName(QStringLiteral("EditCodigo"));
    EditCodigo->setReadOnly(true);
    EditItem = adicionaCampo(QStringLiteral("Item"), QStringLiteral("nome"), CampoTexto(80, Caixa::Maiuscula));
    EditPatrimonio = adicionaCampo(QStringLiteral("Patrimônio"), QStringLiteral("patrimonio"), CampoTexto(30, Caixa::Maiuscula));
    EditQuantidade = adicionaCampo(QStringLiteral("Quantidade"), QStringLiteral("quantidade"), new QSpinBox);
    // Beyond the spin box's default limit of 99, as quantities may have up to six digits.
    EditQuantidade->setRange(0, 999999);
    MemoObs = adicionaCampo(QStringLiteral("Observações"), QStringLiteral("observacoes"), new QPlainTextEdit);
    MemoObs->setTabChangesFocus(true);
    colunasLista({QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("quantidade"), QStringLiteral("patrimonio")},
                 {QStringLiteral("Código"), QStringLiteral("Item"), QStringLiteral("Quantidade"), QStringLiteral("Patrimônio")});
    connect(BtEditar, &QPushButton::clicked, this, [this] {
        // The code is read-only here, so editing starts at the item's name.
        if (estado() == Estado::Editando)
            EditItem->setFocus();
    });
    Dataset *t = dataset();
    // The code field was added with an empty column name and is not bound to "id", so it is
    // refreshed by hand. All three signals are needed: another record, changed data and a change
    // of state can each alter which number is right.
    for (auto sinal : {&Dataset::registroMudou, &Dataset::dadosMudaram, &Dataset::estadoMudou})
        connect(t, sinal, this, [this] {
            // A record being inserted has no number yet and an empty table has no record; in both
            // cases the field goes blank instead of keeping the number shown before.
            const bool tem = dataset()->State() != Dataset::Inserindo && !dataset()->IsEmpty();
            EditCodigo->setText(tem ? dataset()->FieldByName(QStringLiteral("id")).AsString() : QString());
        });
}

bool TF_Inventario::validaGravacao()
{
    // A new record may lack the number, since the database assigns it. A record under edit without
    // an id has nothing that identifies its row, so it is refused like one with a blank name.
    const bool semNumero = estado() == Estado::Editando && dataset()->FieldByName(QStringLiteral("id")).IsNull();
    if (semNumero || dataset()->FieldByName(QStringLiteral("nome")).AsString().trimmed().isEmpty()) {
        Mensagens::avisa(kFaltaCodigo, this);
        return false;
    }
    return true;
}

// ---- medical certificates ---------------------------------------------------------------------

namespace {

// The two texts differ only in the name of the code parameter, :funci here and :professor below,
// and AtestadosDoTitular must fill the one that matches. The filter on tipo is needed because
// tatestados.codigo refers to tfuncionarios or to tprofessor depending on it; by code alone the
// certificates of two people could mix.
const QString kAtestadosFuncionario =
    QStringLiteral("select * from tatestados where codigo = :funci and ano = :ano and tipo = :tipo ");
const QString kAtestadosProfessor =
    QStringLiteral("select * from tatestados where codigo = :professor and ano = :ano and tipo = :tipo ");

TF_Cadastro::Configuracao configAtestados(const QString &conexao)
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Registro de atestados médicos docentes e não docentes");
    c.cabecalho = QStringLiteral("ATESTADOS MÉDICOS");
    // Created without a parent, because the window is not constructed yet; its constructor adopts
    // the dataset. The staff query is only a starting text, which AtestadosDoTitular replaces
    // according to the holder.
    auto *atestados = new RestritoSecretaria<ConsultaSql>(conexao, kAtestadosFuncionario);
    atestados->setObjectName(QStringLiteral("tregatestados"));
    atestados->defineTabelaAtualizacao(QStringLiteral("tatestados"));
    c.dataset = atestados;
    c.campoCodigo.clear();
    c.comportamento.temF2 = false;
    c.comportamento.listaReinicia = false;
    c.tituloConsulta = QStringLiteral("Consulta");
    c.comportamento.navegacao = false;
    // aoMostrar disables the last three of these for a restricted user, which leaves the close
    // button.
    c.barra = {QStringLiteral("BtFechar"), QStringLiteral("BtNovo"), QStringLiteral("BtExcluir"), QStringLiteral("BtGravar")};
    c.comportamento.edicaoDireta = true;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir este atestado");
    // Evaluated once, when the window is built; aoMostrar and DefineTitular ask again for
    // themselves.
    c.comportamento.somenteLeitura = AcessoRestritoSecretaria();
    return c;
}

} // namespace

TF_RegAtestados::TF_RegAtestados(const QString &conexao, QWidget *pai) : TF_Cadastro(configAtestados(conexao), pai)
{
    setObjectName(QStringLiteral("F_RegAtestados"));
    // Takes over the query that configAtestados created without a parent, so it is destroyed with
    // the window.
    dataset()->setParent(this);

    // the year and the holder, above the certificate
    auto *topo = new QWidget;
    auto *form = new QFormLayout(topo);
    form->setContentsMargins(0, 0, 0, 0);
    LbAno = new QLabel(topo);
    LbAno->setObjectName(QStringLiteral("LbAno"));
    form->addRow(QStringLiteral("Ano"), LbAno);
    auto *titular = new QGroupBox(QStringLiteral("Titular"), topo);
    auto *lt = new QHBoxLayout(titular);
    RbFuncionario = new QRadioButton(QStringLiteral("Funcionário"), titular);
    RbProfessor = new QRadioButton(QStringLiteral("Professor"), titular);
    // The radio buttons have no handler: switching them changes neither the holder nor the list.
    // BtTitularClick reads them when a holder is looked up.
    RbFuncionario->setChecked(true);
    lt->addWidget(RbFuncionario);
    lt->addWidget(RbProfessor);
    form->addRow(titular);
    auto *linhaNome = new QHBoxLayout;
    EditNome = new QLineEdit(topo);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    // The name is only displayed. The holder is defined by m_tipo and the code in Contexto(), so
    // the text can be cleared without losing the holder.
    EditNome->setReadOnly(true);
    BtTitular = new QPushButton(QStringLiteral("..."), topo);
    BtTitular->setObjectName(QStringLiteral("BtTitular"));
    BtTitular->setToolTip(QStringLiteral("Escolher o titular"));
    BtTitular->setAccessibleName(QStringLiteral("Escolher o titular"));
    BtTitular->setAutoDefault(false);
    linhaNome->addWidget(EditNome, 1);
    linhaNome->addWidget(BtTitular);
    auto *rotuloNome = new QLabel(QStringLiteral("Nome"), topo);
    rotuloNome->setBuddy(EditNome);
    form->addRow(rotuloNome, linhaNome);
    adicionaPainel(topo, 0, true);

    // the certificate
    EditCID = adicionaCampo(QStringLiteral("CID Doença/Dados"), QStringLiteral("ciddoenca"), CampoTexto(50));
    EditCID->setObjectName(QStringLiteral("EditCID"));
    EditApresenta = adicionaCampo(QStringLiteral("Data apresentação"), QStringLiteral("dataapresenta"), new TXDBDateEdit);
    EditApresenta->setObjectName(QStringLiteral("EditApresenta"));
    EditDe = new TXDBDateEdit;
    EditDe->setObjectName(QStringLiteral("EditDe"));
    EditAte = new TXDBDateEdit;
    EditAte->setObjectName(QStringLiteral("EditAte"));
    adicionaLinha(QStringLiteral("Período da licença"), {EditDe, new QLabel(QStringLiteral("a")), EditAte});
    // Both dates share one row of the form, so they are laid out first and bound to their columns
    // separately.
    vinculaCampo(QStringLiteral("datade"), EditDe);
    vinculaCampo(QStringLiteral("dataate"), EditAte);
    MemoObs = adicionaCampo(QStringLiteral("Observações"), QStringLiteral("observacoes"), new QPlainTextEdit);
    MemoObs->setTabChangesFocus(true);
    MemoObs->setObjectName(QStringLiteral("MemoObs"));
    MemoObs->setMaximumHeight(70);
    // Enter moves to the next control in every field, the notes too
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        atalho(tecla, [this] { focusNextChild(); }, MemoObs);

    // the holder's certificates of the year, shown once a holder is chosen
    PanelAtestados = new QWidget;
    PanelAtestados->setObjectName(QStringLiteral("PanelAtestados"));
    auto *lp = new QVBoxLayout(PanelAtestados);
    lp->setContentsMargins(0, 0, 0, 0);
    GradeTitular = new QTableView(PanelAtestados);
    GradeTitular->setObjectName(QStringLiteral("GradeTitular"));
    GradeTitular->setAccessibleName(QStringLiteral("Atestados do titular"));
    // A row stands for the record shown in the form, so exactly one whole row can be selected.
    GradeTitular->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeTitular->setSelectionMode(QAbstractItemView::SingleSelection);
    GradeTitular->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeTitular->verticalHeader()->hide();
    GradeTitular->horizontalHeader()->setStretchLastSection(true);
    // The model sits on the same dataset as the form: moving to a row in this grid moves the
    // record being shown and edited, and no second query is needed.
    auto *doTitular = new ModeloDataset(dataset(),
                                        {QStringLiteral("id"), QStringLiteral("dataapresenta"), QStringLiteral("ciddoenca"),
                                         QStringLiteral("datade"), QStringLiteral("dataate")},
                                        this);
    doTitular->setEditavel(false);
    doTitular->defineTitulos({QStringLiteral("Código"), QStringLiteral("Dt Apresentação"), QStringLiteral("CID/Dados"),
                              QStringLiteral("Período de"), QStringLiteral("Até")});
    // choosing a certificate shows it as stored: what was typed over the one before is dropped
    doTitular->ligaGrade(GradeTitular, [this, doTitular](int linha) {
        if (estado() != Estado::Navegando)
            BtCancelarClick();
        doTitular->vaiPara(linha);
        return true;
    });
    lp->addWidget(GradeTitular);
    // AtestadosDoTitular makes it visible.
    PanelAtestados->hide();
    adicionaPainel(PanelAtestados, 3);

    // "Consulta": every certificate of the year whose holder's name holds the text
    EditPesquisa = adicionaPesquisa(QStringLiteral("Pesquisa:"), QStringLiteral("EditPesquisa"), Caixa::Livre);
    // The first half joins the certificates to teachers and the second to staff, both giving the
    // name as "descreve", which the ordering and ConsultaDblClick use. Each half has parameters of
    // its own, and PesquisaMudou must fill all six. The type keeps a teacher's certificate from
    // being joined to a staff member with the same code. As these are inner joins, a certificate
    // whose holder is in neither table does not appear.
    m_lista = new RestritoSecretaria<ConsultaSql>(
        conexao,
        QStringLiteral("select tatestados.*, tprofessor.professor as descreve from tatestados, tprofessor where "
                       "tprofessor.codigo=tatestados.codigo and upper(tprofessor.professor) like :titular and "
                       "tatestados.ano = :ano and tatestados.tipo = :tipop")
            + QStringLiteral(" UNION ")
            + QStringLiteral("select tatestados.*, tfuncionarios.nome as descreve from tatestados, tfuncionarios where "
                             "tfuncionarios.codigo=tatestados.codigo and upper(tfuncionarios.nome) like :titular2 and "
                             "tatestados.ano = :ano2 and tatestados.tipo = :tipof")
            + QStringLiteral(" order by descreve "),
        this);
    listaPropria(m_lista,
                 {QStringLiteral("codigo"), QStringLiteral("descreve"), QStringLiteral("tipo"), QStringLiteral("dataapresenta"),
                  QStringLiteral("datade"), QStringLiteral("dataate"), QStringLiteral("ciddoenca")},
                 {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Dt Apresentação"),
                  QStringLiteral("Período de"), QStringLiteral("Até"), QStringLiteral("CID/Dados")});
    // A change in the search text runs the query again.
    connect(this, &TF_Cadastro::pesquisaMudou, this, &TF_RegAtestados::PesquisaMudou);
    connect(BtTitular, &QPushButton::clicked, this, &TF_RegAtestados::BtTitularClick);
    resize(760, 560);
}

// The code is kept in Contexto(), with one place for teachers and another for staff, so choosing
// one kind does not overwrite the other. Without a valid m_tipo the result is empty, which
// validaGravacao reports as a missing holder.
QString TF_RegAtestados::codigoTitular() const
{
    if (m_tipo == QLatin1String("P"))
        return Contexto().CodigoProfessorTitular;
    if (m_tipo == QLatin1String("F"))
        return Contexto().CodigoFuncionarioTitular;
    return {};
}

void TF_RegAtestados::aoMostrar()
{
    if (AcessoRestritoSecretaria()) {
        // nothing of it is shown to a teacher: the window says why and closes
        for (QWidget *w : {static_cast<QWidget *>(PageControl1), static_cast<QWidget *>(BtNovo),
                           static_cast<QWidget *>(BtGravar), static_cast<QWidget *>(BtExcluir)})
            w->setEnabled(false);
        Mensagens::avisa(MensagemRestritoSecretaria(), this);
        // Closing is put off to the event loop, so it happens after the show in progress has
        // finished and not in the middle of it.
        QTimer::singleShot(0, this, &QWidget::close);
        // Leaves before PesquisaMudou, so the search list is not even opened.
        return;
    }
    // Must be set before PesquisaMudou, which uses it as a parameter of the query.
    m_ano = Contexto().AnoBase;
    LbAno->setText(QString::number(m_ano));
    PesquisaMudou();
}

// Looks the name up in the holder's table and changes the holder only if the row exists. On false,
// m_tipo, m_nome and the codes in Contexto() are still those of the previous holder.
bool TF_RegAtestados::DefineTitular(const QString &tipo, const QString &codigo)
{
    if (AcessoRestritoSecretaria())
        return false;
    QSqlQuery q(dataset()->db());
    // Here and below anything other than "P" is taken as staff, whereas codigoTitular knows only
    // "P" and "F"; callers must pass one of these two.
    q.prepare(tipo == QLatin1String("P") ? QStringLiteral("select professor as nome from tprofessor where codigo = :codigo ")
                                         : QStringLiteral("select nome from tfuncionarios where codigo = :codigo "));
    q.bindValue(QStringLiteral(":codigo"), codigo);
    // The empty code is tested first, so no query runs for it. A failed query and an unknown code
    // are answered alike.
    if (codigo.isEmpty() || !q.exec() || !q.next())
        return false;
    m_nome = q.value(0).toString();
    EditNome->setText(m_nome);
    m_tipo = tipo;
    if (tipo == QLatin1String("P"))
        Contexto().CodigoProfessorTitular = codigo;
    else
        Contexto().CodigoFuncionarioTitular = codigo;
    // Comes last because it reads the type, the name and the code set just above.
    AtestadosDoTitular();
    return true;
}

// The name is cleared before the lookup and returns only through DefineTitular, when the code
// leads to an existing holder. The radio button is read once, so the lookup and the type passed on
// always agree.
void TF_RegAtestados::BtTitularClick()
{
    EditNome->clear();
    const bool professor = RbProfessor->isChecked();
    const QString codigo = AbreConsulta({.modo = professor ? ModoConsulta::Professores : ModoConsulta::Funcionarios});
    DefineTitular(professor ? QStringLiteral("P") : QStringLiteral("F"), codigo);
}

// Loads the certificates of the current holder and year, shows their panel and refreshes the
// search list. Given an id, it also makes that certificate the current one, which is how a save or
// a double click in the search keeps its place.
void TF_RegAtestados::AtestadosDoTitular(const QVariant &selecionar)
{
    // A pending edit has to be cancelled first: closing the query would take away the record while
    // the window still counted it as being edited.
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    // The cast holds because configAtestados builds this dataset on ConsultaSql; a different
    // dataset there would break it.
    auto *atestados = static_cast<ConsultaSql *>(dataset());
    const bool professor = m_tipo == QLatin1String("P");
    atestados->Close();
    // The order is fixed: the parameters belong to the SQL text, so they are filled after it is
    // set and before the query opens. The name of the first one changes with the text chosen.
    atestados->setSQL(professor ? kAtestadosProfessor : kAtestadosFuncionario);
    atestados->ParamByName(professor ? QStringLiteral("professor") : QStringLiteral("funci")).setAsString(codigoTitular());
    atestados->ParamByName(QStringLiteral("ano")).setAsInteger(m_ano);
    atestados->ParamByName(QStringLiteral("tipo")).setAsString(m_tipo);
    atestados->Open();
    // Without an id the query stays on the record where Open() left it.
    if (selecionar.isValid() && !selecionar.isNull())
        atestados->Locate(QStringLiteral("id"), selecionar);
    PanelAtestados->setVisible(true);
    // The search list is a separate query and would otherwise still show a deleted certificate or
    // miss a new one.
    PesquisaMudou();
    // Puts back the name that novoRegistro or excluiRegistro cleared; m_nome kept it.
    EditNome->setText(m_nome);
}

// Gives an invalid QVariant when there is no stored certificate to speak of: the query is closed,
// it is empty, or the current record is still being inserted and has no id.
QVariant TF_RegAtestados::atestadoSelecionado() const
{
    Dataset *t = dataset();
    if (!t->Active() || t->IsEmpty() || t->State() == Dataset::Inserindo)
        return {};
    return t->FieldByName(QStringLiteral("id")).Value();
}

void TF_RegAtestados::novoRegistro()
{
    // Only the display is cleared. The holder stays chosen, so the new certificate is saved for
    // that same person, and the name returns with AtestadosDoTitular.
    EditNome->clear();
    // Today is a proposal that can be changed, but validaGravacao does not accept the date being
    // left empty.
    dataset()->FieldByName(QStringLiteral("dataapresenta")).setAsDate(QDate::currentDate());
}

// Does more than check: year, code and type have no field in the form and are filled here, just
// before the write. For a teacher in 2019 the record gets ano 2019, tipo "P" and the teacher's
// code. The holder is tested before the date, and only the first problem is reported.
bool TF_RegAtestados::validaGravacao()
{
    if (m_tipo.isEmpty() || codigoTitular().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Titular não informado!"), this);
        return false;
    }
    Dataset *t = dataset();
    if (t->FieldByName(QStringLiteral("dataapresenta")).IsNull()) {
        Mensagens::avisa(QStringLiteral("Data não informada!"), this);
        focaControle(EditApresenta);
        return false;
    }
    // the certificate belongs to the holder shown and to the window's year
    t->FieldByName(QStringLiteral("ano")).setAsInteger(m_ano);
    t->FieldByName(QStringLiteral("codigo")).setAsString(codigoTitular());
    t->FieldByName(QStringLiteral("tipo")).setAsString(m_tipo);
    return true;
}

// The id is read as an argument, before AtestadosDoTitular closes the query, so the certificate
// just saved can be found again afterwards.
void TF_RegAtestados::aposGravar(bool) { AtestadosDoTitular(dataset()->FieldByName(QStringLiteral("id")).Value()); }

// Never refuses; its purpose is the cancel. If nothing is left to delete after it, excluiRegistro
// copes with that.
bool TF_RegAtestados::podeExcluir()
{
    // Excluir deletes the certificate of the holder's list, not a new one being typed
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    return true;
}

bool TF_RegAtestados::excluiRegistro(QString *erro)
{
    // With a closed or empty query the base class is not called and the rest runs as a success. If
    // the base refuses, the panel and the name are left as they were.
    if (dataset()->Active() && !dataset()->IsEmpty() && !TF_Cadastro::excluiRegistro(erro))
        return false;
    PanelAtestados->hide();
    EditNome->clear();
    // With a holder chosen this shows the panel and the name again, now without the deleted
    // certificate; they stay hidden and blank only when there is none.
    if (!m_tipo.isEmpty())
        AtestadosDoTitular();
    return true;
}

void TF_RegAtestados::PesquisaMudou()
{
    // The query compares with upper(name), so the text must be in capitals too: "ana" becomes
    // "ANA" and finds MARIANA.
    const QString titular = padraoContem(EditPesquisa->text().toUpper());
    m_lista->Close();
    // Both halves of the union get the same pattern and year; only the type differs, "P" for the
    // teachers' half and "F" for the staff half.
    m_lista->ParamByName(QStringLiteral("titular")).setAsString(titular);
    m_lista->ParamByName(QStringLiteral("titular2")).setAsString(titular);
    m_lista->ParamByName(QStringLiteral("ano")).setAsInteger(m_ano);
    m_lista->ParamByName(QStringLiteral("ano2")).setAsInteger(m_ano);
    m_lista->ParamByName(QStringLiteral("tipop")).setAsString(QStringLiteral("P"));
    m_lista->ParamByName(QStringLiteral("tipof")).setAsString(QStringLiteral("F"));
    m_lista->Open();
}

// Opens the chosen certificate in the form. The holder is set directly and not through
// DefineTitular, because the row already brings the name and the certificate's id has to be passed
// on.
void TF_RegAtestados::ConsultaDblClick(int linha)
{
    if (!m_lista->Active() || linha < 0 || linha >= m_lista->RecordCount())
        return;
    // Grid rows count from 0 and records from 1: the first row, 0, is record 1.
    m_lista->setRecNo(linha + 1);
    // Type, code, id and name are all copied before AtestadosDoTitular, since that ends in
    // PesquisaMudou, which closes and reopens m_lista.
    const QString tipo = m_lista->FieldByName(QStringLiteral("tipo")).AsString();
    const QString codigo = m_lista->FieldByName(QStringLiteral("codigo")).AsString();
    const QVariant id = m_lista->FieldByName(QStringLiteral("id")).Value();
    m_tipo = tipo;
    if (tipo == QLatin1String("P"))
        Contexto().CodigoProfessorTitular = codigo;
    else
        Contexto().CodigoFuncionarioTitular = codigo;
    m_nome = m_lista->FieldByName(QStringLiteral("descreve")).AsString();
    AtestadosDoTitular(id);
    // The tab changes after the load, so the form appears with the chosen certificate already in
    // it.
    PageControl1->setCurrentWidget(Cadastro);
}

// Without a current cell the row is -1, which ConsultaDblClick ignores.
void TF_RegAtestados::Grade1DblClick() { ConsultaDblClick(Grade1->currentIndex().row()); }
