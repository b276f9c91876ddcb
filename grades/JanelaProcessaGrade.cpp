/*
 * Lets the user pick a class of the working year and runs the curriculum processing on it. The
 * constructor builds the controls and the class query, the first show binds the year and opens the
 * query, and the button handler checks the choice, asks for confirmation and starts the run.
 * Progress comes back through a callback that splits one step count over two bars, and the outcome
 * decides which kind of message is shown.
 */
#include "JanelaProcessaGrade.h"

#include "ComboPesquisa.h"
#include "Contexto.h"
#include "DadosNotas.h"
#include "Dataset.h"
#include "ExecucaoLonga.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "ProcessaGrade.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TF_ProcessaGrade::TF_ProcessaGrade(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_ProcessaGrade"));
    setWindowTitle(QStringLiteral("Processa Grade Escolar da Turma"));
    resize(520, 200);

    // The join keeps only classes that have a tturmaano row for the year. The :ano parameter has
    // no value until aoMostrar() sets it, so the list is not opened here.
    QryTurmas = new ConsultaSql(
        conexao,
        QStringLiteral("select tturma.codigo,tturma.descricao,tturma.grau,tturma.serie,tturmaano.turno from "
                       "tturma,tturmaano where tturma.codigo=tturmaano.turma\n and tturmaano.ano = :ano order by descricao "),
        this);

    auto *layout = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Selecione a Turma"), this);
    LookTurma = new TXDBLookUp(this);
    LookTurma->setObjectName(QStringLiteral("LookTurma"));
    LookTurma->setListSource(new ModeloDataset(QryTurmas, {QStringLiteral("codigo"), QStringLiteral("descricao")}, LookTurma));
    LookTurma->setKeyField(QStringLiteral("codigo"));
    LookTurma->setListField(QStringLiteral("descricao"));
    rotulo->setBuddy(LookTurma);
    layout->addWidget(rotulo);
    layout->addWidget(LookTurma);

    // Goes over the addresses of the two members, so the new bars are stored in the members
    // themselves; the address also tells which object name to give. Both stay hidden until a run
    // needs them.
    for (QProgressBar **b : {&ProgressBar1, &ProgressBar2}) {
        *b = new QProgressBar(this);
        (*b)->setObjectName(b == &ProgressBar1 ? QStringLiteral("ProgressBar1") : QStringLiteral("ProgressBar2"));
        (*b)->hide();
        layout->addWidget(*b);
    }
    layout->addStretch();

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtProcessar = new QPushButton(QStringLiteral("Processar"), this);
    BtProcessar->setObjectName(QStringLiteral("BtProcessar"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    for (QPushButton *b : {BtProcessar, BtFechar}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in another
        // control could then press one of them.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);

    connect(BtProcessar, &QPushButton::clicked, this, &TF_ProcessaGrade::BtProcessarClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

void TF_ProcessaGrade::aoMostrar()
{
    // Closed before the year is bound, so that Open() runs the query with the working year in
    // force now and not the one at construction.
    QryTurmas->Close();
    QryTurmas->ParamByName(QStringLiteral("ano")).setValue(Contexto().AnoBase);
    if (!QryTurmas->Open())
        Mensagens::erro(QryTurmas->UltimoErro(), this);
    // the chooser shows its list field once the list has its columns
    LookTurma->setListField(LookTurma->ListField());
    LookTurma->setFocus();
}

// The checks go from cheap to costly: no run under way, a class chosen, the class found in the
// database, then permission and confirmation. Nothing is processed until all of them pass.
void TF_ProcessaGrade::BtProcessarClick()
{
    if (emExecucao())
        return;
    const QString turma = LookTurma->KeyValue().toString();
    // Trimming serves this test only; the key goes on to the lookup and the processing exactly as
    // the chooser gave it.
    if (turma.trimmed().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione uma turma."), this);
        LookTurma->setFocus();
        return;
    }
    if (!DadosNotas::turmaExiste(db(), turma)) {
        Mensagens::avisa(QStringLiteral("Turma não encontrada!"), this);
        return;
    }
    // The permission is tested first, so a read-only user gets that message and is not asked to
    // confirm.
    if (!podeAlterar() || !Mensagens::pergunta(QStringLiteral("Atenção, processo pode demorar\nDeseja Continuar?"), this))
        return;

    // Declared outside the block because the run object must be gone before the result messages
    // open, while the result has to outlive it.
    ResultadoProcessamento r;
    {
        // the first bar follows the rows created and refreshed, the second the clean-up of the year
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        ExecucaoLonga execucao(QStringLiteral("TF_ProcessaGrade"), this, {BtProcessar, BtFechar, LookTurma},
                               QStringLiteral("Aguarde, processando a grade da turma ") + LookTurma->currentText());
        // The bar was already shown for the run, so it is hidden again when the run does not
        // start.
        if (!execucao.iniciada()) {
            ProgressBar1->hide();
            return;
        }
        r = ProcessaGradeTurma(db(), Contexto().AnoBase, turma, execucao.progresso([this](const QString &, int feito, int total) {
            if (total <= 0)
                return;
            // With total 31, criacao is 30: step 12 puts the first bar at 12 of 30, step 30 fills
            // it and shows the second bar at 0 of 1, and step 31 leaves the first at 30 and moves
            // the second to 1.
            const int criacao = total - 1;   // the last step removes the year's orphan rows
            ProgressBar1->setMaximum(criacao);
            ProgressBar1->setValue(qMin(feito, criacao));
            if (feito >= criacao) {
                ProgressBar2->setMaximum(1);
                ProgressBar2->setValue(feito - criacao);
                ProgressBar2->show();
            }
        }));
        ProgressBar1->hide();
        ProgressBar2->hide();
    }
    switch (r.situacao) {
    case ResultadoProcessamento::Concluido:
        Mensagens::informa(r.mensagem, this);
        LookTurma->setFocus();
        break;
    // A failure gives two messages in turn: the general text, then the error detail.
    case ResultadoProcessamento::Falhou:
        Mensagens::erro(r.mensagem, this);
        Mensagens::erro(r.erro, this);
        break;
    // Any other outcome, neither concluded nor failed, is shown as a warning with its own text.
    default:
        Mensagens::avisa(r.mensagem, this);
        break;
    }
}
