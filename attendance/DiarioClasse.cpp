/*
 * Builds the window from which the sheets of the class diary are chosen, previewed and printed. A
 * tile's button calls escolhe, which keeps the choice in m_opcao, paints the tile and shows the
 * panel with the fields for it; the panel's print button then picks the sheet by m_opcao. The
 * chosen codes and names belong to the window and not to a panel, so a class chosen for one sheet
 * stays chosen for the next. Except for the letterhead, a sheet starts from cabecalho, which is
 * built anew from those codes at each print. The two letterhead buttons print at once, without a
 * panel.
 */
#include "DiarioClasse.h"

#include "CapaDiario.h"
#include "Comando.h"
#include "ComumJanelas.h"
#include "Consulta.h"
#include "Conteudo.h"
#include "Contexto.h"
#include "ControleAula.h"
#include "ControleDisciplina.h"
#include "ControleNotas.h"
#include "Dataset.h"
#include "Dm_Base.h"
#include "Escolhas.h"
#include "FolhasDiario.h"
#include "Frequencia.h"
#include "Mensagens.h"
#include "Tela.h"
#include "TimbradoDiario.h"
#include "rDiario.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

// The window built last: the constructor sets it and the destructor clears it.
TF_Diario *F_Diario = nullptr;

namespace {

// The tiles in the order they are laid out, with the choice each one stands for ("T": the
// letterhead, which is no choice).
struct Tile
{
    // Held as UTF-8 because of the accents, so it has to be read with fromUtf8.
    const char *texto;
    const char *opcao;
};
// The position here is also the index into Shape and into the button columns of the constructor.
// The choice does not follow the position: the fourth tile is "5" and the fifth is "4", so a tile
// is looked up by its choice through tile().
const Tile kTiles[8] = {{"Capa do Diário", "1"},
                        {"Controle de Aulas", "2"},
                        {"Conteúdo Programático", "3"},
                        {"Frequência do Aluno", "5"},
                        {"Controle de Notas (Aluno)", "4"},
                        {"Controle de Notas (Disciplina)", "6"},
                        {"Ficha de Chamada", "7"},
                        {"Papel Timbrado", "T"}};

// The value of a column of the current row of the incident register, which presets the
// teacher and student searches; empty when it has no current row.
QString ocorrenciaAtual(const char *coluna)
{
    // The order matters: each pointer is tested before it is followed, and the table has to be
    // open before it is asked whether it is empty.
    if (!Dm_Base || !Dm_Base->TOcorrencia || !Dm_Base->TOcorrencia->Active() || Dm_Base->TOcorrencia->IsEmpty())
        return {};
    return Dm_Base->TOcorrencia->FieldByName(QLatin1String(coluna)).AsString();
}

QPushButton *botao(QWidget *pai, const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // In a dialog a push button is auto-default unless told otherwise, and Enter in a text box
    // could then press it and start a print.
    b->setAutoDefault(false);
    return b;
}

QFrame *painel(QWidget *pai, const QString &nome)
{
    auto *p = new QFrame(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::StyledPanel);
    // A panel starts hidden and appears only when escolhe picks it.
    p->hide();
    return p;
}

// The name of a code in a register, or no value when the code is empty or not found.
std::optional<QString> nome(const QSqlDatabase &db, const QString &sql, const QString &codigo)
{
    if (codigo.isEmpty())
        return std::nullopt;
    Comando c(db);
    if (!c.linha(sql, {{QStringLiteral("codigo"), codigo}}))
        return std::nullopt;
    // A row with an empty name still counts as found: the result is then an empty text and not "no
    // value".
    return c.valor(0).toString();
}

} // namespace

// Builds the tiles, then the panels, then the bottom bar, and connects the signals last, when the
// widgets they use exist.
TF_Diario::TF_Diario(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Diario"));
    setWindowTitle(QStringLiteral("Diário de Classe"));
    auto *l = new QVBoxLayout(this);
    Titulo = Tela::titulo(QStringLiteral("DIÁRIO DE CLASSE"), this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    l->addWidget(Titulo);
    auto *corpo = new QHBoxLayout;
    l->addLayout(corpo, 1);

    // the tiles, four to a row, each with its buttons under it
    auto *tiles = new QGridLayout;
    corpo->addLayout(tiles);
    // The column of buttons under each tile, by tile position; the loop creates them and the lines
    // after it fill them.
    QVBoxLayout *baixo[8];
    for (int i = 0; i < 8; ++i) {
        auto *t = new QLabel(QString::fromUtf8(kTiles[i].texto), this);
        t->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        t->setFrameShape(QFrame::Box);
        t->setMinimumSize(130, 56);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        // Without this the label would not paint the Window colour that pintaTiles gives it.
        t->setAutoFillBackground(true);
        Shape[i] = t;
        // Each row of tiles takes two grid rows, one for the tiles and one for their buttons. For
        // i = 5, linha is (5 / 4) * 2 = 2 and coluna is 1, so the buttons go to row 3.
        const int linha = (i / 4) * 2, coluna = i % 4;
        tiles->addWidget(t, linha, coluna);
        baixo[i] = new QVBoxLayout;
        tiles->addLayout(baixo[i], linha + 1, coluna, Qt::AlignTop);
    }
    // No tile is chosen at the start. This has to follow the loop, since it goes through the whole
    // of Shape.
    pintaTiles(nullptr);
    SpeedButton1 = botao(this, QStringLiteral("Capa Diário"), QStringLiteral("SpeedButton1"));
    baixo[0]->addWidget(SpeedButton1);
    CheckBox1 = new QCheckBox(QStringLiteral("C/ horário aulas"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    baixo[0]->addWidget(CheckBox1);
    SpeedButton2 = botao(this, QStringLiteral("Controle de Aulas"), QStringLiteral("SpeedButton2"));
    baixo[1]->addWidget(SpeedButton2);
    SpeedButton3 = botao(this, QStringLiteral("Conteúdo"), QStringLiteral("SpeedButton3"));
    baixo[2]->addWidget(SpeedButton3);
    SpeedButton5 = botao(this, QStringLiteral("Frequência"), QStringLiteral("SpeedButton5"));
    baixo[3]->addWidget(SpeedButton5);
    SpeedButton4 = botao(this, QStringLiteral("Controle de Notas\n(aluno)"), QStringLiteral("SpeedButton4"));
    baixo[4]->addWidget(SpeedButton4);
    SpeedButton11 = botao(this, QStringLiteral("Controle de Notas\n(Disciplina)"), QStringLiteral("SpeedButton11"));
    baixo[5]->addWidget(SpeedButton11);
    SpeedButton15 = botao(this, QStringLiteral("Ficha de Chamada"), QStringLiteral("SpeedButton15"));
    baixo[6]->addWidget(SpeedButton15);
    SpeedButton14 = botao(this, QStringLiteral("Papel Timbrado"), QStringLiteral("SpeedButton14"));
    baixo[7]->addWidget(SpeedButton14);
    SpeedButton16 = botao(this, QStringLiteral("Timbrado Eja"), QStringLiteral("SpeedButton16"));
    baixo[7]->addWidget(SpeedButton16);
    // The tiles and buttons fill rows 0 to 3; the empty row 4 takes the spare height and keeps
    // them at the top.
    tiles->setRowStretch(4, 1);

    // the panels, beside the tiles; one shown at a time
    auto *paineis = new QVBoxLayout;
    corpo->addLayout(paineis, 1);
    const auto imprimir = [](QWidget *pai, QGridLayout *g, int linha, const QString &nome) {
        auto *b = botao(pai, QStringLiteral("Imprimir"), nome);
        g->addWidget(b, linha, 0, 1, 3, Qt::AlignRight);
        return b;
    };

    Panel1 = painel(this, QStringLiteral("Panel1"));
    auto *g1 = new QGridLayout(Panel1);
    // LinhaDeBusca returns the search button and sets Edit3 to the box it creates, which
    // mostraNomes fills later.
    SpeedButton6 = LinhaDeBusca(g1, 0, Panel1, QStringLiteral("Selecione a Turma"), Edit3, QStringLiteral("Edit3"));
    BitBtn2 = imprimir(Panel1, g1, 1, QStringLiteral("BitBtn2"));

    Panel2 = painel(this, QStringLiteral("Panel2"));
    auto *g2 = new QGridLayout(Panel2);
    SpeedButton7 = LinhaDeBusca(g2, 0, Panel2, QStringLiteral("Selecione a Turma"), Edit1, QStringLiteral("Edit1"));
    SpeedButton8 = LinhaDeBusca(g2, 1, Panel2, QStringLiteral("Disciplina"), Edit2, QStringLiteral("Edit2"));
    SpeedButton9 = LinhaDeBusca(g2, 2, Panel2, QStringLiteral("Professor"), Edit4, QStringLiteral("Edit4"));
    const auto marca = [](QWidget *pai, QGridLayout *g, int linha, const QString &texto, const QString &nome) {
        auto *c = new QCheckBox(texto, pai);
        c->setObjectName(nome);
        g->addWidget(c, linha, 0, 1, 3);
        return c;
    };
    CheckBox3 = marca(Panel2, g2, 3, QStringLiteral("Professor tem que estar identificado na disciplina"),
                      QStringLiteral("CheckBox3"));
    CheckBox4 = marca(Panel2, g2, 4, QStringLiteral("Professor tem que estar identificado na turma"),
                      QStringLiteral("CheckBox4"));
    CheckBox5 = marca(Panel2, g2, 5, QStringLiteral("Verifica se disciplina está na grade da turma"),
                      QStringLiteral("CheckBox5"));
    RadioGroup1 = new QGroupBox(QStringLiteral("Meses"), Panel2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Meses = new QButtonGroup(RadioGroup1);
    auto *gm = new QGridLayout(RadioGroup1);
    const QStringList &itens = Diario::itensMeses();
    // three columns, filled one column after the other
    const int porColuna = (int(itens.size()) + 2) / 3;
    // The division rounds up, so three columns are enough. With 13 items porColuna is 5, and item
    // 7 goes to row 7 % 5 = 2, column 7 / 5 = 1.
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], RadioGroup1);
        r->setObjectName(QStringLiteral("Mes%1").arg(i));
        // The button's id is the item's index, which mesEscolhido returns and the header receives
        // as the month.
        Meses->addButton(r, i);
        gm->addWidget(r, i % porColuna, i / porColuna);
    }
    // "Mês vazio", the last item
    Meses->button(int(itens.size()) - 1)->setChecked(true);
    g2->addWidget(RadioGroup1, 6, 0, 1, 3);
    BitBtn1 = imprimir(Panel2, g2, 7, QStringLiteral("BitBtn1"));

    Panel3 = painel(this, QStringLiteral("Panel3"));
    auto *g3 = new QGridLayout(Panel3);
    SpeedButton10 = LinhaDeBusca(g3, 0, Panel3, QStringLiteral("Aluno"), Edit5, QStringLiteral("Edit5"));
    BitBtn3 = imprimir(Panel3, g3, 1, QStringLiteral("BitBtn3"));

    Panel4 = painel(this, QStringLiteral("Panel4"));
    auto *g4 = new QGridLayout(Panel4);
    SpeedButton13 = LinhaDeBusca(g4, 0, Panel4, QStringLiteral("Selecione a Turma"), Edit7, QStringLiteral("Edit7"));
    SpeedButton12 = LinhaDeBusca(g4, 1, Panel4, QStringLiteral("Disciplina"), Edit6, QStringLiteral("Edit6"));
    CheckBox2 = marca(Panel4, g4, 2, QStringLiteral("Incluir o nome dos alunos matriculados na turmas"),
                      QStringLiteral("CheckBox2"));
    BitBtn4 = imprimir(Panel4, g4, 3, QStringLiteral("BitBtn4"));

    // The cast relies on each of these panels having been given a grid layout above. Column 1
    // takes the spare width.
    for (QFrame *p : {Panel1, Panel2, Panel3, Panel4}) {
        static_cast<QGridLayout *>(p->layout())->setColumnStretch(1, 1);
        paineis->addWidget(p);
    }
    // Keeps the panel that is shown at the top of its column.
    paineis->addStretch(1);
    // the search buttons keep the names of their choosers
    const std::pair<QToolButton *, const char *> buscas[] = {
        {SpeedButton6, "SpeedButton6"},  {SpeedButton7, "SpeedButton7"},   {SpeedButton8, "SpeedButton8"},
        {SpeedButton9, "SpeedButton9"},  {SpeedButton10, "SpeedButton10"}, {SpeedButton12, "SpeedButton12"},
        {SpeedButton13, "SpeedButton13"}};
    for (const auto &[b, n] : buscas)
        b->setObjectName(QLatin1String(n));

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    l->addLayout(barra);

    // The choices have to match those of kTiles and the tests in escolhe. The letterhead buttons
    // are left out because they print directly and change no choice.
    const std::pair<QPushButton *, const char *> escolhas[] = {
        {SpeedButton1, "1"}, {SpeedButton2, "2"},  {SpeedButton3, "3"}, {SpeedButton5, "5"},
        {SpeedButton4, "4"}, {SpeedButton11, "6"}, {SpeedButton15, "7"}};
    for (const auto &[b, opcao] : escolhas) {
        // The lambda keeps its own copy of the text, since it runs long after this loop has ended.
        const QString o = QLatin1String(opcao);
        connect(b, &QPushButton::clicked, this, [this, o] { escolhe(o); });
    }
    for (QToolButton *b : {SpeedButton6, SpeedButton7, SpeedButton13})
        connect(b, &QToolButton::clicked, this, &TF_Diario::BuscaTurma);
    // Only the search of Panel2 asks for the curriculum check, because the box that turns it on,
    // CheckBox5, is in that panel.
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { BuscaDisciplina(true); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { BuscaDisciplina(false); });
    connect(SpeedButton9, &QToolButton::clicked, this, &TF_Diario::BuscaProfessor);
    connect(SpeedButton10, &QToolButton::clicked, this, &TF_Diario::BuscaAluno);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Diario::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_Diario::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_Diario::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_Diario::BitBtn4Click);
    connect(SpeedButton14, &QPushButton::clicked, this, &TF_Diario::SpeedButton14Click);
    connect(SpeedButton16, &QPushButton::clicked, this, &TF_Diario::SpeedButton16Click);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    F_Diario = this;
}

TF_Diario::~TF_Diario()
{
    // If a second window has been built meanwhile, the pointer is that window's and has to stay.
    if (F_Diario == this)
        F_Diario = nullptr;
}

// The number is the same grey written as one value: 192 * 65536 + 192 * 256 + 192 = 12632256.
QColor TF_Diario::corEscolhida() { return QColor(192, 192, 192); } // 12632256
QColor TF_Diario::corLivre() { return QColor(Qt::white); }

// An unknown choice gives null, which pintaTiles takes as "no tile chosen".
QLabel *TF_Diario::tile(const QString &opcao) const
{
    for (int i = 0; i < 8; ++i)
        if (opcao == QLatin1String(kTiles[i].opcao))
            return Shape[i];
    return nullptr;
}

// Repaints the whole row of tiles each time, so the tile chosen before goes back to the free
// colour without having to be remembered.
void TF_Diario::pintaTiles(QLabel *escolhido)
{
    for (QLabel *t : Shape) {
        QPalette p = t->palette();
        p.setColor(QPalette::Window, t == escolhido ? corEscolhida() : corLivre());
        p.setColor(QPalette::WindowText, Qt::black);
        t->setPalette(p);
    }
}

// Gives -1 when no month is checked, which BitBtn1Click tests for.
int TF_Diario::mesEscolhido() const { return Meses->checkedId(); }

// Choices that need the same fields share a panel, for example "1" and "2" in Panel1. That is why
// m_opcao is kept: the panel alone does not tell its print button which sheet is wanted.
void TF_Diario::escolhe(const QString &opcao)
{
    m_opcao = opcao;
    pintaTiles(tile(opcao));
    QFrame *mostrado = nullptr;
    if (opcao == QLatin1String("1") || opcao == QLatin1String("2"))
        mostrado = Panel1;
    else if (opcao == QLatin1String("3") || opcao == QLatin1String("7"))
        mostrado = Panel2;
    else if (opcao == QLatin1String("4") || opcao == QLatin1String("5"))
        mostrado = Panel3;
    else if (opcao == QLatin1String("6"))
        mostrado = Panel4;
    // The other panels are hidden before the new one is shown, so two of them are not laid out
    // together.
    for (QFrame *p : {Panel1, Panel2, Panel3, Panel4})
        if (p != mostrado)
            p->hide();
    if (mostrado)
        mostrado->show();
    // the boxes show the names of the codes the next print uses (they are not emptied while
    // the codes stay)
    mostraNomes();
}

// One class is shown in three boxes and one subject in two, so a choice made in one panel appears
// in the others as well. The boxes only display: prints use the codes.
void TF_Diario::mostraNomes()
{
    for (QLineEdit *e : {Edit1, Edit3, Edit7})
        e->setText(m_nomeTurma);
    for (QLineEdit *e : {Edit2, Edit6})
        e->setText(m_nomeDisciplina);
    Edit4->setText(m_nomeProfessor);
    Edit5->setText(m_nomeAluno);
}

// Replaces a chosen code and its name together, and only after the name has been read. An empty or
// unknown code, or a failed read, returns false and leaves the earlier choice and the boxes as
// they were.
bool TF_Diario::toma(const QString &sql, const QString &codigo, QString &escolhido, QString &nomeEscolhido)
{
    const auto n = nome(db(), sql, codigo);
    if (!n)
        return false;
    escolhido = codigo;
    nomeEscolhido = *n;
    mostraNomes();
    return true;
}

bool TF_Diario::escolheTurma(const QString &codigo)
{
    return toma(QStringLiteral("select Descricao from tturma where Codigo = :codigo"), codigo, m_turma, m_nomeTurma);
}

bool TF_Diario::escolheDisciplina(const QString &codigo)
{
    return toma(QStringLiteral("select Disciplina from tdisciplina where Codigo = :codigo"), codigo, m_disciplina,
                m_nomeDisciplina);
}

bool TF_Diario::escolheProfessor(const QString &codigo)
{
    return toma(QStringLiteral("select Professor from tprofessor where Codigo = :codigo"), codigo, m_professor,
                m_nomeProfessor);
}

bool TF_Diario::escolheAluno(const QString &codigo)
{
    return toma(QStringLiteral("select Aluno from taluno where Codigo = :codigo"), codigo, m_aluno, m_nomeAluno);
}

// The result of escolheTurma is not needed: if the search brings no valid code, the earlier class
// stays chosen.
void TF_Diario::BuscaTurma()
{
    PedidoConsulta p;
    p.modo = ModoConsulta::TurmasDoAno;
    p.ano = Contexto().AnoBase;
    p.atual = m_turma;
    escolheTurma(AbreConsulta(p));
}

void TF_Diario::BuscaDisciplina(bool verificaGrade)
{
    PedidoConsulta p;
    p.modo = ModoConsulta::Disciplinas;
    p.ano = Contexto().AnoBase;
    // the list is the one the working context's class gives, as every subject search of the year
    p.turma = Contexto().TurmaSelecionada;
    p.atual = m_disciplina;
    // The subject is taken first, and the check runs only if that worked, the caller asked for it
    // and the box is ticked.
    if (!escolheDisciplina(AbreConsulta(p)) || !verificaGrade || !CheckBox5->isChecked())
        return;
    // a warning only: the subject stays chosen
    Comando c(db());
    // The check is against the class chosen in this window, while the list above came from the
    // class of the working context.
    const bool lido = c.linha(
        QStringLiteral("Select count(*) as Total from titemturma where Turma = :turma and Disciplina = :disciplina"),
        {{QStringLiteral("turma"), m_turma}, {QStringLiteral("disciplina"), m_disciplina}});
    // A count that could not be read gives the same warning as a count of 0.
    if (!lido || c.valor(0).toInt() <= 0)
        Mensagens::avisa(QStringLiteral("Disciplina não cadastrada na grade da turma!"), this);
}

void TF_Diario::BuscaProfessor()
{
    PedidoConsulta p;
    p.modo = ModoConsulta::Professores;
    p.ano = Contexto().AnoBase;
    p.atual = ocorrenciaAtual("Professor");
    // A ticked box narrows the search to the subject or class already chosen here. If it is not
    // ticked, or nothing has been chosen yet, the filter passed is empty.
    p.disciplinaFiltro = CheckBox3->isChecked() ? m_disciplina : QString();
    p.turmaFiltro = CheckBox4->isChecked() ? m_turma : QString();
    escolheProfessor(AbreConsulta(p));
}

// Unlike the other three searches, this one sets no year in the request.
void TF_Diario::BuscaAluno()
{
    PedidoConsulta p;
    p.modo = ModoConsulta::Alunos;
    p.atual = ocorrenciaAtual("Aluno");
    escolheAluno(AbreConsulta(p));
}

ValoresDiario::Escolhas TF_Diario::escolhas() const
{
    // The values are matched by position, and the first four are all texts: swapping two of them
    // would still compile and put, say, the teacher's code in the student's place.
    return {m_turma, m_disciplina, m_professor, m_aluno, mesEscolhido(), Contexto().AnoBase};
}

// Calls ValoresDiario::cabecalho at each use and keeps no copy, so a print takes the choices as
// they are at that moment.
CabecalhoDiario TF_Diario::cabecalho() const { return ValoresDiario::cabecalho(db(), escolhas()); }

void TF_Diario::BitBtn2Click()
{
    if (m_opcao == QLatin1String("1"))
        imprimeCapa();
    else if (m_opcao == QLatin1String("2"))
        imprimeControleAula();
}

void TF_Diario::BitBtn1Click()
{
    // Both sheets of this panel use the month, so it is tested once, before the choice is looked
    // at.
    if (mesEscolhido() < 0) {
        Mensagens::avisa(QStringLiteral("Selecione o mês!"), this);
        return;
    }
    if (m_opcao == QLatin1String("3"))
        imprimeConteudo();
    else if (m_opcao == QLatin1String("7"))
        imprimeRDiario();
}

void TF_Diario::BitBtn3Click()
{
    if (m_opcao == QLatin1String("4"))
        imprimeControleNotas();
    else if (m_opcao == QLatin1String("5"))
        imprimeFrequencia();
}

// Panel4 serves only choice "6", so there is no m_opcao to test here.
void TF_Diario::BitBtn4Click() { imprimeControleDisciplina(); }

// The header has to come first, because its year and shift select what CapaDiario::le reads. The
// cover does not call folhaPedida, so m_folha and its header keep the last of the six sheets asked
// for.
void TF_Diario::imprimeCapa()
{
    const CabecalhoDiario c = cabecalho();
    mostraPrevia(CapaDiario::Capa(c, CapaDiario::le(db(), c.ano, m_turma, c.turno, CheckBox1->isChecked())));
}

void TF_Diario::SpeedButton14Click() { imprimeTimbrado(false); }
void TF_Diario::SpeedButton16Click() { imprimeTimbrado(true); }

void TF_Diario::imprimeTimbrado(bool eja)
{
    // the letterhead's tile; the choice, the panels and the codes stay as they are
    pintaTiles(tile(QStringLiteral("T")));
    QString erro;
    auto r = TimbradoDiario::Timbrado(db(), eja ? TimbradoDiario::Papel::Eja : TimbradoDiario::Papel::Timbrado, &erro);
    // Without a sheet the message is shown and no preview opens. Otherwise the sheet is moved into
    // the preview, and r must not be used afterwards.
    if (!r) {
        Mensagens::erro(erro, this);
        return;
    }
    mostraPrevia(std::move(r));
}

// Keeps the name and header values of the sheet last asked for. The callers do this before
// building the sheet, so it is noted even when no page results, as with names ticked for a class
// without students.
void TF_Diario::folhaPedida(const QString &folha, const CabecalhoDiario &c)
{
    m_folha = folha;
    m_cabecalhoFolha = c;
}

// The six sheets: each builds the header values of the choices, notes what was asked and
// previews its sheet.
void TF_Diario::imprimeControleAula()
{
    const CabecalhoDiario c = cabecalho();
    folhaPedida(QStringLiteral("ControleAula"), c);
    mostraPrevia(Diario::ControleAula(c));
}

void TF_Diario::imprimeConteudo()
{
    const CabecalhoDiario c = cabecalho();
    folhaPedida(QStringLiteral("Conteudo"), c);
    mostraPrevia(Diario::Conteudo(c));
}

void TF_Diario::imprimeControleNotas()
{
    const CabecalhoDiario c = cabecalho();
    folhaPedida(QStringLiteral("ControleNotas"), c);
    mostraPrevia(Diario::ControleNotas(c));
}

void TF_Diario::imprimeControleDisciplina()
{
    const CabecalhoDiario c = cabecalho();
    folhaPedida(QStringLiteral("ControleDisciplina"), c);
    // with the names, a sheet per 35 students of the class in the year, each in a preview of
    // its own; no student, no sheet
    const bool comNomes = CheckBox2->isChecked();
    // Without the names the students are not read and an empty list is passed; comNomes is what
    // tells this from a class that has no students. With the names, 80 students give three sheets,
    // of 35, 35 and 10.
    auto folhas = Diario::ControleDisciplina(c, comNomes,
                                             comNomes ? Diario::alunos(db(), m_turma, c.ano) : QList<Diario::Aluno>());
    // This only forgets the previews of the previous print; it does not close their windows.
    m_previasDisciplina.clear();
    // The reference is not const because each sheet is moved out of the list into its preview;
    // folhas is not to be read after the loop.
    for (auto &folha : folhas) {
        QPrintPreviewDialog *previa = Relatorio::previa(std::move(folha), this);
        Relatorio::mostraPrevia(previa);
        m_previasDisciplina << previa;
    }
}

void TF_Diario::imprimeFrequencia()
{
    const CabecalhoDiario c = cabecalho();
    folhaPedida(QStringLiteral("Frequencia"), c);
    mostraPrevia(Diario::Frequencia(c));
}

void TF_Diario::imprimeRDiario()
{
    // the students of the class in the year, 37 to a page
    const CabecalhoDiario c = cabecalho();
    folhaPedida(QStringLiteral("rDiario"), c);
    // The list is read for the same year as the header, so page and heading agree. For 80 students
    // the pages hold 37, 37 and 6.
    mostraPrevia(Diario::rDiario(c, Diario::alunos(db(), m_turma, c.ano)));
}

// Null entries are left out, so the result may be shorter than the number of sheets that were
// previewed.
QList<QPrintPreviewDialog *> TF_Diario::previasDisciplina() const
{
    QList<QPrintPreviewDialog *> r;
    for (const auto &p : m_previasDisciplina)
        if (p)
            r << p;
    return r;
}
