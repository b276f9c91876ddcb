/*
 * Supplies two choosers for other windows to embed: a class with a subject, and a period. A picked
 * code goes through a lookup of its text and a check of what the user may reach; only then are the
 * member, the read-only field and the selection in Contexto() set together and mudou emitted, so a
 * refused pick leaves the previous one whole. The period chooser starts empty and needs monta
 * before periodo() can answer anything but 0.
 */
#include "EscolhaLancamento.h"

#include "Consulta.h"
#include "Contexto.h"
#include "DadosLancamento.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace DadosLancamento;

EscolhaTurmaDisciplina::EscolhaTurmaDisciplina(const QString &conexao, const QString &rotuloTurma, QWidget *pai)
    : QWidget(pai), m_conexao(conexao)
{
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    // Builds one row and fills the caller's member pointers by reference. It returns the layout
    // around the search button, which LinhaDisciplina keeps so that more buttons can go beside it.
    auto linha = [&](const QString &rotulo, QLineEdit *&e, QToolButton *&b, const QString &nome, int l) {
        e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setReadOnly(true);
        auto *r = new QLabel(rotulo, this);
        r->setBuddy(e);
        b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Bt") + nome);
        b->setText(QStringLiteral("..."));
        g->addWidget(r, l, 0);
        g->addWidget(e, l, 1);
        auto *h = new QHBoxLayout;
        h->addWidget(b);
        g->addLayout(h, l, 2);
        return h;
    };
    linha(rotuloTurma, EditTurma, BtTurma, QStringLiteral("EditTurma"), 0);
    LinhaDisciplina =
        linha(QStringLiteral("Selecione a Disciplina"), EditDisciplina, BtDisciplina, QStringLiteral("EditDisciplina"), 1);
    connect(BtTurma, &QToolButton::clicked, this, &EscolhaTurmaDisciplina::BuscaTurmaClick);
    connect(BtDisciplina, &QToolButton::clicked, this, &EscolhaTurmaDisciplina::BuscaDisciplinaClick);
}

void EscolhaTurmaDisciplina::BuscaTurmaClick()
{
    // An empty answer counts as no choice and leaves the current class as it was.
    const QString c = AbreConsulta({.modo = ModoConsulta::TurmasDoAno, .ano = Contexto().AnoBase});
    if (!c.isEmpty())
        escolheTurma(c);
}

void EscolhaTurmaDisciplina::BuscaDisciplinaClick()
{
    const QString c = AbreConsulta({.modo = ModoConsulta::Disciplinas, .ano = Contexto().AnoBase, .turma = m_turma});
    if (!c.isEmpty())
        escolheDisciplina(c);
}

void EscolhaTurmaDisciplina::escolheTurma(const QString &codigo)
{
    const QString descricao = DadosLancamento::descricaoTurma(db(), codigo);
    if (descricao.isEmpty())
        return;
    const int ano = Contexto().AnoBase;
    // No subject is passed, so the class is checked by itself; the pair is checked in
    // escolheDisciplina.
    if (!alcanca(db(), RestricaoProfessor::doUsuario(ano), ano, codigo, {}, nullptr, nullptr)) {
        Mensagens::erro(MensagemSemAtribuicao(), this);
        return;
    }
    m_turma = codigo;
    EditTurma->setText(descricao);
    Contexto().TurmaSelecionada = codigo;
    emit mudou();
}

void EscolhaTurmaDisciplina::escolheDisciplina(const QString &codigo)
{
    const QString nome = DadosLancamento::nomeDisciplina(db(), codigo);
    if (nome.isEmpty())
        return;
    const int ano = Contexto().AnoBase;
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(ano);
    // A restricted user must have a class first, because reach is judged on the pair; an
    // unrestricted one may pick a subject with no class.
    if (r.ativa() && (m_turma.isEmpty() || !alcanca(db(), r, ano, m_turma, codigo, nullptr, nullptr))) {
        Mensagens::erro(MensagemSemAtribuicao(), this);
        return;
    }
    m_disciplina = codigo;
    EditDisciplina->setText(nome);
    Contexto().DisciplinaSelecionada = codigo;
    emit mudou();
}

void EscolhaTurmaDisciplina::todasDisciplinas()
{
    // An empty code stands for all subjects. The field then shows words that are no subject's
    // name, which is why nomeDisciplina() tests the code and not the text.
    m_disciplina.clear();
    EditDisciplina->setText(QStringLiteral("Todas as disciplinas"));
    Contexto().DisciplinaSelecionada.clear();
    emit mudou();
}

void EscolhaTurmaDisciplina::limpaTurma()
{
    m_turma.clear();
    EditTurma->clear();
    emit mudou();
}

QString EscolhaTurmaDisciplina::descricaoTurma() const { return EditTurma->text(); }
QString EscolhaTurmaDisciplina::nomeDisciplina() const { return m_disciplina.isEmpty() ? QString() : EditDisciplina->text(); }

// --- period -----------------------------------------------------------------------------

EscolhaPeriodo::EscolhaPeriodo(const QString &titulo, int padrao, QWidget *pai) : QGroupBox(titulo, pai), m_padrao(padrao)
{
    setObjectName(QStringLiteral("RadioGroupUnidade"));
    Grupo = new QButtonGroup(this);
    // Given the group box as parent, the layout installs itself there; monta gets it back through
    // layout().
    new QHBoxLayout(this);
}

void EscolhaPeriodo::monta(const QSqlDatabase &db, int ano)
{
    // buttons() returns a list of its own, so removing from the group inside the loop does not
    // disturb it. Deleting a button also takes it out of the layout.
    for (QAbstractButton *b : Grupo->buttons()) {
        Grupo->removeButton(b);
        delete b;
    }
    const int n = periodosDoAno(db, ano, m_padrao);
    // The button id is the period number: with n = 4 the ids run 1 to 4 and checkedId() is the
    // period itself.
    for (int k = 1; k <= n; ++k) {
        auto *b = new QRadioButton(QString::number(k), this);
        b->setObjectName(QStringLiteral("Unidade%1").arg(k));
        Grupo->addButton(b, k);
        layout()->addWidget(b);
    }
    // With n = 0 there is no button 1, and button(1) would be null.
    if (n > 0)
        Grupo->button(1)->setChecked(true);
}

// checkedId() is -1 when nothing is checked; it becomes 0, which callers test as "no period".
int EscolhaPeriodo::periodo() const { return qMax(0, Grupo->checkedId()); }

void EscolhaPeriodo::escolhe(int periodo)
{
    if (QAbstractButton *b = Grupo->button(periodo))
        b->setChecked(true);
}

int EscolhaPeriodo::itens() const { return int(Grupo->buttons().size()); }
