#include "Funcionarios.h"

#include "Consulta.h"
#include "Contexto.h"
#include "EditCodigo.h"
#include "Mensagens.h"
#include "Professor.h"
#include "EditData.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TF_Funcionarios *F_Funcionarios = nullptr;
TF_Inventario *F_Inventario = nullptr;
TF_RegAtestados *F_RegAtestados = nullptr;

namespace {

const QString kFaltaCodigo = QStringLiteral("O Campo Código/Item Precisam ser Preenchidos");

QLineEdit *edit(int tamanho, bool maiusculo = false)
{
    auto *e = new QLineEdit;
    e->setMaxLength(tamanho);
    if (maiusculo)
        TF_Cadastro::maiusculas(e);
    return e;
}

TF_Cadastro::Configuracao configFuncionarios()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de Funcionários");
    c.cabecalho = QStringLiteral("CADASTRO DE FUNCIONÁRIOS");
    c.dataset = Dm_Base->tfuncionarios;
    c.campoCodigo.clear();
    c.fecharTravado = true;
    c.temF2 = false;
    c.listaReinicia = false;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir o item");
    return c;
}

TF_Cadastro::Configuracao configInventario()
{
    TF_Cadastro::Configuracao c = configFuncionarios();
    c.titulo = QStringLiteral("Inventário");
    c.cabecalho = QStringLiteral("CADASTRO DE INVENTÁRIO");
    c.dataset = Dm_Base->TInventario;
    return c;
}

QString textoData(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QTableWidget *grade(const QStringList &titulos, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

// ---- staff ------------------------------------------------------------------------------------

TF_Funcionarios::TF_Funcionarios(QWidget *pai) : TF_Cadastro(configFuncionarios(), pai)
{
    setObjectName(QStringLiteral("F_Funcionarios"));
    EditCodigo = new TDBZeros;
    EditCodigo->setMaxLength(6);
    adicionaCampo(QStringLiteral("Código"), QStringLiteral("codigo"), EditCodigo);
    EditNome = adicionaCampo(QStringLiteral("Nome"), QStringLiteral("nome"), edit(50, true));
    EditCPF = adicionaCampo(QStringLiteral("CPF"), QStringLiteral("cpf"), new TEditMascara(QStringLiteral("999-999-999-99;_")));
    EditRG = adicionaCampo(QStringLiteral("RG"), QStringLiteral("rg"), edit(25, true));
    EditExpedidor = adicionaCampo(QStringLiteral("Expedidor RG"), QStringLiteral("expedidor"), edit(15));
    MemoObs = adicionaCampo(QStringLiteral("Observações"), QStringLiteral("observacoes"), new QPlainTextEdit);
    MemoObs->setMaximumHeight(50);
    EditEndereco = adicionaCampo(QStringLiteral("Endereço"), QStringLiteral("endereco"), edit(50, true));
    EditBairro = adicionaCampo(QStringLiteral("Bairro"), QStringLiteral("bairro"), edit(30));
    EditCidade = adicionaCampo(QStringLiteral("Cidade"), QStringLiteral("cidade"), edit(20));
    EditUF = adicionaCampo(QStringLiteral("UF"), QStringLiteral("estado"), edit(3, true));
    EditCEP = adicionaCampo(QStringLiteral("CEP"), QStringLiteral("cep"), edit(10));
    EditCarga = adicionaCampo(QStringLiteral("C Hor (semanal)"), QStringLiteral("cargahoraria"), new QSpinBox);
    EditCarga->setRange(0, 999);
    EditFuncao = adicionaCampo(QStringLiteral("Função"), QStringLiteral("funcao"), edit(30));
    EditDataNasc = adicionaCampo(QStringLiteral("Data Nascimento"), QStringLiteral("datanasc"), new TXDBDateEdit);
    EditAdmissao = adicionaCampo(QStringLiteral("Data Admissão"), QStringLiteral("dataadmissao"), new TXDBDateEdit);
    EditEmail = adicionaCampo(QStringLiteral("E-mail"), QStringLiteral("email"), edit(160));
    EditTelefone = adicionaCampo(QStringLiteral("Telefone"), QStringLiteral("telefone"), edit(20));
    EditNivel = adicionaCampo(QStringLiteral("Nível ensino"), QStringLiteral("nivgraduacao"), edit(20));
    RadioSexo = adicionaCampo(QString(), QStringLiteral("sexo"),
                              new TGrupoOpcoes(QStringLiteral("Sexo"), {{QStringLiteral("Masculino"), QStringLiteral("M")},
                                                                        {QStringLiteral("Feminino"), QStringLiteral("F")}}));
    QWidget *fotoLinha = CriaLinhaFoto(ImageFoto, BtFoto, BtLimpaFoto);
    // the photo buttons work in every state (they save a pending record first)
    if (auto *lc = qobject_cast<QVBoxLayout *>(Cadastro->layout()))
        lc->insertWidget(lc->indexOf(Grupo1) + 1, fotoLinha);
    BtFoto->setEnabled(!somenteLeitura());
    BtLimpaFoto->setEnabled(!somenteLeitura());
    connect(BtFoto, &QPushButton::clicked, this, &TF_Funcionarios::BtFotoClick);
    connect(BtLimpaFoto, &QPushButton::clicked, this, &TF_Funcionarios::BtLimpaFotoClick);
    connect(BtEditar, &QPushButton::clicked, this, [this] {
        if (estado() == Estado::Editando)
            EditCodigo->setFocus();
    });
    colunasLista({QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("datanasc"), QStringLiteral("cpf"),
                  QStringLiteral("telefone"), QStringLiteral("dataadmissao")},
                 {QStringLiteral("Cóodigo"), QStringLiteral("Nome"), QStringLiteral("Dt Nasc"), QStringLiteral("CPF"),
                  QStringLiteral("Telefone"), QStringLiteral("Dt Admissão")});
    Tabela *t = dataset();
    for (auto sinal : {&Dataset::registroMudou, &Dataset::dadosMudaram, &Dataset::estadoMudou})
        connect(t, sinal, this, [this] {
            const bool temFoto = dataset()->State() != Dataset::Inserindo && !dataset()->IsEmpty();
            MostraFoto(ImageFoto, temFoto ? dataset()->FieldByName(QStringLiteral("foto")).Value() : QVariant());
        });
    resize(760, 720);
    F_Funcionarios = this;
}

TF_Funcionarios::~TF_Funcionarios()
{
    if (F_Funcionarios == this)
        F_Funcionarios = nullptr;
}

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

void TF_Funcionarios::BtFotoClick() { FotoDoRegistro(this, QStringLiteral("codigo"), QStringLiteral("F")); }

void TF_Funcionarios::BtLimpaFotoClick() { LimpaFotoDoRegistro(this, ImageFoto); }

// ---- inventory --------------------------------------------------------------------------------

TF_Inventario::TF_Inventario(QWidget *pai) : TF_Cadastro(configInventario(), pai)
{
    setObjectName(QStringLiteral("F_Inventario"));
    // the number is the database's: shown, never written from here
    EditCodigo = adicionaCampo(QStringLiteral("Código"), QString(), new QLineEdit);
    EditCodigo->setObjectName(QStringLiteral("EditCodigo"));
    EditCodigo->setReadOnly(true);
    EditItem = adicionaCampo(QStringLiteral("Item"), QStringLiteral("nome"), edit(80, true));
    EditPatrimonio = adicionaCampo(QStringLiteral("Patrimônio"), QStringLiteral("patrimonio"), edit(30, true));
    EditQuantidade = adicionaCampo(QStringLiteral("Quantidade"), QStringLiteral("quantidade"), new QSpinBox);
    EditQuantidade->setRange(0, 999999);
    MemoObs = adicionaCampo(QStringLiteral("Observações"), QStringLiteral("observacoes"), new QPlainTextEdit);
    colunasLista({QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("quantidade"), QStringLiteral("patrimonio")},
                 {QStringLiteral("Código"), QStringLiteral("Item"), QStringLiteral("Quantidade"), QStringLiteral("Patrimônio")});
    connect(BtEditar, &QPushButton::clicked, this, [this] {
        if (estado() == Estado::Editando)
            EditItem->setFocus();
    });
    Tabela *t = dataset();
    for (auto sinal : {&Dataset::registroMudou, &Dataset::dadosMudaram, &Dataset::estadoMudou})
        connect(t, sinal, this, [this] {
            const bool tem = dataset()->State() != Dataset::Inserindo && !dataset()->IsEmpty();
            EditCodigo->setText(tem ? dataset()->FieldByName(QStringLiteral("id")).AsString() : QString());
        });
    F_Inventario = this;
}

TF_Inventario::~TF_Inventario()
{
    if (F_Inventario == this)
        F_Inventario = nullptr;
}

bool TF_Inventario::validaGravacao()
{
    const bool semNumero = estado() == Estado::Editando && dataset()->FieldByName(QStringLiteral("id")).IsNull();
    if (semNumero || dataset()->FieldByName(QStringLiteral("nome")).AsString().trimmed().isEmpty()) {
        Mensagens::avisa(kFaltaCodigo, this);
        return false;
    }
    return true;
}

// ---- medical certificates ---------------------------------------------------------------------

TF_RegAtestados::TF_RegAtestados(const QString &conexao, QWidget *pai) : QDialog(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("F_RegAtestados"));
    setWindowTitle(QStringLiteral("Registro de atestados médicos docentes e não docentes"));
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("ATESTADOS MÉDICOS"), this);
    QFont fo = titulo->font();
    fo.setBold(true);
    titulo->setFont(fo);
    raiz->addWidget(titulo);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1, 1);

    auto *cadastro = new QWidget;
    auto *lc = new QVBoxLayout(cadastro);
    auto *form = new QFormLayout;
    LbAno = new QLabel(cadastro);
    LbAno->setObjectName(QStringLiteral("LbAno"));
    form->addRow(QStringLiteral("Ano"), LbAno);
    auto *titular = new QGroupBox(QStringLiteral("Titular"), cadastro);
    auto *lt = new QHBoxLayout(titular);
    RbFuncionario = new QRadioButton(QStringLiteral("Funcionário"), titular);
    RbProfessor = new QRadioButton(QStringLiteral("Professor"), titular);
    RbFuncionario->setChecked(true);
    lt->addWidget(RbFuncionario);
    lt->addWidget(RbProfessor);
    form->addRow(titular);
    auto *linhaNome = new QHBoxLayout;
    EditNome = new QLineEdit(cadastro);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setReadOnly(true);
    BtTitular = new QPushButton(QStringLiteral("..."), cadastro);
    BtTitular->setObjectName(QStringLiteral("BtTitular"));
    BtTitular->setAutoDefault(false);
    linhaNome->addWidget(EditNome, 1);
    linhaNome->addWidget(BtTitular);
    form->addRow(QStringLiteral("Nome"), linhaNome);
    EditCID = new QLineEdit(cadastro);
    EditCID->setMaxLength(50);
    form->addRow(QStringLiteral("CID Doença/Dados"), EditCID);
    EditApresenta = new TXDBDateEdit(cadastro);
    form->addRow(QStringLiteral("Data apresentação"), EditApresenta);
    auto *periodo = new QHBoxLayout;
    EditDe = new TXDBDateEdit(cadastro);
    EditAte = new TXDBDateEdit(cadastro);
    periodo->addWidget(EditDe);
    periodo->addWidget(new QLabel(QStringLiteral("a"), cadastro));
    periodo->addWidget(EditAte);
    form->addRow(QStringLiteral("Período da licença"), periodo);
    MemoObs = new QPlainTextEdit(cadastro);
    MemoObs->setMaximumHeight(70);
    form->addRow(QStringLiteral("Observações"), MemoObs);
    lc->addLayout(form);
    PanelAtestados = new QWidget(cadastro);
    PanelAtestados->setObjectName(QStringLiteral("PanelAtestados"));
    auto *lp = new QVBoxLayout(PanelAtestados);
    lp->setContentsMargins(0, 0, 0, 0);
    GradeTitular = grade({QStringLiteral("Código"), QStringLiteral("Dt Apresentação"), QStringLiteral("CID/Dados"),
                          QStringLiteral("Período de"), QStringLiteral("Até")},
                         PanelAtestados);
    GradeTitular->setObjectName(QStringLiteral("GradeTitular"));
    lp->addWidget(GradeTitular);
    PanelAtestados->hide();
    lc->addWidget(PanelAtestados, 3);
    lc->addStretch(1);
    auto *botoes = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const QString &texto) {
        b = new QPushButton(texto, cadastro);
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(BtFechar, QStringLiteral("Fechar"));
    botao(BtNovo, QStringLiteral("Novo"));
    botao(BtExcluir, QStringLiteral("Excluir"));
    botao(BtGravar, QStringLiteral("Gravar"));
    lc->addLayout(botoes);
    PageControl1->addTab(cadastro, QStringLiteral("Cadastro"));

    auto *consulta = new QWidget;
    auto *lq = new QVBoxLayout(consulta);
    auto *lpq = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Pesquisa:"), consulta);
    EditPesquisa = new QLineEdit(consulta);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    rotulo->setBuddy(EditPesquisa);
    lpq->addWidget(rotulo);
    lpq->addWidget(EditPesquisa, 1);
    lq->addLayout(lpq);
    GradeConsulta = grade({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Dt Apresentação"),
                           QStringLiteral("Período de"), QStringLiteral("Até"), QStringLiteral("CID/Dados")},
                          consulta);
    GradeConsulta->setObjectName(QStringLiteral("GradeConsulta"));
    lq->addWidget(GradeConsulta, 1);
    PageControl1->addTab(consulta, QStringLiteral("Consulta"));

    connect(BtTitular, &QPushButton::clicked, this, &TF_RegAtestados::BtTitularClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(BtNovo, &QPushButton::clicked, this, &TF_RegAtestados::BtNovoClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TF_RegAtestados::BtExcluirClick);
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    connect(EditPesquisa, &QLineEdit::textChanged, this, &TF_RegAtestados::PesquisaMudou);
    connect(GradeConsulta, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { ConsultaDblClick(linha); });
    connect(GradeTitular->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid())
                    MostraAtestado(atual.row());
            });
    resize(760, 560);
    F_RegAtestados = this;
}

TF_RegAtestados::~TF_RegAtestados()
{
    if (F_RegAtestados == this)
        F_RegAtestados = nullptr;
}

QSqlDatabase TF_RegAtestados::db() const { return QSqlDatabase::database(m_conexao); }

QString TF_RegAtestados::codigoTitular() const
{
    if (m_tipo == QLatin1String("P"))
        return Contexto().CodigoProfessorTitular;
    if (m_tipo == QLatin1String("F"))
        return Contexto().CodigoFuncionarioTitular;
    return {};
}

void TF_RegAtestados::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    m_ano = Contexto().AnoBase;
    LbAno->setText(QString::number(m_ano));
    // a viewer changes nothing
    const bool ro = Contexto().ehVisualizador();
    BtNovo->setEnabled(!ro);
    BtGravar->setEnabled(!ro);
    BtExcluir->setEnabled(!ro);
    PesquisaMudou();
    PageControl1->setCurrentIndex(0);
    // Enter moves to the next control in every field
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool TF_RegAtestados::eventFilter(QObject *alvo, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !qobject_cast<QPushButton *>(alvo)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

bool TF_RegAtestados::DefineTitular(const QString &tipo, const QString &codigo)
{
    QSqlQuery q(db());
    q.prepare(tipo == QLatin1String("P") ? QStringLiteral("select professor as nome from tprofessor where codigo = :codigo ")
                                         : QStringLiteral("select nome from tfuncionarios where codigo = :codigo "));
    q.bindValue(QStringLiteral(":codigo"), codigo);
    if (codigo.isEmpty() || !q.exec() || !q.next())
        return false;
    m_nome = q.value(0).toString();
    EditNome->setText(m_nome);
    m_tipo = tipo;
    if (tipo == QLatin1String("P"))
        Contexto().CodigoProfessorTitular = codigo;
    else
        Contexto().CodigoFuncionarioTitular = codigo;
    m_novo = false;
    AtestadosDoTitular();
    return true;
}

void TF_RegAtestados::BtTitularClick()
{
    EditNome->clear();
    const bool professor = RbProfessor->isChecked();
    const QString codigo = AbreConsulta({.modo = professor ? ModoConsulta::Professores : ModoConsulta::Funcionarios});
    DefineTitular(professor ? QStringLiteral("P") : QStringLiteral("F"), codigo);
}

void TF_RegAtestados::AtestadosDoTitular(const QVariant &selecionar)
{
    QSqlQuery q(db());
    q.prepare(m_tipo == QLatin1String("P")
                  ? QStringLiteral("select * from tatestados where codigo = :professor and ano = :ano and tipo = :tipo ")
                  : QStringLiteral("select * from tatestados where codigo = :funci and ano = :ano and tipo = :tipo "));
    q.bindValue(m_tipo == QLatin1String("P") ? QStringLiteral(":professor") : QStringLiteral(":funci"), codigoTitular());
    q.bindValue(QStringLiteral(":ano"), m_ano);
    q.bindValue(QStringLiteral(":tipo"), m_tipo);
    QSignalBlocker bloqueio(GradeTitular->selectionModel());
    GradeTitular->setRowCount(0);
    int alvo = 0;
    if (q.exec()) {
        while (q.next()) {
            const int l = GradeTitular->rowCount();
            GradeTitular->insertRow(l);
            const QStringList textos{q.value(QStringLiteral("id")).toString(), textoData(q.value(QStringLiteral("dataapresenta"))),
                                     q.value(QStringLiteral("ciddoenca")).toString(), textoData(q.value(QStringLiteral("datade"))),
                                     textoData(q.value(QStringLiteral("dataate")))};
            for (int c = 0; c < textos.size(); ++c)
                GradeTitular->setItem(l, c, new QTableWidgetItem(textos[c]));
            auto *item = GradeTitular->item(l, 0);
            item->setData(Qt::UserRole, q.value(QStringLiteral("id")));
            item->setData(Qt::UserRole + 1, q.value(QStringLiteral("dataapresenta")));
            item->setData(Qt::UserRole + 2, q.value(QStringLiteral("datade")));
            item->setData(Qt::UserRole + 3, q.value(QStringLiteral("dataate")));
            item->setData(Qt::UserRole + 4, q.value(QStringLiteral("observacoes")));
            if (selecionar.isValid() && q.value(QStringLiteral("id")).toString() == selecionar.toString())
                alvo = l;
        }
    }
    PanelAtestados->setVisible(true);
    PesquisaMudou();
    EditNome->setText(m_nome);
    if (GradeTitular->rowCount() > 0) {
        GradeTitular->selectRow(alvo);
        GradeTitular->setCurrentCell(alvo, 0);
        MostraAtestado(alvo);
    }
}

void TF_RegAtestados::MostraAtestado(int linha)
{
    QTableWidgetItem *i = GradeTitular->item(linha, 0);
    if (!i)
        return;
    m_novo = false;
    EditNome->setText(m_nome);
    EditApresenta->setData(i->data(Qt::UserRole + 1).toDate());
    EditCID->setText(GradeTitular->item(linha, 2)->text());
    EditDe->setData(i->data(Qt::UserRole + 2).toDate());
    EditAte->setData(i->data(Qt::UserRole + 3).toDate());
    MemoObs->setPlainText(i->data(Qt::UserRole + 4).toString());
}

QVariant TF_RegAtestados::atestadoSelecionado() const
{
    const int l = GradeTitular->currentRow();
    QTableWidgetItem *i = l >= 0 ? GradeTitular->item(l, 0) : nullptr;
    return i ? i->data(Qt::UserRole) : QVariant();
}

void TF_RegAtestados::limpaControles()
{
    EditApresenta->setData(QDate());
    EditDe->setData(QDate());
    EditAte->setData(QDate());
    EditCID->clear();
    MemoObs->clear();
}

void TF_RegAtestados::BtNovoClick()
{
    EditNome->clear();
    limpaControles();
    EditApresenta->setData(QDate::currentDate());
    m_novo = true;
}

bool TF_RegAtestados::BtGravarClick()
{
    if (Contexto().ehVisualizador())
        return false;
    if (m_tipo.isEmpty() || codigoTitular().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Titular não informado!"), this);
        return false;
    }
    if (!EditApresenta->Data().isValid()) {
        Mensagens::avisa(QStringLiteral("Data não informada!"), this);
        return false;
    }
    const QVariant id = atestadoSelecionado();
    const bool inclusao = m_novo || !id.isValid() || id.isNull();
    QSqlQuery q(db());
    q.prepare(inclusao ? QStringLiteral("insert into tatestados (ano, codigo, tipo, dataapresenta, ciddoenca, datade, dataate, "
                                        "observacoes) values (:ano, :codigo, :tipo, :dataapresenta, :ciddoenca, :datade, "
                                        ":dataate, :observacoes)")
                       : QStringLiteral("update tatestados set ano = :ano, codigo = :codigo, tipo = :tipo, dataapresenta = "
                                        ":dataapresenta, ciddoenca = :ciddoenca, datade = :datade, dataate = :dataate, "
                                        "observacoes = :observacoes where id = :id"));
    auto data = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); };
    q.bindValue(QStringLiteral(":ano"), m_ano);
    q.bindValue(QStringLiteral(":codigo"), codigoTitular());
    q.bindValue(QStringLiteral(":tipo"), m_tipo);
    q.bindValue(QStringLiteral(":dataapresenta"), data(EditApresenta->Data()));
    q.bindValue(QStringLiteral(":ciddoenca"), EditCID->text());
    q.bindValue(QStringLiteral(":datade"), data(EditDe->Data()));
    q.bindValue(QStringLiteral(":dataate"), data(EditAte->Data()));
    q.bindValue(QStringLiteral(":observacoes"), MemoObs->toPlainText());
    if (!inclusao)
        q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec()) {
        // a certificate that was not written is not shown as saved
        Mensagens::erro(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText(), this);
        return false;
    }
    m_novo = false;
    AtestadosDoTitular(inclusao ? q.lastInsertId() : id);
    return true;
}

void TF_RegAtestados::BtExcluirClick()
{
    if (Contexto().ehVisualizador())
        return;
    if (!Mensagens::pergunta(QStringLiteral("Confirma a eliminação do Registro?"), this))
        return;
    const QVariant id = atestadoSelecionado();
    if (id.isValid() && !id.isNull()) {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("delete from tatestados where id = :id"));
        q.bindValue(QStringLiteral(":id"), id);
        if (!q.exec())
            Mensagens::erro(QStringLiteral("Aconteceu algum problema ao tentar excluir este atestado"), this);
    }
    PanelAtestados->hide();
    EditNome->clear();
    limpaControles();
    if (!m_tipo.isEmpty())
        AtestadosDoTitular();
}

void TF_RegAtestados::PesquisaMudou()
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("select tatestados.*, tprofessor.professor as descreve from tatestados, tprofessor where "
                             "tprofessor.codigo=tatestados.codigo and upper(tprofessor.professor) like :titular and "
                             "tatestados.ano = :ano and tatestados.tipo = :tipop")
              + QStringLiteral(" UNION ")
              + QStringLiteral("select tatestados.*, tfuncionarios.nome as descreve from tatestados, tfuncionarios where "
                               "tfuncionarios.codigo=tatestados.codigo and upper(tfuncionarios.nome) like :titular2 and "
                               "tatestados.ano = :ano2 and tatestados.tipo = :tipof")
              + QStringLiteral(" order by descreve "));
    const QString titular = u'%' + EditPesquisa->text().toUpper() + u'%';
    q.bindValue(QStringLiteral(":titular"), titular);
    q.bindValue(QStringLiteral(":titular2"), titular);
    q.bindValue(QStringLiteral(":ano"), m_ano);
    q.bindValue(QStringLiteral(":ano2"), m_ano);
    q.bindValue(QStringLiteral(":tipop"), QStringLiteral("P"));
    q.bindValue(QStringLiteral(":tipof"), QStringLiteral("F"));
    GradeConsulta->setRowCount(0);
    if (!q.exec())
        return;
    while (q.next()) {
        const int l = GradeConsulta->rowCount();
        GradeConsulta->insertRow(l);
        const QStringList textos{q.value(QStringLiteral("codigo")).toString(), q.value(QStringLiteral("descreve")).toString(),
                                 q.value(QStringLiteral("tipo")).toString(), textoData(q.value(QStringLiteral("dataapresenta"))),
                                 textoData(q.value(QStringLiteral("datade"))), textoData(q.value(QStringLiteral("dataate"))),
                                 q.value(QStringLiteral("ciddoenca")).toString()};
        for (int c = 0; c < textos.size(); ++c)
            GradeConsulta->setItem(l, c, new QTableWidgetItem(textos[c]));
        GradeConsulta->item(l, 0)->setData(Qt::UserRole, q.value(QStringLiteral("id")));
    }
}

void TF_RegAtestados::ConsultaDblClick(int linha)
{
    if (linha < 0 || linha >= GradeConsulta->rowCount())
        return;
    const QString tipo = GradeConsulta->item(linha, 2)->text();
    const QString codigo = GradeConsulta->item(linha, 0)->text();
    const QVariant id = GradeConsulta->item(linha, 0)->data(Qt::UserRole);
    m_tipo = tipo;
    if (tipo == QLatin1String("P"))
        Contexto().CodigoProfessorTitular = codigo;
    else
        Contexto().CodigoFuncionarioTitular = codigo;
    m_nome = GradeConsulta->item(linha, 1)->text();
    m_novo = false;
    AtestadosDoTitular(id);
    PageControl1->setCurrentIndex(0);
}
