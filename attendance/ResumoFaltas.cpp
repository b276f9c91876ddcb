/*
 * Counts the absences of a date range and previews them as bands of up to nine subjects. The click
 * checks the period, runs `resumo` under the user's teacher restriction, keeps the lines in
 * `m_linhas` and passes them to `Relato`. `Relato` first lays out the page with named fields and
 * then fills one map per band, so the names made by `rotulo` must agree in both steps. It depends
 * only on its arguments, not on the window.
 */
#include "ResumoFaltas.h"

#include "BarraVisualizar.h"
#include "Contexto.h"
#include "EditData.h"
#include "LinhaPeriodo.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ContagemFaltas;

TF_ResumoFaltas *F_ResumoFaltas = nullptr;

namespace {

// The name and count labels of the nine pairs, in the order they are filled.
constexpr std::array<std::pair<int, int>, ParesPorBanda> Pares{
    {{5, 6}, {7, 8}, {10, 9}, {11, 12}, {13, 14}, {16, 15}, {17, 18}, {19, 20}, {22, 21}}};

// Gives the field name used both for the layout and for the data keys.
QString rotulo(int n) { return QStringLiteral("ppLabel%1").arg(n); }

} // namespace

TF_ResumoFaltas::TF_ResumoFaltas(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_ResumoFaltas"));
    setWindowTitle(QStringLiteral("Resumo de faltas no período"));
    auto *raiz = new QVBoxLayout(this);
    const LinhaPeriodo periodo(this, QStringLiteral("DateEdit1"), QStringLiteral("DateEdit2"));
    DateEdit1 = periodo.de;
    DateEdit2 = periodo.ate;
    raiz->addLayout(periodo.layout);
    // This call sets both button pointers, so the texts, names and connection below must come
    // after it.
    BarraVisualizar(this, raiz, BitBtn1, BtFechar);
    BitBtn1->setText(QStringLiteral("Imprimir"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ResumoFaltas::BitBtn1Click);
    F_ResumoFaltas = this;
}

TF_ResumoFaltas::~TF_ResumoFaltas()
{
    // Cleared only while it still points here, since a second window would have replaced it.
    if (F_ResumoFaltas == this)
        F_ResumoFaltas = nullptr;
}

void TF_ResumoFaltas::BitBtn1Click()
{
    // Wraps the two existing date fields again, to check them and to word the period for the
    // heading.
    const LinhaPeriodo periodo(DateEdit1, DateEdit2);
    if (!periodo.informado(this))
        return;
    const QDate de = DateEdit1->Data(), ate = DateEdit2->Data();
    // Stays alive until the method returns, so it spans the counting and the preview; a click that
    // cannot start it ends here.
    TJanela::Execucao execucao(this);
    if (!execucao.iniciada())
        return;
    const int ano = Contexto().AnoBase;
    bool ok = false;
    QString erro;
    // `m_linhas` is replaced before `ok` is tested, so after a failure `linhas()` gives what
    // `resumo` returned, not the previous summary.
    m_linhas = resumo(db(), de, ate, RestricaoProfessor::doUsuario(ano), ano, &ok, &erro);
    if (!ok) {
        Mensagens::erro(erro, this);
        return;
    }
    mostraPrevia(Relato(db(), m_linhas, periodo.texto(QStringLiteral(" até "))));
}

std::unique_ptr<Relatorio> Relato(const QSqlDatabase &db, const QList<LinhaResumo> &linhas, const QString &periodo)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Resumo de faltas no período"));
    r->paisagem();
    r->margens(6.35, 6.35, 6.35, 6.35);
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    // the school's logos at both ends of the title
    const ListaImpressa::Escola escola = ListaImpressa::escola(db);
    cab.imagem(QStringLiteral("logo"), escola.logo, {0, 0, 22, 20}).ocupaQuadro();
    cab.imagem(QStringLiteral("logodireita"), escola.logodireita, {w - 22, 0, 22, 20}).ocupaQuadro();
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("RESUMO DE FALTAS NO PERÍODO"), {25, 2, w - 50, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    cab.data(QStringLiteral("lbData"), {25, 10, 20, 4}).fonte(7);
    cab.hora(QStringLiteral("lbHora"), {45, 10, 12, 4}).fonte(7);
    cab.pagina(QStringLiteral("lbPagina"), {w - 55, 10, 30, 4}).fonte(7).alinha(Qt::AlignRight);
    cab.texto(QStringLiteral("ppLabel2"), periodo, {25, 15, w - 50, 5}).negrito().alinha(Qt::AlignCenter);
    cab.linha(QStringLiteral("lnCabecalho1"), {0, 22, w, 0});
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA"), {1, 23, 60, 5}).negrito();
    cab.texto(QStringLiteral("lbDisciplinas"), QStringLiteral("DISCIPLINAS / FALTAS"), {64, 23, 150, 5}).negrito();
    cab.linha(QStringLiteral("lnCabecalho2"), {0, 29, w, 0});

    auto &d = r->detalhe();
    d.altura(17);
    // The colour is asked for through a function because it depends on the band's own `cinza`
    // value, set in the data below.
    d.caixa(QStringLiteral("ppShape1"), {0, 0, w, 17}, 0).preenche([](const Relatorio::Ambiente &a) {
        return a.valor(QStringLiteral("cinza")).toBool() ? QColor(0xE8, 0xE8, 0xE8) : QColor(Qt::white);
    });
    d.campo(QStringLiteral("dturma"), QStringLiteral("dturma"), {1, 1, 60, 5}).fonte(10);
    for (int i = 0; i < ParesPorBanda; ++i) {
        const double x = 64 + (i % 3) * 70, y = 1 + (i / 3) * 5;
        // The last pair of a line is numbered the other way round: ppLabel10 holds the name and
        // ppLabel9 the count.
        const QString nome = rotulo(Pares[size_t(i)].first), conta = rotulo(Pares[size_t(i)].second);
        d.campo(nome, nome, {x, y, 52, 5}).fonte(9);
        d.campo(conta, conta, {x + 52, y, 12, 5}).fonte(9).alinha(Qt::AlignRight | Qt::AlignVCenter);
    }
    QList<QVariantMap> dados;
    for (const BandaResumo &b : bandasResumo(linhas)) {
        QVariantMap m{{QStringLiteral("turma"), b.turma},
                      {QStringLiteral("dturma"), b.dturma},
                      {QStringLiteral("cinza"), b.cinza}};
        // Relies on a band having no more than nine pairs, the size of `Pares`. A band of four
        // subjects sets only the keys of the first four pairs.
        for (int i = 0; i < b.pares.size(); ++i) {
            m.insert(rotulo(Pares[size_t(i)].first), b.pares[i].first);
            m.insert(rotulo(Pares[size_t(i)].second), QString::number(b.pares[i].second));
        }
        dados.append(m);
    }
    r->dados(dados);
    return r;
}
