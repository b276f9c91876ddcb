/*
 * Builds the timetable window, fills it with the working year's data and saves the lesson loads on
 * closing. The constructor only creates the tabs, their connections and the user's rights; the
 * data comes with the first showing, when aoMostrar() calls abre(). abre() reads the lists into
 * members, indexes them by code and then fills grids, selectors and boards from them. The lookups
 * at the end translate codes into rows and names through those same lists, so the indexes must be
 * rebuilt whenever the teachers or classes change. done() writes the loads back and refuses to
 * close while that fails.
 */
#include "QuadroHorarios.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "Grade.h"
#include "Mensagens.h"
#include "ModeloLinhas.h"
#include "Tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using C = ModeloLinhas::Coluna;

QLineEdit *campoLeitura(const QString &nome)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    return e;
}

// Without setAutoDefault(false), Enter typed in a field of a dialog could press one of these
// buttons.
QPushButton *botao(const QString &texto, const QString &nome, QWidget *pai = nullptr)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// The row of a list shown in a read-only grid (the rows are read once, at opening).
int linhaDe(const QTableView *grade)
{
    // Gives -1 when the grid has no selection model or no current row. Callers use the row
    // directly as a position in the member list, so grid and list must keep the same order.
    const QModelIndex i = grade->selectionModel() ? grade->selectionModel()->currentIndex() : QModelIndex();
    return i.isValid() ? i.row() : -1;
}

} // namespace

TF_QuadroHorarios::TF_QuadroHorarios(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_QuadroHorarios"));
    setWindowTitle(QStringLiteral("Montar quadro de horários"));

    // `campo` is the position of a value in the row that mostraListas() builds, not the position
    // of the column. The subjects show this: the abbreviation is the second column here but the
    // second value too, while the full name, value 0, comes last. A change in the order of the
    // values there must be repeated here.
    m_modProfessores = new ModeloLinhas({{.titulo = QStringLiteral("Código"), .campo = C::Chave},
                                         {.titulo = QStringLiteral("Professor"), .campo = 0},
                                         {.titulo = QStringLiteral("Apelido"), .campo = 1},
                                         {.titulo = QStringLiteral("segunda-feira"), .campo = 2},
                                         {.titulo = QStringLiteral("terça-feira"), .campo = 3},
                                         {.titulo = QStringLiteral("quarta-feira"), .campo = 4},
                                         {.titulo = QStringLiteral("quinta-feira"), .campo = 5},
                                         {.titulo = QStringLiteral("sexta-feira"), .campo = 6}},
                                        this);
    m_modDisciplinas = new ModeloLinhas({{.titulo = QStringLiteral("Código"), .campo = C::Chave},
                                         {.titulo = QStringLiteral("Abreviatura"), .campo = 1},
                                         {.titulo = QStringLiteral("Disciplina"), .campo = 0}},
                                        this);
    m_modTurmas = new ModeloLinhas({{.titulo = QStringLiteral("Código"), .campo = C::Chave},
                                    {.titulo = QStringLiteral("Turma"), .campo = 0},
                                    {.titulo = QStringLiteral("Turno"), .campo = 1}},
                                   this);
    for (ModeloLinhas *m : {m_modProfessores, m_modDisciplinas, m_modTurmas})
        m->setSomenteLeitura(true);

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Tela::titulo(QStringLiteral("Montar quadro de horários"), this));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    // "Professores": the day-off flags beside the grid
    auto *folga = new QGroupBox(QStringLiteral("Dia de folga"));
    auto *lf = new QHBoxLayout(folga);
    const QStringList dias{QStringLiteral("Segunda-feira"), QStringLiteral("Terça-feira"),
                           QStringLiteral("Quarta-feira"), QStringLiteral("Quinta-feira"),
                           QStringLiteral("Sexta-feira")};
    // Pointers to the members themselves, so that the loop can store each new box: i = 0 creates
    // DBCheckBox7 for Monday and i = 4 DBCheckBox11 for Friday.
    QCheckBox **caixas[] = {&DBCheckBox7, &DBCheckBox8, &DBCheckBox9, &DBCheckBox10, &DBCheckBox11};
    for (int i = 0; i < 5; ++i) {
        auto *c = new QCheckBox(dias[i], folga);
        c->setObjectName(QStringLiteral("DBCheckBox%1").arg(7 + i));
        // shown here, kept in the teacher register
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Ignoring the mouse is not enough, as a focused box could still be toggled with the space
        // bar.
        c->setFocusPolicy(Qt::NoFocus);
        lf->addWidget(c);
        *caixas[i] = c;
    }
    PageControl1->addTab(criaAbaLista(DBGrid1, m_modProfessores, QStringLiteral("DBGrid1"),
                                      {{QStringLiteral("Código"), &DBEdit1}, {QStringLiteral("Professor"), &DBEdit2}},
                                      BtFechar, QStringLiteral("BtFechar"), folga),
                         QStringLiteral("Professores"));
    PageControl1->addTab(criaAbaLista(DBGrid2, m_modDisciplinas, QStringLiteral("DBGrid2"),
                                      {{QStringLiteral("Código"), &DBEdit3}, {QStringLiteral("Disciplina"), &DBEdit4}},
                                      BitBtn1, QStringLiteral("BitBtn1")),
                         QStringLiteral("Disciplinas"));
    PageControl1->addTab(criaAbaLista(DBGrid3, m_modTurmas, QStringLiteral("DBGrid3"),
                                      {{QStringLiteral("Código"), &DBEdit5},
                                       {QStringLiteral("Turma"), &DBEdit6},
                                       {QStringLiteral("Turno"), &DBEdit15}},
                                      BitBtn2, QStringLiteral("BitBtn2")),
                         QStringLiteral("Turmas"));
    // The edits get their object names here because criaAbaLista() creates them unnamed. The array
    // copies the pointers as they are now, so it has to come after the three list tabs; earlier
    // they would still be null.
    const std::pair<QLineEdit *, const char *> nomes[] = {
        {DBEdit1, "DBEdit1"}, {DBEdit2, "DBEdit2"}, {DBEdit3, "DBEdit3"},  {DBEdit4, "DBEdit4"},
        {DBEdit5, "DBEdit5"}, {DBEdit6, "DBEdit6"}, {DBEdit15, "DBEdit15"}};
    for (const auto &[e, nome] : nomes)
        e->setObjectName(QString::fromLatin1(nome));
    PageControl1->addTab(criaAbaCargas(), QStringLiteral("Turma x Professor x Disciplina"));
    PageControl1->addTab(criaAbaQuadroTurma(), QStringLiteral("Quadro horário - Turma"));
    PageControl1->addTab(criaAbaQuadroProfessor(), QStringLiteral("Quadro de horário - Professor"));
    PageControl1->addTab(criaAbaQuadroTurno(), QStringLiteral("Quadro horários - Turno"));

    // The selection models exist only once the grids have their models, so these connections
    // follow the creation of the tabs.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_QuadroHorarios::mostraProfessorAtual);
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_QuadroHorarios::mostraDisciplinaAtual);
    connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_QuadroHorarios::mostraTurmaAtual);
    // the placed counts are read again whenever the loads are looked at
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int aba) {
        // The page is recognised by its object name, so moving the tab does not matter, but
        // renaming the page does. The counts are read before the grid is filled, and the current
        // row is passed on so that the selection survives the refill.
        if (m_aberta && PageControl1->widget(aba)->objectName() == u"TabCargas") {
            leAlocadas();
            mostraCargas(linhaAtual());
        }
    });

    // what changes the timetable: not for a user who may only look
    const bool altera = DadosQuadro::podeAlterar(nullptr);
    // Collects the controls that change loads or cells. Printing, closing and the board selectors
    // stay out, so that a user who may only look can still use them. A new control that writes
    // data belongs in this list.
    QList<QWidget *> alteram;
    for (QWidget *w : std::initializer_list<QWidget *>{
             Button1, Button4, Button10, Button11, Button6, Button8, Button9, Button7, Button12, BitBtn5, Button3,
             DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3, DBEdit20, DBComboBox1, DBCheckBox12})
        alteram << w;
    for (QToolButton *b : botoesPaleta)
        alteram << b;
    for (QCheckBox *m : marcas)
        alteram << m;
    controlesDeAlteracao(alteram);
    if (!altera)
        for (QWidget *w : std::as_const(alteram))
            w->setEnabled(false);
    resize(1260, 700);
}

TF_QuadroHorarios::~TF_QuadroHorarios() = default;

// `grade`, `fechar` and the edits are handed over as references or pointers to members, which are
// filled here; they must not be used before this returns. `extra`, when given, goes to the right
// of the fields.
QWidget *TF_QuadroHorarios::criaAbaLista(QTableView *&grade, ModeloLinhas *modelo, const QString &nomeGrade,
                                         const QList<std::pair<QString, QLineEdit **>> &campos, QPushButton *&fechar,
                                         const QString &nomeFechar, QWidget *extra)
{
    auto *aba = new QWidget;
    auto *l = new QVBoxLayout(aba);
    auto *topo = new QHBoxLayout;
    auto *form = new QFormLayout;
    for (const auto &[rotulo, campo] : campos) {
        // the edit is named after the member it fills; the caption's label is its buddy
        QLineEdit *e = campoLeitura(QString());
        *campo = e;
        form->addRow(rotulo, e);
    }
    topo->addLayout(form, 1);
    if (extra)
        topo->addWidget(extra);
    l->addLayout(topo);
    grade = GradeLeitura(aba, modelo);
    grade->setObjectName(nomeGrade);
    l->addWidget(grade, 1);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    fechar = botao(QStringLiteral("Fechar"), nomeFechar, aba);
    barra->addWidget(fechar);
    l->addLayout(barra);
    // Closing by this button also goes through the saving in done(), so the window may stay open.
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    return aba;
}

QHBoxLayout *TF_QuadroHorarios::cabecalhoQuadro(QWidget *aba, const QString &rotulo, QComboBox *&seletor,
                                                const QString &nomeSeletor, int larguraSeletor, QPushButton *&imprimir,
                                                const QString &nomeImprimir)
{
    // The bar is created without a parent layout, so the caller has to add it to the tab's own
    // layout.
    auto *barra = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("QUADRO DE HORÁRIOS -"), aba);
    auto *legenda = new QLabel(rotulo, aba);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    legenda->setFont(negrito);
    seletor = new QComboBox(aba);
    seletor->setObjectName(nomeSeletor);
    seletor->setMaxVisibleItems(14);
    seletor->setMinimumWidth(larguraSeletor);
    legenda->setBuddy(seletor);
    barra->addWidget(titulo);
    barra->addWidget(legenda);
    barra->addWidget(seletor);
    imprimir = BotaoBarra(aba, barra, QStringLiteral("Imprimir"), nomeImprimir);
    barra->addStretch();
    return barra;
}

// ---- opening and closing ----------------------------------------------------------------------

void TF_QuadroHorarios::aoMostrar()
{
    // A second showing must not read again, because abre() replaces m_cargas and would drop loads
    // not yet saved.
    if (!m_aberta)
        abre();
}

// Reads everything for the working year, then fills the window in dependency order: indexes,
// missing cells, lists, placed counts, loads and boards. Calling it again discards unsaved loads,
// deletions and the row being typed.
void TF_QuadroHorarios::abre()
{
    TContextoTrabalho &ctx = Contexto();
    ctx.AnoConsulta = ctx.AnoBase;
    AnoQuadro = ctx.AnoBase;
    const QSqlDatabase banco = db();
    bool ok = true;
    QString erro;
    // Each later reading runs only if the one before it succeeded, so `erro` keeps the message of
    // the first failure. If the subjects fail, for instance, classes and loads are not read at
    // all.
    m_professores = DadosQuadro::professoresDoAno(banco, AnoQuadro, &ok, &erro);
    if (ok)
        m_disciplinas = DadosQuadro::disciplinas(banco, &ok, &erro);
    if (ok)
        m_turmas = DadosQuadro::turmasDoAno(banco, AnoQuadro, &ok, &erro);
    if (ok)
        m_cargas = DadosQuadro::cargasDoAno(banco, AnoQuadro, &ok, &erro);
    // Deletions and the typed row refer to the previous list of loads, so they cannot outlive it.
    m_excluidas.clear();
    m_pendente.reset();
    if (!ok) {
        // nothing is shown as if the year had nothing: the lists stay empty and the window says why
        m_professores.clear();
        m_disciplinas.clear();
        m_turmas.clear();
        m_cargas.clear();
        mostraErro(erro);
    }
    // The indexes hold positions in the lists, so they are made after the lists have their final
    // content, including the case where a failure emptied them.
    indexaListas();
    m_aberta = true;
    // the cells each class of the year lacks (a user who may not change the timetable makes none)
    if (ok && DadosQuadro::podeAlterar(nullptr) && !DadosQuadro::criaCelulas(banco, m_turmas, AnoQuadro, &erro))
        mostraErro(erro);
    mostraListas();
    leAlocadas();
    // Row 0 is selected when there are loads; -1 stands for no row.
    mostraCargas(m_cargas.isEmpty() ? -1 : 0);
    // the board of the first class (its teacher board still empty), then the first teacher's
    ProfessorAtual.clear();
    mostraPrimeiraTurma();
    ProfessorAtual = m_professores.isEmpty() ? QString() : m_professores.first().codigo;
    {
        // Setting the selector must not set off its own handlers, since the board is built
        // explicitly just below. Without teachers the code is empty, findData() gives -1 and
        // nothing is selected.
        const QSignalBlocker b(DBLookupComboBox7);
        DBLookupComboBox7->setCurrentIndex(DBLookupComboBox7->findData(ProfessorAtual));
    }
    if (!m_professores.isEmpty())
        MontaQuadroProfessor();
    limpaQuadroTurno();
    PageControl1->setCurrentIndex(0);
}

void TF_QuadroHorarios::done(int resultado)
{
    // the loads are saved when the window closes; a save that fails keeps it open with them
    if (m_aberta && DadosQuadro::podeAlterar(nullptr)) {
        // The row still being typed is not in m_cargas yet, so it is stored there first; otherwise
        // closing would lose it. Returning without calling TJanela::done() is what keeps the
        // window open.
        if (m_pendente && !gravaPendente())
            return;
        QString erro;
        if (!DadosQuadro::gravaCargas(db(), Contexto().AnoBase, m_cargas, m_excluidas, &erro)) {
            mostraErro(erro);
            return;
        }
        // After a successful save the deletions are forgotten and `lida` takes the key each row
        // now has. If the window is shown and closed again, the next save starts from what was
        // just written.
        m_excluidas.clear();
        for (RegrasQuadro::LinhaCarga &l : m_cargas)
            l.lida = l.chave();
    }
    TJanela::done(resultado);
}

void TF_QuadroHorarios::mostraErro(const QString &mensagem) { Mensagens::erro(mensagem, this); }

// ---- the read-only lists ----------------------------------------------------------------------

void TF_QuadroHorarios::mostraListas()
{
    QList<ModeloLinhas::Linha> p, d, t;
    // Rows are added in list order with the code as their key, which lets the methods that show
    // the current row use its number as the list position.
    for (const DadosQuadro::Professor &x : std::as_const(m_professores))
        p << ModeloLinhas::Linha{
            x.codigo, {x.professor, x.apelido, x.folgas[0], x.folgas[1], x.folgas[2], x.folgas[3], x.folgas[4]}};
    for (const DadosQuadro::Disciplina &x : std::as_const(m_disciplinas))
        d << ModeloLinhas::Linha{x.codigo, {x.disciplina, x.abreviatura}};
    for (const DadosQuadro::Turma &x : std::as_const(m_turmas))
        t << ModeloLinhas::Linha{x.codigo, {x.turma, x.turno}};
    m_modProfessores->carrega(p);
    m_modDisciplinas->carrega(d);
    m_modTurmas->carrega(t);
    // An empty grid has no row to select, so it is skipped and keeps no current index.
    for (QTableView *g : {DBGrid1, DBGrid2, DBGrid3}) {
        if (g->model()->rowCount() > 0)
            g->setCurrentIndex(g->model()->index(0, 0));
        Grade::ajustaColunas(g);
    }
    // Called directly because the selection signal does not come when a list is empty or its
    // current row does not change; the fields would then keep old values.
    mostraProfessorAtual();
    mostraDisciplinaAtual();
    mostraTurmaAtual();
    for (QComboBox *c : {DBLookupComboBox1, DBLookupComboBox4, DBLookupComboBox5, DBLookupComboBox6, DBLookupComboBox8})
        preencheTurmas(c);
    // QComboBox makes the first item added to an empty box current and signals it. The blockers
    // last until the end of the method, so neither filling nor the reset to -1 looks like a choice
    // by the user.
    const QSignalBlocker b2(DBLookupComboBox2), b3(DBLookupComboBox3);
    DBLookupComboBox2->clear();
    // The name is what shows, and the code travels as item data, so equal names still lead to
    // different teachers.
    for (const DadosQuadro::Professor &x : std::as_const(m_professores))
        DBLookupComboBox2->addItem(x.professor, x.codigo);
    DBLookupComboBox3->clear();
    for (const DadosQuadro::Disciplina &x : std::as_const(m_disciplinas))
        DBLookupComboBox3->addItem(x.disciplina, x.codigo);
    for (QComboBox *c : {DBLookupComboBox2, DBLookupComboBox3})
        c->setCurrentIndex(-1);
    const QSignalBlocker b7(DBLookupComboBox7);
    DBLookupComboBox7->clear();
    for (const DadosQuadro::Professor &x : std::as_const(m_professores))
        DBLookupComboBox7->addItem(x.professor, x.codigo);
    DBLookupComboBox7->setCurrentIndex(-1);
}

// Leaves the selector filled but with no class chosen; whoever needs one selected must do so
// afterwards. Signals are blocked throughout, so no board is redrawn by the filling.
void TF_QuadroHorarios::preencheTurmas(QComboBox *c) const
{
    const QSignalBlocker b(c);
    c->clear();
    for (const DadosQuadro::Turma &x : m_turmas)
        c->addItem(x.turma, x.codigo);
    c->setCurrentIndex(-1);
}

void TF_QuadroHorarios::mostraProfessorAtual()
{
    const int i = linhaDe(DBGrid1);
    // Without a current row an empty record is used, which clears the fields and unticks the days
    // off.
    const DadosQuadro::Professor p = i >= 0 ? m_professores.value(i) : DadosQuadro::Professor{};
    DBEdit1->setText(p.codigo);
    DBEdit2->setText(p.professor);
    QCheckBox *caixas[] = {DBCheckBox7, DBCheckBox8, DBCheckBox9, DBCheckBox10, DBCheckBox11};
    // Only "S" ticks the box; an empty or different value counts as a working day. Index 0 is
    // Monday.
    for (int d = 0; d < 5; ++d)
        caixas[d]->setChecked(p.folgas[d] == u"S");
}

void TF_QuadroHorarios::mostraDisciplinaAtual()
{
    const int i = linhaDe(DBGrid2);
    const DadosQuadro::Disciplina d = i >= 0 ? m_disciplinas.value(i) : DadosQuadro::Disciplina{};
    DBEdit3->setText(d.codigo);
    DBEdit4->setText(d.disciplina);
}

void TF_QuadroHorarios::mostraTurmaAtual()
{
    const int i = linhaDe(DBGrid3);
    const DadosQuadro::Turma t = i >= 0 ? m_turmas.value(i) : DadosQuadro::Turma{};
    DBEdit5->setText(t.codigo);
    DBEdit6->setText(t.turma);
    DBEdit15->setText(t.turno);
}

void TF_QuadroHorarios::indexaListas()
{
    // of two rows with one code, the first is the one found
    m_indiceProfessores.clear();
    // Runs backwards because insert() replaces an existing entry. With one code in rows 2 and 5, 5
    // goes in first and 2 then replaces it.
    for (qsizetype i = m_professores.size() - 1; i >= 0; --i)
        m_indiceProfessores.insert(m_professores.at(i).codigo, i);
    m_indiceTurmas.clear();
    for (qsizetype i = m_turmas.size() - 1; i >= 0; --i)
        m_indiceTurmas.insert(m_turmas.at(i).codigo, i);
}

// The pointer goes into m_professores itself, so it is valid only until that list changes and must
// not be kept across a call to abre().
const DadosQuadro::Professor *TF_QuadroHorarios::professorDoAno(const QString &codigo) const
{
    const qsizetype i = m_indiceProfessores.value(codigo, -1);
    return i >= 0 ? &m_professores.at(i) : nullptr;
}

const DadosQuadro::Turma *TF_QuadroHorarios::turmaDoAno(const QString &codigo) const
{
    const qsizetype i = m_indiceTurmas.value(codigo, -1);
    return i >= 0 ? &m_turmas.at(i) : nullptr;
}

// An empty optional means the class is not in the year, which differs from a class that is there
// with an empty shift letter.
std::optional<QString> TF_QuadroHorarios::turnoDaTurma(const QString &turma) const
{
    if (const DadosQuadro::Turma *t = turmaDoAno(turma))
        return t->turno;
    return std::nullopt;
}

QString TF_QuadroHorarios::nomeTurma(const QString &codigo) const
{
    const DadosQuadro::Turma *t = turmaDoAno(codigo);
    // Names of classes are cut to 30 characters, as nomeDisciplina() does with subjects;
    // nomeProfessor() returns the full name. An unknown code gives an empty text.
    return t ? t->turma.left(30) : QString();
}

QString TF_QuadroHorarios::nomeProfessor(const QString &codigo) const
{
    const DadosQuadro::Professor *p = professorDoAno(codigo);
    return p ? p->professor : QString();
}

QString TF_QuadroHorarios::nomeDisciplina(const QString &codigo) const
{
    // Subjects have no index, so the list is searched in order and the first row with the code
    // wins, the same rule the indexes follow for duplicates.
    for (const DadosQuadro::Disciplina &d : m_disciplinas)
        if (d.codigo == codigo)
            return d.disciplina.left(30);
    return {};
}
