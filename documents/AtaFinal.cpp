/*
 * Produces the final-results minutes of one class and year in three forms: an analytic print, a
 * synthetic print and a spreadsheet. The analytic print and the export share montaTabela, which
 * builds the results table, copies it to the data module's temp1 and fills the heading; the
 * synthetic print reads just the enrolled students. Choosing a class must come first, since it
 * loads the grade description and the wording that the heading uses. temp1 is shared with the rest
 * of the program, so the window empties it when shown and when destroyed.
 */
#include "AtaFinal.h"

#include "Contexto.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "Escolhas.h"
#include "ExecucaoLonga.h"
#include "ExportaAtaFinal.h"
#include "ImpressaoAtaFinal.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "MontaAtaFinal.h"
#include "Relatorio.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Used by the analytic and the synthetic paths, so both give the same notice for a class without
// students.
const QString SemAlunos = QStringLiteral("Não existem alunos matrículados nesta turma!");

// Two choices in a framed box, the box named for the group.
QButtonGroup *opcoes(QWidget *pai, QBoxLayout *onde, const QString &titulo, const QString &nome,
                     const QStringList &itens, int marcado)
{
    auto *caixa = new QGroupBox(titulo, pai);
    // The box and the group carry the same object name, so a lookup by name must also state the
    // type to tell them apart.
    caixa->setObjectName(nome);
    auto *l = new QHBoxLayout(caixa);
    auto *grupo = new QButtonGroup(caixa);
    grupo->setObjectName(nome);
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QRadioButton(itens[i], caixa);
        // The title is trimmed because "Relação " ends in a blank: the accessible name becomes
        // "Relação: Sintética".
        b->setAccessibleName(titulo.trimmed() + QStringLiteral(": ") + itens[i]);
        // The position in itens becomes the button's id, which is later compared with the class
        // constants: "Sim" is 0 and "Não" is 1. Reordering the texts without the constants would
        // swap their meaning.
        grupo->addButton(b, i);
        l->addWidget(b);
    }
    // marcado must be a position in itens: button() returns null for an unknown id, and the call
    // goes straight through it.
    grupo->button(marcado)->setChecked(true);
    onde->addWidget(caixa);
    return grupo;
}

// The main data module's results table: emptied, or filled with the first twelve columns of
// the minutes, as other parts of the program read it.
void temp1(const TabelaAtaFinal *tabela)
{
    if (!Dm_Base || !Dm_Base->temp1)
        return;
    TabelaMemoria &t = *Dm_Base->temp1;
    // Closing and reopening comes before the test of tabela, so a null pointer empties the table
    // and stops there.
    t.Close();
    t.Open();
    if (!tabela)
        return;
    for (const LinhaAtaFinal &l : tabela->linhas) {
        if (!t.Append())
            return;
        t.FieldByName(QStringLiteral("Aluno1")).setAsString(l.aluno);
        // Fields count from 1 and cells from 0: cell 0 goes to Disc1_1 and cell 11 to Disc12_1. A
        // row of 9 cells stops at Disc9_1; of a row of 15, the last three stay out of temp1 but
        // remain in m_tabela.
        for (int k = 1; k <= 12 && k <= l.celulas.size(); ++k)
            t.FieldByName(QStringLiteral("Disc%1_1").arg(k)).setAsString(l.celulas[k - 1]);
        t.FieldByName(QStringLiteral("Resultado")).setAsString(l.resultado);
        t.Post();
    }
}

} // namespace

TF_AtaFinal::TF_AtaFinal(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_AtaFinal"));
    setWindowTitle(QStringLiteral("Ata dos Resultados Finais"));
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    _anobase = new QSpinBox(this);
    _anobase->setObjectName(QStringLiteral("_anobase"));
    _anobase->setRange(2000, 2100);
    auto *rotuloAno = new QLabel(QStringLiteral("Ano referência"), this);
    rotuloAno->setBuddy(_anobase);
    g->addWidget(rotuloAno, 0, 0);
    g->addWidget(_anobase, 0, 1, Qt::AlignLeft);
    // the classes open in the reference year; a search closed without a choice keeps the class
    Turma = CampoTurma(
        conexao, [this] { return _anobase->value(); }, this, false);
    LinhaDeBusca(g, 1, QStringLiteral("Selecione a Turma"), Turma, QStringLiteral("Edit1"));
    // Edit1 and SpeedButton1 are the search field's own controls under a second name, not new
    // widgets, so they live no longer than Turma does.
    Edit1 = Turma->Edit;
    SpeedButton1 = Turma->BtBusca;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    Data1 = new TXDBDateEdit(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    auto *rotuloData = new QLabel(QStringLiteral("Data para o relatório"), this);
    rotuloData->setBuddy(Data1);
    g->addWidget(rotuloData, 2, 0);
    g->addWidget(Data1, 2, 1, Qt::AlignLeft);
    raiz->addLayout(g);
    auto *nota = new QLabel(QStringLiteral("A ata de resultados irá considerar alunos matrículados na turma."), this);
    nota->setObjectName(QStringLiteral("Label5"));
    nota->setWordWrap(true);
    raiz->addWidget(nota);

    auto *linhaOpcoes = new QHBoxLayout;
    RadioGroup1 = opcoes(this, linhaOpcoes, QStringLiteral("Continuum curricular"), QStringLiteral("RadioGroup1"),
                         {QStringLiteral("Sim"), QStringLiteral("Não")}, Nao);
    RadioGroup2 = opcoes(this, linhaOpcoes, QStringLiteral("Relação "), QStringLiteral("RadioGroup2"),
                         {QStringLiteral("Sintética"), QStringLiteral("Analítica")}, Analitica);
    raiz->addLayout(linhaOpcoes);
    auto *linhaSerie = new QGridLayout;
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto *rotuloSerie = new QLabel(QStringLiteral("Descrição da série"), this);
    rotuloSerie->setBuddy(Edit2);
    linhaSerie->addWidget(rotuloSerie, 0, 0);
    linhaSerie->addWidget(Edit2, 0, 1);
    raiz->addLayout(linhaSerie);

    Label2 = new QLabel(QStringLiteral("Aguarde. Gerando Relatório..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Progresso1 = new QProgressBar(this);
    Progresso1->setObjectName(QStringLiteral("Progresso1"));
    Progresso1->setAccessibleName(QStringLiteral("Progresso"));
    // Both stay hidden until montaTabela shows them for the length of a run.
    Label2->hide();
    Progresso1->hide();
    raiz->addWidget(Label2);
    raiz->addWidget(Progresso1);
    raiz->addStretch(1);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    Bt1 = new QPushButton(QStringLiteral("Imprimir"), this);
    Bt1->setObjectName(QStringLiteral("Bt1"));
    Bt1->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BitBtn1 = new QPushButton(QStringLiteral("Exportar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    for (QPushButton *b : {Bt1, BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);
    resize(560, 330);

    // DescricaoGrau is loaded here and nowhere else, so it belongs to the class last chosen. The
    // new name also replaces the wording in Edit2, with whatever was typed there.
    connect(Turma, &TCampoBusca::escolhido, this, [this] {
        DescricaoGrau = AtaFinal::grauTurma(db(), Turma->codigo());
        RadioGroup1Click();
    });
    // idClicked comes from a click, not from setChecked, so the initial mark set by opcoes does
    // not run the handler.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(Bt1, &QPushButton::clicked, this, &TF_AtaFinal::Bt1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_AtaFinal::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

// temp1 belongs to the data module, not to this window; without this its readers would still find
// the rows of the last class.
TF_AtaFinal::~TF_AtaFinal() { temp1(nullptr); }

QString TF_AtaFinal::codigoTurma() const { return Turma->codigo(); }

// Date, table and year start afresh at each showing, while the class, its wording and the two
// choices stay as they were left.
void TF_AtaFinal::aoMostrar()
{
    Data1->setData(QDate::currentDate());
    m_tabela = {};
    temp1(nullptr);
    _anobase->setValue(Contexto().AnoBase);
}

void TF_AtaFinal::RadioGroup1Click()
{
    // Rebuilds the text from the class's name, so switching back and forth does not pile up
    // prefixes. For class "5A", "Sim" gives "continuun curricular 2020/2021 - 5A" and "Não" gives
    // "5A".
    Edit2->setText(RadioGroup1->checkedId() == Sim ? QStringLiteral("continuun curricular 2020/2021 - ") + Edit1->text()
                                                   : Edit1->text());
}

void TF_AtaFinal::falhou(const QString &erro)
{
    Mensagens::erro(QStringLiteral("Não foi possivel gerar o relatório") + QStringLiteral("\n") + erro, this);
}

bool TF_AtaFinal::montaTabela(CabecalhoAtaFinal *cabecalho)
{
    // Read once, so that the table, the shift and the heading use the same year.
    const int ano = _anobase->value();
    QString erro;
    {
        // The inner block ends the life of execucao before any message below is shown. When the
        // run does not start, m_tabela keeps the previous result.
        ExecucaoLonga execucao(objectName(), this, {Bt1, BitBtn1}, QStringLiteral("Aguarde. Gerando Relatório..."));
        if (!execucao.iniciada())
            return false;
        Label2->show();
        Progresso1->setValue(0);
        Progresso1->show();
        m_tabela = AtaFinal::monta(db(), Turma->codigo(), ano, &erro,
                                   execucao.progresso([this](const QString &, int feito, int total) {
                                       // A maximum of 0 would turn the bar into Qt's busy
                                       // indicator, so a total of 0 counts as 1.
                                       Progresso1->setMaximum(std::max(total, 1));
                                       Progresso1->setValue(feito);
                                   }));
        // Copied before the outcome is tested, so a failed run does not leave the previous class's
        // rows in temp1.
        temp1(&m_tabela);
        Progresso1->setValue(0);
        Label2->hide();
        Progresso1->hide();
    }
    // Tested before the empty table: a failed read may also bring no rows, and would then be
    // reported as a class without students.
    if (!erro.isEmpty()) {
        falhou(erro);
        return false;
    }
    if (m_tabela.linhas.isEmpty()) {
        Mensagens::avisa(SemAlunos, this);
        return false;
    }
    // an emptied date: today's
    cabecalho->data = Data1->Data().isValid() ? Data1->Data() : QDate::currentDate();
    // The heading takes the editable wording, not the class's name in Edit1, so the user's changes
    // reach the minutes.
    cabecalho->turma = Edit2->text();
    cabecalho->grau = DescricaoGrau;
    cabecalho->turno = AtaFinal::turnoTurma(db(), Turma->codigo(), ano);
    cabecalho->anoReferencia = ano;
    return true;
}

std::unique_ptr<LoteRelatorios> TF_AtaFinal::montaAnalitica()
{
    CabecalhoAtaFinal c;
    if (!montaTabela(&c))
        return nullptr;
    m_abertura = fraseAberturaAtaFinal(c, false);
    return AtaFinal::analitica(db(), m_tabela, m_abertura);
}

// Does not look at RadioGroup2: the export uses the analytic table even while "Sintética" is
// marked.
bool TF_AtaFinal::BitBtn1Click()
{
    CabecalhoAtaFinal c;
    if (!montaTabela(&c))
        return false;
    QString erro;
    const QString secretario = ListaImpressa::escola(db()).valor(QStringLiteral("Secretario")).toString();
    if (exportaAtaFinal(m_tabela, c, secretario, &erro, this))
        return true;
    falhou(erro);
    return false;
}

// Does not pass through montaTabela, so m_tabela, m_abertura and temp1 stay as the last analytic
// run left them. The heading uses the class's name from Edit1; neither the date nor the wording in
// Edit2 plays a part.
std::unique_ptr<Relatorio> TF_AtaFinal::montaSintetica()
{
    const int ano = _anobase->value();
    QString erro;
    const QList<QVariantMap> alunos = AtaFinal::alunosMatriculados(db(), Turma->codigo(), ano, &erro);
    if (!erro.isEmpty()) {
        falhou(erro);
        return nullptr;
    }
    if (alunos.isEmpty()) {
        Mensagens::avisa(SemAlunos, this);
        return nullptr;
    }
    return AtaFinal::sintetica(db(), ano, Edit1->text(), AtaFinal::turnoTurma(db(), Turma->codigo(), ano), alunos);
}

void TF_AtaFinal::Bt1Click()
{
    // A null result ends the click without a preview; otherwise ownership of the document moves to
    // mostraPrevia.
    if (RadioGroup2->checkedId() == Analitica) {
        if (std::unique_ptr<LoteRelatorios> lote = montaAnalitica())
            mostraPrevia(std::move(lote));
    } else if (std::unique_ptr<Relatorio> r = montaSintetica()) {
        mostraPrevia(std::move(r));
    }
}
