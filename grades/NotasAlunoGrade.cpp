/*
 * Shows the subjects of one student's class as a grid of marks, on top of JanelaLancamento, which
 * supplies the grid, the loading and the saving. The constructor lays out the window and fixes the
 * year, student and first order in m_filtro; abre() then adds the class and loads the rows. Each
 * later change of order saves what is pending and loads again with the same filter, so abre() has
 * to run first.
 */
#include "NotasAlunoGrade.h"

#include "Contexto.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace DadosLancamento;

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
        // The id given to each button is its position here, and OrdenaClick uses it as an index,
        // so both lists must keep the same order.
        b->setObjectName(QStringLiteral("Ordem%1").arg(i));
        RadioOrdem->addButton(b, i);
        hg->addWidget(b);
    }
    // Matches the PorSequencia set in the filter above. The idClicked signal answers to clicks,
    // not to setChecked, so nothing is loaded here.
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
    // The class is found here and kept in the filter, where OrdenaClick uses it again without
    // another lookup.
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
    // The id is clamped to 0 to 2, so a call with another number still reads inside the array: 5
    // gives PorSequencia.
    m_filtro.ordem = ordens[qBound(0, ordem, 2)];
    // The base class version is called on purpose: this class's abre() would look up the class and
    // rewrite its label again.
    if (JanelaLancamento::abre(m_filtro, {}))
        primeiraColunaDeNota();
}
