/*
 * Looks students up and shows the details of the one chosen. The search text and the option fill
 * Lista; its current row moves the shared cursor TAluno1 (MostraAluno), and the cursor's signals
 * make mostraDetalhe refill the read-only fields. The details therefore follow the cursor and not
 * the list, also when something else moves it. TAluno1 has to be open for a row to have an effect,
 * which aoMostrar sees to before the first search.
 */
#include "ConsultaAluno.h"

#include "Dm_Base.h"
#include "PesquisaAlunos.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// Points to the window constructed last, or is null when that one has been destroyed.
Tf_consultaaluno *f_consultaaluno = nullptr;

Tf_consultaaluno::Tf_consultaaluno(QWidget *pai) : TJanela(pai, Dm_Base->conexao())
{
    setObjectName(QStringLiteral("f_consultaaluno"));
    setWindowTitle(QStringLiteral("Consulta Aluno"));
    auto *raiz = new QVBoxLayout(this);
    LbTitulo = new QLabel(QStringLiteral("CONSULTA ALUNO"), this);
    QFont f = LbTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    LbTitulo->setFont(f);
    raiz->addWidget(LbTitulo);

    auto *busca = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Digite nome ou código para pesquisar"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    rotulo->setBuddy(Edit1);
    auto *opcoes = new QGroupBox(QStringLiteral("Consultar por"), this);
    auto *lo = new QHBoxLayout(opcoes);
    RbCodigo = new QRadioButton(QStringLiteral("Código"), opcoes);
    RbAluno = new QRadioButton(QStringLiteral("Aluno"), opcoes);
    RbAluno->setChecked(true);
    lo->addWidget(RbCodigo);
    lo->addWidget(RbAluno);
    busca->addWidget(rotulo);
    busca->addWidget(Edit1, 1);
    busca->addWidget(opcoes);
    raiz->addLayout(busca);

    Grade1 = new QTableView(this);
    Grade1->setObjectName(QStringLiteral("Grade1"));
    Grade1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade1->verticalHeader()->hide();
    Grade1->horizontalHeader()->setStretchLastSection(true);
    // The list is a child of the window and fills the grid through Pesquisa; the five headings
    // name its columns in order.
    Lista = new TPesquisaAlunos(TPesquisaAlunos::Fonte::Alunos,
                                {QStringLiteral("Código"), QStringLiteral("Aluno"), QStringLiteral("Turma"),
                                 QStringLiteral("Dt Nascimento"), QStringLiteral("Telefone")},
                                this);
    Grade1->setModel(Lista);
    raiz->addWidget(Grade1, 1);

    // the student chosen, as the look-up cursor holds it
    auto *detalhe = new QGroupBox(this);
    auto *form = new QFormLayout(detalhe);
    // Creates one read-only field and stores it in the member passed by reference, so the member
    // pointers are valid once these calls are done.
    auto campo = [&](QLineEdit *&e, const QString &nome, const QString &rotuloCampo) {
        e = new QLineEdit(detalhe);
        e->setObjectName(nome);
        e->setReadOnly(true);
        form->addRow(rotuloCampo, e);
    };
    campo(EdCodigo, QStringLiteral("EdCodigo"), QStringLiteral("Código"));
    campo(EdAluno, QStringLiteral("EdAluno"), QStringLiteral("Aluno"));
    campo(EdTurma, QStringLiteral("EdTurma"), QStringLiteral("Turma"));
    campo(EdDataNasc, QStringLiteral("EdDataNasc"), QStringLiteral("Dt Nascimento"));
    campo(EdTelefone, QStringLiteral("EdTelefone"), QStringLiteral("Telefone"));
    campo(EdPai, QStringLiteral("EdPai"), QStringLiteral("Pai"));
    campo(EdMae, QStringLiteral("EdMae"), QStringLiteral("Mãe"));
    raiz->addWidget(detalhe);

    BtFecha = new QPushButton(QStringLiteral("Fecha"), this);
    BtFecha->setObjectName(QStringLiteral("BtFecha"));
    // Without this, Enter in the search field would press the button, as dialogs do with
    // auto-default buttons, and close the window.
    BtFecha->setAutoDefault(false);
    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(BtFecha);
    raiz->addLayout(barra);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);

    connect(Edit1, &QLineEdit::textChanged, this, &Tf_consultaaluno::Pesquisa);
    // A change of option toggles both buttons, one off and one on; reacting only to the one
    // switched on runs the search once.
    connect(RbCodigo, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            Pesquisa();
    });
    connect(RbAluno, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            Pesquisa();
    });
    // The view gets its selection model with setModel, so this connection has to come after it.
    connect(Grade1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tf_consultaaluno::MostraAluno);
    Tabela *t = Dm_Base->TAluno1;
    // Both signals are needed: one tells of another current record, the other of changed data.
    for (auto sinal : {&Dataset::registroMudou, &Dataset::dadosMudaram})
        connect(t, sinal, this, &Tf_consultaaluno::mostraDetalhe);
    resize(760, 560);
    f_consultaaluno = this;
}

Tf_consultaaluno::~Tf_consultaaluno()
{
    // The check keeps the pointer when a newer window has already taken it over.
    if (f_consultaaluno == this)
        f_consultaaluno = nullptr;
}

void Tf_consultaaluno::aoMostrar()
{
    // Opened before the search, because MostraAluno returns at once while the cursor is closed.
    if (!Dm_Base->TAluno1->Active())
        Dm_Base->TAluno1->Open();
    Pesquisa();
    // Called directly as well, because a search that finds nobody does not move the cursor and so
    // may send no signal; the fields then show the student TAluno1 already stands on.
    mostraDetalhe();
    Edit1->setFocus();
}

void Tf_consultaaluno::Pesquisa() { Lista->pesquisa(conexao(), Edit1->text(), RbCodigo->isChecked()); }

void Tf_consultaaluno::MostraAluno()
{
    const QModelIndex atual = Grade1->currentIndex();
    const QString codigo = atual.isValid() ? Lista->codigo(atual.row()) : QString();
    Tabela *t = Dm_Base->TAluno1;
    // Nothing moves without a current row or a code, or while the cursor is closed or in any state
    // but Navegando, so a record being edited is not left by a click in the list.
    if (codigo.isEmpty() || !t->Active() || t->State() != Dataset::Navegando)
        return;
    // The order is changed only when it differs, letter case apart: "CODIGO" counts as already
    // ordered by code.
    if (t->ordem().compare(QLatin1String("Codigo"), Qt::CaseInsensitive) != 0)
        t->defineOrdem(QStringLiteral("Codigo"));
    t->Locate(QStringLiteral("Codigo"), codigo);
}

void Tf_consultaaluno::mostraDetalhe()
{
    Tabela *t = Dm_Base->TAluno1;
    // On a closed or empty cursor the fields are cleared and FieldByName is not called.
    const bool tem = t->Active() && !t->IsEmpty();
    auto mostra = [&](QLineEdit *e, const char *coluna) {
        e->setText(tem ? t->FieldByName(QLatin1String(coluna)).AsString() : QString());
    };
    mostra(EdCodigo, "Codigo");
    mostra(EdAluno, "Aluno");
    mostra(EdTurma, "Turma");
    mostra(EdDataNasc, "DataNasc");
    mostra(EdTelefone, "Telefone");
    mostra(EdPai, "Pai");
    mostra(EdMae, "Mae");
}

