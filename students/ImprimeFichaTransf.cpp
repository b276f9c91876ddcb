/*
 * Lists enrolments in a searchable grid and previews the transfer sheet of the current one. The
 * constructor sets up the grid, the buttons and the two replaceable functions, then loads the
 * list. BtVisualizarClick goes from the current row to the student's grades, asks for an
 * observation and passes the finished report to mostraFicha, so replacing that function or
 * pedeObservacao takes effect from the next click.
 */
#include "ImprimeFichaTransf.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "DadosMatricula.h"
#include "FichaTransferencia.h"
#include "Mensagens.h"
#include "PesquisaMatriculas.h"
#include "Tela.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

TF_FichaTransf::TF_FichaTransf(QWidget *pai, const QString &conexao)
    : TJanela(pai, conexao), m_lista(new QSqlQueryModel(this))
{
    setObjectName(QStringLiteral("F_FichaTransf"));
    setWindowTitle(QStringLiteral("Imprimir Ficha de Tranferência de Alunos Transferidos"));
    resize(760, 500);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Tela::titulo(QStringLiteral("Selecione o Aluno"), this));
    auto *pagina = new QWidget(this);
    Grade1 = PreparaListaMatriculas(pagina, m_lista, &EdPesquisa);
    layout->addWidget(pagina, 1);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtVisualizar = BotaoBarra(this, barra, QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtFecha = BotaoBarra(this, barra, QStringLiteral("Fecha"), QStringLiteral("BtFecha"));
    layout->addLayout(barra);
    connect(BtVisualizar, &QPushButton::clicked, this, [this] { BtVisualizarClick(); });
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdPesquisa, &QLineEdit::textChanged, this,
            [this] { PosicionaListaMatriculas(Grade1, m_lista, EdPesquisa->text()); });
    // The search box and the grid are both watched, because eventFilter handles the keys of the
    // two together.
    EdPesquisa->installEventFilter(this);
    Grade1->installEventFilter(this);
    pedeObservacao = [](QWidget *pai) {
        return QInputDialog::getText(pai, QStringLiteral("Observação"), QStringLiteral("Digite a observação"));
    };
    mostraFicha = [this](std::unique_ptr<Relatorio> r) { mostraPrevia(std::move(r)); };

    // Loaded once the grid stands on the model. Selecting the first row lets the button work at
    // once; an empty list leaves no current row, and BtVisualizarClick then does nothing.
    LeListaMatriculas(db(), m_lista, true);
    if (m_lista->rowCount() > 0)
        Grade1->selectRow(0);
    EdPesquisa->setFocus();
}

TF_FichaTransf::~TF_FichaTransf() = default;

void TF_FichaTransf::BtVisualizarClick()
{
    const QModelIndex i = Grade1->currentIndex();
    if (!i.isValid())
        return;
    // Columns are read by position, 1 for the student and 5 for the year, so the column order of
    // the list cannot change without changing these lines.
    const QString aluno = m_lista->index(i.row(), 1).data().toString();
    const int ano = m_lista->index(i.row(), 5).data().toInt();
    // The local variable hides the method of the same name, hence the qualified call.
    const QSqlDatabase db = TJanela::db();
    QString erro;
    const QList<QVariantMap> notas = Matriculas::notasTransferencia(db, ano, aluno, &erro);
    // Tested before the empty list, so that a failed read is not announced as a student without
    // grades.
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    if (notas.isEmpty()) {
        Mensagens::informa(QStringLiteral("Não Existem notas cadastradas para este aluno."), this);
        return;
    }
    QString observacao;
    // Answering no, or cancelling the default input dialog, leaves the observation empty; the
    // sheet is still shown.
    if (Mensagens::pergunta(QStringLiteral("Deseja escrever alguma observação na Ficha de Transferência"), this))
        observacao = pedeObservacao(this);
    mostraFicha(FichaTransferencia(db, notas, observacao));
}

bool TF_FichaTransf::eventFilter(QObject *alvo, QEvent *e)
{
    // Enter in the list closes the window
    return TeclaPesquisaLista(alvo, e, EdPesquisa, Grade1, [this] { reject(); }) || TJanela::eventFilter(alvo, e);
}
