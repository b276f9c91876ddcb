#include "NotasDisciplinaGrade.h"

#include "Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace DadosLancamento;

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
    const auto [nomeTurma, nomeMateria] = nomesTurmaDisciplina(db(), turma, disciplina);
    LbDisciplina = new QLabel(nomeMateria, this);
    LbDisciplina->setObjectName(QStringLiteral("LbDisciplina"));
    cab->addWidget(LbDisciplina);
    cab->addSpacing(30);
    cab->addWidget(new QLabel(QStringLiteral("Turma:"), this));
    LbTurma = new QLabel(nomeTurma, this);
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
    QString erro;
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
