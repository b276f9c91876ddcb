/*
 * Asks for a period and previews the medical certificates found in it. The button handler calls
 * FiltraAtestados(), which checks the dates, reads the rows under the user's restriction and hands
 * them to RelacaoAtestados(), a free function that only lays out the report and needs no window. A
 * null report means that the user has already been told why, so the handler just stops.
 * F_ListAtestados points to the window created last, until that window is destroyed.
 */
#include "ListAtestados.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "DadosAtestados.h"
#include "EditData.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_ListAtestados *F_ListAtestados = nullptr;

std::unique_ptr<Relatorio> RelacaoAtestados(const QString &periodo, const QList<QVariantMap> &atestados)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Relatório de Atestados Médicos"));
    // Orientation and margins are set before larguraUtil() is read, because every width and
    // right-hand position below is worked out from it.
    r->paisagem();
    r->margens(6.35, 6.35, 6.35, 6.35);
    r->semRegistrosImprime();
    const double w = r->larguraUtil();
    auto &c = r->cabecalhoPagina();
    c.texto(QStringLiteral("lbTitulo"), QStringLiteral("RELAÇÃO DE ATESTADOS"), {0, 0, w, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    c.pagina(QStringLiteral("lbPagina"), {w - 40, 0, 40, 4}).fonte(7).alinha(Qt::AlignRight);
    c.texto(QStringLiteral("ppLabel2"), periodo, {0, 8, w, 5}).fonte(9);
    c.linha(QStringLiteral("lnCabecalho1"), {0, 14, w, 0});
    struct Coluna
    {
        // Caption and field name of a column; the field name is also the key looked up in each
        // row's map.
        const char *titulo, *campo;
        // 0 means the rest of the line.
        double largura;
        Qt::Alignment alinha;
    };
    const Coluna colunas[] = {
        {"ALUNO(A)", "nome", 75, Qt::AlignLeft},     {"CÓDIGO", "aluno", 17, Qt::AlignLeft},
        {"TURMA", "turma", 52, Qt::AlignLeft},       {"DATA", "data", 22, Qt::AlignHCenter},
        {"Nº DIAS", "dias", 15, Qt::AlignRight},     {"DT RETORNO", "dataretorno", 24, Qt::AlignHCenter},
        {"DESCRIÇÃO", "descricao", 0, Qt::AlignLeft}};
    double x = 0;
    for (const Coluna &k : colunas) {
        // The six fixed widths add up to 205, so descricao starts at x = 205 and takes w - 205.
        // The column with width 0 has to stay last: one placed after it would start at the right
        // edge.
        const double largura = k.largura > 0 ? k.largura : w - x;
        const QString campo = QLatin1String(k.campo);
        // The captions hold accented letters and are decoded as UTF-8; the field names are plain
        // ASCII. Drawing each item 1 narrower than its column keeps neighbouring texts apart.
        c.texto(QStringLiteral("cab_") + campo, QString::fromUtf8(k.titulo), {x, 14.5, largura - 1, 4.5})
            .fonte(7, true)
            .alinha(k.alinha | Qt::AlignVCenter);
        // Same x, width and alignment as the caption, so that the values stand under it.
        r->detalhe()
            .campo(campo, campo, {x, 0.5, largura - 1, 5})
            .fonte(campo == QLatin1String("descricao") ? 9 : 8)
            .alinha(k.alinha | Qt::AlignVCenter);
        x += largura;
    }
    c.linha(QStringLiteral("lnCabecalho2"), {0, 19.5, w, 0});
    // The text of a row ends at 5.5, its rule lies at 6 and the row closes at 6.5.
    r->detalhe().linha(QStringLiteral("lnAtestado"), {0, 6, w, 0});
    r->detalhe().altura(6.5);
    r->dados(atestados);
    return r;
}

TF_ListAtestados::TF_ListAtestados(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_ListAtestados"));
    setWindowTitle(QStringLiteral("Relatório de Atestados Médicos"));
    auto *l = new QVBoxLayout(this);
    auto *periodo = new QHBoxLayout;
    DateEdit1 = new TXDBDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new TXDBDateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    auto *rotulo = new QLabel(QStringLiteral("Período"), this);
    rotulo->setBuddy(DateEdit1);
    auto *ate = new QLabel(QStringLiteral("até"), this);
    ate->setBuddy(DateEdit2);
    periodo->addWidget(rotulo);
    periodo->addWidget(DateEdit1);
    periodo->addWidget(ate);
    periodo->addWidget(DateEdit2);
    periodo->addStretch(1);
    l->addLayout(periodo);
    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BitBtn1 = BotaoBarra(this, barra, QStringLiteral("Imprimir"), QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BtSair = BotaoBarra(this, barra, QStringLiteral("Fecha"), QStringLiteral("BtSair"));
    l->addStretch(1);
    l->addLayout(barra);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ListAtestados::BitBtn1Click);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::close);
    F_ListAtestados = this;
}

TF_ListAtestados::~TF_ListAtestados()
{
    // A newer window may have taken the pointer over; it is cleared only if it still refers to
    // this one.
    if (F_ListAtestados == this)
        F_ListAtestados = nullptr;
}

std::unique_ptr<Relatorio> TF_ListAtestados::FiltraAtestados()
{
    const QDate de = DateEdit1->Data(), ate = DateEdit2->Data();
    if (!de.isValid() || !ate.isValid()) {
        Mensagens::avisa(QStringLiteral("Informe o período!"), this);
        return nullptr;
    }
    const int ano = Contexto().AnoBase;
    QString erro;
    const QList<QVariantMap> atestados =
        DadosAtestados::doPeriodo(db(), de, ate, ano, RestricaoProfessor::doUsuario(ano), &erro);
    // Failure is told by the error text, not by an empty list: a period without certificates is a
    // valid result and still gives a report.
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return nullptr;
    }
    // The caption repeats the text of the edits, so the print shows the dates just as the user
    // sees them.
    return RelacaoAtestados(
        QStringLiteral("Período: ") + DateEdit1->text() + QStringLiteral(" até ") + DateEdit2->text(), atestados);
}

void TF_ListAtestados::BitBtn1Click()
{
    if (auto r = FiltraAtestados())
        mostraPrevia(std::move(r));
}
