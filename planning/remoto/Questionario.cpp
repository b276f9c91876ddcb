/*
 * Builds the dialog that prints the questionnaire for one class and turns the stored answers into
 * printed rows. The class field gets a check that refuses a class outside the user's assignments.
 * Printing then runs one way: the class code from the field, its students in the working year, one
 * row per student with ticks from RegrasRemotas, and the preview. Apart from the widgets nothing
 * is kept, so each print reads the database again.
 */
#include "Questionario.h"

#include "Contexto.h"
#include "DadosRemotos.h"
#include "Escolhas.h"
#include "FolhasRemotas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "RestricaoProfessor.h"
#include "Tela.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Questiona::TF_Questiona(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_Questiona"));
    setWindowTitle(QStringLiteral("Questionário sobre uso Internet"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Tela::titulo(QStringLiteral("Questionário sobre uso Internet"), this));
    CheckBox1 = new QCheckBox(QStringLiteral("Questionário vazio"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    raiz->addWidget(CheckBox1);
    auto *rotulo = new QLabel(QStringLiteral("Selecione a Turma (somente alunos matriculados)"), this);
    // The working year is handed over as a function and not as a value, so it is read when the
    // field asks for it and not fixed here.
    CampoTurma = ::CampoTurma(
        conexao, [] { return Contexto().AnoBase; }, this, false);
    // Edit3 and SpeedButton2 point at widgets inside the class field; they are not created here
    // and live no longer than the field.
    Edit3 = CampoTurma->Edit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    SpeedButton2 = CampoTurma->BtBusca;
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    rotulo->setBuddy(Edit3);
    raiz->addWidget(rotulo);
    raiz->addWidget(CampoTurma);
    raiz->addStretch();
    auto *barra = new QHBoxLayout;
    BitBtn5 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn2 = new QPushButton(QStringLiteral("Fecha"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    barra->addStretch();
    for (QPushButton *b : {BitBtn5, BitBtn2}) {
        // In a dialog a push button is an auto-default one, and Enter in the class field would
        // press it.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);
    CampoTurma->verifica([this](const QString &codigo) {
        if (RestricaoProfessor::doUsuario(Contexto().AnoBase).alcanca(db(), codigo))
            return true;
        Mensagens::erro(RestricaoProfessor::mensagemSemAtribuicao(), this);
        return false;
    });
    connect(BitBtn5, &QPushButton::clicked, this, &TF_Questiona::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    resize(460, 200);
}

void TF_Questiona::SpeedButton2Click() { CampoTurma->BtBuscaClick(); }

bool TF_Questiona::BitBtn5Click()
{
    if (Edit3->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a turma para a impressão!"), this);
        return false;
    }
    QString erro;
    // The extra fields are read back below by these same names. A name changed in one place only
    // would give an empty text, and so no telephone or no tick.
    const QList<QVariantMap> alunos =
        DadosRemotos::alunos(db(), Contexto().AnoBase, {CampoTurma->codigo()},
                             {QStringLiteral("Telefone"), QStringLiteral("teccomputador"),
                              QStringLiteral("tipointernet"), QStringLiteral("teccelular")},
                             &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return false;
    }
    const bool vazio = CheckBox1->isChecked();
    QList<FolhasRemotas::LinhaQuestionario> linhas;
    for (const QVariantMap &a : alunos) {
        FolhasRemotas::LinhaQuestionario l;
        l.aluno = a.value(QStringLiteral("Aluno")).toString();
        // For the blank form the row carries the name alone, and the boxes keep their unticked
        // defaults.
        if (!vazio) {
            l.telefone = a.value(QStringLiteral("Telefone")).toString();
            l.marcas = RegrasRemotas::marcasQuestionario(a.value(QStringLiteral("teccomputador")).toString(),
                                                         a.value(QStringLiteral("tipointernet")).toString(),
                                                         a.value(QStringLiteral("teccelular")).toString());
        }
        linhas << l;
    }
    return mostraPrevia(FolhasRemotas::Questionario(ListaImpressa::escola(db()), Edit3->text(), linhas)) != nullptr;
}
