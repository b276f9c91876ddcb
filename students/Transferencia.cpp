/*
 * Shows the window that transfers a student out and hands the request to Matriculas::transfere.
 * One enrolment list, read when the window opens, feeds both the combo box of the form tab and the
 * grid of the search tab. Choosing a row in the grid selects the same enrolment in the combo box,
 * and confirming takes the enrolment from there. The window closes as accepted only after the
 * transfer succeeds.
 */
#include "Transferencia.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "DadosMatricula.h"
#include "EditData.h"
#include "Mensagens.h"
#include "PesquisaMatriculas.h"
#include "Tela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TF_Transferencia::TF_Transferencia(QWidget *pai, const QString &conexao)
    : TJanela(pai, conexao), m_lista(new QSqlQueryModel(this))
{
    setObjectName(QStringLiteral("F_Transferencia"));
    setWindowTitle(QStringLiteral("Transferência de aluno"));
    resize(760, 520);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Tela::titulo(QStringLiteral("Transferência de Aluno"), this));
    const AbasJanela abas = CriaAbas(this, QStringLiteral("Consulta Aluno - (F2)"));
    PageControl1 = abas.controle;
    Cadastro = abas.cadastro;
    Consulta = abas.consulta;
    layout->addWidget(PageControl1, 1);

    auto *form = new QFormLayout(Cadastro);
    auto campo = [&](const QString &rotulo, QWidget *w, const QString &nome) {
        w->setObjectName(nome);
        auto *l = new QLabel(rotulo, Cadastro);
        l->setBuddy(w);
        form->addRow(l, w);
    };
    CbAluno = new QComboBox(Cadastro);
    CbAluno->setMinimumWidth(360);
    campo(QStringLiteral("Nome do Aluno"), CbAluno, QStringLiteral("CbAluno"));
    EdData = new TXDBDateEdit(Cadastro);
    EdData->setMaximumWidth(140);
    campo(QStringLiteral("Data da Transferência"), EdData, QStringLiteral("EdData"));
    EdMotivo = new QLineEdit(Cadastro);
    EdMotivo->setMaxLength(250);
    campo(QStringLiteral("Motivo da Transferência"), EdMotivo, QStringLiteral("EdMotivo"));

    Grade1 = PreparaListaMatriculas(Consulta, m_lista, &EdPesquisa);

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtConfirma = BotaoBarra(this, barra, QStringLiteral("Confirma"), QStringLiteral("BtConfirma"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    layout->addLayout(barra);
    connect(BtConfirma, &QPushButton::clicked, this, [this] { BtConfirmaClick(); });
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdPesquisa, &QLineEdit::textChanged, this, [this] { EdPesquisaChange(); });
    connect(Grade1, &QTableView::doubleClicked, this, [this] { Grade1DblClick(); });
    // Both the search field and the grid send their events through eventFilter, so keys typed in
    // either one can move through the list or pick a row.
    EdPesquisa->installEventFilter(this);
    Grade1->installEventFilter(this);

    // every enrolment of the working year, the transferred ones too
    const QSqlDatabase db = QSqlDatabase::database(conexao);
    // The list must be read before the loop below, which copies its rows into the combo box once.
    // Column 0 goes in as the item's data and is the value that BtConfirmaClick and Grade1DblClick
    // rely on.
    LeListaMatriculas(db, m_lista, false);
    for (int i = 0; i < m_lista->rowCount(); ++i)
        CbAluno->addItem(m_lista->index(i, ColunaNomeMatricula).data().toString(), m_lista->index(i, 0).data());
    // Qt selects the first item added to an empty combo box. Clearing the selection makes the user
    // choose a student, and lets BtConfirmaClick notice when none was chosen.
    CbAluno->setCurrentIndex(-1);
    EdData->setData(QDate::currentDate());
}

TF_Transferencia::~TF_Transferencia() = default;

// Checks the student and the reason before asking for confirmation, and puts the focus on the
// field that stopped it. A reason made only of spaces counts as empty, although the text is passed
// on untrimmed.
void TF_Transferencia::BtConfirmaClick()
{
    if (CbAluno->currentIndex() < 0) {
        Mensagens::avisa(QStringLiteral("Selecione um Aluno para a Transferência."), this);
        CbAluno->setFocus();
        return;
    }
    if (EdMotivo->text().trimmed().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Digite o motivo da Transferência."), this);
        EdMotivo->setFocus();
        return;
    }
    if (!Mensagens::pergunta(QStringLiteral("Confirma a transferência do Aluno selecionado?"), this))
        return;
    Matriculas::Transferencia t;
    t.matricula = CbAluno->currentData().toInt();
    t.data = EdData->Data();
    t.motivo = EdMotivo->text();
    const Matriculas::Resultado r = Matriculas::transfere(QSqlDatabase::database(conexao()), t);
    // On failure the window stays open with everything typed, so the user can correct it and
    // confirm again.
    if (!r.ok) {
        Mensagens::erro(r.mensagem, this);
        return;
    }
    accept();
}

void TF_Transferencia::EdPesquisaChange() { PosicionaListaMatriculas(Grade1, m_lista, EdPesquisa->text()); }

void TF_Transferencia::Grade1DblClick()
{
    const QModelIndex i = Grade1->currentIndex();
    if (!i.isValid())
        return;
    // Selects by the enrolment's value and not by row number. A value that is not in the combo box
    // makes findData return -1, which clears the selection.
    CbAluno->setCurrentIndex(CbAluno->findData(m_lista->index(i.row(), 0).data()));
    PageControl1->setCurrentWidget(Cadastro);
    CbAluno->setFocus();
}

void TF_Transferencia::keyPressEvent(QKeyEvent *e)
{
    // F2 is the key announced in the search tab's title. It is used up here, while other keys go
    // on to the base window.
    if (e->key() == Qt::Key_F2) {
        PageControl1->setCurrentWidget(Consulta);
        EdPesquisa->setFocus();
        return;
    }
    TJanela::keyPressEvent(e);
}

bool TF_Transferencia::eventFilter(QObject *alvo, QEvent *e)
{
    // The base filter is asked only when TeclaPesquisaLista did not take the event. Picking a row
    // by key runs the same method as a double click.
    return TeclaPesquisaLista(alvo, e, EdPesquisa, Grade1, [this] { Grade1DblClick(); })
           || TJanela::eventFilter(alvo, e);
}
