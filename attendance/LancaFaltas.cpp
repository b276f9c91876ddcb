/*
 * Edits one absence entry at a time, identified by year, unit, subject and student, beside two
 * lists read from the same table. The pickers or a double click on the search list set the key in
 * m_aluno, m_disciplina and m_unidade; saving writes it, and MostraLancamento reads the entry back
 * and refreshes both lists. The key last read is kept apart, in the fields ending in Exibido or
 * Exibida, and deletion works on that one. aoMostrar has to run first, because it sets the year
 * that every query filters by.
 */
#include "LancaFaltas.h"

#include "Comando.h"
#include "ComumJanelas.h"
#include "Consulta.h"
#include "Contexto.h"
#include "DadosAlunos.h"
#include "Mensagens.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Points at the window constructed last; the destructor resets it only when it still points at the
// window being destroyed.
TF_LancaFaltas *F_LancaFaltas = nullptr;

namespace {

// Column positions in Conselho. They must follow the order of its header labels and of the row
// built in Edit4Change, since DBGrid1DblClick reads the key back through them.
enum ColunaConselho { CAluno, CNome, CUnidade, CDisciplina, CFaltas, CCodDisciplina };

QLineEdit *caixaLeitura(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    return e;
}

QToolButton *botaoBusca(QWidget *pai, const QString &nome, const QString &nomeAcessivel)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa"));
    b->setAccessibleName(nomeAcessivel);
    return b;
}

// Makes a read-only cell. A null becomes empty text, and int or 64-bit values are aligned right
// while other types keep the default alignment.
QStandardItem *celula(const QVariant &v)
{
    auto *i = new QStandardItem(v.isNull() ? QString() : v.toString());
    i->setEditable(false);
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// The number of absences typed: a whole number from 0 (valido), or none typed (vazio).
struct FaltasDigitadas
{
    bool valido = false, vazio = false;
    int numero = 0;
};
// Surrounding blanks are ignored: " 12 " gives 12. Empty text is valid and marked vazio, which is
// different from a typed 0. "-1" converts but is refused by the range test, and "1,5" or "abc"
// fails the conversion.
FaltasDigitadas faltasDigitadas(const QString &texto)
{
    FaltasDigitadas r;
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        r.valido = r.vazio = true;
        return r;
    }
    bool ok = false;
    r.numero = t.toInt(&ok);
    r.valido = ok && r.numero >= 0;
    return r;
}

} // namespace

// Builds both tabs and the button bar and connects the signals. No query runs here; the data is
// loaded by aoMostrar.
TF_LancaFaltas::TF_LancaFaltas(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_LancaFaltas"));
    setWindowTitle(QStringLiteral("Lançamento de Faltas de Alunos "));
    auto *raiz = new QVBoxLayout(this);
    auto *painel = new QLabel(QStringLiteral("LANÇAMENTO DE FALTAS POR UNIDADE/TRIMESTRE"), this);
    painel->setObjectName(QStringLiteral("PanelTitulo"));
    painel->setAlignment(Qt::AlignCenter);
    QFont f = painel->font();
    f.setBold(true);
    painel->setFont(f);
    raiz->addWidget(painel);

    const AbasJanela abas = CriaAbas(this, QStringLiteral("Consulta"));
    PageControl1 = abas.controle;
    Cadastro = abas.cadastro;
    Consulta = abas.consulta;
    raiz->addWidget(PageControl1, 1);

    // "Cadastro"
    auto *lc = new QHBoxLayout(Cadastro);
    auto *g = new QGridLayout;
    auto *rotuloAno = new QLabel(QStringLiteral("Ano"), Cadastro);
    Label4 = new QLabel(Cadastro);
    Label4->setObjectName(QStringLiteral("Label4"));
    g->addWidget(rotuloAno, 0, 0);
    g->addWidget(Label4, 0, 1);
    auto *rotuloAluno = new QLabel(QStringLiteral("Nome do Aluno"), Cadastro);
    Edit2 = caixaLeitura(Cadastro, QStringLiteral("Edit2"));
    rotuloAluno->setBuddy(Edit2);
    SpeedButton1 = botaoBusca(Cadastro, QStringLiteral("SpeedButton1"), QStringLiteral("Pesquisar aluno"));
    g->addWidget(rotuloAluno, 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(SpeedButton1, 1, 2);
    auto *rotuloDisciplina = new QLabel(QStringLiteral("Selecione a Disciplina"), Cadastro);
    Edit1 = caixaLeitura(Cadastro, QStringLiteral("Edit1"));
    rotuloDisciplina->setBuddy(Edit1);
    SpeedButton2 = botaoBusca(Cadastro, QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisar disciplina"));
    g->addWidget(rotuloDisciplina, 2, 0);
    g->addWidget(Edit1, 2, 1);
    g->addWidget(SpeedButton2, 2, 2);
    auto *rotuloFaltas = new QLabel(QStringLiteral("Faltas"), Cadastro);
    Edit3 = new QLineEdit(Cadastro);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    // Six characters allow at most 999999, which fits an int.
    Edit3->setMaxLength(6);
    rotuloFaltas->setBuddy(Edit3);
    g->addWidget(rotuloFaltas, 3, 0);
    g->addWidget(Edit3, 3, 1);
    auto *unidades = new QGroupBox(QStringLiteral("Unidade/Trimestre"), Cadastro);
    unidades->setObjectName(QStringLiteral("RadioGroup1"));
    auto *lu = new QHBoxLayout(unidades);
    RadioGroup1 = new QButtonGroup(this);
    const QStringList itens{QStringLiteral("1ª "), QStringLiteral("2ª"), QStringLiteral("3ª"), QStringLiteral("4ª")};
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], unidades);
        r->setObjectName(QStringLiteral("RadioUnidade%1").arg(i + 1));
        r->setAccessibleName(QStringLiteral("Unidade/Trimestre %1ª").arg(i + 1));
        // The button id is the unit minus one: id 0 is unit 1 and id 3 is unit 4. Saving adds the
        // one and MostraLancamento takes it off again.
        RadioGroup1->addButton(r, i);
        lu->addWidget(r);
    }
    // One button is checked from the start, and an exclusive group does not let the user uncheck
    // it, so checkedId() is a real id when saving.
    RadioGroup1->button(0)->setChecked(true);
    g->addWidget(unidades, 4, 0, 1, 3);
    g->setRowStretch(5, 1);
    lc->addLayout(g, 3);
    Panel1 = new QWidget(Cadastro);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *lp = new QVBoxLayout(Panel1);
    lp->setContentsMargins(0, 0, 0, 0);
    Filtro = new QStandardItemModel(0, 3, this);
    Filtro->setHorizontalHeaderLabels(
        {QStringLiteral("Un/Trim"), QStringLiteral("Disciplina"), QStringLiteral("Faltas")});
    Grade1 = GradeLeitura(Panel1, Filtro);
    Grade1->setObjectName(QStringLiteral("Grade1"));
    Grade1->setAccessibleName(QStringLiteral("Faltas lançadas do aluno"));
    lp->addWidget(Grade1);
    // the window keeps the panel's room while it is hidden
    QSizePolicy politica = Panel1->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    Panel1->setSizePolicy(politica);
    Panel1->hide();
    lc->addWidget(Panel1, 2);

    // "Consulta"
    auto *lq = new QVBoxLayout(Consulta);
    auto *lpq = new QHBoxLayout;
    auto *rotuloPesquisa = new QLabel(QStringLiteral("Pesquisa:"), Consulta);
    Edit4 = new QLineEdit(Consulta);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    rotuloPesquisa->setBuddy(Edit4);
    lpq->addWidget(rotuloPesquisa);
    lpq->addWidget(Edit4, 1);
    lq->addLayout(lpq);
    Conselho = new QStandardItemModel(0, 6, this);
    Conselho->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Aluno"),
                                         QStringLiteral("Unidade/Trimestre"), QStringLiteral("Disciplina"),
                                         QStringLiteral("Faltas"), QString()});
    DBGrid1 = GradeLeitura(Consulta, Conselho);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Faltas lançadas"));
    // The subject's code is kept in the row for DBGrid1DblClick, while the user sees only the
    // name.
    DBGrid1->setColumnHidden(CCodDisciplina, true);
    lq->addWidget(DBGrid1, 1);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtNovo = BotaoBarra(this, barra, QStringLiteral("Novo"), QStringLiteral("BtNovo"));
    BtNovo->setToolTip(QStringLiteral("Insere Novo Registro"));
    BtGravar = BotaoBarra(this, barra, QStringLiteral("Gravar"), QStringLiteral("BtGravar"));
    BtGravar->setToolTip(QStringLiteral("Grava Registro Corrente"));
    BtExcluir = BotaoBarra(this, barra, QStringLiteral("Excluir"), QStringLiteral("BtExcluir"));
    BtExcluir->setToolTip(QStringLiteral("Deleta o Registro Corrente"));
    BitBtn1 = BotaoBarra(this, barra, QStringLiteral("Nova disciplina"), QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Insere Novo Registro"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    raiz->addLayout(barra);
    // These are the two buttons whose handlers change the table; both handlers also ask
    // podeAlterar() themselves before doing anything.
    controlesDeAlteracao({BtGravar, BtExcluir});

    connect(SpeedButton1, &QToolButton::clicked, this, &TF_LancaFaltas::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TF_LancaFaltas::SpeedButton2Click);
    connect(BtGravar, &QPushButton::clicked, this, &TF_LancaFaltas::BtGravarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TF_LancaFaltas::BtExcluirClick);
    connect(BtNovo, &QPushButton::clicked, this, &TF_LancaFaltas::BtNovoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_LancaFaltas::BitBtn1Click);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(Edit4, &QLineEdit::textChanged, this, &TF_LancaFaltas::Edit4Change);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { DBGrid1DblClick(i.row()); });
    const QList<QWidget *> ordem{SpeedButton1, SpeedButton2, Edit3,   RadioGroup1->button(0), BtNovo, BtGravar,
                                 BtExcluir,    BitBtn1,      BtFechar};
    // setTabOrder links one pair at a time, so the chain is built from neighbours, in list order.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    F_LancaFaltas = this;
}

TF_LancaFaltas::~TF_LancaFaltas()
{
    if (F_LancaFaltas == this)
        F_LancaFaltas = nullptr;
}

// Brings the window to its starting state for the current working year. The year is read before
// the lists because their queries filter by it, and it stays fixed in m_ano until this runs again.
void TF_LancaFaltas::aoMostrar()
{
    m_ano = Contexto().AnoBase;
    Label4->setText(QString::number(m_ano));
    // Unit 0 matches no entry: MostraLancamento skips its lookup, empties the editor and drops the
    // chosen student and subject.
    m_unidade = 0;
    Edit4Change();
    PageControl1->setCurrentWidget(Cadastro);
    MostraLancamento();
}

// Clears the name on screen together with the code and the class, so that no hidden choice
// survives an empty box.
void TF_LancaFaltas::limpaAluno()
{
    Edit2->clear();
    m_aluno.clear();
    m_turma.clear();
}

void TF_LancaFaltas::limpaDisciplina()
{
    Edit1->clear();
    m_disciplina.clear();
}

// The old student and subject are dropped before the picker opens, so cancelling it leaves nothing
// chosen.
void TF_LancaFaltas::SpeedButton1Click()
{
    limpaAluno();
    limpaDisciplina();
    const QString codigo = AbreConsulta({.modo = ModoConsulta::Alunos});
    if (!codigo.isEmpty())
        escolheAluno(codigo);
}

// Takes a student's code into the window. When no name is found it returns false and leaves the
// fields as they were. A student without enrolment in the year is still taken and gives true, but
// with an empty class, which later makes BtGravarClick refuse to save.
bool TF_LancaFaltas::escolheAluno(const QString &codigo)
{
    const std::optional<QString> nome =
        DadosAlunos::nomePorCodigo(db(), QStringLiteral("taluno"), QStringLiteral("Aluno"), codigo);
    if (!nome)
        return false;
    Edit2->setText(*nome);
    m_aluno = codigo;
    const QList<QVariantMap> turmas = linhas(
        db(), QStringLiteral("select turma from tmatricula1 where ano = :vano and aluno = :valuno order by Codigo"),
        {{QStringLiteral("vano"), m_ano}, {QStringLiteral("valuno"), codigo}});
    // The first enrolment by Codigo decides: with rows 10 and 14 in the same year, the class of
    // row 10 is used.
    m_turma = turmas.isEmpty() ? QString() : turmas.first().value(QStringLiteral("turma")).toString();
    // The shared selection is set before the enrolment test, so it also receives a student without
    // a class, with an empty TurmaSelecionada.
    Contexto().AlunoSelecionado = m_aluno;
    Contexto().TurmaSelecionada = m_turma;
    if (m_turma.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Aluno não matriculado!"), this);
        return true;
    }
    reabreFiltro(m_aluno);
    return true;
}

// Unlike the student picker, this one clears nothing first, so cancelling keeps the subject
// already chosen. The class and the current subject are passed on to the picker.
void TF_LancaFaltas::SpeedButton2Click()
{
    const QString codigo =
        AbreConsulta({.modo = ModoConsulta::Disciplinas, .ano = m_ano, .turma = m_turma, .atual = m_disciplina});
    // escolheDisciplina reloads the side grid itself when it succeeds; this covers the cancelled
    // picker and the code without a name.
    if (codigo.isEmpty() || !escolheDisciplina(codigo))
        reabreFiltro(m_aluno);
}

// Takes a subject's code into the window, or returns false with nothing changed when no name is
// found for it. It does not load an existing entry into the editor; the number typed in Edit3
// stays.
bool TF_LancaFaltas::escolheDisciplina(const QString &codigo)
{
    const std::optional<QString> nome =
        DadosAlunos::nomePorCodigo(db(), QStringLiteral("tdisciplina"), QStringLiteral("Disciplina"), codigo);
    if (!nome)
        return false;
    Edit1->setText(*nome);
    m_disciplina = codigo;
    Contexto().DisciplinaSelecionada = codigo;
    reabreFiltro(m_aluno);
    return true;
}

// Reloads the side grid with the student's entries of the year and makes the panel visible again
// after BtNovoClick or BtExcluirClick has hidden it. The left join keeps an entry whose subject is
// no longer registered, with an empty name.
void TF_LancaFaltas::reabreFiltro(const QString &aluno)
{
    Filtro->removeRows(0, Filtro->rowCount());
    const QList<QVariantMap> l =
        linhas(db(),
               QStringLiteral("select f.unidade, d.Disciplina as Disciplina1, f.faltas from tfaltasgeral f left join "
                              "tdisciplina d on d.Codigo = f.disciplina where f.aluno = :aluno and f.ano = :ano "
                              "order by f.unidade, d.Disciplina"),
               {{QStringLiteral("aluno"), aluno}, {QStringLiteral("ano"), m_ano}});
    for (const QVariantMap &m : l)
        Filtro->appendRow({celula(m.value(QStringLiteral("unidade"))), celula(m.value(QStringLiteral("Disciplina1"))),
                           celula(m.value(QStringLiteral("faltas")))});
    Panel1->show();
}

// Checks student, subject, enrolment and number in that order and stops at the first failure with
// a message, before anything is written. Both the code and the text on screen must be present, so
// a choice the user cannot see is not saved.
void TF_LancaFaltas::BtGravarClick()
{
    if (!podeAlterar())
        return;
    if (m_aluno.isEmpty() || Edit2->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Aluno não informado!"), this);
        SpeedButton1->setFocus();
        return;
    }
    if (m_disciplina.isEmpty() || Edit1->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a disciplina!"), this);
        SpeedButton2->setFocus();
        return;
    }
    if (m_turma.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Aluno não matriculado!"), this);
        return;
    }
    const FaltasDigitadas faltas = faltasDigitadas(Edit3->text());
    if (!faltas.valido) {
        Mensagens::avisa(QStringLiteral("Número de faltas não é válido!"), this);
        Edit3->setFocus();
        Edit3->selectAll();
        return;
    }
    // The unit stays in a local variable until the write succeeds, so after a failure m_unidade
    // still has its former value.
    const int unidade = RadioGroup1->checkedId() + 1;
    // Saved by its key: an existing entry gets the number typed (kept when none is typed).
    Comando c(db());
    // The insert turns into an update only through a unique key of the table that covers the
    // entry. Over a stored 3, typing 5 stores 5, while an empty box assigns the column to itself
    // and the 3 remains. Without an existing entry, an empty box sends NULL as the number.
    const bool gravou = c.executa(
        QStringLiteral("insert into tfaltasgeral (ano, unidade, disciplina, aluno, faltas) values (:ano, :unidade, "
                       ":disciplina, :aluno, :faltas) on duplicate key update faltas = ")
            + (faltas.vazio ? QStringLiteral("faltas") : QStringLiteral("values(faltas)")),
        {{QStringLiteral("ano"), m_ano},
         {QStringLiteral("unidade"), unidade},
         {QStringLiteral("disciplina"), m_disciplina},
         {QStringLiteral("aluno"), m_aluno},
         {QStringLiteral("faltas"), faltas.vazio ? QVariant(QMetaType::fromType<int>()) : QVariant(faltas.numero)}});
    if (!gravou) {
        // The editor is left as typed, so the user can try again.
        Mensagens::erro(c.erro(), this);
        return;
    }
    // MostraLancamento looks the entry up by this unit, so it has to be set before the call.
    m_unidade = unidade;
    MostraLancamento();
}

// Reads the entry of the current key back from the table, so the editor shows what is stored and
// not what was typed. When the entry is found, the key and the class set by the caller stay, ready
// for another subject of the same student. Otherwise the choice is emptied. In both cases the side
// grid and the search list are reloaded.
void TF_LancaFaltas::MostraLancamento()
{
    // Copied because m_aluno may be cleared below, while the side grid is still to be loaded for
    // this student.
    const QString aluno = m_aluno;
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    m_exibido = false;
    Comando c(db());
    // An incomplete key ends the test before the query is sent.
    if (m_unidade > 0 && !aluno.isEmpty() && !m_disciplina.isEmpty()
        && c.linha(QStringLiteral("select f.faltas, a.Aluno, d.Disciplina from tfaltasgeral f left join taluno a on "
                                  "a.Codigo = f.aluno left join tdisciplina d on d.Codigo = f.disciplina where f.ano = "
                                  ":ano and f.unidade = :unidade and f.disciplina = :disciplina and f.aluno = :aluno"),
                   {{QStringLiteral("ano"), m_ano},
                    {QStringLiteral("unidade"), m_unidade},
                    {QStringLiteral("disciplina"), m_disciplina},
                    {QStringLiteral("aluno"), aluno}})) {
        Edit1->setText(c.valor(2).toString());
        Edit2->setText(c.valor(1).toString());
        Edit3->setText(QString::number(c.valor(0).toInt()));
        // button() gives null for an id outside the group, so a stored unit outside 1 to 4 leaves
        // the radio buttons as they are.
        if (QAbstractButton *b = RadioGroup1->button(m_unidade - 1))
            b->setChecked(true);
        // Keeps the key of the entry read, because the pickers can change m_aluno and m_disciplina
        // afterwards without reading another one.
        m_exibido = true;
        m_unidadeExibida = m_unidade;
        m_alunoExibido = aluno;
        m_disciplinaExibida = m_disciplina;
    } else {
        // no entry on display: nothing stays chosen that the window does not show
        m_aluno.clear();
        m_disciplina.clear();
        m_turma.clear();
    }
    reabreFiltro(aluno);
    Edit4Change();
}

// Deletes the entry last read by MostraLancamento, whatever unit is checked by then. With no entry
// on display, nothing is deleted and the window is only refreshed.
void TF_LancaFaltas::BtExcluirClick()
{
    if (!podeAlterar())
        return;
    if (!Mensagens::pergunta(QStringLiteral("Confirma a eliminação do Registro?"), this))
        return;
    if (m_exibido) {
        Comando c(db());
        if (!c.executa(
                QStringLiteral("delete from tfaltasgeral where ano = :ano and unidade = :unidade and disciplina = "
                               ":disciplina and aluno = :aluno"),
                {{QStringLiteral("ano"), m_ano},
                 {QStringLiteral("unidade"), m_unidadeExibida},
                 {QStringLiteral("disciplina"), m_disciplinaExibida},
                 {QStringLiteral("aluno"), m_alunoExibido}}))
            Mensagens::erro(QStringLiteral("Aconteceu algum problema ao tentar excluir a falta"), this);
    }
    Panel1->hide();
    // Looks the current key up again: once its row is gone the editor and the choice are emptied.
    MostraLancamento();
}

// Empties the editor for a new student. The checked unit stays, and the side grid is hidden until
// a choice loads it again.
void TF_LancaFaltas::BtNovoClick()
{
    Panel1->hide();
    limpaAluno();
    limpaDisciplina();
    Edit3->clear();
    // With no entry on display, BtExcluirClick has no key to delete.
    m_exibido = false;
    PageControl1->setCurrentWidget(Cadastro);
    SpeedButton1->setFocus();
}

// Drops only the subject. Student, class and unit stay, so several subjects of one student can be
// entered in a row.
void TF_LancaFaltas::BitBtn1Click()
{
    limpaDisciplina();
    PageControl1->setCurrentWidget(Cadastro);
    SpeedButton2->setFocus();
}

// Rebuilds the search list, on each change of the search text and after each MostraLancamento.
// Both sides are compared in upper case, so the case typed does not matter. The inner join leaves
// out entries whose student is not registered, while those without a registered subject are still
// listed.
void TF_LancaFaltas::Edit4Change()
{
    Conselho->removeRows(0, Conselho->rowCount());
    const QList<QVariantMap> l = linhas(
        db(),
        QStringLiteral(
            "select a.Aluno as nome, f.aluno, f.unidade, f.disciplina, d.Disciplina as Disciplina1, f.faltas "
            "from taluno a join tfaltasgeral f on a.Codigo = f.aluno left join tdisciplina d on d.Codigo = "
            "f.disciplina where upper(a.Aluno) like :aluno and f.ano = :ano "
            "order by a.Aluno, f.aluno, d.Disciplina, f.unidade"),
        {{QStringLiteral("aluno"), padraoContem(Edit4->text().toUpper())}, {QStringLiteral("ano"), m_ano}});
    int atual = -1;
    for (const QVariantMap &m : l) {
        // Finds the first row of the chosen student and subject; the unit is not compared, and the
        // sort order makes it the lowest one listed. The row count is taken before the row is
        // appended, so it equals its index: with two rows present, the match becomes row 2,
        // counted from 0.
        if (atual < 0 && m.value(QStringLiteral("aluno")).toString() == m_aluno
            && m.value(QStringLiteral("disciplina")).toString() == m_disciplina)
            atual = Conselho->rowCount();
        Conselho->appendRow({celula(m.value(QStringLiteral("aluno"))), celula(m.value(QStringLiteral("nome"))),
                             celula(m.value(QStringLiteral("unidade"))), celula(m.value(QStringLiteral("Disciplina1"))),
                             celula(m.value(QStringLiteral("faltas"))), celula(m.value(QStringLiteral("disciplina")))});
    }
    // Without a match the last row is selected, and an empty list gets no selection.
    if (Conselho->rowCount() > 0)
        DBGrid1->selectRow(atual >= 0 ? atual : Conselho->rowCount() - 1);
}

// Opens a row of the search list in the editor: it takes the key from the row's cells, looks up
// the class for the year and lets MostraLancamento read the entry. Numbers outside the list are
// ignored.
void TF_LancaFaltas::DBGrid1DblClick(int linha)
{
    if (linha < 0 || linha >= Conselho->rowCount())
        return;
    m_unidade = Conselho->item(linha, CUnidade)->text().toInt();
    // The texts are copied out first, because MostraLancamento ends by rebuilding the list and
    // that removes these items.
    const QString aluno = Conselho->item(linha, CAluno)->text();
    m_disciplina = Conselho->item(linha, CCodDisciplina)->text();
    m_aluno = aluno;
    const QList<QVariantMap> turmas = linhas(
        db(), QStringLiteral("select turma from tmatricula1 where ano = :vano and aluno = :valuno order by Codigo"),
        {{QStringLiteral("vano"), m_ano}, {QStringLiteral("valuno"), aluno}});
    // MostraLancamento does not load the class, so it is set here. For a student without enrolment
    // it is empty: the entry is shown, but BtGravarClick refuses to save it.
    m_turma = turmas.isEmpty() ? QString() : turmas.first().value(QStringLiteral("turma")).toString();
    Contexto().AlunoSelecionado = m_aluno;
    Contexto().DisciplinaSelecionada = m_disciplina;
    Contexto().TurmaSelecionada = m_turma;
    MostraLancamento();
    PageControl1->setCurrentWidget(Cadastro);
}
