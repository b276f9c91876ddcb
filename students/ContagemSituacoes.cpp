/*
 * Shows nine student totals for the year in the spin box. The constructor builds one label per
 * total in Totais, and ContaSituacoes fills them by position from a single
 * Matriculas::contaSituacoes call. aoMostrar sets the working year and counts; later changes of
 * the year count again.
 */
#include "ContagemSituacoes.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "DadosMatricula.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

TF_AdiciRematricula::TF_AdiciRematricula(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_AdiciRematricula"));
    setWindowTitle(QStringLiteral("Quantidades de alunos (situação)"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    auto *rotuloAno = new QLabel(QStringLiteral("Situação em............."), this);
    SpAno = new QSpinBox(this);
    SpAno->setObjectName(QStringLiteral("SpAno"));
    SpAno->setRange(2000, 2100);
    rotuloAno->setBuddy(SpAno);
    grade->addWidget(rotuloAno, 0, 0);
    grade->addWidget(SpAno, 0, 1);
    const QStringList rotulos{
        QStringLiteral("Total alunos cadastrados.......:"), QStringLiteral("Total alunos ativos................:"),
        QStringLiteral("Total alunos transferidos.......:"), QStringLiteral("Total concluíntes.................:"),
        QStringLiteral("Total alunos suspensos........:"), QStringLiteral("Total alunos desistentes.......:"),
        QStringLiteral("Total desligados...................:"), QStringLiteral("Total matriculados.................:"),
        QStringLiteral("Total não matriculados.........:")};
    // Row 0 of the grid holds the year, so total i sits in row i + 1 and is named LbTotal1 to
    // LbTotal9.
    for (int i = 0; i < rotulos.size(); ++i) {
        auto *total = new QLabel(QStringLiteral("0"), this);
        total->setObjectName(QStringLiteral("LbTotal%1").arg(i + 1));
        auto *rotulo = new QLabel(rotulos[i], this);
        rotulo->setBuddy(total);
        grade->addWidget(rotulo, i + 1, 0);
        grade->addWidget(total, i + 1, 1);
        Totais << total;
    }
    layout->addLayout(grade);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    layout->addLayout(barra);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Counts again on Enter or loss of focus even when the year is the same, which valueChanged
    // below would not do.
    connect(SpAno, &QSpinBox::editingFinished, this, [this] { ContaSituacoes(); });
    connect(SpAno, &QSpinBox::valueChanged, this, [this] { ContaSituacoes(); });
}

TF_AdiciRematricula::~TF_AdiciRematricula() = default;

void TF_AdiciRematricula::aoMostrar()
{
    // Runs before the count, so that the totals are read after this clean-up of the status rows.
    Matriculas::limpaSituacoesSemLetra(db());
    // Keeps setValue from counting through valueChanged; the explicit call below then counts
    // exactly once, also when the year was already set.
    const QSignalBlocker b(SpAno);
    // The spin box limits the value to its range: a working year of 1999 would show and count
    // 2000.
    SpAno->setValue(Contexto().AnoBase);
    ContaSituacoes();
}

void TF_AdiciRematricula::ContaSituacoes()
{
    const Matriculas::Contagens c = Matriculas::contaSituacoes(db(), SpAno->value());
    // The order must match the captions in the constructor, since only the position links them:
    // index 7 is c.matriculados and goes to LbTotal8, "Total matriculados". A new total needs an
    // entry in both lists, or the loop reads past this array.
    const int valores[] = {c.cadastrados, c.ativos,    c.transferidos, c.concluintes,    c.suspensos,
                           c.desistentes, c.desligados, c.matriculados, c.naoMatriculados};
    for (int i = 0; i < Totais.size(); ++i)
        Totais[i]->setText(QString::number(valores[i]));
}
