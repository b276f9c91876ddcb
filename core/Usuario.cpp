#include "Usuario.h"

#include "Consulta.h"
#include "Contexto.h"
#include "EditCodigo.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "ListaImpressa.h"
#include "Senha.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TF_Usuario *F_Usuario = nullptr;

namespace {

const QString kAdministradoresAtivos =
    QStringLiteral("select count(*) from tsenha where Tipo = 'A' and coalesce(ativo, 'S') <> 'N'");
const QString kColunasProcura =
    QStringLiteral("select Codigo, Usuario, Conectado, Tipo, DataLogado, HoraLogado, Email from tsenha ");

TF_Cadastro::Configuracao configUsuario()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de usuário");
    c.cabecalho = QStringLiteral("Cadastro de Usuários");
    c.dataset = Dm_Base->TSenha;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoUsuario;
    c.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.exclusaoExigeRegistro = true;
    return c;
}

bool ativoAdministrador(const QString &tipo, const QString &ativo)
{
    return tipo == QLatin1String("A") && ativo != QLatin1String("N");
}

QLineEdit *edit(int tamanho)
{
    auto *e = new QLineEdit;
    e->setMaxLength(tamanho);
    return e;
}

} // namespace

QString TF_Usuario::mensagemUltimoAdministrador(bool exclusao)
{
    return exclusao ? QStringLiteral("Este é o último administrador ativo do sistema e não pode ser excluído.")
                    : QStringLiteral("Este é o último administrador ativo do sistema: ele não pode ser desativado "
                                     "nem deixar de ser Administrador.");
}

QString TF_Usuario::mensagemSomenteAdministrador()
{
    return QStringLiteral("Somente um usuário Administrador pode alterar o cadastro de usuários.");
}

TF_Usuario::TF_Usuario(QWidget *pai) : TF_Cadastro(configUsuario(), pai)
{
    setObjectName(QStringLiteral("F_Usuario"));
    BtNovo->setText(QStringLiteral("Novo - (F3)"));

    EdUsuario = adicionaCampo(QStringLiteral("Usuário"), QStringLiteral("Usuario"), edit(15));
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    maiusculas(EdUsuario);
    // The password is never read into the window: the edit is bound to nothing.
    EdSenha = adicionaCampo(QStringLiteral("Senha"), QString(), edit(8));
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setEchoMode(QLineEdit::Password);
    EdSenha->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    maiusculas(EdSenha);
    EdEmail = adicionaCampo(QStringLiteral("E-mail"), QStringLiteral("Email"), edit(160));
    EdEmail->setObjectName(QStringLiteral("EdEmail"));
    connect(EdEmail, &QLineEdit::textEdited, EdEmail, [e = EdEmail](const QString &t) {
        const QString m = t.toLower();
        if (m != t) {
            const int pos = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(pos);
        }
    });
    RadioGroup1 = adicionaCampo(QString(), QStringLiteral("Tipo"),
                                new TGrupoOpcoes(QStringLiteral("Tipo de usuário"),
                                                 {{QStringLiteral("Administrador"), QStringLiteral("A")},
                                                  {QStringLiteral("Operador"), QStringLiteral("O")},
                                                  {QStringLiteral("Professor"), QStringLiteral("P")},
                                                  {QStringLiteral("Diretoria/Coordenação"), QStringLiteral("D")},
                                                  {QStringLiteral("Visualizador"), QStringLiteral("V")}}));
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    connect(RadioGroup1->grupo(), &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            mostraProfessor();
    });

    auto *prof = new TDBZeros;
    prof->setMaxLength(6);
    prof->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), prof));
    connect(prof, &QLineEdit::inputRejected, prof, [] { QApplication::beep(); });
    EdProfessor = adicionaCampo(QStringLiteral("Código do professor"), QStringLiteral("VinculaP"), prof);
    EdProfessor->setObjectName(QStringLiteral("EdProfessor"));
    // the teacher code with its search button on one row of the form
    if (auto *form = qobject_cast<QFormLayout *>(Grupo1->layout())) {
        int linha = -1;
        QFormLayout::ItemRole papel;
        form->getWidgetPosition(EdProfessor, &linha, &papel);
        if (linha >= 0) {
            QLayoutItem *li = form->itemAt(linha, QFormLayout::LabelRole);
            QWidget *rotulo = li ? li->widget() : nullptr;
            const QFormLayout::TakeRowResult r = form->takeRow(linha);
            delete r.labelItem;
            delete r.fieldItem;
            auto *caixa = new QWidget(Grupo1);
            caixa->setObjectName(QStringLiteral("CaixaProfessor"));
            auto *h = new QHBoxLayout(caixa);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(EdProfessor);
            BtProfessor = new QPushButton(QStringLiteral("..."), caixa);
            BtProfessor->setObjectName(QStringLiteral("BtProfessor"));
            BtProfessor->setToolTip(QStringLiteral("Procurar professor"));
            BtProfessor->setAccessibleName(QStringLiteral("Procurar professor"));
            BtProfessor->setAutoDefault(false);
            h->addWidget(BtProfessor);
            h->addStretch(1);
            form->insertRow(linha, rotulo, caixa);
            connect(BtProfessor, &QPushButton::clicked, this, &TF_Usuario::procuraProfessor);
        }
    }
    CkDeclara = adicionaCampo(QString(), QStringLiteral("vdeclara"), new TCheckSN(QStringLiteral("Acesso a declarações"), false));
    CkDeclara->setObjectName(QStringLiteral("CkDeclara"));
    CkAtivo = adicionaCampo(QString(), QStringLiteral("ativo"), new TCheckSN(QStringLiteral("Usuário ativo"), true));
    CkAtivo->setObjectName(QStringLiteral("CkAtivo"));

    // choices go to the record as they are made, without waiting for the control to lose the focus
    auto escreve = [this](const QString &campo, const QString &valor) {
        Tabela *t = dataset();
        if ((t->State() == Dataset::Editando || t->State() == Dataset::Inserindo)
            && t->FieldByName(campo).AsString() != valor)
            t->FieldByName(campo).setAsString(valor);
    };
    connect(RadioGroup1->grupo(), &QButtonGroup::idToggled, this, [this, escreve](int, bool marcado) {
        if (marcado)
            escreve(QStringLiteral("Tipo"), RadioGroup1->Valor());
    });
    connect(CkDeclara, &QCheckBox::toggled, this, [this, escreve] { escreve(QStringLiteral("vdeclara"), CkDeclara->Valor()); });
    connect(CkAtivo, &QCheckBox::toggled, this, [this, escreve] { escreve(QStringLiteral("ativo"), CkAtivo->Valor()); });

    exigeCampo(QStringLiteral("Usuario"), QStringLiteral("O Campo Usuário Precisa ser Preenchido"));
    valorPadrao(QStringLiteral("Tipo"), QStringLiteral("A"));
    valorPadrao(QStringLiteral("ativo"), QStringLiteral("S"));
    valorPadrao(QStringLiteral("vdeclara"), QStringLiteral("N"));

    // buttons of this register beside the pattern's
    auto botao = [this](const QString &texto, const char *nome, const QString &dica) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        return b;
    };
    BtExportaEmail = botao(QStringLiteral("Exporta E-mail"), "BtExportaEmail",
                           QStringLiteral("Adiciona e-mail na lista de emails a serem enviados."));
    BtRelacao = botao(QStringLiteral("Relação"), "BtRelacao", QString());
    bool posto = false;
    if (QLayout *raiz = layout()) {
        for (int i = 0; i < raiz->count() && !posto; ++i) {
            auto *barra = qobject_cast<QHBoxLayout *>(raiz->itemAt(i)->layout());
            const int j = barra ? barra->indexOf(BtFechar) : -1;
            if (j >= 0) {
                barra->insertWidget(j, BtRelacao);
                barra->insertWidget(j, BtExportaEmail);
                posto = true;
            }
        }
    }
    if (!posto) {
        BtExportaEmail->setParent(Cadastro);
        BtRelacao->setParent(Cadastro);
        Cadastro->layout()->addWidget(BtExportaEmail);
        Cadastro->layout()->addWidget(BtRelacao);
    }
    connect(BtExportaEmail, &QPushButton::clicked, this, &TF_Usuario::BtExportaEmailClick);
    connect(BtRelacao, &QPushButton::clicked, this, &TF_Usuario::BtRelacaoClick);

    // "Procurar - (F2)": search text, order, and the list of the search query
    PageControl1->setTabText(PageControl1->indexOf(Consulta), QStringLiteral("Procurar - (F2)"));
    auto *topo = new QWidget(Consulta);
    auto *lt = new QHBoxLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);
    auto *rotulo = new QLabel(QStringLiteral("Digite o nome para procura"), topo);
    Edit1 = new QLineEdit(topo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    maiusculas(Edit1);
    rotulo->setBuddy(Edit1);
    auto *ordem = new QGroupBox(QStringLiteral("Consultar por"), topo);
    ordem->setObjectName(QStringLiteral("RadioGroup2"));
    auto *lo = new QHBoxLayout(ordem);
    RbCodigo = new QRadioButton(QStringLiteral("Código"), ordem);
    RbCodigo->setObjectName(QStringLiteral("RbCodigo"));
    RbUsuario = new QRadioButton(QStringLiteral("Usuário"), ordem);
    RbUsuario->setObjectName(QStringLiteral("RbUsuario"));
    lo->addWidget(RbCodigo);
    lo->addWidget(RbUsuario);
    RbUsuario->setChecked(true);
    lt->addWidget(rotulo);
    lt->addWidget(Edit1, 1);
    lt->addWidget(ordem);
    areaConsulta()->insertWidget(0, topo);
    QWidget::setTabOrder(Edit1, RbCodigo);
    QWidget::setTabOrder(RbUsuario, Grade1);

    auto *q = new ConsultaSql(dataset()->conexao(), QString(), this);
    m_qSenha2 = q;
    auto *modelo = new ModeloDataset(q,
                                     {QStringLiteral("Codigo"), QStringLiteral("Usuario"), QStringLiteral("Conectado"),
                                      QStringLiteral("Tipo"), QStringLiteral("DataLogado"), QStringLiteral("HoraLogado"),
                                      QStringLiteral("Email")},
                                     this);
    modelo->setEditavel(false);
    // the list shows the search query, not the register
    listaPropria(modelo);
    connect(Edit1, &QLineEdit::textChanged, this, &TF_Usuario::Edit1Change);
    connect(RbCodigo, &QRadioButton::toggled, this, [this](bool m) {
        if (m)
            Edit1Change();
    });
    connect(RbUsuario, &QRadioButton::toggled, this, [this](bool m) {
        if (m)
            Edit1Change();
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == Consulta)
            abreProcura();
    });

    // "Acesso pelos usuários": who is logged in and the last login periods
    Acesso = new QWidget;
    Acesso->setObjectName(QStringLiteral("Acesso"));
    auto *la = new QVBoxLayout(Acesso);
    GradeAcesso = new QTableView(Acesso);
    GradeAcesso->setObjectName(QStringLiteral("GradeAcesso"));
    GradeAcesso->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeAcesso->setSelectionMode(QAbstractItemView::SingleSelection);
    GradeAcesso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeAcesso->verticalHeader()->hide();
    auto *ma = new ModeloDataset(dataset(),
                                 {QStringLiteral("Usuario"), QStringLiteral("Conectado"), QStringLiteral("Tipo"),
                                  QStringLiteral("DataLogado"), QStringLiteral("HoraLogado"), QStringLiteral("UData_I"),
                                  QStringLiteral("UHora_I"), QStringLiteral("UData_F"), QStringLiteral("UHora_F")},
                                 this);
    ma->setEditavel(false);
    ma->defineTitulos({QStringLiteral("Usuario"), QStringLiteral("Conect"), QStringLiteral("Tipo"), QStringLiteral("Data"),
                       QStringLiteral("Início"), QStringLiteral("Últ date de"), QStringLiteral("hora"),
                       QStringLiteral("Últ data até"), QStringLiteral("hora")});
    GradeAcesso->setModel(ma);
    la->addWidget(GradeAcesso);
    PageControl1->addTab(Acesso, QStringLiteral("Acesso pelos usuários"));
    connect(GradeAcesso, &QTableView::doubleClicked, this, [this, ma](const QModelIndex &i) {
        if (estado() != Estado::Navegando || !i.isValid())
            return;
        ma->vaiPara(i.row());
        PageControl1->setCurrentWidget(Cadastro);
    });

    // the values as stored when an edit begins: password kept, name check, last administrator
    connect(dataset(), &Dataset::estadoMudou, this, &TF_Usuario::estadoDoDataset);
    connect(dataset(), &Dataset::registroMudou, this, &TF_Usuario::mostraProfessor);
    m_erroEdicaoAnterior = dataset()->OnEditError;
    dataset()->OnEditError = [](Dataset &, QString &m) { m = TDm_Base::MensagemEdicao(); };

    // the register shows the users as they are now, also those added elsewhere since
    if (dataset()->State() == Dataset::Navegando)
        dataset()->Refresh();
    mostraProfessor();
    Edit1Change();
    resize(720, 480);
    F_Usuario = this;
}

TF_Usuario::~TF_Usuario()
{
    if (Tabela *t = dataset())
        t->OnEditError = m_erroEdicaoAnterior;
    if (F_Usuario == this)
        F_Usuario = nullptr;
}

void TF_Usuario::estadoDoDataset()
{
    Tabela *t = dataset();
    const bool editando = t->State() == Dataset::Editando;
    if (editando && !m_emEdicao) {
        m_senhaOriginal = t->FieldByName(QStringLiteral("Senha")).Value();
        m_usuarioOriginal = t->FieldByName(QStringLiteral("Usuario")).AsString();
        m_eraAdministradorAtivo = ativoAdministrador(t->FieldByName(QStringLiteral("Tipo")).AsString(),
                                                     t->FieldByName(QStringLiteral("ativo")).AsString());
    }
    m_emEdicao = editando;
    if (t->State() != Dataset::Editando && t->State() != Dataset::Inserindo)
        EdSenha->clear();
    mostraProfessor();
}

void TF_Usuario::mostraProfessor()
{
    Tabela *t = dataset();
    QString tipo = RadioGroup1->Valor();
    if (tipo.isEmpty() && t->Active() && !t->IsEmpty())
        tipo = t->FieldByName(QStringLiteral("Tipo")).AsString();
    if (auto *form = qobject_cast<QFormLayout *>(Grupo1->layout()))
        form->setRowVisible(EdProfessor->parentWidget() == Grupo1 ? static_cast<QWidget *>(EdProfessor)
                                                                  : EdProfessor->parentWidget(),
                            tipo == QLatin1String("P"));
}

void TF_Usuario::procuraProfessor()
{
    if (somenteLeitura() || estado() == Estado::Navegando)
        return;
    const QString codigo = AbreConsulta({.modo = ModoConsulta::Professores});
    if (!codigo.isEmpty()) {
        EdProfessor->setText(codigo);
        EdProfessor->setFocus();
    }
}

void TF_Usuario::novoRegistro()
{
    EdSenha->clear();
    mostraProfessor();
    EdUsuario->setFocus();
}

int TF_Usuario::administradoresAtivos() const
{
    QSqlQuery q(dataset()->db());
    if (q.exec(kAdministradoresAtivos) && q.next())
        return q.value(0).toInt();
    return -1;
}

bool TF_Usuario::validaGravacao()
{
    if (!Contexto().ehAdministrador()) {
        Mensagens::avisa(mensagemSomenteAdministrador(), this);
        return false;
    }
    Tabela *t = dataset();
    const bool inclusao = estado() == Estado::Inserindo;
    const QString senha = EdSenha->text();
    if (senha.isEmpty() && inclusao) {
        Mensagens::avisa(QStringLiteral("O Campo Senha Precisa ser Preenchido"), this);
        EdSenha->setFocus();
        return false;
    }
    // one row per user name: a login could not tell two apart
    const QString nome = t->FieldByName(QStringLiteral("Usuario")).AsString();
    if (inclusao || nome != m_usuarioOriginal) {
        QSqlQuery q(t->db());
        q.prepare(QStringLiteral("select count(*) from tsenha where Usuario = :usuario"));
        q.bindValue(QStringLiteral(":usuario"), nome);
        if (!q.exec() || !q.next()) {
            Mensagens::erro(q.lastError().text(), this);
            return false;
        }
        if (q.value(0).toInt() > 0) {
            Mensagens::informa(QStringLiteral("Já existe um Usuário cadastrado com esse Nome"), this);
            EdUsuario->setFocus();
            return false;
        }
    }
    if (!inclusao && m_eraAdministradorAtivo
        && !ativoAdministrador(t->FieldByName(QStringLiteral("Tipo")).AsString(),
                               t->FieldByName(QStringLiteral("ativo")).AsString())
        && administradoresAtivos() <= 1) {
        Mensagens::avisa(mensagemUltimoAdministrador(false), this);
        return false;
    }
    if (senha.isEmpty()) {
        // the password stays as stored
        t->FieldByName(QStringLiteral("Senha")).setValue(m_senhaOriginal);
        return true;
    }
    const QString hash = SenhaUsuario::geraHash(senha);
    if (hash.isEmpty()) {
        Mensagens::erro(QStringLiteral("Não foi possível proteger a senha; nada foi gravado."), this);
        return false;
    }
    t->FieldByName(QStringLiteral("Senha")).setAsString(hash);
    return true;
}

void TF_Usuario::aposGravar(bool)
{
    EdSenha->clear();
    Edit1Change();
}

QString TF_Usuario::perguntaExclusao()
{
    QSqlQuery q(dataset()->db());
    const int total = q.exec(QStringLiteral("select count(*) from tsenha")) && q.next() ? q.value(0).toInt() : 0;
    if (total == 1)
        return QStringLiteral("Existe apenas um usuário cadastrado, se apagar este usuário agora, não será possivel "
                              "entrar no sistema. Deseja realmente apagar este usuário?");
    return TF_Cadastro::perguntaExclusao();
}

bool TF_Usuario::podeExcluir()
{
    if (!Contexto().ehAdministrador()) {
        Mensagens::avisa(mensagemSomenteAdministrador(), this);
        return false;
    }
    // the user as stored, not as typed in a pending edit
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    Tabela *t = dataset();
    if (ativoAdministrador(t->FieldByName(QStringLiteral("Tipo")).AsString(),
                           t->FieldByName(QStringLiteral("ativo")).AsString())
        && administradoresAtivos() <= 1) {
        Mensagens::avisa(mensagemUltimoAdministrador(true), this);
        return false;
    }
    return true;
}

bool TF_Usuario::excluiRegistro(QString *erro)
{
    if (!TF_Cadastro::excluiRegistro(erro))
        return false;
    Edit1Change();
    return true;
}

void TF_Usuario::BtExportaEmailClick()
{
    Tabela *t = dataset();
    if (!t->Active() || t->IsEmpty())
        return;
    const QString email = t->FieldByName(QStringLiteral("Email")).AsString();
    if (email.isEmpty())
        return;
    QStringList &lista = Contexto().ListBox2;
    if (lista.contains(email)) {
        Mensagens::informa(QStringLiteral("E-mail já importado!"), this);
        return;
    }
    lista << email;
    Mensagens::informa(QStringLiteral("Exportado para a lista de e-mails!"), this);
}

std::unique_ptr<Relatorio> TF_Usuario::Relacao(const QSqlDatabase &db)
{
    auto r = ListaImpressa::novaSemEscola(QStringLiteral("RELAÇÃO DE USUÁRIO"));
    r->coluna(QStringLiteral("CÓDIGO"), QStringLiteral("Codigo"), 25, Qt::AlignRight);
    r->espacoColunas(4);   // the right-aligned code does not run into the name
    ListaImpressa::colunas(*r, {{"USUÁRIO", "Usuario", 70}, {"TIPO", "Tipo", 20, Qt::AlignCenter}, {"VÍNCULO", "VinculaP", 30}});
    // only the printed columns are read: the password never reaches the layout
    ConsultaSql q(db.connectionName(), QStringLiteral("select Codigo, Usuario, Tipo, VinculaP from tsenha order by Codigo"));
    q.Open();
    r->dados(q);
    return r;
}

void TF_Usuario::BtRelacaoClick() { Relatorio::visualiza(Relacao(dataset()->db()), this); }

void TF_Usuario::Edit1Change()
{
    if (!m_qSenha2)
        return;
    auto *q = static_cast<ConsultaSql *>(m_qSenha2);
    q->Close();
    q->setSQL(kColunasProcura + QStringLiteral("where upper(usuario) LIKE :senha ")
              + (RbCodigo->isChecked() ? QStringLiteral("order by codigo") : QStringLiteral("order by usuario")));
    q->ParamByName(QStringLiteral("senha")).setAsString(QLatin1Char('%') + Edit1->text().toUpper() + QLatin1Char('%'));
    q->Open();
}

void TF_Usuario::abreProcura()
{
    RbUsuario->setChecked(true);
    Edit1->clear();
    Edit1Change();
    Edit1->setFocus();
}

void TF_Usuario::Grade1DblClick()
{
    const QModelIndex i = Grade1->currentIndex();
    if (i.isValid() && m_qSenha2->Active() && !m_qSenha2->IsEmpty()) {
        m_qSenha2->setRecNo(i.row() + 1);
        const QVariant codigo = m_qSenha2->FieldByName(QStringLiteral("Codigo")).Value();
        const QVariant nome = m_qSenha2->FieldByName(QStringLiteral("Usuario")).Value();
        Tabela *t = dataset();
        if (estado() != Estado::Navegando)
            BtCancelarClick();
        if (codigo.toString().isEmpty())
            t->Locate(QStringLiteral("Usuario"), nome);
        else
            t->Locate({QStringLiteral("Codigo"), QStringLiteral("Usuario")}, {codigo, nome});
    }
    PageControl1->setCurrentWidget(Cadastro);
}

void TF_Usuario::showEvent(QShowEvent *e)
{
    TF_Cadastro::showEvent(e);
    if (m_ativada)
        return;
    m_ativada = true;
    QTimer::singleShot(0, this, [this] {
        Tabela *t = dataset();
        if (t->Active() && t->IsEmpty() && !somenteLeitura()
            && Mensagens::pergunta(QStringLiteral("Não existe nenhum usuário cadastrado. Deseja cadastrar um novo "
                                                  "usuário agora?"),
                                   this))
            BtNovoClick();
    });
}

bool TF_Usuario::eventFilter(QObject *alvo, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(alvo);
        auto *k = static_cast<QKeyEvent *>(e);
        if (w && w->window() == this) {
            if (k->key() == Qt::Key_F3) {
                BtNovoClick();
                return true;
            }
            if (k->key() == Qt::Key_F2 && configuracao().temF2) {
                TeclaF2();
                Edit1->setFocus();
                return true;
            }
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            if (enter && w == Edit1) {
                Grade1->setFocus();
                return true;
            }
            if (enter && (w == Grade1 || w == GradeAcesso)) {
                if (w == Grade1)
                    Grade1DblClick();
                PageControl1->setCurrentWidget(Cadastro);
                DBZeros1->setFocus();
                return true;
            }
        }
    }
    return TF_Cadastro::eventFilter(alvo, e);
}
