/*
 * Gathers a class, a subject and a period, then either opens the modal entry grid for them or
 * builds the year sheet for preview. The choice stays in the two chooser widgets, and both buttons
 * read it back from there after one shared check, so this window keeps no copy of it. The period
 * buttons depend on the working year and are built by aoMostrar, not by the constructor. Both
 * handlers answer false when they stop early, and two optional callbacks can receive the grid or
 * the sheet.
 */
#include "EscolhaComponentesNota.h"

#include "Contexto.h"
#include "DadosLancamento.h"
#include "Escolhas.h"
#include "FichasComponentes.h"
#include "LancamentoComponentesNota.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "Tela.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DadosLancamento;

TF_LancaTestes::TF_LancaTestes(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_LancaTestes"));
    setWindowTitle(QStringLiteral("Lançamento de notas de atividades, testes e provas"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Tela::titulo(QStringLiteral("LANÇAMENTO DE NOTAS DE ATIVIDADES, TESTES E PROVAS"), this));
    v->addWidget(new QLabel(QStringLiteral("Ano %1").arg(Contexto().AnoBase), this));
    Escolha = new EscolhaTurmaDisciplina(conexao, QStringLiteral("Selecione a Turma"), this,
                                         DadosLancamento::MensagemSemAtribuicao());
    v->addWidget(Escolha);
    // The 4 is kept by the widget and handed to periodosDoAno in monta; until then the group has
    // no buttons and periodo() answers 0.
    Periodo = new EscolhaPeriodo(QStringLiteral("Unidade/Trimestre "), 4, this);
    v->addWidget(Periodo);
    auto *h = new QHBoxLayout;
    BtMontar = new QPushButton(QStringLiteral("Montar"), this);
    BtMontar->setObjectName(QStringLiteral("BtMontar"));
    BtImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtImprimir->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BtFecha = new QPushButton(QStringLiteral("Fecha"), this);
    BtFecha->setObjectName(QStringLiteral("BtFecha"));
    BtFecha->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    h->addStretch();
    h->addWidget(BtMontar);
    h->addWidget(BtImprimir);
    h->addWidget(BtFecha);
    v->addLayout(h);
    connect(BtMontar, &QPushButton::clicked, this, &TF_LancaTestes::MontarClick);
    connect(BtImprimir, &QPushButton::clicked, this, &TF_LancaTestes::ImprimirClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
    resize(640, 260);
}

void TF_LancaTestes::aoMostrar()
{
    // monta discards the old buttons and checks period 1, so a period picked earlier is lost here,
    // while class and subject stay.
    Periodo->monta(db(), Contexto().AnoBase);
}

namespace {

// The checks of "Montar" and "Imprimir"; the message of the first one missing.
bool escolhaCompleta(const EscolhaTurmaDisciplina *e, const EscolhaPeriodo *p, QWidget *janela)
{
    if (e->turma().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a turma!"), janela);
        return false;
    }
    if (e->disciplina().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a disciplina!"), janela);
        return false;
    }
    if (p->periodo() == 0) {
        Mensagens::avisa(QStringLiteral("Informe a unidade!"), janela);
        return false;
    }
    return true;
}

} // namespace

bool TF_LancaTestes::MontarClick()
{
    if (!escolhaCompleta(Escolha, Periodo, this))
        return false;
    // A local object: exec() blocks until the grid closes and the grid dies on return, so
    // aoAbrirGrade must not keep the pointer.
    TF_Lancamento grade(Contexto().AnoBase, Escolha->turma(), Escolha->disciplina(), Periodo->periodo(), this, conexao());
    if (aoAbrirGrade)
        aoAbrirGrade(&grade);
    if (!grade.CarregaLancamentos())
        return false;
    grade.exec();
    return true;
}

bool TF_LancaTestes::ImprimirClick()
{
    if (!escolhaCompleta(Escolha, Periodo, this))
        return false;
    const int ano = Contexto().AnoBase;
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(ano);
    QString erro;
    bool ok = true;
    // ok tells two refusals apart: still true, the user has no assignment for this class and
    // subject; false, the check itself failed and erro has the text.
    if (!r.alcanca(db(), Escolha->turma(), Escolha->disciplina(), &ok, &erro)) {
        Mensagens::erro(ok ? MensagemSemAtribuicao() : erro, this);
        return false;
    }
    // Qt stacks override cursors, so each set needs its restore; failures are therefore only
    // recorded below and reported after the cursor is back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // the period's rows of every student of the class, so the sheet lists them all
    const bool criou = Contexto().ehVisualizador()
                       || criaComponentesDaTurma(db(), ano, Periodo->periodo(), Escolha->turma(), Escolha->disciplina(), &erro);
    QString mensagem;
    auto folha = criou ? FichaAnotacoesAno(db(), ano, Escolha->turma(), Escolha->disciplina(), &mensagem) : nullptr;
    QApplication::restoreOverrideCursor();
    // When criou is false the sheet was not attempted and the reason is in erro; otherwise a null
    // sheet left its reason in mensagem.
    if (!criou || !folha) {
        Mensagens::erro(criou ? mensagem : erro, this);
        return false;
    }
    if (aoImprimir)
        aoImprimir(std::move(folha));
    else
        mostraPrevia(std::move(folha));
    return true;
}
