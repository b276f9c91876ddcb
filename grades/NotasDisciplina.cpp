#include "Consulta.h"
#include "Contexto.h"
#include "EntradaNotas.h"
#include "Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DadosLancamento;

// --- chooser ---------------------------------------------------------------------------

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

// --- grid --------------------------------------------------------------------------------

TF_NotasDisciplina1::TF_NotasDisciplina1(int ano, const QString &turma, const QString &disciplina,
                                         const OpcoesLancamento &opcoes, QWidget *pai, const QString &conexao)
    : JanelaLancamento(true, pai, conexao), m_opcoes(opcoes)
{
    setObjectName(QStringLiteral("TF_NotasDisciplina1"));
    setWindowTitle(QStringLiteral("LANÇAMENTO DE NOTAS POR DISCÍPLINA"));
    m_filtro.ano = ano;
    m_filtro.turma = turma;
    m_filtro.disciplina = disciplina;
    m_filtro.ordem = FiltroEntrada::PorAluno;
    auto *v = new QVBoxLayout(this);
    auto *cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Disciplina:"), this));
    LbDisciplina = new QLabel(nomeDisciplina(db(), disciplina), this);
    LbDisciplina->setObjectName(QStringLiteral("LbDisciplina"));
    cab->addWidget(LbDisciplina);
    cab->addSpacing(30);
    cab->addWidget(new QLabel(QStringLiteral("Turma:"), this));
    LbTurma = new QLabel(descricaoTurma(db(), turma), this);
    LbTurma->setObjectName(QStringLiteral("LbTurma"));
    cab->addWidget(LbTurma);
    cab->addStretch();
    v->addLayout(cab);
    v->addWidget(Grade, 1);
    LbNota->setText(
        QStringLiteral("Caso não visualize o aluno nessa turma deve processar a grade para entrar com as notas do mesmo."));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(LbNota, 1);
    rodape->addWidget(LbLegenda);
    rodape->addWidget(BtFechar);
    v->addLayout(rodape);
    definePeriodos(opcoes.periodos, opcoes.provaFinal);
}

bool TF_NotasDisciplina1::abre()
{
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(m_filtro.ano);
    bool ok = true;
    QString erro;
    if (!alcanca(db(), r, m_filtro.ano, m_filtro.turma, m_filtro.disciplina, &ok, &erro)) {
        Mensagens::erro(ok ? MensagemSemAtribuicao() : QStringLiteral("Problema na geração do filtro!\n") + erro, this);
        return false;
    }
    // the lessons given per ticked period, the same for every student of the class
    std::array<std::optional<int>, 5> ch;
    for (int k = 0; k < 5; ++k)
        if (m_opcoes.periodos[k])
            ch[k] = m_opcoes.cargaHoraria[k];
    if (!Modelo->somenteLeitura() && !gravaCargaHoraria(db(), m_filtro.ano, m_filtro.turma, m_filtro.disciplina, ch, r, &erro))
        Mensagens::erro(QStringLiteral("A carga horária não foi gravada.\n") + erro, this);
    if (!JanelaLancamento::abre(m_filtro, m_filtro.disciplina))
        return false;
    primeiraColunaDeNota();
    Grade->setFocus();
    return true;
}
