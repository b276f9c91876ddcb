/*
 * Runs the roll call window: a class, a subject and a day become an editable grid of students
 * whose changes are written back row by row. Opening the window, leaving the date, the build
 * button and the lesson list all meet in CarregaChamada, which writes what is pending, fetches the
 * rows and passes them to montaGrade. Grid row i and m_lidas[i] are the same student, the latter
 * as last read or written, and gravaLinha compares against it. m_pendentes holds row indexes, so
 * it must be emptied before rows change places. Three flags separate the form's own changes from
 * the user's.
 */
#include "ChamadaDigital.h"

#include "AlunosNaChamada.h"
#include "Contexto.h"
#include "DadosChamada.h"
#include "DadosLancamento.h"
#include "DelegadoLinhas.h"
#include "EditData.h"
#include "Escolhas.h"
#include "FichaChamada.h"
#include "Grade.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "Tela.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Kept outside the window so that a form opened later can return to the same lesson. It may be out
// of date by then, which is why aoMostrar checks it against the database and the teacher's
// restriction before using it.
std::optional<AulaChamada> g_ultimaAula; // the lesson day written last in this run

const QString kMensagemTurma = QStringLiteral("Entre com a turma!");
const QString kMensagemDisciplina = QStringLiteral("Entre com a disciplina!");
const QString kMensagemData = QStringLiteral("Entre com a data da chamada!");
const QString kMensagemGrade = QStringLiteral("Disciplina não cadastrada na grade da turma!");

// The cells of periods 1, 4 and 5 offer a drop-down list with one empty entry (a quick way to
// clear the mark); the other cells are the one-character editor of the grid.
class DelegadoMarcas : public DelegadoLinhas
{
public:
    DelegadoMarcas(QObject *pai, std::function<void()> aoEnter) : DelegadoLinhas(pai, std::move(aoEnter)) {}

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const int c = i.column();
        // Compares columns with fields, which works because the grid's columns stand in the order
        // of Campo. With CampoCh1 = 3, the list appears in columns 3, 6 and 7.
        if (c != TF_chamada::CampoCh1 && c != TF_chamada::CampoCh1 + 3 && c != TF_chamada::CampoCh1 + 4)
            return DelegadoLinhas::createEditor(pai, o, i);
        auto *combo = new QComboBox(pai);
        combo->setEditable(true);
        // A letter typed into the box must not become a new entry of the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItem(QString());
        QLineEdit *e = combo->lineEdit();
        e->setMaxLength(1);
        // setText does not emit textEdited, so putting the capital back does not call this again.
        // The line edit is also the context object, so the connection ends with the editor.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
        return combo;
    }
};

} // namespace

// The order of the steps matters: the controls are made first, then the signals are connected, and
// the key filter goes in last because findChildren returns just the widgets that exist at that
// moment.
TF_chamada::TF_chamada(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_chamada"));
    setWindowTitle(QStringLiteral("Formulário de Chamada Digital"));

    auto *v = new QVBoxLayout(this);
    v->addWidget(Tela::titulo(QStringLiteral("Controle de Chamadas"), this));

    auto *g = new QGridLayout;
    v->addLayout(g);
    Turma = CampoTurma(
        conexao, [this] { return ano(); }, this, false);
    LinhaDeBusca(g, 0, QStringLiteral("&Turma"), Turma, QStringLiteral("Edit3"));
    Turma->BtBusca->setObjectName(QStringLiteral("SpeedButton2"));
    Label5 = new QLabel(QStringLiteral("0"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont negrito = Label5->font();
    negrito.setBold(true);
    Label5->setFont(negrito);
    Label5->setAccessibleName(QStringLiteral("Matriculados"));
    g->addWidget(new QLabel(QStringLiteral("Matriculados:"), this), 0, 3);
    g->addWidget(Label5, 0, 4);

    // The class is passed as a function, not as a code, so the subject field asks for the class
    // chosen at the time of the call instead of the empty one there is now.
    Disciplina = CampoDisciplina(
        conexao, [this] { return ano(); }, [this] { return Turma->codigo(); }, this, false);
    LinhaDeBusca(g, 1, QStringLiteral("&Disciplina"), Disciplina, QStringLiteral("Edit1"));
    Disciplina->BtBusca->setObjectName(QStringLiteral("SpeedButton1"));

    DateEdit1 = new TXDBDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setAssumeDefault(false); // a partial date is no date
    DateEdit1->setMaximumWidth(130);
    auto *lbData = new QLabel(QStringLiteral("D&ata"), this);
    lbData->setBuddy(DateEdit1);
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setAccessibleName(QStringLiteral("Dia da semana"));
    auto *linhaData = new QHBoxLayout;
    linhaData->addWidget(DateEdit1);
    linhaData->addWidget(Label6, 1);
    g->addWidget(lbData, 2, 0);
    g->addLayout(linhaData, 2, 1, 1, 2);
    g->setColumnStretch(1, 1);

    auto *opcoes = new QHBoxLayout;
    v->addLayout(opcoes);
    RadioGroup1 = new QGroupBox(QStringLiteral("Ordenar por"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    OrdenarPor = new QButtonGroup(this);
    {
        auto *l = new QVBoxLayout(RadioGroup1);
        // The button ids carry the meaning: 0 sorts by name and 1 by enrolment code. montaGrade
        // and ordena test for id 1, so a new option must not shift these two.
        int i = 0;
        for (const QString &t : {QStringLiteral("Nome do aluno"), QStringLiteral("Matrícula do aluno")}) {
            auto *r = new QRadioButton(t, RadioGroup1);
            OrdenarPor->addButton(r, i++);
            l->addWidget(r);
        }
        OrdenarPor->button(0)->setChecked(true);
    }
    opcoes->addWidget(RadioGroup1);
    RadioGroup2 = new QGroupBox(QStringLiteral("Utilizar para registro"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    Tempos = new QButtonGroup(this);
    {
        auto *l = new QHBoxLayout(RadioGroup2);
        // Ids start at 0 and periods at 1, hence the checkedId() + 1 wherever TempoAula is set.
        // Periodos has to agree with the five period columns of the grid and with the 5 in
        // CampoObservacao.
        for (int i = 0; i < MarcasChamada::Periodos; ++i) {
            auto *r = new QRadioButton(QStringLiteral("%1º tempo").arg(i + 1), RadioGroup2);
            Tempos->addButton(r, i);
            l->addWidget(r);
        }
        Tempos->button(0)->setChecked(true);
    }
    opcoes->addWidget(RadioGroup2);
    auto *teclas = new QVBoxLayout;
    teclas->addWidget(new QLabel(QStringLiteral("<SHIFT> - Presença"), this));
    teclas->addWidget(new QLabel(QStringLiteral("<CTRL> - Falta"), this));
    opcoes->addLayout(teclas);
    opcoes->addStretch(1);

    // the grid: number, code, name, the five periods and the remark
    using C = ModeloLinhas::Coluna;
    // A null mark and an empty one are different: null is painted blue, while the empty text that
    // Shift writes gets an invalid colour, meaning the default one. "F" is red.
    auto cor = [](const QVariant &marca, int) {
        if (marca.isNull())
            return QColor(Qt::blue);
        return marca.toString() == QLatin1String("F") ? QColor(Qt::red) : QColor();
    };
    QList<C> colunas{{.titulo = QStringLiteral("Nº"), .campo = CampoNumero},
                     {.titulo = QStringLiteral("Matrícula"), .campo = CampoMatricula},
                     {.titulo = QStringLiteral("Aluno"), .campo = CampoAluno}};
    // The field number comes from the size of the list before the column is added: at "1ª" the
    // size is 3, giving CampoCh1 + 0, and at "5º" it is 7, giving CampoCh1 + 4. Another column
    // placed before the periods would break the - 3.
    for (const char *t : {"1ª", "2ª", "3ª", "4ª", "5º"})
        colunas << C{.titulo = QString::fromUtf8(t),
                     .tipo = C::Caractere,
                     .campo = int(CampoCh1 + colunas.size() - 3),
                     .editavel = true,
                     .corTexto = cor,
                     .negrito = true,
                     .alinhamento = Qt::AlignCenter};
    colunas << C{.titulo = QStringLiteral("Observações"), .campo = CampoObservacao, .editavel = true, .tamanho = 200};
    Modelo = new ModeloLinhas(colunas, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Modelo);
    // Single cells are selected, not rows, because the current column matters too: moveLinha keeps
    // it when it changes row.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    DBGrid1->setItemDelegate(new DelegadoMarcas(DBGrid1, [this] { DelegadoLinhas::avanca(DBGrid1); }));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    Grade::prepara(DBGrid1, QStringLiteral("Chamada"));
    // Hidden until CarregaChamada has rows to show. marcaLinhaAtual relies on this state to ignore
    // the marking keys.
    DBGrid1->hide();
    v->addWidget(DBGrid1, 1);

    PainelFicha = new QGroupBox(QStringLiteral("Ficha de chamada"), this);
    PainelFicha->setObjectName(QStringLiteral("PainelFicha"));
    {
        auto *l = new QHBoxLayout(PainelFicha);
        CkFrequencia = new QCheckBox(QStringLiteral("Ficha com dados de frequência"), PainelFicha);
        CkFrequencia->setObjectName(QStringLiteral("CkFrequencia"));
        BtImprimeFicha = new QPushButton(QStringLiteral("Ficha"), PainelFicha);
        BtImprimeFicha->setObjectName(QStringLiteral("BtImprimeFicha"));
        BtFechaFicha = new QPushButton(QStringLiteral("Fechar"), PainelFicha);
        BtFechaFicha->setObjectName(QStringLiteral("BtFechaFicha"));
        l->addWidget(CkFrequencia, 1);
        l->addWidget(BtImprimeFicha);
        l->addWidget(BtFechaFicha);
    }
    PainelFicha->hide();
    v->addWidget(PainelFicha);
    PainelLote = montaPainelLote();
    v->addWidget(PainelLote);

    auto *barra = new QHBoxLayout;
    v->addLayout(barra);
    auto botao = [&](const QString &texto, const QString &nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // In a dialog, Enter presses an auto-default button; without this, confirming a field with
        // Enter could set off one of the commands of the bar.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    BtNovaAula = botao(QStringLiteral("Nova Aula"), QStringLiteral("BtNovaAula"));
    BtGerar = botao(QStringLiteral("Gerar chamada"), QStringLiteral("BtGerar"));
    BtAcaoMultipla = botao(QStringLiteral("Ação múltipla"), QStringLiteral("BtAcaoMultipla"));
    BtExcluir = botao(QStringLiteral("Excluir esta chamada"), QStringLiteral("BtExcluir"));
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtFicha = botao(QStringLiteral("Ficha"), QStringLiteral("BtFicha"));
    barra->addStretch(1);
    BtFechar = botao(QStringLiteral("Fechar"), QStringLiteral("BtFechar"));

    resize(1000, 640);

    setTabOrder(Turma->Edit, Turma->BtBusca);
    setTabOrder(Turma->BtBusca, Disciplina->Edit);
    setTabOrder(Disciplina->Edit, Disciplina->BtBusca);
    setTabOrder(Disciplina->BtBusca, DateEdit1);

    controlesDeAlteracao({BtExcluir, BtAcaoMultipla, BtGerarLote});
    Modelo->setSomenteLeitura(somenteLeitura());

    // Once the search for another class or subject starts, the rows on screen may no longer belong
    // to the choice above them, so they are hidden until a roll call is built again.
    connect(Turma->BtBusca, &QToolButton::clicked, this, &TF_chamada::escondeGrade);
    connect(Disciplina->BtBusca, &QToolButton::clicked, this, &TF_chamada::escondeGrade);
    connect(Turma, &TCampoBusca::escolhido, this, &TF_chamada::turmaEscolhida);
    connect(Disciplina, &TCampoBusca::escolhido, this, &TF_chamada::disciplinaEscolhida);
    // The form works on one day, so both ends of the range follow the field.
    connect(DateEdit1, &TXDBDateEdit::DataAlterada, this, [this](const QDate &d) {
        DataInicial = DataFinal = d;
        MostraDiaSemana();
    });
    DateEdit1->installEventFilter(this);
    // idClicked is emitted for clicks by the user and not for setChecked, so the default set above
    // does not start a sort.
    connect(OrdenarPor, &QButtonGroup::idClicked, this, [this] { ordena(); });
    // The row is queued before it is written, so a refused write leaves it in the queue. While
    // m_gravando is set, the change comes from the form itself or arrives during a write, and it
    // is just queued.
    connect(Modelo, &ModeloLinhas::alterado, this, [this](int linha) {
        m_pendentes.insert(linha);
        if (!m_gravando)
            gravaLinha(linha);
    });
    connect(Modelo, &ModeloLinhas::recusado, this, [this](const QString &m) { Mensagens::avisa(m, this); });
    // Second chance for a row whose write was refused: it still counts as changed in the model and
    // is tried again when the user leaves it.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &anterior) {
                if (anterior.isValid() && Modelo->alterada(anterior.row()))
                    gravaLinha(anterior.row());
            });
    connect(BtGerar, &QPushButton::clicked, this, &TF_chamada::BtGerarClick);
    connect(BtNovaAula, &QPushButton::clicked, this, &TF_chamada::BtNovaAulaClick);
    connect(BtAcaoMultipla, &QPushButton::clicked, this, &TF_chamada::BtAcaoMultiplaClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TF_chamada::BtExcluirClick);
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_chamada::BtVisualizarClick);
    connect(BtFicha, &QPushButton::clicked, this, &TF_chamada::BtFichaClick);
    connect(BtImprimeFicha, &QPushButton::clicked, this, &TF_chamada::BtImprimeFichaClick);
    connect(BtFechaFicha, &QPushButton::clicked, PainelFicha, &QWidget::hide);
    connect(BtFechar, &QPushButton::clicked, this, &TF_chamada::close);

    // the window sees the keys before its controls
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Installing the same filter twice on an object does not make it run twice; Qt keeps one entry
    // and moves it to the front. That holds for the viewport and for DateEdit1, which findChildren
    // also returns.
    DBGrid1->viewport()->installEventFilter(this);
}

TF_chamada::~TF_chamada() = default;

int TF_chamada::ano() const { return Contexto().AnoBase; }

// Built at each call, not stored, so it follows the current user and working year.
RestricaoProfessor TF_chamada::restricao() const { return RestricaoProfessor::doUsuario(ano()); }

std::optional<AulaChamada> TF_chamada::ultimaAulaDaExecucao() { return g_ultimaAula; }

void TF_chamada::esqueceUltimaAula() { g_ultimaAula.reset(); }

// ---- opening ----------------------------------------------------------------------------------

void TF_chamada::aoMostrar()
{
    Label6->clear();
    Label5->setText(QStringLiteral("0"));
    AnoChamada = QString::number(ano());
    if (Contexto().ehProfessor() && !DadosChamada::professorTemTurmas(db(), Contexto().ProfessorVinculado, ano())) {
        Mensagens::avisa(QStringLiteral("Professor não possui turmas designadas!"), this);
        // Set before the window goes away, so that the date field losing the focus does not build
        // a roll call on the way out.
        m_fechando = true;
        // The zero timer lets the showing of the window finish before it is rejected.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The three go together: rows of an earlier showing left in m_lidas or m_pendentes would be
    // matched with the wrong grid rows.
    Modelo->limpa();
    m_lidas.clear();
    m_pendentes.clear();
    PainelFicha->hide();
    PainelLote->hide();
    // the lesson day written last in this run, or the first one
    std::optional<AulaChamada> aula = g_ultimaAula;
    // The remembered lesson may have been deleted since, or lie outside what the present user may
    // open. In both cases the first lesson within his reach takes its place, and if there is none
    // abreAula hides the grid.
    if (aula && (!DadosChamada::existeAula(db(), *aula) || !restricao().alcanca(db(), aula->turma, aula->disciplina)))
        aula.reset();
    if (!aula)
        aula = DadosChamada::primeiraAula(db(), restricao());
    abreAula(aula);
}

void TF_chamada::abreAula(const std::optional<AulaChamada> &aula)
{
    if (!aula) {
        escondeGrade();
        return;
    }
    // While m_abrindo is set, disciplinaEscolhida skips its curriculum check; the check is made
    // once below, so the warning does not appear twice.
    m_abrindo = true;
    if (Turma->escolhe(aula->turma))
        TurmaChamada = aula->turma;
    const bool achada = Disciplina->escolhe(aula->disciplina);
    m_abrindo = false;
    if (!achada)
        return;
    DisciplinaChamada = aula->disciplina;
    // Stricter than a choice by hand: there a subject outside the curriculum brings a warning and
    // no more, here it stops the opening before the date is set.
    if (!confereGrade())
        return;
    DateEdit1->setData(aula->data);
    // Set here as well, so that CarregaChamada does not depend on the date field having signalled
    // a change.
    DataInicial = DataFinal = aula->data;
    if (CarregaChamada())
        MostraDiaSemana();
}

// ---- choices ----------------------------------------------------------------------------------

void TF_chamada::turmaEscolhida()
{
    TurmaChamada = Turma->codigo();
    // Counted under the teacher's restriction.
    Label5->setText(QString::number(DadosChamada::matriculados(db(), ano(), TurmaChamada, restricao())));
}

void TF_chamada::disciplinaEscolhida()
{
    DisciplinaChamada = Disciplina->codigo();
    // only a warning: the roll call of a subject out of the curriculum can still be taken
    if (!TurmaChamada.isEmpty() && !m_abrindo)
        confereGrade();
}

bool TF_chamada::confereGrade()
{
    bool ok = false;
    // Both the answer and ok must be true, so a lookup that leaves ok false is treated like a
    // subject missing from the curriculum and gives the same message.
    if (DadosLancamento::disciplinaNaGrade(db(), TurmaChamada, DisciplinaChamada, &ok) && ok)
        return true;
    Mensagens::avisa(kMensagemGrade, this);
    return false;
}

void TF_chamada::escondeGrade() { DBGrid1->hide(); }

void TF_chamada::entraData()
{
    // The weekday and the rows belong to the date before the edit, so both disappear as soon as
    // the field gets the focus.
    Label6->clear();
    escondeGrade();
}

// Called through a zero timer from eventFilter, when the focus has already reached its new widget;
// the test below depends on that.
void TF_chamada::saiData()
{
    DataInicial = DataFinal = DateEdit1->Data();
    MostraDiaSemana();
    // a click on "Gerar chamada" builds the roll call itself; "Nova Aula" and "Fechar" need none
    QWidget *foco = QApplication::focusWidget();
    if (foco != BtGerar && foco != BtNovaAula && foco != BtFechar)
        BtGerarClick();
}

void TF_chamada::MostraDiaSemana()
{
    // Without a valid date the label keeps its text, so whoever empties the date must also clear
    // the label, as entraData and BtNovaAulaClick do.
    if (!DateEdit1->text().trimmed().isEmpty() && DateEdit1->Data().isValid())
        Label6->setText(RegrasChamada::nomeDiaSemana(DateEdit1->Data()));
}

// ---- building ---------------------------------------------------------------------------------

void TF_chamada::BtGerarClick()
{
    // The code kept by the form and the text in the field are separate, and one can be empty while
    // the other is not. Both must be filled in, here and for the subject.
    if (TurmaChamada.trimmed().isEmpty() || Turma->texto().isEmpty()) {
        Mensagens::avisa(kMensagemTurma, this);
        return;
    }
    if (DisciplinaChamada.trimmed().isEmpty() || Disciplina->texto().isEmpty()) {
        Mensagens::avisa(kMensagemDisciplina, this);
        return;
    }
    if (!dataPreenchida(DateEdit1)) {
        Mensagens::avisa(kMensagemData, this);
        return;
    }
    DataInicial = DataFinal = DateEdit1->Data();
    // Has to come before the Sunday question, which compares the text of the label and not the
    // date.
    MostraDiaSemana();
    if (Label6->text() == RegrasChamada::Domingo
        && !Mensagens::pergunta(QStringLiteral("Este dia é um domingo. Confirma?"), this))
        return;
    CarregaChamada();
}

bool TF_chamada::CarregaChamada()
{
    if (TurmaChamada.trimmed().isEmpty() || DisciplinaChamada.trimmed().isEmpty())
        return false;
    // Must run while the old rows are still in place: the pending indexes point into m_lidas and
    // the model, and both are replaced below.
    gravaPendentes();
    bool ok = false;
    QString erro;
    // The last argument is false for a viewer, so that looking at a roll call does not record the
    // lesson day.
    QList<LinhaChamada> linhas = DadosChamada::montaChamada(db(), ano(), TurmaChamada, DisciplinaChamada, DataInicial,
                                                            DataFinal, restricao(), &ok, &erro, !somenteLeitura());
    if (!ok) {
        // On failure nothing of the previous lesson stays behind, not even its key in m_aula, so a
        // later delete or print cannot take it for the one on screen.
        Modelo->limpa();
        m_lidas.clear();
        m_pendentes.clear();
        m_aula = {};
        escondeGrade();
        Mensagens::erro(erro, this);
        return false;
    }
    // the lesson day written last: the last day of the range
    m_aula = {DataFinal, TurmaChamada, DisciplinaChamada};
    g_ultimaAula = m_aula;
    // A range shrinks to its last day: from the 3rd to the 5th, the field and both dates end at
    // the 5th.
    DateEdit1->setData(DataFinal);
    DataInicial = DataFinal;
    montaGrade(std::move(linhas));
    DBGrid1->show();
    return true;
}

void TF_chamada::montaGrade(QList<LinhaChamada> linhas)
{
    RegrasChamada::ordena(linhas, OrdenarPor->checkedId() == 1);
    QList<ModeloLinhas::Linha> grade;
    grade.reserve(linhas.size());
    for (const LinhaChamada &l : std::as_const(linhas)) {
        // The values go in the order of Campo: three for the student at 0 to 2, the marks from
        // CampoCh1 on, and the remark last. The columns and linhaAtual read them by these numbers.
        QVariantList v{l.chamadaN, l.codAluno, l.aluno};
        for (const QVariant &m : l.ch)
            v << m;
        v << l.observacao;
        grade << ModeloLinhas::Linha{{}, v};
    }
    // Stored after the sort, in the order the grid gets, which is what keeps m_lidas[i] and grid
    // row i together. Pending indexes would now point to other students, so they are dropped.
    m_lidas = std::move(linhas);
    m_pendentes.clear();
    Modelo->carrega(grade);
    // Puts the cursor on the chosen period: with TempoAula = 3 the column is 3 + 3 - 1 = 5, the
    // third mark.
    if (Modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(Modelo->index(0, CampoCh1 + TempoAula - 1));
}

void TF_chamada::ordena()
{
    if (m_lidas.isEmpty())
        return;
    // Writes what it can first; the rest of the method carries over the rows that were refused.
    gravaPendentes();
    // the rows keep what they hold (a row still unsaved stays unsaved): each row's position
    // follows it through the sort
    QList<LinhaChamada> posicoes = m_lidas;
    // In this copy chamadaN holds the row's old index instead of its number. With Bia at 0 and Ana
    // at 1, sorting by name gives Ana (1), Bia (0), and the loop below picks rows 1 and 0 from
    // both lists.
    for (int i = 0; i < posicoes.size(); ++i)
        posicoes[i].chamadaN = i;
    RegrasChamada::ordena(posicoes, OrdenarPor->checkedId() == 1);
    // Taken before montaGrade, which loads the model again with the stored values and would lose
    // what was typed.
    const QList<LinhaChamada> mostradas = linhas();
    QList<LinhaChamada> lidas, atuais;
    for (const LinhaChamada &p : std::as_const(posicoes)) {
        lidas << m_lidas[p.chamadaN.toInt()];
        atuais << mostradas[p.chamadaN.toInt()];
    }
    // Putting the typed values back must not write them: with the flag set, changed rows are just
    // queued. montaGrade sorts the list again, so atuais[i] fits row i as long as that second sort
    // leaves the order as it is.
    m_gravando = true;
    montaGrade(lidas);
    for (int i = 0; i < atuais.size(); ++i) {
        for (int c = 0; c < MarcasChamada::Periodos; ++c)
            Modelo->defineValor(i, CampoCh1 + c, atuais[i].ch[c]);
        Modelo->defineValor(i, CampoObservacao, atuais[i].observacao);
    }
    m_gravando = false;
}

// ---- rows -------------------------------------------------------------------------------------

LinhaChamada TF_chamada::linhaAtual(int linha) const
{
    // The key and the student's data come from the row as read, the marks and the remark from the
    // grid. An index out of range gives a default row here.
    LinhaChamada l = m_lidas.value(linha);
    for (int c = 0; c < MarcasChamada::Periodos; ++c)
        l.ch[c] = Modelo->valor(linha, CampoCh1 + c);
    l.observacao = Modelo->valor(linha, CampoObservacao).toString();
    return l;
}

QList<LinhaChamada> TF_chamada::linhas() const
{
    QList<LinhaChamada> r;
    for (int i = 0; i < Modelo->rowCount(); ++i)
        r << linhaAtual(i);
    return r;
}

void TF_chamada::mostraArmazenada(int linha, const LinhaChamada &armazenada)
{
    LinhaChamada l = m_lidas[linha];
    l.gravada = armazenada.gravada;
    // If there is no stored row any more, the marks and the remark are emptied instead of keeping
    // what was read earlier.
    l.ch = armazenada.gravada ? armazenada.ch : decltype(l.ch){};
    l.observacao = armazenada.gravada ? armazenada.observacao : QString();
    m_lidas[linha] = l;
    // gravaLinha calls this with the flag already set, so the former value is put back at the end
    // instead of false.
    const bool antes = m_gravando;
    m_gravando = true;
    for (int c = 0; c < MarcasChamada::Periodos; ++c)
        Modelo->defineValor(linha, CampoCh1 + c, l.ch[c]);
    Modelo->defineValor(linha, CampoObservacao, l.observacao);
    // Confirmed after the values are set, so that they become the unchanged state of the row. The
    // index is removed last because setting the values may have queued it again.
    Modelo->confirma(linha);
    m_pendentes.remove(linha);
    m_gravando = antes;
}

void TF_chamada::gravaLinha(int linha)
{
    // An index out of range, a row back to its stored values or a read-only window leaves nothing
    // to write, so the row also leaves the queue. This is how rows queued by ordena without a real
    // change disappear.
    if (linha < 0 || linha >= m_lidas.size() || !Modelo->alterada(linha) || somenteLeitura()) {
        m_pendentes.remove(linha);
        return;
    }
    // Covers the question below too: its dialog runs an event loop, and a change arriving
    // meanwhile must not start a second write.
    m_gravando = true;
    const LinhaChamada nova = linhaAtual(linha);
    // m_lidas[linha] is what this window believes is stored, and false asks for no overwriting; a
    // difference comes back as Alterada, with the stored row in r.armazenada.
    DadosChamada::ResultadoEscrita r = DadosChamada::grava(db(), nova, m_lidas[linha], false, restricao());
    if (r.estado == DadosChamada::Escrita::Alterada) {
        if (Mensagens::pergunta(
                QStringLiteral("A chamada deste aluno foi alterada por outro usuário. Deseja substituir?"), this)) {
            // The second try compares with the row just returned, not with the one read earlier,
            // and true allows the replacement. Any result but Gravada ends in the error message
            // below.
            r = DadosChamada::grava(db(), nova, r.armazenada, true, restricao());
        } else {
            mostraArmazenada(linha, r.armazenada);
            m_gravando = false;
            return;
        }
    }
    if (r.estado == DadosChamada::Escrita::Gravada) {
        LinhaChamada gravada = nova;
        // An empty row is kept as not stored. The copy then becomes the base for comparing the
        // next change of this row.
        gravada.gravada = !nova.vazia();
        m_lidas[linha] = gravada;
        Modelo->confirma(linha);
        m_pendentes.remove(linha);
    } else {
        // the row stays as typed and unsaved: it is written again at the next move
        Mensagens::erro(r.erro, this);
    }
    m_gravando = false;
}

bool TF_chamada::gravaPendentes()
{
    // the rows changed since they were read or written (the others hold what is stored)
    QList<int> linhas = m_pendentes.values();
    // Works on a sorted copy: gravaLinha removes entries from the set while the loop runs, and
    // questions or errors then come up in the order of the grid.
    std::sort(linhas.begin(), linhas.end());
    for (int i : std::as_const(linhas))
        gravaLinha(i);
    return m_pendentes.isEmpty();
}

void TF_chamada::marcaLinhaAtual(const QString &marca)
{
    const int linha = DBGrid1->currentIndex().row();
    // no roll call on screen (a panel in front of it): the keys mark nothing
    if (linha < 0 || linha >= Modelo->rowCount() || Modelo->somenteLeitura() || DBGrid1->isHidden())
        return;
    TempoAula = Tempos->checkedId() + 1;
    // Period 4 gives 3 + 4 - 1 = 6, the fourth mark.
    const int campo = CampoCh1 + TempoAula - 1;
    // a changed mark is written by the model's signal; an unchanged one writes a row still unsaved
    if (ModeloLinhas::mesmoValor(Modelo->valor(linha, campo), marca))
        gravaLinha(linha);
    else
        Modelo->defineValor(linha, campo, marca);
}

void TF_chamada::moveLinha(int passo)
{
    const int n = Modelo->rowCount();
    if (n == 0)
        return;
    const QModelIndex atual = DBGrid1->currentIndex();
    // Adding n keeps the remainder from going negative in C++. With 30 rows, - on row 0 gives (0 -
    // 1 + 30) % 30 = 29, and + on row 29 gives 60 % 30 = 0. Without a current cell it starts at
    // the first row and period.
    const int linha = atual.isValid() ? (atual.row() + passo + n) % n : 0;
    DBGrid1->setCurrentIndex(Modelo->index(linha, atual.isValid() ? atual.column() : CampoCh1));
}

// ---- keys -------------------------------------------------------------------------------------

void TF_chamada::teclaDaJanela(QKeyEvent *k, bool *tratada)
{
    *tratada = false;
    // A key held down marks once; its repeats are ignored.
    if (k->isAutoRepeat())
        return;
    TempoAula = Tempos->checkedId() + 1;
    switch (k->key()) {
    // Shift and Ctrl stay unhandled, so the focused control still receives them and their
    // combinations go on working.
    case Qt::Key_Shift: marcaLinhaAtual(QStringLiteral("")); break;
    case Qt::Key_Control: marcaLinhaAtual(QStringLiteral("F")); break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // The + and - of the main keyboard pass through as ordinary characters; just those of the
        // numeric pad move the row and are consumed.
        if (k->modifiers() & Qt::KeypadModifier) {
            moveLinha(k->key() == Qt::Key_Plus ? 1 : -1);
            *tratada = true;
        }
        break;
    default: break;
    }
}

bool TF_chamada::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == DateEdit1) {
        // Neither focus branch returns, so the date field still handles the event itself through
        // the call at the end.
        if (e->type() == QEvent::FocusIn) {
            entraData();
        } else if (e->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent *>(e)->reason();
            // going to the calendar is not leaving; the date is completed by its edit first
            if (razao != Qt::PopupFocusReason && !m_fechando)
                QTimer::singleShot(0, this, [this] {
                    if (!DateEdit1->hasFocus() && isVisible() && !m_fechando)
                        saiData();
                });
        }
    }
    // a key is seen once, where it is typed (not again as it goes up to the parents); a key
    // typed into a cell of the grid is the cell's (Shift for a capital, Ctrl+C to copy): the
    // cell's editor is not watched
    if (e->type() == QEvent::KeyPress && alvo == QApplication::focusWidget()) {
        bool tratada = false;
        teclaDaJanela(static_cast<QKeyEvent *>(e), &tratada);
        if (tratada)
            return true;
    }
    return TJanela::eventFilter(alvo, e);
}

// ---- commands ---------------------------------------------------------------------------------

void TF_chamada::BtNovaAulaClick()
{
    // The class stays chosen, so the next lesson of the same class needs just a subject and a
    // date.
    gravaPendentes();
    escondeGrade();
    Disciplina->limpa();
    DisciplinaChamada.clear();
    DateEdit1->setData(QDate());
    Label6->clear();
}

void TF_chamada::BtExcluirClick()
{
    if (!podeAlterar())
        return;
    if (!Mensagens::pergunta(QStringLiteral("Tem certeza que deseja excluir esta chamada?"), this))
        return;
    // the lesson on screen: the day of the current row, or the lesson loaded when the grid is empty
    AulaChamada aula = m_aula;
    const int linha = DBGrid1->currentIndex().row();
    if (linha >= 0 && linha < m_lidas.size())
        aula = m_lidas[linha].aula();
    if (!aula.valida())
        return;
    QString erro;
    if (!DadosChamada::apagaAula(db(), aula, restricao(), &erro)) {
        Mensagens::erro(erro, this);
        return;
    }
    // The pending rows are dropped, not written: abreAula below can reach CarregaChamada, whose
    // gravaPendentes would otherwise store marks for the lesson just deleted.
    Modelo->limpa();
    m_lidas.clear();
    m_pendentes.clear();
    if (g_ultimaAula == aula)
        g_ultimaAula.reset();
    m_aula = {};
    PainelFicha->hide();
    PainelLote->hide();
    abreAula(DadosChamada::ultimaAula(db(), restricao()));
}

void TF_chamada::BtVisualizarClick()
{
    // Written before the list opens, so that the reload further down reads the user's own marks
    // back from the database.
    gravaPendentes();
    std::optional<AulaChamada> escolhida;
    {
        TF_VisualChamada visual(this, conexao());
        Tela::preparaJanela(&visual);
        visual.exec();
        escolhida = visual.aulaEscolhida();
    }
    // When the list is closed without a choice, the present class, subject and date stay, and the
    // code below loads that roll call again.
    if (escolhida) {
        DataInicial = escolhida->data;
        TurmaChamada = escolhida->turma;
        DisciplinaChamada = escolhida->disciplina;
    }
    if (TurmaChamada.isEmpty() || DisciplinaChamada.isEmpty())
        return;
    m_abrindo = true;
    Turma->escolhe(TurmaChamada);
    const bool achada = Disciplina->escolhe(DisciplinaChamada);
    m_abrindo = false;
    if (!achada || !confereGrade())
        return;
    DateEdit1->setData(DataInicial);
    DataFinal = DataInicial;
    if (CarregaChamada())
        MostraDiaSemana();
}

void TF_chamada::BtFichaClick()
{
    PainelFicha->show();
    PainelFicha->raise();
    CkFrequencia->setFocus();
}

void TF_chamada::BtImprimeFichaClick()
{
    gravaPendentes();
    // Prints the rows as the grid shows them, in its order and including any whose write was
    // refused, with the date of the loaded lesson and not the one in the date field.
    mostraPrevia(
        FichaChamada(db(), linhas(), Turma->texto(), Disciplina->texto(), m_aula.data, CkFrequencia->isChecked()));
}

// ---- closing ----------------------------------------------------------------------------------

void TF_chamada::closeEvent(QCloseEvent *e)
{
    // Set before the writing, since a message shown by it takes the focus from the date field and
    // would otherwise start saiData.
    m_fechando = true;
    gravaPendentes();
    TJanela::closeEvent(e);
}

// Esc reaches a dialog through reject without a close event, so this path has to write the pending
// rows as well.
void TF_chamada::reject()
{
    m_fechando = true;
    gravaPendentes();
    TJanela::reject();
}
