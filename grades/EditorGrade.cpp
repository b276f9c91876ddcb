/*
 * Builds the window that edits which subjects belong to a class and handles its events. One class
 * query, QryTurmas, feeds both the chooser and the consultation list, so its current row is the
 * selected class. Each way of selecting a class moves that row first and then calls CarregaTurma,
 * which copies the code to m_turma and opens the two subject lists for it. Adding or removing a
 * subject writes through the grade routines and then reads both lists again.
 */
#include "EditorGrade.h"

#include "ComboPesquisa.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "DadosNotas.h"
#include "Dataset.h"
#include "ItensGrade.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "Tela.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A class appears only with a tturmaano row for the bound year, which also supplies the turno
// column. aoMostrar binds :ano.
const QString SqlTurmas = QStringLiteral(
    "select tturma.codigo,tturma.descricao,tturma.grau,tturma.serie,tturmaano.turno from tturma,tturmaano "
    "where tturma.codigo=tturmaano.turma and tturmaano.ano = :ano order by descricao ");

QTableView *lista(QWidget *pai, const QString &nome)
{
    auto *g = new QTableView(pai);
    g->setObjectName(nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the list for the next control instead of walking through its cells.
    g->setTabKeyNavigation(false);
    return g;
}

ModeloDataset *modelo(Dataset *ds, const QStringList &campos, const QStringList &titulos, QObject *pai)
{
    auto *m = new ModeloDataset(ds, campos, pai);
    m->setEditavel(false);
    m->defineTitulos(titulos);
    return m;
}

} // namespace

TF_Grade::TF_Grade(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Grade"));
    setWindowTitle(QStringLiteral("Edição de grade curricular"));
    resize(760, 540);

    // The three queries are only set up here. aoMostrar binds and opens the first; leItens and
    // leDisciplinas do so for the other two each time a class is loaded or changed.
    QryTurmas = new ConsultaSql(conexao, SqlTurmas, this);
    QryItens = new ConsultaSql(conexao,
                               QStringLiteral("select Codigo, Turma, Disciplina, Disciplina1, Abreviatura from titemturma "
                                              "where Turma = :turma order by Codigo"),
                               this);
    // Subjects not yet in the class. The "is not null" matters: in SQL, one null inside a "not in"
    // list keeps the condition from ever being true, and the list would come back empty.
    QryDisciplinas = new ConsultaSql(conexao,
                                     QStringLiteral("select Codigo, Disciplina, Abreviatura from tdisciplina where Codigo "
                                                    "not in (select Disciplina from titemturma where Turma = :turma and "
                                                    "Disciplina is not null) order by Codigo"),
                                     this);

    auto *layout = new QVBoxLayout(this);
    LbTitulo = Tela::titulo(QStringLiteral("Edição de Grade Curricular"), this);
    LbTitulo->setObjectName(QStringLiteral("LbTitulo"));
    layout->addWidget(LbTitulo);

    const AbasJanela abas = CriaAbas(this, QStringLiteral("Consulta - (F2)"));
    PageControl1 = abas.controle;
    Cadastro = abas.cadastro;
    Consulta = abas.consulta;
    layout->addWidget(PageControl1, 1);

    // "Cadastro"
    auto *lc = new QVBoxLayout(Cadastro);
    auto *linhaTurma = new QHBoxLayout;
    auto *rotuloTurma = new QLabel(QStringLiteral("Descrição da Turma"), Cadastro);
    LookTurma = new TXDBLookUp(Cadastro);
    LookTurma->setObjectName(QStringLiteral("LookTurma"));
    // A second model over QryTurmas, the dataset behind GradeTurmas too, so both views work on the
    // same rows.
    LookTurma->setListSource(new ModeloDataset(QryTurmas, {QStringLiteral("codigo"), QStringLiteral("descricao")}, LookTurma));
    LookTurma->setKeyField(QStringLiteral("codigo"));
    LookTurma->setListField(QStringLiteral("descricao"));
    LookTurma->setMinimumWidth(320);
    rotuloTurma->setBuddy(LookTurma);
    linhaTurma->addWidget(rotuloTurma);
    linhaTurma->addWidget(LookTurma, 1);
    lc->addLayout(linhaTurma);

    GroupBox1 = new QGroupBox(Cadastro);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *lg = new QHBoxLayout(GroupBox1);
    auto *esquerda = new QVBoxLayout;
    auto *rotuloDisc = new QLabel(QStringLiteral("Selecione a Disciplina"), GroupBox1);
    GradeDisciplinas = lista(GroupBox1, QStringLiteral("GradeDisciplinas"));
    modelo(QryDisciplinas, {QStringLiteral("Disciplina"), QStringLiteral("Abreviatura")},
           {QStringLiteral("Disciplina"), QStringLiteral("Abreviatura")}, this)
        ->ligaGrade(GradeDisciplinas);
    rotuloDisc->setBuddy(GradeDisciplinas);
    esquerda->addWidget(rotuloDisc);
    esquerda->addWidget(GradeDisciplinas, 1);
    lg->addLayout(esquerda, 1);

    auto *meio = new QVBoxLayout;
    meio->addStretch();
    BtAdiciona = new QPushButton(QStringLiteral(">>"), GroupBox1);
    BtAdiciona->setObjectName(QStringLiteral("BtAdiciona"));
    BtAdiciona->setAccessibleName(QStringLiteral("Adiciona a disciplina à grade"));
    BtRetira = new QPushButton(QStringLiteral("<<"), GroupBox1);
    BtRetira->setObjectName(QStringLiteral("BtRetira"));
    BtRetira->setAccessibleName(QStringLiteral("Retira a disciplina da grade"));
    // Without auto-default, Enter pressed elsewhere in the dialog does not trigger an add or a
    // removal.
    for (QPushButton *b : {BtAdiciona, BtRetira}) {
        b->setAutoDefault(false);
        b->setFixedWidth(48);
        meio->addWidget(b);
    }
    meio->addStretch();
    lg->addLayout(meio);

    auto *direita = new QVBoxLayout;
    auto *rotuloItens = new QLabel(QStringLiteral("Disciplinas da Grade"), GroupBox1);
    GradeItens = lista(GroupBox1, QStringLiteral("GradeItens"));
    modelo(QryItens, {QStringLiteral("Disciplina1"), QStringLiteral("Abreviatura")},
           {QStringLiteral("Disciplina"), QStringLiteral("Abreviatura")}, this)
        ->ligaGrade(GradeItens);
    rotuloItens->setBuddy(GradeItens);
    direita->addWidget(rotuloItens);
    direita->addWidget(GradeItens, 1);
    lg->addLayout(direita, 1);
    lc->addWidget(GroupBox1, 1);
    // Stays hidden and disabled until CarregaTurma has a class to show.
    GroupBox1->hide();
    GroupBox1->setEnabled(false);

    // "Consulta - (F2)"
    auto *lconsulta = new QVBoxLayout(Consulta);
    GradeTurmas = lista(Consulta, QStringLiteral("GradeTurmas"));
    // Kept in a field, unlike the models of the subject lists, because GradeTurmasDblClick uses it
    // to turn a view row into the dataset's current row.
    m_modeloTurmas = modelo(QryTurmas,
                            {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("serie"),
                             QStringLiteral("turno")},
                            {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Série/Ano"),
                             QStringLiteral("Turno")},
                            this);
    m_modeloTurmas->ligaGrade(GradeTurmas);
    lconsulta->addWidget(GradeTurmas);

    // navigator and "Fechar"
    auto *barra = new QHBoxLayout;
    // passo is the code navega receives: its sign gives the direction, 1 a single step and 2 a
    // jump to the end. For instance, -2 goes to the first class and 1 to the next.
    const struct
    {
        QToolButton **botao;
        const char *nome, *texto, *dica;
        int passo;
    } navegador[] = {{&BtPrimeiro, "BtPrimeiro", "|<", "Primeiro", -2},
                     {&BtAnterior, "BtAnterior", "<", "Anterior", -1},
                     {&BtProximo, "BtProximo", ">", "Próximo", 1},
                     {&BtUltimo, "BtUltimo", ">|", "Último", 2}};
    for (const auto &n : navegador) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(n.nome));
        b->setText(QLatin1String(n.texto));
        b->setToolTip(QString::fromUtf8(n.dica));
        b->setAccessibleName(QString::fromUtf8(n.dica));
        // Copied so that the lambda holds the value itself; n refers to a local array that is gone
        // when the constructor returns.
        const int passo = n.passo;
        connect(b, &QToolButton::clicked, this, [this, passo] { navega(passo); });
        barra->addWidget(b);
        *n.botao = b;
    }
    barra->addStretch();
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    BtFechar->setAutoDefault(false);
    barra->addWidget(BtFechar);
    layout->addLayout(barra);

    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(BtAdiciona, &QPushButton::clicked, this, &TF_Grade::BtAdicionaClick);
    connect(BtRetira, &QPushButton::clicked, this, &TF_Grade::BtRetiraClick);
    // m_carregando is true while mostraTurmaEscolhida sets the key. Those changes are ignored
    // here, since the callers of that method run CarregaTurma themselves.
    connect(LookTurma, &TXDBLookUp::KeyValueChanged, this, [this](const QVariant &codigo) {
        if (m_carregando)
            return;
        // An empty key leaves the dataset where it is; CarregaTurma then closes the subject lists
        // and asks for a class.
        if (!codigo.toString().isEmpty())
            QryTurmas->Locate(QStringLiteral("codigo"), codigo);
        CarregaTurma();
    });
    connect(GradeTurmas, &QTableView::doubleClicked, this, &TF_Grade::GradeTurmasDblClick);
    LookTurma->installEventFilter(this);
    GradeTurmas->installEventFilter(this);
}

TF_Grade::~TF_Grade() = default;

// Reads the classes again for the current base year, then selects the first one and loads it. The
// query is closed before its parameter changes, so the rows always match the year bound.
void TF_Grade::aoMostrar()
{
    QryTurmas->Close();
    QryTurmas->ParamByName(QStringLiteral("ano")).setValue(Contexto().AnoBase);
    if (!QryTurmas->Open())
        Mensagens::erro(QryTurmas->UltimoErro(), this);
    // the chooser shows its list field once the list has its columns
    LookTurma->setListField(LookTurma->ListField());
    QryTurmas->First();
    mostraTurmaEscolhida();
    CarregaTurma();
}

// Copies the dataset's current class into the chooser, the opposite direction to the
// KeyValueChanged handler. With no current row the key becomes an invalid QVariant, which
// CarregaTurma treats as no class selected.
void TF_Grade::mostraTurmaEscolhida()
{
    m_carregando = true;
    LookTurma->setKeyValue(QryTurmas->Active() && !QryTurmas->IsEmpty() && !QryTurmas->Eof()
                               ? QryTurmas->FieldByName(QStringLiteral("codigo")).Value()
                               : QVariant());
    m_carregando = false;
}

// Loads the class on the current row of QryTurmas. The chooser's key is only tested for being
// empty, so callers must position the dataset beforehand. Everything is cleared first: on the
// early return m_turma stays empty, and the add and remove handlers then do nothing.
void TF_Grade::CarregaTurma()
{
    GroupBox1->hide();
    GroupBox1->setEnabled(false);
    m_turma.clear();
    QryItens->Close();
    QryDisciplinas->Close();
    if (!QryTurmas->Active() || QryTurmas->IsEmpty() || QryTurmas->Eof()
        || LookTurma->KeyValue().toString().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione uma Turma!"), this);
        LookTurma->setFocus();
        return;
    }
    m_turma = QryTurmas->FieldByName(QStringLiteral("codigo")).AsString();
    leItens();
    // Zero asks for no particular row, so the list stays where opening it leaves the cursor.
    leDisciplinas(0);
    GroupBox1->show();
    GroupBox1->setEnabled(true);
}

void TF_Grade::leItens()
{
    QryItens->Close();
    QryItens->ParamByName(QStringLiteral("turma")).setValue(m_turma);
    if (!QryItens->Open())
        Mensagens::erro(QryItens->UltimoErro(), this);
}

// Reads the subjects still available and returns to row 'linha' where possible, or to the last row
// if the list got shorter. With linha 12 and 11 rows left, qMin gives 11; the emptiness test keeps
// it from giving 0.
void TF_Grade::leDisciplinas(int linha)
{
    QryDisciplinas->Close();
    QryDisciplinas->ParamByName(QStringLiteral("turma")).setValue(m_turma);
    if (!QryDisciplinas->Open()) {
        Mensagens::erro(QryDisciplinas->UltimoErro(), this);
        return;
    }
    if (linha > 0 && !QryDisciplinas->IsEmpty())
        QryDisciplinas->setRecNo(qMin(linha, QryDisciplinas->RecordCount()));
}

void TF_Grade::BtAdicionaClick()
{
    // podeAlterar comes last, so it is consulted only when there is a class and a subject to add.
    if (m_turma.isEmpty() || !QryDisciplinas->Active() || QryDisciplinas->IsEmpty() || !podeAlterar())
        return;
    // Code and row number are taken before the insert because the subject drops out of this list
    // when it is read again. Reusing the number then selects the subject that followed it.
    const QString disciplina = QryDisciplinas->FieldByName(QStringLiteral("Codigo")).AsString();
    const int linha = QryDisciplinas->RecNo();
    QString erro;
    if (!DadosNotas::insereItemGrade(db(), m_turma, disciplina,
                                     QryDisciplinas->FieldByName(QStringLiteral("Disciplina")).AsString(),
                                     QryDisciplinas->FieldByName(QStringLiteral("Abreviatura")).AsString(), &erro)) {
        Mensagens::erro(erro, this);
        return;
    }
    leItens();
    // Puts the cursor on the subject just added, wherever the order by Codigo placed it.
    QryItens->Locate(QStringLiteral("Disciplina"), disciplina);
    leDisciplinas(linha);
}

void TF_Grade::BtRetiraClick()
{
    if (m_turma.isEmpty() || !QryItens->Active() || QryItens->IsEmpty() || !podeAlterar())
        return;
    const int item = QryItens->FieldByName(QStringLiteral("Codigo")).AsInteger();
    const QString disciplina = QryItens->FieldByName(QStringLiteral("Disciplina")).AsString();
    const int ano = Contexto().AnoBase;
    QString erro;
    // Counted before anything is deleted, so that the user can still refuse. A negative count
    // means the read failed, and nothing is removed then.
    const int notas = DadosNotas::contaNotasDaDisciplina(db(), ano, m_turma, disciplina, &erro);
    if (notas < 0) {
        Mensagens::erro(erro, this);
        return;
    }
    if (notas > 0
        && !Mensagens::pergunta(QStringLiteral("Existem Notas digitadas para essa disciplina. Deseja apagar estas Notas?"),
                                this))
        return;
    const int linha = QryItens->RecNo();
    // The flag is true only after the user agreed to lose the marks; with no marks there was no
    // question and it is false.
    const bool ok = RetiraDisciplinaDaGrade(db(), ano, m_turma, item, disciplina, notas > 0, &erro);
    if (!ok)
        Mensagens::erro(erro, this);
    // Both lists are read again even after a failure, so they show what the database holds.
    leItens();
    // Keeps the cursor near the removed row: removing row 3 of 5 selects the new row 3, removing
    // row 5 of 5 selects row 4.
    if (!QryItens->IsEmpty())
        QryItens->setRecNo(qMin(linha, QryItens->RecordCount()));
    leDisciplinas(0);
    // Selects the removed subject among the available ones, so that ">>" would add it straight
    // back.
    if (ok)
        QryDisciplinas->Locate(QStringLiteral("Codigo"), disciplina);
}

void TF_Grade::navega(int passo)
{
    if (!QryTurmas->Active())
        return;
    switch (passo) {
    case -2: QryTurmas->First(); break;
    case -1: QryTurmas->Prior(); break;
    case 1: QryTurmas->Next(); break;
    default: QryTurmas->Last(); break;
    }
    mostraTurmaEscolhida();
    CarregaTurma();
}

void TF_Grade::GradeTurmasDblClick()
{
    const QModelIndex i = GradeTurmas->currentIndex();
    if (!i.isValid())
        return;
    // Must come before mostraTurmaEscolhida, which reads the dataset's current row and not the
    // view's.
    m_modeloTurmas->vaiPara(i.row());
    PageControl1->setCurrentWidget(Cadastro);
    mostraTurmaEscolhida();
    CarregaTurma();
}

// Handles two cases: the chooser losing focus and Enter on the class list. The focus event still
// goes on to the base class, as the chooser needs it too.
bool TF_Grade::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == LookTurma && e->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent *>(e)->reason();
        // leaving the chooser loads the class it shows (not a click on the list it dropped down)
        if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason && !LookTurma->ListVisible()
            && LookTurma->KeyValue().toString() != m_turma && !LookTurma->KeyValue().toString().isEmpty()) {
            QryTurmas->Locate(QStringLiteral("codigo"), LookTurma->KeyValue());
            CarregaTurma();
        }
    } else if (alvo == GradeTurmas && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            GradeTurmasDblClick();
            // Enter is used up here and does not reach the table or the dialog.
            return true;
        }
    }
    return TJanela::eventFilter(alvo, e);
}

void TF_Grade::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2) {
        PageControl1->setCurrentWidget(Consulta);
        GradeTurmas->setFocus();
        return;
    }
    TJanela::keyPressEvent(e);
}
