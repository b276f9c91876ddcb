/*
 * Loads one student's late arrivals for one month into a read-only grid and lets the user add one,
 * delete one or print them as a letter. MostraAtrasos is the centre: choosing a student or leaving
 * either field runs it, and adding and printing call it first to check the choice. Adding and
 * deleting run it again so that grid and total follow the database. The handlers share qAtrasos,
 * which hideEvent closes, so deleting and printing test Active before reading its rows.
 */
#include "Atrasados.h"

#include "CartaAtrasados.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "DadosAtrasados.h"
#include "Dataset.h"
#include "EditData.h"
#include "Escolhas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "Relatorio.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_Atrasados *F_Atrasados = nullptr;

// NomesMeses is filled in calendar order because Carta indexes it by the month less one. The
// query, its model and the labels take the window as parent, so Qt deletes them with it.
TF_Atrasados::TF_Atrasados(QWidget *pai, const QString &conexao)
    : TJanela(pai, conexao), NomesMeses{
                                 QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                 QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                                 QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                                 QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")}
{
    setObjectName(QStringLiteral("F_Atrasados"));
    setWindowTitle(QStringLiteral("Controle de Alunos Atrasados"));
    auto *l = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    l->addLayout(g);
    Aluno = CampoAluno(conexao, this);
    LinhaDeBusca(g, 0, QStringLiteral("Selecione o Aluno"), Aluno, QStringLiteral("EditAluno"));
    EditData = new TXDBDateEdit(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    auto *rotuloData = new QLabel(QStringLiteral("Data"), this);
    rotuloData->setBuddy(EditData);
    g->addWidget(rotuloData, 1, 0);
    g->addWidget(EditData, 1, 1, Qt::AlignLeft);

    qAtrasos = new ConsultaSql(conexao, QString(), this);
    qAtrasos->setObjectName(QStringLiteral("qAtrasos"));
    qAtrasos->adicionaLookup(QStringLiteral("NomeAluno"), QStringLiteral("Aluno"), QStringLiteral("taluno"),
                             QStringLiteral("Codigo"), QStringLiteral("Aluno"));
    m_modelo = new ModeloDataset(qAtrasos,
                                 {QStringLiteral("Aluno"), QStringLiteral("Controle"), QStringLiteral("Ano"),
                                  QStringLiteral("Data"), QStringLiteral("NomeAluno")},
                                 this);
    m_modelo->setEditavel(false);
    // Titles pair with the model's fields by position: a field added or moved above needs the same
    // change here.
    m_modelo->defineTitulos({QStringLiteral("Aluno"), QStringLiteral("Controle"), QStringLiteral("Ano"),
                             QStringLiteral("Data"), QStringLiteral("Nome do Aluno")});
    Grade = GradeLeitura(this, m_modelo);
    Grade->setAccessibleName(QStringLiteral("Atrasos do mês"));
    m_modelo->ligaGrade(Grade);
    l->addWidget(Grade, 1);
    LbTotal = new QLabel(this);
    LbTotal->setObjectName(QStringLiteral("LbTotal"));
    LbTotal->setAlignment(Qt::AlignCenter);
    l->addWidget(LbTotal);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtAdicionar = BotaoBarra(this, barra, QStringLiteral("Adicionar"), QStringLiteral("BtAdicionar"));
    BtExcluir = BotaoBarra(this, barra, QStringLiteral("Excluir"), QStringLiteral("BtExcluir"));
    BtImprimir = BotaoBarra(this, barra, QStringLiteral("Imprimir"), QStringLiteral("BtImprimir"));
    BtFecha = BotaoBarra(this, barra, QStringLiteral("Fecha"), QStringLiteral("BtFecha"));
    l->addLayout(barra);
    controlesDeAlteracao({BtAdicionar, BtExcluir});
    connect(BtAdicionar, &QPushButton::clicked, this, &TF_Atrasados::BtAdicionarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TF_Atrasados::BtExcluirClick);
    connect(BtImprimir, &QPushButton::clicked, this, &TF_Atrasados::BtImprimirClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
    connect(Aluno, &TCampoBusca::escolhido, this, &TF_Atrasados::MostraAtrasos);
    // These two objects are the ones eventFilter compares with; another field that should reload
    // the list needs both the filter and a test there.
    Aluno->Edit->installEventFilter(this);
    EditData->installEventFilter(this);
    resize(620, 460);
    F_Atrasados = this;
}

// The global is cleared only while it still points here, since a window built later would have put
// itself in it.
TF_Atrasados::~TF_Atrasados()
{
    if (F_Atrasados == this)
        F_Atrasados = nullptr;
}

QString TF_Atrasados::AlunoAtrasado() const { return Aluno->codigo(); }

// The QPointer of a preview already destroyed reads as null and is left out, so callers get live
// dialogs.
QList<QPrintPreviewDialog *> TF_Atrasados::cartas() const
{
    QList<QPrintPreviewDialog *> r;
    for (const auto &c : m_cartas)
        if (c)
            r << c.data();
    return r;
}

// Each showing resets the date to today and leaves the student field alone.
void TF_Atrasados::aoMostrar() { EditData->setData(QDate::currentDate()); }

// A spontaneous hide comes from the window system, as when minimising, and keeps the list. After a
// hide by the program the query is closed, so BtExcluirClick does nothing until a list is loaded
// again.
void TF_Atrasados::hideEvent(QHideEvent *e)
{
    // closing the window closes its list; the student stays chosen
    if (!e->spontaneous()) {
        qAtrasos->Close();
        LbTotal->clear();
    }
    TJanela::hideEvent(e);
}

bool TF_Atrasados::eventFilter(QObject *alvo, QEvent *e)
{
    if ((alvo == Aluno->Edit || alvo == EditData) && e->type() == QEvent::FocusOut) {
        // The cast holds because the event type was tested just above.
        const auto razao = static_cast<QFocusEvent *>(e)->reason();
        QWidget *foco = QApplication::focusWidget();
        // leaving the field for another control of the window (not for its own search button,
        // a message box or the calendar)
        const bool saiu = razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && foco
                          && foco->window() == this && !(alvo == Aluno->Edit && Aluno->isAncestorOf(foco));
        // Queued, so the list loads after the focus change has finished: MostraAtrasos may open a
        // message box and set the focus itself, which must not happen inside the FocusOut being
        // delivered.
        if (saiu)
            QMetaObject::invokeMethod(this, &TF_Atrasados::MostraAtrasos, Qt::QueuedConnection);
    }
    return TJanela::eventFilter(alvo, e);
}

// False means that the student or the date is missing, with the focus put back on that field. It
// says nothing about the load: callers that get true may still find the list closed or empty.
bool TF_Atrasados::MostraAtrasos()
{
    if (Aluno->texto().isEmpty() || Aluno->vazio()) {
        Mensagens::avisa(QStringLiteral("Selecione um aluno primeiro"), this);
        Aluno->Edit->setFocus();
        return false;
    }
    const QDate data = EditData->Data();
    if (!data.isValid()) {
        Mensagens::avisa(QStringLiteral("Selecione um mês primeiro"), this);
        EditData->setFocus();
        return false;
    }
    // The student and date are there even when the load returns false, so the result stays true
    // and BtAdicionarClick can still register a first late arrival.
    if (!DadosAtrasados::abreMes(*qAtrasos, AlunoAtrasado(), data)) {
        LbTotal->setText(QStringLiteral("Nenhum atraso neste mês!"));
        Mensagens::erro(qAtrasos->UltimoErro(), this);
        return true;
    }
    LbTotal->setText(QStringLiteral("Total de vezes que chegou atrasado - ")
                     + QString::number(qAtrasos->RecordCount()));
    return true;
}

// The first MostraAtrasos guarantees a student and a valid date before the write; the second runs
// after a failure too, so the grid shows what is stored.
void TF_Atrasados::BtAdicionarClick()
{
    if (!podeAlterar() || !MostraAtrasos())
        return;
    QString erro;
    if (!DadosAtrasados::adiciona(db(), AlunoAtrasado(), EditData->Data(), nullptr, &erro))
        Mensagens::erro(erro, this);
    MostraAtrasos();
}

// The row is found by the Controle of the query's current record, not by student and date. Testing
// Active and IsEmpty first ensures there is a record to read.
void TF_Atrasados::BtExcluirClick()
{
    if (!podeAlterar() || !qAtrasos->Active() || qAtrasos->IsEmpty())
        return;
    QString erro;
    if (!DadosAtrasados::exclui(db(), qAtrasos->FieldByName(QStringLiteral("Controle")).AsInteger(), &erro))
        Mensagens::erro(erro, this);
    MostraAtrasos();
}

// The list is reloaded first, so the letter carries the rows of the student and month now in the
// fields. The caller owns the report returned.
std::unique_ptr<Relatorio> TF_Atrasados::Carta()
{
    if (!MostraAtrasos())
        return nullptr;
    // One text gathers the errors of both reads and is tested once after them, so a failure in
    // either stops the letter.
    QString erro;
    const DadosAtrasados::Aluno aluno = DadosAtrasados::alunoDoAno(db(), AlunoAtrasado(), Contexto().AnoBase, &erro);
    const ListaImpressa::Escola escola = ListaImpressa::escola(db(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return nullptr;
    }
    // the late arrivals listed, their day and year
    QList<QVariantMap> atrasos;
    // Column positions are looked up once, before the loop. With the query closed the loop does
    // not run, and the letter gets an empty list.
    const QStringList campos = qAtrasos->nomesCampos();
    const int data = int(campos.indexOf(QStringLiteral("Data"))), ano = int(campos.indexOf(QStringLiteral("Ano")));
    for (int i = 0; qAtrasos->Active() && i < qAtrasos->RecordCount(); ++i)
        atrasos << QVariantMap{{QStringLiteral("Data"), qAtrasos->valorEm(i, data)},
                               {QStringLiteral("Ano"), qAtrasos->valorEm(i, ano)}};
    // Months count from 1 and the list from 0: a date in March gives 3 - 1 = 2, "Março".
    return CartaAtrasados(escola.Empresa, aluno.nome, aluno.turma, NomesMeses.value(EditData->Data().month() - 1),
                          atrasos);
}

void TF_Atrasados::BtImprimirClick()
{
    auto carta = Carta();
    if (!carta)
        return;
    // each print is a letter of its own, beside the ones before
    QPrintPreviewDialog *previa = Relatorio::previa(std::move(carta), this);
    Relatorio::mostraPrevia(previa);
    // Entries of destroyed previews are dropped here, so the list does not grow with each print.
    m_cartas.removeAll(nullptr);
    m_cartas << previa;
}
