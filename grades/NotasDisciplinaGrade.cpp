#include "NotasDisciplinaGrade.h"

#include "Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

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
    LbDisciplina = new QLabel(this);
    LbDisciplina->setObjectName(QStringLiteral("LbDisciplina"));
    cab->addWidget(LbDisciplina);
    cab->addSpacing(30);
    cab->addWidget(new QLabel(QStringLiteral("Turma:"), this));
    LbTurma = new QLabel(this);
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
    if (!JanelaLancamento::abre(m_filtro, m_filtro.disciplina))
        return false;
    // the names come with the rows; without rows, from the registers
    if (Modelo->rowCount() > 0) {
        const LinhaEntrada l = Modelo->entradaLida(0);
        LbTurma->setText(l.descricaoTurma);
        LbDisciplina->setText(l.nomeDisciplina);
    } else {
        const auto [nomeTurma, nomeMateria] = nomesTurmaDisciplina(db(), m_filtro.turma, m_filtro.disciplina);
        LbTurma->setText(nomeTurma);
        LbDisciplina->setText(nomeMateria);
    }
    primeiraColunaDeNota();
    Grade->setFocus();
    return true;
}

void TF_NotasDisciplina1::linhasLidas(QList<LinhaEntrada> &linhas)
{
    if (Modelo->somenteLeitura())
        return;
    // the lessons given per ticked period, the same for every student of the class; written
    // only when a row read holds another value (the rows read are those the write reaches)
    std::array<std::optional<int>, 5> ch;
    for (int k = 0; k < 5; ++k)
        if (m_opcoes.periodos[k])
            ch[k] = m_opcoes.cargaHoraria[k];
    const bool difere = std::any_of(linhas.cbegin(), linhas.cend(), [&ch](const LinhaEntrada &l) {
        for (int k = 0; k < 5; ++k)
            if (ch[k] && l.ch[k] != ch[k])
                return true;
        return false;
    });
    if (!difere)
        return;
    QString erro;
    if (!gravaCargaHoraria(db(), m_filtro.ano, m_filtro.turma, m_filtro.disciplina, ch,
                           RestricaoProfessor::doUsuario(m_filtro.ano), &erro)) {
        Mensagens::erro(QStringLiteral("A carga horária não foi gravada.\n") + erro, this);
        return;
    }
    for (LinhaEntrada &l : linhas)
        for (int k = 0; k < 5; ++k)
            if (ch[k])
                l.ch[k] = ch[k];
}
