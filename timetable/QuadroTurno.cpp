// The shift board of the timetable window ("Quadro horários - Turno"): every class of a shift side
// by side, one column a class, one line a weekday and period; and its print.

#include "CelulasQuadro.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "ImpressosHorario.h"
#include "LayoutHorario.h"
#include "ListaImpressa.h"
#include "QuadroHorarios.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

// The grid of the shift board: a column per class, titled with its name, and its 25 cells down,
// Monday period 1 first. The texts are whole (the print keeps them cut).
class ModeloQuadroTurno : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void carrega(QStringList turmas, QList<std::array<QString, CelulasQuadro::TotalCelulas>> celulas)
    {
        beginResetModel();
        m_turmas = std::move(turmas);
        m_celulas = std::move(celulas);
        endResetModel();
    }
    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : CelulasQuadro::TotalCelulas; }
    int columnCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(m_turmas.size()); }
    QVariant data(const QModelIndex &i, int papel) const override
    {
        if (!i.isValid() || (papel != Qt::DisplayRole && papel != Qt::ToolTipRole))
            return {};
        return m_celulas.at(i.column())[size_t(i.row())];
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (papel != Qt::DisplayRole)
            return {};
        if (o == Qt::Horizontal)
            return secao >= 0 && secao < m_turmas.size() ? QVariant(m_turmas.at(secao)) : QVariant();
        return CelulasQuadro::codigos().value(secao);
    }

private:
    QStringList m_turmas;
    QList<std::array<QString, CelulasQuadro::TotalCelulas>> m_celulas;
};

namespace {

constexpr int AlturaLinha = 21, LarguraColuna = 160;

} // namespace

QWidget *TF_QuadroHorarios::criaAbaQuadroTurno()
{
    using namespace CelulasQuadro;
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabQuadroTurno"));
    auto *l = new QVBoxLayout(aba);
    // the whole grid shows on a 720-line screen
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(4);

    // the heading, the shift and the commands in one line
    auto *topo = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("QUADRO DE HORÁRIOS - TURNO"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    topo->addWidget(titulo);
    RadioGroup1 = new QGroupBox;
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setAccessibleName(QStringLiteral("Turno"));
    auto *lr = new QHBoxLayout(RadioGroup1);
    lr->setContentsMargins(6, 0, 6, 0);
    auto *grupo = new QButtonGroup(RadioGroup1);
    const char *const itens[] = {"MANHÃ", "TARDE", "NOITE"};
    for (int i = 0; i < RegrasQuadro::ItensTurno; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(itens[i]), RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        grupo->addButton(r, i);
        lr->addWidget(r);
        itensTurno[size_t(i)] = r;
    }
    itensTurno[0]->setChecked(true);
    topo->addWidget(RadioGroup1);
    BitBtn11 = BotaoBarra(aba, topo, QStringLiteral("Montar"), QStringLiteral("BitBtn11"));
    BitBtn12 = BotaoBarra(aba, topo, QStringLiteral("Imprimir"), QStringLiteral("BitBtn12"));
    topo->addStretch();
    BitBtn10 = BotaoBarra(aba, topo, QStringLiteral("Fechar"), QStringLiteral("BitBtn10"));
    l->addLayout(topo);

    QFont pequena = font();
    pequena.setPointSizeF(std::max(7.0, pequena.pointSizeF() - 1));
    m_modQuadroTurno = new ModeloQuadroTurno(this);
    StringGrid1 = new QTableView(aba);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Quadro horários - Turno"));
    StringGrid1->setModel(m_modQuadroTurno);
    StringGrid1->setFont(pequena);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(AlturaLinha);
    QHeaderView *cabecalho = StringGrid1->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
    cabecalho->setDefaultSectionSize(LarguraColuna);
    cabecalho->setFixedHeight(AlturaLinha + 1);
    cabecalho->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: black; "
                                            "font-weight: bold; }")
                                 .arg(LayoutHorario::CorCabecalhoTurno.name()));
    // every line shown: the grid scrolls sideways only
    StringGrid1->setMinimumHeight(AlturaLinha + 1 + TotalCelulas * AlturaLinha + 2 * StringGrid1->frameWidth()
                                  + StringGrid1->horizontalScrollBar()->sizeHint().height());
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // the lines' labels, fixed at the left of the grid: each weekday in two lines beside its
    // five periods; Monday, Wednesday and Friday shaded
    auto *rotulos = new QWidget(aba);
    rotulos->setObjectName(QStringLiteral("RotulosTurno"));
    auto *lg = new QGridLayout(rotulos);
    lg->setSpacing(0);
    lg->setContentsMargins(0, AlturaLinha + 1 + StringGrid1->frameWidth(), 0, 0);
    const char *const dias[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta"};
    for (int d = PrimeiroDia; d <= UltimoDia; ++d) {
        const bool sombra = (d - PrimeiroDia) % 2 == 0;
        const QString fundo = sombra ? QStringLiteral("background: %1;").arg(LayoutHorario::CorDiaDestacado.name())
                                     : QStringLiteral("background: white;");
        auto *dia = new QLabel(QString::fromUtf8(dias[d - PrimeiroDia]) + QStringLiteral("\nfeira"));
        dia->setFont(pequena);
        dia->setAlignment(Qt::AlignCenter);
        dia->setStyleSheet(fundo);
        dia->setFixedHeight(Tempos * AlturaLinha);
        lg->addWidget(dia, (d - PrimeiroDia) * Tempos, 0, Tempos, 1);
        for (int t = 1; t <= Tempos; ++t) {
            auto *tempo = new QLabel(QStringLiteral("%1ª").arg(t));
            tempo->setFont(pequena);
            tempo->setAlignment(Qt::AlignCenter);
            tempo->setStyleSheet(fundo);
            tempo->setFixedSize(26, AlturaLinha);
            lg->addWidget(tempo, (d - PrimeiroDia) * Tempos + t - 1, 1);
        }
    }
    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    corpo->addWidget(rotulos, 0, Qt::AlignTop);
    corpo->addWidget(StringGrid1, 1);
    l->addLayout(corpo, 1);

    connect(BitBtn11, &QPushButton::clicked, this, &TF_QuadroHorarios::MontaQuadroTurno);
    connect(BitBtn12, &QPushButton::clicked, this, &TF_QuadroHorarios::BitBtn12Click);
    connect(BitBtn10, &QPushButton::clicked, this, &QWidget::close);
    return aba;
}

void TF_QuadroHorarios::limpaQuadroTurno()
{
    m_quadroTurno.clear();
    m_turnoMontado = QString();
    m_modQuadroTurno->carrega({}, {});
}

int TF_QuadroHorarios::itemTurno() const
{
    for (int i = 0; i < RegrasQuadro::ItensTurno; ++i)
        if (itensTurno[size_t(i)]->isChecked())
            return i;
    return -1;
}

void TF_QuadroHorarios::MontaQuadroTurno()
{
    const QString letra = RegrasQuadro::letraDoItemTurno(itemTurno());
    // the classes of the shift, in the order of their names (a full-day class, or one whose
    // shift gives no letter, is in none)
    QStringList codigos;
    for (const DadosQuadro::Turma &t : std::as_const(m_turmas))
        if (!letra.isEmpty() && t.turno == letra)
            codigos << t.codigo;
    bool ok = false;
    QString erro;
    // only the cells of each class's current shift: a former shift's lesson is no longer its
    const QList<DadosQuadro::CelulaTurma> celulas =
        DadosQuadro::celulasDasTurmas(db(), codigos, letra, Contexto().AnoBase, &ok, &erro);
    if (!ok) {
        // the board of the last build stays as it was
        mostraErro(erro);
        return;
    }
    QHash<QString, QString> abreviaturas;
    for (const DadosQuadro::Disciplina &d : std::as_const(m_disciplinas))
        abreviaturas.insert(d.codigo, d.abreviatura);
    QHash<QString, qsizetype> coluna;
    QStringList nomes;
    QList<std::array<QString, CelulasQuadro::TotalCelulas>> textos(codigos.size());
    QList<LinhaQuadroTurno> linhas;
    for (const DadosQuadro::Turma &t : std::as_const(m_turmas))
        if (!letra.isEmpty() && t.turno == letra) {
            coluna.insert(t.codigo, nomes.size());
            nomes << t.turma;
            linhas << LinhaQuadroTurno{t.codigo, t.turma.left(30), {}};
        }
    // a cell not read (missing) stays empty, as a free one reads "-"
    for (const DadosQuadro::CelulaTurma &c : celulas) {
        const qsizetype k = coluna.value(c.turma, -1);
        if (k < 0)
            continue;
        const DadosQuadro::Professor *p = professorDoAno(c.professor);
        textos[k][size_t(CelulasQuadro::indice(c.celula))] = RegrasQuadro::textoCelulaTurno(
            abreviaturas.value(c.disciplina), p ? RegrasQuadro::nomeCurto(p->apelido, p->professor) : QString());
    }
    for (qsizetype k = 0; k < linhas.size(); ++k)
        for (size_t i = 0; i < textos[k].size(); ++i)
            linhas[k].celulas[i] = textos[k][i].left(RegrasQuadro::LarguraCelulaTurno);
    m_quadroTurno = std::move(linhas);
    m_turnoMontado = letra;
    m_modQuadroTurno->carrega(nomes, textos);
}

void TF_QuadroHorarios::BitBtn12Click()
{
    QList<ImpressosHorario::ColunaTurno> colunas;
    for (const LinhaQuadroTurno &l : std::as_const(m_quadroTurno))
        colunas << ImpressosHorario::ColunaTurno{l.turma, l.celulas};
    // the title names the shift of the board printed; before any build, the shift chosen
    const QString letra = m_turnoMontado.isNull() ? RegrasQuadro::letraDoItemTurno(itemTurno()) : m_turnoMontado;
    mostraPrevia(
        ImpressosHorario::QuadroTurno(ListaImpressa::escola(db()), RegrasQuadro::tituloQuadroTurno(letra), colunas));
}
