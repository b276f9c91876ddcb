/*
 * Runs a register window over one dataset: a form tab bound to the current record, a list tab, and
 * a bar of buttons whose availability follows the state kept in m_estado. The constructor opens
 * the datasets and builds the widgets, after which a register adds fields, tabs, rules and
 * shortcuts, and the first show installs the key filter and positions the form. Starting an edit
 * or an insert changes the dataset's state first and the window's state after it. A save checks
 * the controls, submits them to the dataset, applies the rules, settles the code and posts,
 * together with the copies of renamed values when there are some. Moving to another record,
 * searching or closing drops a pending change first, so the form and the dataset stay on the same
 * record.
 */
#include "Cadastro.h"

#include "Banco.h"
#include "Contexto.h"
#include "ControlesVinculados.h"
#include "EditCodigo.h"
#include "Grade.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "OrdemFoco.h"
#include "Rotinas.h"
#include "Tela.h"
#include "Teclas.h"
#include "Transacao.h"

#include <QDataWidgetMapper>
#include <QStyledItemDelegate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fields' delegate lets Tab and Shift+Tab go on as everywhere: the mapper's own would hold
// them in a field whose mask is not filled (an empty CEP). The values are checked on save.
class DelegadoCampos : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Returning false leaves the key with the editor, so the ordinary focus chain handles it. The
    // other events still go to the base delegate, which needs them to commit a value when the
    // editor loses focus.
    bool eventFilter(QObject *editor, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(e)->key();
            if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab)
                return false;
        }
        return QStyledItemDelegate::eventFilter(editor, e);
    }
};

} // namespace

namespace {

// The value a control shows: its USER property.
QVariant valorDoControle(const QWidget *w)
{
    // The USER property is the one a class marks as its main value, for example text in a
    // QLineEdit. A widget that has none gives an invalid QVariant instead of an error.
    const QMetaProperty p = w->metaObject()->userProperty();
    return p.isValid() ? p.read(w) : QVariant();
}

// Binds every named parameter (":Nome") of a prepared statement with the value valor(nome) gives.
void ligaParametros(QSqlQuery &q, const QString &sql, const std::function<QVariant(const QString &)> &valor)
{
    // Names are collected from the SQL text, so the caller need not list them. In "SET A = :novo
    // WHERE A = :antigo AND B <> :novo" the function valor is asked twice, once for novo and once
    // for antigo, because binding a name serves its repeated uses. Names differing in case count
    // as different here.
    static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QSet<QString> vistos;
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        const QString nome = it.next().captured(1);
        if (vistos.contains(nome))
            continue;
        vistos.insert(nome);
        q.bindValue(QLatin1Char(':') + nome, valor(nome));
    }
}
} // namespace

// ---- the register window -------------------------------------------------------------------

TF_Cadastro::TF_Cadastro(const Configuracao &config, QWidget *pai) : QDialog(pai), m_cfg(config)
{
    // The register dataset is required. The look-up table in m_cons is optional, and the code
    // below tests it for null before use.
    Q_ASSERT(m_cfg.dataset);
    m_ds = m_cfg.dataset;
    m_cons = m_cfg.consulta;
    // a dataset whose rows could not be read is read again by the window's opening
    for (Dataset *ds : {static_cast<Dataset *>(m_ds), static_cast<Dataset *>(m_cons)}) {
        // An open dataset whose last read succeeded is left as it is, so a record already chosen,
        // or an edit already begun, survives the opening of the window.
        if (ds && !ds->Active())
            ds->Open();
        else if (ds && ds->leituraFalhou())
            ds->Refresh();
    }
    // The widgets must exist before aplicaEstado at the end, which enables and disables them, and
    // m_somenteLeitura must be settled by then because the state rules read it.
    montaJanela();

    // A viewer changes nothing: neither through the window nor through its datasets.
    m_somenteLeitura = m_cfg.comportamento.somenteLeitura || Contexto().ehVisualizador();
    somenteLeituraTambem(m_ds);
    somenteLeituraTambem(m_cons);
    aplicaEstado(Estado::Navegando);
}

TF_Cadastro::~TF_Cadastro()
{
    // a window destroyed without closing does not leave its change (and row lock) behind; the
    // register built on this one is gone already, so its slots are not called back
    if (m_ds && m_estado != Estado::Navegando
        && (m_ds->State() == Dataset::Editando || m_ds->State() == Dataset::Inserindo)) {
        // Cancel makes the dataset signal its changes, and atualizaContador would then run on a
        // window being torn down; the connections are therefore cut before the call.
        disconnect(m_ds, nullptr, this, nullptr);
        m_ds->Cancel();
    }
    for (const Protegido &p : std::as_const(m_protegidos))
        if (p.ds)
            p.ds->setSomenteLeitura(p.era);
}

// Makes a dataset read-only for the life of the window and remembers its former setting for the
// destructor. A register may pass further datasets of its own; nothing happens when the window
// itself may write.
void TF_Cadastro::somenteLeituraTambem(Dataset *ds)
{
    if (!ds || !m_somenteLeitura)
        return;
    // A dataset is remembered once. A second entry would record the read-only setting made here as
    // the former one, and the destructor would leave the dataset locked.
    for (const Protegido &p : std::as_const(m_protegidos))
        if (p.ds == ds)
            return;
    // While the general read-only setting is on, false is remembered whatever the dataset reports,
    // so the restore does not turn the general setting into one of this dataset's own.
    m_protegidos.append({ds, ds->somenteLeitura() && !Dataset::somenteLeituraGeral()});
    ds->setSomenteLeitura(true);
}

// Groups must be created here to take part in the window: aplicaEstado enables the ones listed in
// m_grupos, mostraLinha searches them, and formDe counts on the form layout given to them now.
QGroupBox *TF_Cadastro::novoGrupo(const QString &nome, QWidget *pai)
{
    auto *g = new QGroupBox(pai);
    g->setObjectName(nome);
    new QFormLayout(g);
    m_grupos << g;
    return g;
}

QFormLayout *TF_Cadastro::formDe(QGroupBox *grupo) const { return qobject_cast<QFormLayout *>(grupo->layout()); }

void TF_Cadastro::montaJanela()
{
    setWindowTitle(m_cfg.titulo);
    auto *raiz = new QVBoxLayout(this);

    auto *cab = new QHBoxLayout;
    LbCabecalho = new QLabel(m_cfg.cabecalho, this);
    LbCabecalho->setObjectName(QStringLiteral("LbCabecalho"));
    QFont f = LbCabecalho->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    LbCabecalho->setFont(f);
    LbTotalReg = new QLabel(QStringLiteral("Total de Reg."), this);
    LbTotalReg->setObjectName(QStringLiteral("LbTotalReg"));
    LbRegistro = new QLabel(this);
    LbRegistro->setObjectName(QStringLiteral("LbRegistro"));
    LbTotalReg->setBuddy(LbRegistro);
    cab->addWidget(LbCabecalho, 1);
    cab->addWidget(LbTotalReg);
    cab->addWidget(LbRegistro);
    LbTotalReg->setVisible(m_cfg.comportamento.navegacao);
    LbRegistro->setVisible(m_cfg.comportamento.navegacao);
    raiz->addLayout(cab);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Cadastro = new QWidget;
    Cadastro->setObjectName(QStringLiteral("Cadastro"));
    Consulta = new QWidget;
    Consulta->setObjectName(QStringLiteral("Consulta"));
    PageControl1->addTab(Cadastro, QStringLiteral("Cadastro"));
    PageControl1->addTab(Consulta, m_cfg.tituloConsulta);
    raiz->addWidget(PageControl1, 1);

    // the form scrolls inside its tab when the screen is shorter than the form: the buttons
    // below the tabs stay on the screen
    auto *externo = new QVBoxLayout(Cadastro);
    externo->setContentsMargins(0, 0, 0, 0);
    auto *corpo = new QWidget;
    corpo->setObjectName(QStringLiteral("CorpoCadastro"));
    m_layoutCadastro = new QVBoxLayout(corpo);
    externo->addWidget(new TAreaRolagem(corpo, Cadastro));
    if (!m_cfg.campoCodigo.isEmpty()) {
        auto *linha = new QHBoxLayout;
        auto *rotulo = new QLabel(m_cfg.rotuloCodigo, Cadastro);
        DBZeros1 = new TDBZeros(Cadastro);
        DBZeros1->setObjectName(QStringLiteral("DBZeros1"));
        DBZeros1->setReadOnly(true);
        if (m_cfg.chave == ChaveNova::Contador || m_cfg.chave == ChaveNova::ContadorNoNovo)
            DBZeros1->setMaxLength(m_cfg.digitos);
        DBZeros1->setToolTip(QStringLiteral("Dica:\r\n   Aperte a Tecla Enter\r\n   para poder Editar o registro selecionado."));
        DBZeros1->setMaximumWidth(120);
        rotulo->setBuddy(DBZeros1);
        linha->addWidget(rotulo);
        linha->addWidget(DBZeros1);
        linha->addStretch(1);
        m_layoutCadastro->addLayout(linha);
    }
    // Index at which the next panel above the edit group goes: 1 when the code line exists, 0 when
    // it does not. adicionaPainel advances it, so such panels keep the order of the calls.
    m_paineisAcima = m_layoutCadastro->count();
    Grupo1 = novoGrupo(QStringLiteral("Grupo1"), Cadastro);
    m_layoutCadastro->addWidget(Grupo1);
    // This stretch has to remain the last item of the layout: adicionaPainel inserts just before
    // it, and adicionaAba sets the stretch of the last item to zero.
    m_layoutCadastro->addStretch(1);

    m_areaConsulta = new QVBoxLayout(Consulta);
    Grade1 = new QTableView(Consulta);
    Grade1->setObjectName(QStringLiteral("Grade1"));
    Grade1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade1->setAlternatingRowColors(true);
    Grade1->horizontalHeader()->setStretchLastSection(true);
    Grade1->verticalHeader()->hide();
    Grade::prepara(Grade1, QStringLiteral("Lista - ") + m_cfg.cabecalho);
    m_areaConsulta->addWidget(Grade1, 1);

    m_barra = new QHBoxLayout;
    montaBarra(m_barra);
    raiz->addLayout(m_barra);

    // the record form follows the register dataset's current record (or the one inserted)
    m_modeloCampos = new ModeloDataset(m_ds, {}, this);
    m_mapa = new QDataWidgetMapper(this);
    m_mapa->setItemDelegate(new DelegadoCampos(m_mapa));
    m_modeloCampos->ligaMapeador(m_mapa);
    if (DBZeros1)
        m_mapa->addMapping(DBZeros1, m_modeloCampos->coluna(m_cfg.campoCodigo));
    // Gives the list a model from the start, with no columns chosen; a register replaces it by
    // calling colunasLista again or listaPropria.
    colunasLista({}, {});

    // The page is compared by pointer, not by index, because adicionaAbaExterna can add further
    // pages to these tabs.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == Consulta)
            entrouNaLista();
    });
    connect(Grade1, &QTableView::doubleClicked, this, [this] { Grade1DblClick(); });
    // Position, row count and a failed read can each change without the others, so the three
    // signals lead to the same refresh of the counter.
    connect(m_ds, &Dataset::registroMudou, this, &TF_Cadastro::atualizaContador);
    connect(m_ds, &Dataset::dadosMudaram, this, &TF_Cadastro::atualizaContador);
    connect(m_ds, &Dataset::estadoMudou, this, &TF_Cadastro::atualizaContador);
    resize(640, 420);
}

// Creates the four navigation buttons and the six command buttons, then lays them out by the
// object names in m_cfg.barra. The six exist even when not shown, so aplicaEstado can set them
// without testing for null.
void TF_Cadastro::montaBarra(QHBoxLayout *barra)
{
    Navegador1 = new QWidget(this);
    Navegador1->setObjectName(QStringLiteral("Navegador1"));
    auto *ln = new QHBoxLayout(Navegador1);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->setSpacing(0);
    // The reference parameter fills the member pointer itself, while para is captured by value
    // because the connection outlives this call.
    auto botaoNav = [&](QToolButton *&b, const char *nome, Qt::ArrowType seta, const QString &texto,
                        const QString &dica, Navegacao para) {
        b = new QToolButton(Navegador1);
        b->setObjectName(QLatin1String(nome));
        b->setArrowType(seta);
        b->setText(texto);
        b->setToolTip(dica);
        b->setAccessibleName(dica);
        ln->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, para] { navega(para); });
    };
    botaoNav(BtPrimeiro, "BtPrimeiro", Qt::NoArrow, QStringLiteral("|◀"), QStringLiteral("Avança para o Primeiro Registro"), Navegacao::Primeiro);
    botaoNav(BtAnterior, "BtAnterior", Qt::LeftArrow, QString(), QStringLiteral("Registro Anterior"), Navegacao::Anterior);
    botaoNav(BtProximo, "BtProximo", Qt::RightArrow, QString(), QStringLiteral("Próximo Registro"), Navegacao::Proximo);
    botaoNav(BtUltimo, "BtUltimo", Qt::NoArrow, QStringLiteral("▶|"), QStringLiteral("Avança para o Último Registro"), Navegacao::Ultimo);
    Navegador1->setVisible(m_cfg.comportamento.navegacao);
    barra->addWidget(Navegador1);
    barra->addStretch(1);

    auto botao = [&](QPushButton *&b, const char *nome, const QString &texto, const QString &dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        // Buttons in a QDialog are auto-default, which would let Enter press one from a field.
        // Enter is handled by the event filter here, so that behaviour is turned off.
        b->setAutoDefault(false);
    };
    // Alt and the underlined letter press each button
    botao(BtEditar, "BtEditar", QStringLiteral("&Editar"), QString());
    botao(BtNovo, "BtNovo", QStringLiteral("&Novo"), QStringLiteral("Insere Novo Registro"));
    botao(BtGravar, "BtGravar", QStringLiteral("&Gravar"), QStringLiteral("Grava Registro Corrente"));
    botao(BtCancelar, "BtCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancela Registro Corrente"));
    botao(BtExcluir, "BtExcluir", QStringLiteral("E&xcluir"), QStringLiteral("Deleta o Registro Corrente"));
    botao(BtFechar, "BtFechar", QStringLiteral("&Fechar"), QStringLiteral("Volta a Tela Inicial"));
    const QList<QPushButton *> todos{BtEditar, BtNovo, BtGravar, BtCancelar, BtExcluir, BtFechar};
    QList<QPushButton *> ordem;
    // The outer loop runs over the configured names, so the bar follows their order and an unknown
    // name is ignored. With {"BtFechar", "BtNovo"}, Fechar comes first, Novo second, and the other
    // four are hidden.
    for (const QString &nome : std::as_const(m_cfg.barra))
        for (QPushButton *b : todos)
            if (b->objectName() == nome)
                ordem << b;
    if (ordem.isEmpty())
        ordem = todos;
    for (QPushButton *b : todos) {
        if (ordem.contains(b))
            continue;
        // Hidden buttons still enter the layout: adicionaBotao places new buttons by the index of
        // BtFechar, which must be found there even when it is not shown.
        b->hide();
        barra->addWidget(b);
    }
    for (QPushButton *b : std::as_const(ordem))
        barra->addWidget(b);

    // Editar pressed: typing starts in the form shown
    connect(BtEditar, &QPushButton::clicked, this, [this] {
        if (inicioEdicao() && PageControl1->currentWidget() == Cadastro)
            focaPrimeiroCampoDaAba();
    });
    connect(BtNovo, &QPushButton::clicked, this, &TF_Cadastro::BtNovoClick);
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, &TF_Cadastro::BtCancelarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TF_Cadastro::BtExcluirClick);
    connect(BtFechar, &QPushButton::clicked, this, &TF_Cadastro::BtFecharClick);
}

// ---- configuration by the register --------------------------------------------------------------

void TF_Cadastro::colocaNaLinha(const QString &rotulo, QWidget *controle, QGroupBox *grupo)
{
    QGroupBox *g = grupo ? grupo : Grupo1;
    QFormLayout *f = formDe(g);
    controle->setParent(g);
    if (rotulo.isEmpty()) {
        f->addRow(controle);
    } else {
        auto *l = new QLabel(rotulo, g);
        l->setBuddy(controle);
        f->addRow(l, controle);
    }
}

// Ties a control to a field of the record. The order of the calls matters: it sets the Tab order,
// the order in which values are checked on save, and which control gets the first focus. With an
// empty field name the control takes part in the Tab order and the focus search, but carries no
// data.
void TF_Cadastro::vinculaControle(const QString &campo, QWidget *controle)
{
    if (!campo.isEmpty() && controle->objectName().isEmpty())
        controle->setObjectName(campo);
    if (!m_campos.isEmpty() && m_campos.last().second)
        QWidget::setTabOrder(m_campos.last().second, controle);
    m_campos.append({campo, controle});
    const int c = campo.isEmpty() ? -1 : m_modeloCampos->coluna(campo);
    if (c >= 0) {
        m_mapa->addMapping(controle, c);
        // a choice the user makes goes to the record at once, so nothing written to the record
        // before the save (a field set by the register, a row read again) brings the old value back
        auto escreve = [this, campo, controle] {
            // Outside an edit or insert the choice stays in the control alone. With direct
            // editing, iniciaEdicaoDireta collects it from there when the user saves.
            if (!m_ds || (m_ds->State() != Dataset::Editando && m_ds->State() != Dataset::Inserindo))
                return;
            const QString v = valorDoControle(controle).toString();
            if (m_ds->FieldByName(campo).AsString() != v)
                m_ds->FieldByName(campo).setAsString(v);
        };
        // These three kinds of control write at once, when a choice is made; what other controls
        // hold reaches the record when the mapper submits it in BtGravarClick.
        if (auto *x = qobject_cast<TCampoLista *>(controle))
            connect(x, &TCampoLista::escolhido, this, escreve);
        else if (auto *x = qobject_cast<TGrupoOpcoes *>(controle))
            connect(x, &TGrupoOpcoes::escolhido, this, escreve);
        else if (auto *x = qobject_cast<TCaixaSN *>(controle))
            connect(x, &TCaixaSN::escolhido, this, escreve);
        // A mapping added after the mapper was positioned shows nothing by itself, so the mapper
        // is placed again on the current record to fill the new control.
        m_modeloCampos->posicionaMapeador(m_mapa);
    }
    // The first show installs the key filter on the widgets that exist at that moment. One bound
    // later needs it too, or Enter, F2 and the shortcuts would not work in it.
    if (m_mostrada)
        instalaFiltro();
}

// Puts several controls on one form row. It does not bind them to fields; that still takes a call
// of vinculaControle for each.
QWidget *TF_Cadastro::adicionaLinha(const QString &rotulo, const QList<QWidget *> &controles, QGroupBox *grupo)
{
    auto *linha = new QWidget;
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : controles)
        h->addWidget(w);
    h->addStretch(1);
    // The label's buddy is the row widget, which takes no typing itself; the proxy passes the
    // focus on to the first control.
    if (!controles.isEmpty())
        linha->setFocusProxy(controles.first());
    colocaNaLinha(rotulo, linha, grupo);
    return linha;
}

// Shows or hides the form row that holds a control, label included. A control found in none of the
// groups is left as it is.
void TF_Cadastro::mostraLinha(QWidget *controle, bool visivel)
{
    for (QGroupBox *g : std::as_const(m_grupos)) {
        QFormLayout *f = formDe(g);
        // The form knows only the widget placed directly in its row. For a control inside a row
        // made by adicionaLinha the first lookup gives -1, and the climb to its parent finds the
        // row.
        for (QWidget *w = controle; w && w != g; w = w->parentWidget()) {
            int linha = -1;
            QFormLayout::ItemRole papel;
            f->getWidgetPosition(w, &linha, &papel);
            if (linha >= 0) {
                f->setRowVisible(linha, visivel);
                return;
            }
        }
    }
}

QWidget *TF_Cadastro::controleDe(const QString &campo) const
{
    for (const auto &c : m_campos)
        if (c.first.compare(campo, Qt::CaseInsensitive) == 0)
            return c.second;
    return nullptr;
}

// These three calls only record rules, kept in the order given. Required fields are tested by
// BtGravarClick after the controls are submitted, defaults are written by novoDoDataset, and the
// delete checks run in verificaExclusoes; the first rule broken is the one reported.
void TF_Cadastro::exigeCampo(const QString &campo, const QString &mensagem) { m_exigidos.append({campo, mensagem}); }
void TF_Cadastro::valorPadrao(const QString &campo, const QVariant &valor) { m_padroes.append({campo, valor}); }
void TF_Cadastro::verificaExclusao(const QString &sql, const QString &mensagem) { m_verificacoes.append({sql, mensagem}); }

// Registers statements that rewrite copies of a field's value held elsewhere. They run in
// gravaComCopias when the value differs from the one lembraValores kept, and may use :novo,
// :antigo or the name of another field of the record.
void TF_Cadastro::propagaRenomeacao(const QString &campo, const QStringList &sqls, bool exigeAntigo,
                                    bool copiasObrigatorias)
{
    m_propagacoes.append({campo, sqls, exigeAntigo, copiasObrigatorias, {}});
}

// The value the field had when the edit or insert began, not the stored value at the time of the
// call. It is known only for fields given to propagaRenomeacao; others give an invalid QVariant.
QVariant TF_Cadastro::valorAntigo(const QString &campo) const
{
    for (const Propagacao &p : m_propagacoes)
        if (p.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return p.antigo;
    return {};
}

// The first call creates the inner tabs and moves Grupo1 onto the first page. Later pages get a
// group of their own only when nomeGrupo is given, so grupo must be tested for null before use.
TF_Cadastro::Aba TF_Cadastro::adicionaAba(const QString &titulo, const QString &nome, const QString &nomeGrupo)
{
    if (!PageControl2) {
        // the inner tabs take the edit group's place
        PageControl2 = new QTabWidget(Cadastro);
        PageControl2->setObjectName(QStringLiteral("PageControl2"));
        // The position is taken before Grupo1 leaves the layout, so the tabs land between the
        // panels added above it and those added below.
        const int i = m_layoutCadastro->indexOf(Grupo1);
        m_layoutCadastro->removeWidget(Grupo1);
        m_layoutCadastro->insertWidget(i, PageControl2, 1);
        // and the height of the tab the room left below the edit group had
        m_layoutCadastro->setStretch(m_layoutCadastro->count() - 1, 0);
    }
    Aba a;
    a.pagina = new QWidget;
    a.pagina->setObjectName(nome);
    a.layout = new QVBoxLayout(a.pagina);
    if (PageControl2->count() == 0)
        a.grupo = Grupo1;
    else if (!nomeGrupo.isEmpty())
        a.grupo = novoGrupo(nomeGrupo, a.pagina);
    if (a.grupo)
        a.layout->addWidget(a.grupo);
    PageControl2->addTab(a.pagina, titulo);
    // A new group starts enabled, so the current state is applied again; otherwise its fields
    // would accept typing while the window is only browsing.
    aplicaEstado(m_estado);
    return a;
}

// Adds a page beside the form and the list. No group is created for it, so aplicaEstado does not
// lock its controls while browsing or in a read-only window; that is up to the register.
TF_Cadastro::Aba TF_Cadastro::adicionaAbaExterna(const QString &titulo, const QString &nome)
{
    Aba a;
    a.pagina = new QWidget;
    a.pagina->setObjectName(nome);
    a.layout = new QVBoxLayout(a.pagina);
    PageControl1->addTab(a.pagina, titulo);
    return a;
}

void TF_Cadastro::adicionaPainel(QWidget *painel, int esticar, bool acima)
{
    painel->setParent(Cadastro);
    // Panels above advance the insertion index and so keep their call order. The others go just
    // before the last item, the stretch, which also leaves them in call order.
    if (acima)
        m_layoutCadastro->insertWidget(m_paineisAcima++, painel, esticar);
    else
        m_layoutCadastro->insertWidget(m_layoutCadastro->count() - 1, painel, esticar);
    if (m_mostrada)
        instalaFiltro();
}

// Adds a button just before Fechar, or at the end of the bar. The caller connects it and decides
// when it is enabled, since aplicaEstado does not know it.
QPushButton *TF_Cadastro::adicionaBotao(const QString &texto, const QString &nome, const QString &dica, bool depoisDeFechar)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    if (depoisDeFechar)
        m_barra->addWidget(b);
    else
        m_barra->insertWidget(m_barra->indexOf(BtFechar), b);
    if (m_mostrada)
        instalaFiltro();
    return b;
}

// Builds the search line above the list. It does no filtering: it emits pesquisaMudou when the
// text or the option changes, and the register answers by reading m_pesquisa and opcaoPesquisa.
QLineEdit *TF_Cadastro::adicionaPesquisa(const QString &rotulo, const QString &nome, Caixa caixa,
                                         const QStringList &consultarPor, int padrao)
{
    auto *topo = new QWidget(Consulta);
    auto *h = new QHBoxLayout(topo);
    h->setContentsMargins(0, 0, 0, 0);
    auto *r = new QLabel(rotulo, topo);
    m_pesquisa = new QLineEdit(topo);
    m_pesquisa->setObjectName(nome);
    ForcaCaixa(m_pesquisa, caixa);
    r->setBuddy(m_pesquisa);
    h->addWidget(r);
    h->addWidget(m_pesquisa, 1);
    QWidget *anterior = m_pesquisa;
    if (!consultarPor.isEmpty()) {
        auto *g = new QGroupBox(QStringLiteral("Consultar por"), topo);
        g->setObjectName(QStringLiteral("RadioGroup2"));
        auto *lo = new QHBoxLayout(g);
        for (const QString &texto : consultarPor) {
            auto *rb = new QRadioButton(texto, g);
            lo->addWidget(rb);
            m_opcoesPesquisa << rb;
            QWidget::setTabOrder(anterior, rb);
            anterior = rb;
        }
        // The default option is forced into range: with three options, 5 becomes 2 and -1 becomes
        // 0. It is kept because entrouNaLista returns to it.
        m_opcaoPadrao = qBound(0, padrao, int(m_opcoesPesquisa.size()) - 1);
        m_opcoesPesquisa[m_opcaoPadrao]->setChecked(true);
        // Changing the option toggles two buttons, one off and one on; only the one switched on
        // emits, so a change searches once. The connection comes after the default is checked, so
        // the setup itself starts no search.
        for (QRadioButton *rb : std::as_const(m_opcoesPesquisa))
            connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
                if (marcado && !m_reiniciandoPesquisa)
                    emit pesquisaMudou();
            });
        h->addWidget(g);
    }
    QWidget::setTabOrder(anterior, Grade1);
    m_areaConsulta->insertWidget(0, topo);
    connect(m_pesquisa, &QLineEdit::textChanged, this, [this] {
        if (!m_reiniciandoPesquisa)
            emit pesquisaMudou();
    });
    if (m_mostrada)
        instalaFiltro();
    return m_pesquisa;
}

int TF_Cadastro::opcaoPesquisa() const
{
    for (int i = 0; i < m_opcoesPesquisa.size(); ++i)
        if (m_opcoesPesquisa[i]->isChecked())
            return i;
    return -1;
}

// Registers a key for the whole window, or for one control when alvo is given. The event filter
// tries these before its own keys and takes the first match, so a register can replace F2 or
// Enter.
void TF_Cadastro::atalho(int tecla, std::function<void()> acao, QWidget *alvo)
{
    m_atalhos.append({tecla, std::move(acao), alvo});
}

// Rebuilds the list model with the chosen columns. It shows the look-up table when listaNaConsulta
// is set and there is one, and the register dataset otherwise.
void TF_Cadastro::colunasLista(const QStringList &campos, const QStringList &titulos)
{
    Dataset *lista = m_cfg.listaNaConsulta && m_cons ? static_cast<Dataset *>(m_cons.data()) : m_ds.data();
    auto *novo = new ModeloDataset(lista, campos, this);
    novo->setEditavel(false);
    if (!titulos.isEmpty())
        novo->defineTitulos(titulos);
    // The grid is moved to the new model before the old one is deleted, so it does not point at a
    // destroyed model. The function passed in lets linhaDaLista accept or refuse a change of row.
    novo->ligaGrade(Grade1, [this](int linha) { return linhaDaLista(linha); });
    delete m_modeloLista;
    m_modeloLista = novo;
}

void TF_Cadastro::listaPropria(QAbstractItemModel *modelo) { poeModeloLista(modelo); }

ModeloDataset *TF_Cadastro::listaPropria(Dataset *ds, const QStringList &campos, const QStringList &titulos)
{
    auto *modelo = new ModeloDataset(ds, campos, this);
    modelo->setEditavel(false);
    if (!titulos.isEmpty())
        modelo->defineTitulos(titulos);
    poeModeloLista(modelo);
    return modelo;
}

// Replaces the window's list model with one a register supplies. As m_modeloLista becomes null,
// linhaDaLista no longer moves the record; a list over a dataset is still read again by
// atualizaListas, which looks at the grid's model.
void TF_Cadastro::poeModeloLista(QAbstractItemModel *modelo)
{
    // the view does not drop its old selection model (nor our connection to it): it goes here
    QItemSelectionModel *antiga = Grade1->selectionModel();
    Grade1->setModel(modelo);
    delete antiga;
    Grade::acompanhaModelo(Grade1);
    Grade::ajustaColunas(Grade1);
    delete m_modeloLista;
    m_modeloLista = nullptr;
}

// ---- states -------------------------------------------------------------------------------

void TF_Cadastro::aplicaEstado(Estado e)
{
    // The state is changed here alone, so the buttons and groups cannot drift from it. With direct
    // editing the groups and Gravar stay enabled while browsing, and the save then starts the edit
    // by itself. Editar stays enabled during an edit; pressing it drops the change and begins
    // again.
    m_estado = e;
    const bool nav = e == Estado::Navegando;
    const bool ro = m_somenteLeitura;
    const bool direta = m_cfg.comportamento.edicaoDireta;
    // The code selects which record to edit, so it is available only while browsing.
    if (DBZeros1)
        DBZeros1->setEnabled(nav);
    for (QGroupBox *g : std::as_const(m_grupos))
        g->setEnabled(!ro && (!nav || direta));
    Navegador1->setEnabled(nav);
    BtEditar->setEnabled(!ro);
    BtNovo->setEnabled((nav || direta) && !ro);
    BtGravar->setEnabled((!nav || direta) && !ro);
    BtCancelar->setEnabled(!nav && !ro);
    BtExcluir->setEnabled((e != Estado::Inserindo || direta) && !ro);
    BtFechar->setEnabled(nav || !m_cfg.comportamento.fecharTravado);
    atualizaContador();
}

void TF_Cadastro::atualizaContador()
{
    // A dataset that is closed without a read error leaves the counter blank. Row 3 of 120 shows
    // "3/120"; a failed read on a closed dataset shows "0/0 (não lido)", with the error in the
    // tooltip.
    if (!m_ds || (!m_ds->Active() && !m_ds->leituraFalhou())) {
        LbRegistro->clear();
        return;
    }
    QString texto =
        m_ds->Active() ? QStringLiteral("%1/%2").arg(m_ds->RecNo()).arg(m_ds->RecordCount()) : QStringLiteral("0/0");
    // rows that could not be read are not an empty table: the counter says so, and why
    if (m_ds->leituraFalhou())
        texto += QStringLiteral(" (não lido)");
    LbRegistro->setText(texto);
    LbRegistro->setToolTip(m_ds->leituraFalhou() ? m_ds->UltimoErro() : QString());
}

// Drops the unsaved change and returns to browsing. The callers use it before leaving the record,
// and it may be called with nothing pending; the state is applied even then, which brings the
// window back in line with the dataset.
void TF_Cadastro::cancelaPendente()
{
    if (m_ds && (m_ds->State() == Dataset::Editando || m_ds->State() == Dataset::Inserindo))
        m_ds->Cancel();
    aplicaEstado(Estado::Navegando);
}

// Puts the tables in code order, on the first show and whenever the code field gets the focus, so
// the arrows step through the codes. Datasets that are not a Tabela, and tables being edited or
// already in that order, are skipped.
void TF_Cadastro::ordenaPorCodigo()
{
    if (m_cfg.campoCodigo.isEmpty())
        return;
    for (Tabela *t : {qobject_cast<Tabela *>(m_ds.data()), m_cons.data()}) {
        if (!t || !t->Active() || t->State() != Dataset::Navegando
            || t->ordem().compare(m_cfg.campoCodigo, Qt::CaseInsensitive) == 0)
            continue;
        // The code is read before the order changes and searched again afterwards, so that
        // reordering does not leave the form on a different record.
        const QVariant atual = t->IsEmpty() ? QVariant() : t->FieldByName(m_cfg.campoCodigo).Value();
        t->defineOrdem(m_cfg.campoCodigo);
        if (!ValorVazio(atual))
            t->Locate(m_cfg.campoCodigo, atual);
    }
}

void TF_Cadastro::navega(Navegacao para)
{
    // Moving away discards the pending change; it is not saved and no question is asked.
    if (m_estado != Estado::Navegando)
        cancelaPendente();
    switch (para) {
    case Navegacao::Primeiro: m_ds->First(); break;
    case Navegacao::Anterior: m_ds->Prior(); break;
    case Navegacao::Proximo: m_ds->Next(); break;
    case Navegacao::Ultimo: m_ds->Last(); break;
    }
    if (DBZeros1)
        DBZeros1->setFocus();
}

// Takes the window to the row picked in the list and tells the grid whether the move is accepted.
bool TF_Cadastro::linhaDaLista(int linha)
{
    // a pending change is never carried to another record: the list stays on it
    if (!m_modeloLista || m_estado != Estado::Navegando)
        return false;
    m_modeloLista->vaiPara(linha);
    // When the list shows another dataset, moving its cursor does not move the register, so the
    // record is found there by its code. When both are the same dataset, vaiPara has already moved
    // it.
    if (m_modeloLista->dataset() != m_ds.data() && !m_cfg.campoCodigo.isEmpty()) {
        const QVariant c = m_modeloLista->dataset()->FieldByName(m_cfg.campoCodigo).Value();
        if (!ValorVazio(c))
            m_ds->Locate(m_cfg.campoCodigo, c);
    }
    return true;
}

void TF_Cadastro::atualizaListas()
{
    // what the list and the look-up cursor show is read again: a record saved or deleted here
    // is in them (or gone) as in the table
    QList<Dataset *> lidos;
    // The look-up table is often also the one in the grid, so the datasets already read are
    // remembered and each is read once. The register dataset is left out, and one in the middle of
    // an edit is not disturbed.
    auto releia = [&](Dataset *d) {
        if (!d || d == m_ds.data() || lidos.contains(d) || d->State() != Dataset::Navegando)
            return;
        lidos << d;
        d->Refresh();
    };
    releia(m_cons.data());
    if (auto *m = qobject_cast<ModeloDataset *>(Grade1->model()))
        releia(m->dataset());
}

// Keeps the starting value of each field with copies, for gravaComCopias to compare. It must run
// once the record is in edit or insert and before the user's values are written, or a rename would
// go unnoticed.
void TF_Cadastro::lembraValores()
{
    for (Propagacao &p : m_propagacoes)
        p.antigo = m_ds->FieldByName(p.campo).Value();
}

// Brings a control into view before focusing it, since a control on a hidden page cannot be typed
// in. A null control is accepted: controleDe gives null for a required field that has no control
// here.
void TF_Cadastro::focaControle(QWidget *controle)
{
    if (!controle)
        return;
    if (Cadastro->isAncestorOf(controle))
        PageControl1->setCurrentWidget(Cadastro);
    if (PageControl2)
        for (int i = 0; i < PageControl2->count(); ++i)
            if (PageControl2->widget(i)->isAncestorOf(controle))
                PageControl2->setCurrentIndex(i);
    controle->setFocus();
}

// Looks through the controls in binding order, on whatever page they are, and focaControle
// switches pages when needed. focaPrimeiroCampoDaAba differs in staying on the inner page already
// shown.
void TF_Cadastro::focaPrimeiroCampo()
{
    for (const auto &c : m_campos) {
        QWidget *w = c.second;
        if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            focaControle(w);
            return;
        }
    }
}

void TF_Cadastro::focaPrimeiroCampoDaAba()
{
    // Without inner tabs the whole form counts as the page. Controls hidden by mostraLinha are
    // passed over, and so are those Tab does not reach.
    QWidget *aba = PageControl2 ? PageControl2->currentWidget() : Cadastro;
    for (const auto &c : std::as_const(m_campos)) {
        QWidget *w = c.second;
        if (w && aba->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(aba) && (w->focusPolicy() & Qt::TabFocus)) {
            focaControle(w);
            return;
        }
    }
}

// The window's own focus order is tried first; Qt's default chain is used when it reports that it
// moved nothing.
bool TF_Cadastro::focusNextPrevChild(bool proximo)
{
    return OrdemFoco::avanca(this, proximo) || QDialog::focusNextPrevChild(proximo);
}

// ---- handlers -----------------------------------------------------------------------------

void TF_Cadastro::novoDoDataset()
{
    // Returns no result: callers learn whether the insert began by testing m_estado for Inserindo,
    // which is set only after Append succeeds.
    QString codigo;
    if (m_cfg.chave == ChaveNova::ContadorNoNovo) {
        // the code is taken (and kept) before anything is appended
        QString erro;
        codigo = TomaCodigo(m_ds->conexao(), m_cfg.contador, &erro);
        if (codigo.isEmpty()) {
            Mensagens::erro(m_cfg.mensagemSemCodigo.isEmpty() ? erro : m_cfg.mensagemSemCodigo + u'\n' + erro, this);
            return;
        }
    }
    if (!m_ds->Append()) {
        Mensagens::erro(m_ds->UltimoErro(), this);
        return;
    }
    aplicaEstado(Estado::Inserindo);
    // With Contador the form shows only zeros, "000000" for six digits, and the real code is taken
    // on saving. ContadorNoNovo already has its code, and MaiorMaisUm shows a proposal that is
    // kept for the save.
    if (m_cfg.chave == ChaveNova::Contador) {
        m_ds->FieldByName(m_cfg.campoCodigo).setAsString(QString(m_cfg.digitos, u'0'));
    } else if (m_cfg.chave == ChaveNova::ContadorNoNovo) {
        m_ds->FieldByName(m_cfg.campoCodigo).setAsString(codigo);
    } else if (m_cfg.chave == ChaveNova::MaiorMaisUm) {
        m_codigoProposto = proximoCodigoMaior();
        m_ds->FieldByName(m_cfg.campoCodigo).setAsString(m_codigoProposto);
    }
    // Defaults are written after the code and in the order they were registered, so the last one
    // given for a field prevails.
    for (const auto &p : std::as_const(m_padroes))
        m_ds->FieldByName(p.first).setValue(p.second);
}

void TF_Cadastro::BtNovoClick()
{
    if (m_somenteLeitura)
        return;
    cancelaPendente();
    PageControl1->setCurrentWidget(Cadastro);
    if (PageControl2)
        PageControl2->setCurrentIndex(0);
    novoDoDataset();
    if (m_estado != Estado::Inserindo)
        return;
    // the first field gets the focus unless the register's defaults put it elsewhere
    focaPrimeiroCampo();
    novoRegistro();
    // Comes after novoRegistro, so that values the register sets on a new record count as its
    // starting values and not as a rename.
    lembraValores();
}

// Gives the code after the greatest one: "00041" leads to 42, filled to the configured digits. An
// empty table gives no number, so the proposal is 0, as it is when the query fails or the code is
// not numeric.
QString TF_Cadastro::proximoCodigoMaior()
{
    qint64 n = 0;
    QSqlQuery q(m_ds->db());
    if (q.exec(m_cfg.sqlMaiorCodigo) && q.next()) {
        bool ok = false;
        const qint64 maior = q.value(0).toString().trimmed().toLongLong(&ok);
        if (ok)
            n = maior + 1;
    }
    return ZerosEsquerda(QString::number(n), m_cfg.digitos);
}

// Puts the record whose code is in the form into edit, or the current record when the register has
// no code field. It returns true only once the dataset is in edit and the window's state follows
// it.
bool TF_Cadastro::inicioEdicao()
{
    if (m_somenteLeitura)
        return false;
    if (!m_cfg.campoCodigo.isEmpty()) {
        // The text is read before anything is cancelled, because cancelling reloads the form and
        // may change what the code field shows.
        const QString codigo = DBZeros1 ? DBZeros1->text() : QString();
        Dataset *busca = m_cons ? static_cast<Dataset *>(m_cons.data()) : m_ds.data();
        // When the search runs on the register dataset itself, the pending change must go first,
        // as Locate moves the cursor. A separate look-up table can be searched with the change
        // still open.
        if (busca == m_ds.data())
            cancelaPendente();
        const bool achou = !codigo.isEmpty() && busca->Locate(m_cfg.campoCodigo, codigo);
        if (!achou) {
            Mensagens::avisa(QStringLiteral("O Código ") + codigo + QStringLiteral(" não foi encontrado"), this);
            cancelaPendente();
            return false;
        }
        cancelaPendente();
        // Finding the code in the look-up table is not enough: the register must stand on the same
        // record before Edit, or another one would be changed.
        if (busca != m_ds.data() && !m_ds->Locate(m_cfg.campoCodigo, codigo)) {
            Mensagens::avisa(QStringLiteral("O Código ") + codigo + QStringLiteral(" não foi encontrado"), this);
            return false;
        }
    } else {
        cancelaPendente();
        if (m_ds->IsEmpty()) {
            Mensagens::avisa(QStringLiteral("O Código  não foi encontrado"), this);
            return false;
        }
    }
    if (!m_ds->Edit()) {
        Mensagens::erro(m_ds->UltimoErro(), this);
        return false;
    }
    aplicaEstado(Estado::Editando);
    lembraValores();
    if (m_cfg.comportamento.editarMostraCadastro)
        PageControl1->setCurrentWidget(Cadastro);
    return true;
}

bool TF_Cadastro::iniciaEdicaoDireta()
{
    // what the form shows was typed over the record in browse state: it is written again once
    // the record is in editing (or appended), whose signals bring the stored values back
    QList<QPair<int, QVariant>> mostrados;
    for (const auto &c : std::as_const(m_campos)) {
        // Controls without a field, or whose field is not in the model, have no column to write to
        // and are left out.
        const int col = c.first.isEmpty() || !c.second ? -1 : m_modeloCampos->coluna(c.first);
        if (col >= 0)
            mostrados.append({col, valorDoControle(c.second)});
    }
    if (m_ds->IsEmpty()) {
        novoDoDataset();
        if (m_estado != Estado::Inserindo)
            return false;
    } else {
        if (!m_ds->Edit()) {
            Mensagens::erro(m_ds->UltimoErro(), this);
            return false;
        }
        aplicaEstado(Estado::Editando);
    }
    // The old values are kept before the typed ones are written back below; in the reverse order a
    // rename made by direct editing would look like no change.
    lembraValores();
    // An inserted record sits on a row of its own, so its index comes from linhaInsercao and not
    // from the current row.
    const int linha = m_ds->State() == Dataset::Inserindo ? m_ds->linhaInsercao() : m_ds->linhaAtual();
    for (const auto &m : std::as_const(mostrados))
        m_modeloCampos->setData(m_modeloCampos->index(linha, m.first), m.second);
    return true;
}

void TF_Cadastro::BtEditarClick() { inicioEdicao(); }

// Every bound control holds a value its field takes: a date that exists, a text that converts
// to the field's type. What reached a control past its own checks (pasted, set by assistive
// technology) is refused here, naming the field, rather than written as empty.
bool TF_Cadastro::confereControles()
{
    // Runs before the mapper submits, in binding order, and stops at the first refusal with the
    // focus on that control. An empty message from ValorRecusado means the value is accepted.
    for (const auto &[campo, controle] : std::as_const(m_campos)) {
        if (!controle || campo.isEmpty() || m_modeloCampos->coluna(campo) < 0)
            continue;
        const QString mensagem = ValorRecusado(controle, m_ds->FieldByName(campo).tipo());
        if (!mensagem.isEmpty()) {
            Mensagens::avisa(mensagem, this);
            focaControle(controle);
            return false;
        }
    }
    return true;
}

// Saves the record and tells whether it was saved. When a check or the save refuses after editing
// has begun, the state is left alone, so the typed values stay for correction; closeEvent relies
// on the false result to keep the window open.
bool TF_Cadastro::BtGravarClick()
{
    if (m_somenteLeitura)
        return false;
    if (m_estado == Estado::Navegando && (!m_cfg.comportamento.edicaoDireta || !iniciaEdicaoDireta()))
        return false;
    PageControl1->setCurrentWidget(Cadastro);
    if (PageControl2)
        PageControl2->setCurrentIndex(0);
    if (!confereControles())
        return false;
    // The rules below read the dataset, not the controls, so the form has to be submitted before
    // them.
    m_mapa->submit();
    for (const auto &r : std::as_const(m_exigidos)) {
        if (ValorVazio(m_ds->FieldByName(r.first).Value())) {
            Mensagens::avisa(r.second, this);
            focaControle(controleDe(r.first));
            return false;
        }
    }
    if (!validaGravacao())
        return false;
    // Remembered now because aplicaEstado resets the state after the save, and aposGravar still
    // needs to know whether this was a new record.
    const bool inclusao = m_estado == Estado::Inserindo;
    if (!inclusao && !m_cfg.mensagemAlteracao.isEmpty())
        Mensagens::informa(m_cfg.mensagemAlteracao, this);
    // The number is taken after the checks have passed, so a save refused by them uses up no code.
    if (inclusao && m_cfg.chave == ChaveNova::Contador) {
        // the counter is taken (and kept) before the record is saved
        QString erro;
        const QString codigo = TomaCodigo(m_ds->conexao(), m_cfg.contador, &erro);
        if (codigo.isEmpty()) {
            Mensagens::erro(erro, this);
            return false;
        }
        m_ds->FieldByName(m_cfg.campoCodigo).setAsString(codigo);
    } else if (inclusao && m_cfg.chave == ChaveNova::MaiorMaisUm) {
        // The proposed code is written again, replacing whatever the field came to hold while the
        // form was open.
        m_ds->FieldByName(m_cfg.campoCodigo).setAsString(m_codigoProposto);
    }
    if (!gravaComCopias()) {
        Mensagens::erro(m_erro, this);
        return false;
    }
    // The lists are read again before aposGravar, so the register's own step finds them with the
    // saved record.
    aplicaEstado(Estado::Navegando);
    atualizaListas();
    aposGravar(inclusao);
    if (DBZeros1)
        DBZeros1->setFocus();
    return true;
}

bool TF_Cadastro::numaTransacao(const std::function<bool()> &passos)
{
    // One transaction: a savepoint of the record's own edit transaction while it holds its row
    // lock (the Post or Delete among the steps commits the whole), or a transaction of its own.
    // The steps write on m_ds->dbGravacao(); a failed step undoes all the steps.
    Transacao t(m_ds->dbGravacao());
    if (!t.ok()) {
        m_erro = t.erro();
        return false;
    }
    // Leaving without a commit is what undoes the steps. m_erro must have been set by the step
    // that failed, since callers show it.
    if (!passos())
        return false;
    if (!t.commit()) {
        m_erro = t.erro();
        // By now a Post or Delete among the steps may have changed the dataset's rows, so they are
        // read again to match what the database kept.
        m_ds->Refresh();
        return false;
    }
    return true;
}

// Posts the record and, when a tracked field has changed, rewrites its copies along with it. On
// failure m_erro holds the reason and nothing is shown here.
bool TF_Cadastro::gravaComCopias()
{
    QList<const Propagacao *> mudaram;
    for (const Propagacao &p : std::as_const(m_propagacoes)) {
        const QVariant novo = m_ds->FieldByName(p.campo).Value();
        // A change from "A" to "B" runs the statements. With exigeAntigo set, a value that was
        // empty before, as in a new record, is skipped because there are no copies to find.
        if (ValorMudou(p.antigo, novo) && !(p.exigeAntigo && ValorVazio(p.antigo)))
            mudaram << &p;
    }
    auto grava = [this] {
        if (m_ds->Post())
            return true;
        m_erro = m_ds->UltimoErro();
        return false;
    };
    // With nothing to rewrite, the dataset's own Post is enough and no further transaction is
    // opened.
    if (mudaram.isEmpty())
        return grava();
    // the copies and the record in one transaction
    return numaTransacao([&] {
        for (const Propagacao *p : std::as_const(mudaram)) {
            const QVariant novo = m_ds->FieldByName(p->campo).Value();
            for (const QString &sql : p->sqls) {
                QSqlQuery q(m_ds->dbGravacao());
                bool ok = q.prepare(sql);
                if (ok) {
                    // In "UPDATE X SET Nome = :novo WHERE Nome = :antigo AND Tipo = :Tipo", the
                    // first two come from the rename and :Tipo from the record's current value.
                    // Case is ignored for novo and antigo; a name that matches no field is bound
                    // as null.
                    ligaParametros(q, sql, [&](const QString &nome) {
                        if (nome.compare(QLatin1String("novo"), Qt::CaseInsensitive) == 0)
                            return novo;
                        if (nome.compare(QLatin1String("antigo"), Qt::CaseInsensitive) == 0)
                            return p->antigo;
                        const Campo c = m_ds->FindField(nome);
                        return c ? c.Value() : QVariant();
                    });
                    ok = q.exec();
                }
                // a copy that cannot be rewritten stops the save only where the copies must follow
                if (!ok && p->obrigatorias) {
                    m_erro = MensagemBanco(q.lastError());
                    return false;
                }
            }
        }
        // The record is posted last, inside the same transaction, so a refused Post also takes
        // back the copies already rewritten.
        return grava();
    });
}

// Deletes the record together with rows that depend on it, given as statements run in order before
// the record itself. Either the whole goes or nothing does, and erro, when given, receives the
// reason.
bool TF_Cadastro::excluiComDependentes(const QList<Instrucao> &dependentes, QString *erro)
{
    // the record's row lock opens the transaction that holds the whole delete
    const bool jaEditando = m_ds->State() == Dataset::Editando;
    // An edit already open is used as it is and left open on failure; one started here is
    // cancelled if the delete fails, so the row does not stay locked.
    if (!jaEditando && !m_ds->Edit()) {
        if (erro)
            *erro = m_ds->UltimoErro();
        return false;
    }
    const bool ok = numaTransacao([&] {
        for (const Instrucao &i : dependentes) {
            QSqlQuery q(m_ds->dbGravacao());
            bool certo = q.prepare(i.sql);
            // Keys are bound as they come, so they must carry the colon; ligaParametros adds it,
            // this loop does not.
            for (auto it = i.valores.cbegin(); certo && it != i.valores.cend(); ++it)
                q.bindValue(it.key(), it.value());
            if (!certo || !q.exec()) {
                m_erro = MensagemBanco(q.lastError());
                return false;
            }
        }
        if (m_ds->Delete())
            return true;
        m_erro = m_ds->UltimoErro();
        return false;
    });
    if (!ok) {
        if (!jaEditando && m_ds->State() == Dataset::Editando)
            m_ds->Cancel();
        if (erro)
            *erro = m_erro;
    }
    return ok;
}

void TF_Cadastro::BtCancelarClick()
{
    PageControl1->setCurrentWidget(Cadastro);
    cancelaPendente();
    // The controls are reloaded after the dataset has cancelled; done earlier, they would show the
    // values being dropped.
    m_mapa->revert();
    if (DBZeros1)
        DBZeros1->setFocus();
}

// False means the delete must not go on, for one of two reasons: recusado is true when a rule
// forbids it, with the rule's message in m_erro, and false when a query could not run, with the
// database's message there.
bool TF_Cadastro::verificaExclusoes(bool &recusado)
{
    recusado = false;
    const QVariant codigo = m_cfg.campoCodigo.isEmpty() ? QVariant() : m_ds->FieldByName(m_cfg.campoCodigo).Value();
    for (const Verificacao &v : std::as_const(m_verificacoes)) {
        QSqlQuery q(m_ds->db());
        bool ok = q.prepare(v.sql);
        if (ok) {
            // Any parameter name in the statement receives the record's code, so the registers may
            // name it as they like.
            ligaParametros(q, v.sql, [&](const QString &) { return codigo; });
            ok = q.exec();
        }
        if (!ok) {
            m_erro = MensagemBanco(q.lastError());
            return false;
        }
        // The first column of the first row decides: a count of 3 refuses the delete, while 0 or
        // no row at all goes on to the next check.
        if (q.next() && q.value(0).toInt() >= 1) {
            recusado = true;
            m_erro = v.mensagem;
            return false;
        }
    }
    return true;
}

QString TF_Cadastro::perguntaExclusao() { return QStringLiteral("Confirma a eliminação do Registro?"); }

// The plain delete of one record. It reports through the result and erro just as
// excluiComDependentes does, so a register can use that one in its place.
bool TF_Cadastro::excluiRegistro(QString *erro)
{
    if (m_ds->Delete())
        return true;
    if (erro)
        *erro = m_ds->UltimoErro();
    return false;
}

void TF_Cadastro::BtExcluirClick()
{
    if (m_somenteLeitura)
        return;
    if (m_cfg.comportamento.exclusaoExigeRegistro && (m_estado == Estado::Inserindo || !m_ds->Active() || m_ds->IsEmpty()))
        return;
    const QString pergunta = perguntaExclusao();
    // An empty question means no confirmation is asked and the delete goes straight to the checks.
    if (!pergunta.isEmpty() && !Mensagens::pergunta(pergunta, this))
        return;
    bool recusado = false;
    if (!verificaExclusoes(recusado)) {
        // a check that could not run refuses the delete as well
        Mensagens::avisa(recusado || m_cfg.mensagemFalhaExclusao.isEmpty() ? m_erro : m_cfg.mensagemFalhaExclusao,
                         this);
        if (!recusado && !m_cfg.mensagemFalhaExclusao.isEmpty())
            PageControl1->setCurrentWidget(Cadastro);
        return;
    }
    if (!podeExcluir())
        return;
    PageControl1->setCurrentWidget(Cadastro);
    QString erro;
    if (!excluiRegistro(&erro)) {
        Mensagens::erro(m_cfg.mensagemFalhaExclusao.isEmpty() ? erro : m_cfg.mensagemFalhaExclusao, this);
        // The failed delete may have left the dataset in edit, so the window takes its state from
        // the dataset instead of assuming it is browsing.
        aplicaEstado(m_ds->State() == Dataset::Editando ? Estado::Editando : Estado::Navegando);
        PageControl1->setCurrentWidget(Cadastro);
        if (DBZeros1)
            DBZeros1->setEnabled(true);
        return;
    }
    aplicaEstado(Estado::Navegando);
    atualizaListas();
}

void TF_Cadastro::BtFecharClick() { close(); }

// Goes to the list, dropping a pending change. If another page was showing, the switch also runs
// entrouNaLista, which clears the search; pressed on the list itself, the key leaves the search
// text as it is.
void TF_Cadastro::TeclaF2()
{
    if (!m_cfg.comportamento.temF2)
        return;
    cancelaPendente();
    PageControl1->setCurrentWidget(Consulta);
    if (m_pesquisa)
        m_pesquisa->setFocus();
    else
        Grade1->setFocus();
}

// Resets the search each time the list page is entered, and drops a pending change when the
// register is set to restart its list.
void TF_Cadastro::entrouNaLista()
{
    if (m_cfg.comportamento.temF2 && m_cfg.comportamento.listaReinicia)
        cancelaPendente();
    if (!m_pesquisa)
        return;
    const QString texto = m_pesquisa->text();
    const int opcao = opcaoPesquisa();
    // Clearing the text and restoring the option would each emit a signal. The flag silences them,
    // and one pesquisaMudou follows if something really changed: "ANA" cleared emits once, while
    // an empty text with the default option emits nothing.
    m_reiniciandoPesquisa = true;
    m_pesquisa->clear();
    if (!m_opcoesPesquisa.isEmpty())
        m_opcoesPesquisa[m_opcaoPadrao]->setChecked(true);
    m_reiniciandoPesquisa = false;
    if (!texto.isEmpty() || opcao != opcaoPesquisa())
        emit pesquisaMudou();
    m_pesquisa->setFocus();
}

void TF_Cadastro::Grade1DblClick() { PageControl1->setCurrentWidget(Cadastro); }

// ---- window events ------------------------------------------------------------------------

void TF_Cadastro::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The first-time setup waits for the show so that the register has finished adding its
    // controls. aoMostrar runs on each show made by the program, but not on those from the window
    // system, such as a restore after minimising.
    if (!m_mostrada) {
        m_mostrada = true;
        primeiroEstado();
    }
    if (!e->spontaneous())
        aoMostrar();
}

void TF_Cadastro::primeiroEstado()
{
    if (m_cfg.comportamento.encolheEmTelaEstreita)
        if (const QScreen *tela = screen(); tela && tela->geometry().width() < 800)
            resize(width() * 5 / 6, height() * 5 / 6);
    PageControl1->setCurrentWidget(Cadastro);
    if (PageControl2)
        PageControl2->setCurrentIndex(0);
    // The dataset may already be in edit or insert when the window opens, so its state is taken
    // over instead of being reset to browsing.
    aplicaEstado(m_ds->State() == Dataset::Editando ? Estado::Editando
                 : m_ds->State() == Dataset::Inserindo ? Estado::Inserindo
                                                       : Estado::Navegando);
    instalaFiltro();
    // Ordering can move the cursor, so it comes before the mapper is positioned on the current
    // record.
    ordenaPorCodigo();
    m_modeloCampos->posicionaMapeador(m_mapa);
    if (DBZeros1)
        DBZeros1->setFocus();
}

void TF_Cadastro::closeEvent(QCloseEvent *e)
{
    if (m_estado != Estado::Navegando) {
        // A failed save keeps the window open with the change intact. With any other setting of
        // aoFechar the change is dropped without a question.
        if (m_cfg.comportamento.aoFechar == AoFechar::Grava && !BtGravarClick()) {
            e->ignore();
            return;
        }
        // a change left pending by a closed window would hold its row: it is dropped
        cancelaPendente();
    }
    QDialog::closeEvent(e);
}

void TF_Cadastro::keyPressEvent(QKeyEvent *e)
{
    // Escape left over by the controls does not close a register
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TF_Cadastro::instalaFiltro()
{
    // May be repeated whenever controls are added: installing the same filter on an object again
    // does not make it run twice. findChildren reaches nested and hidden widgets too.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Sees the events of the window and its controls before they do. Returning true consumes the key;
// false lets it go on to the control.
bool TF_Cadastro::eventFilter(QObject *alvo, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (alvo == DBZeros1)
            ordenaPorCodigo();
        else if (alvo == Grade1 && m_cfg.comportamento.temF2 && m_cfg.comportamento.listaReinicia && m_estado != Estado::Navegando)
            cancelaPendente();
        // Focus events are only watched, not consumed, or the control would not learn that it has
        // the focus.
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(alvo);
    // Lists dropped down by a combo box and dialogs opened from here are children with a window of
    // their own; their keys are left to them.
    if (!w || w->window() != this)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    for (const Atalho &a : std::as_const(m_atalhos)) {
        if (a.tecla == k->key() && (!a.alvo || a.alvo == w)) {
            a.acao();
            return true;
        }
    }
    switch (k->key()) {
    case Qt::Key_F2:
        if (!m_cfg.comportamento.temF2)
            return false;
        TeclaF2();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (w == DBZeros1) {
            // Enter on the code opens that record for editing. The key is consumed even when the
            // edit is refused, so it does not also move the focus.
            if (!m_somenteLeitura && inicioEdicao())
                focaPrimeiroCampo();
            return true;
        }
        if (m_pesquisa && w == m_pesquisa) {
            Grade1->setFocus();
            return true;
        }
        if (w == Grade1 && m_cfg.comportamento.enterNaListaAbre) {
            Grade1DblClick();
            // The double-click handler may have left the list page showing, so the focus goes to
            // the code only if the form is really in view.
            if (DBZeros1 && PageControl1->currentWidget() == Cadastro)
                DBZeros1->setFocus();
            return true;
        }
        // a focused button is pressed, a multi-line text keeps its line break, the rest moves on
        return Teclas::enter(this, w);
    default:
        return false;
    }
}
