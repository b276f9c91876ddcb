/*
 * Shows and prints a bar chart of how many students reached the average and how many fell below it
 * in each subject. The window opens with an empty chart. The print button checks the class and
 * period, reads the students, calculates the rows from them and redraws the chart, then passes the
 * same rows and a picture of the chart to the report. GraficoRendimento builds the chart both for
 * the window and for the picture, so the two agree.
 */
#include "JanelaGraficoRendimento.h"

#include "Contexto.h"
#include "Escolhas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "Relatorio.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <algorithm>

using RendimentoGrafico::Linha;
using RendimentoGrafico::Periodo;

namespace {

// The chart's size in the window, in pixels.
constexpr int LarguraGrafico = 760, AlturaGrafico = 380;

} // namespace

// The chart is returned without an owner: the caller must hand it to a view or a scene, as
// mostraGrafico and ImagemGrafico do.
QChart *GraficoRendimento(const QList<Linha> &linhas)
{
    auto *grafico = new QChart;
    grafico->setTitle(QStringLiteral("GRÁFICO DE RENDIMENTO ESCOLAR"));
    grafico->setBackgroundBrush(Qt::white);
    grafico->legend()->hide();

    auto *naMedia = new QBarSet(QStringLiteral("Na média"));
    naMedia->setColor(QColor(0, 64, 128));
    naMedia->setBorderColor(QColor(0, 64, 128));
    auto *abaixo = new QBarSet(QStringLiteral("Abaixo da média"));
    abaixo->setColor(Qt::red);
    abaixo->setBorderColor(Qt::red);
    // the axis needs one distinct, non-null label per subject: a repeated or missing
    // abbreviation is told apart by trailing blanks
    QStringList rotulos;
    int maior = 0;
    for (const Linha &l : linhas) {
        *naMedia << l.Aprovados;
        *abaixo << l.Reprovados;
        // The tallest single bar, not the sum of a subject's two bars, since they stand side by
        // side.
        maior = std::max({maior, l.Aprovados, l.Reprovados});
        QString rotulo = l.Abreviatura.isEmpty() ? QStringLiteral(" ") : l.Abreviatura;
        // Two subjects labelled "MAT" become "MAT" and "MAT "; two without an abbreviation become
        // one blank and two blanks.
        while (rotulos.contains(rotulo))
            rotulo += u' ';
        rotulos << rotulo;
    }
    auto *series = new QBarSeries;
    series->append(naMedia);
    series->append(abaixo);
    series->setBarWidth(0.2);
    series->setLabelsVisible(false);
    grafico->addSeries(series);

    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(rotulos);
    // An axis has to be in the chart before the series is attached to it; the same goes for the Y
    // axis below.
    grafico->addAxis(eixoX, Qt::AlignBottom);
    series->attachAxis(eixoX);
    auto *eixoY = new QValueAxis;
    eixoY->setLabelFormat(QStringLiteral("%d"));
    // With no rows, or only zeros, the top is 1, so the axis never has an empty range.
    eixoY->setRange(0, std::max(maior, 1));
    // Up to 10 there is one tick per student: a highest bar of 4 gives 5 ticks, 0 to 4, all whole
    // numbers as the "%d" label needs. Above that, Qt picks round limits and steps.
    if (maior <= 10)
        eixoY->setTickCount(std::max(maior, 1) + 1);
    else
        eixoY->applyNiceNumbers();
    grafico->addAxis(eixoY, Qt::AlignLeft);
    series->attachAxis(eixoY);
    return grafico;
}

QImage ImagemGrafico(const QList<Linha> &linhas, QSize tamanho)
{
    constexpr int Escala = 2;
    // Twice the pixels for a sharper print: 760 x 380 becomes 1520 x 760. The device pixel ratio
    // lets the drawing below keep using the original coordinates.
    QImage imagem(tamanho * Escala, QImage::Format_RGB32);
    imagem.setDevicePixelRatio(Escala);
    imagem.fill(Qt::white);
    // a chart lays itself out in a scene: laid out at once, it draws without ever being shown
    QGraphicsScene cena;
    QChart *grafico = GraficoRendimento(linhas);
    // The scene takes ownership of the chart and deletes it when this function ends.
    cena.addItem(grafico);
    const QRectF area(QPointF(0, 0), QSizeF(tamanho));
    grafico->setGeometry(area);
    // Delivers the layout events waiting for the chart now, since no event loop runs before the
    // drawing.
    QCoreApplication::sendPostedEvents(grafico);
    if (grafico->layout())
        grafico->layout()->activate();
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    cena.render(&p, area, area);
    return imagem;
}

std::unique_ptr<Relatorio> TF_GraficoImprime(const QSqlDatabase &db, const QList<Linha> &linhas, const QString &turma,
                                             Periodo periodo, int ano, const QImage &grafico)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("RENDIMENTO ESCOLAR - ") + QString::number(ano));
    Relatorio::Escola e = ListaImpressa::escola(db);
    // Only this report's copy of the school's heading loses its third line.
    e.Cabecalho3.clear();
    r->escola(e);
    auto &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("Turma: ") + turma, {0, 2, 0, 5}).fonte(10, true);
    cab.texto(QStringLiteral("lbUnidade"), QStringLiteral("Unidade:"), {0, 7, 18, 5}).fonte(10, true);
    cab.texto(QStringLiteral("unidade"), RendimentoGrafico::linhaPeriodo(periodo), {20, 7, 0, 5}).fonte(10, true);
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("RENDIMENTO ESCOLAR - ") + QString::number(ano),
              {0, 13, 0, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    // The second argument is the key of the values put in 'dados' below, so the two must match:
    // the column titled "NA MÉDIA" shows "Aprovados".
    r->coluna(QStringLiteral("ABREV"), QStringLiteral("Abreviatura"), 25);
    r->coluna(QStringLiteral("DISCIPLINA"), QStringLiteral("Disciplina"), 80);
    r->coluna(QStringLiteral("NA MÉDIA"), QStringLiteral("Aprovados"), 25, Qt::AlignRight);
    r->coluna(QStringLiteral("ABAIXO DA MÉDIA"), QStringLiteral("Reprovados"), 35, Qt::AlignRight);
    r->coluna(QStringLiteral("TOTAL"), QStringLiteral("Total"), 25, Qt::AlignRight);

    // the chart across the page, in its own proportions
    if (!grafico.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        grafico.save(&buffer, "PNG");
        const double largura = r->larguraUtil();
        // A picture of 1520 x 760 on a width of 190 is 95 high. The null check above also keeps
        // the divisor from being 0.
        const double altura = largura * grafico.height() / grafico.width();
        r->sumario().imagem(QStringLiteral("grafico"), png, {0, 4, largura, altura}).alinha(Qt::AlignHCenter);
        // The 4 added is the gap left above the picture, so that its lower edge still fits in the
        // band.
        r->sumario().altura(altura + 4);
    }

    QList<QVariantMap> dados;
    for (const Linha &l : linhas)
        dados.append({{QStringLiteral("Sequencia"), l.Sequencia},
                      {QStringLiteral("CodDisciplina"), l.CodDisciplina},
                      {QStringLiteral("Disciplina"), l.Disciplina},
                      {QStringLiteral("Abreviatura"), l.Abreviatura},
                      {QStringLiteral("Aprovados"), l.Aprovados},
                      {QStringLiteral("Reprovados"), l.Reprovados},
                      {QStringLiteral("Total"), l.Total()}});
    r->dados(dados);
    return r;
}

TF_Grafico::TF_Grafico(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    // released when closed, with its preview
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("F_Grafico"));
    setWindowTitle(QStringLiteral("Gráfico de Rendimento Escolar"));

    auto *layout = new QVBoxLayout(this);
    auto *rotuloTurma = new QLabel(QStringLiteral("Selecione a turma"), this);
    // The year is asked for through a function, so the field can get the base year current at that
    // moment rather than the one at construction.
    EdTurma = CampoTurma(conexao, [] { return Contexto().AnoBase; }, this, false);
    EdTurma->setObjectName(QStringLiteral("EdTurma"));
    EdTurma->BtBusca->setToolTip(QStringLiteral("Selecione a turma"));
    EdTurma->BtBusca->setAccessibleName(QStringLiteral("Selecione a turma"));
    rotuloTurma->setBuddy(EdTurma->Edit);
    layout->addWidget(rotuloTurma);
    layout->addWidget(EdTurma);

    auto *unidades = new QGroupBox(QStringLiteral("Unidade"), this);
    auto *lu = new QHBoxLayout(unidades);
    m_unidades = new QButtonGroup(this);
    for (int i = 0; i < RendimentoGrafico::QtdePeriodos; ++i) {
        auto *rb = new QRadioButton(RendimentoGrafico::legenda(Periodo(i)), unidades);
        rb->setObjectName(QStringLiteral("RbUnidade%1").arg(i + 1));
        // The button's id is the Periodo value, which periodo() turns back. The object names count
        // from 1, so RbUnidade1 has id 0.
        m_unidades->addButton(rb, i);
        lu->addWidget(rb);
        RbUnidade[size_t(i)] = rb;
    }
    RbUnidade[size_t(Periodo::Unidade5)]->setChecked(true);
    layout->addWidget(unidades);

    Grafico = new QChartView(this);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    Grafico->setRenderHint(QPainter::Antialiasing);
    // This size also sets that of the printed picture, which BtImprimirClick takes from the view.
    Grafico->setFixedSize(LarguraGrafico, AlturaGrafico);
    Grafico->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(Grafico, 0, Qt::AlignHCenter);

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtImprimir = new QPushButton(QStringLiteral("Imprimir Gráfico"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtSair = new QPushButton(QStringLiteral("Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton *b : {BtImprimir, BtSair}) {
        // Keeps Enter in another control from pressing one of these buttons, as a dialog does with
        // auto-default ones.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);

    connect(BtImprimir, &QPushButton::clicked, this, &TF_Grafico::BtImprimirClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::close);
}

void TF_Grafico::aoMostrar()
{
    // Emptied before drawing, so a window shown again does not keep the chart of an earlier class.
    m_alunos.clear();
    m_linhas.clear();
    mostraGrafico();
    EdTurma->BtBusca->setFocus();
}

std::optional<Periodo> TF_Grafico::periodo() const
{
    // checkedId is -1 when no button is checked, which becomes an empty period.
    const int i = m_unidades->checkedId();
    return i < 0 ? std::nullopt : std::optional<Periodo>(Periodo(i));
}

QString TF_Grafico::turma() const
{
    return EdTurma->codigo();
}

// Must run before CalcularRendimento, which uses the list left in m_alunos and does not read the
// class again.
void TF_Grafico::CarregarAlunosGrafico()
{
    m_alunos = RendimentoGrafico::alunos(db(), Contexto().AnoBase, turma());
}

void TF_Grafico::CalcularRendimento()
{
    // With no period chosen it calculates for Periodo::Todas. The year's average is passed in
    // hundredths.
    m_linhas = RendimentoGrafico::rendimento(db(), Contexto().AnoBase, m_alunos, periodo().value_or(Periodo::Todas),
                                             int(Numeros::centesimos(Contexto().MediaAno)));
    mostraGrafico();
}

void TF_Grafico::mostraGrafico()
{
    // setChart gives the view the new chart but leaves the old one to the caller, so it is deleted
    // here, after the exchange.
    QChart *anterior = Grafico->chart();
    Grafico->setChart(GraficoRendimento(m_linhas));
    delete anterior;
}

void TF_Grafico::BtImprimirClick()
{
    if (turma().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a Turma!"), this);
        return;
    }
    const std::optional<Periodo> p = periodo();
    if (!p) {
        Mensagens::avisa(QStringLiteral("Informe a Unidade!"), this);
        return;
    }
    // Students and rows are worked out afresh at each print, so a class or period changed since
    // the last one is taken into account. The picture is drawn last, from the rows the table also
    // lists.
    CarregarAlunosGrafico();
    CalcularRendimento();
    mostraPrevia(TF_GraficoImprime(db(), m_linhas, EdTurma->texto(), *p, Contexto().AnoBase,
                                   ImagemGrafico(m_linhas, Grafico->size())));
}
