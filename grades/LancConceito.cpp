/*
 * Lets the user pick a class, subject, teacher and bimester, loads the students' marks into an
 * editable grid, writes them back and builds two printed sheets from them. A load goes through
 * carrega, which keeps the rows as read, together with the target of the save, in m_carga; grava
 * later compares the grid with those rows, so it refuses to run without a load. The button and the
 * timer both save through grava, and each holds a TJanela::Execucao meanwhile, so one cannot start
 * inside the other. Changing the bimester, printing the average sheet and closing ask about
 * unsaved marks before they go on.
 */
#include "LancConceito.h"

#include "Comando.h"
#include "Consulta.h"
#include "Contexto.h"
#include "Dataset.h"
#include "DelegadoLinhas.h"
#include "Escolhas.h"
#include "FolhasConceito.h"
#include "JanelaEspera.h"
#include "Mensagens.h"
#include "ModeloMarcas.h"
#include "NotasDeOutroUsuario.h"
#include "Numeros.h"
#include "ParametrosAno.h"
#include "Relatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DadosLancamento;

namespace {
// Grid columns, in the order in which the constructor hands them to Modelo; change both together,
// or mostraColunas hides the wrong ones. They are not the mark indexes: T is column 5 but mark 3,
// and the exam is column 8 but mark 5.
enum ColunaGrade { cCodigo, cNome, cDA, cAA, cTR, cT, cP, cRB, cProvao };
// The id that aoMostrar gives the sixth button (k = 5, so k + 1 = 6), and so what bimestre()
// returns while the exam is chosen.
const int kProvao = 6;
} // namespace

// The result of one load. It is replaced as a whole, so the target and the rows in it belong
// together.
struct TF_LancConceito::Carga
{
    // The choices as they stood at the load. A class or bimester picked afterwards does not
    // redirect the marks already on screen.
    DestinoDiagnostico destino;
    // In grid order: row i of the grid is lidas[i], and grava pairs them by that index.
    QList<Diagnostico> lidas;
    // Keyed by student code and filled just when carrega is called with comSomas; otherwise it
    // stays empty.
    QHash<QString, std::array<std::optional<qint64>, 5>> somas;
};

// Leaves the bimester group without buttons, since they depend on the settings of the year, which
// aoMostrar reads at each showing.
TF_LancConceito::TF_LancConceito(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_LancConceito"));
    setWindowTitle(QStringLiteral("Lançamento de Conceito de Aluno - Bimestre"));
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    BtTurma = LinhaDeBusca(g, 0, this, QStringLiteral("Selecione a Turma (somente alunos matriculados)"), EditTurma,
                           QStringLiteral("EditTurma"));
    BtDisciplina =
        LinhaDeBusca(g, 1, this, QStringLiteral("Selecione a Disciplina"), EditDisciplina, QStringLiteral("EditDisciplina"));
    BtProfessor = LinhaDeBusca(g, 2, this, QStringLiteral("Professor"), EditProfessor, QStringLiteral("EditProfessor"));
    auto caixa = [this](const QString &texto, const QString &nome, bool marcada) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(nome);
        c->setChecked(marcada);
        return c;
    };
    CheckGrade = caixa(QStringLiteral("Verifica se disciplina está na grade da turma"), QStringLiteral("CheckGrade"), true);
    CheckProfDisciplina = caixa(QStringLiteral("Professor tem que estar identificado na disciplina"),
                                QStringLiteral("CheckProfDisciplina"), true);
    CheckProfTurma =
        caixa(QStringLiteral("Professor tem que estar identificado na turma"), QStringLiteral("CheckProfTurma"), true);
    g->addWidget(CheckGrade, 1, 3);
    g->addWidget(CheckProfDisciplina, 2, 3);
    g->addWidget(CheckProfTurma, 3, 3);
    v->addLayout(g);
    GrupoBimestre = new QGroupBox(QStringLiteral("Bimestre"), this);
    GrupoBimestre->setObjectName(QStringLiteral("GrupoBimestre"));
    // Built with the group box as parent, the layout installs itself there; aoMostrar reaches it
    // again through GrupoBimestre->layout().
    new QHBoxLayout(GrupoBimestre);
    RadioBimestre = new QButtonGroup(this);
    // idClicked answers clicks, not setChecked, so checking a button from code does not start a
    // load.
    connect(RadioBimestre, &QButtonGroup::idClicked, this, &TF_LancConceito::BimestreClick);
    v->addWidget(GrupoBimestre);
    auto *instrucoes = new QLabel(QStringLiteral("1 - Informe a turma, disciplina, professor e o bimestre\n"
                                                 "2 - Clique no botão para montar a turma;\n"
                                                 "3 - Registre as notas dos alunos;\n"
                                                 "4 - Após entrar com as notas clique no botão GRAVAR."),
                                  this);
    v->addWidget(instrucoes);

    using M = ModeloMarcas;
    // RB, the bimester's sum, in bold: red below the year's pass mark, blue from it on
    const auto corRB = [](qint64 rb) {
        // The pass mark is looked up at each call, and the comparison is strict: against 600
        // hundredths, a sum of 599 is red and one of 600 is blue.
        return rb < Numeros::centesimos(Contexto().MediaAno) ? QColor(Qt::red) : QColor(Qt::blue);
    };
    // The number after a title is the mark index used by Modelo->nota(i, k) and by the value list
    // in carrega: 0 to 4 are the period's marks, 5 is the exam. RB has no index of its own because
    // it is added up from marks 0 to 4.
    Modelo = new ModeloMarcas({M::colunaCodigo(QStringLiteral("Código")), M::colunaNome(QStringLiteral("Nome")),
                               M::colunaNota(QStringLiteral("DA"), 0, QColor(Qt::yellow)),
                               M::colunaNota(QStringLiteral("AA"), 1), M::colunaNota(QStringLiteral("TR"), 2),
                               M::colunaNota(QStringLiteral("T"), 3, QColor(192, 192, 192)),
                               M::colunaNota(QStringLiteral("P"), 4),
                               M::colunaSoma(QStringLiteral("RB"), {0, 1, 2, 3, 4}, QColor(Qt::cyan), corRB, true),
                               M::colunaNota(QStringLiteral("Provão"), 5)},
                              this);
    // Locks the grid at construction; grava asks somenteLeitura() again before it writes.
    Modelo->setSomenteLeitura(somenteLeitura());
    connect(Modelo, &ModeloLinhas::recusado, this, [this](const QString &m) { Mensagens::avisa(m, this); });
    // This is what turns the save button on again after a save has turned it off.
    connect(Modelo, &ModeloLinhas::alterado, this, &TF_LancConceito::atualizaBotoes);
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(Modelo);
    // When avanca reports that it could not move on, the focus goes to the save button, so marks
    // can be typed and saved from the keyboard.
    Grade->setItemDelegate(new DelegadoLinhas(this, [this] {
        if (!DelegadoLinhas::avanca(Grade))
            BtGrava->setFocus();
    }));
    // Cells open for editing as soon as they become current, so an editor is often still open when
    // a save starts; that is why grava commits it first.
    Grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grade->setTabKeyNavigation(false);
    Grade->horizontalHeader()->setSectionResizeMode(cNome, QHeaderView::Stretch);
    v->addWidget(Grade, 1);

    auto *opcoes = new QHBoxLayout;
    CheckAutomatica = caixa(QStringLiteral("Ativar gravação automática"), QStringLiteral("CheckAutomatica"), false);
    CheckSemNotas = caixa(QStringLiteral("Na Geral (Média) sem informações de notas lançadas"),
                          QStringLiteral("CheckSemNotas"), false);
    opcoes->addWidget(CheckAutomatica);
    opcoes->addWidget(CheckSemNotas);
    opcoes->addStretch();
    v->addLayout(opcoes);
    auto *h = new QHBoxLayout;
    auto botao = [&](const QString &texto, const QString &nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        h->addWidget(b);
        return b;
    };
    h->addStretch();
    BtMonta = botao(QStringLiteral("Monta Turma"), QStringLiteral("BtMonta"));
    BtGrava = botao(QStringLiteral("Grava Notas"), QStringLiteral("BtGrava"));
    BtVazia = botao(QStringLiteral("Vazia - Bimestre"), QStringLiteral("BtVazia"));
    BtGeral = botao(QStringLiteral(" Geral (Média)"), QStringLiteral("BtGeral"));
    BtFecha = botao(QStringLiteral("Fecha"), QStringLiteral("BtFecha"));
    BtFecha->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    v->addLayout(h);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // In milliseconds: one minute, counted again from zero at each start().
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, &TF_LancConceito::Timer1Timer);
    connect(CheckAutomatica, &QCheckBox::toggled, this, [this](bool marcada) {
        if (marcada)
            Timer1->start();
        else
            Timer1->stop();
    });
    connect(BtTurma, &QToolButton::clicked, this, &TF_LancConceito::BuscaTurmaClick);
    connect(BtDisciplina, &QToolButton::clicked, this, &TF_LancConceito::BuscaDisciplinaClick);
    connect(BtProfessor, &QToolButton::clicked, this, &TF_LancConceito::BuscaProfessorClick);
    connect(BtMonta, &QPushButton::clicked, this, &TF_LancConceito::MontaTurmaClick);
    connect(BtGrava, &QPushButton::clicked, this, &TF_LancConceito::GravaNotasClick);
    connect(BtVazia, &QPushButton::clicked, this, &TF_LancConceito::VaziaClick);
    connect(BtGeral, &QPushButton::clicked, this, &TF_LancConceito::GeralClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);

    // a teacher records the marks as the teacher, with every check on
    const TContextoTrabalho &ctx = Contexto();
    if (ctx.ehProfessor()) {
        // Set whether or not the name is found below, so a missing name does not block the load.
        m_professor = ctx.ProfessorVinculado;
        Comando q(db());
        if (q.linha(QStringLiteral("select Professor from tprofessor where Codigo = :c"),
                    {{QStringLiteral("c"), m_professor}}))
            m_professorNome = q.valor(0).toString();
        EditProfessor->setText(m_professorNome);
        BtProfessor->setEnabled(false);
        // Ticked and disabled, the boxes cannot be changed by a teacher; carrega also demands the
        // assignment check for a teacher without looking at them.
        for (QCheckBox *c : {CheckGrade, CheckProfDisciplina, CheckProfTurma}) {
            c->setChecked(true);
            c->setEnabled(false);
        }
    }
    resize(1000, 680);
}

// Defined here because the unique_ptr to Carga needs the complete type, which exists in this file
// and not in the header.
TF_LancConceito::~TF_LancConceito() = default;

// Puts the window back to "nothing loaded" and rebuilds the bimester buttons. Class, subject and
// teacher stay as chosen, but with new buttons no bimester is checked, so the user has to pick one
// again.
void TF_LancConceito::aoMostrar()
{
    Timer1->stop();
    Modelo->limpa();
    m_carga.reset();
    BtGrava->setEnabled(false);
    BtMonta->setEnabled(false);
    // the bimesters of the year's settings row, with their dates, and the general exam
    for (QAbstractButton *b : RadioBimestre->buttons()) {
        // buttons() returns a list of its own, so removing from the group does not disturb the
        // loop.
        RadioBimestre->removeButton(b);
        delete b;
    }
    m_remoto = QStringLiteral("N");
    const AnoLetivo a = anoLetivo(db(), Contexto().AnoBase);
    // Without a settings row no button is made, bimestre() stays 0 and verificaEscolhas stops any
    // load.
    if (a.existe) {
        // the year's periods only (a mark of a period the year lacks would count in its
        // average), then the general exam, always the sixth item
        const int periodos = periodosOferecidos(a);
        // With three periods, k = 0, 1 and 2 give buttons 1 to 3, k = 3 and 4 are skipped, and k =
        // 5 gives the exam with id 6. The id therefore stays 6 however many periods the year has.
        for (int k = 0; k < 6; ++k) {
            if (k >= periodos && k < 5)
                continue;
            const QString texto = k < 5 ? QStringLiteral("%1º - %2 a %3")
                                              .arg(k + 1)
                                              .arg(a.de[k].toString(QStringLiteral("dd/MM/yyyy")),
                                                   a.ate[k].toString(QStringLiteral("dd/MM/yyyy")))
                                        : QStringLiteral("Provão");
            auto *b = new QRadioButton(texto, GrupoBimestre);
            b->setObjectName(QStringLiteral("Bimestre%1").arg(k + 1));
            RadioBimestre->addButton(b, k + 1);
            GrupoBimestre->layout()->addWidget(b);
        }
        // An empty setting counts as "N", the value that hides the remote-teaching columns.
        m_remoto = a.remoto.isEmpty() ? QStringLiteral("N") : a.remoto;
    }
    mostraColunas();
}

// checkedId() is -1 while nothing is checked; that becomes 0, which the callers read as "no
// bimester".
int TF_LancConceito::bimestre() const { return qMax(0, RadioBimestre->checkedId()); }

// Shows either the exam column alone or the period's marks, with DA, AA and TR among them when
// m_remoto is not "N". Hiding touches the view and not the model: a hidden mark still counts in RB
// and still goes out with a save.
void TF_LancConceito::mostraColunas()
{
    const bool remoto = m_remoto != QLatin1String("N");
    const bool provao = bimestre() == kProvao;
    for (int c : {cDA, cAA, cTR})
        Grade->setColumnHidden(c, provao || !remoto);
    for (int c : {cT, cP, cRB})
        Grade->setColumnHidden(c, provao);
    Grade->setColumnHidden(cProvao, !provao);
}

// Has two cases: with a load, changed marks enable the save; without one, the four choices decide
// whether the class can be loaded. With a load and no changes, both buttons stay as they are.
void TF_LancConceito::atualizaBotoes()
{
    if (m_carga && Modelo->temAlteracoes())
        BtGrava->setEnabled(true);
    else if (!m_carga)
        BtMonta->setEnabled(!m_turma.isEmpty() && !m_professor.isEmpty() && !m_disciplina.isEmpty() && bimestre() > 0);
}

// --- choices ------------------------------------------------------------------------------

void TF_LancConceito::BuscaTurmaClick()
{
    const QString c = AbreConsulta({.modo = ModoConsulta::TurmasDoAno, .ano = Contexto().AnoBase});
    if (!c.isEmpty())
        escolheTurma(c);
}

// The class fields are set together after both checks have passed, so a refused class leaves the
// earlier one whole.
void TF_LancConceito::escolheTurma(const QString &codigo)
{
    QString descricao, serie, grau;
    if (!dadosTurma(db(), codigo, &descricao, &serie, &grau))
        return;
    const int ano = Contexto().AnoBase;
    // Asked for the class alone, as the subject may not be chosen yet; escolheDisciplina asks
    // again for the pair.
    if (!RestricaoProfessor::doUsuario(ano).alcanca(db(), codigo)) {
        Mensagens::erro(MensagemSemAtribuicao(), this);
        return;
    }
    m_turma = codigo;
    m_turmaDescricao = descricao;
    m_serie = serie;
    m_grau = grau;
    EditTurma->setText(descricao);
    atualizaBotoes();
}

void TF_LancConceito::BuscaDisciplinaClick()
{
    // Cleared before the dialog opens, unlike the class: cancelling the search leaves no subject,
    // and the atualizaBotoes at the end takes that into account.
    m_disciplina.clear();
    m_sequencia = QStringLiteral("A");
    EditDisciplina->clear();
    const QString c = AbreConsulta({.modo = ModoConsulta::Disciplinas, .ano = Contexto().AnoBase, .turma = m_turma});
    if (!c.isEmpty())
        escolheDisciplina(c);
    atualizaBotoes();
}

void TF_LancConceito::escolheDisciplina(const QString &codigo)
{
    Comando q(db());
    if (!q.linha(QStringLiteral("select Disciplina, Sequencia from tdisciplina where Codigo = :c"),
                 {{QStringLiteral("c"), codigo}})) {
        // linha() is false both for a failed query and for a code without a row; ok() tells them
        // apart, and just the failure is shown.
        if (!q.ok())
            Mensagens::erro(q.erro(), this);
        return;
    }
    const int ano = Contexto().AnoBase;
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(ano);
    if (r.ativa() && !r.alcanca(db(), m_turma, codigo)) {
        Mensagens::erro(MensagemSemAtribuicao(), this);
        return;
    }
    m_disciplina = codigo;
    m_disciplinaNome = q.valor(0).toString();
    m_sequencia = q.valor(1).toString();
    EditDisciplina->setText(m_disciplinaNome);
    if (CheckGrade->isChecked()) {
        bool ok = true;
        if (!disciplinaNaGrade(db(), m_turma, codigo, &ok)) {
            Mensagens::avisa(QStringLiteral("Disciplina não cadastrada na grade da turma!"), this);
            return;
        }
    }
    atualizaBotoes();
}

void TF_LancConceito::BuscaProfessorClick()
{
    if (Contexto().ehProfessor())
        return;
    // A ticked box narrows the list to the current class or subject; an unticked one passes an
    // empty filter.
    const QString c = AbreConsulta({.modo = ModoConsulta::Professores,
                                    .ano = Contexto().AnoBase,
                                    .turmaFiltro = CheckProfTurma->isChecked() ? m_turma : QString(),
                                    .disciplinaFiltro = CheckProfDisciplina->isChecked() ? m_disciplina : QString()});
    if (!c.isEmpty())
        escolheProfessor(c);
}

void TF_LancConceito::escolheProfessor(const QString &codigo)
{
    // Repeats the rule of BuscaProfessorClick because this method is public and can be called
    // without the dialog; the teacher's own code still passes.
    if (Contexto().ehProfessor() && codigo != Contexto().ProfessorVinculado)
        return;
    Comando q(db());
    if (!q.linha(QStringLiteral("select Professor from tprofessor where Codigo = :c"),
                 {{QStringLiteral("c"), codigo}})) {
        if (!q.ok())
            Mensagens::erro(q.erro(), this);
        return;
    }
    m_professor = codigo;
    m_professorNome = q.valor(0).toString();
    EditProfessor->setText(m_professorNome);
    atualizaBotoes();
}

void TF_LancConceito::BimestreClick(int)
{
    // The clicked button is already checked here, so bimestre() is the new one, while m_carga
    // still holds the old one. Saving must come before the reset below, so that the marks go to
    // the bimester they were typed for.
    if (!confirmaAlteracoes())
        return;
    mostraColunas();
    // Without a load, atualizaBotoes goes by the choices again.
    m_carga.reset();
    atualizaBotoes();
    // Once class, teacher and subject are chosen, a click on a bimester loads at once, without the
    // button.
    if (BtMonta->isEnabled() || (!m_turma.isEmpty() && !m_professor.isEmpty() && !m_disciplina.isEmpty()))
        MontaTurmaClick();
}

// --- loading and saving ----------------------------------------------------------------

bool TF_LancConceito::verificaEscolhas()
{
    // Reports one missing choice at a time, in the order class, teacher, subject, bimester;
    // nullptr means that nothing is missing.
    const char *falta = m_turma.isEmpty()       ? "Turma não identificada!"
                        : m_professor.isEmpty() ? "Professor não identificado!"
                        : m_disciplina.isEmpty() ? "Disciplina não identificada!"
                        : bimestre() == 0        ? "Bimestre não identificada!"
                                                 : nullptr;
    if (falta) {
        Mensagens::avisa(QString::fromUtf8(falta), this);
        return false;
    }
    return true;
}

// Reads the marks into a Carga of its own, which takes the place of m_carga after the reads have
// succeeded. The grid's contents are replaced, so callers settle unsaved marks beforehand.
bool TF_LancConceito::carrega(bool comSomas)
{
    const int ano = Contexto().AnoBase;
    const TContextoTrabalho &ctx = Contexto();
    // a teacher reads only the teacher's own class and subject
    if (ctx.ehProfessor() && !professorAtribuido(db(), ctx.ProfessorVinculado, ano, m_turma, m_disciplina)) {
        Mensagens::erro(MensagemSemAtribuicao(), this);
        return false;
    }
    auto carga = std::make_unique<Carga>();
    DestinoDiagnostico &d = carga->destino;
    d.ano = ano;
    d.bimestre = bimestre();
    d.turma = m_turma;
    d.turmaDescricao = m_turmaDescricao;
    d.serie = m_serie;
    d.grau = m_grau;
    d.disciplina = m_disciplina;
    d.disciplinaNome = m_disciplinaNome;
    d.sequencia = m_sequencia;
    d.professor = ctx.ehProfessor() ? ctx.ProfessorVinculado : m_professor;
    // For other users the assignment is checked when both boxes are ticked; unticking either one
    // turns the whole check off.
    d.verificaAtribuicao = ctx.ehProfessor() || (CheckProfDisciplina->isChecked() && CheckProfTurma->isChecked());
    bool ok = true;
    QString erro;
    carga->lidas = leDiagnostico(db(), ano, m_turma, m_disciplina, d.bimestre, &ok, &erro);
    // Skipped after a failed first read, so that erro keeps the message of the first failure.
    if (ok && comSomas)
        carga->somas = somasDiagnostico(db(), ano, m_turma, m_disciplina, &ok, &erro);
    if (!ok) {
        Modelo->limpa();
        Mensagens::erro(erro, this);
        return false;
    }
    // Built in the order of lidas, which gives grava its pairing by row; the exam goes last, as
    // mark 5.
    QList<ModeloLinhas::Linha> linhas;
    for (const Diagnostico &x : std::as_const(carga->lidas))
        linhas << ModeloMarcas::linha(x.aluno, x.nome,
                                      {x.valor[0], x.valor[1], x.valor[2], x.valor[3], x.valor[4], x.provao});
    Modelo->carrega(linhas);
    m_carga = std::move(carga);
    // The two buttons take turns: GravaNotasClick sets them the other way round after a save.
    BtMonta->setEnabled(false);
    BtGrava->setEnabled(true);
    return true;
}

bool TF_LancConceito::MontaTurmaClick()
{
    if (!verificaEscolhas())
        return false;
    if (!carrega(false))
        return false;
    // Gives the automatic save a full minute from this load.
    reiniciaTimer();
    return true;
}

// Writes the grid to the target fixed at the load. Failures are returned in erro, which must not
// be null, and left to the caller to show; questions about marks changed by someone else are asked
// from in here.
bool TF_LancConceito::grava(QString *erro)
{
    if (!m_carga) {
        *erro = QStringLiteral("Necessidade de montar a turma primeiro!");
        return false;
    }
    if (somenteLeitura()) {
        *erro = Dataset::mensagemSomenteLeitura();
        return false;
    }
    // Commits the cell still being edited; otherwise the last mark typed would not be in the model
    // and would be left out.
    DelegadoLinhas::confirmaEditor(Grade);
    // A copy, so the changes for a teacher below last for this save and leave m_carga as loaded.
    DestinoDiagnostico destino = m_carga->destino;
    // the user logged in now: a teacher saves as the teacher, with the checks on
    if (Contexto().ehProfessor()) {
        destino.professor = Contexto().ProfessorVinculado;
        destino.verificaAtribuicao = true;
    }
    // each round either saves or asks at least one question, so the user ends it
    for (;;) {
        // the rows as the grid holds them, the concept carried unchanged
        QList<Diagnostico> novas = m_carga->lidas;
        // Tells the question below which grid row each position of novas has. All rows are sent,
        // so here position and row are the same number.
        QList<int> linhas;
        for (int i = 0; i < novas.size() && i < Modelo->rowCount(); ++i) {
            for (int k = 0; k < 5; ++k)
                novas[i].valor[k] = Modelo->nota(i, k);
            novas[i].provao = Modelo->nota(i, 5);
            linhas << i;
        }
        QList<ConflitoEntrada> conflitos;
        if (gravaDiagnostico(db(), destino, m_carga->lidas, novas, erro, &conflitos)) {
            // The saved marks become the base of comparison; otherwise the next save would take
            // them for somebody else's change.
            m_carga->lidas = novas;
            Modelo->confirmaTodas();
            return true;
        }
        // A failure without conflicts is a real error, and another round would not cure it.
        if (conflitos.isEmpty())
            return false;
        // what is stored now is what the next save compares with
        for (const ConflitoEntrada &c : std::as_const(conflitos)) {
            // Suppose 500 was read, 600 typed, and 700 is now stored. The base becomes 700, so the
            // next round does not report the same conflict unless the stored mark changes once
            // more. Positions 0 to 4 are the period's marks; the exam is the remaining one.
            Diagnostico &lida = m_carga->lidas[c.indice];
            (c.posicao < 5 ? lida.valor[c.posicao] : lida.provao) = c.armazenado;
        }
        PerguntaNotasDeOutros(*Modelo, Grade, linhas, conflitos, this);
    }
}

bool TF_LancConceito::GravaNotasClick()
{
    TJanela::Execucao gravacao(this);
    // Another save is still under way, for instance one waiting on a message. Through
    // confirmaAlteracoes, this false also holds back a close.
    if (!gravacao.iniciada())
        return false;
    QString erro;
    if (!grava(&erro)) {
        // the save is under way until its failure has been read
        Mensagens::erro(QStringLiteral("As notas não foram gravadas.\n") + erro, this);
        return false;
    }
    BtGrava->setEnabled(false);
    BtMonta->setEnabled(true);
    return true;
}

// Starting a running timer begins its minute anew; with the box unticked nothing happens.
void TF_LancConceito::reiniciaTimer()
{
    if (CheckAutomatica->isChecked())
        Timer1->start();
}

void TF_LancConceito::Timer1Timer()
{
    // Counts all ticks, the ignored ones included.
    ++m_ticks;
    // never while a save is under way (a manual one waiting on a message, or a tick before)
    TJanela::Execucao gravacao(this);
    // Returns with the timer still running, so the next tick comes without a restart.
    if (!gravacao.iniciada()) {
        ++m_ticksIgnorados;
        return;
    }
    // A save can open a question that lets timer events through; stopped, the timer adds no ticks
    // meanwhile. It starts again at the end if the box is still ticked.
    Timer1->stop();
    QString erro;
    bool ok = false;
    {
        JanelaEspera espera(this, QStringLiteral("Aguarde, gravando as notas dos alunos!!"));
        // With nothing loaded there is nothing to save: if the choices are complete, the tick goes
        // on to load the class below; if not, the user is told what is missing.
        if (!m_carga) {
            const bool completo = !m_turma.isEmpty() && !m_professor.isEmpty() && !m_disciplina.isEmpty() && bimestre() > 0;
            if (!completo)
                verificaEscolhas();
            ok = completo;
        } else {
            ok = grava(&erro);
        }
    }
    if (ok) {
        // After a good tick, the next failure is shown again.
        m_falhaMostrada = false;
        // the grid again from the saved rows
        const int linha = Grade->currentIndex().row(), coluna = Grade->currentIndex().column();
        // Row and column were noted as plain numbers before the reload replaces the rows; a row of
        // -1 means that no cell was current.
        if (carrega(false) && linha >= 0)
            Grade->setCurrentIndex(Modelo->index(linha, coluna));
    } else if (!erro.isEmpty() && !m_falhaMostrada) {
        // a failure is shown once; the marks stay in the grid and the next ticks try again
        m_falhaMostrada = true;
        Mensagens::erro(QStringLiteral("A gravação automática das notas falhou; as notas continuam na tela.\n") + erro,
                        this);
    }
    // Reached after success and failure alike, which is what keeps the attempts going.
    reiniciaTimer();
}

// True means that the caller may go on, not that anything was saved: answering no also gives true,
// and the typed marks are lost when the caller reloads or clears the grid. False means that a
// wanted save did not succeed.
bool TF_LancConceito::confirmaAlteracoes()
{
    // Without this, a mark still in its editor would not count as a change and no question would
    // be asked.
    DelegadoLinhas::confirmaEditor(Grade);
    if (!m_carga || !Modelo->temAlteracoes())
        return true;
    if (!Mensagens::pergunta(QStringLiteral("Existem notas alteradas que não foram gravadas. Deseja gravá-las?"), this))
        return true;
    return GravaNotasClick();
}

// --- sheets --------------------------------------------------------------------------------

void TF_LancConceito::imprime(std::unique_ptr<Relatorio> r)
{
    // Either way the sheet is handed over for good; with a callback set, no preview opens.
    if (aoImprimir)
        aoImprimir(std::move(r));
    else
        mostraPrevia(std::move(r));
}

// Needs just the codes and names already in the grid, so it neither saves nor reads marks, and
// unsaved ones stay there.
bool TF_LancConceito::VaziaClick()
{
    Timer1->stop();
    if (Modelo->rowCount() == 0) {
        Mensagens::avisa(QStringLiteral("Necessidade de montar a turma primeiro!"), this);
        return false;
    }
    QList<std::pair<QString, QString>> alunos;
    for (int i = 0; i < Modelo->rowCount(); ++i)
        alunos << std::pair{Modelo->codigo(i), Modelo->nome(i)};
    // The bimester of the load comes before the checked button, since the two can differ.
    imprime(FolhaBimestreVazia({Contexto().AnoBase, m_professorNome, m_disciplinaNome, m_turmaDescricao},
                               m_carga ? m_carga->destino.bimestre : bimestre(), alunos));
    return true;
}

bool TF_LancConceito::GeralClick()
{
    Timer1->stop();
    if (!verificaEscolhas())
        return false;
    // The reload below overwrites the grid, so unsaved marks are settled first; the sheet then
    // shows what is stored.
    if (!confirmaAlteracoes())
        return false;
    if (!carrega(true))
        return false;
    reiniciaTimer();
    if (Modelo->rowCount() == 0) {
        Mensagens::avisa(QStringLiteral("Necessidade de montar a turma primeiro!"), this);
        return false;
    }
    QList<LinhaGeral> linhas;
    for (const Diagnostico &x : std::as_const(m_carga->lidas)) {
        LinhaGeral l;
        l.codigo = x.aluno;
        l.nome = x.nome;
        // A student without sums gets five empty values, not zeros.
        l.bimestre = m_carga->somas.value(x.aluno);
        l.provao = x.provao;
        linhas << l;
    }
    imprime(FolhaGeralMedia({Contexto().AnoBase, m_professorNome, m_disciplinaNome, m_turmaDescricao}, linhas,
                            CheckSemNotas->isChecked(), Numeros::centesimos(Contexto().MediaAno)));
    return true;
}

// --- closing --------------------------------------------------------------------------------

void TF_LancConceito::closeEvent(QCloseEvent *e)
{
    // Keeps a tick from arriving while the question is open.
    Timer1->stop();
    if (!confirmaAlteracoes()) {
        e->ignore();
        // The window stays open, so the automatic save goes on if it is ticked.
        reiniciaTimer();
        return;
    }
    Modelo->limpa();
    m_carga.reset();
    // QDialog's closeEvent calls reject() on a visible dialog. The flag lets that call through to
    // the base class; without it, reject() would call close() again from inside the close.
    m_fechando = true;
    TJanela::closeEvent(e);
    m_fechando = false;
}

void TF_LancConceito::reject()
{
    // Escape and the close box both go through closeEvent and its question
    if (m_fechando)
        TJanela::reject();
    else
        close();
}
