/*
 * Turns a choice of one student or one class into a preview of student cards. The check box sets
 * the mode: CheckBox1Click shows the matching row, and BitBtn1Click reads the same box again to
 * decide which code goes to the query. From there the enrolment rows of the working year pass to
 * the card layout, and a missing choice, a failed read or an empty result ends in a message
 * instead of a preview.
 */
#include "Carteira.h"

#include "CarteiraImpressa.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "TextosDocumentos.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Carteira::TF_Carteira(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Carteira"));
    setWindowTitle(QStringLiteral("Emissão de carteira de estudante"));

    auto *layout = new QVBoxLayout(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Todos os Alunos da Turma"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);

    // one row of a caption over its search field
    const auto linha = [this, layout](TCampoBusca *campo, QLabel *&rotulo, QLineEdit *&edit, QToolButton *&botao,
                                      const QString &texto, const QString &nomeEdit, const QString &nomeBotao,
                                      const QString &dica) {
        // The last three widgets come in by reference, so this fills the public members with the
        // box and button that live inside the search field.
        rotulo = new QLabel(texto, this);
        edit = campo->Edit;
        edit->setObjectName(nomeEdit);
        rotulo->setBuddy(edit);
        botao = campo->BtBusca;
        botao->setObjectName(nomeBotao);
        botao->setToolTip(dica);
        botao->setAccessibleName(dica);
        layout->addWidget(rotulo);
        layout->addWidget(campo);
    };
    // The field must exist before the call below, which takes the pointer by value and reads its
    // Edit and BtBusca at once.
    Aluno = CampoAluno(conexao, this);
    linha(Aluno, Label1, Edit2, SpeedButton1, QStringLiteral("Selecione o Aluno"), QStringLiteral("Edit2"),
          QStringLiteral("SpeedButton1"), QStringLiteral("Pesquisar aluno"));
    Label1->setObjectName(QStringLiteral("Label1"));
    // The year goes in as a function, so it is read when called and not fixed when the window is
    // built.
    Turma = CampoTurma(
        conexao, [] { return Contexto().AnoBase; }, this, false);
    linha(Turma, Label2, Edit3, SpeedButton2, QStringLiteral("Selecione a Turma"), QStringLiteral("Edit3"),
          QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisar turma"));
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addStretch();

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Visualizar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton *b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);
    setFixedSize(420, 170);

    connect(CheckBox1, &QCheckBox::toggled, this, &TF_Carteira::CheckBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Carteira::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    // The signal reports later changes only; without this call both rows would show at opening.
    CheckBox1Click();
}

void TF_Carteira::CheckBox1Click()
{
    const bool turma = CheckBox1->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Aluno})
        w->setVisible(!turma);
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, Turma})
        w->setVisible(turma);
}

QString TF_Carteira::codigoAluno() const { return Aluno->codigo(); }
QString TF_Carteira::codigoTurma() const { return Turma->codigo(); }

void TF_Carteira::BitBtn1Click()
{
    using CarteiraImpressa::Escolha;
    const bool turma = CheckBox1->isChecked();
    // Only the box of the current mode is tested, so a choice kept in the hidden row neither
    // blocks the print nor enters it.
    if (turma ? Edit3->text().isEmpty() : Edit2->text().isEmpty()) {
        Mensagens::avisa(turma ? TextosDocumentos::SelecioneTurma : TextosDocumentos::SelecioneAluno, this);
        return;
    }
    QString erro;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<QVariantMap> linhas =
        CarteiraImpressa::matriculas(db(), turma ? Escolha::Turma : Escolha::Aluno,
                                     turma ? codigoTurma() : codigoAluno(), Contexto().AnoBase, &erro);
    QGuiApplication::restoreOverrideCursor();
    // The error comes before the empty test, because a failed read also returns no rows and would
    // pass for a class without students.
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    if (linhas.isEmpty()) {
        Mensagens::avisa(turma ? TextosDocumentos::TurmaSemAluno : QStringLiteral("Aluno não matriculado."), this);
        return;
    }
    mostraPrevia(CarteiraImpressa::cartoes(db(), linhas));
}
