/*
 * Builds the remote-teaching report card and runs the window that prints it for the classes
 * ticked. linhaImpressa turns a subject into text fields named by column and bimester, such as DA1
 * or RB5, and BoletimRendimento creates the cells under the same names by walking the same column
 * table, which keeps data and layout in step. The window fills its class list in aoMostrar;
 * ImprimirClick then reads one class at a time, adds a card per student to a batch and passes the
 * batch on only when the run ended without an error or interruption.
 */
#include "BoletimRemoto.h"

#include "Contexto.h"
#include "DadosNotas.h"
#include "ExecucaoLonga.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("RENDIMENTO NAS ATIVIDADES PEDAGÓGICAS NÃO PRESENCIAIS (APNPs)");
const QString kLegenda = QStringLiteral(
    "LEGENDA:    [DA] Devolutivas das Atividades    [AA] Atividade Avaliativa   [TR] Trabalho    [T] Teste    "
    "[P] Prova    [TP] Total de Pontos    [MF] Média Final    [RF]  Recuperação Final");

// The columns of a bimester as the card prints them, with the component each shows
// (position in LinhaRendimento::Componentes).
struct ColunaCartao
{
    const char *nome;
    int componente;   // -1: the bimester's sum
};
// The printed order differs from the order of the components: TR is component 2 but stands before
// AA, component 1. Adding a column here also means widening the bimester head, which counts six
// cells.
constexpr ColunaCartao kColunas[] = {{"DA", 0}, {"TR", 2}, {"AA", 1}, {"T", 3}, {"P", 4}, {"RB", -1}};

constexpr double kNome = 49;      // "COMPONENTE CURRICULAR"
// The grid has 5 bimesters of 6 cells and 3 totals, 33 in all, so its width is 49 + 33 * 6.8 =
// 273.4. A change to either width must still fit the landscape page.
constexpr double kCelula = 6.8;   // every number column

QString umaCasa(qint64 centesimos) { return Numeros::textoCentesimos(centesimos, 1); }

QVariantMap linhaImpressa(const LinhaRendimento &l)
{
    QVariantMap m{{QStringLiteral("Disciplina"), l.disciplina},
                  {QStringLiteral("TP"), umaCasa(l.tp())},
                  {QStringLiteral("MF"), umaCasa(l.mfDecimos() * 10)},
                  {QStringLiteral("RF"), QString()}};
    for (int k = 1; k <= 5; ++k) {
        // The list counts from 0, while rb() and the field names count from 1.
        const auto &b = l.bimestres[k - 1];
        for (const ColunaCartao &c : kColunas) {
            QString t;
            // The sum is handled first because its -1 is no valid position among the components. A
            // bimester or component without a value leaves the text empty, so the card shows a
            // blank cell and not a zero.
            if (c.componente < 0) {
                if (const auto rb = l.rb(k))
                    t = umaCasa(*rb);
            } else if (b && (*b)[c.componente]) {
                t = umaCasa(*(*b)[c.componente]);
            }
            m.insert(QLatin1String(c.nome) + QString::number(k), t);
        }
    }
    return m;
}

} // namespace

std::unique_ptr<Relatorio> BoletimRendimento(const CabecalhoRendimento &cabecalho, const QList<LinhaRendimento> &linhas)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Rendimento das Atividades Pedagógicas"));
    r->paisagem();
    // Read after the change to landscape, as the title, the class and the right-hand signature are
    // placed from this width.
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    cab.imagem(QStringLiteral("Image1"), cabecalho.figura, {0, 0, 22, 20}).alinha(Qt::AlignLeft | Qt::AlignTop);
    // Starting at 24 and ending 24 before the right edge keeps the title centred on the page
    // although the logo stands only on the left.
    cab.texto(QStringLiteral("lbTitulo"), kTitulo, {24, 2, w - 48, 7}).fonte(12, true).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbAno"), QStringLiteral("ANO"), {24, 11, 10, 5}).fonte(9, true);
    cab.texto(QStringLiteral("Ano"), QString::number(cabecalho.ano), {34, 11, 20, 5}).fonte(9);
    cab.texto(QStringLiteral("lbAluno"), QStringLiteral("ALUNO:"), {24, 16, 14, 5}).fonte(9, true);
    cab.texto(QStringLiteral("Aluno"), cabecalho.aluno, {38, 16, 130, 5}).fonte(9);
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("SÉRIE/TURMA:"), {170, 16, 25, 5}).fonte(9, true);
    cab.texto(QStringLiteral("Turma"), cabecalho.turma, {195, 16, w - 195, 5}).fonte(9);
    cab.altura(24);

    auto &col = r->colunas();
    col.texto(QStringLiteral("lbComponente"), QStringLiteral("COMPONENTE CURRICULAR"), {0, 0, kNome, 10})
        .fonte(7, true)
        .alinha(Qt::AlignCenter)
        .borda();
    auto &det = r->detalhe();
    det.campo(QStringLiteral("Disciplina"), QStringLiteral("Disciplina"), {0, 0, kNome, 5}).fonte(7).borda();
    // The left edge of the next column, moved on by each call of celula. The order of the calls is
    // therefore the order of the columns on the page.
    double x = kNome;
    // Places the head and the data field at the same x, so the two bands cannot drift apart.
    auto celula = [&](const QString &id, const QString &titulo, double y, double altura) {
        col.texto(QStringLiteral("lb") + id, titulo, {x, y, kCelula, altura}).fonte(6.5, true).alinha(Qt::AlignCenter).borda();
        det.campo(id, id, {x, 0, kCelula, 5}).fonte(6.5).alinha(Qt::AlignRight | Qt::AlignVCenter).borda();
        x += kCelula;
    };
    for (int k = 1; k <= 5; ++k) {
        // Drawn before the loop below moves x, so the head starts over its own first cell and
        // spans the six that follow.
        col.texto(QStringLiteral("lbBimestre%1").arg(k), QStringLiteral("%1º BIMESTRE").arg(k), {x, 0, 6 * kCelula, 5})
            .fonte(7, true)
            .alinha(Qt::AlignCenter)
            .borda();
        for (const ColunaCartao &c : kColunas)
            celula(QLatin1String(c.nome) + QString::number(k), QLatin1String(c.nome), 5, 5);
    }
    // The totals have no bimester above them, so their heads take the full 10 that the others
    // split into 5 and 5.
    for (const char *total : {"TP", "MF", "RF"})
        celula(QLatin1String(total), QLatin1String(total), 0, 10);

    auto &fim = r->sumario();
    fim.linha(QStringLiteral("lnGestor"), {10, 22, 90, 0});
    fim.texto(QStringLiteral("lbGestor"), QStringLiteral("GESTOR(A)/COORDENADOR DA UNIDADE"), {10, 23, 90, 5})
        .fonte(8, true)
        .alinha(Qt::AlignCenter);
    fim.linha(QStringLiteral("lnProfessor"), {w - 100, 22, 90, 0});
    fim.texto(QStringLiteral("lbProfessor"), QStringLiteral("PROFESSOR:"), {w - 100, 23, 90, 5}).fonte(8, true);
    fim.texto(QStringLiteral("lbLegenda"), kLegenda, {0, 32, 0, 5}).fonte(7);

    QList<QVariantMap> dados;
    for (const LinhaRendimento &l : linhas)
        dados << linhaImpressa(l);
    r->dados(dados);
    return r;
}

TF_Rendimento::TF_Rendimento(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Rendimento"));
    setWindowTitle(QStringLiteral("Rendimento das Atividades Pedagógicas"));
    auto *v = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Selecione a(s) Turma(s)  (somente alunos matriculados)"), this);
    ListaTurmas = new QListWidget(this);
    ListaTurmas->setObjectName(QStringLiteral("ListaTurmas"));
    rotulo->setBuddy(ListaTurmas);
    v->addWidget(rotulo);
    v->addWidget(ListaTurmas, 1);
    v->addWidget(new QLabel(QStringLiteral("Digite <ESC> Para interromper a impressão"), this));
    auto *h = new QHBoxLayout;
    h->addStretch();
    BtImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtFecha = new QPushButton(QStringLiteral("Fecha"), this);
    BtFecha->setObjectName(QStringLiteral("BtFecha"));
    BtFecha->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    for (QPushButton *b : {BtImprimir, BtFecha}) {
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter in the class
        // list would then start the printing.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(BtImprimir, &QPushButton::clicked, this, &TF_Rendimento::ImprimirClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
    resize(480, 420);
}

void TF_Rendimento::aoMostrar()
{
    // The list is rebuilt from the database, so earlier ticks are lost and every class starts
    // unticked.
    ListaTurmas->clear();
    bool ok = false;
    for (const auto &[codigo, descricao] : DadosNotas::turmasDoAno(db(), Contexto().AnoBase, &ok)) {
        auto *item = new QListWidgetItem(descricao, ListaTurmas);
        // ImprimirClick and marcaTurma identify a class by this code; the description is only what
        // the user sees.
        item->setData(Qt::UserRole, codigo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Tells a failed read from a year without classes, which also leaves the list empty but is no
    // error.
    if (!ok)
        Mensagens::erro(QStringLiteral("Não foi possível ler as turmas do ano."), this);
    ListaTurmas->setFocus();
    if (ListaTurmas->count() > 0)
        ListaTurmas->setCurrentRow(0);
}

void TF_Rendimento::marcaTurma(const QString &codigo, bool marcada)
{
    // The code must match exactly, case included. An unknown code changes nothing.
    for (int i = 0; i < ListaTurmas->count(); ++i)
        if (ListaTurmas->item(i)->data(Qt::UserRole).toString() == codigo)
            ListaTurmas->item(i)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

bool TF_Rendimento::ImprimirClick()
{
    QStringList turmas;
    for (int i = 0; i < ListaTurmas->count(); ++i)
        if (ListaTurmas->item(i)->checkState() == Qt::Checked)
            turmas << ListaTurmas->item(i)->data(Qt::UserRole).toString();
    if (turmas.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione uma Turma"), this);
        return false;
    }
    const int ano = Contexto().AnoBase;
    auto lote = std::make_unique<LoteRelatorios>(QStringLiteral("Rendimento das Atividades Pedagógicas"));
    bool interrompida = false;
    {
        // The block limits the life of the long run: it is over before the interruption message or
        // the preview below appears.
        ExecucaoLonga execucao(QStringLiteral("TF_Rendimento"), this, {BtImprimir, BtFecha},
                               QStringLiteral("Aguarde, montando os boletins..."));
        if (!execucao.iniciada())
            return false;
        execucao.permiteInterromper();
        const Progresso progresso = execucao.progresso();
        CabecalhoRendimento cab;
        cab.ano = ano;
        cab.figura = ListaImpressa::escola(db()).logo;
        for (const QString &turma : std::as_const(turmas)) {
            bool achou = false;
            cab.turma = DadosNotas::descricaoTurma(db(), turma, &achou);
            if (!achou)
                continue;   // the class left the register since the list was made
            bool ok = false;
            QString erro;
            const DadosLancamento::LeituraRendimento lido = DadosLancamento::leRendimento(db(), ano, turma, &ok, &erro);
            // One failed read gives up the whole print: the batch is dropped together with the
            // cards already made for earlier classes.
            if (!ok) {
                Mensagens::erro(erro, this);
                return false;
            }
            // A class without a curriculum only causes a warning, and the run goes on with the
            // next one.
            if (lido.disciplinas.isEmpty()) {
                Mensagens::avisa(QStringLiteral("Grade curricular da turma ") + cab.turma
                                     + QStringLiteral(" não foi montada!"),
                                 this);
                continue;
            }
            // The rows of the whole class are worked out once and then picked by student code. A
            // student without an entry gets an empty list, and so a card with its heading but no
            // subjects.
            const auto linhas = LinhasRendimento(lido);
            for (int i = 0; i < lido.alunos.size() && !interrompida; ++i) {
                const auto &[codigo, nome] = lido.alunos[i];
                informa(progresso, cab.turma + QStringLiteral(": ") + nome, i, int(lido.alunos.size()));
                // Escape asked between two students stops the run here
                interrompida = execucao.interrompida();
                if (interrompida)
                    break;
                // The heading is shared by the run: year and logo are set once, the class per
                // class and the name here, so the name must be set before the card is built.
                cab.aluno = nome;
                lote->adiciona(BoletimRendimento(cab, linhas.value(codigo)));
                // An interruption asked for here is noticed before the next student. After the
                // last card of the last class nothing checks it any more, and the run counts as
                // complete.
                if (aposBoletim)
                    aposBoletim();
            }
            if (interrompida)
                break;
        }
    }
    if (interrompida) {
        Mensagens::avisa(QStringLiteral("Impressão interrompida! Foram montados %1 boletins antes da interrupção e "
                                        "nenhum foi visualizado.")
                             .arg(lote->documentos()),
                         this);
        return false;
    }
    // Reached when each chosen class was skipped or had no students; there is nothing to preview.
    if (lote->documentos() == 0)
        return false;
    // The batch is moved into whichever receiver is used, so 'lote' must not be touched after
    // either hand-over.
    if (aoImprimir) {
        aoImprimir(std::move(lote));
        return true;
    }
    mostraPrevia(LoteRelatorios::previa(std::move(lote), this));
    return true;
}
