/*
 * Lets the user pick a class and one of its subjects, then opens the grade options for them. The
 * choice itself lives in the EscolhaTurmaDisciplina widget, and turma() and disciplina() read it
 * from there, so the window keeps no copy. Both search buttons are rerouted to this window, which
 * runs the search, passes the answer to the widget and then adds its own warnings.
 */
#include "NotasDisciplina.h"

#include "Consulta.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "OpcaoNota.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DadosLancamento;

TF_NotasDisciplina::TF_NotasDisciplina(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_NotasDisciplina"));
    setWindowTitle(QStringLiteral("Entrada de nota"));
    auto *v = new QVBoxLayout(this);
    Escolha = new EscolhaTurmaDisciplina(conexao, QStringLiteral("Selecione a Turma"), this,
                                         DadosLancamento::MensagemSemAtribuicao());
    // Shortcuts to the widget's own edits, not further fields.
    EditTurma = Escolha->EditTurma;
    EditDisciplina = Escolha->EditDisciplina;
    v->addWidget(Escolha);
    v->addWidget(new QLabel(QStringLiteral("Ano %1").arg(Contexto().AnoBase), this));
    BtOk = new QPushButton(QStringLiteral("OK"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(BtOk);
    h->addWidget(BtFechar);
    v->addLayout(h);
    // the search buttons go through this window's choices, with their own checks
    disconnect(Escolha->BtTurma, nullptr, Escolha, nullptr);
    disconnect(Escolha->BtDisciplina, nullptr, Escolha, nullptr);
    // With the widget's handlers cut off above, one click opens one search, and the answer passes
    // through the checks in EscolheTurma and EscolheDisciplina.
    connect(Escolha->BtTurma, &QToolButton::clicked, this, &TF_NotasDisciplina::BuscaTurmaClick);
    connect(Escolha->BtDisciplina, &QToolButton::clicked, this, &TF_NotasDisciplina::BuscaDisciplinaClick);
    connect(BtOk, &QPushButton::clicked, this, &TF_NotasDisciplina::BtOkClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(520, 160);
}

QString TF_NotasDisciplina::turma() const { return Escolha->turma(); }
QString TF_NotasDisciplina::disciplina() const { return Escolha->disciplina(); }

void TF_NotasDisciplina::BuscaTurmaClick()
{
    const QString c = AbreConsulta({.modo = ModoConsulta::TurmasDoAno, .ano = Contexto().AnoBase});
    if (!c.isEmpty())
        EscolheTurma(c);
}

void TF_NotasDisciplina::BuscaDisciplinaClick()
{
    const QString c = AbreConsulta({.modo = ModoConsulta::Disciplinas, .ano = Contexto().AnoBase, .turma = turma()});
    if (!c.isEmpty())
        EscolheDisciplina(c);
}

void TF_NotasDisciplina::EscolheTurma(const QString &codigo)
{
    // Read before the widget changes it, so that choosing the same class again does not repeat the
    // warning.
    const QString antes = turma();
    Escolha->escolheTurma(codigo);
    // The widget may not take the code, so the check runs only if it now holds it. The database is
    // asked last, when the cheaper tests have passed. This is a warning: the class stays chosen.
    if (turma() == codigo && codigo != antes && !turmaComMatricula(db(), codigo))
        Mensagens::avisa(QStringLiteral("Turma sem alunos matriculados!"), this);
}

void TF_NotasDisciplina::EscolheDisciplina(const QString &codigo)
{
    Escolha->escolheDisciplina(codigo);
    // Needs a class to check against, so without one the subject is taken with no warning. A
    // subject outside the class's list also stays chosen after the message.
    if (disciplina() == codigo && !turma().isEmpty() && !disciplinaNaGrade(db(), turma(), codigo))
        Mensagens::avisa(QStringLiteral("Disciplina não cadastrada na grade da turma!"), this);
}

void TF_NotasDisciplina::BtOkClick()
{
    // The options window gets the base year and the choice as they are at this click, and works on
    // this window's connection.
    TF_OpcaoNota opcao(TF_OpcaoNota::Modo::Disciplina, Contexto().AnoBase, turma(), disciplina(), this, conexao());
    opcao.exec();
}
