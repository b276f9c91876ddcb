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

QToolButton *LinhaDeBusca(QGridLayout *grade, int linha, QWidget *pai, const QString &rotulo, QLineEdit *&caixa,
                          const QString &nome)
{
    caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setReadOnly(true);
    auto *r = new QLabel(rotulo, pai);
    r->setBuddy(caixa);
    auto *b = new QToolButton(pai);
    b->setObjectName(QStringLiteral("Bt") + nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisar"));
    b->setAccessibleName(QStringLiteral("Pesquisar - ") + rotulo);
    grade->addWidget(r, linha, 0);
    grade->addWidget(caixa, linha, 1);
    grade->addWidget(b, linha, 2);
    return b;
}

EscolhaTurmaDisciplina::EscolhaTurmaDisciplina(const QString &conexao, const QString &rotuloTurma, QWidget *pai)
    : QWidget(pai), m_conexao(conexao)
{
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    BtTurma = LinhaDeBusca(g, 0, this, rotuloTurma, EditTurma, QStringLiteral("EditTurma"));
    BtDisciplina = LinhaDeBusca(g, 1, this, QStringLiteral("Selecione a Disciplina"), EditDisciplina,
                                QStringLiteral("EditDisciplina"));
    // a window may add its own button beside the subject's
    LinhaDisciplina = new QHBoxLayout;
    g->addLayout(LinhaDisciplina, 1, 3);
    connect(BtTurma, &QToolButton::clicked, this, &EscolhaTurmaDisciplina::BuscaTurmaClick);
    connect(BtDisciplina, &QToolButton::clicked, this, &EscolhaTurmaDisciplina::BuscaDisciplinaClick);
}

void EscolhaTurmaDisciplina::BuscaTurmaClick()
{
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
    if (!RestricaoProfessor::doUsuario(ano).alcanca(db(), codigo)) {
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
    if (r.ativa() && (m_turma.isEmpty() || !r.alcanca(db(), m_turma, codigo))) {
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
    m_disciplina.clear();
    EditDisciplina->setText(QStringLiteral("Todas as disciplinas"));
    Contexto().DisciplinaSelecionada.clear();
    emit mudou();
}

QToolButton *EscolhaTurmaDisciplina::botaoTodas()
{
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
    new QHBoxLayout(this);
}

void EscolhaPeriodo::monta(const QSqlDatabase &db, int ano)
{
    for (QAbstractButton *b : Grupo->buttons()) {
        Grupo->removeButton(b);
        delete b;
    }
    const int n = periodosDoAno(db, ano, m_padrao);
    for (int k = 1; k <= n; ++k) {
        auto *b = new QRadioButton(QString::number(k), this);
        b->setObjectName(QStringLiteral("Unidade%1").arg(k));
        Grupo->addButton(b, k);
        layout()->addWidget(b);
    }
    if (n > 0)
        Grupo->button(1)->setChecked(true);
}

int EscolhaPeriodo::periodo() const { return qMax(0, Grupo->checkedId()); }

void EscolhaPeriodo::escolhe(int periodo)
{
    if (QAbstractButton *b = Grupo->button(periodo))
        b->setChecked(true);
}

int EscolhaPeriodo::itens() const { return int(Grupo->buttons().size()); }
