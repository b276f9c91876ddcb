/*
 * Lets the user pick records and a grading period. A search click builds a request, opens the
 * dialog and hands the answer to escolhe, which looks up the text, runs the optional check, stores
 * the code and signals. The Campo functions differ in search mode, lookup query and filters.
 * EscolhaTurmaDisciplina pairs two such fields, adds the teacher restriction and copies accepted
 * codes to the shared Contexto(). EscolhaPeriodo is separate and has no items until monta is
 * called.
 */
#include "Escolhas.h"

#include "Comando.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "ParametrosAno.h"
#include "RestricaoProfessor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

// ---- search field -----------------------------------------------------------------------------

TCampoBusca::TCampoBusca(ModoConsulta modo, Descricao descricao, std::function<int()> ano, bool limpar, QWidget *pai)
    : QWidget(pai), m_modo(modo), m_descricao(std::move(descricao)), m_ano(std::move(ano))
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Edit = new QLineEdit(this);
    Edit->setReadOnly(true);
    Edit->setMinimumWidth(260);
    BtBusca = new QToolButton(this);
    BtBusca->setText(QStringLiteral("..."));
    BtBusca->setToolTip(QStringLiteral("Pesquisa"));
    l->addWidget(Edit, 1);
    l->addWidget(BtBusca);
    connect(BtBusca, &QToolButton::clicked, this, &TCampoBusca::BtBuscaClick);
    // Without this option BtLimpa stays null, though limpa() can still be called from code.
    if (limpar) {
        BtLimpa = new QToolButton(this);
        BtLimpa->setText(QStringLiteral("X"));
        BtLimpa->setToolTip(QStringLiteral("Limpa"));
        l->addWidget(BtLimpa);
        connect(BtLimpa, &QToolButton::clicked, this, &TCampoBusca::limpa);
    }
    setFocusProxy(Edit);
}

QString TCampoBusca::texto() const { return Edit->text(); }

bool TCampoBusca::escolhe(const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    const std::optional<QString> texto = m_descricao(codigo);
    // The lookup comes first, so the check, which may show a message, runs only for codes that
    // exist. Nothing has been assigned yet, so a refusal keeps the previous code and text.
    if (!texto || (m_aceita && !m_aceita(codigo)))
        return false;
    // Code and text are set before the signal because receivers read them back through codigo()
    // and texto(). Taking the same code again signals again.
    m_codigo = codigo;
    Edit->setText(*texto);
    emit escolhido();
    return true;
}

void TCampoBusca::limpa()
{
    // Emits limpo and not escolhido, so handlers of a choice do not run; code that clears a field
    // must announce the change itself where needed.
    m_codigo.clear();
    Edit->clear();
    emit limpo();
}

void TCampoBusca::BtBuscaClick()
{
    PedidoConsulta p;
    p.modo = m_modo;
    // The functions are asked at each click, so the search follows the current year and class. A
    // function not given leaves 0 or an empty class.
    p.ano = m_ano ? m_ano() : 0;
    p.turma = m_turma ? m_turma() : QString();
    p.atual = m_codigo;
    // Runs last, so it can overwrite any value set above.
    if (m_completa)
        m_completa(p);
    escolhe(AbreConsulta(p));
}

namespace {

// The first column of the first row of a statement with one bound value, :codigo; empty
// optional when there is no row (or the read fails).
std::optional<QString> primeiro(const QString &conexao, const QString &sql, const QString &codigo)
{
    // The connection is found by name on every call; false keeps Qt from opening it if it is
    // closed.
    Comando q(QSqlDatabase::database(conexao, false));
    if (!q.linha(sql, {{QStringLiteral("codigo"), codigo}}))
        return std::nullopt;
    // A row whose column is empty still counts as found, with an empty text.
    return q.valor(0).toString();
}

} // namespace

TCampoBusca *CampoTurma(const QString &conexao, std::function<int()> ano, QWidget *pai, bool limpar)
{
    // The lambda copies the connection name, since the field outlives this call.
    auto *c = new TCampoBusca(
        ModoConsulta::TurmasDoAno,
        [conexao](const QString &codigo) {
            return primeiro(conexao, QStringLiteral("select Descricao from tturma where Codigo = :codigo"), codigo);
        },
        std::move(ano), limpar, pai);
    c->setObjectName(QStringLiteral("EditTurma"));
    return c;
}

TCampoBusca *CampoDisciplina(const QString &conexao, std::function<int()> ano, std::function<QString()> turma,
                             QWidget *pai, bool limpar)
{
    // The lookup tests only that the subject exists. The class limits what the dialog lists, not
    // what escolhe accepts, so a stricter rule needs verifica.
    auto *c = new TCampoBusca(
        ModoConsulta::Disciplinas,
        [conexao](const QString &codigo) {
            return primeiro(conexao, QStringLiteral("select Disciplina from tdisciplina where Codigo = :codigo"),
                            codigo);
        },
        std::move(ano), limpar, pai);
    c->limitaTurma(std::move(turma));
    c->setObjectName(QStringLiteral("EditDisciplina"));
    return c;
}

TCampoBusca *CampoRota(const QString &conexao, QWidget *pai)
{
    // Here code and text are the same column: the query confirms that the route exists and gives
    // its stored spelling, while codigo() keeps the string passed to escolhe.
    auto *c = new TCampoBusca(
        ModoConsulta::Rotas,
        [conexao](const QString &rota) {
            return primeiro(conexao, QStringLiteral("select RotaTransporte from trotas where RotaTransporte = :codigo"),
                            rota);
        },
        {}, true, pai);
    c->setObjectName(QStringLiteral("EditRota"));
    return c;
}

TCampoBusca *CampoAluno(const QString &conexao, QWidget *pai)
{
    // No year function and no clear button: the request goes out with year 0.
    auto *c = new TCampoBusca(
        ModoConsulta::Alunos,
        [conexao](const QString &codigo) {
            return primeiro(conexao, QStringLiteral("select Aluno from taluno where Codigo = :codigo"), codigo);
        },
        {}, false, pai);
    c->setObjectName(QStringLiteral("EditAluno"));
    return c;
}

TCampoBusca *CampoProfessor(const QString &conexao, std::function<int()> ano, std::function<QString()> turma,
                            std::function<QString()> disciplina, QWidget *pai, bool limpar)
{
    auto *c = new TCampoBusca(
        ModoConsulta::Professores,
        [conexao](const QString &codigo) {
            return primeiro(conexao, QStringLiteral("select Professor from tprofessor where Codigo = :codigo"), codigo);
        },
        std::move(ano), limpar, pai);
    // The filters have their own request fields, so turma is left empty here. Either function may
    // be missing, which gives an empty filter.
    c->completaPedido([turma = std::move(turma), disciplina = std::move(disciplina)](PedidoConsulta &p) {
        p.turmaFiltro = turma ? turma() : QString();
        p.disciplinaFiltro = disciplina ? disciplina() : QString();
    });
    c->setObjectName(QStringLiteral("EditProfessor"));
    return c;
}

// ---- rows of a grid ---------------------------------------------------------------------------

namespace {

// The caption, buddy of the box, in the row's first column; the box and its button named.
void nomeiaLinha(QGridLayout *grade, int linha, QWidget *pai, const QString &rotulo, QLineEdit *caixa,
                 QToolButton *botao, const QString &nome)
{
    // Replaces names set earlier on the box and button: "EditTurma" gives the button
    // "BtEditTurma".
    caixa->setObjectName(nome);
    botao->setObjectName(QStringLiteral("Bt") + nome);
    botao->setToolTip(QStringLiteral("Pesquisar"));
    botao->setAccessibleName(QStringLiteral("Pesquisar - ") + rotulo);
    auto *r = new QLabel(rotulo, pai);
    r->setBuddy(caixa);
    grade->addWidget(r, linha, 0);
}

} // namespace

QToolButton *LinhaDeBusca(QGridLayout *grade, int linha, QWidget *pai, const QString &rotulo, QLineEdit *&caixa,
                          const QString &nome)
{
    // Output parameter: the box is created here and handed to the caller, who connects the
    // returned button.
    caixa = new QLineEdit(pai);
    caixa->setReadOnly(true);
    auto *b = new QToolButton(pai);
    b->setText(QStringLiteral("..."));
    nomeiaLinha(grade, linha, pai, rotulo, caixa, b, nome);
    grade->addWidget(caixa, linha, 1);
    grade->addWidget(b, linha, 2);
    return b;
}

void LinhaDeBusca(QGridLayout *grade, int linha, const QString &rotulo, TCampoBusca *campo, const QString &nome)
{
    nomeiaLinha(grade, linha, campo->parentWidget(), rotulo, campo->Edit, campo->BtBusca, nome);
    // The field holds its own box and button, so it spans columns 1 and 2, which the other
    // overload fills separately.
    grade->addWidget(campo, linha, 1, 1, 2);
}

// ---- class and subject ------------------------------------------------------------------------

EscolhaTurmaDisciplina::EscolhaTurmaDisciplina(const QString &conexao, const QString &rotuloTurma, QWidget *pai,
                                               const QString &recusa)
    : QWidget(pai), m_conexao(conexao), m_recusa(recusa.isEmpty() ? RestricaoProfessor::mensagemSemAtribuicao() : recusa)
{
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    // Read from the context at each search, not fixed when the widget is built.
    const auto ano = [] { return Contexto().AnoBase; };
    Turma = CampoTurma(conexao, ano, this, false);
    // CampoTurma named the field "EditTurma", the name its inner box receives below; renaming
    // keeps the two apart for lookups by object name. The subject field gets the same treatment.
    Turma->setObjectName(QStringLiteral("CampoTurma"));
    Disciplina = CampoDisciplina(conexao, ano, [this] { return turma(); }, this, false);
    Disciplina->setObjectName(QStringLiteral("CampoDisciplina"));
    LinhaDeBusca(g, 0, rotuloTurma, Turma, QStringLiteral("EditTurma"));
    LinhaDeBusca(g, 1, QStringLiteral("Selecione a Disciplina"), Disciplina, QStringLiteral("EditDisciplina"));
    EditTurma = Turma->Edit;
    BtTurma = Turma->BtBusca;
    EditDisciplina = Disciplina->Edit;
    BtDisciplina = Disciplina->BtBusca;
    // a window may add its own button beside the subject's
    LinhaDisciplina = new QHBoxLayout;
    // Column 3 is the first one free beside the subject field.
    g->addLayout(LinhaDisciplina, 1, 3);

    Turma->verifica([this](const QString &codigo) {
        if (RestricaoProfessor::doUsuario(Contexto().AnoBase).alcanca(db(), codigo))
            return true;
        Mensagens::erro(m_recusa, this);
        return false;
    });
    Disciplina->verifica([this](const QString &codigo) {
        const RestricaoProfessor r = RestricaoProfessor::doUsuario(Contexto().AnoBase);
        // An inactive restriction accepts any subject. An active one needs a class chosen first,
        // because the test is on the class and subject together; without a class the subject is
        // refused with the message.
        if (!r.ativa() || (!turma().isEmpty() && r.alcanca(db(), turma(), codigo)))
            return true;
        Mensagens::erro(m_recusa, this);
        return false;
    });
    connect(Turma, &TCampoBusca::escolhido, this, [this] {
        // The context is updated before mudou, so its receivers already find the new class there.
        Contexto().TurmaSelecionada = turma();
        emit mudou();
    });
    connect(Disciplina, &TCampoBusca::escolhido, this, [this] {
        Contexto().DisciplinaSelecionada = disciplina();
        emit mudou();
    });
}

void EscolhaTurmaDisciplina::BuscaTurmaClick() { Turma->BtBuscaClick(); }
void EscolhaTurmaDisciplina::BuscaDisciplinaClick() { Disciplina->BtBuscaClick(); }
void EscolhaTurmaDisciplina::escolheTurma(const QString &codigo) { Turma->escolhe(codigo); }
void EscolhaTurmaDisciplina::escolheDisciplina(const QString &codigo) { Disciplina->escolhe(codigo); }

void EscolhaTurmaDisciplina::todasDisciplinas()
{
    // Must come before setText, since limpa empties the box. It does not emit escolhido, so the
    // context is cleared and mudou emitted by hand.
    Disciplina->limpa();
    EditDisciplina->setText(QStringLiteral("Todas as disciplinas"));
    Contexto().DisciplinaSelecionada.clear();
    emit mudou();
}

QToolButton *EscolhaTurmaDisciplina::botaoTodas()
{
    // Each call adds another button, so a window should call this once.
    auto *b = new QToolButton(this);
    b->setObjectName(QStringLiteral("BtTodas"));
    b->setText(QStringLiteral("T"));
    b->setToolTip(QStringLiteral("Todas as disciplinas"));
    LinhaDisciplina->addWidget(b);
    connect(b, &QToolButton::clicked, this, &EscolhaTurmaDisciplina::todasDisciplinas);
    return b;
}

void EscolhaTurmaDisciplina::limpaTurma()
{
    Turma->limpa();
    // The field's limpo is not connected to mudou, so it is emitted here.
    emit mudou();
}

QString EscolhaTurmaDisciplina::turma() const { return Turma->codigo(); }
QString EscolhaTurmaDisciplina::disciplina() const { return Disciplina->codigo(); }
QString EscolhaTurmaDisciplina::descricaoTurma() const { return EditTurma->text(); }
// With no subject chosen the box may read "Todas as disciplinas", which is a caption and not a
// name, hence the test on the code.
QString EscolhaTurmaDisciplina::nomeDisciplina() const { return Disciplina->vazio() ? QString() : EditDisciplina->text(); }

// ---- period -----------------------------------------------------------------------------------

EscolhaPeriodo::EscolhaPeriodo(const QString &titulo, int padrao, QWidget *pai) : QGroupBox(titulo, pai), m_padrao(padrao)
{
    setObjectName(QStringLiteral("RadioGroupUnidade"));
    Grupo = new QButtonGroup(this);
    new QHBoxLayout(this);
}

void EscolhaPeriodo::monta(const QSqlDatabase &db, int ano)
{
    // Clears the items of an earlier call, so the year can change. buttons() returns a copy of the
    // list, so removing does not disturb the loop. The buttons are deleted at once, so do not call
    // this from one of their own signals.
    for (QAbstractButton *b : Grupo->buttons()) {
        Grupo->removeButton(b);
        delete b;
    }
    const int n = periodosDoAno(db, ano, m_padrao);
    for (int k = 1; k <= n; ++k) {
        auto *b = new QRadioButton(QString::number(k), this);
        b->setObjectName(QStringLiteral("Unidade%1").arg(k));
        // The id is the period number: with n = 4 the ids run from 1 to 4, and checkedId() is the
        // answer itself.
        Grupo->addButton(b, k);
        layout()->addWidget(b);
    }
    // The earlier choice is not kept; with no periods there is no button to check.
    if (n > 0)
        Grupo->button(1)->setChecked(true);
}

// checkedId() is -1 when nothing is checked, which becomes 0.
int EscolhaPeriodo::periodo() const { return qMax(0, Grupo->checkedId()); }

void EscolhaPeriodo::escolhe(int periodo)
{
    // A period without a button is ignored and the current choice stays.
    if (QAbstractButton *b = Grupo->button(periodo))
        b->setChecked(true);
}

int EscolhaPeriodo::itens() const { return int(Grupo->buttons().size()); }
