/*
 * Keeps the medical certificates of students on top of the generic TF_Cadastro form. A certificate
 * is identified by year, student and start date, with no code of its own. Two queries feed the
 * form through copiaLinha: qAtestados, the searchable list of the year, and qFiltro, the
 * certificates of the student shown. The fields are not tied to the dataset, so BtGravarClick
 * first places the cursor by the key, inserting when it is not found, and validaGravacao then
 * writes the values. Deleting finds its record by the same key, which is why the form may be
 * cleared only afterwards.
 */
#include "Atestados.h"

#include "Comando.h"
#include "Contexto.h"
#include "Dataset.h"
#include "EditData.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "RegrasAtestados.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Points to the window built last, and is null once that window is destroyed.
TF_Atestados *F_Atestados = nullptr;

namespace {

TF_Cadastro::Configuracao configAtestados()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Atestados Médicos");
    c.cabecalho = QStringLiteral("ATESTADOS MÉDICOS");
    // Read while the base class is being constructed, so Dm_Base must exist before the window is
    // made.
    c.dataset = Dm_Base->tAtestados;
    // Left empty because the key is made of three fields, which localiza() searches together.
    c.campoCodigo.clear();
    c.comportamento.temF2 = false;
    c.comportamento.listaReinicia = false;
    c.tituloConsulta = QStringLiteral("Consulta");
    c.comportamento.navegacao = false;
    c.barra = {QStringLiteral("BtNovo"), QStringLiteral("BtGravar"), QStringLiteral("BtExcluir"),
               QStringLiteral("BtFechar")};
    c.comportamento.edicaoDireta = true;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir este atestado");
    return c;
}

} // namespace

TF_Atestados::TF_Atestados(QWidget *pai) : TF_Cadastro(configAtestados(), pai)
{
    setObjectName(QStringLiteral("F_Atestados"));
    const QString conexao = dataset()->conexao();

    // The fields of this form are added with an empty field name. copiaLinha fills them and
    // validaGravacao writes them, so a new field needs a line in both.
    Label4 = adicionaCampo(QStringLiteral("Ano"), QString(), new QLabel);
    Label4->setObjectName(QStringLiteral("Label4"));
    Aluno = CampoAluno(conexao, nullptr);
    Edit2 = Aluno->Edit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    SpeedButton1 = Aluno->BtBusca;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Pesquisar o aluno"));
    SpeedButton1->setAccessibleName(QStringLiteral("Pesquisar o aluno"));
    // the search button answers here (as the dialog's answer, or nothing)
    disconnect(SpeedButton1, &QToolButton::clicked, Aluno, nullptr);
    // The field's own handler was removed just above, so a click runs one search and not two.
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Atestados::SpeedButton1Click);
    adicionaLinha(QStringLiteral("Nome do aluno"), {Aluno});
    vinculaCampo(QString(), Aluno);
    DateEdit1 = adicionaCampo(QStringLiteral("Data"), QString(), new TXDBDateEdit);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    Edit3 = adicionaCampo(QStringLiteral("Dias"), QString(), new QLineEdit);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setMaximumWidth(80);
    Edit1 = adicionaCampo(QStringLiteral("Descrição"), QString(), new QLineEdit);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(60);
    DateEdit2 = adicionaCampo(QStringLiteral("Data de retorno"), QString(), new TXDBDateEdit);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    // editingFinished comes when the user leaves the field or presses Enter, not when code calls
    // setText. Filling the number of days from a stored row therefore does not recalculate the
    // return date.
    connect(DateEdit1, &QLineEdit::editingFinished, this, &TF_Atestados::CalculaDataRetorno);
    connect(Edit3, &QLineEdit::editingFinished, this, &TF_Atestados::CalculaDataRetorno);

    // the student's certificates of the year, beside the form once a student is shown
    qFiltro = new ConsultaSql(conexao,
                              QStringLiteral("select ano, aluno, data, descricao, dias, dataretorno from atestados "
                                             "where aluno = :aluno and ano = :ano order by data"),
                              this);
    qFiltro->setObjectName(QStringLiteral("qFiltro"));
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *lp = new QVBoxLayout(Panel1);
    lp->setContentsMargins(0, 0, 0, 0);
    SideGrade = new QTableView(Panel1);
    SideGrade->setObjectName(QStringLiteral("Grade1"));
    SideGrade->setAccessibleName(QStringLiteral("Atestados do aluno no ano"));
    SideGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    SideGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    SideGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SideGrade->verticalHeader()->hide();
    SideGrade->horizontalHeader()->setStretchLastSection(true);
    m_filtro = new ModeloDataset(
        qFiltro,
        {QStringLiteral("data"), QStringLiteral("descricao"), QStringLiteral("dias"), QStringLiteral("dataretorno")},
        this);
    m_filtro->setEditavel(false);
    m_filtro->defineTitulos(
        {QStringLiteral("Data"), QStringLiteral("Descrição"), QStringLiteral("Dias"), QStringLiteral("Dt Retorno")});
    // a row chosen (by click or keys) fills the form, the one already chosen too
    m_filtro->ligaGrade(SideGrade, [this](int linha) {
        // The cursor has to move first, because copiaLinha reads the current record of qFiltro.
        // The student is not copied, since every row here belongs to the one already shown.
        m_filtro->vaiPara(linha);
        copiaLinha(*qFiltro, false);
        return true;
    });
    // Clicking the row that is already current changes no selection, so the click needs its own
    // connection to restore the form from that row.
    connect(SideGrade, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        m_filtro->vaiPara(i.row());
        copiaLinha(*qFiltro, false);
    });
    lp->addWidget(SideGrade);
    // Hidden until abreFiltro has a student to list.
    Panel1->hide();
    adicionaPainel(Panel1, 1);

    // "Consulta": the certificates of the year of the students whose name holds the text
    Edit4 = adicionaPesquisa(QStringLiteral("Pesquisa:"), QStringLiteral("Edit4"), Caixa::Livre);
    // atestados.* already brings a column aluno with the student's code, so the name from taluno
    // is returned as nome. The join drops certificates whose student is not in taluno.
    qAtestados = new ConsultaSql(conexao,
                                 QStringLiteral("select taluno.aluno as nome,atestados.* from taluno,atestados where "
                                                "taluno.codigo=atestados.aluno and upper(taluno.aluno) like :aluno and "
                                                "atestados.ano = :ano order by nome, atestados.data"),
                                 this);
    qAtestados->setObjectName(QStringLiteral("qAtestados"));
    DBGrid1 = Grade1;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    listaPropria(qAtestados,
                 {QStringLiteral("aluno"), QStringLiteral("nome"), QStringLiteral("data"), QStringLiteral("dias"),
                  QStringLiteral("descricao"), QStringLiteral("dataretorno")},
                 {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data"), QStringLiteral("Dias"),
                  QStringLiteral("Descrição"), QStringLiteral("Dt Retorno")});
    connect(this, &TF_Cadastro::pesquisaMudou, this, &TF_Atestados::Edit4Change);

    // Novo and Gravar of the form
    disconnect(BtNovo, &QPushButton::clicked, this, nullptr);
    // Passing no slot removes every connection from the button's click to this window, the base
    // form's included. The methods connected next call the base versions themselves when they need
    // them.
    disconnect(BtGravar, &QPushButton::clicked, this, nullptr);
    connect(BtNovo, &QPushButton::clicked, this, &TF_Atestados::BtNovoClick);
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    resize(720, 600);
    F_Atestados = this;
}

TF_Atestados::~TF_Atestados()
{
    // A second window may have taken the pointer since, and closing this one must not clear it.
    if (F_Atestados == this)
        F_Atestados = nullptr;
}

QString TF_Atestados::aluno() const { return Aluno->codigo(); }

// Prepares the form at the first real show only. Spontaneous events come from the window system,
// such as a restore after minimising, and m_aberta stops later shows from discarding what is being
// typed.
void TF_Atestados::showEvent(QShowEvent *e)
{
    TF_Cadastro::showEvent(e);
    if (m_aberta || e->spontaneous())
        return;
    m_aberta = true;
    // The year is fixed here for the life of the window, and the queries, the search by key and
    // the saving all use it.
    AnoAtestado = Contexto().AnoBase;
    Label4->setText(QString::number(AnoAtestado));
    // Opens the list before MostraAtestado, which fills the form from its current record.
    Edit4Change();
    PageControl1->setCurrentWidget(Cadastro);
    MostraAtestado();
}

// Runs the search again with the text in capitals, to match the upper() of the query. The query is
// closed first so that it opens with the new parameters.
void TF_Atestados::Edit4Change()
{
    qAtestados->Close();
    qAtestados->ParamByName(QStringLiteral("aluno")).setAsString(padraoContem(Edit4->text().toUpper()));
    qAtestados->ParamByName(QStringLiteral("ano")).setAsInteger(AnoAtestado);
    if (!qAtestados->Open())
        Mensagens::erro(qAtestados->UltimoErro(), this);
}

// Reads the student from the form, so the student must be set before the call. The panel is shown
// even when the query fails or finds nothing.
void TF_Atestados::abreFiltro()
{
    qFiltro->Close();
    qFiltro->ParamByName(QStringLiteral("aluno")).setAsString(aluno());
    qFiltro->ParamByName(QStringLiteral("ano")).setAsInteger(AnoAtestado);
    if (!qFiltro->Open())
        Mensagens::erro(qFiltro->UltimoErro(), this);
    Panel1->show();
}

// Nothing changes when the code is refused: the shared selection and the side list follow only a
// student the field has accepted. The dates, days and description stay as typed.
bool TF_Atestados::escolheAluno(const QString &codigo)
{
    if (!Aluno->escolhe(codigo))
        return false;
    Contexto().AlunoSelecionado = codigo;
    abreFiltro();
    return true;
}

void TF_Atestados::SpeedButton1Click()
{
    // a search given up leaves the student shown as it was
    escolheAluno(AbreConsulta({.modo = ModoConsulta::Alunos, .atual = aluno()}));
}

// Clears only what is on screen; the dataset and its cursor are not touched.
void TF_Atestados::limpaFormulario()
{
    Panel1->hide();
    Aluno->limpa();
    Edit1->clear();
    Edit3->clear();
    DateEdit1->setData({});
    DateEdit2->setData({});
}

// Only empties the form. The dataset does not enter insertion here, because the key is still
// unknown; BtGravarClick decides between a new record and an existing one.
void TF_Atestados::BtNovoClick()
{
    if (somenteLeitura())
        return;
    // a change left by a save that failed goes; the student is chosen again
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    limpaFormulario();
    PageControl1->setCurrentWidget(Cadastro);
    Edit2->setFocus();
}

// The form from a row of the list (with its student) or of the student's certificates.
void TF_Atestados::copiaLinha(Dataset &ds, bool comAluno)
{
    // An empty or closed source blanks the form instead of leaving the previous certificate in it.
    const bool vazio = !ds.Active() || ds.IsEmpty();
    if (comAluno) {
        const QString codigo = vazio ? QString() : ds.FieldByName(QStringLiteral("aluno")).AsString();
        // A code that is missing, or that the field does not accept, leaves no student. The shared
        // selection is then taken from the field, so it becomes empty too.
        if (codigo.isEmpty() || !Aluno->escolhe(codigo))
            Aluno->limpa();
        Contexto().AlunoSelecionado = aluno();
    }
    DateEdit1->setData(vazio ? QDate() : ds.FieldByName(QStringLiteral("data")).AsDate());
    DateEdit2->setData(vazio ? QDate() : ds.FieldByName(QStringLiteral("dataretorno")).AsDate());
    // With no record the field shows 0, not a blank.
    Edit3->setText(QString::number(vazio ? 0 : ds.FieldByName(QStringLiteral("dias")).AsInteger()));
    Edit1->setText(vazio ? QString() : ds.FieldByName(QStringLiteral("descricao")).AsString());
}

// Fills the form from the list's current record, student included, and refreshes both lists around
// it.
void TF_Atestados::MostraAtestado()
{
    // a change left by a save that failed is not carried to the certificate shown
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    // This order matters: abreFiltro needs the student that copiaLinha sets, and Edit4Change
    // closes and reopens the very query copiaLinha reads, so it goes last.
    copiaLinha(*qAtestados, true);
    abreFiltro();
    Edit4Change();
}

void TF_Atestados::Grade1DblClick()
{
    const int linha = DBGrid1->currentIndex().row();
    if (!qAtestados->Active() || linha < 0 || linha >= qAtestados->RecordCount())
        return;
    // Record numbers start at 1 and grid rows at 0. With three records, rows 0 to 2 become 1 to 3,
    // and row 3 was refused above.
    qAtestados->setRecNo(linha + 1);
    MostraAtestado();
    PageControl1->setCurrentWidget(Cadastro);
}

// Fills the return date once both the start date and the number of days are valid; until then the
// field keeps what it has. A return date typed by hand is replaced when either of the two fields
// is next finished.
void TF_Atestados::CalculaDataRetorno()
{
    const std::optional<int> dias = RegrasAtestados::DiasValidos(Edit3->text());
    const QDate inicio = DateEdit1->Data();
    if (!dias || !inicio.isValid())
        return;
    DateEdit2->setData(RegrasAtestados::CalculaDataRetorno(inicio, *dias));
}

// The certificate of the form's key in the cursor: found, or the cursor ready for a new one.
bool TF_Atestados::localiza()
{
    // Names and values are matched by position. The year is that of the window, not one taken from
    // the date.
    return dataset()->Locate({QStringLiteral("ano"), QStringLiteral("aluno"), QStringLiteral("data")},
                             {AnoAtestado, aluno(), DateEdit1->Data()});
}

// Validates the form, positions the cursor by the key and lets the base class save. Changing the
// date of a certificate changes its key: one shown for the 10th and saved with the 12th is looked
// up under the 12th, and if absent there it is inserted as another record.
bool TF_Atestados::BtGravarClick()
{
    if (somenteLeitura())
        return false;
    if (aluno().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Aluno não informado!"), this);
        return false;
    }
    if (!DateEdit1->Data().isValid()) {
        Mensagens::avisa(QStringLiteral("data não informada!"), this);
        return false;
    }
    if (Edit3->text().trimmed().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe o número de dias!"), this);
        return false;
    }
    // validaGravacao dereferences this same result without a test, so the check must stay ahead of
    // the saving.
    if (!RegrasAtestados::DiasValidos(Edit3->text())) {
        Mensagens::avisa(QStringLiteral("Número de dias não é válido!"), this);
        return false;
    }
    // saved by its key: the certificate of that day is rewritten, or a new one written
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    // The search by key needs an open dataset, so it is opened here if nothing has done so yet.
    if (!dataset()->Active() && !dataset()->Open()) {
        Mensagens::erro(dataset()->UltimoErro(), this);
        return false;
    }
    if (!localiza()) {
        // The base version is named explicitly, since this class's own BtNovoClick would wipe the
        // form about to be saved. If the dataset did not enter insertion, the save stops here.
        TF_Cadastro::BtNovoClick();
        if (estado() != Estado::Inserindo)
            return false;
    }
    // When the key was found, the cursor is on that record and it is the one rewritten.
    return TF_Cadastro::BtGravarClick();
}

// Writes the form into the current record, with the same three key values localiza() searched for.
// It refuses nothing, because the checks were made in BtGravarClick.
bool TF_Atestados::validaGravacao()
{
    Dataset *t = dataset();
    t->FieldByName(QStringLiteral("ano")).setAsInteger(AnoAtestado);
    t->FieldByName(QStringLiteral("aluno")).setAsString(aluno());
    t->FieldByName(QStringLiteral("data")).setAsDate(DateEdit1->Data());
    t->FieldByName(QStringLiteral("dias")).setAsInteger(*RegrasAtestados::DiasValidos(Edit3->text()));
    t->FieldByName(QStringLiteral("descricao")).setAsString(Edit1->text());
    // Saved as it stands in the field, whether calculated or typed.
    t->FieldByName(QStringLiteral("dataretorno")).setAsDate(DateEdit2->Data());
    return true;
}

void TF_Atestados::aposGravar(bool) { MostraAtestado(); }

bool TF_Atestados::podeExcluir()
{
    // A yes leaves the form untouched, because excluiRegistro still needs the student and the date
    // in it.
    if (Mensagens::pergunta(QStringLiteral("Confirma a eliminação do Registro?"), this))
        return true;
    // answered no: nothing is deleted, the form starts again from the list
    limpaFormulario();
    MostraAtestado();
    return false;
}

bool TF_Atestados::excluiRegistro(QString *erro)
{
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    // the certificate of the student shown and the start date, when there is one
    bool ok = true;
    // Without a full key, or with no such record, nothing is deleted and the result stays true.
    // The tests come in this order so that localiza() moves the cursor only for a complete key.
    if (!aluno().isEmpty() && DateEdit1->Data().isValid() && localiza())
        ok = TF_Cadastro::excluiRegistro(erro);
    // Must follow the deletion, since localiza() reads its key from these fields. The form is
    // reset after a failure too, and the caller learns of it from the result.
    limpaFormulario();
    MostraAtestado();
    return ok;
}
