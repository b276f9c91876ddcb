/*
 * Runs the window that edits one student's school history, one series, year or EJA stage at a
 * time. abre settles the student, BtEditarClick turns the checked mode and the list row into
 * m_visao, and leVisao reads the rows of that view into Linhas, the model behind Grade1. Typed
 * changes stay in Linhas until salva writes the changed cells in one transaction. Loading replaces
 * the rows, so the paths that switch view, add, delete or build a year go through salva first.
 * Those operations then write straight to the database and come back through BtEditarClick to show
 * what is stored.
 */
#include "EditorHistorico.h"

#include "CabecalhoAnoHistorico.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "ControlesVinculados.h"
#include "DelegadoLinhas.h"
#include "Dm_Base.h"
#include "EntradaHistorico.h"
#include "EscolhaAlunoHistorico.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "ModeloLinhas.h"
#include "MontaHistorico.h"
#include "PaineisHistorico.h"
#include "Tela.h"
#include "Transacao.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

using namespace SeriesHistorico;
using EntradaHistorico::inteiro;
using EntradaHistorico::inteiroOuAvisa;
using EntradaHistorico::textoOuNulo;

namespace {

// Where a row of the view keeps what the grid does not show: after the 57 grid columns, the
// subject's code and the year header.
enum Extra { CDisciplina = 57, CAno, CEstabelecimento, CCidade, CEstado, CResultado, CDiasLetivos, CSerie };
// The order must follow the Extra enum: leVisao joins these names after colunasGrade(), so with 57
// grid names "Disciplina" lands at 57, "Ano" at 58 and "Serie" at 64. Adding a name in one place
// without the other shifts every header value after it.
const QStringList Extras{QStringLiteral("Disciplina"),  QStringLiteral("Ano"),    QStringLiteral("Estabelecimento"),
                         QStringLiteral("Cidade"),      QStringLiteral("Estado"), QStringLiteral("Resultado"),
                         QStringLiteral("DiasLetivos"), QStringLiteral("Serie")};

// Meant for names of colunasGrade() only. The "Serie" entry of Extras would pass this test too,
// though it is not a mark.
bool colunaDeNota(const QString &nome)
{
    return nome.startsWith(QLatin1String("Serie")) || nome.startsWith(QLatin1String("EJA"));
}

// The title comes from the prefix of the column name, and whatever matches none of the tests is an
// absence column. Many columns therefore share a title; aplicaColunas keeps the ones outside the
// view hidden.
QString tituloDaColuna(const QString &nome)
{
    if (nome == QLatin1String("Disciplina1"))
        return QStringLiteral("Disciplinas");
    if (colunaDeNota(nome))
        return QStringLiteral("Nota Final");
    if (nome.startsWith(QLatin1String("AD")))
        return QStringLiteral("A.D.");
    if (nome.startsWith(QLatin1String("CH")))
        return QStringLiteral("C.H.");
    return QStringLiteral("Faltas");
}

// The grid's columns: the subject (not edited here), the marks (any text of up to 10
// characters, "," typed becoming "."), and whole numbers.
QList<ModeloLinhas::Coluna> colunasDaGrade()
{
    using C = ModeloLinhas::Coluna;
    // Position i in colunasGrade() is at once the column of the grid and the field index in a
    // row's values. leVisao, salva and the row panel rely on these being the same number.
    QList<C> r;
    const QStringList nomes = colunasGrade();
    for (int i = 0; i < nomes.size(); ++i) {
        C c;
        c.titulo = tituloDaColuna(nomes[i]);
        c.campo = i;
        // The subject is added before the editable flag is set, which is what makes a double click
        // on it open the row panel instead of an editor.
        if (i == 0) {
            r << c;
            continue;
        }
        c.tipo = C::Numero;
        c.editavel = true;
        if (colunaDeNota(nomes[i])) {
            c.tamanho = 10;
            c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            // A mark is kept as text and is not checked to be a number, so an entry that is not
            // numeric is accepted up to its 10 characters.
            c.confere = [](const QString &t) {
                if (t.size() > 10)
                    return ModeloLinhas::ValorDigitado::recusa(
                        QStringLiteral("A nota pode ter no máximo 10 caracteres."));
                return ModeloLinhas::ValorDigitado::aceita(textoOuNulo(t));
            };
        } else {
            // The title is copied into the checker because the checker runs when a cell is edited,
            // long after this loop's c is gone.
            const QString titulo = c.titulo;
            c.tamanho = 9;
            c.confere = [titulo](const QString &t) {
                // An emptied cell becomes a null of type int, which is not the same as 0: clearing
                // "12" stores no value, while typing 0 stores zero.
                if (t.trimmed().isEmpty())
                    return ModeloLinhas::ValorDigitado::aceita(QVariant(QMetaType::fromType<int>()));
                const std::optional<int> v = inteiro(t);
                return v ? ModeloLinhas::ValorDigitado::aceita(*v)
                         : ModeloLinhas::ValorDigitado::recusa(titulo + QStringLiteral(" deve ser um número inteiro"));
            };
        }
        r << c;
    }
    return r;
}

// Rounded to the nearest whole number, halves to the even one.
int arredondaPar(double v) { return int(std::nearbyint(v)); }

// Read-only but focusable by click, so the text can be selected and copied while Tab skips the
// box.
QLineEdit *caixaLeitura(const QString &nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

// The list starts without a current row; abre picks one, or the user does.
QListWidget *lista(const QString &nome, const QStringList &itens, const QString &acessivel, QWidget *pai)
{
    auto *l = new QListWidget(pai);
    l->setObjectName(nome);
    l->addItems(itens);
    l->setAccessibleName(acessivel);
    l->setMaximumWidth(120);
    return l;
}

// A panel shown over the window when asked for: framed, with its caption line.
QVBoxLayout *painelFlutuante(QFrame *&painel, const QString &nome, const QString &titulo, QWidget *pai)
{
    // The reference parameter sets the window's own member. The frame is a child of the window but
    // joins no layout, so the caller gives it a geometry and raises it above its siblings.
    painel = new QFrame(pai);
    painel->setObjectName(nome);
    painel->setFrameShape(QFrame::Box);
    // Without its own background the widgets underneath would show through the panel.
    painel->setAutoFillBackground(true);
    // Hidden explicitly, since otherwise a child frame appears together with its window.
    painel->hide();
    auto *l = new QVBoxLayout(painel);
    l->addWidget(Tela::titulo(titulo, painel));
    return l;
}

QPushButton *botao(const QString &texto, const QString &nome, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // Qt makes push buttons in a dialog auto-default, so Enter in a field could press one of them.
    // Turning that off leaves Enter to the field or the grid.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the widgets first, then the connections, then the starting state. No student is loaded
// here: aoMostrar calls abre when the window is shown, so until then m_aluno and m_visao have
// nothing to show.
TF_Historico1::TF_Historico1(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_Historico1"));
    setWindowTitle(QStringLiteral("Histórico escolar"));
    auto *raiz = new QVBoxLayout(this);
    Panel2 = Tela::titulo(QStringLiteral("Histórico Escolar - Ensino Fundamental"), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    raiz->addWidget(Panel2);
    Panel6 = new QLabel(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    raiz->addWidget(Panel6);

    auto *corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    // mode, position and the window's buttons
    auto *esquerda = new QVBoxLayout;
    auto *curso = new QGroupBox(QStringLiteral("Curso"), this);
    auto *lc = new QVBoxLayout(curso);
    RadioButton1 = new QRadioButton(QStringLiteral("Série"), curso);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Ano"), curso);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("EJA"), curso);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    // Agrees with modo(), which falls back to Modo::Serie, so the list visible at the start is
    // Lista2.
    RadioButton1->setChecked(true);
    // The numbers of lists and radio buttons cross: Lista1 goes with RadioButton2 (Ano) and Lista2
    // with RadioButton1 (Série). listaDoModo holds the pairing.
    Lista1 = lista(QStringLiteral("Lista1"), itensLista(Modo::Ano), QStringLiteral("Ano"), curso);
    Lista2 = lista(QStringLiteral("Lista2"), itensLista(Modo::Serie), QStringLiteral("Série"), curso);
    Lista3 = lista(QStringLiteral("Lista3"), itensLista(Modo::Eja), QStringLiteral("Etapa EJA"), curso);
    for (QWidget *w :
         std::initializer_list<QWidget *>{RadioButton1, RadioButton2, RadioButton3, Lista2, Lista1, Lista3})
        lc->addWidget(w);
    esquerda->addWidget(curso, 1);
    BtEditar = botao(QStringLiteral("Editar Histórico"), QStringLiteral("BtEditar"), this);
    BtGravar = botao(QStringLiteral("Gravar Edição"), QStringLiteral("BtGravar"), this);
    BtCancelar = botao(QStringLiteral("Cancelar Edição"), QStringLiteral("BtCancelar"), this);
    BitBtn2 = botao(QStringLiteral("Excluir"), QStringLiteral("BitBtn2"), this);
    BitBtn8 = botao(QStringLiteral("Observações"), QStringLiteral("BitBtn8"), this);
    BitBtn12 = botao(QStringLiteral("Monta\nAno/Escola"), QStringLiteral("BitBtn12"), this);
    BitBtn10 = botao(QStringLiteral("Selecionar aluno"), QStringLiteral("BitBtn10"), this);
    BtFechar = botao(QStringLiteral("Fechar"), QStringLiteral("BtFechar"), this);
    BitBtn2->setAccessibleName(QStringLiteral("Excluir o ano da série"));
    BitBtn12->setAccessibleName(QStringLiteral("Monta Ano/Escola"));
    for (QPushButton *b : {BtEditar, BtGravar, BtCancelar, BitBtn2, BitBtn8, BitBtn12, BitBtn10, BtFechar})
        esquerda->addWidget(b);
    corpo->addLayout(esquerda);

    // the view
    auto *centro = new QVBoxLayout;
    Panel8 = new QLabel(QStringLiteral("EDITANDO"), this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    QFont f = Panel8->font();
    f.setBold(true);
    Panel8->setFont(f);
    centro->addWidget(Panel8);
    auto *cab = new QGridLayout;
    // Puts a label at the given column and its box in the next one, so boxes fall in columns 1 and
    // 3, the two that are given stretch below, and column 4 is left for BitBtn3.
    auto cabecalho = [&](QLineEdit *&e, const QString &nome, const QString &rotulo, int linha, int coluna) {
        e = caixaLeitura(nome, this);
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(e);
        cab->addWidget(l, linha, coluna);
        cab->addWidget(e, linha, coluna + 1);
    };
    cabecalho(EdEstabelecimento, QStringLiteral("EdEstabelecimento"), QStringLiteral("Unidade Escolar"), 0, 0);
    cabecalho(EdAno, QStringLiteral("EdAno"), QStringLiteral("Ano"), 0, 2);
    cabecalho(EdCidade, QStringLiteral("EdCidade"), QStringLiteral("Cidade"), 1, 0);
    cabecalho(EdEstado, QStringLiteral("EdEstado"), QStringLiteral("Estado"), 1, 2);
    cabecalho(EdResultado, QStringLiteral("EdResultado"), QStringLiteral("Resultado"), 2, 0);
    cabecalho(EdDiasLetivos, QStringLiteral("EdDiasLetivos"), QStringLiteral("Dias letivo"), 2, 2);
    cab->setColumnStretch(1, 3);
    cab->setColumnStretch(3, 1);
    for (QLineEdit *e : {EdEstabelecimento, EdCidade, EdResultado})
        e->setMinimumWidth(220);
    for (QLineEdit *e : {EdAno, EdEstado, EdDiasLetivos})
        e->setMinimumWidth(80);
    BitBtn3 = botao(QStringLiteral("Registra Unidade Escolar"), QStringLiteral("BitBtn3"), this);
    cab->addWidget(BitBtn3, 0, 4);
    centro->addLayout(cab);

    Linhas = new ModeloLinhas(colunasDaGrade(), this);
    Grade1 = new QTableView(this);
    Grade1->setObjectName(QStringLiteral("Grade1"));
    Grade1->setAccessibleName(QStringLiteral("Disciplinas do histórico"));
    Grade1->setModel(Linhas);
    Grade1->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grade1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    Grade1->verticalHeader()->hide();
    // When avanca reports that it did not move on, focus goes to the subject field so that another
    // subject can be entered from the keyboard.
    Grade1->setItemDelegate(new DelegadoLinhas(Grade1, [this] {
        if (!DelegadoLinhas::avanca(Grade1))
            Db1->setFocus();
    }));
    centro->addWidget(Grade1, 1);

    // a subject to add
    auto *entrada = new QGridLayout;
    Db1 = CampoDisciplina(conexao, {}, {}, this, false);
    Db1->setObjectName(QStringLiteral("Db1"));
    Db1->Edit->setAccessibleName(QStringLiteral("Disciplina"));
    CargaCH = new QLineEdit(QStringLiteral("0"), this);
    CargaCH->setObjectName(QStringLiteral("CargaCH"));
    CargaCH->setMaxLength(9);
    EditNota = new QLineEdit(QStringLiteral("0,0"), this);
    EditNota->setObjectName(QStringLiteral("EditNota"));
    EditNota->setMaxLength(10);
    VirgulaViraPonto(EditNota);
    RxAD = new QDoubleSpinBox(this);
    RxAD->setObjectName(QStringLiteral("RxAD"));
    RxFalta = new QDoubleSpinBox(this);
    RxFalta->setObjectName(QStringLiteral("RxFalta"));
    // Two decimals can be typed, but BitBtn1Click rounds both values to whole numbers before
    // storing them. The lower bound of 0 rules out negative counts.
    for (QDoubleSpinBox *s : {RxAD, RxFalta}) {
        s->setDecimals(2);
        s->setRange(0, 99999);
    }
    auto rotulo = [this](const QString &t, QWidget *buddy) {
        auto *l = new QLabel(t, this);
        l->setBuddy(buddy);
        return l;
    };
    LbRxAD = rotulo(QStringLiteral("Aulas Dadas"), RxAD);
    LbRxFalta = rotulo(QStringLiteral("Faltas"), RxFalta);
    BitBtn1 = botao(QStringLiteral("Adicionar"), QStringLiteral("BitBtn1"), this);
    BitBtn9 = botao(QStringLiteral("Excluir"), QStringLiteral("BitBtn9"), this);
    BitBtn9->setAccessibleName(QStringLiteral("Excluir disciplina"));
    entrada->addWidget(rotulo(QStringLiteral("Disciplina"), Db1->Edit), 0, 0);
    entrada->addWidget(Db1, 0, 1, 1, 5);
    entrada->addWidget(rotulo(QStringLiteral("C.H."), CargaCH), 1, 0);
    entrada->addWidget(CargaCH, 1, 1);
    entrada->addWidget(rotulo(QStringLiteral("Média Final"), EditNota), 1, 2);
    entrada->addWidget(EditNota, 1, 3);
    entrada->addWidget(LbRxAD, 1, 4);
    entrada->addWidget(RxAD, 1, 5);
    entrada->addWidget(LbRxFalta, 1, 6);
    entrada->addWidget(RxFalta, 1, 7);
    entrada->addWidget(BitBtn1, 0, 6);
    entrada->addWidget(BitBtn9, 0, 7);
    centro->addLayout(entrada);
    centro->addWidget(
        new QLabel(QStringLiteral("Disciplina registrada para a unidade de ensino indicada acima."), this));
    corpo->addLayout(centro, 1);

    // the side panels
    Paineis = new QTabWidget(this);
    Paineis->setObjectName(QStringLiteral("Paineis"));
    EducacaoFisica = new PainelEducacaoFisica(this);
    Transferencia = new PainelTransferencia(this);
    Paineis->addTab(EducacaoFisica, QStringLiteral("EDUCAÇÃO FÍSICA"));
    Paineis->addTab(Transferencia, QStringLiteral("TRANSFERÊNCIA"));
    Paineis->setMaximumWidth(470);
    corpo->addWidget(Paineis);

    // the row panel, over the grid
    QVBoxLayout *lp = painelFlutuante(Panel13, QStringLiteral("Panel13"), QStringLiteral("EDITANDO"), this);
    LbEscolaAno = new QLabel(Panel13);
    LbEscolaAno->setObjectName(QStringLiteral("LbEscolaAno"));
    lp->addWidget(LbEscolaAno);
    auto *fp = new QFormLayout;
    EdDisciplina = caixaLeitura(QStringLiteral("EdDisciplina"), Panel13);
    EdNotaFinal = new QLineEdit(Panel13);
    EdNotaFinal->setObjectName(QStringLiteral("EdNotaFinal"));
    EdNotaFinal->setMaxLength(10);
    VirgulaViraPonto(EdNotaFinal);
    auto numero = [this](const QString &nome) {
        auto *e = new QLineEdit(Panel13);
        e->setObjectName(nome);
        // The upper bound has nine digits, so an accepted value fits an int (at most 2147483647).
        // The box may also be left blank, which BitBtn11Click turns into a null.
        e->setValidator(new QIntValidator(0, 999999999, e));
        return e;
    };
    EdAulasDadas = numero(QStringLiteral("EdAulasDadas"));
    EdFaltas = numero(QStringLiteral("EdFaltas"));
    EdCH = numero(QStringLiteral("EdCH"));
    fp->addRow(QStringLiteral("Disciplina"), EdDisciplina);
    fp->addRow(QStringLiteral("Nota final"), EdNotaFinal);
    fp->addRow(QStringLiteral("Aulas dadas"), EdAulasDadas);
    fp->addRow(QStringLiteral("Faltas"), EdFaltas);
    fp->addRow(QStringLiteral("CH"), EdCH);
    lp->addLayout(fp);
    BitBtn11 = botao(QStringLiteral("Grava / Sai"), QStringLiteral("BitBtn11"), Panel13);
    lp->addWidget(BitBtn11);

    // the build panel
    QVBoxLayout *lm = painelFlutuante(Panel15, QStringLiteral("Panel15"), QStringLiteral("ANO PARA MONTAR"), this);
    Edit2 = new QLineEdit(Panel15);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(11);
    Edit2->setAccessibleName(QStringLiteral("Ano para montar"));
    lm->addWidget(Edit2);
    BitBtn13 = botao(QStringLiteral("Fechar"), QStringLiteral("BitBtn13"), Panel15);
    BitBtn13->setAccessibleName(QStringLiteral("Montar o ano"));
    lm->addWidget(BitBtn13);
    // The position is fixed here because no layout manages this panel; Panel13 gets its own each
    // time Grade1DblClick opens it.
    Panel15->setGeometry(420, 220, 220, 130);

    // clicked is used rather than toggled: it fires once per user click, while toggled would also
    // fire for the button losing its check and so reload twice.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { modoClicado(RadioButton1); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { modoClicado(RadioButton2); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { modoClicado(RadioButton3); });
    // Moving to another row of a list saves and reloads at once. Code that sets a row itself must
    // block the list's signals, as abre does.
    for (QListWidget *l : {Lista1, Lista2, Lista3})
        connect(l, &QListWidget::currentRowChanged, this, [this] { BtEditarClick(); });
    connect(BtEditar, &QPushButton::clicked, this, &TF_Historico1::BtEditarClick);
    connect(BtGravar, &QPushButton::clicked, this, &TF_Historico1::BtGravarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TF_Historico1::BtCancelarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Historico1::BitBtn1Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TF_Historico1::BitBtn9Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_Historico1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_Historico1::BitBtn3Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TF_Historico1::BitBtn11Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TF_Historico1::BitBtn8Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TF_Historico1::BitBtn10Click);
    connect(BitBtn12, &QPushButton::clicked, this, &TF_Historico1::BitBtn12Click);
    connect(BitBtn13, &QPushButton::clicked, this, &TF_Historico1::BitBtn13Click);
    connect(BtFechar, &QPushButton::clicked, this, &TF_Historico1::BtFecharClick);
    connect(Grade1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // a double click on a cell that takes values edits it; on the subject it opens the row panel
        if (!(Linhas->flags(i) & Qt::ItemIsEditable))
            Grade1DblClick();
    });
    // setModel gives the view a new selection model, so this connection has to come after it;
    // calling setModel again later would leave it attached to the old one.
    connect(Grade1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostraCabecalhoDaLinha(); });
    // A change in the model turns on saving and cancelling, also when it comes from the row panel
    // through defineValor.
    connect(Linhas, &ModeloLinhas::alterado, this, [this] { habilitaEdicao(true); });
    connect(Linhas, &ModeloLinhas::recusado, this, [this](const QString &m) { Mensagens::avisa(m, this); });

    controlesDeAlteracao({BtGravar, BitBtn1, BitBtn9, BitBtn2, BitBtn3, BitBtn8, BitBtn12, BitBtn13, BitBtn11});
    // The grid follows the window's read-only state, because cells are edited in place and do not
    // pass through a button handler that asks podeAlterar.
    Linhas->setSomenteLeitura(somenteLeitura());
    // No view is chosen yet, so a starting set of columns fills m_colunas, which leVisao would
    // otherwise find empty.
    aplicaColunas(colunasIniciais());
    mostraListaDoModo();
    habilitaEdicao(false);
    resize(1260, 680);
}

// ---- mode and view ----------------------------------------------------------------------------

Modo TF_Historico1::modo() const
{
    // The mode is not stored but read from the radio buttons each time. It tells what the user has
    // picked; m_visao tells which view the grid was last loaded for, and the two can differ when a
    // save is refused.
    if (RadioButton2->isChecked())
        return Modo::Ano;
    if (RadioButton3->isChecked())
        return Modo::Eja;
    return Modo::Serie;
}

QString TF_Historico1::TipoEnsino() const { return tipoEnsino(modo()); }

QListWidget *TF_Historico1::listaDoModo() const
{
    // Modo::Serie leaves the switch and takes the return after it, so every path gives a list and
    // never a null pointer.
    switch (modo()) {
    case Modo::Ano: return Lista1;
    case Modo::Eja: return Lista3;
    case Modo::Serie: break;
    }
    return Lista2;
}

void TF_Historico1::mostraListaDoModo()
{
    QListWidget *visivel = listaDoModo();
    for (QListWidget *l : {Lista1, Lista2, Lista3})
        l->setVisible(l == visivel);
}

// The radio button has already changed when this runs, so BtEditarClick sees the new mode while
// m_visao still describes the view whose edits it must save.
void TF_Historico1::modoClicado(QRadioButton *botao)
{
    for (QListWidget *l : {Lista1, Lista2, Lista3})
        l->hide();
    if (botao->isChecked())
        mostraListaDoModo();
    BtEditarClick();
}

// Sets only the three buttons, with editing and saving as opposites. Whether cells accept typing
// is decided by the model, not here.
void TF_Historico1::habilitaEdicao(bool editando)
{
    BtEditar->setEnabled(!editando);
    BtGravar->setEnabled(editando);
    BtCancelar->setEnabled(editando);
}

// Hiding columns is half of the work: m_colunas also decides what leVisao asks the database for.
// It must therefore run before leVisao whenever the view changes.
void TF_Historico1::aplicaColunas(const QList<int> &visiveis)
{
    m_colunas = visiveis;
    for (int c = 0; c < Linhas->columnCount(); ++c)
        Grade1->setColumnHidden(c, !visiveis.contains(c));
}

// Asks for the visible columns by name, spreads each result row over the full width of a grid row,
// loads the model and refreshes the header boxes. Unsaved edits are lost by it, so callers save
// first.
void TF_Historico1::leVisao()
{
    // only the columns the view shows are read; the others stay empty and are never written
    QString erro;
    const QStringList nomes = colunasGrade() + Extras;
    QStringList lidasColunas;
    for (int c : std::as_const(m_colunas))
        lidasColunas << nomes[c];
    // The subject's code is read in every view, though the grid does not show it, because
    // BitBtn1Click compares it to refuse a subject already entered.
    lidasColunas << Extras.first();
    // where each column read goes in a row of the grid (-1: not kept)
    QList<int> destino;
    // Destinations are found by name. With m_colunas holding 0 and 3, the names read are grid
    // columns 0 and 3 and then "Disciplina", so destino begins 0, 3, 57 and goes on with the
    // header columns.
    for (const QString &n : std::as_const(lidasColunas) + DadosHistorico::ColunasCabecalhoVisao)
        destino << int(nomes.indexOf(n));
    // The course-system column is named only when the view has a sistema value; otherwise an empty
    // name goes along with the 0 given by value_or.
    const QString colunaSistema = m_visao && m_visao->sistema ? m_visao->grupo.sistema() : QString();
    const QList<QVariantList> lidas =
        DadosHistorico::linhasDaVisao(db(), m_aluno.codigo, lidasColunas, SerieEditada(), colunaSistema,
                                      m_visao ? m_visao->sistema.value_or(0) : 0, &erro);
    QList<ModeloLinhas::Linha> linhas;
    linhas.reserve(lidas.size());
    for (const QVariantList &l : lidas) {
        // The row has a slot for all 57 grid columns and the 8 extras, and slots not read stay
        // null. The first value is the row's key, which is why column i is taken from position i +
        // 1.
        ModeloLinhas::Linha linha{l.value(0), QVariantList(nomes.size())};
        for (qsizetype i = 0; i < destino.size(); ++i)
            if (destino[i] >= 0)
                linha.valores[destino[i]] = l.value(i + 1);
        linhas << linha;
    }
    Linhas->carrega(linhas);
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
    // Starts on the second visible column, normally the first one that can be edited: with
    // m_colunas 0, 5, 6 that is column 5. A view with fewer than two columns starts on column 0.
    if (!linhas.isEmpty())
        Grade1->setCurrentIndex(Linhas->index(0, m_colunas.value(1, 0)));
    // Called directly because with no rows there is no change of current row to trigger it, and
    // the boxes would keep the header of the previous view.
    mostraCabecalhoDaLinha();
}

// Gives -1 only for an empty grid. With rows but no current cell it gives 0, so the delete
// handlers then act on the first row.
int TF_Historico1::linhaAtual() const
{
    if (Linhas->rowCount() == 0)
        return -1;
    const QModelIndex i = Grade1->currentIndex();
    return i.isValid() ? i.row() : 0;
}

DadosHistorico::Cabecalho TF_Historico1::cabecalhoDaLinha(int linha) const
{
    DadosHistorico::Cabecalho c;
    // No row gives a default header, which lets callers pass linhaAtual() without testing it.
    if (linha < 0)
        return c;
    auto texto = [&](int campo) { return Linhas->valor(linha, campo).toString(); };
    c.estabelecimento = texto(CEstabelecimento);
    c.cidade = texto(CCidade);
    c.estado = texto(CEstado);
    c.resultado = texto(CResultado);
    // A null year becomes 0 here, and the callers read year 0 or a blank school as a year without
    // its header.
    c.ano = Linhas->valor(linha, CAno).toInt();
    c.diasLetivos = Linhas->valor(linha, CDiasLetivos).toInt();
    return c;
}

// Null values show as blank boxes, while cabecalhoDaLinha would give 0 for a missing year or
// number of days. The boxes are for display only and are not read back.
void TF_Historico1::mostraCabecalhoDaLinha()
{
    const int linha = linhaAtual();
    auto mostra = [&](QLineEdit *e, int campo) {
        e->setText(linha < 0 || Linhas->valor(linha, campo).isNull() ? QString()
                                                                     : Linhas->valor(linha, campo).toString());
    };
    mostra(EdEstabelecimento, CEstabelecimento);
    mostra(EdAno, CAno);
    mostra(EdCidade, CCidade);
    mostra(EdEstado, CEstado);
    mostra(EdResultado, CResultado);
    mostra(EdDiasLetivos, CDiasLetivos);
}

// ---- opening and closing ------------------------------------------------------------------

void TF_Historico1::aoMostrar() { abre(); }

void TF_Historico1::abre()
{
    // the student the chooser confirmed
    QString codigo = Contexto().AlunoSelecionado;
    // The current record of the student register wins over the code in Contexto, but only when the
    // register is open on this window's connection and has records; otherwise its code could
    // belong to another database.
    if (Dm_Base && Dm_Base->conexao() == conexao() && Dm_Base->TAluno1->Active() && !Dm_Base->TAluno1->IsEmpty())
        codigo = Dm_Base->TAluno1->FieldByName(QStringLiteral("Codigo")).AsString();
    QString erro;
    const std::optional<DadosHistorico::AlunoHistorico> aluno =
        DadosHistorico::aluno(db(), codigo, Contexto().AnoBase, &erro);
    // When no record is found, a student holding just the code is kept, so the rest of the window
    // still has something to work with and the name shows empty.
    m_aluno = aluno.value_or(DadosHistorico::AlunoHistorico{codigo, {}, {}, {}, {}});
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
    setWindowTitle(QStringLiteral("Edição do Historico Escolar do Aluno.: ") + m_aluno.nome);
    {
        // Setting the row would otherwise run BtEditarClick before the side panels and captions
        // are ready. The single call at the end of abre does the load.
        const QSignalBlocker b(Lista1);
        Lista1->setCurrentRow(0);
    }
    // The side panels get the new student only after BitBtn10Click has saved what was pending in
    // Transferencia for the previous one.
    EducacaoFisica->defineAluno(m_aluno.codigo);
    Transferencia->defineAluno(m_aluno.codigo);
    BtEditar->setEnabled(true);
    Panel2->setText(QStringLiteral("Histórico Escolar - Ensino Fundamental"));

    if (aluno) {
        QString modalidade = QStringLiteral(" ");
        QListWidget *primeira = nullptr;
        // A missing modality becomes -1 and falls to default, because 0 is a real value here and
        // stands for EJA.
        switch (m_aluno.modalidade.value_or(-1)) {
        case 8: modalidade = QStringLiteral(" 8 anos"), primeira = Lista2; break;
        case 9: modalidade = QStringLiteral(" 9 anos"), primeira = Lista1; break;
        case 0: modalidade = QStringLiteral(" EJA"), primeira = Lista3; break;
        default: break;
        }
        // Selects the first item of the list for the student's modality. The radio buttons are
        // left alone, so the view that opens still follows the mode already checked.
        if (primeira) {
            const QSignalBlocker b(primeira);
            primeira->setCurrentRow(0);
        }
        Panel6->setText(QStringLiteral("Aluno: ") + m_aluno.nome + QStringLiteral("       -  Última Série: ")
                        + m_aluno.turmaDoAno + QStringLiteral("  Modalidade: ") + modalidade);
    } else {
        Panel6->setText(QStringLiteral("Aluno: ") + m_aluno.nome);
    }
    mostraListaDoModo();
    BtEditarClick();
}

// Two separate saves: the grid's rows are already committed when Transferencia is asked to write,
// so a failure there returns false without taking the grid's changes back.
bool TF_Historico1::salvaTudo()
{
    if (!salva())
        return false;
    QString erro;
    if (!Transferencia->gravaPendente(&erro)) {
        Mensagens::erro(erro, this);
        return false;
    }
    return true;
}

void TF_Historico1::done(int r)
{
    // what was typed is saved before the window goes; a save refused keeps it open
    if (salvaTudo())
        TJanela::done(r);
}

// In a QDialog, close() goes through reject() to done(), so this button, Esc and the title bar's
// close all meet the same save there.
void TF_Historico1::BtFecharClick() { close(); }

// ---- the view switch, save and cancel -----------------------------------------------------

void TF_Historico1::BtEditarClick()
{
    // Pending edits belong to the view still in the grid, so they are written before m_visao and
    // the columns change. A refused save stops here with the old rows and the typed values intact.
    if (!salva())
        return;
    habilitaEdicao(true);
    EditNota->setText(QStringLiteral("0,0"));
    RxAD->setValue(0);
    RxFalta->setValue(0);
    EducacaoFisica->atualiza();
    // When the mode and list row give no view, the previous m_visao, title and columns stay as
    // they were.
    if (const std::optional<Visao> v = visao(modo(), listaDoModo()->currentRow())) {
        m_visao = v;
        Panel8->setText(v->titulo);
        aplicaColunas(colunasVisiveis(v->grupo));
        // The lesson and absence inputs show only in EJA mode. Whether their values are stored is
        // decided separately, by aulasEFaltas in BitBtn1Click.
        const bool eja = v->modo == Modo::Eja;
        for (QWidget *w : std::initializer_list<QWidget *>{RxAD, RxFalta, LbRxAD, LbRxFalta})
            w->setVisible(eja);
    }
    leVisao();
    // Remembers the header of the first row shown. BitBtn11Click tests it to see if the year still
    // lacks its header, and the header dialog starts from it.
    Cabecalho = cabecalhoDaLinha(linhaAtual());
}

// Writes only cells that differ from the values read, all rows in one transaction, and returns
// false after showing the error. True also covers having nothing to write, so callers use it as
// leave to go on.
bool TF_Historico1::salva()
{
    // Text in a cell editor still open has not reached the model yet; without this the last value
    // typed would be missing from alteradas.
    DelegadoLinhas::confirmaEditor(Grade1);
    const QList<int> alteradas = Linhas->alteradas();
    if (alteradas.isEmpty())
        return true;
    const QStringList nomes = colunasGrade();
    QString erro;
    Transacao t(db());
    bool ok = t.ok();
    for (int i : alteradas) {
        if (!ok)
            break;
        QVariantMap colunas;
        // Starts at 1 because the subject is not edited, and ends with the grid columns, so header
        // values are never written from here. A row where only C.H. went from 80 to 100 sends that
        // one column.
        for (int c = 1; c < nomes.size(); ++c)
            if (!ModeloLinhas::mesmoValor(Linhas->lidas()[i].valores.value(c), Linhas->linhas()[i].valores.value(c)))
                colunas.insert(nomes[c], Linhas->valor(i, c));
        // A row changed and then changed back has no differing column and counts as done without a
        // write.
        ok = colunas.isEmpty() || DadosHistorico::gravaLinha(t.db(), Linhas->chave(i).toInt(), colunas, &erro);
    }
    if (ok)
        ok = t.commit();
    if (!ok) {
        // erro stays empty when the transaction could not start or commit, and the message is then
        // taken from the transaction itself.
        Mensagens::erro(erro.isEmpty() ? t.erro() : erro, this);
        // BtGravarClick has already turned the buttons off, so a failed save has to turn them on
        // again for another try or a cancel.
        habilitaEdicao(true);
        return false;
    }
    // Only after the commit: until then the rows must stay marked as changed, or a failed save
    // would be taken for a finished one the next time.
    Linhas->confirmaTodas();
    return true;
}

void TF_Historico1::BtGravarClick()
{
    // Comes before salva on purpose: salva turns editing back on when it fails, and in the other
    // order that would be overwritten.
    habilitaEdicao(false);
    salva();
}

// Works in memory only: the rows return to the values the model holds as read, with no query, and
// m_visao is kept.
void TF_Historico1::BtCancelarClick()
{
    BtEditar->setEnabled(true);
    mostraListaDoModo();
    listaDoModo()->setFocus();
    Panel8->clear();
    BtGravar->setEnabled(false);
    BtCancelar->setEnabled(false);
    // what was typed goes; the rows as read come back
    if (Linhas->temAlteracoes())
        Linhas->carrega(Linhas->lidas());
    mostraCabecalhoDaLinha();
}

// ---- subjects ---------------------------------------------------------------------------------

void TF_Historico1::BitBtn1Click()
{
    if (!podeAlterar())
        return;
    // The new subject joins the year and school of the current row. In an empty grid the header is
    // blank, which leads to the dialog further down.
    DadosHistorico::Cabecalho cab = cabecalhoDaLinha(linhaAtual());
    if (Db1->vazio()) {
        Mensagens::avisa(QStringLiteral("Selecione uma Disciplina para ser Adicionada"), this);
        Db1->setFocus();
        return;
    }
    // Compares codes as text, and only against the rows loaded in this view; the same subject in
    // another series or year is not looked for.
    for (const ModeloLinhas::Linha &l : Linhas->linhas())
        if (l.valores.value(CDisciplina).toString() == Db1->codigo()) {
            Mensagens::avisa(QStringLiteral("Impossivel Adicionar Disciplina. Disciplina já lançada,\n"
                                            "Para modificar, exclua a disciplina primeiro."),
                             this);
            Db1->setFocus();
            return;
        }
    // Without a view there is no series code and no group to name the columns the mark and hours
    // go to.
    if (!m_visao) {
        Mensagens::avisa(
            QStringLiteral("Escolha a série, o ano ou a etapa da EJA em que a disciplina será adicionada."), this);
        listaDoModo()->setFocus();
        return;
    }
    const std::optional<int> ch = inteiroOuAvisa(CargaCH, QStringLiteral("C.H. deve ser um número inteiro"), this);
    if (!ch)
        return;
    // Saved before anything is inserted, so that a refused save stops the whole operation instead
    // of surfacing at the reload after it.
    if (!salva())
        return;
    // no subject without its year: a view without a header asks for it first
    if (cab.ano == 0 || cab.estabelecimento.trimmed().isEmpty()) {
        Cabecalho = cab;
        // The dialog works on the Cabecalho member, so its fields are read from there after exec.
        TF_Historico1A dialogo(Cabecalho, TipoEnsino(), this, conexao());
        if (dialogo.exec() != QDialog::Accepted)
            return;
        // The dialog can be accepted with the year or the school still missing, so the same
        // condition is tested again.
        if (Cabecalho.ano == 0 || Cabecalho.estabelecimento.trimmed().isEmpty()) {
            Mensagens::avisa(QStringLiteral("Informe a Unidade Escolar e o Ano antes de adicionar disciplinas."), this);
            return;
        }
        cab = Cabecalho;
    }
    const Visao &v = *m_visao;
    // Only the columns of the view's own group are named, so the mark and hours land under the
    // chosen series and the other series' columns are left out of the row. left(n) cuts longer
    // texts and leaves shorter ones as they are.
    QVariantMap linha{{QStringLiteral("Serie"), v.codigo},
                      {QStringLiteral("Ano"), cab.ano},
                      {QStringLiteral("Estabelecimento"), cab.estabelecimento.left(40)},
                      {QStringLiteral("Cidade"), textoOuNulo(cab.cidade.left(30))},
                      {QStringLiteral("Estado"), textoOuNulo(cab.estado.left(4))},
                      {QStringLiteral("Aluno"), m_aluno.codigo},
                      {QStringLiteral("Aluno1"), m_aluno.nome.left(50)},
                      {QStringLiteral("DiasLetivos"), cab.diasLetivos},
                      {QStringLiteral("Resultado"), textoOuNulo(cab.resultado.left(12))},
                      {QStringLiteral("Disciplina"), Db1->codigo()},
                      {QStringLiteral("Disciplina1"), Db1->texto().left(40)},
                      {QStringLiteral("Modalidade"), v.modalidade},
                      {v.grupo.nota(), textoOuNulo(EditNota->text())},
                      {v.grupo.horas(), *ch},
                      {v.grupo.sistema(), v.sistemaGravado}};
    if (v.aulasEFaltas) {
        // Halves go to the even number: 2.50 is stored as 2, 3.50 as 4 and 2.51 as 3.
        linha.insert(v.grupo.aulas(), arredondaPar(RxAD->value()));
        linha.insert(v.grupo.faltas(), arredondaPar(RxFalta->value()));
    }
    QString erro;
    // Key 0 asks for a new row, where salva passes the key of an existing one.
    if (!DadosHistorico::gravaLinha(db(), 0, linha, &erro)) {
        Mensagens::erro(erro, this);
        return;
    }
    // The reload shows the new subject and resets the mark, lessons and absences; the hours in
    // CargaCH stay for the next subject.
    BtEditarClick();
    Db1->setFocus();
}

void TF_Historico1::BitBtn9Click()
{
    const int linha = linhaAtual();
    if (linha < 0) {
        Mensagens::avisa(QStringLiteral("Não existe disciplinas para excluir."), this);
        Db1->setFocus();
        return;
    }
    if (!podeAlterar()
        || !Mensagens::pergunta(QStringLiteral("Confirma a eliminação do Registro da Disciplina?"), this))
        return;
    // The row is deleted by its key, so its position in the grid does not matter once this is
    // taken.
    const int codigo = Linhas->chave(linha).toInt();
    // The reload below would drop edits made to the other rows, so they are written first and a
    // refused save cancels the deletion.
    if (!salva())
        return;
    QString erro;
    if (!DadosHistorico::apagaLinha(db(), codigo, &erro))
        Mensagens::erro(erro, this);
    // Runs after a failed delete too, so the grid shows what is really stored.
    BtEditarClick();
}

void TF_Historico1::BitBtn2Click()
{
    const int linha = linhaAtual();
    if (linha < 0) {
        Mensagens::avisa(QStringLiteral("Não existe disciplinas para excluir."), this);
        return;
    }
    if (!podeAlterar() || !Mensagens::pergunta(QStringLiteral("Confirma a eliminação do Registro?"), this))
        return;
    // the rows of that series year the view shows: its student, code, year and school, and
    // outside adult education its course system
    const QVariant ano = Linhas->valor(linha, CAno), escola = Linhas->valor(linha, CEstabelecimento);
    // The code of the view is preferred; the row's own Serie serves only when no view has been
    // chosen.
    const QString serie = m_visao ? m_visao->codigo : Linhas->valor(linha, CSerie).toString();
    const QString colunaSistema = m_visao && m_visao->sistema ? m_visao->grupo.sistema() : QString();
    if (!salva())
        return;
    QString erro;
    if (!DadosHistorico::apagaAnoDaSerie(db(), m_aluno.codigo, serie, ano, escola, colunaSistema,
                                         m_visao ? m_visao->sistema.value_or(0) : 0, &erro))
        Mensagens::erro(erro, this);
    BtEditarClick();
}

// ---- the year header ------------------------------------------------------------------------

bool TF_Historico1::registraCabecalho()
{
    // Expects Cabecalho to be filled and the grid saved by the caller, since leVisao at the end
    // replaces the rows.
    TF_Historico1A dialogo(Cabecalho, TipoEnsino(), this, conexao());
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // The header is written to every row loaded, not just the current one, so all subjects of the
    // view end up with the same year and school.
    QList<int> codigos;
    for (int i = 0; i < Linhas->rowCount(); ++i)
        codigos << Linhas->chave(i).toInt();
    // Shortened in a copy, so Cabecalho keeps the text as it was given in the dialog.
    DadosHistorico::Cabecalho c = Cabecalho;
    c.estabelecimento = c.estabelecimento.left(40);
    c.cidade = c.cidade.left(30);
    c.estado = c.estado.left(4);
    QString erro;
    if (!DadosHistorico::gravaCabecalho(db(), codigos, c, &erro)) {
        Mensagens::erro(erro, this);
        return false;
    }
    leVisao();
    return true;
}

void TF_Historico1::BitBtn3Click()
{
    if (!podeAlterar() || !salva())
        return;
    // Taken again from the current row, because the user may have moved since BtEditarClick last
    // set it.
    Cabecalho = cabecalhoDaLinha(linhaAtual());
    registraCabecalho();
    Db1->setFocus();
}

// ---- the row panel --------------------------------------------------------------------------

void TF_Historico1::Grade1DblClick()
{
    // Needs both a row and a view: the view's group tells which of the grid columns the panel's
    // boxes stand for.
    const int linha = linhaAtual();
    if (linha < 0 || !m_visao)
        return;
    const Grupo &g = m_visao->grupo;
    const QStringList nomes = colunasGrade();
    auto valor = [&](const QString &coluna) {
        const QVariant v = Linhas->valor(linha, int(nomes.indexOf(coluna)));
        return v.isNull() ? QString() : v.toString();
    };
    // The panel remembers the row by key, so BitBtn11Click writes to the right one even if the
    // current row changes while the panel is open.
    Panel13->setProperty("codigo", Linhas->chave(linha));
    LbEscolaAno->setText(Linhas->valor(linha, CEstabelecimento).toString() + QStringLiteral(" - ")
                         + Linhas->valor(linha, CAno).toString());
    EdDisciplina->setText(valor(QStringLiteral("Disciplina1")));
    EdNotaFinal->setText(valor(g.nota()));
    EdAulasDadas->setText(valor(g.aulas()));
    EdFaltas->setText(valor(g.faltas()));
    EdCH->setText(valor(g.horas()));
    Panel13->setGeometry(136, 208, 329, 265);
    Panel13->raise();
    Panel13->show();
    // Writes grid edits still pending as the panel opens, apart from the values that will be typed
    // in it. The boxes are already filled, from the model rather than from a new read.
    salva();
    EdNotaFinal->setFocus();
}

void TF_Historico1::BitBtn11Click()
{
    if (m_visao) {
        int linha = -1;
        // Stops at the first row whose key matches. If the view was reloaded without that row,
        // linha stays -1 and no values are applied.
        for (int i = 0; i < Linhas->rowCount() && linha < 0; ++i)
            if (Linhas->chave(i) == Panel13->property("codigo"))
                linha = i;
        if (linha >= 0) {
            const QStringList nomes = colunasGrade();
            const Grupo &g = m_visao->grupo;
            // Text that inteiro does not accept gives a null int, so emptying a box clears the
            // stored number instead of setting it to 0.
            auto numero = [](const QLineEdit *e) {
                const std::optional<int> v = inteiro(e->text());
                return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
            };
            // The values go through the model like typed cells, so salva finds the differences and
            // leaves untouched columns out of the write.
            Linhas->defineValor(linha, int(nomes.indexOf(g.nota())), textoOuNulo(EdNotaFinal->text()));
            Linhas->defineValor(linha, int(nomes.indexOf(g.aulas())), numero(EdAulasDadas));
            Linhas->defineValor(linha, int(nomes.indexOf(g.faltas())), numero(EdFaltas));
            Linhas->defineValor(linha, int(nomes.indexOf(g.horas())), numero(EdCH));
        }
    }
    // A refused save keeps the panel open with what was typed.
    if (!salva())
        return;
    // a year without its header asks for it, and the header goes to the rows of the view
    if (Cabecalho.ano == 0 || Cabecalho.estabelecimento.trimmed().isEmpty())
        registraCabecalho();
    // Closes the panel even when the header dialog is cancelled; the row's values were already
    // committed by then.
    Panel13->hide();
    Grade1->setFocus();
}

// ---- the student ----------------------------------------------------------------------------

void TF_Historico1::BitBtn8Click()
{
    if (!podeAlterar())
        return;
    QInputDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("ObservacaoHistorico"));
    dialogo.setWindowTitle(QStringLiteral("Observação para Ensino Fundamental"));
    dialogo.setLabelText(QStringLiteral("Digite a Observação"));
    dialogo.setInputMode(QInputDialog::TextInput);
    dialogo.setTextValue(m_aluno.observacao);
    // QInputDialog has no setting for the length, so it is put on the line edit inside it, found
    // by type. The left(200) below keeps the limit even if none is found.
    if (auto *e = dialogo.findChild<QLineEdit *>())
        e->setMaxLength(200);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const QString texto = dialogo.textValue().left(200);
    QString erro;
    if (!DadosHistorico::gravaObservacao(db(), m_aluno.codigo, texto, &erro)) {
        Mensagens::erro(erro, this);
        return;
    }
    // The copy in memory is updated after a successful write, so opening the dialog again shows
    // the new text without reading the student anew.
    m_aluno.observacao = texto;
    // the register's cursor shows what is stored
    if (Dm_Base && Dm_Base->conexao() == conexao() && Dm_Base->TAluno1->Active()
        && Dm_Base->TAluno1->State() == Dataset::Navegando)
        Dm_Base->TAluno1->Refresh();
}

void TF_Historico1::BitBtn10Click()
{
    // Must come first: abre gives the panels and m_aluno another student, and a refused save
    // leaves the current one in place.
    if (!salvaTudo())
        return;
    Contexto().ConsultaConfirmada = true;
    {
        // The block destroys the chooser before abre loads the student.
        TF_ConsAlunos escolha(this, conexao());
        Tela::preparaJanela(&escolha);
        escolha.exec();
    }
    // The result of the chooser is not tested, so cancelling it also reloads, for whichever
    // student is then current.
    abre();
}

// ---- building a year ------------------------------------------------------------------------

void TF_Historico1::BitBtn12Click()
{
    // Only opens the panel asking for the year; the building itself is done by BitBtn13Click.
    Panel15->raise();
    Panel15->show();
    Edit2->setFocus();
}

void TF_Historico1::BitBtn13Click()
{
    const std::optional<int> ano = inteiroOuAvisa(Edit2, QStringLiteral("Ano deve ser um número inteiro"), this);
    if (!ano)
        return;
    // MontaAnoHistorico works on the database, so pending edits have to be there before it runs,
    // and the reload afterwards would drop them otherwise.
    if (!podeAlterar() || !salva())
        return;
    MontagemHistorico m;
    {
        // execucao lives just for this block. When it reports that it did not start, nothing is
        // built and the panel stays open.
        Execucao execucao(this);
        if (!execucao.iniciada())
            return;
        // Qt keeps override cursors on a stack, so each set needs its restore; a return added
        // between the two would leave the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m = MontaAnoHistorico(db(), *ano, m_aluno.codigo);
        QApplication::restoreOverrideCursor();
    }
    // Shown after the block, when the normal cursor is back and execucao has ended, so the message
    // does not appear under the wait cursor.
    if (!m.ok)
        Mensagens::erro(m.erro, this);
    Panel15->hide();
    // Reloads after a failure as well, so the grid reflects whatever the database holds.
    BtEditarClick();
}
