/*
 * Lets the user pick a year, tick classes and preview the averages of their students. aoMostrar
 * sets the year from the working context and MontaListaTurmas fills the class list, again at each
 * change of year. BitBtn10Click turns the ticked lines into classes, has MediasFinais compute,
 * average and sort the rows, and opens the preview. The list box, Turmas and CodigosTurma share
 * one index, so they are rebuilt together. The rows and means of the last run stay in members for
 * the getters.
 */
#include "MediasAlunos.h"

#include "Contexto.h"
#include "ExecucaoLonga.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ParametrosAno.h"
#include "TextosDocumentos.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace MediasFinais;

TF_MediasAlunos::TF_MediasAlunos(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    // Closing destroys the window, and with it the rows and means that the getters return.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("F_MediasAlunos"));
    setWindowTitle(QStringLiteral("Relatório de médias"));
    auto *layout = new QVBoxLayout(this);

    auto *linhaAno = new QHBoxLayout;
    A_base = new QSpinBox(this);
    A_base->setObjectName(QStringLiteral("A_base"));
    // A new spin box holds 0, so this range moves it to 1. The signal is connected only at the end
    // of the constructor, so that change reads no classes.
    A_base->setRange(1, 9999);
    // the class list follows the year when an arrow is clicked or the field is left, not at each digit
    A_base->setKeyboardTracking(false);
    auto *rotuloAno = new QLabel(QStringLiteral("Ano Letivo"), this);
    rotuloAno->setObjectName(QStringLiteral("Label1"));
    rotuloAno->setBuddy(A_base);
    linhaAno->addWidget(rotuloAno);
    linhaAno->addWidget(A_base);
    linhaAno->addStretch(1);
    layout->addLayout(linhaAno);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    auto *rotuloTurmas =
        new QLabel(QStringLiteral("Selecione turma(s) para a relação  (somente alunos matriculados)"), this);
    rotuloTurmas->setObjectName(QStringLiteral("Label2"));
    rotuloTurmas->setBuddy(CheckListBox1);
    layout->addWidget(rotuloTurmas);
    layout->addWidget(CheckListBox1, 1);

    auto *caixa = new QGroupBox(QStringLiteral("Ordem"), this);
    caixa->setObjectName(QStringLiteral("RadioGroup2"));
    auto *opcoes = new QHBoxLayout(caixa);
    RadioGroup2 = new QButtonGroup(caixa);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    const QStringList itens{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Média Final (desc)")};
    for (int i = 0; i < itens.size(); ++i) {
        auto *rb = new QRadioButton(itens[i], caixa);
        rb->setObjectName(QStringLiteral("RadioGroup2") + QString::number(i));
        // The ids 0 to 2 are cast to Ordem in BitBtn10Click, so the order of `itens` has to match
        // that enumeration.
        RadioGroup2->addButton(rb, i);
        opcoes->addWidget(rb);
    }
    RadioGroup2->button(0)->setChecked(true);
    layout->addWidget(caixa);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BitBtn10 = new QPushButton(QStringLiteral("Visualizar"), this);
    BitBtn10->setObjectName(QStringLiteral("BitBtn10"));
    BitBtn2 = new QPushButton(QStringLiteral("Fecha"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton *b : {BitBtn10, BitBtn2}) {
        // Otherwise Enter in the year field would press a button of the dialog.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);
    resize(560, 520);

    connect(A_base, &QSpinBox::valueChanged, this, [this] { MontaListaTurmas(); });
    connect(BitBtn10, &QPushButton::clicked, this, &TF_MediasAlunos::BitBtn10Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

TF_MediasAlunos::~TF_MediasAlunos() = default;

void TF_MediasAlunos::aoMostrar()
{
    tMediaFinal.clear();
    {
        // The signal is held back so that the classes are read once, by the call after this block.
        // That call cannot be left to the signal, which is not sent when the year is unchanged.
        const QSignalBlocker bloqueio(A_base);
        A_base->setValue(Contexto().AnoBase);
    }
    MontaListaTurmas();
}

void TF_MediasAlunos::MontaListaTurmas()
{
    CheckListBox1->clear();
    CodigosTurma.clear();
    // a failed read leaves the list empty
    Turmas = TurmasDoAno(db(), A_base->value(), nullptr);
    // Each class adds one line and one code in the same step; BitBtn10Click relies on line i being
    // Turmas[i].
    for (const TurmaAno &t : std::as_const(Turmas)) {
        auto *item = new QListWidgetItem(t.descricao, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        CodigosTurma << t.codigo;
    }
}

void TF_MediasAlunos::BitBtn10Click()
{
    const int ano = A_base->value();
    // the year's settings row is made from the school record when missing; the working context
    // is left as it is
    CriaAnoSeFaltar(conexao(), ano, true);
    // Cleared before the checks, so a run that stops early does not leave the rows or means of the
    // one before.
    tMediaFinal.clear();
    MediaParcialGeral = MediaFinalGeral = 0;
    QList<TurmaAno> marcadas;
    // The classes are collected in list order, and that order decides under which class a student
    // enrolled in two is listed.
    for (int i = 0; i < CheckListBox1->count() && i < Turmas.size(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            marcadas << Turmas[i];
    if (marcadas.isEmpty()) {
        Mensagens::informa(TextosDocumentos::SelecioneTurma, this);
        return;
    }

    QString erro;
    {
        // The block destroys `execucao` before a message or the preview opens.
        ExecucaoLonga execucao(objectName(), this, {BitBtn10, BitBtn2}, QStringLiteral("Aguarde, calculando as médias..."));
        if (!execucao.iniciada())
            return;
        tMediaFinal = MediasDasTurmas(db(), ano, marcadas, &erro, execucao.progresso());
    }
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    if (tMediaFinal.isEmpty()) {
        Mensagens::informa(TextosDocumentos::TurmasSemAlunos, this);
        return;
    }
    // The means do not depend on the order of the rows, so they are taken before the sort and kept
    // for the getters.
    const MediasGerais gerais = CalculaMediasGerais(tMediaFinal);
    MediaParcialGeral = gerais.parcial;
    MediaFinalGeral = gerais.final;
    // qBound keeps the cast inside the three orders; -1, when nothing is marked, becomes 0.
    Ordena(tMediaFinal, Ordem(qBound(0, RadioGroup2->checkedId(), 2)));
    const ListaImpressa::Escola escola = ListaImpressa::escola(db(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    // `true` asks for a decimal comma.
    mostraPrevia(TF_MediaFinalG(tMediaFinal, escola, TextoMediaGeral(MediaParcialGeral, true),
                                TextoMediaGeral(MediaFinalGeral, true)));
}
