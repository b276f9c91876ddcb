/*
 * Keeps the user accounts of the table tsenha, searches them and shows their logins; saving and
 * deleting need an administrator. The window edits the data module's dataset TSenha, while the
 * search list runs its own query, and a double click there locates the same user in the register.
 * When an edit begins, estadoDoDataset keeps the stored password, name and administrator status,
 * and validaGravacao later compares the record with them, so the state signal has to be connected
 * before an edit starts. The rule about the last administrator is checked on save and on delete,
 * against a count read from the database.
 */
#include "Usuario.h"
#include "Grade.h"

#include "Banco.h"
#include "Comando.h"
#include "Consulta.h"
#include "Contexto.h"
#include "EnviaEmail.h"
#include "EditCodigo.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "ListaImpressa.h"
#include "Senha.h"

#include <QApplication>
#include <QHeaderView>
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

// A null ativo counts as active here, so it must stay in step with ativoAdministrador, which
// decides the same for a single record.
const QString kAdministradoresAtivos =
    QStringLiteral("select count(*) from tsenha where Tipo = 'A' and coalesce(ativo, 'S') <> 'N'");
// The trailing space is needed, because Edit1Change appends the where clause directly. The
// password column is left out of the list on purpose of display: add only columns that may be
// shown.
const QString kColunasProcura =
    QStringLiteral("select Codigo, Usuario, Conectado, Tipo, DataLogado, HoraLogado, Email from tsenha ");

// Runs before the base class is constructed, so it must not touch the window, and Dm_Base has to
// exist by then because its dataset is taken here.
TF_Cadastro::Configuracao configUsuario()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de usuário");
    c.cabecalho = QStringLiteral("Cadastro de Usuários");
    c.dataset = Dm_Base->TSenha;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoUsuario;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.comportamento.exclusaoExigeRegistro = true;
    c.tituloConsulta = QStringLiteral("Procurar - (F2)");
    c.comportamento.enterNaListaAbre = true;
    return c;
}

// Only "N" makes a user inactive, so a blank ativo is active: ("A", "") and ("A", "S") give true,
// ("A", "N") and ("O", "S") give false.
bool ativoAdministrador(const QString &tipo, const QString &ativo)
{
    return tipo == QLatin1String("A") && ativo != QLatin1String("N");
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
    BtNovo->setText(QStringLiteral("&Novo - (F3)"));

    EdUsuario = adicionaCampo(QStringLiteral("Usuário"), QStringLiteral("Usuario"), CampoTexto(15, Caixa::Maiuscula));
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    // The password is never read into the window: the edit is bound to nothing.
    EdSenha = adicionaCampo(QStringLiteral("Senha"), QString(), CampoTexto(SenhaUsuario::kTamanhoCadastro, Caixa::Maiuscula));
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setEchoMode(QLineEdit::Password);
    EdSenha->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    EdEmail = adicionaCampo(QStringLiteral("E-mail"), QStringLiteral("Email"), CampoTexto(160, Caixa::Minuscula));
    EdEmail->setObjectName(QStringLiteral("EdEmail"));
    RadioGroup1 = adicionaCampo(QString(), QStringLiteral("Tipo"),
                                new TGrupoOpcoes(QStringLiteral("Tipo de usuário"),
                                                 {{QStringLiteral("Administrador"), QStringLiteral("A")},
                                                  {QStringLiteral("Operador"), QStringLiteral("O")},
                                                  {QStringLiteral("Professor"), QStringLiteral("P")},
                                                  {QStringLiteral("Diretoria/Coordenação"), QStringLiteral("D")},
                                                  {QStringLiteral("Visualizador"), QStringLiteral("V")}}));
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The teacher row follows the chosen type at once, before the record is saved.
    connect(RadioGroup1, &TGrupoOpcoes::valorMudou, this, &TF_Usuario::mostraProfessor);

    // the teacher code with its search button on one row
    EdProfessor = new TDBZeros;
    EdProfessor->setObjectName(QStringLiteral("EdProfessor"));
    EdProfessor->setMaxLength(6);
    // The pattern also accepts an empty text, so the code can be erased; a rejected key only
    // beeps.
    EdProfessor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdProfessor));
    connect(EdProfessor, &QLineEdit::inputRejected, EdProfessor, [] { QApplication::beep(); });
    BtProfessor = new QPushButton(QStringLiteral("..."));
    BtProfessor->setObjectName(QStringLiteral("BtProfessor"));
    BtProfessor->setToolTip(QStringLiteral("Procurar professor"));
    BtProfessor->setAccessibleName(QStringLiteral("Procurar professor"));
    // Without this, Enter in a dialog could press the search button instead of the dialog's
    // default one.
    BtProfessor->setAutoDefault(false);
    adicionaLinha(QStringLiteral("Código do professor"), {EdProfessor, BtProfessor});
    // The row above was added without a column, so the edit is bound to VinculaP here.
    vinculaCampo(QStringLiteral("VinculaP"), EdProfessor);
    vinculaCampo(QString(), BtProfessor);
    connect(BtProfessor, &QPushButton::clicked, this, &TF_Usuario::procuraProfessor);
    CkDeclara = adicionaCampo(QString(), QStringLiteral("vdeclara"), new TCaixaSN(QStringLiteral("Acesso a declarações")));
    CkDeclara->setObjectName(QStringLiteral("CkDeclara"));
    CkAtivo = adicionaCampo(QString(), QStringLiteral("ativo"), new TCaixaSN(QStringLiteral("Usuário ativo"), true));
    CkAtivo->setObjectName(QStringLiteral("CkAtivo"));

    exigeCampo(QStringLiteral("Usuario"), QStringLiteral("O Campo Usuário Precisa ser Preenchido"));
    // Defaults are the stored codes, not the labels: the type must be one of the values given to
    // RadioGroup1.
    valorPadrao(QStringLiteral("Tipo"), QStringLiteral("A"));
    valorPadrao(QStringLiteral("ativo"), QStringLiteral("S"));
    valorPadrao(QStringLiteral("vdeclara"), QStringLiteral("N"));

    BtExportaEmail = adicionaBotao(QStringLiteral("Exporta E-mail"), QStringLiteral("BtExportaEmail"),
                                   QStringLiteral("Adiciona e-mail na lista de emails a serem enviados."));
    BtRelacao = adicionaBotao(QStringLiteral("Relação"), QStringLiteral("BtRelacao"));
    connect(BtExportaEmail, &QPushButton::clicked, this, &TF_Usuario::BtExportaEmailClick);
    connect(BtRelacao, &QPushButton::clicked, this, &TF_Usuario::BtRelacaoClick);
    atalho(Qt::Key_F3, [this] { BtNovoClick(); });

    // "Procurar - (F2)": search text, order, and the list of the search query
    Edit1 = adicionaPesquisa(QStringLiteral("Digite o nome para procura"), QStringLiteral("Edit1"), Caixa::Maiuscula,
                             {QStringLiteral("Código"), QStringLiteral("Usuário")}, 1);
    // The buttons are taken by position, in the order of the labels passed to adicionaPesquisa;
    // changing that order means changing these indexes too.
    RbCodigo = opcoesPesquisa().at(0);
    RbCodigo->setObjectName(QStringLiteral("RbCodigo"));
    RbUsuario = opcoesPesquisa().at(1);
    RbUsuario->setObjectName(QStringLiteral("RbUsuario"));
    // Created without SQL: Edit1Change writes the statement before the first opening. The window
    // is its parent and destroys it.
    auto *q = new ConsultaSql(dataset()->conexao(), QString(), this);
    m_qSenha2 = q;
    // the list shows the search query, not the register
    listaPropria(q, {QStringLiteral("Codigo"), QStringLiteral("Usuario"), QStringLiteral("Conectado"), QStringLiteral("Tipo"),
                     QStringLiteral("DataLogado"), QStringLiteral("HoraLogado"), QStringLiteral("Email")});
    connect(this, &TF_Cadastro::pesquisaMudou, this, &TF_Usuario::Edit1Change);

    // "Acesso pelos usuários": who is logged in and the last login periods
    const Aba acesso = adicionaAbaExterna(QStringLiteral("Acesso pelos usuários"), QStringLiteral("Acesso"));
    Acesso = acesso.pagina;
    GradeAcesso = new QTableView(Acesso);
    GradeAcesso->setObjectName(QStringLiteral("GradeAcesso"));
    GradeAcesso->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeAcesso->setSelectionMode(QAbstractItemView::SingleSelection);
    GradeAcesso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeAcesso->verticalHeader()->hide();
    // This model reads the register's own dataset, not the search query, so choosing a row here
    // moves the register itself.
    auto *ma = new ModeloDataset(dataset(),
                                 {QStringLiteral("Usuario"), QStringLiteral("Conectado"), QStringLiteral("Tipo"),
                                  QStringLiteral("DataLogado"), QStringLiteral("HoraLogado"), QStringLiteral("UData_I"),
                                  QStringLiteral("UHora_I"), QStringLiteral("UData_F"), QStringLiteral("UHora_F")},
                                 this);
    ma->setEditavel(false);
    // Titles match the columns above by position, nine of each; a column added or moved needs the
    // same change here.
    ma->defineTitulos({QStringLiteral("Usuario"), QStringLiteral("Conect"), QStringLiteral("Tipo"), QStringLiteral("Data"),
                       QStringLiteral("Início"), QStringLiteral("Últ date de"), QStringLiteral("hora"),
                       QStringLiteral("Últ data até"), QStringLiteral("hora")});
    GradeAcesso->setModel(ma);
    Grade::prepara(GradeAcesso, QStringLiteral("Acesso pelos usuários"));
    acesso.layout->addWidget(GradeAcesso);
    connect(GradeAcesso, &QTableView::doubleClicked, this, [this, ma](const QModelIndex &i) {
        // Ignored while a record is being edited or inserted, so a double click cannot move the
        // register off a record with typed changes.
        if (estado() != Estado::Navegando || !i.isValid())
            return;
        ma->vaiPara(i.row());
        PageControl1->setCurrentWidget(Cadastro);
    });
    // Enter in the access list shows "Cadastro" with the focus in the code field
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        atalho(tecla, [this] {
            PageControl1->setCurrentWidget(Cadastro);
            DBZeros1->setFocus();
        }, GradeAcesso);

    // the values as stored when an edit begins: password kept, name check, last administrator
    connect(dataset(), &Dataset::estadoMudou, this, &TF_Usuario::estadoDoDataset);
    // Moving to another record may change the user type without any click on the options, so the
    // teacher row is checked again.
    connect(dataset(), &Dataset::registroMudou, this, &TF_Usuario::mostraProfessor);
    // The dataset belongs to the data module and is not created by this window, so its previous
    // handler is kept for the destructor to put back.
    m_erroEdicaoAnterior = dataset()->OnEditError;
    dataset()->OnEditError = [](Dataset &, QString &m) { m = TDm_Base::MensagemEdicao(); };

    // the register shows the users as they are now, also those added elsewhere since
    if (dataset()->State() == Dataset::Navegando)
        dataset()->Refresh();
    mostraProfessor();
    // First filling of the search list; it reads Edit1 and RbCodigo, so it has to come after both
    // exist.
    Edit1Change();
    resize(720, 480);
    F_Usuario = this;
}

TF_Usuario::~TF_Usuario()
{
    // Puts back the handler that was in force before this window opened.
    if (Dataset *t = dataset())
        t->OnEditError = m_erroEdicaoAnterior;
    // A newer window may have taken over the global pointer; only the window it still points to
    // clears it.
    if (F_Usuario == this)
        F_Usuario = nullptr;
}

// Takes the snapshot only on the change into editing, which m_emEdicao detects: a further state
// signal during the same edit must not replace the stored values with typed ones. An insertion
// takes no snapshot, and validaGravacao therefore does not use these values for a new user.
void TF_Usuario::estadoDoDataset()
{
    Dataset *t = dataset();
    const bool editando = t->State() == Dataset::Editando;
    if (editando && !m_emEdicao) {
        m_senhaOriginal = t->FieldByName(QStringLiteral("Senha")).Value();
        m_usuarioOriginal = t->FieldByName(QStringLiteral("Usuario")).AsString();
        m_eraAdministradorAtivo = ativoAdministrador(t->FieldByName(QStringLiteral("Tipo")).AsString(),
                                                     t->FieldByName(QStringLiteral("ativo")).AsString());
    }
    m_emEdicao = editando;
    // After a save or a cancel no typed password may stay in the edit, or it would be taken for
    // the next user's.
    if (t->State() != Dataset::Editando && t->State() != Dataset::Inserindo)
        EdSenha->clear();
    mostraProfessor();
}

// The type shown in the options wins over the stored one, so the row reacts to an unsaved choice.
// With no option chosen, the current record decides, provided the dataset is open and has rows.
void TF_Usuario::mostraProfessor()
{
    Dataset *t = dataset();
    QString tipo = RadioGroup1->Valor();
    if (tipo.isEmpty() && t->Active() && !t->IsEmpty())
        tipo = t->FieldByName(QStringLiteral("Tipo")).AsString();
    mostraLinha(EdProfessor, tipo == QLatin1String("P"));
}

void TF_Usuario::procuraProfessor()
{
    if (somenteLeitura() || estado() == Estado::Navegando)
        return;
    // An empty code leaves the teacher already entered as it is.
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

// Returns -1 when the count cannot be read. Callers test for <= 1, so a failed query refuses the
// change instead of letting the last administrator go.
int TF_Usuario::administradoresAtivos() const
{
    QSqlQuery q(dataset()->db());
    if (q.exec(kAdministradoresAtivos) && q.next())
        return q.value(0).toInt();
    return -1;
}

// Checks run first and the password field is written last, so a refused save leaves Senha as it
// was. The order is: administrator, password of a new user, unique name, last administrator, then
// the hash.
bool TF_Usuario::validaGravacao()
{
    if (!Contexto().ehAdministrador()) {
        Mensagens::avisa(mensagemSomenteAdministrador(), this);
        return false;
    }
    Dataset *t = dataset();
    const bool inclusao = estado() == Estado::Inserindo;
    const QString senha = EdSenha->text();
    if (senha.isEmpty() && inclusao) {
        Mensagens::avisa(QStringLiteral("O Campo Senha Precisa ser Preenchido"), this);
        EdSenha->setFocus();
        return false;
    }
    // one row per user name: a login could not tell two apart
    const QString nome = t->FieldByName(QStringLiteral("Usuario")).AsString();
    // An unchanged name is not looked up, since the query would find the user's own row and refuse
    // each edit.
    if (inclusao || nome != m_usuarioOriginal) {
        QSqlQuery q(t->db());
        q.prepare(QStringLiteral("select count(*) from tsenha where Usuario = :usuario"));
        q.bindValue(QStringLiteral(":usuario"), nome);
        if (!q.exec() || !q.next()) {
            Mensagens::erro(MensagemBanco(q.lastError()), this);
            return false;
        }
        if (q.value(0).toInt() > 0) {
            Mensagens::informa(QStringLiteral("Já existe um Usuário cadastrado com esse Nome"), this);
            EdUsuario->setFocus();
            return false;
        }
    }
    // The change is not in the table yet, so the count still includes this user. With a count of
    // 1, turning that user from "A" to "O" is refused; with 2, another administrator remains and
    // it passes.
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
    const QString hash = SenhaUsuario::geraHash(SenhaUsuario::formaDoCadastro(senha));
    // Stopping here keeps the typed password from being stored without a hash.
    if (hash.isEmpty()) {
        Mensagens::erro(QStringLiteral("Não foi possível proteger a senha; nada foi gravado."), this);
        return false;
    }
    t->FieldByName(QStringLiteral("Senha")).setAsString(hash);
    return true;
}

void TF_Usuario::aposGravar(bool) { EdSenha->clear(); }

// With exactly one row the question warns about being locked out. If the count cannot be read it
// is taken as 0 and the usual question is asked.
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
    Dataset *t = dataset();
    // The user is still in the table, so a count of 1 means this one is the last; the -1 of a
    // failed count refuses too.
    if (ativoAdministrador(t->FieldByName(QStringLiteral("Tipo")).AsString(),
                           t->FieldByName(QStringLiteral("ativo")).AsString())
        && administradoresAtivos() <= 1) {
        Mensagens::avisa(mensagemUltimoAdministrador(true), this);
        return false;
    }
    return true;
}

void TF_Usuario::BtExportaEmailClick()
{
    Dataset *t = dataset();
    if (!t->Active() || t->IsEmpty())
        return;
    ExportaEmail(t->FieldByName(QStringLiteral("Email")).AsString(), this);
}

// Needs only a connection, not a window, and opens its own query, so the register's current record
// and the search list are left alone.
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
    // The query is created late in the constructor, so a call before that has nothing to fill.
    if (!m_qSenha2)
        return;
    // The cast holds because the constructor stores nothing but a ConsultaSql in this pointer.
    auto *q = static_cast<ConsultaSql *>(m_qSenha2);
    q->Close();
    // The parameter called senha carries the searched name, not a password. Both sides are in
    // upper case, so "ana" also finds "Ana".
    q->setSQL(kColunasProcura + QStringLiteral("where upper(usuario) LIKE :senha ")
              + (RbCodigo->isChecked() ? QStringLiteral("order by codigo") : QStringLiteral("order by usuario")));
    q->ParamByName(QStringLiteral("senha")).setAsString(padraoContem(Edit1->text().toUpper()));
    q->Open();
}

void TF_Usuario::Grade1DblClick()
{
    const QModelIndex i = Grade1->currentIndex();
    if (i.isValid() && m_qSenha2->Active() && !m_qSenha2->IsEmpty()) {
        // Model rows start at 0 and record numbers at 1, so the first row is record 1.
        m_qSenha2->setRecNo(i.row() + 1);
        const QVariant codigo = m_qSenha2->FieldByName(QStringLiteral("Codigo")).Value();
        const QVariant nome = m_qSenha2->FieldByName(QStringLiteral("Usuario")).Value();
        Dataset *t = dataset();
        // A pending edit is dropped before the register moves. The code and name were read above
        // from the search query, which the cancel is not asked to change.
        if (estado() != Estado::Navegando)
            BtCancelarClick();
        // A row without a code can only be found by its name; otherwise code and name must both
        // match.
        if (codigo.toString().isEmpty())
            t->Locate(QStringLiteral("Usuario"), nome);
        else
            t->Locate({QStringLiteral("Codigo"), QStringLiteral("Usuario")}, {codigo, nome});
    }
    // The tab changes even when no row was selected; the register then stays where it was.
    PageControl1->setCurrentWidget(Cadastro);
}

void TF_Usuario::aoMostrar()
{
    // The zero timer puts the question off until control is back in the event loop, so it does not
    // block the show handling. With the window as context, the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        Dataset *t = dataset();
        if (t->Active() && t->IsEmpty() && !somenteLeitura()
            && Mensagens::pergunta(QStringLiteral("Não existe nenhum usuário cadastrado. Deseja cadastrar um novo "
                                                  "usuário agora?"),
                                   this))
            BtNovoClick();
    });
}
