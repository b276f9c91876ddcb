/*
 * Finds a student's enrolment in a chosen year, shows it and deletes it once the user confirms.
 * The state is the pair m_aluno and m_ano: an empty m_aluno means that nothing has been found, and
 * the delete button is enabled just while the pair is set. A search resets the window first and
 * fills the pair at its very end, so a search that fails halfway leaves nothing to delete. The
 * deletion itself is done by Matriculas::desmatricula.
 */
#include "Desmatricular.h"

#include "Comando.h"
#include "ComumJanelas.h"
#include "Consulta.h"
#include "Contexto.h"
#include "DadosMatricula.h"
#include "Mensagens.h"
#include "Tela.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TF_Desmatricular::TF_Desmatricular(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Desmatricular"));
    setWindowTitle(QStringLiteral("Desmatricular aluno"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Tela::titulo(QStringLiteral("Informe o aluno para desmatricular"), this));
    auto *form = new QFormLayout;
    SpAno = new QSpinBox(this);
    SpAno->setObjectName(QStringLiteral("SpAno"));
    SpAno->setRange(2000, 2100);
    form->addRow(QStringLiteral("Ano"), SpAno);
    auto *linha = new QHBoxLayout;
    EdAluno = new QLineEdit(this);
    EdAluno->setObjectName(QStringLiteral("EdAluno"));
    EdAluno->setReadOnly(true);
    EdAluno->setMinimumWidth(320);
    BtPesquisa = new QToolButton(this);
    BtPesquisa->setObjectName(QStringLiteral("BtPesquisa"));
    BtPesquisa->setText(QStringLiteral("..."));
    BtPesquisa->setToolTip(QStringLiteral("Pesquisar aluno"));
    BtPesquisa->setFocusPolicy(Qt::StrongFocus);
    linha->addWidget(EdAluno, 1);
    linha->addWidget(BtPesquisa);
    form->addRow(QStringLiteral("Nome do Aluno"), linha);
    EdTurma = new QLineEdit(this);
    EdTurma->setObjectName(QStringLiteral("EdTurma"));
    EdTurma->setReadOnly(true);
    form->addRow(QStringLiteral("Turma"), EdTurma);
    for (QWidget *w : {static_cast<QWidget *>(SpAno), static_cast<QWidget *>(EdAluno), static_cast<QWidget *>(EdTurma)})
        if (auto *l = qobject_cast<QLabel *>(form->labelForField(w)))
            l->setBuddy(w);
    layout->addLayout(form);
    auto *barra = new QHBoxLayout;
    BtNova = BotaoBarra(this, barra, QStringLiteral("Nova "), QStringLiteral("BtNova"));
    BtDesmatricular = BotaoBarra(this, barra, QStringLiteral("Desmatricular"), QStringLiteral("BtDesmatricular"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    layout->addLayout(barra);

    connect(BtNova, &QPushButton::clicked, this, [this] { BtNovaClick(); });
    connect(BtPesquisa, &QToolButton::clicked, this, [this] { BtPesquisaClick(); });
    connect(BtDesmatricular, &QPushButton::clicked, this, [this] { BtDesmatricularClick(); });
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::reject);
    // the enrolment shown belongs to the year it was looked up in: another year clears it
    connect(SpAno, &QSpinBox::valueChanged, this, [this](int ano) {
        if (!m_aluno.isEmpty() && ano != m_ano)
            BtNovaClick();
    });
    // The year handler is already connected, but m_aluno is still empty, so it does nothing here.
    // The spin box holds the value within 2000 to 2100.
    SpAno->setValue(Contexto().AnoBase);
    BtNovaClick();
}

TF_Desmatricular::~TF_Desmatricular() = default;

// Returns to the state with nothing found but keeps the year, so the next student can be looked up
// in the same one.
void TF_Desmatricular::BtNovaClick()
{
    m_aluno.clear();
    m_ano = 0;
    EdAluno->clear();
    EdTurma->clear();
    BtDesmatricular->setEnabled(false);
    SpAno->setFocus();
}

void TF_Desmatricular::BtPesquisaClick()
{
    PedidoConsulta pedido;
    pedido.modo = ModoConsulta::MatriculadosNoAno;
    // An empty code means that no student was chosen; the enrolment already on show then stays.
    const QString aluno = AbreConsulta(pedido);
    if (!aluno.isEmpty())
        consultaMatricula(aluno);
}

bool TF_Desmatricular::consultaMatricula(const QString &aluno)
{
    // Must come first: each early return below then leaves the delete button disabled and m_aluno
    // empty.
    BtNovaClick();
    const QSqlDatabase db = QSqlDatabase::database(conexao());
    Comando q(db);
    if (!q.linha(QStringLiteral("select Aluno from taluno where Codigo = :codigo"),
                 {{QStringLiteral("codigo"), aluno}})) {
        // No row and a failed statement both give false, and q.ok() tells them apart. A code
        // missing from the register ends the search without a message.
        if (!q.ok())
            Mensagens::erro(q.erro(), this);
        return false;
    }
    // The name and the context's selected student are set before the enrolment is read, so they
    // stay even when the student turns out not to be enrolled.
    EdAluno->setText(q.valor(0).toString());
    Contexto().AlunoSelecionado = aluno;
    if (!q.linha(QStringLiteral("Select aluno, Turma, Turma1 From tmatricula1 where Aluno = :aluno and Ano = :ano"),
                 {{QStringLiteral("aluno"), aluno}, {QStringLiteral("ano"), SpAno->value()}})) {
        if (q.ok())
            Mensagens::informa(QStringLiteral("Aluno não está matriculado!"), this);
        else
            Mensagens::erro(q.erro(), this);
        return false;
    }
    // Index 2 is Turma1, the third column selected; a change to the column list must keep these
    // positions in step.
    EdTurma->setText(q.valor(2).toString());
    m_aluno = q.valor(0).toString();
    m_ano = SpAno->value();
    BtDesmatricular->setEnabled(true);
    return true;
}

void TF_Desmatricular::BtDesmatricularClick()
{
    // The method is public and can be called without the button, so it checks again that an
    // enrolment was found and that it belongs to the year shown.
    if (m_aluno.isEmpty() || m_ano != SpAno->value())
        return;
    if (!Mensagens::pergunta(QStringLiteral("Deseja realmente desmatricular o aluno?"), this))
        return;
    const Matriculas::Resultado r = Matriculas::desmatricula(QSqlDatabase::database(conexao()), m_aluno, m_ano);
    if (!r.ok) {
        // After a failure the enrolment stays on show, so the user can try again.
        Mensagens::erro(r.mensagem, this);
        return;
    }
    Mensagens::informa(QStringLiteral("Aluno desmatriculado!"), this);
    // Forgets the deleted enrolment, so a second click cannot ask for it again.
    BtNovaClick();
}

