// The lesson-load editor of the timetable window: the tab "Turma x Professor x Disciplina",
// its editing panel and the two bulk commands, "Duplicar" and "Montar (Grade)".

#include "ComumJanelas.h"
#include "Contexto.h"
#include "Grade.h"
#include "Mensagens.h"
#include "ModeloLinhas.h"
#include "QuadroHorarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using RegrasQuadro::LinhaCarga;

namespace {

using C = ModeloLinhas::Coluna;

// The values of a load row in the grid's model.
enum Campo { Turma, Professor, Disciplina, NAulas, AulaDupla, Turno, NTurma, NProfessor, NDisciplina };
// The column of the weekly load: its check is the one every typed load goes through.
constexpr int ColunaCarga = 4;

QPushButton *botao(const QString &texto, const QString &nome)
{
    // Leaves parent and ownership open: the button gets its parent when the layout it is added to
    // is installed on a widget.
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    // In a dialog, an auto-default button can be clicked by Enter pressed in a field. With this
    // off, Enter in one of the editors does not set off a command.
    b->setAutoDefault(false);
    return b;
}

QComboBox *lista(const QString &nome)
{
    auto *c = new QComboBox;
    c->setObjectName(nome);
    c->setMaxVisibleItems(14);
    return c;
}

QGroupBox *painel(const QString &titulo, const QString &nome)
{
    auto *p = new QGroupBox(titulo);
    p->setObjectName(nome);
    // An explicit hide survives the later show of the parent window, so each panel stays closed
    // until its own button shows it.
    p->hide();
    return p;
}

// Picks an entry by its code, not by its visible text. An empty code gives index -1, and so does a
// code findData does not find, so the box then shows no choice instead of keeping that of the
// previous row.
void escolhe(QComboBox *c, const QString &codigo) { c->setCurrentIndex(codigo.isEmpty() ? -1 : c->findData(codigo)); }

// The counterpart of escolhe: no selection comes back as an empty string, which the callers take
// as "nothing chosen".
QString escolhido(const QComboBox *c) { return c->currentIndex() < 0 ? QString() : c->currentData().toString(); }

} // namespace

QWidget *TF_QuadroHorarios::criaAbaCargas()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabCargas"));
    auto *l = new QHBoxLayout(aba);
    auto *esquerda = new QVBoxLayout;
    l->addLayout(esquerda, 3);

    // the current row, read-only
    auto *campos = new QGridLayout;
    // Each entry carries the address of the member pointer to fill, so the loop both builds the
    // field and stores it for mostraLinhaAtual. A field missing here would leave that member
    // unset.
    const std::tuple<const char *, const char *, QLineEdit **> linhas[] = {
        {"Professor", "DBEdit7", &DBEdit7},         {"Nome do professor", "DBEdit10", &DBEdit10},
        {"Disciplina", "DBEdit8", &DBEdit8},        {"Nome da disciplina", "DBEdit11", &DBEdit11},
        {"Turma", "DBEdit12", &DBEdit12},           {"Nome da turma", "DBEdit13", &DBEdit13},
        {"Nº aulas semanais", "DBEdit9", &DBEdit9}, {"Turno", "DBEdit14", &DBEdit14}};
    int n = 0;
    for (const auto &[rotulo, nome, campo] : linhas) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        auto *r = new QLabel(QString::fromUtf8(rotulo));
        r->setBuddy(e);
        // Two label and field pairs go on each grid row. For n = 3 the label lands on row 1,
        // column 2, and the field on row 1, column 3.
        campos->addWidget(r, n / 2, (n % 2) * 2);
        campos->addWidget(e, n / 2, (n % 2) * 2 + 1);
        *campo = e;
        ++n;
    }
    esquerda->addLayout(campos);

    // Each campo is a position in the value list that mostraCargas builds for a row, so that list
    // and the enum Campo must keep the same order. ColunaCarga is instead a position in this
    // column list: the weekly load must stay fifth, index 4, or gravaPendente would fetch the
    // check of another column.
    m_modCargas = new ModeloLinhas(
        {{.titulo = QStringLiteral("Turma"), .campo = NTurma},
         {.titulo = QStringLiteral("Turno"), .campo = Turno},
         {.titulo = QStringLiteral("Nome do professor"), .campo = NProfessor},
         {.titulo = QStringLiteral("Disciplina"), .campo = NDisciplina},
         {.titulo = QStringLiteral("Carga horária semanal"),
          .tipo = C::Numero,
          .campo = NAulas,
          .confere =
              [](const QString &texto) {
                  // There are three outcomes: invalid text is refused with a message, a number is
                  // accepted as an int, and valid text without a number is accepted as a null int.
                  // gravaPendente tells the last two apart with isNull, so an absent load never
                  // turns into 0.
                  const RegrasQuadro::CargaDigitada c = RegrasQuadro::leCargaDigitada(texto);
                  if (!c.valida)
                      return ModeloLinhas::ValorDigitado::recusa(RegrasQuadro::mensagemCargaInvalida());
                  return ModeloLinhas::ValorDigitado::aceita(c.naulas ? QVariant(*c.naulas)
                                                                      : QVariant(QMetaType::fromType<int>()));
              }},
         {.titulo = QStringLiteral("Alocada"),
          .tipo = C::Calculada,
          .calcula =
              [this](const ModeloLinhas &, int linha) {
                  // The model's row number is used directly as an index into m_cargas, so both
                  // must hold the same rows in the same order. The bound check covers a model that
                  // still has more rows than the list, as between a removal and the reload in
                  // mostraCargas.
                  return linha < m_cargas.size() ? QVariant(m_alocadas.de(m_cargas.at(linha).chave())) : QVariant();
              }}},
        this);
    // Changes are typed in the side panel, not in the grid. The check of the load column is still
    // needed, because gravaPendente calls it directly.
    m_modCargas->setSomenteLeitura(true);
    DBGrid4 = GradeLeitura(aba, m_modCargas);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    esquerda->addWidget(DBGrid4, 1);

    auto *barra = new QHBoxLayout;
    Button1 = botao(QStringLiteral("Nova"), QStringLiteral("Button1"));
    Button4 = botao(QStringLiteral("Edita/Exclui"), QStringLiteral("Button4"));
    Button10 = botao(QStringLiteral("Duplicar"), QStringLiteral("Button10"));
    Button11 = botao(QStringLiteral("Montar (Grade)"), QStringLiteral("Button11"));
    BitBtn3 = botao(QStringLiteral("Fechar"), QStringLiteral("BitBtn3"));
    for (QPushButton *b : {Button1, Button4, Button10, Button11})
        barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(BitBtn3);
    esquerda->addLayout(barra);

    auto *direita = new QVBoxLayout;
    direita->addWidget(criaPainelEdicao());
    direita->addWidget(criaPainelDuplicar());
    direita->addWidget(criaPainelGrade());
    direita->addStretch();
    l->addLayout(direita, 2);

    connect(Button1, &QPushButton::clicked, this, &TF_QuadroHorarios::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TF_QuadroHorarios::Button4Click);
    // Opening this panel or the next one changes no row and does not touch a pending edit; the
    // work starts with the button inside the panel.
    connect(Button10, &QPushButton::clicked, this, [this] { SMFramePanel2->show(); });
    connect(Button11, &QPushButton::clicked, this, [this] { SMFramePanel3->show(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
    // The selection model exists only once the view has its model, so this connection has to come
    // after GradeLeitura. Giving the view another model later would replace the selection model
    // and lose the connection.
    connect(DBGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
        if (m_preenchendo)
            return;
        // moving to another row keeps the change typed in the panel, as "Grava" does
        if (m_pendente && m_pendente->linha != atual.row() && !gravaPendente()) {
            // The save was refused, so the cursor goes back to the row being edited, or to row 0
            // for a new row, whose linha is negative. The flag keeps this move from entering the
            // handler again and repeating the warning.
            m_preenchendo = true;
            DBGrid4->setCurrentIndex(m_modCargas->index(std::max(m_pendente->linha, 0), 0));
            m_preenchendo = false;
            return;
        }
        mostraLinhaAtual();
    });
    return aba;
}

QWidget *TF_QuadroHorarios::criaPainelEdicao()
{
    SMFramePanel1 =
        painel(QStringLiteral("REGISTRO DE TURMA X PROFESSOR X DISCIPLINA"), QStringLiteral("SMFramePanel1"));
    auto *l = new QVBoxLayout(SMFramePanel1);
    auto *form = new QFormLayout;
    DBLookupComboBox1 = lista(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox2 = lista(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox3 = lista(QStringLiteral("DBLookupComboBox3"));
    DBEdit20 = new QLineEdit;
    DBEdit20->setObjectName(QStringLiteral("DBEdit20"));
    DBEdit20->setMaxLength(4);
    DBComboBox1 = lista(QStringLiteral("DBComboBox1"));
    // mostraLinhaAtual looks these letters up by text, so a row whose shift is not among them
    // shows an empty box.
    DBComboBox1->addItems({QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("I")});
    DBCheckBox12 = new QCheckBox(QStringLiteral("Permitir aula dupla"));
    DBCheckBox12->setObjectName(QStringLiteral("DBCheckBox12"));
    form->addRow(QStringLiteral("Turma"), DBLookupComboBox1);
    form->addRow(QStringLiteral("Professor"), DBLookupComboBox2);
    form->addRow(QStringLiteral("Disciplina"), DBLookupComboBox3);
    form->addRow(QStringLiteral("Nº aulas semanais"), DBEdit20);
    form->addRow(QStringLiteral("Turno"), DBComboBox1);
    form->addRow(QString(), DBCheckBox12);
    l->addLayout(form);

    auto *barra = new QHBoxLayout;
    Button6 = botao(QStringLiteral("Nova"), QStringLiteral("Button6"));
    Button8 = botao(QStringLiteral("Grava"), QStringLiteral("Button8"));
    DBNavigatorAnterior = new QToolButton;
    DBNavigatorAnterior->setObjectName(QStringLiteral("DBNavigator1Anterior"));
    DBNavigatorAnterior->setArrowType(Qt::LeftArrow);
    DBNavigatorAnterior->setToolTip(QStringLiteral("Anterior"));
    DBNavigatorAnterior->setAccessibleName(QStringLiteral("Anterior"));
    DBNavigatorProximo = new QToolButton;
    DBNavigatorProximo->setObjectName(QStringLiteral("DBNavigator1Proximo"));
    DBNavigatorProximo->setArrowType(Qt::RightArrow);
    DBNavigatorProximo->setToolTip(QStringLiteral("Próximo"));
    DBNavigatorProximo->setAccessibleName(QStringLiteral("Próximo"));
    Button9 = botao(QStringLiteral("Exclui"), QStringLiteral("Button9"));
    Button5 = botao(QStringLiteral("Fecha"), QStringLiteral("Button5"));
    barra->addWidget(Button6);
    barra->addWidget(Button8);
    barra->addWidget(DBNavigatorAnterior);
    barra->addWidget(DBNavigatorProximo);
    barra->addWidget(Button9);
    barra->addWidget(Button5);
    l->addLayout(barra);

    // a change in a field of the panel puts the row into editing, that field alone
    auto muda = [this](auto definir) {
        return [this, definir] {
            if (m_preenchendo)
                return;
            comecaEdicao();
            definir(*m_pendente);
            mostraLinhaAtual();
        };
    };
    // activated fires on a choice by the user and not on setCurrentIndex, so filling the panel
    // from code does not start an edit.
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            muda([this](Pendente &p) { p.valores.turma = escolhido(DBLookupComboBox1); }));
    connect(DBLookupComboBox2, &QComboBox::activated, this,
            muda([this](Pendente &p) { p.valores.professor = escolhido(DBLookupComboBox2); }));
    connect(DBLookupComboBox3, &QComboBox::activated, this,
            muda([this](Pendente &p) { p.valores.disciplina = escolhido(DBLookupComboBox3); }));
    connect(DBComboBox1, &QComboBox::activated, this,
            muda([this](Pendente &p) { p.valores.turno = DBComboBox1->currentText(); }));
    // The flag is kept as the letter S or N. When shown again, anything other than S appears
    // unchecked.
    connect(DBCheckBox12, &QCheckBox::clicked, this, muda([this](Pendente &p) {
                p.valores.auladupla = DBCheckBox12->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
            }));
    // The text is kept raw, valid or not, and is judged only in gravaPendente, so a half-typed
    // value raises no warning. The panel is not redrawn here, so DBEdit9 keeps its earlier text
    // until the next mostraLinhaAtual.
    connect(DBEdit20, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (m_preenchendo)
            return;
        comecaEdicao();
        m_pendente->naulas = texto;
    });

    connect(Button6, &QPushButton::clicked, this, &TF_QuadroHorarios::Button6Click);
    connect(Button8, &QPushButton::clicked, this, &TF_QuadroHorarios::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TF_QuadroHorarios::Button9Click);
    connect(Button5, &QPushButton::clicked, this, &TF_QuadroHorarios::Button5Click);
    connect(DBNavigatorAnterior, &QToolButton::clicked, this, [this] { move(-1); });
    connect(DBNavigatorProximo, &QToolButton::clicked, this, [this] { move(1); });
    return SMFramePanel1;
}

QWidget *TF_QuadroHorarios::criaPainelDuplicar()
{
    SMFramePanel2 = painel(QStringLiteral("DUPLICAR - PROFESSOR/DISCIPLINA/AULAS"), QStringLiteral("SMFramePanel2"));
    auto *l = new QVBoxLayout(SMFramePanel2);
    auto *form = new QFormLayout;
    DBLookupComboBox5 = lista(QStringLiteral("DBLookupComboBox5"));
    DBLookupComboBox6 = lista(QStringLiteral("DBLookupComboBox6"));
    form->addRow(QStringLiteral("Turma matriz"), DBLookupComboBox5);
    form->addRow(QStringLiteral("Turma destino"), DBLookupComboBox6);
    l->addLayout(form);
    auto *barra = new QHBoxLayout;
    Button7 = botao(QStringLiteral("Duplicar"), QStringLiteral("Button7"));
    BitBtn6 = botao(QStringLiteral("Fechar"), QStringLiteral("BitBtn6"));
    barra->addWidget(Button7);
    barra->addWidget(BitBtn6);
    l->addLayout(barra);
    connect(Button7, &QPushButton::clicked, this, &TF_QuadroHorarios::Button7Click);
    // Hiding leaves both choices in the boxes, so they are still there when the panel is opened
    // again.
    connect(BitBtn6, &QPushButton::clicked, SMFramePanel2, &QWidget::hide);
    return SMFramePanel2;
}

QWidget *TF_QuadroHorarios::criaPainelGrade()
{
    SMFramePanel3 = painel(QStringLiteral("MONTAR DISCIPLINAS NA TURNA PELA GRADE"), QStringLiteral("SMFramePanel3"));
    auto *l = new QVBoxLayout(SMFramePanel3);
    auto *form = new QFormLayout;
    DBLookupComboBox8 = lista(QStringLiteral("DBLookupComboBox8"));
    form->addRow(QStringLiteral("Turma"), DBLookupComboBox8);
    l->addLayout(form);
    auto *barra = new QHBoxLayout;
    Button12 = botao(QStringLiteral("Montar"), QStringLiteral("Button12"));
    BitBtn7 = botao(QStringLiteral("Fechar"), QStringLiteral("BitBtn7"));
    barra->addWidget(Button12);
    barra->addWidget(BitBtn7);
    l->addLayout(barra);
    connect(Button12, &QPushButton::clicked, this, &TF_QuadroHorarios::Button12Click);
    connect(BitBtn7, &QPushButton::clicked, SMFramePanel3, &QWidget::hide);
    return SMFramePanel3;
}

// ---- the list and the current row -----------------------------------------------------------

void TF_QuadroHorarios::leAlocadas()
{
    // a count that cannot be read leaves every row at 0
    m_alocadas = DadosQuadro::alocadas(db(), Contexto().AnoBase, QString(), nullptr, nullptr);
}

// Gives the index into m_cargas of the grid's current row, or -1 when there is none or it lies
// past the end of the list. Callers must test for the -1 before indexing.
int TF_QuadroHorarios::linhaAtual() const
{
    const QModelIndex i = DBGrid4->selectionModel()->currentIndex();
    return i.isValid() && i.row() < m_cargas.size() ? i.row() : -1;
}

// Rebuilds the whole grid from m_cargas, then puts the cursor on the wanted row. Anything that
// changes m_cargas has to end here, since the grid holds copies of the values. A pending edit
// survives the reload, but its linha is an index and would be stale if rows had moved; callers
// therefore save or drop it first.
void TF_QuadroHorarios::mostraCargas(int selecionar)
{
    QList<ModeloLinhas::Linha> linhas;
    linhas.reserve(m_cargas.size());
    for (const LinhaCarga &l : std::as_const(m_cargas))
        linhas << ModeloLinhas::Linha{
            {},
            {l.turma, l.professor, l.disciplina, l.naulas ? QVariant(*l.naulas) : QVariant(QMetaType::fromType<int>()),
             l.auladupla, l.turno, nomeTurma(l.turma), nomeProfessor(l.professor), nomeDisciplina(l.disciplina)}};
    // Loading and selecting can both change the current row. With the flag up, the row handler
    // ignores that, and the panel is filled once, at the end.
    m_preenchendo = true;
    m_modCargas->carrega(linhas);
    // A position past the end falls back to the last row. After deleting row 4 of five rows, four
    // remain and row 3 is selected. With an empty list the result is -1, and no row is selected.
    if (selecionar >= m_cargas.size())
        selecionar = int(m_cargas.size()) - 1;
    if (selecionar >= 0)
        DBGrid4->setCurrentIndex(m_modCargas->index(selecionar, 0));
    m_preenchendo = false;
    Grade::ajustaColunas(DBGrid4);
    mostraLinhaAtual();
}

// Fills the read-only fields and the panel from one source: the pending edit if there is one,
// otherwise the current row, otherwise an empty row that blanks the fields. It changes neither
// m_cargas nor m_pendente.
void TF_QuadroHorarios::mostraLinhaAtual()
{
    const int i = linhaAtual();
    LinhaCarga l;
    QString naulas;
    if (m_pendente) {
        l = m_pendente->valores;
        naulas = m_pendente->naulas;
    } else if (i >= 0) {
        l = m_cargas.at(i);
        naulas = l.naulas ? QString::number(*l.naulas) : QString();
    }
    DBEdit7->setText(l.professor);
    DBEdit10->setText(nomeProfessor(l.professor));
    DBEdit8->setText(l.disciplina);
    DBEdit11->setText(nomeDisciplina(l.disciplina));
    DBEdit12->setText(l.turma);
    DBEdit13->setText(nomeTurma(l.turma));
    DBEdit9->setText(naulas);
    DBEdit14->setText(l.turno);
    m_preenchendo = true;
    escolhe(DBLookupComboBox1, l.turma);
    escolhe(DBLookupComboBox2, l.professor);
    escolhe(DBLookupComboBox3, l.disciplina);
    // setText moves the text cursor to the end and clears the undo history, so the field is left
    // alone when it already shows the right text.
    if (DBEdit20->text() != naulas)
        DBEdit20->setText(naulas);
    DBComboBox1->setCurrentIndex(DBComboBox1->findText(l.turno));
    DBCheckBox12->setChecked(l.auladupla == u"S");
    m_preenchendo = false;
}

// Only the first change of an edit copies the current row into m_pendente. Later calls return at
// once, because copying again would throw away the fields already changed.
void TF_QuadroHorarios::comecaEdicao()
{
    if (m_pendente)
        return;
    const int i = linhaAtual();
    Pendente p;
    if (i >= 0) {
        p.linha = i;
        // The copy takes the whole row, including lida, the key of the stored row it was read
        // from. That key thus stays with the row even when its class, teacher or subject is
        // changed.
        p.valores = m_cargas.at(i);
        p.naulas = p.valores.naulas ? QString::number(*p.valores.naulas) : QString();
    } else {
        // nothing to edit: the change starts a new row
        p.valores.turno = QStringLiteral("M");
    }
    m_pendente = p;
}

// Puts the pending edit into m_cargas, in memory. It returns true when nothing is pending and
// false only when the typed load is refused; the edit then stays pending with the focus on the
// load field. Commands that replace the edit or change the list call it first and stop on false.
bool TF_QuadroHorarios::gravaPendente()
{
    if (!m_pendente)
        return true;
    const ModeloLinhas::ValorDigitado n = m_modCargas->coluna(ColunaCarga).confere(m_pendente->naulas);
    if (!n.aceito) {
        Mensagens::avisa(n.mensagem, this);
        DBEdit20->setFocus();
        return false;
    }
    LinhaCarga l = m_pendente->valores;
    l.naulas = n.valor.isNull() ? std::nullopt : std::optional<int>(n.valor.toInt());
    // The old copy must go before the position is looked up. If row 0 of three rows now sorts
    // last, removal leaves two rows, the position is 2 and the row is appended. Counted with the
    // old copy still there, it would be 3, past the end of the shortened list. A new row has a
    // negative linha and removes nothing.
    if (m_pendente->linha >= 0 && m_pendente->linha < m_cargas.size())
        m_cargas.removeAt(m_pendente->linha);
    const qsizetype pos = RegrasQuadro::posicaoOrdenada(m_cargas, l);
    m_cargas.insert(pos, l);
    // Cleared before the redraw; otherwise mostraLinhaAtual would still show the edit instead of
    // the stored row, and the next change would be applied to a stale index.
    m_pendente.reset();
    mostraCargas(int(pos));
    return true;
}

void TF_QuadroHorarios::move(int passo)
{
    if (!gravaPendente())
        return;
    // The current row is read after the save, because saving can move the edited row to another
    // place in the order. With no current row, a step of 1 gives -1 + 1 = 0, the first row.
    const int i = linhaAtual() + passo;
    // Beyond either end nothing moves. Inside the range, selecting the row sets off the row
    // handler, which fills the panel.
    if (i >= 0 && i < m_cargas.size())
        DBGrid4->setCurrentIndex(m_modCargas->index(i, 0));
}

// ---- the commands -----------------------------------------------------------------------------

void TF_QuadroHorarios::Button1Click()
{
    // The panel opens even when Button6Click then stops, so a load refused there can be corrected
    // in view.
    SMFramePanel1->show();
    Button6Click();
}

void TF_QuadroHorarios::Button4Click()
{
    if (linhaAtual() < 0)
        return;
    // No edit starts here: m_pendente is created only by the first change in a field, so opening
    // and closing the panel leaves the row as it was.
    SMFramePanel1->show();
    mostraLinhaAtual();
    DBLookupComboBox1->setFocus();
}

void TF_QuadroHorarios::Button6Click()
{
    // The permission is asked first, so a refusal leaves the pending edit untouched. The save must
    // succeed before m_pendente is overwritten below, or the earlier change would be lost.
    if (!podeAlterar() || !gravaPendente())
        return;
    // A fresh Pendente stands for a row not yet in the list. Nothing enters m_cargas until
    // gravaPendente inserts it at its sorted place.
    m_pendente = Pendente{};
    m_pendente->valores.turno = QStringLiteral("M");
    mostraLinhaAtual();
    DBLookupComboBox1->setFocus();
}

bool TF_QuadroHorarios::Button8Click() { return gravaPendente(); }

void TF_QuadroHorarios::Button9Click()
{
    if (m_pendente && m_pendente->linha < 0) {
        // a row not yet in the list is given up
        m_pendente.reset();
        mostraLinhaAtual();
        return;
    }
    const int i = linhaAtual();
    if (i < 0 || !podeAlterar())
        return;
    if (!Mensagens::pergunta(QString::fromUtf8(RegrasQuadro::PerguntaExcluirCarga), this))
        return;
    // Dropped only after the user confirms, so answering no keeps the edit. If it stayed, its
    // index would point at the row that slides into the freed place.
    m_pendente.reset();
    const LinhaCarga l = m_cargas.takeAt(i);
    // the closing deletes the stored row it was read from (the row it holds, for one made here)
    m_excluidas << (l.lida ? *l.lida : l.chave());
    // The same index now holds the row that followed the deleted one, so the cursor stays in
    // place; after deleting the last row it moves up by one.
    mostraCargas(i);
}

void TF_QuadroHorarios::Button5Click()
{
    // A refused load keeps the panel open, so the text can be corrected.
    if (gravaPendente())
        SMFramePanel1->hide();
}

void TF_QuadroHorarios::Button7Click()
{
    const QString origem = escolhido(DBLookupComboBox5), destino = escolhido(DBLookupComboBox6);
    // Choosing the same class twice is explained to the user, while an incomplete choice just ends
    // the command. Both are settled before the permission is asked or any edit is saved.
    switch (RegrasQuadro::escolhaDuplicacao(origem, destino)) {
    case RegrasQuadro::EscolhaDuplicacao::MesmaTurma:
        Mensagens::avisa(QString::fromUtf8(RegrasQuadro::MensagemMesmaTurma), this);
        return;
    case RegrasQuadro::EscolhaDuplicacao::Incompleta: return;
    case RegrasQuadro::EscolhaDuplicacao::Permitida: break;
    }
    if (!podeAlterar() || !gravaPendente())
        return;
    // Read after gravaPendente, which may have inserted or moved the current row. The row is
    // remembered by key, not by index, because the rows added by duplica can shift positions;
    // localiza then finds it again for the cursor.
    const int atual = linhaAtual();
    const std::optional<RegrasQuadro::ChaveCarga> chave =
        atual >= 0 ? std::optional(m_cargas.at(atual).chave()) : std::nullopt;
    RegrasQuadro::duplica(m_cargas, origem, destino, RegrasQuadro::turnoOuManha(turnoDaTurma(destino)));
    mostraCargas(chave ? int(RegrasQuadro::localiza(m_cargas, *chave)) : 0);
}

void TF_QuadroHorarios::Button12Click()
{
    const QString turma = escolhido(DBLookupComboBox8);
    // Tested first, so that without a class there is neither a saved edit nor a database read.
    if (turma.isEmpty()) {
        Mensagens::avisa(QString::fromUtf8(RegrasQuadro::MensagemTurmaNaoIdentificada), this);
        return;
    }
    if (!podeAlterar() || !gravaPendente())
        return;
    bool ok = false;
    QString erro;
    const QList<RegrasQuadro::DisciplinaDaGrade> grade =
        DadosQuadro::gradeComProfessores(db(), turma, Contexto().AnoBase, &ok, &erro);
    // On a failed read m_cargas stays unchanged, apart from the pending edit already saved above.
    if (!ok) {
        mostraErro(erro);
        return;
    }
    // The key is taken before the list grows, so the cursor can return to the same load
    // afterwards. Without a current row it goes to row 0.
    const int atual = linhaAtual();
    const std::optional<RegrasQuadro::ChaveCarga> chave =
        atual >= 0 ? std::optional(m_cargas.at(atual).chave()) : std::nullopt;
    RegrasQuadro::montaPelaGrade(m_cargas, grade, RegrasQuadro::turnoOuManha(turnoDaTurma(turma)));
    mostraCargas(chave ? int(RegrasQuadro::localiza(m_cargas, *chave)) : 0);
}
