/*
 * Lets the user pick a student and previews that student's data sheet. BtAlunoClick stores the
 * code in m_codigo, and BtImprimirClick passes through Impressao, which builds the report from
 * that code. The cursor Dm_Base->TAluno1 is shared, so it is positioned again at each use and not
 * assumed to be still on the student.
 */
#include "SelecaoAluno.h"

#include "ComumJanelas.h"
#include "Consulta.h"
#include "Dm_Base.h"
#include "FichaDadosAluno.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QVBoxLayout>

TF_SelecaoAluno::TF_SelecaoAluno(QWidget *pai) : TJanela(pai)
{
    setObjectName(QStringLiteral("F_SelecaoAluno"));
    setWindowTitle(QStringLiteral("Selecionar aluno para relação"));
    auto *l = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Aluno"), this);
    EditAluno = new QLineEdit(this);
    EditAluno->setObjectName(QStringLiteral("EditAluno"));
    EditAluno->setReadOnly(true);
    EditAluno->setMinimumWidth(320);
    rotulo->setBuddy(EditAluno);
    BtAluno = new QPushButton(QStringLiteral("..."), this);
    BtAluno->setObjectName(QStringLiteral("BtAluno"));
    BtAluno->setToolTip(QStringLiteral("Pesquisa o aluno"));
    BtAluno->setAccessibleName(QStringLiteral("Pesquisa o aluno"));
    // Keeps Enter in the dialog from pressing the search button as its automatic default.
    BtAluno->setAutoDefault(false);
    linha->addWidget(rotulo);
    linha->addWidget(EditAluno, 1);
    linha->addWidget(BtAluno);
    l->addLayout(linha);
    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtImprimir = BotaoBarra(this, barra, QStringLiteral("Imprimir"), QStringLiteral("BtImprimir"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    l->addLayout(barra);
    connect(BtAluno, &QPushButton::clicked, this, &TF_SelecaoAluno::BtAlunoClick);
    connect(BtImprimir, &QPushButton::clicked, this, [this] { mostraPrevia(BtImprimirClick()); });
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

// m_codigo and the name shown change together, and only once the student has been located; a
// cancelled search or a failed lookup leaves both as they were.
void TF_SelecaoAluno::BtAlunoClick()
{
    PedidoConsulta p;
    p.modo = ModoConsulta::Alunos;
    p.atual = m_codigo;
    const QString codigo = AbreConsulta(p);
    Tabela *t = Dm_Base->TAluno1;
    // The order of the tests matters: an empty choice leaves the cursor alone, and Locate runs
    // only on an open one.
    if (codigo.isEmpty() || (!t->Active() && !t->Open()) || !t->Locate(QStringLiteral("Codigo"), codigo))
        return;
    m_codigo = codigo;
    EditAluno->setText(t->FieldByName(QStringLiteral("Aluno")).AsString());
}

std::unique_ptr<Relatorio> TF_SelecaoAluno::Impressao()
{
    if (m_codigo.isEmpty())
        return nullptr;
    // the class of the working year, as the student cursors give it
    Tabela *t = Dm_Base->TAluno1;
    // If the cursor cannot be opened or the student is not found, the class is passed empty and
    // the report is still attempted.
    const QString turma = (t->Active() || t->Open()) && t->Locate(QStringLiteral("Codigo"), m_codigo) ? t->FieldByName(QStringLiteral("Turma")).AsString()
                                                                        : QString();
    QString erro;
    auto r = TF_R5::DadosAluno(t->db(), m_codigo, turma, &erro);
    // A null report with an empty erro is taken as a student no longer registered; otherwise the
    // text in erro is shown.
    if (!r)
        Mensagens::erro(erro.isEmpty() ? QStringLiteral("O aluno de código %1 não está mais cadastrado.").arg(m_codigo) : erro,
                        this);
    return r;
}

// Checks the choice before calling Impressao, which returns null without a message when there is
// no code. The preview takes over ownership of the report.
QPrintPreviewDialog *TF_SelecaoAluno::BtImprimirClick()
{
    if (m_codigo.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Escolha o aluno."), this);
        BtAluno->setFocus();
        return nullptr;
    }
    std::unique_ptr<Relatorio> r = Impressao();
    return r ? Relatorio::previa(std::move(r), this) : nullptr;
}
