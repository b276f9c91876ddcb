/*
 * Lets the user pick a class and hands it, with the base year, to Matriculas::numeraChamada, which
 * does the numbering. The window itself only guards the call: it demands a class, holds both
 * buttons while the call runs, and then shows either the error or the two result labels.
 */
#include "NumeroChamada.h"

#include "Contexto.h"
#include "DadosMatricula.h"
#include "Mensagens.h"
#include "ComumJanelas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Nchamada::TF_Nchamada(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Nchamada"));
    setWindowTitle(QStringLiteral("Númeração de Chamada"));
    auto *layout = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Selecione a Turma"), this);
    CbTurma = new QComboBox(this);
    CbTurma->setObjectName(QStringLiteral("CbTurma"));
    CbTurma->setMinimumWidth(300);
    rotulo->setBuddy(CbTurma);
    layout->addWidget(rotulo);
    layout->addWidget(CbTurma);
    QSqlQuery q(QSqlDatabase::database(conexao));
    if (q.exec(QStringLiteral("select Codigo, Descricao from tturma order by Descricao")))
        while (q.next())
            CbTurma->addItem(q.value(1).toString(), q.value(0));
    // Adding the first item to an empty box selects it, so the selection is taken back here. The
    // user has to choose a class, and BtOKClick can tell that none was chosen by the empty code.
    CbTurma->setCurrentIndex(-1);
    LbConcluida = new QLabel(QStringLiteral("Numeração de Chamada Concluida "), this);
    LbConcluida->setObjectName(QStringLiteral("LbConcluida"));
    LbNumerados = new QLabel(this);
    LbNumerados->setObjectName(QStringLiteral("LbNumerados"));
    LbConcluida->hide();
    LbNumerados->hide();
    layout->addWidget(LbConcluida);
    layout->addWidget(LbNumerados);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtOK = BotaoBarra(this, barra, QStringLiteral("OK"), QStringLiteral("BtOK"));
    BtCancelar = BotaoBarra(this, barra, QStringLiteral("Cancelar"), QStringLiteral("BtCancelar"));
    layout->addLayout(barra);
    connect(BtOK, &QPushButton::clicked, this, [this] { BtOKClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TF_Nchamada::~TF_Nchamada() = default;

void TF_Nchamada::BtOKClick()
{
    const QString turma = CbTurma->currentData().toString();
    if (turma.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione a Turma."), this);
        CbTurma->setFocus();
        return;
    }
    // The result of an earlier run is hidden first, so that a failure now does not leave the old
    // count on view.
    LbConcluida->hide();
    LbNumerados->hide();
    BtOK->setEnabled(false);
    BtCancelar->setEnabled(false);
    const Matriculas::ResultadoNumeracao r =
        Matriculas::numeraChamada(QSqlDatabase::database(conexao()), Contexto().AnoBase, turma);
    // Enabled again before the result is looked at, so the error path gets its buttons back too.
    BtOK->setEnabled(true);
    BtCancelar->setEnabled(true);
    if (!r.ok) {
        // nothing was numbered: the labels stay hidden
        Mensagens::erro(r.mensagem, this);
        return;
    }
    LbNumerados->setText(QStringLiteral("Foram Numerados ") + QString::number(r.numerados) + QStringLiteral(" Alunos."));
    LbConcluida->show();
    LbNumerados->show();
}

