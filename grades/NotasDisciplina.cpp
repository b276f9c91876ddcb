#include "Consulta.h"
#include "Contexto.h"
#include "EntradaNotas.h"
#include "Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace DadosLancamento;

TF_NotasDisciplina::TF_NotasDisciplina(QWidget *pai, const QString &conexao) : JanelaEntrada(pai, conexao)
{
    setObjectName(QStringLiteral("TF_NotasDisciplina"));
    setWindowTitle(QStringLiteral("Entrada de nota"));
    auto *g = new QGridLayout(this);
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
        g->addWidget(b, l, 2);
    };
    linha(QStringLiteral("Selecione a Turma"), EditTurma, BtTurma, QStringLiteral("EditTurma"), 0);
    linha(QStringLiteral("Selecione a Disciplina"), EditDisciplina, BtDisciplina, QStringLiteral("EditDisciplina"), 1);
    g->addWidget(new QLabel(QStringLiteral("Ano %1").arg(Contexto().AnoBase), this), 2, 0);
    BtOk = new QPushButton(QStringLiteral("OK"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(BtOk);
    h->addWidget(BtFechar);
    g->addLayout(h, 3, 0, 1, 3);
    connect(BtTurma, &QToolButton::clicked, this, &TF_NotasDisciplina::BuscaTurmaClick);
    connect(BtDisciplina, &QToolButton::clicked, this, &TF_NotasDisciplina::BuscaDisciplinaClick);
    connect(BtOk, &QPushButton::clicked, this, &TF_NotasDisciplina::BtOkClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(520, 160);
}

void TF_NotasDisciplina::BuscaTurmaClick()
{
    const QString c = AbreConsulta({.modo = ModoConsulta::TurmasDoAno, .ano = Contexto().AnoBase});
    if (!c.isEmpty())
        EscolheTurma(c);
}

void TF_NotasDisciplina::BuscaDisciplinaClick()
{
    const QString c = AbreConsulta({.modo = ModoConsulta::Disciplinas, .ano = Contexto().AnoBase, .turma = m_turma});
    if (!c.isEmpty())
        EscolheDisciplina(c);
}

void TF_NotasDisciplina::EscolheTurma(const QString &codigo)
{
    const QString descricao = descricaoTurma(db(), codigo);
    if (descricao.isEmpty())
        return;   // not a class of the register
    const int ano = Contexto().AnoBase;
    bool ok = true;
    if (!alcanca(db(), RestricaoProfessor::doUsuario(ano), ano, codigo, {}, &ok, nullptr)) {
        Mensagens::erro(MensagemSemAtribuicao(), this);
        return;
    }
    EditTurma->setText(descricao);
    m_turma = codigo;
    Contexto().TurmaSelecionada = codigo;
    if (!turmaComMatricula(db(), codigo))
        Mensagens::avisa(QStringLiteral("Turma sem alunos matriculados!"), this);
}

void TF_NotasDisciplina::EscolheDisciplina(const QString &codigo)
{
    const QString nome = nomeDisciplina(db(), codigo);
    if (nome.isEmpty())
        return;
    const int ano = Contexto().AnoBase;
    if (!m_turma.isEmpty()) {
        bool ok = true;
        if (!alcanca(db(), RestricaoProfessor::doUsuario(ano), ano, m_turma, codigo, &ok, nullptr)) {
            Mensagens::erro(MensagemSemAtribuicao(), this);
            return;
        }
    }
    EditDisciplina->setText(nome);
    m_disciplina = codigo;
    Contexto().DisciplinaSelecionada = codigo;
    if (!m_turma.isEmpty() && !disciplinaNaGrade(db(), m_turma, codigo))
        Mensagens::avisa(QStringLiteral("Disciplina não cadastrada na grade da turma!"), this);
}

void TF_NotasDisciplina::BtOkClick()
{
    TF_OpcaoNota opcao(TF_OpcaoNota::Modo::Disciplina, Contexto().AnoBase, m_turma, m_disciplina, this, m_conexao);
    opcao.exec();
}
