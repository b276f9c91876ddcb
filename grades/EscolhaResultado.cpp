/*
 * Runs a calculation for one student, one class or all students and reports how it ended. The
 * checked radio button sets the scope, and the scope decides which chooser is visible and where
 * the key is read. OK passes scope, key and working year to calcula, with a callback that feeds
 * the progress bar and label. The result is then sorted into interrupted, done, refused or failed,
 * each with its own kind of message. The two lists are opened in aoMostrar, so the choosers have
 * nothing to offer before it.
 */
#include "EscolhaResultado.h"

#include "ComboPesquisa.h"
#include "Contexto.h"
#include "Dataset.h"
#include "ExecucaoLonga.h"
#include "Mensagens.h"
#include "ModeloDataset.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Ties a chooser to a query: the user sees the field named in lista, and KeyValue() answers
// Codigo. The model is a child of the chooser and is destroyed with it, while the query is created
// by the window.
TXDBLookUp *lookup(ConsultaSql *qry, const QString &lista, QWidget *pai, const QString &nome)
{
    auto *l = new TXDBLookUp(pai);
    l->setObjectName(nome);
    l->setListSource(new ModeloDataset(qry, {QStringLiteral("Codigo"), lista}, l));
    l->setKeyField(QStringLiteral("Codigo"));
    l->setListField(lista);
    return l;
}

} // namespace

TF_EscolhaResultado::TF_EscolhaResultado(QWidget *pai, const QString &conexao, const QString &titulo)
    : TJanela(pai, conexao)
{
    setWindowTitle(titulo);
    resize(520, 300);
    QryAlunos = new ConsultaSql(conexao, QStringLiteral("select Codigo, Aluno from taluno order by Aluno"), this);
    QryTurmas = new ConsultaSql(conexao, QStringLiteral("select Codigo, Descricao from tturma order by Descricao"), this);

    auto *layout = new QVBoxLayout(this);
    RgSelecione = new QGroupBox(QStringLiteral("Selecione"), this);
    RgSelecione->setObjectName(QStringLiteral("RgSelecione"));
    auto *lr = new QHBoxLayout(RgSelecione);
    RbAluno = new QRadioButton(QStringLiteral("Apenas um Aluno"), RgSelecione);
    RbAluno->setObjectName(QStringLiteral("RbAluno"));
    RbTurma = new QRadioButton(QStringLiteral("Alunos de uma Turma"), RgSelecione);
    RbTurma->setObjectName(QStringLiteral("RbTurma"));
    RbTodos = new QRadioButton(QStringLiteral("Todos os Alunos"), RgSelecione);
    RbTodos->setObjectName(QStringLiteral("RbTodos"));
    for (QRadioButton *r : {RbAluno, RbTurma, RbTodos}) {
        lr->addWidget(r);
        // Changing the choice fires toggled twice, for the button that loses the mark and for the
        // one that gains it; only the second needs to act.
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                mostraEscolha();
        });
    }
    layout->addWidget(RgSelecione);

    auto *escolha = new QGridLayout;
    LbAluno = new QLabel(QStringLiteral("Selecione o Aluno"), this);
    LookAluno = lookup(QryAlunos, QStringLiteral("Aluno"), this, QStringLiteral("LookAluno"));
    LbAluno->setBuddy(LookAluno);
    LbTurma = new QLabel(QStringLiteral("Selecione a Turma"), this);
    LookTurma = lookup(QryTurmas, QStringLiteral("Descricao"), this, QStringLiteral("LookTurma"));
    LbTurma->setBuddy(LookTurma);
    LbTodos = new QLabel(QStringLiteral("Todos os Alunos"), this);
    escolha->addWidget(LbAluno, 0, 0);
    escolha->addWidget(LookAluno, 1, 0);
    escolha->addWidget(LbTurma, 2, 0);
    escolha->addWidget(LookTurma, 3, 0);
    escolha->addWidget(LbTodos, 4, 0);
    layout->addLayout(escolha);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    LbProgresso = new QLabel(this);
    LbProgresso->setObjectName(QStringLiteral("LbProgresso"));
    LbProgresso->hide();
    layout->addWidget(ProgressBar1);
    layout->addWidget(LbProgresso);
    layout->addStretch();

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtOK = new QPushButton(QStringLiteral("OK"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    for (QPushButton *b : {BtOK, BtFechar}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);
    connect(BtOK, &QPushButton::clicked, this, &TF_EscolhaResultado::BtOKClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);

    RbAluno->setChecked(true);
    mostraEscolha();
}

void TF_EscolhaResultado::aoMostrar()
{
    for (ConsultaSql *q : {QryAlunos, QryTurmas}) {
        // Closing first makes Open read the list again, so a repeated showing does not keep old
        // rows. A failure is reported and the loop goes on, so the other list still loads.
        q->Close();
        if (!q->Open())
            Mensagens::erro(q->UltimoErro(), this);
    }
    // the choosers show their list fields once the lists have their columns
    for (TXDBLookUp *l : {LookAluno, LookTurma})
        l->setListField(l->ListField());
}

void TF_EscolhaResultado::mostraEscolha()
{
    LbAluno->setVisible(RbAluno->isChecked());
    LookAluno->setVisible(RbAluno->isChecked());
    LbTurma->setVisible(RbTurma->isChecked());
    LookTurma->setVisible(RbTurma->isChecked());
    LbTodos->setVisible(RbTodos->isChecked());
}

Escopo TF_EscolhaResultado::escopo() const
{
    return RbAluno->isChecked() ? Escopo::Aluno : RbTurma->isChecked() ? Escopo::Turma : Escopo::Todos;
}

QString TF_EscolhaResultado::chave() const
{
    // Only the chooser of the current scope is read. Hiding a chooser does not clear it, so a
    // student picked before switching to a class has no effect here.
    switch (escopo()) {
    case Escopo::Aluno: return LookAluno->KeyValue().toString();
    case Escopo::Turma: return LookTurma->KeyValue().toString();
    case Escopo::Todos: break;
    }
    return {};
}

void TF_EscolhaResultado::BtOKClick()
{
    if (emExecucao())
        return;
    // Scope and key are read once, so the run and the messages after it speak of the same choice.
    const Escopo e = escopo();
    const QString k = chave();
    TXDBLookUp *look = e == Escopo::Aluno ? LookAluno : LookTurma;
    if (e != Escopo::Todos && k.trimmed().isEmpty()) {
        Mensagens::avisa(EscolhaFaltando(e), this);
        look->setFocus();
        return;
    }
    if (!podeAlterar())
        return;
    ResultadoCalculo r;
    {
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        LbProgresso->show();
        // Lives until the end of this block, so it is destroyed before the message boxes below
        // open.
        ExecucaoLonga execucao(objectName(), this, {BtOK, BtFechar, RgSelecione, LookAluno, LookTurma});
        // This return skips the cleanup after calcula, so the bar and label shown above are hidden
        // here too.
        if (!execucao.iniciada()) {
            ProgressBar1->hide();
            LbProgresso->hide();
            return;
        }
        // A step may report only a count or only a text: a total of 0 leaves the bar alone and an
        // empty text keeps the last label. When interrompivel(e) is false, calcula gets a default
        // Interrupcao instead of the one tied to this run.
        r = calcula(e, k, Contexto().AnoBase, execucao.progresso([this](const QString &texto, int feito, int total) {
            if (total > 0) {
                ProgressBar1->setMaximum(total);
                // QProgressBar ignores values above its maximum, so the count is capped: 12 done
                // of 10 shows as 10.
                ProgressBar1->setValue(qMin(feito, total));
            }
            if (!texto.isEmpty())
                LbProgresso->setText(texto);
        }), interrompivel(e) ? execucao.interrupcao() : Interrupcao());
        ProgressBar1->hide();
        LbProgresso->hide();
        LbProgresso->clear();
    }
    // Tested first because an interrupted run gets its warning whatever ok and erro hold.
    if (r.interrompida) {
        Mensagens::avisa(r.mensagem, this);
        return;
    }
    if (r.ok) {
        if (!r.mensagem.isEmpty())
            Mensagens::informa(r.mensagem, this);
        return;
    }
    // No error text means the choice was refused, not that something broke, so a warning is enough
    // and the focus returns to the chooser to correct it.
    if (r.erro.isEmpty()) {
        Mensagens::avisa(r.mensagem, this);
        if (e != Escopo::Todos)
            look->setFocus();
        return;
    }
    // A real failure takes two boxes, the general message first and then the error's own text.
    Mensagens::erro(r.mensagem, this);
    Mensagens::erro(r.erro, this);
}
