/*
 * Asks which periods and whether the final exam are to be shown and, by subject, how many lessons
 * each period had, then opens the matching grid. The constructor builds a tick, a label and a
 * number box per period and hides those the year does not have. BtOkClick takes a snapshot of the
 * widgets through opcoes, checks it, creates the grid for the mode and runs it modally.
 */
#include "OpcaoNota.h"

#include "Comando.h"
#include "Mensagens.h"
#include "NotasAlunoGrade.h"
#include "NotasDisciplinaGrade.h"
#include "ParametrosAno.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_OpcaoNota::TF_OpcaoNota(Modo modo, int ano, const QString &turma, const QString &chave, QWidget *pai,
                           const QString &conexao)
    : TJanela(pai, conexao), m_modo(modo), m_ano(ano), m_turma(turma), m_chave(chave)
{
    setObjectName(QStringLiteral("TF_OpcaoNota"));
    setWindowTitle(QStringLiteral("Opção"));
    auto *v = new QHBoxLayout(this);
    auto *avaliacao = new QGroupBox(QStringLiteral("Avaliação"), this);
    auto *va = new QVBoxLayout(avaliacao);
    GrupoCargaHoraria = new QGroupBox(QStringLiteral("Carga Horária"), this);
    auto *gc = new QGridLayout(GrupoCargaHoraria);
    // All five sets of widgets are created even when the year has fewer periods, so opcoes can
    // read every index without testing for null.
    for (int k = 0; k < 5; ++k) {
        CheckPeriodo[k] = new QCheckBox(QStringLiteral("%1º Unidade/Trimestre/Bimestre").arg(k + 1), avaliacao);
        CheckPeriodo[k]->setObjectName(QStringLiteral("CheckPeriodo%1").arg(k + 1));
        CheckPeriodo[k]->setChecked(true);
        va->addWidget(CheckPeriodo[k]);
        Edit[k] = new QSpinBox(GrupoCargaHoraria);
        Edit[k]->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        // Negative numbers are let in so that BtOkClick can refuse them with a message; a range
        // from 0 would make the spin box clamp them silently.
        Edit[k]->setRange(-99999, 99999);
        LabelCH[k] = new QLabel(QStringLiteral("CH%1").arg(k + 1), GrupoCargaHoraria);
        LabelCH[k]->setBuddy(Edit[k]);
        gc->addWidget(LabelCH[k], k, 0);
        gc->addWidget(Edit[k], k, 1);
        connect(CheckPeriodo[k], &QCheckBox::toggled, this, [this, k](bool marcado) {
            LabelCH[k]->setVisible(marcado);
            Edit[k]->setVisible(marcado);
        });
    }
    // a period the year lacks is not offered: its mark would count in the average
    for (int k = periodosOferecidos(anoLetivo(db(), m_ano)); k < 5; ++k) {
        // Clearing the tick fires the toggled handler connected above, which hides the CH label
        // and number box; the tick itself is hidden separately. With four periods offered, only k
        // = 4 is treated.
        CheckPeriodo[k]->setChecked(false);
        CheckPeriodo[k]->setVisible(false);
    }
    CheckProvaFinal = new QCheckBox(QStringLiteral("Prova Final"), avaliacao);
    CheckProvaFinal->setObjectName(QStringLiteral("CheckProvaFinal"));
    CheckProvaFinal->setChecked(true);
    va->addWidget(CheckProvaFinal);
    v->addWidget(avaliacao);
    v->addWidget(GrupoCargaHoraria);
    auto *botoes = new QVBoxLayout;
    BtOk = new QPushButton(QStringLiteral("OK"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    botoes->addWidget(BtOk);
    botoes->addWidget(BtFechar);
    botoes->addStretch();
    v->addLayout(botoes);
    connect(BtOk, &QPushButton::clicked, this, &TF_OpcaoNota::BtOkClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);

    // on show: by student the lessons are not asked; by subject they start from the first
    // grade row of the class and subject
    GrupoCargaHoraria->setVisible(m_modo == Modo::Disciplina);
    if (m_modo == Modo::Disciplina) {
        // m_chave holds the subject code in this mode and the student in the other. Without a
        // grade row the counts start at 0.
        Comando q(db());
        const bool achou =
            q.linha(QStringLiteral("select CH1, CH2, CH3, CH4, CH5 from tnota where Ano = :ano and Turma = :turma and "
                                   "Diciplina = :disciplina order by Codigo limit 1"),
                    {{QStringLiteral("ano"), m_ano},
                     {QStringLiteral("turma"), m_turma},
                     {QStringLiteral("disciplina"), m_chave}});
        for (int k = 0; k < 5; ++k)
            Edit[k]->setValue(achou ? q.valor(k).toInt() : 0);
    }
}

OpcoesLancamento TF_OpcaoNota::opcoes() const
{
    OpcoesLancamento o;
    for (int k = 0; k < 5; ++k) {
        o.periodos[k] = CheckPeriodo[k]->isChecked();
        // Hidden boxes are read too. Whoever uses a count has to look at periodos[k] first, as the
        // subject grid does.
        o.cargaHoraria[k] = Edit[k]->value();
    }
    o.provaFinal = CheckProvaFinal->isChecked();
    return o;
}

bool TF_OpcaoNota::BtOkClick()
{
    const OpcoesLancamento o = opcoes();
    JanelaLancamento *grade = nullptr;
    if (m_modo == Modo::Aluno) {
        auto *g = new TF_NotasAluno1(m_ano, m_chave, o, this, conexao());
        grade = g;
        // Called before abre, so the receiver has the grid before its rows are loaded. It must not
        // keep the pointer when abre fails, since the grid is then deleted.
        if (aoAbrirGrade)
            aoAbrirGrade(g);
        if (!g->abre()) {
            delete g;
            return false;
        }
    } else {
        // Only ticked periods are checked: -1 in an unticked one passes, because that count is not
        // written.
        for (int k = 0; k < 5; ++k)
            if (o.periodos[k] && o.cargaHoraria[k] < 0) {
                Mensagens::avisa(QStringLiteral("A Carga Horária não pode ser menor que 0"), this);
                Edit[k]->setFocus();
                return false;
            }
        auto *g = new TF_NotasDisciplina1(m_ano, m_turma, m_chave, o, this, conexao());
        grade = g;
        if (aoAbrirGrade)
            aoAbrirGrade(g);
        if (!g->abre()) {
            delete g;
            return false;
        }
    }
    // Set only once abre has succeeded, which is why the failure paths above delete the grid
    // themselves. From here exec destroys it on closing, so grade must not be used afterwards.
    grade->setAttribute(Qt::WA_DeleteOnClose);
    grade->exec();
    return true;
}
