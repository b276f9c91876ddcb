#include "Consulta.h"
#include "Contexto.h"
#include "EntradaNotas.h"
#include "FaltasNotas.h"
#include "JanelaEspera.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DadosLancamento;

// --- chooser ---------------------------------------------------------------------------

TF_NotasAluno::TF_NotasAluno(QWidget *pai, const QString &conexao) : JanelaEntrada(pai, conexao)
{
    setObjectName(QStringLiteral("TF_NotasAluno"));
    setWindowTitle(QStringLiteral("Entrada de nota"));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Selecione o Aluno para Lançamento das Notas"), this), 0, 0, 1, 3);
    EditAluno = new QLineEdit(this);
    EditAluno->setObjectName(QStringLiteral("EditAluno"));
    EditAluno->setReadOnly(true);
    auto *r = new QLabel(QStringLiteral("Nome do Aluno"), this);
    r->setBuddy(EditAluno);
    BtAluno = new QToolButton(this);
    BtAluno->setObjectName(QStringLiteral("BtAluno"));
    BtAluno->setText(QStringLiteral("..."));
    g->addWidget(r, 1, 0);
    g->addWidget(EditAluno, 1, 1);
    g->addWidget(BtAluno, 1, 2);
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
    connect(BtAluno, &QToolButton::clicked, this, &TF_NotasAluno::BuscaAlunoClick);
    connect(BtOk, &QPushButton::clicked, this, &TF_NotasAluno::BtOkClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(520, 160);
}

void TF_NotasAluno::BuscaAlunoClick()
{
    const QString c = AbreConsulta({.modo = ModoConsulta::Alunos});
    if (!c.isEmpty())
        EscolheAluno(c);
}

void TF_NotasAluno::EscolheAluno(const QString &codigo)
{
    const QString nome = nomeAluno(db(), codigo);
    if (nome.isEmpty())
        return;
    EditAluno->setText(nome);
    m_aluno = codigo;
    Contexto().AlunoSelecionado = codigo;
    JanelaEspera espera(this, QStringLiteral("Aguarde, verificando faltas do aluno ") + codigo);
    const ResultadoFaltas r = AtualizaFaltasAluno(db(), codigo, Contexto().AnoBase);
    if (r.situacao == ResultadoFaltas::Falhou)
        Mensagens::erro(r.erro, this);
}

void TF_NotasAluno::BtOkClick()
{
    if (m_aluno.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione um aluno!"), this);
        return;
    }
    const int ano = Contexto().AnoBase;
    bool temMatricula = false;
    const QString turma = turmaDaMatricula(db(), m_aluno, ano, &temMatricula);
    if (!temMatricula) {
        Mensagens::avisa(QStringLiteral("Aluno não tem matrícula na escola!"), this);
        return;
    }
    if (turma.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Aluno não está matriculado neste ano!"), this);
        return;
    }
    Contexto().TurmaSelecionada = turma;
    TF_OpcaoNota opcao(TF_OpcaoNota::Modo::Aluno, ano, turma, m_aluno, this, m_conexao);
    opcao.exec();
}

// --- grid --------------------------------------------------------------------------------

TF_NotasAluno1::TF_NotasAluno1(int ano, const QString &aluno, const OpcoesLancamento &opcoes, QWidget *pai,
                               const QString &conexao)
    : JanelaLancamento(false, pai, conexao), m_aluno(aluno)
{
    setObjectName(QStringLiteral("TF_NotasAluno1"));
    setWindowTitle(QStringLiteral("Lançamento de Notas por Aluno"));
    m_filtro.ano = ano;
    m_filtro.aluno = aluno;
    m_filtro.ordem = FiltroEntrada::PorSequencia;
    auto *v = new QVBoxLayout(this);
    auto *cab = new QHBoxLayout;
    LbAno = new QLabel(QStringLiteral("Ano: ") + QString::number(ano), this);
    LbAno->setObjectName(QStringLiteral("LbAno"));
    LbTurma = new QLabel(this);
    LbTurma->setObjectName(QStringLiteral("LbTurma"));
    LbAluno = new QLabel(nomeAluno(db(), aluno), this);
    LbAluno->setObjectName(QStringLiteral("LbAluno"));
    cab->addWidget(LbAno);
    cab->addSpacing(20);
    cab->addWidget(LbTurma);
    cab->addSpacing(20);
    cab->addWidget(LbAluno, 1);
    auto *grupo = new QWidget(this);
    auto *hg = new QHBoxLayout(grupo);
    hg->addWidget(new QLabel(QStringLiteral("Ordenar disciplinas por.."), grupo));
    RadioOrdem = new QButtonGroup(this);
    const QStringList ordens{QStringLiteral("Ordem alfabética"), QStringLiteral("Código"), QStringLiteral("Sequência")};
    for (int i = 0; i < ordens.size(); ++i) {
        auto *b = new QRadioButton(ordens[i], grupo);
        b->setObjectName(QStringLiteral("Ordem%1").arg(i));
        RadioOrdem->addButton(b, i);
        hg->addWidget(b);
    }
    RadioOrdem->button(2)->setChecked(true);
    connect(RadioOrdem, &QButtonGroup::idClicked, this, &TF_NotasAluno1::OrdenaClick);
    cab->addWidget(grupo);
    v->addLayout(cab);
    v->addWidget(Grade, 1);
    LbNota->setText(QStringLiteral("Caso não visualize as disciplinas deve processar\na grade para entrar com as notas do aluno."));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(LbNota, 1);
    rodape->addWidget(LbLegenda);
    rodape->addWidget(BtFechar);
    v->addLayout(rodape);
    definePeriodos(opcoes.periodos, opcoes.provaFinal);
}

bool TF_NotasAluno1::abre()
{
    bool temMatricula = false;
    m_filtro.turma = turmaDaMatricula(db(), m_aluno, m_filtro.ano, &temMatricula);
    Contexto().TurmaSelecionada = m_filtro.turma;
    LbTurma->setText(descricaoTurma(db(), m_filtro.turma));
    if (!JanelaLancamento::abre(m_filtro, {}))
        return false;
    primeiraColunaDeNota();
    Grade->setFocus();
    return true;
}

void TF_NotasAluno1::OrdenaClick(int ordem)
{
    // the rows typed so far are saved first: a new order reads the rows again
    if (!gravaPendentes())
        return;
    static const FiltroEntrada::Ordem ordens[] = {FiltroEntrada::PorNomeDisciplina, FiltroEntrada::PorCodigoDisciplina,
                                                  FiltroEntrada::PorSequencia};
    m_filtro.ordem = ordens[qBound(0, ordem, 2)];
    if (JanelaLancamento::abre(m_filtro, {}))
        primeiraColunaDeNota();
}
