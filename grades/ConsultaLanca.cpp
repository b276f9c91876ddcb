/*
 * Finds the marks not yet entered for a chosen class, shows them in a window with a summary per
 * teacher and subject, and prints the same result. ConsultarClick reads the entries, turns them
 * into m_pendencias and has mostra copy that into the two table models. ImprimirClick builds its
 * report from m_pendencias too, so the print follows the last consultation and not the choices now
 * on screen. limpa empties the result, the tables and the bar together, on each showing and before
 * each consultation.
 */
#include "ConsultaLanca.h"

#include "Contexto.h"
#include "DadosLancamento.h"
#include "Escolhas.h"
#include "ExecucaoLonga.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "ParametrosAno.h"
#include "Tela.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The order is that of the falta flags: falta[0] belongs to "DA" and falta[4] to "P". The screen
// table writes the same five headings in its own list, so a change of order has to be made in both
// places.
const char *const kComponentes[] = {"DA", "AA", "TR", "T", "P"};

// One decimal and a percent sign; the printed summary asks for thousands separators and the screen
// table does not.
QString textoMargem(double margem, bool milhares) { return Numeros::formata(margem, 1, milhares) + u'%'; }

// Read-only table that selects whole rows. The view does not own its model, so the callers give
// the model the window as parent.
QTableView *grade(QStandardItemModel *modelo, const QString &nome, QWidget *pai)
{
    auto *g = new QTableView(pai);
    g->setObjectName(nome);
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next control instead of walking through its cells.
    g->setTabKeyNavigation(false);
    g->verticalHeader()->hide();
    return g;
}

} // namespace

// Page header, columns and summary are laid out first and the rows handed over last. Each column
// finds its value by field name, so the keys put in the row maps below must equal the names given
// to the columns.
std::unique_ptr<Relatorio> RelacaoPendencias(const QSqlDatabase &db, const Pendencias &pendencias, const QString &turma)
{
    auto r = ListaImpressa::nova(QStringLiteral("RELAÇÃO DE LANÇAMENTOS PENDENTES"), db);
    auto &cab = r->cabecalhoPagina();
    // The page number item is found by its id and its fixed text replaced by a function, which
    // takes the numbers from the page being produced: page 2 of 5 reads "2 de 5". Without an item
    // of that id the header stays as it was.
    for (Relatorio::Item &it : cab.m_itens)
        if (it.m_id == QLatin1String("lbNumPagina"))   // page N of M
            it.m_texto = [](const Relatorio::Ambiente &a) {
                return QStringLiteral("%1 de %2").arg(a.pagina).arg(a.totalPaginas);
            };
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA"), {0, 14, 15, 5}).negrito();
    cab.texto(QStringLiteral("Turma"), turma, {15, 14, 100, 5});
    cab.texto(QStringLiteral("lbLegenda"), QStringLiteral("X - Nota está pendente"), {140, 14, 50, 5})
        .alinha(Qt::AlignRight);
    // The class line starts at 14 and is 5 high, so it ends at 19 and the header leaves 1 free
    // before the columns.
    cab.altura(20);
    ListaImpressa::colunas(*r, {{"CÓDIGO", "aluno", 18},
                                {"ALUNO", "nomealuno", 82},
                                {"BI", "bimestre", 8, Qt::AlignCenter},
                                {"DISCIPLINA", "ndisciplina", 52}});
    // The component name serves as both title and field name. The widths add up to 18 + 82 + 8 +
    // 52 + 5 x 6 = 190, the same as the summary's 90 + 70 + 30.
    for (const char *c : kComponentes)
        r->coluna(QLatin1String(c), QLatin1String(c), 6, Qt::AlignCenter);

    // the summary per teacher and subject, after the last row
    auto &s = r->sumario();
    s.texto(QStringLiteral("lbResumo"), QStringLiteral("RESUMO DE LANÇAMENTOS FEITOS PELOS PROFESSORES"), {0, 4, 0, 6})
        .fonte(10, true);
    s.texto(QStringLiteral("lbProfessor"), QStringLiteral("PROFESSOR"), {0, 10, 90, 5}).negrito();
    s.texto(QStringLiteral("lbDisciplina"), QStringLiteral("DISCIPLINA"), {90, 10, 70, 5}).negrito();
    s.texto(QStringLiteral("lbMargem"), QStringLiteral("MARGEM"), {160, 10, 30, 5}).negrito().alinha(Qt::AlignRight);
    s.linha(QStringLiteral("lnResumo"), {0, 15.5, r->larguraUtil(), 0});
    // The first summary row sits just under the rule drawn at 15.5 and each further one 5 lower,
    // so the third is at 26.
    double y = 16;
    for (const LinhaResumoPendencias &l : pendencias.resumo) {
        s.texto(QStringLiteral("nprofessor"), l.nprofessor, {0, y, 90, 5});
        s.texto(QStringLiteral("ndisciplinaResumo"), l.ndisciplina, {90, y, 70, 5});
        s.texto(QStringLiteral("margem"), textoMargem(l.margem(), true), {160, y, 30, 5}).alinha(Qt::AlignRight);
        y += 5;
    }

    QList<QVariantMap> linhas;
    for (const LinhaPendente &l : pendencias.linhas) {
        QVariantMap m{{QStringLiteral("aluno"), l.aluno},
                      {QStringLiteral("nomealuno"), l.nomealuno},
                      {QStringLiteral("bimestre"), l.bimestre},
                      {QStringLiteral("ndisciplina"), l.ndisciplina}};
        // An entered component gets an empty text rather than no key, so each row has a value for
        // all five columns.
        for (int i = 0; i < 5; ++i)
            m.insert(QLatin1String(kComponentes[i]), l.falta[i] ? QStringLiteral("X") : QString());
        linhas << m;
    }
    r->dados(linhas);
    return r;
}

// Builds the controls once. What depends on the working year (its label, the period buttons) is
// left to aoMostrar, which runs again on a later showing.
TF_ConsultaLanca::TF_ConsultaLanca(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_ConsultaLanca"));
    setWindowTitle(QStringLiteral("Consulta Lançamentos Pendentes"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Tela::titulo(
        QStringLiteral("CONSULTA LANÇAMENTOS DE NOTAS DE ATIVIDADES, TESTES E PROVAS (PENDENTES)"), this));
    auto *linhaAno = new QHBoxLayout;
    auto *rotuloAno = new QLabel(QStringLiteral("Ano"), this);
    m_ano = new QLabel(this);
    m_ano->setObjectName(QStringLiteral("LbAno"));
    rotuloAno->setBuddy(m_ano);
    linhaAno->addWidget(rotuloAno);
    linhaAno->addWidget(m_ano);
    linhaAno->addStretch();
    v->addLayout(linhaAno);

    Escolha = new EscolhaTurmaDisciplina(conexao, QStringLiteral("Selecione a Turma"), this,
                                         DadosLancamento::MensagemSemAtribuicao());
    BtTodas = Escolha->botaoTodas();
    v->addWidget(Escolha);

    auto *opcoes = new QHBoxLayout;
    Periodo = new EscolhaPeriodo(QStringLiteral("Unidade/Trimestre "), 5, this);
    opcoes->addWidget(Periodo);
    CheckSemLancamento = new QCheckBox(QStringLiteral("Alunos sem nenhum lançamento no bimestre"), this);
    CheckSemLancamento->setObjectName(QStringLiteral("CheckSemLancamento"));
    opcoes->addWidget(CheckSemLancamento);
    opcoes->addStretch();
    v->addLayout(opcoes);

    auto *botoes = new QHBoxLayout;
    BtConsultar = new QPushButton(QStringLiteral("Consultar"), this);
    BtConsultar->setObjectName(QStringLiteral("BtConsultar"));
    BtConsultar->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BtImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    botoes->addWidget(new QLabel(QStringLiteral("X - Indica que não foi lançada a nota"), this));
    botoes->addStretch();
    // Keeps Enter, typed in a field of a dialog, from pressing one of these buttons.
    for (QPushButton *b : {BtConsultar, BtImprimir, BtFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);

    // Four columns identify the entry and five hold the components; mostra has to append nine
    // items in this order.
    ModeloPendentes = new QStandardItemModel(0, 9, this);
    ModeloPendentes->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"),
                                                QStringLiteral("Bimestre"), QStringLiteral("Disciplina"),
                                                QStringLiteral("DA"), QStringLiteral("AA"), QStringLiteral("TR"),
                                                QStringLiteral("T"), QStringLiteral("P")});
    GradePendentes = grade(ModeloPendentes, QStringLiteral("GradePendentes"), this);
    GradePendentes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Spare height is shared three to one between the pending list and the summary.
    v->addWidget(GradePendentes, 3);

    auto *rotuloResumo = new QHBoxLayout;
    auto *resumo = new QLabel(QStringLiteral("RESUMO "), this);
    rotuloResumo->addWidget(resumo);
    rotuloResumo->addStretch();
    rotuloResumo->addWidget(new QLabel(QStringLiteral("Margem = % de lançamentos"), this));
    v->addLayout(rotuloResumo);
    ModeloResumo = new QStandardItemModel(0, 3, this);
    ModeloResumo->setHorizontalHeaderLabels(
        {QStringLiteral("Professor"), QStringLiteral("Disciplina"), QStringLiteral("Margem")});
    GradeResumo = grade(ModeloResumo, QStringLiteral("GradeResumo"), this);
    GradeResumo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GradeResumo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    resumo->setBuddy(GradeResumo);
    v->addWidget(GradeResumo, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    v->addWidget(ProgressBar1);

    connect(BtConsultar, &QPushButton::clicked, this, &TF_ConsultaLanca::ConsultarClick);
    connect(BtImprimir, &QPushButton::clicked, this, &TF_ConsultaLanca::ImprimirClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 670);
}

// Prepares the window for the current base year. The old "Todas" button is deleted before the
// period buttons are set up again, so it can be added after them and never twice; on the first
// showing the pointer is still null and the delete does nothing.
void TF_ConsultaLanca::aoMostrar()
{
    const int ano = Contexto().AnoBase;
    m_ano->setText(QString::number(ano));
    // "1" to n, then "Todas", the first item chosen
    delete RbTodas;
    Periodo->monta(db(), ano);
    RbTodas = new QRadioButton(QStringLiteral("Todas"), Periodo);
    RbTodas->setObjectName(QStringLiteral("UnidadeTodas"));
    // Id 0 marks "Todas", apart from the numbered periods that start at 1.
    Periodo->Grupo->addButton(RbTodas, 0);
    Periodo->layout()->addWidget(RbTodas);
    if (Periodo->itens() == 1)
        RbTodas->setChecked(true);
    Escolha->todasDisciplinas();
    // A result from an earlier showing may belong to another year, so it is dropped.
    limpa();
}

void TF_ConsultaLanca::limpa()
{
    m_pendencias = {};
    m_turmaLista.clear();
    // Removing the rows keeps the column headings, which clearing the whole model would lose.
    ModeloPendentes->removeRows(0, ModeloPendentes->rowCount());
    ModeloResumo->removeRows(0, ModeloResumo->rowCount());
    ProgressBar1->setValue(0);
}

// The choices are checked before anything is cleared, so a missing class or subject leaves the
// previous result on screen. Once past the checks the old result is gone, and a run that cannot
// start or fails to read leaves empty tables and nothing to print.
bool TF_ConsultaLanca::ConsultarClick()
{
    // Both the class code and the visible text are required, so neither one left over without the
    // other is accepted.
    if (Escolha->turma().isEmpty() || Escolha->EditTurma->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a turma!"), this);
        return false;
    }
    if (Escolha->EditDisciplina->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a disciplina!"), this);
        return false;
    }
    limpa();
    // Lives until the method returns, and so spans the reading, the calculation and the filling of
    // the tables.
    ExecucaoLonga execucao(QStringLiteral("TF_ConsultaLanca"), this, {BtConsultar, BtImprimir, BtFechar},
                           QStringLiteral("Aguarde, consultando os lançamentos pendentes..."));
    if (!execucao.iniciada())
        return false;
    const int ano = Contexto().AnoBase;
    // The text shown decides: when it starts with "Todas" the subject code is passed empty,
    // whatever code the selector holds.
    const QString disciplina =
        Escolha->EditDisciplina->text().startsWith(QLatin1String("Todas")) ? QString() : Escolha->disciplina();
    OpcoesPendencias opcoes;
    opcoes.bimestre = Periodo->periodo();   // 0: "Todas"
    // every bimester: those of the year (the first four when the year has no settings or
    // no known number of periods)
    int n = periodosDoAno(db(), ano, 4);
    if (n <= 0)
        n = 4;
    // Filled from 1 even when a single period is chosen; a year with three periods gives 1, 2, 3.
    for (int k = 1; k <= n; ++k)
        opcoes.cobertos << k;
    opcoes.soSemLancamento = CheckSemLancamento->isChecked();
    bool ok = false;
    QString erro;
    const DadosLancamento::LeituraPendencias lido =
        DadosLancamento::lePendencias(db(), ano, Escolha->turma(), disciplina, opcoes.bimestre,
                                      RestricaoProfessor::doUsuario(ano), &ok, &erro);
    if (!ok) {
        Mensagens::erro(erro, this);
        return false;
    }
    QProgressBar *barra = ProgressBar1;
    // The maximum is kept at 1 or more because a bar with the range 0 to 0 turns into a busy
    // indicator, and the value is capped because one beyond the maximum would be ignored. With a
    // total of 0 the bar gets maximum 1 and value 0.
    m_pendencias = MontaPendencias(lido, opcoes, execucao.progresso([barra](const QString &, int feito, int total) {
        barra->setMaximum(qMax(1, total));
        barra->setValue(qMin(feito, total));
    }));
    // Kept with the result, so the print names the class consulted even if another is chosen
    // afterwards.
    m_turmaLista = Escolha->EditTurma->text();
    mostra();
    return true;
}

// Only appends rows, so it relies on limpa having run before. The models take ownership of the
// items.
void TF_ConsultaLanca::mostra()
{
    auto item = [](const QString &t, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *i = new QStandardItem(t);
        i->setTextAlignment(a);
        return i;
    };
    for (const LinhaPendente &l : std::as_const(m_pendencias.linhas)) {
        QList<QStandardItem *> linha{item(l.aluno), item(l.nomealuno), item(QString::number(l.bimestre), Qt::AlignCenter),
                                     item(l.ndisciplina)};
        // Fills columns 4 to 8 in the order of falta.
        for (bool f : l.falta)
            linha << item(f ? QStringLiteral("X") : QString(), Qt::AlignCenter);
        ModeloPendentes->appendRow(linha);
    }
    for (const LinhaResumoPendencias &l : std::as_const(m_pendencias.resumo))
        ModeloResumo->appendRow({item(l.nprofessor), item(l.ndisciplina),
                                 item(textoMargem(l.margem(), false), Qt::AlignRight | Qt::AlignVCenter)});
}

bool TF_ConsultaLanca::ImprimirClick()
{
    // Only the pending lines count: a result with summary rows but nothing pending is refused as
    // well.
    if (m_pendencias.linhas.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Pendência não gerada ou inexistente!"), this);
        return false;
    }
    auto r = RelacaoPendencias(db(), m_pendencias, m_turmaLista);
    // When set, the callback takes ownership of the report and no preview opens.
    if (aoImprimir) {
        aoImprimir(std::move(r));
        return true;
    }
    mostraPrevia(Relatorio::previa(std::move(r), this));
    return true;
}
