/*
 * Shows the students of the working year beside the roll-call rows and mark totals of the selected
 * one. The filters live in AnoVisual, TurmaVisual, DisciplinaVisual and the two date fields, and a
 * change to them leads to AtualizaAlunos, which reloads the students and then calls navegar and
 * processador. navegar fills m_linhas, the state the rest shares: processador counts it and
 * DBGrid1DblClick picks a lesson from it by row number. So navegar has to run before processador,
 * and the rows of the grid must keep the order of m_linhas.
 */
#include "AlunosNaChamada.h"

#include "Contexto.h"
#include "EditData.h"
#include "Escolhas.h"
#include "Grade.h"
#include "Mensagens.h"
#include "ModeloLinhas.h"
#include "Rotinas.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTodasTurmas = QStringLiteral("Todas as turmas");
const QString kTodasDisciplinas = QStringLiteral("Todas as disciplinas");

QTableView *grade(QWidget *pai, ModeloLinhas *modelo, const QString &nome, const QString &acessivel)
{
    auto *g = new QTableView(pai);
    g->setObjectName(nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    Grade::prepara(g, acessivel);
    return g;
}

QLineEdit *caixa(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    return e;
}

} // namespace

TF_VisualChamada::TF_VisualChamada(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_VisualChamada"));
    setWindowTitle(QStringLiteral("Alunos na Chamada"));

    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    v->addLayout(g);
    // Read at each call and not copied here, because AnoVisual is still 0 until aoMostrar sets it.
    auto ano = [this] { return AnoVisual; };
    Turma = CampoTurma(conexao, ano, this, true);
    LinhaDeBusca(g, 0, QStringLiteral("&Turma"), Turma, QStringLiteral("Edit3"));
    Turma->BtBusca->setObjectName(QStringLiteral("SpeedButton2"));
    Turma->BtLimpa->setObjectName(QStringLiteral("SpeedButton3"));
    // The text is only for display; what lists all classes is TurmaVisual being empty. The same
    // holds for the subject below.
    Turma->Edit->setText(kTodasTurmas);
    Label6 = new QLabel(QStringLiteral("0"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setAccessibleName(QStringLiteral("Matrículas"));
    g->addWidget(new QLabel(QStringLiteral("Matrículas:"), this), 0, 3);
    g->addWidget(Label6, 0, 4);

    // the subject's search lists the curriculum of the class chosen (every subject without one)
    Disciplina = CampoDisciplina(
        conexao, ano, [this] { return TurmaVisual; }, this, true);
    LinhaDeBusca(g, 1, QStringLiteral("&Disciplina"), Disciplina, QStringLiteral("Edit1"));
    Disciplina->BtBusca->setObjectName(QStringLiteral("SpeedButton1"));
    Disciplina->BtLimpa->setObjectName(QStringLiteral("SpeedButton4"));
    Disciplina->Edit->setText(kTodasDisciplinas);

    DateEdit1 = new TXDBDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new TXDBDateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    DateEdit2->setAccessibleName(QStringLiteral("Fim do período"));
    auto *lbPeriodo = new QLabel(QStringLiteral("&Período"), this);
    lbPeriodo->setBuddy(DateEdit1);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(DateEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(DateEdit2);
    periodo->addStretch(1);
    g->addWidget(lbPeriodo, 2, 0);
    g->addLayout(periodo, 2, 1, 1, 2);
    g->setColumnStretch(1, 1);

    using C = ModeloLinhas::Coluna;
    // campo is a position in the values that AtualizaAlunos loads, which are code, name, class
    // code and class name. Position 3 is thus the class name and 1 the student's name, while 0 and
    // 2 are loaded without a column of their own.
    Alunos = new ModeloLinhas(
        {{.titulo = QStringLiteral("Turma"), .campo = 3}, {.titulo = QStringLiteral("Aluno"), .campo = 1}}, this);
    Alunos->setSomenteLeitura(true);
    // The date stays a date in the model and becomes text only when shown.
    QList<C> colunas{{.titulo = QStringLiteral("Data"),
                      .campo = 0,
                      .mostra = [](const QVariant &d) { return PadraoRegional::FormataData(d.toDate()); }},
                     {.titulo = QStringLiteral("Disciplina"), .campo = 1}};
    // Positions 0 and 1 hold the date and the subject, so the period marks begin at 2: the third
    // period, i = 2, reads position 4. navegar must append the marks in this same order.
    for (int i = 0; i < MarcasChamada::Periodos; ++i)
        colunas << C{.titulo = QStringLiteral("%1ª").arg(i + 1), .campo = 2 + i, .alinhamento = Qt::AlignCenter};
    Linhas = new ModeloLinhas(colunas, this);
    Linhas->setSomenteLeitura(true);
    auto *grades = new QHBoxLayout;
    v->addLayout(grades, 1);
    DBGrid2 = grade(this, Alunos, QStringLiteral("DBGrid2"), QStringLiteral("Alunos"));
    DBGrid1 = grade(this, Linhas, QStringLiteral("DBGrid1"), QStringLiteral("Chamadas do aluno"));
    grades->addWidget(DBGrid2, 2);
    grades->addWidget(DBGrid1, 3);

    auto *situacao = new QGroupBox(QStringLiteral("Situação presenças do aluno no período"), this);
    {
        auto *l = new QGridLayout(situacao);
        int i = 0;
        for (auto [rotulo, edit, nome] :
             {std::tuple{"Aluno", &EdAluno, "EdAluno"}, std::tuple{"Turma", &EdTurma, "EdTurma"},
              std::tuple{"Presenças", &EdPresencas, "EdPresencas"}, std::tuple{"Faltas", &EdFaltas, "EdFaltas"}}) {
            *edit = caixa(situacao, QString::fromLatin1(nome));
            // The labels hold accented letters in UTF-8, so reading them as Latin-1, as is done
            // with the plain object names, would garble "Presenças".
            auto *lb = new QLabel(QString::fromUtf8(rotulo), situacao);
            lb->setBuddy(*edit);
            l->addWidget(lb, i / 2, (i % 2) * 2);
            l->addWidget(*edit, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
    }
    v->addWidget(situacao);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    // Keeps Enter in one of the fields from pressing this button and closing the dialog.
    BtFechar->setAutoDefault(false);
    barra->addWidget(BtFechar);
    v->addLayout(barra);

    resize(960, 600);

    connect(Turma, &TCampoBusca::escolhido, this, [this] {
        TurmaVisual = Turma->codigo();
        AtualizaAlunos();
    });
    // Clearing the field has to empty the code before the list is read again, or the old class
    // would still filter it.
    connect(Turma, &TCampoBusca::limpo, this, [this] {
        TurmaVisual.clear();
        Turma->Edit->setText(kTodasTurmas);
        AtualizaAlunos();
    });
    connect(Disciplina, &TCampoBusca::escolhido, this, [this] {
        DisciplinaVisual = Disciplina->codigo();
        AtualizaAlunos();
    });
    connect(Disciplina, &TCampoBusca::limpo, this, [this] {
        DisciplinaVisual.clear();
        Disciplina->Edit->setText(kTodasDisciplinas);
        AtualizaAlunos();
    });
    DateEdit1->installEventFilter(this);
    DateEdit2->installEventFilter(this);
    // The connection is made after grade() has set the model, because setModel gives the view a
    // new selection model and a connection to the former one would no longer follow the grid.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        navegar();
        processador();
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { DBGrid1DblClick(i.row()); });
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TF_VisualChamada::~TF_VisualChamada() = default;

RestricaoProfessor TF_VisualChamada::restricao() const { return RestricaoProfessor::doUsuario(AnoVisual); }

// The year and the dates are set before the first listing, which uses all three. The period starts
// as today alone.
void TF_VisualChamada::aoMostrar()
{
    AnoVisual = Contexto().AnoBase;
    DateEdit1->setData(QDate::currentDate());
    DateEdit2->setData(QDate::currentDate());
    AtualizaAlunos();
}

// Watches the two date fields without consuming the event, which still goes on to the base class.
// Focus lost to a popup is left out, as the user is still busy with the field. The zero timer runs
// after the current event has been handled, and having this window as its context it is dropped if
// the window is destroyed first.
bool TF_VisualChamada::eventFilter(QObject *alvo, QEvent *e)
{
    // leaving either date lists again, once the edit has completed the date
    if ((alvo == DateEdit1 || alvo == DateEdit2) && e->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
        QTimer::singleShot(0, this, [this] {
            // The window may have been closed between the focus change and the timer, and then
            // there is nothing to refresh.
            if (isVisible())
                AtualizaAlunos();
        });
    return TJanela::eventFilter(alvo, e);
}

// Reloads everything from the filters. An error in the student query is told, and whatever list
// came back is still loaded.
void TF_VisualChamada::AtualizaAlunos()
{
    Label6->setText(QString::number(DadosChamada::matriculados(db(), AnoVisual, TurmaVisual, restricao())));
    QString erro;
    const QList<DadosChamada::AlunoDoAno> alunos =
        DadosChamada::alunosDoAno(db(), AnoVisual, TurmaVisual, restricao(), nullptr, &erro);
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
    // The four values must keep this order, since the columns and navegar address them by
    // position.
    QList<ModeloLinhas::Linha> linhas;
    for (const DadosChamada::AlunoDoAno &a : alunos)
        linhas << ModeloLinhas::Linha{a.aluno, {a.aluno, a.nome, a.turma, a.nomeTurma}};
    Alunos->carrega(linhas);
    // The selection goes back to the first student after each reload, whichever one was selected
    // before.
    if (Alunos->rowCount() > 0)
        DBGrid2->setCurrentIndex(Alunos->index(0, 0));
    // Called directly as well, because with an empty list no row becomes current and the former
    // student's details would stay on screen.
    navegar();
    processador();
}

void TF_VisualChamada::navegar()
{
    const int i = DBGrid2->currentIndex().row();
    // Emptied before the row is checked, so with no student selected the grid is loaded empty and
    // processador counts over no rows.
    m_linhas.clear();
    if (i >= 0 && i < Alunos->rowCount()) {
        QString erro;
        // Position 0 is the student's code, which has no column in the grid.
        m_linhas =
            DadosChamada::linhasDoAluno(db(), Alunos->valor(i, 0).toString(), DateEdit1->Data(), DateEdit2->Data(),
                                        TurmaVisual, DisciplinaVisual, restricao(), nullptr, &erro);
        if (!erro.isEmpty())
            Mensagens::erro(erro, this);
        EdAluno->setText(Alunos->valor(i, 1).toString());
        EdTurma->setText(Alunos->valor(i, 3).toString());
    } else {
        EdAluno->clear();
        EdTurma->clear();
    }
    QList<ModeloLinhas::Linha> linhas;
    // One grid row is made for each entry, in the same order, so row n of the grid is m_linhas[n].
    // Sorting or filtering only one of them would make a double click return another lesson.
    for (const DadosChamada::LinhaAluno &l : std::as_const(m_linhas)) {
        QVariantList v{l.linha.data, l.nomeDisciplina};
        for (const QString &m : l.linha.marcas())
            v << m;
        linhas << ModeloLinhas::Linha{{}, v};
    }
    Linhas->carrega(linhas);
}

// Takes the plain roll-call rows out of m_linhas, since the counting rule knows nothing of subject
// names, and shows its totals for the whole period.
void TF_VisualChamada::processador()
{
    QList<LinhaChamada> linhas;
    for (const DadosChamada::LinhaAluno &l : std::as_const(m_linhas))
        linhas << l.linha;
    const RegrasChamada::Contagem c = RegrasChamada::conta(linhas);
    EdPresencas->setText(QString::number(c.presencas));
    EdFaltas->setText(QString::number(c.faltas));
}

void TF_VisualChamada::DBGrid1DblClick(int linha)
{
    // Guards the access by index below against a row that m_linhas does not have.
    if (linha < 0 || linha >= m_linhas.size())
        return;
    // Stored before accept() closes the dialog, as the caller reads it through aulaEscolhida()
    // afterwards.
    m_escolhida = m_linhas[linha].linha.aula();
    accept();
}
