/*
 * Records which students of a class received printed material on a date, and prints a sheet
 * counting their deliveries week by week. The dialog stacks two pages: the tick list of students,
 * and a panel where the weeks to print are ticked. Choosing a class sets its code, from which the
 * tick list is rebuilt along with two parallel lists of codes and names; recording and printing
 * both work from those lists, so the students must be listed first. For printing, the ticked weeks
 * become first days, the deliveries are read once for the whole span and shared out by week, and
 * the resulting lines feed the report.
 */
#include "Distribui.h"

#include "Contexto.h"
#include "DadosRemotos.h"
#include "EditData.h"
#include "Escolhas.h"
#include "FolhasRemotas.h"
#include "JanelaTurmasRemotas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "RegrasRemotas.h"
#include "RestricaoProfessor.h"
#include "Tela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace RegrasRemotas;

// Adds up every slot of `semanas`. The sheet prints the sum and divides it by the number of chosen
// weeks for the percentage.
int LinhaPlanilhaSemanal::total() const
{
    int t = 0;
    for (int s : semanas)
        t += s;
    return t;
}

namespace {

// Week columns on the sheet, used or not. PlanilhaSemanal reads this many slots of `semanas`, and
// MontaPlanilhaSemanal stops at the same number with a literal 14, so the array and both limits
// have to change together.
constexpr int kSemanas = 14;
// Column widths, shared by the headings and the rows. Together they take 80 + 14 * 12 + 14 + 22 =
// 284, so widening one means narrowing another or checking it against the usable width.
constexpr double kNome = 80, kSemana = 12, kTotal = 14, kPerc = 22;

} // namespace

// Lays out the page heading and one detail row, then hands over one map per student. The field
// names in the detail row have to match the keys inserted in the maps. The caller owns the report
// returned.
std::unique_ptr<Relatorio> PlanilhaSemanal(const CabecalhoPlanilhaSemanal &cabecalho,
                                           const QList<LinhaPlanilhaSemanal> &linhas)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Planilha de Distribuição"));
    r->paisagem().margens(6.35, 6.35, 6.35, 6.35);
    r->escola(FolhasRemotas::cabecalhoSemEscola(cabecalho.escola));
    const double w = r->larguraUtil();
    // Columns that carry data: 3 chosen weeks give 3 filled columns and 11 empty boxes, while 16
    // would be cut to 14.
    const int escolhidas = int(qMin<qsizetype>(cabecalho.segundas.size(), kSemanas));

    auto &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTitulo"),
              QStringLiteral("PLANILHA CONSOLIDADA SEMANAL DE ENTREGAS DAS ATIVIDADES IMPRESSAS"), {0, 0, w, 6})
        .fonte(10, true)
        .alinha(Qt::AlignCenter);
    cab.caixa(QStringLiteral("cxTurma"), {0, 7, w, 7});
    cab.texto(QStringLiteral("Turma"), QStringLiteral("TURMA: ") + cabecalho.turma, {2, 7, 140, 7}).fonte(9, true);
    cab.texto(QStringLiteral("Ano"), QStringLiteral("ANO: ") + QString::number(cabecalho.ano), {145, 7, 40, 7})
        .fonte(9, true);
    cab.texto(QStringLiteral("lbDtInicial"), QStringLiteral("Dt Inicial:"), {w - 60, 7, 22, 7}).fonte(9, true);
    // The date ends at w - 38 + 36 = w - 2, the same inset of 2 that the class name has on the
    // left. An invalid start date prints as blank, since QDate::toString then gives an empty
    // string.
    cab.texto(QStringLiteral("DtInicial"), cabecalho.inicioDistribuicao.toString(FormatoData), {w - 38, 7, 36, 7})
        .fonte(9, true);

    const double y = 16;
    // Takes the same start, width and number of columns as the detail row below, which keeps each
    // heading over its cells.
    FolhasRemotas::ColunasSemanas(cab, y, kNome, kSemana, kSemanas, cabecalho.segundas.mid(0, escolhidas),
                                  Qt::AlignRight | Qt::AlignVCenter, 0.5);
    // 80 + 14 * 12 = 248: the total stays in this place however few weeks were chosen, because
    // unused columns keep their width.
    const double xTotal = kNome + kSemanas * kSemana;
    cab.texto(QStringLiteral("lbTotal"), QStringLiteral("TOTAL"), {xTotal, y, kTotal, 12})
        .fonte(8, true)
        .alinha(Qt::AlignCenter)
        .borda();
    cab.texto(QStringLiteral("lbPercentual"), QStringLiteral("%"), {xTotal + kTotal, y, kPerc, 12})
        .fonte(8, true)
        .alinha(Qt::AlignCenter)
        .borda();
    cab.altura(y + 12);

    auto &det = r->detalhe();
    det.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {0, 0, kNome, 5}).fonte(8).borda();
    // Column k starts at 80 + (k - 1) * 12, so the first is at 80 and the last at 236. Weeks
    // beyond the chosen ones get a bare box instead of a field, which leaves them blank rather
    // than showing a number.
    for (int k = 1; k <= kSemanas; ++k) {
        const double x = kNome + (k - 1) * kSemana;
        if (k <= escolhidas)
            det.campo(QStringLiteral("s%1").arg(k), QStringLiteral("s%1").arg(k), {x, 0, kSemana, 5})
                .fonte(9)
                .alinha(Qt::AlignRight | Qt::AlignVCenter)
                .borda();
        else
            det.caixa(QStringLiteral("cx%1").arg(k), {x, 0, kSemana, 5});
    }
    det.campo(QStringLiteral("total"), QStringLiteral("total"), {xTotal, 0, kTotal, 5})
        .fonte(9)
        .alinha(Qt::AlignRight | Qt::AlignVCenter)
        .borda();
    det.campo(QStringLiteral("percentual"), QStringLiteral("percentual"), {xTotal + kTotal, 0, kPerc, 5})
        .fonte(9)
        .alinha(Qt::AlignRight | Qt::AlignVCenter)
        .borda();
    det.altura(5);

    QList<QVariantMap> dados;
    for (const LinhaPlanilhaSemanal &l : linhas) {
        QVariantMap m{{QStringLiteral("codigo"), l.codigo}, {QStringLiteral("aluno"), l.aluno}};
        for (int k = 1; k <= kSemanas; ++k)
            m.insert(QStringLiteral("s%1").arg(k), l.semanas[size_t(k - 1)]);
        m.insert(QStringLiteral("total"), l.total());
        // The total counts deliveries, not weeks with a delivery: 3 deliveries over 4 weeks give
        // 75, and 5 over 4 weeks give 125. The test avoids a division by zero when no week was
        // ticked.
        const double percentual = escolhidas > 0 ? l.total() * 100.0 / escolhidas : 0.0;
        // The explicit QString matters when Qt's string builder is enabled: the + then yields a
        // helper type, which has to become a string before it goes into a QVariant.
        m.insert(QStringLiteral("percentual"), QString(Numeros::formata(percentual, 2, false) + QStringLiteral(" %")));
        dados << m;
    }
    r->dados(dados);
    return r;
}

Tf_distribui::Tf_distribui(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("Tf_distribui"));
    setWindowTitle(QStringLiteral("Registro de Distribuição de Material Didático"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Tela::titulo(QStringLiteral("Registro de Distribuição de Material Didático"), this));

    auto *topo = new QGridLayout;
    auto *rotuloTurma = new QLabel(QStringLiteral("Selecione a Turma (somente alunos matriculados)"), this);
    // The :: is needed because inside the class the plain name means the member being assigned.
    // The year goes in as a function, so AnoBase is read at the time of the call and not fixed
    // here.
    CampoTurma = ::CampoTurma(
        conexao, [] { return Contexto().AnoBase; }, this, false);
    // Edit3 and SpeedButton2 are the class field's own widgets under other names, not new ones, so
    // the field must exist before these lines.
    Edit3 = CampoTurma->Edit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    SpeedButton2 = CampoTurma->BtBusca;
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    rotuloTurma->setBuddy(Edit3);
    topo->addWidget(rotuloTurma, 0, 0, 1, 2);
    topo->addWidget(CampoTurma, 1, 0, 1, 2);
    auto *rotuloData = new QLabel(QStringLiteral("Data da distribuição"), this);
    DateEdit1 = new TXDBDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    rotuloData->setBuddy(DateEdit1);
    topo->addWidget(rotuloData, 2, 0);
    topo->addWidget(DateEdit1, 3, 0);
    BitBtn1 = new QPushButton(QStringLiteral("Registra"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    topo->addWidget(BitBtn1, 3, 1, Qt::AlignLeft);
    raiz->addLayout(topo);

    // the student list, and the print panel laid over it
    m_pilha = new QStackedWidget(this);
    // Created without a parent, as is the print panel further down; the stack takes ownership of
    // both in addWidget.
    m_alunos = new QWidget;
    auto *la = new QVBoxLayout(m_alunos);
    la->setContentsMargins(0, 0, 0, 0);
    auto *rotuloAlunos = new QLabel(QStringLiteral("ALUNOS DA TURMA"), m_alunos);
    CheckListBox1 = new QListWidget(m_alunos);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    rotuloAlunos->setBuddy(CheckListBox1);
    la->addWidget(rotuloAlunos);
    la->addWidget(CheckListBox1, 1);
    auto *marcas = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("Selecione Todos"), m_alunos);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton3 = new QPushButton(QStringLiteral("DesmarqueTodos"), m_alunos);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    marcas->addWidget(SpeedButton1);
    marcas->addWidget(SpeedButton3);
    marcas->addStretch();
    la->addLayout(marcas);
    m_pilha->addWidget(m_alunos);

    auto *painel = new QGroupBox(QStringLiteral("FILTRO PARA  PLANILHA DE DISTRIBUIÇÃO"));
    Panel3 = painel;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *lp = new QGridLayout(painel);
    lp->addWidget(new QLabel(QStringLiteral("Turma:"), painel), 0, 0);
    Label7 = new QLabel(painel);
    Label7->setObjectName(QStringLiteral("Label7"));
    lp->addWidget(Label7, 0, 1);
    lp->addWidget(new QLabel(QStringLiteral("Ano:"), painel), 0, 2);
    Label8 = new QLabel(painel);
    Label8->setObjectName(QStringLiteral("Label8"));
    lp->addWidget(Label8, 0, 3);
    auto *rotuloInicio = new QLabel(QStringLiteral("Dia inicial"), painel);
    DateEdit2 = new TXDBDateEdit(painel);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    rotuloInicio->setBuddy(DateEdit2);
    lp->addWidget(rotuloInicio, 1, 0);
    lp->addWidget(DateEdit2, 1, 1);
    auto *rotuloSemanas = new QLabel(QStringLiteral("Selecione as semanas"), painel);
    CheckListBox2 = new QListWidget(painel);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    rotuloSemanas->setBuddy(CheckListBox2);
    lp->addWidget(rotuloSemanas, 2, 0, 1, 4);
    lp->addWidget(CheckListBox2, 3, 0, 1, 4);
    auto *bp = new QHBoxLayout;
    BitBtn4 = new QPushButton(QStringLiteral("Imprimir"), painel);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn3 = new QPushButton(QStringLiteral("Fecha"), painel);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    bp->addStretch();
    bp->addWidget(BitBtn4);
    bp->addWidget(BitBtn3);
    lp->addLayout(bp, 4, 0, 1, 4);
    lp->setColumnStretch(1, 1);
    lp->setColumnStretch(3, 1);
    m_pilha->addWidget(painel);
    raiz->addWidget(m_pilha, 1);

    auto *barra = new QHBoxLayout;
    BitBtn5 = new QPushButton(QStringLiteral("Seleção para Impressão"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn2 = new QPushButton(QStringLiteral("Fecha"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    barra->addWidget(BitBtn5);
    barra->addStretch();
    barra->addWidget(BitBtn2);
    raiz->addLayout(barra);
    // Push buttons in a QDialog are auto-default, so Enter in a date or class field could
    // otherwise press one of them, recording included.
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, SpeedButton1, SpeedButton3})
        b->setAutoDefault(false);

    // Accepts a class when the user's restriction for the base year reaches it; otherwise the user
    // is told and the answer is false.
    CampoTurma->verifica([this](const QString &codigo) {
        if (RestricaoProfessor::doUsuario(Contexto().AnoBase).alcanca(db(), codigo))
            return true;
        Mensagens::erro(RestricaoProfessor::mensagemSemAtribuicao(), this);
        return false;
    });
    // Drops the field's own reaction to its search button. SpeedButton2Click starts the search
    // itself and then refills the list, so leaving the old connection would run the search twice
    // per click.
    disconnect(SpeedButton2, nullptr, CampoTurma, nullptr);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tf_distribui::SpeedButton2Click);
    // Listing, recording and printing use these two members; the text in Edit3 is just tested for
    // being empty.
    connect(CampoTurma, &TCampoBusca::escolhido, this, [this] {
        m_turma = CampoTurma->codigo();
        m_descricao = CampoTurma->texto();
    });
    // a date typed or picked lists the ticks stored for it
    connect(DateEdit1, &TXDBDateEdit::DataAlterada, this, [this] { MontaAlunosDistribuicao(); });
    SegundaFeira(DateEdit2, [this] { MontaSemanas(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_distribui::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_distribui::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &Tf_distribui::SpeedButton3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tf_distribui::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_distribui::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_distribui::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    controlesDeAlteracao({BitBtn1});
    resize(700, 640);
}

Tf_distribui::~Tf_distribui() = default;

// The start date has to be read before MontaSemanas, which passes it to semanas() to build the
// list of weeks.
void Tf_distribui::aoMostrar()
{
    m_pilha->setCurrentWidget(m_alunos);
    m_inicioDistribuicao = DadosRemotos::inicioDistribuicao(db());
    MontaSemanas();
}

// The search goes first because the list is built from m_turma, which the handler of `escolhido`
// sets.
void Tf_distribui::SpeedButton2Click()
{
    CampoTurma->BtBuscaClick();
    MontaAlunosDistribuicao();
}

// Rebuilds the tick list from the database, dropping ticks not yet recorded. Row i, m_codigos[i]
// and m_nomes[i] must stay the same student, since the other methods match them by position. All
// three are emptied before the checks, so an early return leaves none of them stale.
void Tf_distribui::MontaAlunosDistribuicao()
{
    CheckListBox1->clear();
    m_codigos.clear();
    m_nomes.clear();
    if (Edit3->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione uma Turma"), this);
        return;
    }
    QString erro;
    const QList<QVariantMap> alunos = DadosRemotos::alunos(db(), Contexto().AnoBase, {m_turma}, {}, &erro);
    if (alunos.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Turma sem aluno matriculado."), this);
        return;
    }
    const QDate data = DateEdit1->Data();
    // Without a valid date nothing is looked up and the students are listed unticked, so a class
    // can be shown before its date is entered.
    const QSet<QString> recebidos = data.isValid() ? DadosRemotos::recebidos(db(), data, m_turma) : QSet<QString>();
    // The rows are enrolments, so a student enrolled twice in the class appears twice with the
    // same code.
    for (const QVariantMap &a : alunos) {
        const QString codigo = a.value(QStringLiteral("Codigo")).toString();
        auto *item = new QListWidgetItem(a.value(QStringLiteral("Aluno")).toString(), CheckListBox1);
        item->setData(Qt::UserRole, codigo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box once it has a check state, so the unticked state is set
        // explicitly too.
        item->setCheckState(recebidos.contains(codigo) ? Qt::Checked : Qt::Unchecked);
        m_codigos << codigo;
        m_nomes << item->text();
    }
    CheckListBox1->setCurrentRow(0);
}

// Returns true after a completed write; a missing date or class, a refused permission or a failed
// write gives false.
bool Tf_distribui::BitBtn1Click()
{
    if (!DateEdit1->Data().isValid()) {
        Mensagens::avisa(QStringLiteral("Informe a data da distribuição"), this);
        return false;
    }
    if (Edit3->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione uma Turma"), this);
        return false;
    }
    if (!podeAlterar())
        return false;
    // Stays alive until the method returns, so it spans the write; if it does not start, nothing
    // is written.
    Execucao execucao(this);
    if (!execucao.iniciada())
        return false;
    // Unticked students go in as well: their rows are written as "N", which is how removing a tick
    // and recording again cancels an earlier delivery.
    QList<DadosRemotos::Entrega> entregas;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        entregas.append({m_codigos.value(i), m_nomes.value(i), CheckListBox1->item(i)->checkState() == Qt::Checked});
    QString aluno, erro;
    if (!DadosRemotos::gravaEntregas(db(), DateEdit1->Data(), m_turma, entregas, &aluno, &erro)) {
        Mensagens::erro(QStringLiteral("A distribuição não foi registrada: falhou a gravação de ")
                            + (aluno.isEmpty() ? QStringLiteral("um aluno") : aluno)
                            + QStringLiteral(", e nenhum aluno da lista foi gravado.\n") + erro,
                        this);
        return false;
    }
    return true;
}

// Changes the ticks on screen; the database is untouched until BitBtn1Click.
void Tf_distribui::marcaTodos(bool marcado)
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void Tf_distribui::SpeedButton1Click() { marcaTodos(true); }
void Tf_distribui::SpeedButton3Click() { marcaTodos(false); }

// Ticks the first row holding the code; a code that is not listed is ignored.
void Tf_distribui::marcaAluno(const QString &codigo, bool marcado)
{
    const int i = int(m_codigos.indexOf(codigo));
    if (i >= 0)
        CheckListBox1->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

QStringList Tf_distribui::alunosMarcados() const
{
    QStringList r;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            r << m_codigos.value(i);
    return r;
}

void Tf_distribui::BitBtn5Click()
{
    Label7->setText(m_descricao);
    Label8->setText(QString::number(Contexto().AnoBase));
    m_pilha->setCurrentWidget(Panel3);
    DateEdit2->setFocus();
}

void Tf_distribui::BitBtn3Click() { m_pilha->setCurrentWidget(m_alunos); }

// Refills the weeks with none ticked, so a new first day discards the earlier choice. The item's
// text is its only data: MontaPlanilhaSemanal reads the dates back from it through datasDoItem, so
// it must keep the form that semanas() gives.
void Tf_distribui::MontaSemanas()
{
    CheckListBox2->clear();
    for (const QString &s : semanas(DateEdit2->Data(), m_inicioDistribuicao)) {
        auto *item = new QListWidgetItem(s, CheckListBox2);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// `item` counts from 1, so 1 is row 0. Outside the list QListWidget::item returns null and nothing
// happens.
void Tf_distribui::marcaSemana(int item, bool marcada)
{
    if (QListWidgetItem *i = CheckListBox2->item(item - 1))
        i->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// Builds the lines of the sheet from the ticked weeks and the students listed. Position k links
// the k-th chosen week, slot k of `semanas` and printed column k + 1, so the order of `escolhidas`
// must not change on the way. `segundas` may be null.
QList<LinhaPlanilhaSemanal> Tf_distribui::MontaPlanilhaSemanal(QList<QDate> *segundas, QString *erro)
{
    QList<QDate> escolhidas;
    // Stopping at 14 keeps the index into `semanas` within the sheet's columns; later ticks are
    // left out.
    for (int i = 0; i < CheckListBox2->count() && escolhidas.size() < 14; ++i)
        if (CheckListBox2->item(i)->checkState() == Qt::Checked)
            escolhidas << datasDoItem(CheckListBox2->item(i)->text()).first;
    if (segundas)
        *segundas = escolhidas;
    QList<LinhaPlanilhaSemanal> r;
    QDate de, ate;
    // Finds one span covering all chosen weeks, whatever their order. With weeks starting on the
    // 4th and the 18th it runs from the 4th to the 23rd; a delivery on the 12th is read but falls
    // in neither week.
    for (const QDate &s : escolhidas) {
        if (!de.isValid() || s < de)
            de = s;
        if (!ate.isValid() || s.addDays(5) > ate)
            ate = s.addDays(5);
    }
    const auto entregas = DadosRemotos::entregasPorDia(db(), m_codigos, de, ate, erro);
    // Students with several enrolment rows repeat in m_codigos; without this set their deliveries
    // would be printed once per enrolment.
    QSet<QString> vistos;
    for (int i = 0; i < m_codigos.size(); ++i) {
        if (vistos.contains(m_codigos[i]))
            continue; // one line per student
        vistos.insert(m_codigos[i]);
        LinhaPlanilhaSemanal l;
        l.codigo = m_codigos[i];
        l.aluno = m_nomes.value(i);
        const QHash<QDate, int> dias = entregas.value(l.codigo);
        // A week takes its first day and the five after it, both ends included: starting on the
        // 4th, it counts the 4th to the 9th, and the 10th belongs to no week. The value added is
        // the number of rows that day. A student with no deliveries has no days to go through but
        // still gets a line.
        for (int k = 0; k < escolhidas.size(); ++k)
            for (auto it = dias.cbegin(); it != dias.cend(); ++it)
                if (it.key() >= escolhidas[k] && it.key() <= escolhidas[k].addDays(5))
                    l.semanas[size_t(k)] += it.value();
        r << l;
    }
    return r;
}

// MontaPlanilhaSemanal fills cab.segundas along with the lines, so headings and counts share one
// order. A read error ends here, before a sheet without deliveries could be shown; true means that
// a preview was returned.
bool Tf_distribui::BitBtn4Click()
{
    CabecalhoPlanilhaSemanal cab;
    QString erro;
    const QList<LinhaPlanilhaSemanal> linhas = MontaPlanilhaSemanal(&cab.segundas, &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return false;
    }
    cab.escola = ListaImpressa::escola(db());
    cab.turma = m_descricao;
    cab.ano = Contexto().AnoBase;
    cab.inicioDistribuicao = m_inicioDistribuicao;
    return mostraPrevia(PlanilhaSemanal(cab, linhas)) != nullptr;
}
