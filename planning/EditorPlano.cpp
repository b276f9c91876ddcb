/*
 * Runs a plan editing window over one dataset, with a button bar and two panels laid over the
 * form, one to pick a theme and one to list plans. A change in a bound control goes through
 * escreveDoControle and escreve into the dataset, and the dataset's signals bring values back
 * through mostraPlano; m_carregando keeps the second path from starting the first. m_alterado
 * records whether the open edit was touched, and saiDoPlano uses it to save or drop the edit
 * before the window moves, adds a plan or closes. The form's boxes and the panels read the same
 * list queries.
 */
#include "EditorPlano.h"

#include "Banco.h"
#include "ComboPesquisa.h"
#include "ComumJanelas.h"
#include "ControlesVinculados.h"
#include "Consulta.h"
#include "Contexto.h"
#include "ControlesPlanejamento.h"
#include "Dataset.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "RegistroJanelas.h"
#include "RestricaoProfessor.h"
#include "Tela.h"
#include "Teclas.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Reads the property the widget class marks as its user property, so one function serves text,
// date and lookup controls alike. A widget without such a property gives an invalid value.
QVariant valorDe(const QWidget *w)
{
    const QMetaProperty p = w->metaObject()->userProperty();
    return p.isValid() ? p.read(w) : QVariant();
}

void mostraEm(QWidget *w, const QVariant &v)
{
    const QMetaProperty p = w->metaObject()->userProperty();
    if (!p.isValid())
        return;
    // A text control takes the value as text, so a number 12 shows as "12" and null as an empty
    // box. Other controls keep the value's own type.
    if (p.metaType().id() == QMetaType::QString)
        p.write(w, v.isValid() && !v.isNull() ? v.toString() : QString());
    else
        p.write(w, v.isValid() ? v : QVariant(p.metaType()));   // no value: the control's empty one
}

// Accepts a null dataset, which lets callers test a window that was given none.
bool emEdicao(const Dataset *ds)
{
    return ds && (ds->State() == Dataset::Editando || ds->State() == Dataset::Inserindo);
}

// A box and the buttons beside it, as one row of the form.
QWidget *linha(const QList<QWidget *> &controles)
{
    auto *l = new QWidget;
    auto *h = new QHBoxLayout(l);
    h->setContentsMargins(0, 0, 0, 0);
    // The lookup box takes the spare width and the buttons keep their own size.
    for (QWidget *w : controles)
        h->addWidget(w, qobject_cast<TXDBLookUp *>(w) ? 1 : 0);
    // Focus given to the row goes on to its first control, so the list passed in must not be
    // empty.
    l->setFocusProxy(controles.first());
    return l;
}

} // namespace

TEditorPlano::TEditorPlano(const Configuracao &config, QWidget *pai, const QString &conexao)
    : TJanela(pai, conexao), m_cfg(config), m_ds(config.dataset)
{
    setWindowTitle(m_cfg.titulo);
    auto lista = [this](const QString &nome) {
        auto *q = new ConsultaSql(this->conexao(), QString(), this);
        q->setObjectName(nome);
        return q;
    };
    // The queries must exist before montaJanela, which builds the box and grid models on them.
    // They belong to the window and go with it.
    qSeries = lista(QStringLiteral("qSeries"));
    qDisciplinas = lista(QStringLiteral("qDisciplinas"));
    qProfessores = lista(QStringLiteral("qProfessores"));
    qTemas = lista(QStringLiteral("qTemas"));
    qFiltro = lista(QStringLiteral("qFiltro"));
    montaJanela();
    if (m_ds) {
        // Both signals redraw the form: one for a move of the cursor, the other for a change of
        // data. That is why navega does not call mostraPlano itself.
        connect(m_ds, &Dataset::registroMudou, this, &TEditorPlano::mostraPlano);
        connect(m_ds, &Dataset::dadosMudaram, this, &TEditorPlano::mostraPlano);
    }
    // Must follow montaJanela, which creates the buttons named here.
    controlesDeAlteracao({BtEditar, BtNovo, BtGravar, BtExcluir, sButton2});
    resize(1180, 660);
}

TEditorPlano::~TEditorPlano()
{
    // what was neither saved nor dropped by the window is dropped; the dataset is whole again
    if (emEdicao(m_ds))
        m_ds->Cancel();
    defineRestricao(false);
}

Dataset *TEditorPlano::plano() const { return m_ds; }

bool TEditorPlano::temPlano() const
{
    // A row being inserted counts as a plan at once, before the dataset is asked whether it is
    // open or empty.
    return m_ds && (m_ds->State() == Dataset::Inserindo || (m_ds->Active() && !m_ds->IsEmpty()));
}

// ---- layout --------------------------------------------------------------------------------------

void TEditorPlano::montaJanela()
{
    auto *raiz = new QVBoxLayout(this);
    LbCabecalho = Tela::titulo(m_cfg.cabecalho, this);
    LbCabecalho->setObjectName(QStringLiteral("LbCabecalho"));
    raiz->addWidget(LbCabecalho);

    // The form sits in a widget of its own so that mostraPainel can disable it as a whole, while
    // the panels, children of the window, stay usable.
    m_conteudo = new QWidget(this);
    auto *v = new QVBoxLayout(m_conteudo);
    v->setContentsMargins(0, 0, 0, 0);
    auto *form = new QGridLayout;
    v->addLayout(form);

    auto caixa = [this](ConsultaSql *q, const QString &chave, const QString &nome, const QString &objeto) {
        return CaixaLookup(q, chave, nome, objeto, this);
    };
    // The boxes are bound to queries that are opened later: abreListas opens those of series,
    // subjects and teachers, and Edit1Change that of the themes.
    DBLookupComboBox2 = caixa(qSeries, QStringLiteral("codigo"), QStringLiteral("serie"), QStringLiteral("DBLookupComboBox2"));
    SpeedButton2 = BotaoGlifo(QStringLiteral("SpeedButton2"), QStringLiteral("Cadastro de Séries"), QStyle::SP_FileDialogNewFolder);
    DBLookupComboBox1 = caixa(qDisciplinas, QStringLiteral("codigo"), QStringLiteral("disciplina"),
                              QStringLiteral("DBLookupComboBox1"));
    SpeedButton1 = BotaoGlifo(QStringLiteral("SpeedButton1"), QStringLiteral("Pesquisar componente curricular"),
                              QStyle::SP_FileDialogContentsView);
    DBLookupComboBox3 = caixa(qProfessores, QStringLiteral("codigo"), QStringLiteral("professor"),
                              QStringLiteral("DBLookupComboBox3"));
    SpeedButton3 = BotaoGlifo(QStringLiteral("SpeedButton3"), QStringLiteral("Pesquisar professor"),
                              QStyle::SP_FileDialogContentsView);
    DBLookupComboBox4 = caixa(qTemas, QStringLiteral("id"), QStringLiteral("tema"), QStringLiteral("DBLookupComboBox4"));
    SpeedButton16 = BotaoTexto(QStringLiteral("SpeedButton16"), QStringLiteral("R"), QStringLiteral("Escolher a unidade temática"));
    SpeedButton15 = BotaoGlifo(QStringLiteral("SpeedButton15"), QStringLiteral("Cadastro de Unidades Temáticas"),
                               QStyle::SP_FileDialogNewFolder);

    form->addWidget(Rotulo(QStringLiteral("Turma"), DBLookupComboBox2), 0, 0);
    form->addWidget(linha({DBLookupComboBox2, SpeedButton2}), 1, 0);
    form->addWidget(Rotulo(QStringLiteral("Componente Curricular"), DBLookupComboBox1), 0, 1);
    form->addWidget(linha({DBLookupComboBox1, SpeedButton1}), 1, 1);
    form->addWidget(Rotulo(QStringLiteral("Professor"), DBLookupComboBox3), 0, 2);
    form->addWidget(linha({DBLookupComboBox3, SpeedButton3}), 1, 2);
    m_areaPlano = new QVBoxLayout;
    v->addLayout(m_areaPlano, 1);
    auto *tema = new QHBoxLayout;
    tema->addWidget(Rotulo(QStringLiteral("Unidade Temática"), DBLookupComboBox4));
    tema->addWidget(DBLookupComboBox4, 1);
    tema->addWidget(SpeedButton16);
    tema->addWidget(SpeedButton15);
    m_areaPlano->addLayout(tema);

    vincula(QStringLiteral("serie"), DBLookupComboBox2);
    vincula(QStringLiteral("disciplina"), DBLookupComboBox1);
    vincula(QStringLiteral("professor"), DBLookupComboBox3);
    vincula(QStringLiteral("tema"), DBLookupComboBox4);
    // These three are watched because eventFilter acts on their focus: series and subject decide
    // which themes are offered, and the theme box reads its list again when entered. The teacher
    // box has no part in that.
    for (QWidget *w : {DBLookupComboBox2, DBLookupComboBox1, DBLookupComboBox4})
        w->installEventFilter(this);

    connect(SpeedButton1, &QToolButton::clicked, this, &TEditorPlano::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TEditorPlano::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TEditorPlano::SpeedButton3Click);
    connect(SpeedButton15, &QToolButton::clicked, this, &TEditorPlano::SpeedButton15Click);
    connect(SpeedButton16, &QToolButton::clicked, this, &TEditorPlano::SpeedButton16Click);

    raiz->addWidget(m_conteudo, 1);
    auto *barra = new QHBoxLayout;
    montaBarra(barra);
    raiz->addLayout(barra);

    montaPainelTemas();
    montaPainelLista();
}

void TEditorPlano::montaBarra(QHBoxLayout *barra)
{
    Navegador1 = new QWidget(m_conteudo);
    Navegador1->setObjectName(QStringLiteral("Navegador1"));
    auto *ln = new QHBoxLayout(Navegador1);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->setSpacing(0);
    // Each entry refers to the member pointer itself, so the loop that creates a button also
    // stores it in its member.
    const struct
    {
        QToolButton *&botao;
        const char *nome, *texto;
        Qt::ArrowType seta;
        QString dica;
        Movimento movimento;
    } nav[] = {
        {BtPrimeiro, "BtPrimeiro", "|◀", Qt::NoArrow, QStringLiteral("Avança para o Primeiro Registro"), Movimento::Primeiro},
        {BtAnterior, "BtAnterior", "", Qt::LeftArrow, QStringLiteral("Registro Anterior"), Movimento::Anterior},
        {BtProximo, "BtProximo", "", Qt::RightArrow, QStringLiteral("Próximo Registro"), Movimento::Proximo},
        {BtUltimo, "BtUltimo", "▶|", Qt::NoArrow, QStringLiteral("Avança para o Último Registro"), Movimento::Ultimo},
    };
    for (const auto &n : nav) {
        n.botao = BotaoTexto(QLatin1String(n.nome), QString::fromUtf8(n.texto), n.dica);
        n.botao->setArrowType(n.seta);
        ln->addWidget(n.botao);
        // Copied for the lambda, because the table is local and is gone by the time a button is
        // clicked.
        const Movimento m = n.movimento;
        connect(n.botao, &QToolButton::clicked, this, [this, m] { navega(m); });
    }
    barra->addWidget(Navegador1);
    barra->addStretch(1);
    BtEditar = BotaoBarra(this, barra, QStringLiteral("Editar"), QStringLiteral("BtEditar"));
    BtNovo = BotaoBarra(this, barra, QStringLiteral("Novo"), QStringLiteral("BtNovo"));
    BtGravar = BotaoBarra(this, barra, QStringLiteral("Gravar"), QStringLiteral("BtGravar"));
    BtExcluir = BotaoBarra(this, barra, QStringLiteral("Excluir"), QStringLiteral("BtExcluir"));
    BitBtn2 = BotaoBarra(this, barra, QStringLiteral("Consulta"), QStringLiteral("BitBtn2"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    connect(BtEditar, &QPushButton::clicked, this, &TEditorPlano::BtEditarClick);
    connect(BtNovo, &QPushButton::clicked, this, &TEditorPlano::BtNovoClick);
    connect(BtGravar, &QPushButton::clicked, this, &TEditorPlano::BtGravarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TEditorPlano::BtExcluirClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TEditorPlano::BitBtn2Click);
    connect(BtFechar, &QPushButton::clicked, this, &QWidget::close);
}

// Makes a hidden panel with its title as the first row and enters it in m_paineis, which
// escondePainel consults. The background is filled so that the form underneath does not show
// through.
QFrame *TEditorPlano::painel(const QString &nome, const QString &titulo)
{
    auto *p = new QFrame(this);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(p);
    QLabel *t = Tela::titulo(titulo, p);
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    p->hide();
    m_paineis << p;
    return p;
}

void TEditorPlano::montaPainelTemas()
{
    SMFramePanel3 = painel(QStringLiteral("SMFramePanel3"), QStringLiteral("UNIDADES TEMÁTICAS"));
    // The cast relies on painel having given the frame a QVBoxLayout; another layout there would
    // make it invalid.
    auto *v = static_cast<QVBoxLayout *>(SMFramePanel3->layout());
    // The grid reads the same query as the theme box of the form, so one reading by Edit1Change
    // serves both.
    m_modeloTemas = new ModeloDataset(qTemas, {QStringLiteral("tema")}, this);
    m_modeloTemas->defineTitulos({QStringLiteral("Unidade Temática")});
    DBGrid1 = GradeLeitura(SMFramePanel3, m_modeloTemas);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modeloTemas->ligaGrade(DBGrid1);
    DBGrid1->setAccessibleName(QStringLiteral("Unidade Temática"));
    v->addWidget(DBGrid1, 1);
    Edit1 = new QLineEdit(SMFramePanel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    v->addWidget(Rotulo(QStringLiteral("Unidade Temática"), Edit1));
    v->addWidget(Edit1);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    sButton2 = BotaoBarra(SMFramePanel3, b, QStringLiteral("Registra e Fecha"), QStringLiteral("sButton2"));
    sButton3 = BotaoBarra(SMFramePanel3, b, QStringLiteral("Fecha sem Registrar"), QStringLiteral("sButton3"));
    v->addLayout(b);
    // Lets Enter on a row act as a double click, through eventFilter.
    DBGrid1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TEditorPlano::Edit1Change);
    connect(sButton2, &QPushButton::clicked, this, &TEditorPlano::sButton2Click);
    connect(sButton3, &QPushButton::clicked, this, &TEditorPlano::sButton3Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TEditorPlano::DBGrid1DblClick);
}

void TEditorPlano::montaPainelLista()
{
    SMFramePanel2 = painel(QStringLiteral("SMFramePanel2"), m_cfg.tituloConsulta);
    auto *v = static_cast<QVBoxLayout *>(SMFramePanel2->layout());
    m_modeloFiltro = new ModeloDataset(qFiltro, m_cfg.camposLista, this);
    QStringList titulos;
    // value(i) gives an empty text past the end, so a title list shorter than the field list is
    // allowed: a column without a title shows its field name. at(i) is reached only when a title
    // was found, hence within range.
    for (int i = 0; i < m_cfg.camposLista.size(); ++i)
        titulos << (m_cfg.titulosLista.value(i).isEmpty() ? m_cfg.camposLista.at(i) : m_cfg.titulosLista.at(i));
    m_modeloFiltro->defineTitulos(titulos);
    SMDBGrid1 = GradeLeitura(SMFramePanel2, m_modeloFiltro);
    SMDBGrid1->setObjectName(QStringLiteral("SMDBGrid1"));
    SMDBGrid1->setAccessibleName(m_cfg.tituloConsulta);
    m_modeloFiltro->ligaGrade(SMDBGrid1);
    v->addWidget(SMDBGrid1, 1);

    m_areaFiltros = new QHBoxLayout;
    v->addLayout(m_areaFiltros);
    const struct
    {
        TXDBLookUp *&caixa;
        QToolButton *&limpa;
        ConsultaSql *lista;
        const char *nome, *campo, *objeto, *botao;
        QString rotulo;
    } filtros[] = {
        {XDBLookUp3, SpeedButton10, qSeries, "serie", "serie", "XDBLookUp3", "SpeedButton10", QStringLiteral("Turma")},
        {XDBLookUp1, SpeedButton11, qDisciplinas, "disciplina", "disciplina", "XDBLookUp1", "SpeedButton11",
         m_cfg.rotuloFiltroDisciplina},
        {XDBLookUp2, SpeedButton12, qProfessores, "professor", "professor", "XDBLookUp2", "SpeedButton12",
         QStringLiteral("Professor")},
    };
    for (const auto &f : filtros) {
        // The filter boxes use the queries of the form's boxes, so abreListas fills both sets at
        // once.
        f.caixa = CaixaLookup(f.lista, QStringLiteral("codigo"), QLatin1String(f.nome), QLatin1String(f.objeto), this);
        f.limpa = BotaoTexto(QLatin1String(f.botao), QStringLiteral("L"), QStringLiteral("Limpar ") + f.rotulo);
        m_areaFiltros->addWidget(Rotulo(f.rotulo, f.caixa));
        m_areaFiltros->addWidget(f.caixa, 1);
        m_areaFiltros->addWidget(f.limpa);
        // The lambdas need a pointer of their own, as 'f' refers to an entry of a table that ends
        // with this method.
        TXDBLookUp *cx = f.caixa;
        connect(cx, &TXDBLookUp::KeyValueChanged, this, [this] { FiltraPlanos(); });
        // With a key in the box the new list comes from the box's own change signal. With none
        // there is no change to wait for, so the list is read directly.
        connect(f.limpa, &QToolButton::clicked, this, [this, cx] {
            // the key 0 empties the box and lifts its condition
            if (RegrasPlanos::caixaDefinida(cx->KeyValue()))
                cx->setKeyValue(0);
            else
                FiltraPlanos();
        });
        cx->installEventFilter(this);
    }
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    BitBtn3 = BotaoBarra(SMFramePanel2, b, QStringLiteral("Fechar"), QStringLiteral("BitBtn3"));
    v->addLayout(b);
    SMDBGrid1->installEventFilter(this);
    connect(BitBtn3, &QPushButton::clicked, this, &TEditorPlano::BitBtn3Click);
    connect(SMDBGrid1, &QTableView::doubleClicked, this, &TEditorPlano::SMDBGrid1DblClick);
}

void TEditorPlano::mostraPainel(QFrame *p)
{
    // Measured when the panel is shown: a window of 1180 by 660 gives a panel of 1132 by 596,
    // placed at 24, 40. The wider margin at the top leaves room for the heading.
    p->setGeometry(rect().adjusted(24, 40, -24, -24));
    // Keeps the plan's controls out of reach while a panel covers them, until escondePainel finds
    // no panel visible.
    m_conteudo->setEnabled(false);
    p->show();
    p->raise();
    // The theme panel starts in its search text and the plan list in its grid. Another panel made
    // by painel gets the focus on the next widget of the focus chain.
    if (p == SMFramePanel3)
        Edit1->setFocus();
    else if (p == SMFramePanel2)
        SMDBGrid1->setFocus();
    else
        p->nextInFocusChain()->setFocus();
}

void TEditorPlano::escondePainel(QFrame *p)
{
    // Hidden before the test below, or the panel itself would still count as visible and the form
    // would stay disabled. With a second panel open the form remains disabled.
    p->hide();
    if (std::none_of(m_paineis.cbegin(), m_paineis.cend(), [](const QFrame *q) { return q->isVisible(); }))
        m_conteudo->setEnabled(true);
}

// ---- the plan and its controls --------------------------------------------------------------------

void TEditorPlano::vincula(const QString &campo, QWidget *controle)
{
    m_vinculos << Vinculo{campo, controle};
    // A copy is captured by the lambda, because further calls add to m_vinculos and may move its
    // elements, which would leave a reference dangling.
    const Vinculo v = m_vinculos.last();
    auto escreve = [this, v] { escreveDoControle(v); };
    // Each kind of control is tied to the signal that reports a new value. QLineEdit's textEdited
    // is sent for typing only, but QPlainTextEdit's textChanged is also sent when code sets the
    // text, so the latter depends on m_carregando to keep a mere display from counting as an edit.
    if (auto *x = qobject_cast<TXDBLookUp *>(controle))
        connect(x, &TXDBLookUp::KeyValueChanged, this, escreve);
    else if (auto *x = qobject_cast<TXDBDateEdit *>(controle))
        connect(x, &TXDBDateEdit::DataAlterada, this, escreve);   // the date as completed on leaving
    else if (auto *x = qobject_cast<QLineEdit *>(controle))
        connect(x, &QLineEdit::textEdited, this, escreve);
    else if (auto *x = qobject_cast<QPlainTextEdit *>(controle)) {
        connect(x, &QPlainTextEdit::textChanged, this, escreve);
        // Tab leaves the memo for the next control instead of entering a tab character.
        x->setTabChangesFocus(true);
    }
    else if (auto *x = qobject_cast<TGrupoOpcoes *>(controle))
        connect(x, &TGrupoOpcoes::escolhido, this, escreve);
    else if (auto *x = qobject_cast<TCaixaSN *>(controle))
        connect(x, &TCaixaSN::escolhido, this, escreve);
}

void TEditorPlano::enterSegue(QWidget *memo)
{
    // Registers a memo in which plain Enter moves to the next control. Enter with Shift or Ctrl is
    // not caught by eventFilter and goes to the memo as usual.
    m_enterSegue << memo;
    memo->installEventFilter(this);
}

void TEditorPlano::mostraPlano()
{
    // Up for the whole loop: setting a control can send its change signal, and without the flag
    // the display would be written back and put the plan into editing.
    m_carregando = true;
    const bool ha = temPlano();
    // With no plan each bound control gets an invalid value, which mostraEm turns into its empty
    // state, so nothing of the previous plan remains on screen.
    for (const Vinculo &v : std::as_const(m_vinculos))
        if (v.controle)
            mostraEm(v.controle, ha ? m_ds->FieldByName(v.campo).Value() : QVariant());
    m_carregando = false;
}

void TEditorPlano::escreveDoControle(const Vinculo &v)
{
    if (m_carregando || !v.controle)
        return;
    // When the plan cannot be put into editing, the controls are shown again from the dataset, so
    // the screen does not keep a value the plan did not take.
    if (!escreve(v.campo, valorDe(v.controle)))
        mostraPlano();
}

bool TEditorPlano::escreve(const QString &campo, const QVariant &valor)
{
    if (!m_ds)
        return false;
    // Must come before the field is read: it may open the dataset or append a row, and the
    // comparison below has to be with the row that will take the value.
    if (!poeEmEdicao())
        return false;
    Campo f = m_ds->FieldByName(campo);
    QVariant v = valor;
    // an empty text is no number: the field becomes null
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty() && f.tipo().id() != QMetaType::QString)
        v = QVariant();
    // an empty date box is no date: null, never a date of its own
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        v = QVariant();
    // "" stays "" where the field held null: an empty list registered is not "never registered"
    if (ValorMudou(f.Value(), v) || f.IsNull() != (!v.isValid() || v.isNull()))
        f.setValue(v);
    // Set even when the value turns out equal, so a touched control is enough for saiDoPlano to
    // save instead of cancel.
    m_alterado = true;
    return true;
}

void TEditorPlano::aplicaPadroes()
{
    // Tested because not every kind of plan need have a year column. The year is set on the field
    // and not through escreve, so this step does not mark the plan as changed.
    if (m_ds->FindField(QStringLiteral("ano")).isValid())
        m_ds->FieldByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
    // Runs after the year is in place, so it can rely on the year or replace it.
    novoPlano(*m_ds);
}

// Brings the dataset to a state that accepts values by the shortest way: nothing if already
// editing, else open it if needed, then append when it is empty or edit the current row. True
// means that a field can be written now; on false the dataset's error has been shown.
bool TEditorPlano::poeEmEdicao()
{
    if (!m_ds)
        return false;
    if (emEdicao(m_ds))
        return true;
    if (!m_ds->Active() && !m_ds->Open()) {
        Mensagens::erro(m_ds->UltimoErro(), this);
        return false;
    }
    if (m_ds->IsEmpty()) {
        // typing with no plan shown starts a new one
        if (!m_ds->Append()) {
            Mensagens::erro(m_ds->UltimoErro(), this);
            return false;
        }
        // The defaults go in before the caller writes its own field, so the value just typed wins
        // over a default for the same field.
        aplicaPadroes();
        return true;
    }
    if (!m_ds->Edit()) {
        Mensagens::erro(m_ds->UltimoErro(), this);
        return false;
    }
    return true;
}

DadosPlanos::ChavePlano TEditorPlano::chave() const
{
    DadosPlanos::ChavePlano k;
    // Without a plan the five values stay invalid. Otherwise they are read from the dataset, so
    // changes not yet saved count.
    if (!temPlano())
        return k;
    k.ano = m_ds->FieldByName(QStringLiteral("ano")).Value();
    k.serie = m_ds->FieldByName(QStringLiteral("serie")).Value();
    k.professor = m_ds->FieldByName(QStringLiteral("professor")).Value();
    k.disciplina = m_ds->FieldByName(QStringLiteral("disciplina")).Value();
    k.tema = m_ds->FieldByName(QStringLiteral("tema")).Value();
    return k;
}

bool TEditorPlano::gravaPlano()
{
    // Nothing in editing counts as saved, which lets callers treat true as leave to go on.
    if (!emEdicao(m_ds))
        return true;
    // the values the plan needs, in the order of the window
    const auto falta = RegrasPlanos::faltando(RegrasPlanos::exigidos(m_cfg.tipo),
                                              [this](const QString &c) { return m_ds->FieldByName(c).Value(); });
    if (falta) {
        Mensagens::avisa(falta->mensagem, this);
        // Focus goes to the control bound to the missing field. If no control is bound to it, the
        // message alone is shown.
        for (const Vinculo &v : std::as_const(m_vinculos))
            if (v.controle && v.campo == falta->campo) {
                v.controle->setFocus();
                break;
            }
        return false;
    }
    // a teacher saves only the teacher's own plans
    const TContextoTrabalho &ctx = Contexto();
    if (ctx.ehProfessor()) {
        std::optional<QString> guardado;
        QString erro;
        // The teacher is read from the database because the field in memory may already hold
        // another one chosen in the box. A plan being inserted has no stored row, so 'guardado'
        // stays empty for it.
        if (m_ds->State() == Dataset::Editando
            && !DadosPlanos::ProfessorGuardado(db(), m_cfg.tipo, m_ds->FieldByName(QStringLiteral("id")).Value(),
                                               guardado, &erro)) {
            Mensagens::erro(erro, this);
            return false;
        }
        // Both sides are handed to the rule: the teacher the plan has in the database and the one
        // it would have after saving.
        const QString recusa = RegrasPlanos::recusaDoDono(RegrasPlanos::Operacao::Gravar, true, ctx.ProfessorVinculado,
                                                          guardado,
                                                          m_ds->FieldByName(QStringLiteral("professor")).AsString());
        if (!recusa.isEmpty()) {
            Mensagens::avisa(recusa, this);
            return false;
        }
    }
    // On failure the method returns with m_alterado as it was, so what was typed is not taken for
    // saved and a later exit tries to save again.
    if (!m_ds->Post()) {
        Mensagens::erro(m_ds->UltimoErro(), this);
        return false;
    }
    m_alterado = false;
    return true;
}

// Settles the open edit before anything that leaves the row. A touched plan is saved, and a
// refused save returns false, which must stop the caller; an untouched one is cancelled. Pressing
// Novo and then a navigation button without typing therefore leaves no empty plan behind.
bool TEditorPlano::saiDoPlano()
{
    if (!emEdicao(m_ds))
        return true;
    if (m_alterado)
        return gravaPlano();
    m_ds->Cancel();
    mostraPlano();
    return true;
}

void TEditorPlano::habilitaBarra(bool navegacao)
{
    // Switched off when Editar takes hold of a plan and on again by Gravar or when the window is
    // shown. An edit begun by typing does not come here, so the buttons stay on and saiDoPlano
    // settles it.
    BtNovo->setEnabled(navegacao);
    Navegador1->setEnabled(navegacao);
}

// ---- opening and closing --------------------------------------------------------------------------

void TEditorPlano::abreListas()
{
    DadosPlanos::abreListasDasCaixas(*qSeries, *qDisciplinas, *qProfessores);
}

// Limits the plan dataset to the linked teacher while the window is in use, and lifts the limit
// afterwards for whoever else uses the dataset.
void TEditorPlano::defineRestricao(bool ativa)
{
    if (!m_ds)
        return;
    const TContextoTrabalho &ctx = Contexto();
    if (ativa && ctx.ehProfessor()) {
        // An account with no linked teacher gets a null of text type. In SQL "professor = null" is
        // true for no row, so such a user sees no plan instead of all of them.
        const QString eu = ctx.ProfessorVinculado.trimmed();
        m_ds->defineFiltro(QStringLiteral("professor = ?"),
                           {eu.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(eu)});
        // Remembers that this window set the filter. Lifting it depends on this flag, so a call
        // with false does nothing when no filter was set here, and a second such call is harmless.
        m_restrito = true;
    } else if (!ativa && m_restrito) {
        m_ds->defineFiltro(QString());
        m_restrito = false;
    }
}

void TEditorPlano::aoMostrar()
{
    // The lists come first, so that the boxes have names to show when mostraPlano gives them their
    // codes.
    abreListas();
    if (m_ds && !m_ds->Active() && !m_ds->Open())
        Mensagens::erro(m_ds->UltimoErro(), this);
    defineRestricao(true);
    m_alterado = false;
    habilitaBarra(true);
    mostraPlano();
    if (temPlano()) {
        // After mostraPlano, because the theme list is read with the keys then standing in the
        // series and subject boxes.
        Edit1Change();
        planoMudou();
    }
}

void TEditorPlano::done(int r)
{
    // a changed plan is saved as on moving off it; one that cannot be keeps the window open
    if (!saiDoPlano())
        return;
    // Lifted only once the plan has been left, as saiDoPlano may still have to save through the
    // dataset; when it refuses, the window stays open and still restricted.
    defineRestricao(false);
    TJanela::done(r);
}

void TEditorPlano::reject()
{
    // Escape closes the panel in front first
    if (SMFramePanel3->isVisible())
        return sButton3Click();
    // One Escape closes one panel. The window itself is reached only when neither of the two is
    // visible.
    if (SMFramePanel2->isVisible())
        return BitBtn3Click();
    TJanela::reject();
}

bool TEditorPlano::eventFilter(QObject *alvo, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // The Enter of the numeric keypad carries KeypadModifier, which is masked out so that both
        // keys count. With another modifier, such as Shift, the key is left to the control.
        if (Teclas::ehEnter(k) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            if (alvo == DBGrid1) {
                DBGrid1DblClick();
                // The event is taken here, so the grid does not also handle the same key.
                return true;
            }
            if (alvo == SMDBGrid1) {
                SMDBGrid1DblClick();
                return true;
            }
            // The memos are held by QPointer, so one already deleted compares as null and does not
            // match.
            for (const QPointer<QWidget> &m : std::as_const(m_enterSegue))
                if (m == alvo) {
                    focusNextChild();
                    return true;
                }
        }
    } else if (e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn) {
        // a drop-down list taking the focus is no leaving
        if (static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason)
            return TJanela::eventFilter(alvo, e);
        const bool sai = e->type() == QEvent::FocusOut;
        // Leaving the series or the subject reads the themes again, since either may have changed
        // the condition. Only the subject has a further step of its own.
        if (sai && (alvo == DBLookupComboBox2 || alvo == DBLookupComboBox1)) {
            Edit1Change();
            if (alvo == DBLookupComboBox1)
                disciplinaMudou();
        } else if (alvo == DBLookupComboBox4) {
            // Entering the theme box reads its list anew, so it matches the other boxes before it
            // is dropped down.
            if (sai)
                temaMudou();
            else
                Edit1Change();
        } else if (sai && (alvo == XDBLookUp3 || alvo == XDBLookUp1 || alvo == XDBLookUp2)) {
            FiltraPlanos();
        }
    }
    // Focus events end up here even when acted on above, so the control still receives them; only
    // the Enter keys handled above are kept back.
    return TJanela::eventFilter(alvo, e);
}

// ---- the bar ----------------------------------------------------------------------------------------

void TEditorPlano::BtNovoClick()
{
    // The order matters: saiDoPlano may save or cancel, so it is asked last, when the user is
    // known to be allowed to add a plan.
    if (!m_ds || !podeAlterar() || !saiDoPlano())
        return;
    if (!m_ds->Active() && !m_ds->Open()) {
        Mensagens::erro(m_ds->UltimoErro(), this);
        return;
    }
    if (!m_ds->Append()) {
        Mensagens::erro(m_ds->UltimoErro(), this);
        return;
    }
    aplicaPadroes();
    // The defaults alone do not make a plan worth saving; after this, leaving it without typing
    // cancels it.
    m_alterado = false;
    mostraPlano();
    DBLookupComboBox2->setFocus();
    planoMudou();
}

void TEditorPlano::BtEditarClick()
{
    if (!m_ds || !podeAlterar())
        return;
    // what was typed and not saved is dropped (a new plan not yet saved goes)
    if (emEdicao(m_ds))
        m_ds->Cancel();
    m_alterado = false;
    // Set between Cancel and Edit, so the order changes while no edit is pending.
    m_ds->defineOrdem(QStringLiteral("id"));
    // Asked after the Cancel: dropping a plan that was being inserted can leave the dataset with
    // no row to edit.
    if (!temPlano()) {
        mostraPlano();
        return;
    }
    if (!m_ds->Edit())
        Mensagens::erro(m_ds->UltimoErro(), this);
    else
        habilitaBarra(false);
    // Runs whether or not editing began, as the Cancel above may have brought back other values
    // than those on screen.
    mostraPlano();
    planoMudou();
}

bool TEditorPlano::BtGravarClick()
{
    // When the save is refused the bar stays as it is and the plan remains in editing, so the user
    // can correct it. The result tells the caller whether the plan is stored.
    if (!podeAlterar() || !gravaPlano())
        return false;
    habilitaBarra(true);
    planoMudou();
    return true;
}

void TEditorPlano::BtExcluirClick()
{
    if (!m_ds || !podeAlterar() || !temPlano())
        return;
    // Asked before anything is cancelled, so a "no" leaves the text typed so far untouched.
    if (!Mensagens::pergunta(m_cfg.perguntaExclusao, this))
        return;
    if (m_ds->State() == Dataset::Inserindo) {
        // a plan never saved: nothing stored to delete
        m_ds->Cancel();
    } else {
        const TContextoTrabalho &ctx = Contexto();
        // The stored teacher decides, not the one in the box: otherwise choosing another name
        // before deleting would change the outcome. There is no new teacher in a deletion, so the
        // last argument is an empty text.
        if (ctx.ehProfessor()) {
            std::optional<QString> guardado;
            QString erro;
            if (!DadosPlanos::ProfessorGuardado(db(), m_cfg.tipo, m_ds->FieldByName(QStringLiteral("id")).Value(),
                                                guardado, &erro)) {
                Mensagens::erro(erro, this);
                return;
            }
            const QString recusa = RegrasPlanos::recusaDoDono(RegrasPlanos::Operacao::Excluir, true,
                                                              ctx.ProfessorVinculado, guardado, QString());
            if (!recusa.isEmpty()) {
                Mensagens::avisa(recusa, this);
                return;
            }
        }
        // The edit is dropped only after the checks, so a refused deletion keeps what was typed.
        // It is dropped before Delete, so the deletion does not start from an open edit.
        if (m_ds->State() == Dataset::Editando)
            m_ds->Cancel();
        if (!m_ds->Delete())
            Mensagens::erro(m_ds->UltimoErro(), this);
    }
    m_alterado = false;
    mostraPlano();
    planoMudou();
}

void TEditorPlano::BitBtn2Click()
{
    // The list is read before the panel appears, with the filter boxes as they were last left.
    FiltraPlanos();
    mostraPainel(SMFramePanel2);
    planoMudou();
}

// True means that the plan was left, not that the cursor moved: on the last row, Próximo still
// returns true. False leaves the cursor where it was, because the dataset is missing or the save
// was refused.
bool TEditorPlano::navega(Movimento m)
{
    if (!m_ds || !saiDoPlano())
        return false;
    switch (m) {
    case Movimento::Primeiro: m_ds->First(); break;
    case Movimento::Anterior: m_ds->Prior(); break;
    case Movimento::Proximo: m_ds->Next(); break;
    case Movimento::Ultimo: m_ds->Last(); break;
    }
    planoMudou();
    return true;
}

// ---- boxes and searches --------------------------------------------------------------------------

void TEditorPlano::escolhe(TXDBLookUp *caixa, const QString &campo, const QString &codigo)
{
    // as a pick from the box's list: the plan goes into editing and takes the code
    if (!escreve(campo, codigo)) {
        mostraPlano();
        return;
    }
    // The code is already in the dataset, so the box is only made to show it. The flag stops its
    // change signal from writing the same code again.
    m_carregando = true;
    caixa->setKeyValue(codigo);
    m_carregando = false;
}

void TEditorPlano::SpeedButton1Click()
{
    // Cleared first, so a search that ends without a subject leaves none behind for the teacher
    // search, which passes this value on.
    m_disciplinaBuscada.clear();
    PedidoConsulta p;
    p.modo = ModoConsulta::Disciplinas;
    p.ano = Contexto().AnoBase;
    const QString codigo = AbreConsulta(p);
    if (!Dm_Base || !LocalizaCodigo(Dm_Base->TDisciplina1, codigo))
        return;
    m_disciplinaBuscada = Dm_Base->TDisciplina1->FieldByName(QStringLiteral("Codigo")).AsString();
    escolhe(DBLookupComboBox1, QStringLiteral("disciplina"), m_disciplinaBuscada);
    // Called here because the subject changed without the focus leaving its box, the other way by
    // which this step is reached.
    disciplinaMudou();
}

void TEditorPlano::SpeedButton3Click()
{
    PedidoConsulta p;
    p.modo = ModoConsulta::Professores;
    p.ano = Contexto().AnoBase;
    // Hands the subject last found by SpeedButton1Click to the teacher search; it is empty when
    // that search found none.
    p.disciplinaFiltro = m_disciplinaBuscada;
    const QString codigo = AbreConsulta(p);
    if (!Dm_Base || !LocalizaCodigo(Dm_Base->TProfessor1, codigo))
        return;
    m_professorBuscado = Dm_Base->TProfessor1->FieldByName(QStringLiteral("Codigo")).AsString();
    escolhe(DBLookupComboBox3, QStringLiteral("professor"), m_professorBuscado);
}

void TEditorPlano::SpeedButton2Click() { RegistroJanelas::abre(QStringLiteral("TF_Series"), this); }

void TEditorPlano::SpeedButton15Click() { RegistroJanelas::abre(QStringLiteral("TF_Temas"), this); }

void TEditorPlano::SpeedButton16Click()
{
    // The themes are read before the panel is shown, so the grid opens on the series and subject
    // now in the boxes.
    Edit1Change();
    mostraPainel(SMFramePanel3);
    temaMudou();
}

void TEditorPlano::Edit1Change()
{
    // Runs for each change of the search text and also from the focus events, so the condition is
    // always built from the current boxes and text. The text counts even while its panel is
    // hidden.
    DadosPlanos::prepara(*qTemas, DadosPlanos::ListaTemas(m_cfg.formaTemas, DBLookupComboBox2->KeyValue(),
                                                         DBLookupComboBox1->KeyValue(), Edit1->text()));
    qTemas->Open();
    // the box shows the plan's theme again, now that its list is read
    m_carregando = true;
    // Done under m_carregando: otherwise the box's signal would reach escreveDoControle, and a
    // plan that is merely shown would go into editing. With no plan the box is emptied.
    DBLookupComboBox4->setKeyValue(temPlano() ? m_ds->FieldByName(QStringLiteral("tema")).Value() : QVariant());
    m_carregando = false;
}

// ---- theme panel ----------------------------------------------------------------------------------

void TEditorPlano::escolheTema()
{
    // the theme on which the list stands, 0 when the list is empty; the plan is not saved here
    const QVariant id = qTemas->Active() && !qTemas->IsEmpty() ? qTemas->FieldByName(QStringLiteral("id")).Value()
                                                                 : QVariant(0);
    escondePainel(SMFramePanel3);
    // The panel is closed already; if editing is refused, the plan and the box keep their theme.
    if (!poeEmEdicao())
        return;
    // Written to the field directly and not through escreve, so the change has to be marked by
    // hand in the next line.
    m_ds->FieldByName(QStringLiteral("tema")).setValue(id);
    m_alterado = true;
    m_carregando = true;
    DBLookupComboBox4->setKeyValue(id);
    m_carregando = false;
}

void TEditorPlano::sButton2Click()
{
    if (!podeAlterar())
        return;
    escolheTema();
}

void TEditorPlano::sButton3Click() { escondePainel(SMFramePanel3); }

void TEditorPlano::DBGrid1DblClick()
{
    if (!podeAlterar())
        return;
    // Reached from a double click and from Enter in the grid. Unlike the button's path, this one
    // goes on to temaMudou.
    escolheTema();
    temaMudou();
}

// ---- plan list panel ------------------------------------------------------------------------------

void TEditorPlano::FiltraPlanos()
{
    // Read once, so the filter and the teacher restriction work with the same year.
    const int ano = Contexto().AnoBase;
    DadosPlanos::FiltroPlanos f;
    f.tipo = m_cfg.tipo;
    f.ano = ano;
    f.serie = XDBLookUp3->KeyValue();
    f.disciplina = XDBLookUp1->KeyValue();
    f.professor = XDBLookUp2->KeyValue();
    // Called after the common boxes are in the filter and before the statement is built, so what
    // it adds still counts.
    completaFiltro(f);
    // Override cursors are stacked, so this call needs the restore below on every path; nothing
    // returns between the two.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DadosPlanos::prepara(*qFiltro, DadosPlanos::FiltraPlanos(f, RestricaoProfessor::doUsuario(ano)));
    qFiltro->Open();
    QApplication::restoreOverrideCursor();
}

void TEditorPlano::SMDBGrid1DblClick()
{
    QVariant id;
    // The id is taken before the query is closed, as there is no row to read afterwards. An empty
    // list leaves it invalid.
    if (qFiltro->Active() && !qFiltro->IsEmpty())
        id = qFiltro->FieldByName(QStringLiteral("id")).Value();
    qFiltro->Close();
    escondePainel(SMFramePanel2);
    // The panel closes in either case. The plan in editing is settled before the cursor moves, and
    // if it cannot be saved the window stays on it.
    if (!id.isValid() || !saiDoPlano())
        return;
    // a plan not found here (another teacher's, deleted meanwhile) leaves the plan shown
    m_ds->Locate(QStringLiteral("id"), id);
    planoMudou();
}

void TEditorPlano::BitBtn3Click()
{
    // The rows are let go with the panel; BitBtn2Click reads the list again when it is next
    // opened.
    qFiltro->Close();
    escondePainel(SMFramePanel2);
}
