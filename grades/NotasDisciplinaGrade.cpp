/*
 * Lets the marks of one class in one subject be entered in a grid, and stores the lesson counts
 * chosen beforehand. The constructor fixes the filter and arranges the widgets inherited from
 * JanelaLancamento; abre then has the base load the rows and fills the two headings. linhasLidas
 * gets the rows read by reference and brings their lesson counts and the database into line,
 * asking the user when a stored count has changed meanwhile.
 */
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
    // A refusal or failure ends here, before the headings or the focus are touched.
    if (!JanelaLancamento::abre(m_filtro, m_filtro.disciplina))
        return false;
    // the names come with the rows; without rows, from the registers
    if (Modelo->rowCount() > 0) {
        // The filter fixes class and subject, so row 0 speaks for every row.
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
    // An unticked period stays nullopt, which is not the same as 0: a ticked 0 is a real count to
    // write. With periods 1 and 3 ticked at 20 and 0, ch is {20, -, 0, -, -}.
    for (int k = 0; k < 5; ++k)
        if (m_opcoes.periodos[k])
            ch[k] = m_opcoes.cargaHoraria[k];
    // An empty stored count also differs, even from 0, because an empty optional never equals one
    // with a value.
    const bool difere = std::any_of(linhas.cbegin(), linhas.cend(), [&ch](const LinhaEntrada &l) {
        for (int k = 0; k < 5; ++k)
            if (ch[k] && l.ch[k] != ch[k])
                return true;
        return false;
    });
    if (!difere)
        return;
    // a count another user saved since the rows were read is asked about, after the save was
    // undone: "Sim" writes over it, "Não" leaves it in that row
    QList<LinhaEntrada> lidas = linhas;
    QList<std::pair<int, int>> mantidas;   // row, period
    // Each pass tries the whole save again with what has been learnt about the stored counts. It
    // ends on success or on an error without conflicts; otherwise every conflict is put to the
    // user and the next pass starts.
    for (;;) {
        QString erro;
        QList<ConflitoEntrada> conflitos;
        QList<LinhaEntrada> base = lidas;
        for (const auto &[i, k] : std::as_const(mantidas))
            base[i].ch[k] = ch[k];   // nothing to write there
        if (gravaCargaHoraria(db(), m_filtro.ano, ch, base, RestricaoProfessor::doUsuario(m_filtro.ano), &erro,
                              &conflitos))
            break;
        if (conflitos.isEmpty()) {
            Mensagens::erro(QStringLiteral("A carga horária não foi gravada.\n") + erro, this);
            return;
        }
        for (const ConflitoEntrada &c : std::as_const(conflitos)) {
            // The lesson counts take the conflict positions from 5 on, so posicao 7 is index 2,
            // the third period.
            const int k = c.posicao - 5;
            // Updated whatever the answer: after "Sim" the next pass expects this value and
            // replaces it, after "Não" it is the value shown in the row at the end.
            lidas[c.indice].ch[k] = c.armazenado ? std::optional<int>(int(*c.armazenado)) : std::nullopt;
            if (!Mensagens::pergunta(PerguntaNotaAlterada(c.armazenado, false), this))
                mantidas << std::pair{c.indice, k};
        }
    }
    // Reached only after a successful save, so a failed one leaves the rows as they were read.
    // Unticked periods keep their own count.
    for (int i = 0; i < linhas.size(); ++i)
        for (int k = 0; k < 5; ++k)
            if (ch[k])
                linhas[i].ch[k] = mantidas.contains(std::pair{i, k}) ? lidas[i].ch[k] : ch[k];
}
