// The panel "Ação múltipla" of the roll-call window: the roll call of a class generated over a
// range of days.
#include "ChamadaDigital.h"
#include "Contexto.h"
#include "DadosChamada.h"
#include "EditData.h"
#include "Escolhas.h"
#include "ExecucaoLonga.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

const QString kTodas = QStringLiteral("Todas as disciplinas");

} // namespace

// Tells a usable date from a blank or impossible one by normalising the typed text against today's
// date and testing the result. BtGerarLoteClick calls it before it reads either date.
bool TF_chamada::dataPreenchida(const TXDBDateEdit *e)
{
    const QString n = TXDBDateEdit::Normaliza(e->text(), e->OverCentury(), QDate::currentDate());
    return !TXDBDateEdit::Vazia(n) && TXDBDateEdit::Valida(n);
}

// Builds the panel once and returns it hidden; BtAcaoMultiplaClick fills and shows it. The widgets
// placed in it belong to the panel or to a layout on it, so Qt frees them together.
QGroupBox *TF_chamada::montaPainelLote()
{
    auto *painel = new QGroupBox(QStringLiteral("Ação múltipla"), this);
    painel->setObjectName(QStringLiteral("PainelLote"));
    auto *g = new QGridLayout(painel);

    DateEdit2 = new TXDBDateEdit(painel);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    DateEdit2->setAssumeDefault(false);
    DateEdit2->setAccessibleName(QStringLiteral("Data inicial"));
    DateEdit3 = new TXDBDateEdit(painel);
    DateEdit3->setObjectName(QStringLiteral("DateEdit3"));
    DateEdit3->setAssumeDefault(false);
    DateEdit3->setAccessibleName(QStringLiteral("Data final"));
    auto *lbPeriodo = new QLabel(QStringLiteral("Perío&do"), painel);
    lbPeriodo->setBuddy(DateEdit2);
    auto *linhaPeriodo = new QHBoxLayout;
    linhaPeriodo->addWidget(DateEdit2);
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("a"), painel));
    linhaPeriodo->addWidget(DateEdit3);
    linhaPeriodo->addStretch(1);
    g->addWidget(lbPeriodo, 0, 0);
    g->addLayout(linhaPeriodo, 0, 1, 1, 3);

    TurmaLote = CampoTurma(
        conexao(), [this] { return ano(); }, painel, false);
    LinhaDeBusca(g, 1, QStringLiteral("T&urma"), TurmaLote, QStringLiteral("Edit2"));
    TurmaLote->BtBusca->setObjectName(QStringLiteral("SpeedButton3"));
    // The class is passed as a callable, so each call reads the class chosen by then and not the
    // one present at construction.
    DisciplinaLote = CampoDisciplina(
        conexao(), [this] { return ano(); }, [this] { return TurmaLote->codigo(); }, painel, false);
    LinhaDeBusca(g, 2, QStringLiteral("D&isciplina"), DisciplinaLote, QStringLiteral("Edit4"));
    DisciplinaLote->BtBusca->setObjectName(QStringLiteral("SpeedButton4"));
    // This text also carries meaning: BtGerarLoteClick recognises the choice of all subjects by
    // its first word, so the wording and that test must change together.
    DisciplinaLote->Edit->setText(kTodas);
    SpeedButton5 = new QToolButton(painel);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("T"));
    SpeedButton5->setToolTip(kTodas);
    SpeedButton5->setAccessibleName(kTodas);
    g->addWidget(SpeedButton5, 2, 3);

    auto *opcoes = new QHBoxLayout;
    CheckBox8 = new QCheckBox(QStringLiteral("Exceção sábado"), painel);
    CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
    CheckBox8->setChecked(true);
    CheckBox9 = new QCheckBox(QStringLiteral("Exceção domingo"), painel);
    CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
    CheckBox9->setChecked(true);
    opcoes->addWidget(CheckBox8);
    opcoes->addWidget(CheckBox9);
    for (int i = 0; i < MarcasChamada::Periodos; ++i) {
        auto *c = new QCheckBox(QStringLiteral("%1ª Aula").arg(i + 1), painel);
        // The first pass, i = 0, makes the box "1ª Aula" with the name CheckBox2. Aulas keeps the
        // boxes in period order, and BtGerarLoteClick depends on it when it copies Aulas[i] to
        // periodos[i].
        c->setObjectName(QStringLiteral("CheckBox%1").arg(i + 2));
        Aulas << c;
        opcoes->addWidget(c);
    }
    opcoes->addStretch(1);
    g->addLayout(opcoes, 3, 0, 1, 4);

    auto *marca = new QHBoxLayout;
    RadioButton1 = new QRadioButton(QStringLiteral("Presença"), painel);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Falta"), painel);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *grupo = new QButtonGroup(painel); // neither chosen at first
    grupo->addButton(RadioButton1);
    grupo->addButton(RadioButton2);
    CheckBox7 = new QCheckBox(QStringLiteral("Não sobreescrever em caso de presença ou falta"), painel);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    CheckBox7->setChecked(true);
    marca->addWidget(RadioButton1);
    marca->addWidget(RadioButton2);
    marca->addWidget(CheckBox7);
    marca->addStretch(1);
    g->addLayout(marca, 4, 0, 1, 4);

    ProgressBar1 = new QProgressBar(painel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Progresso da geração"));
    ProgressBar1->setValue(0);
    BtGerarLote = new QPushButton(QStringLiteral("Gerar"), painel);
    BtGerarLote->setObjectName(QStringLiteral("BtGerarLote"));
    BtFechaLote = new QPushButton(QStringLiteral("Fechar"), painel);
    BtFechaLote->setObjectName(QStringLiteral("BtFechaLote"));
    auto *fim = new QHBoxLayout;
    fim->addWidget(ProgressBar1, 1);
    fim->addWidget(BtGerarLote);
    fim->addWidget(BtFechaLote);
    g->addLayout(fim, 5, 0, 1, 4);
    g->setColumnStretch(1, 1);

    // Each call puts its second widget right after its first, so the pairs form one chain and a
    // new field has to be linked on both sides.
    setTabOrder(DateEdit2, DateEdit3);
    setTabOrder(DateEdit3, TurmaLote->Edit);
    setTabOrder(TurmaLote->Edit, TurmaLote->BtBusca);
    setTabOrder(TurmaLote->BtBusca, DisciplinaLote->Edit);
    setTabOrder(DisciplinaLote->Edit, DisciplinaLote->BtBusca);
    setTabOrder(DisciplinaLote->BtBusca, SpeedButton5);

    connect(TurmaLote->BtBusca, &QToolButton::clicked, this, &TF_chamada::escondeGrade);
    connect(DisciplinaLote->BtBusca, &QToolButton::clicked, this, &TF_chamada::escondeGrade);
    // A choice made in the panel goes straight into the window's own TurmaChamada, which
    // confereGrade's condition below and BtFechaLoteClick read.
    connect(TurmaLote, &TCampoBusca::escolhido, this, [this] { TurmaChamada = TurmaLote->codigo(); });
    // m_abrindo is true while BtAcaoMultiplaClick fills the panel, so a subject signalled then is
    // stored but does not run confereGrade. Without a class there is nothing to check against, and
    // the test is skipped as well.
    connect(DisciplinaLote, &TCampoBusca::escolhido, this, [this] {
        DisciplinaChamada = DisciplinaLote->codigo();
        // only a warning: the subject stays chosen
        if (!m_abrindo && !TurmaChamada.isEmpty())
            confereGrade();
    });
    // The text is written after limpa(), so it is what remains in the box and what the generation
    // reads as all subjects.
    connect(SpeedButton5, &QToolButton::clicked, this, [this] {
        DisciplinaLote->limpa();
        DisciplinaLote->Edit->setText(kTodas);
    });
    connect(BtGerarLote, &QPushButton::clicked, this, &TF_chamada::BtGerarLoteClick);
    connect(BtFechaLote, &QPushButton::clicked, this, &TF_chamada::BtFechaLoteClick);
    painel->hide();
    return painel;
}

void TF_chamada::BtAcaoMultiplaClick()
{
    if (!podeAlterar())
        return;
    // Comes before the choices below, because their signal handlers can overwrite TurmaChamada and
    // DisciplinaChamada.
    gravaPendentes();
    m_abrindo = true;
    // An empty code is not looked up at all, and a code that escolhe() refuses clears the field,
    // so the panel does not keep the class of an earlier opening. The subject below follows the
    // same rule.
    if (TurmaChamada.isEmpty() || !TurmaLote->escolhe(TurmaChamada))
        TurmaLote->limpa();
    if (DisciplinaChamada.isEmpty() || !DisciplinaLote->escolhe(DisciplinaChamada))
        DisciplinaLote->limpa();
    m_abrindo = false;
    const QDate hoje = QDate::currentDate();
    // Both ends start at today, a period of one day. DataInicial matters even if nothing is
    // generated, since BtFechaLoteClick uses it to look for a lesson to open.
    DataInicial = DataFinal = hoje;
    DateEdit2->setData(hoje);
    DateEdit3->setData(hoje);
    ProgressBar1->setValue(0);
    PainelFicha->hide();
    escondeGrade();
    PainelLote->show();
    PainelLote->raise();
    DateEdit2->setFocus();
}

// Checks the fields one by one, stopping at the first that is missing, then gathers the panel into
// one request and runs it under a progress display. The outcome is told only after the run has
// released its guards.
void TF_chamada::BtGerarLoteClick()
{
    if (!podeAlterar())
        return;
    if (TurmaLote->texto().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a turma!"), this);
        return;
    }
    if (DisciplinaLote->Edit->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a disciplina!"), this);
        return;
    }
    if (!dataPreenchida(DateEdit2)) {
        Mensagens::avisa(QStringLiteral("Informe a data inicial"), this);
        return;
    }
    if (!dataPreenchida(DateEdit3)) {
        Mensagens::avisa(QStringLiteral("Informe a data final"), this);
        return;
    }
    // From here the shared fields describe this run, and they stay so when it is refused,
    // interrupted or fails; BtFechaLoteClick starts from them.
    DataInicial = DateEdit2->Data();
    DataFinal = DateEdit3->Data();
    TurmaChamada = TurmaLote->codigo();
    TotalMatriculados = DadosChamada::matriculados(db(), ano(), TurmaChamada, restricao());

    DadosChamada::PedidoGeracao p;
    p.ano = ano();
    p.turma = TurmaChamada;
    // "Todas as disciplinas" gives "Todas" in its first five characters, so the request goes out
    // with an empty subject code. Other texts send the code held by the search field.
    const bool todas = DisciplinaLote->Edit->text().left(5) == QLatin1String("Todas");
    p.disciplina = todas ? QString() : DisciplinaLote->codigo();
    p.de = DataInicial;
    p.ate = DataFinal;
    p.excetoSabado = CheckBox8->isChecked();
    p.excetoDomingo = CheckBox9->isChecked();
    for (int i = 0; i < MarcasChamada::Periodos; ++i)
        p.periodos[i] = Aulas[i]->isChecked();
    // With neither button chosen the action is Nenhuma, which is the state the panel is built in.
    p.acao = RadioButton1->isChecked()   ? RegrasChamada::AcaoLote::Presenca
             : RadioButton2->isChecked() ? RegrasChamada::AcaoLote::Falta
                                         : RegrasChamada::AcaoLote::Nenhuma;
    p.naoSobrescreve = CheckBox7->isChecked();

    // Declared outside the block so that the result outlives it. The block's end destroys guarda
    // first and execucao next, both before a message box opens.
    DadosChamada::ResultadoGeracao r;
    {
        ExecucaoLonga execucao(QStringLiteral("GeracaoChamada"), this, {BtGerarLote, BtFechaLote, BtFechar},
                               QStringLiteral("Gerando a chamada..."));
        // Leaving here means geraChamadas was not called, so there is no result to report.
        if (!execucao.iniciada())
            return;
        Execucao guarda(this);
        ProgressBar1->setValue(0);
        // The callback feeds the bar while the generation runs. A total of 0 becomes a maximum of
        // 1, because QProgressBar shows a busy animation when both limits are 0. The maximum goes
        // first, since the bar ignores a value outside its range: for 5 of 40, the limit is 40
        // before 5 is set.
        r = DadosChamada::geraChamadas(db(), p, restricao(), execucao.progresso([this](const QString &, int feito, int total) {
            ProgressBar1->setMaximum(qMax(1, total));
            ProgressBar1->setValue(feito);
        }), execucao.interrupcao());
    }
    // Tested before ok, so an interrupted run gets its own message and is not shown as an error.
    if (r.interrompida) {
        Mensagens::avisa(QStringLiteral("Geração da chamada interrompida! Nenhum registro foi gravado."), this);
        return;
    }
    if (!r.ok) {
        Mensagens::erro(r.erro, this);
        return;
    }
    // When several subjects were generated the last one becomes the current subject, and
    // BtFechaLoteClick can then open its lesson. An empty list leaves the earlier subject in
    // place.
    if (!r.disciplinas.isEmpty())
        DisciplinaChamada = r.disciplinas.last();
    Mensagens::informa(QStringLiteral("Finalizou a geração de %1 registros").arg(r.registros), this);
}

// Hides the panel and picks the lesson to return to, trying the generated one first and then
// m_aula, the one open before.
void TF_chamada::BtFechaLoteClick()
{
    PainelLote->hide();
    // the first day of the run, or the lesson day open before
    const AulaChamada gerada{DataInicial, TurmaChamada, DisciplinaChamada};
    std::optional<AulaChamada> aula;
    // The tests run from cheap to costly: an incomplete key does not reach the database. Only the
    // first day is tried, so for a period from the 3rd to the 7th with no lesson stored on the
    // 3rd, the 4th is not looked for and m_aula is used.
    if (gerada.valida() && DadosChamada::existeAula(db(), gerada) && restricao().alcanca(db(), gerada.turma, gerada.disciplina))
        aula = gerada;
    else if (m_aula.valida())
        aula = m_aula;
    // With neither lesson available aula is empty, and abreAula is still called with it.
    abreAula(aula);
}
