/*
 * Lets the user pick a student and then opens the grade options for the class that student is
 * enrolled in. The search hands its code to EscolheAluno, which records the choice here and in the
 * working context and brings the student's absences up to date. OK reads the recorded code, looks
 * up the class for the base year and passes both to the options window.
 */
#include "NotasAluno.h"

#include "Consulta.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "FaltasNotas.h"
#include "JanelaEspera.h"
#include "Mensagens.h"
#include "OpcaoNota.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace DadosLancamento;

TF_NotasAluno::TF_NotasAluno(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_NotasAluno"));
    setWindowTitle(QStringLiteral("Entrada de nota"));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Selecione o Aluno para Lançamento das Notas"), this), 0, 0, 1, 3);
    BtAluno = LinhaDeBusca(g, 1, this, QStringLiteral("Nome do Aluno"), EditAluno, QStringLiteral("EditAluno"));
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
    // A code with no name is ignored, and the student chosen before stays selected.
    if (nome.isEmpty())
        return;
    EditAluno->setText(nome);
    m_aluno = codigo;
    Contexto().AlunoSelecionado = codigo;
    // The choice is already recorded at this point, so a failed absence update shows its error but
    // leaves the student selected.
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
    // The flag is tested before the class, so a student with no enrolment and one with no class
    // this year get different messages.
    if (!temMatricula) {
        Mensagens::avisa(QStringLiteral("Aluno não tem matrícula na escola!"), this);
        return;
    }
    if (turma.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Aluno não está matriculado neste ano!"), this);
        return;
    }
    // Set before the options window opens, because exec() returns only when that window closes.
    Contexto().TurmaSelecionada = turma;
    TF_OpcaoNota opcao(TF_OpcaoNota::Modo::Aluno, ano, turma, m_aluno, this, conexao());
    opcao.exec();
}
