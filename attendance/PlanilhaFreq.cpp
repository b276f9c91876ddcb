/*
 * Lets the user pick a month and a shift and previews the blank attendance sheet for them. The
 * window holds no data of its own: on each print it reads the working year, the school and the
 * classes afresh and leaves the drawing to PlanilhaFrequencia. Both lists carry meaning beyond
 * their display, the month by its position and the shift by its text.
 */
#include "PlanilhaFreq.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "ListaImpressa.h"
#include "PlanilhaFrequencia.h"
#include "Tela.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_planilhaFreq *F_planilhaFreq = nullptr;

TF_planilhaFreq::TF_planilhaFreq(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_planilhaFreq"));
    setWindowTitle(QStringLiteral("Planilha de frequência"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Tela::titulo(QStringLiteral("Planilha de frequência"), this));
    auto *f = new QFormLayout;
    v->addLayout(f);
    cbMes = new QComboBox(this);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    // The order matters: the position in the list plus 1 is taken as the month number.
    cbMes->addItems(PlanilhaFrequencia::meses());
    cbTurno = new QComboBox(this);
    cbTurno->setObjectName(QStringLiteral("cbTurno"));
    // These texts are also the values compared with tturmaano.turno when the classes are read, so
    // rewording one changes which classes are found.
    cbTurno->addItems({QStringLiteral("Manhã"), QStringLiteral("Tarde"), QStringLiteral("Noite")});
    auto *lbMes = new QLabel(QStringLiteral("&Mês"), this);
    lbMes->setBuddy(cbMes);
    auto *lbTurno = new QLabel(QStringLiteral("&Turno"), this);
    lbTurno->setBuddy(cbTurno);
    f->addRow(lbMes, cbMes);
    f->addRow(lbTurno, cbTurno);
    v->addStretch(1);
    auto *barra = new QHBoxLayout;
    v->addLayout(barra);
    BtImprimir = BotaoBarra(this, barra, QStringLiteral("Imprimir"), QStringLiteral("BtImprimir"));
    barra->addStretch(1);
    BtFecha = BotaoBarra(this, barra, QStringLiteral("Fecha"), QStringLiteral("BtFecha"));
    connect(BtImprimir, &QPushButton::clicked, this, &TF_planilhaFreq::BtImprimirClick);
    connect(BtFecha, &QPushButton::clicked, this, &TF_planilhaFreq::close);
    resize(360, 180);
    F_planilhaFreq = this;
}

TF_planilhaFreq::~TF_planilhaFreq()
{
    if (F_planilhaFreq == this)
        F_planilhaFreq = nullptr;
}

void TF_planilhaFreq::showEvent(QShowEvent *e)
{
    // month() counts from 1 and the list from 0: March, month 3, selects index 2.
    cbMes->setCurrentIndex(QDate::currentDate().month() - 1);
    TJanela::showEvent(e);
}

void TF_planilhaFreq::BtImprimirClick()
{
    const int ano = Contexto().AnoBase;
    const QString turno = cbTurno->currentText();
    // Turns the list index back into a month from 1 to 12. If no classes are found, the sheet is
    // still previewed, without rows.
    mostraPrevia(PlanilhaFrequencia::imprime(ListaImpressa::escola(db()), turno, cbMes->currentIndex() + 1, ano,
                                             PlanilhaFrequencia::turmas(db(), ano, turno)));
}
