/*
 * Lists plans that match a set of filters and previews them in print. The constructor builds the
 * filter controls and the grid and connects each filter to MontaPlanejamento, which gathers their
 * values, has the free function of the same name fill m_planos, and copies three fields of each
 * plan into the grid's model. aoMostrar opens the lists behind the lookup boxes and then builds
 * the first list. impressao rebuilds m_planos before it chooses a report, so the print and the
 * grid come from the same read.
 */
#include "ConsultaPlanejamento.h"

#include "ComboPesquisa.h"
#include "ComumJanelas.h"
#include "Consulta.h"
#include "Contexto.h"
#include "ControlesPlanejamento.h"
#include "Dataset.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "ImpressaoPlanejamento.h"
#include "ListaImpressa.h"
#include "RestricaoProfessor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a row of radio buttons whose ids are their positions from 0, and returns the button group
// through grupo. The list of options must not be empty, since button 0 is checked at the end.
QGroupBox *grupoOpcoes(const QString &titulo, const QStringList &opcoes, QButtonGroup *&grupo, QWidget *pai)
{
    auto *caixa = new QGroupBox(titulo, pai);
    auto *h = new QHBoxLayout(caixa);
    grupo = new QButtonGroup(caixa);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *r = new QRadioButton(opcoes.at(i), caixa);
        // Adds the group's title, since a label such as "1º" says little when read aloud alone.
        r->setAccessibleName(titulo + u' ' + opcoes.at(i));
        grupo->addButton(r, i);
        h->addWidget(r);
    }
    // With no button checked, checkedId would be -1 and the bimester, taken as id + 1, would come
    // out as 0.
    grupo->button(0)->setChecked(true);
    return caixa;
}

} // namespace

// the connection of the plans the data module holds
TF_Plano::TF_Plano(QWidget *pai) : TJanela(pai, Dm_Base->tPlanoAula->conexao())
{
    setObjectName(QStringLiteral("F_Plano"));
    setWindowTitle(QStringLiteral("Consulta e Impressão de Plano Anual"));
    // The three queries start without SQL text; aoMostrar passes them to abreListasDasCaixas.
    auto lista = [this](const QString &nome) {
        auto *q = new ConsultaSql(conexao(), QString(), this);
        q->setObjectName(nome);
        return q;
    };
    qSeries = lista(QStringLiteral("qSeries"));
    qDisciplinas = lista(QStringLiteral("qDisciplinas"));
    qProfessores = lista(QStringLiteral("qProfessores"));

    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    GrupoTipo = grupoOpcoes(QStringLiteral("Tipo"),
                            {QStringLiteral("Anual"), QStringLiteral("Bimestral"), QStringLiteral("Semanal")},
                            RadioGroup1, this);
    GrupoTipo->setObjectName(QStringLiteral("RadioGroup1"));
    topo->addWidget(GrupoTipo);
    auto *g = new QGridLayout;
    // The first two fields are references to the window's own pointers, so assigning f.caixa and
    // f.limpa in the loop sets the members themselves.
    const struct
    {
        TXDBLookUp *&caixa;
        QToolButton *&limpa;
        ConsultaSql *lista;
        const char *nome, *objeto, *botao;
        QString rotulo;
    } filtros[] = {
        {XDBLookUp3, SpeedButton12, qSeries, "serie", "XDBLookUp3", "SpeedButton12", QStringLiteral("Turma")},
        {XDBLookUp1, SpeedButton13, qDisciplinas, "disciplina", "XDBLookUp1", "SpeedButton13",
         QStringLiteral("Componente Curricular")},
        {XDBLookUp2, SpeedButton11, qProfessores, "professor", "XDBLookUp2", "SpeedButton11",
         QStringLiteral("Professor")},
    };
    int linha = 0;
    for (const auto &f : filtros) {
        f.caixa = CaixaLookup(f.lista, QStringLiteral("codigo"), QLatin1String(f.nome), QLatin1String(f.objeto), this);
        f.limpa = BotaoTexto(QLatin1String(f.botao), QStringLiteral("L"), QStringLiteral("Limpar ") + f.rotulo);
        g->addWidget(Rotulo(f.rotulo, f.caixa), linha, 0);
        g->addWidget(f.caixa, linha, 1);
        // The lambda below outlives the filtros table, so it captures a copy of the pointer rather
        // than anything from f.
        TXDBLookUp *cx = f.caixa;
        connect(cx, &TXDBLookUp::KeyValueChanged, this, [this] { MontaPlanejamento(); });
        // Emptying a filled box leaves the rebuild to KeyValueChanged; a box already empty calls
        // it directly.
        connect(f.limpa, &QToolButton::clicked, this, [this, cx] {
            // the key 0 empties the box and lifts its condition
            if (RegrasPlanos::caixaDefinida(cx->KeyValue()))
                cx->setKeyValue(0);
            else
                MontaPlanejamento();
        });
        // The subject and teacher rows get a search button; the series row leaves grid column 2
        // empty.
        if (f.caixa == XDBLookUp1 || f.caixa == XDBLookUp2) {
            QToolButton *&busca = f.caixa == XDBLookUp1 ? SpeedButton1 : SpeedButton3;
            busca = BotaoGlifo(f.caixa == XDBLookUp1 ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton3"),
                               QStringLiteral("Pesquisar ") + f.rotulo, QStyle::SP_FileDialogContentsView);
            g->addWidget(busca, linha, 2);
        }
        g->addWidget(f.limpa, linha, 3);
        ++linha;
    }
    // Connected after the loop, because the loop creates both search buttons.
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Plano::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TF_Plano::SpeedButton3Click);
    topo->addLayout(g, 1);

    // the bimester or the period, in one place at the right
    GrupoBimestre = grupoOpcoes(
        QStringLiteral("Bimestre"),
        {QStringLiteral("1º"), QStringLiteral("2º"), QStringLiteral("3º"), QStringLiteral("4º")}, RadioGroup2, this);
    GrupoBimestre->setObjectName(QStringLiteral("RadioGroup2"));
    topo->addWidget(GrupoBimestre);
    DateEdit1 = new TXDBDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new TXDBDateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    LbDataInicial = Rotulo(QStringLiteral("Data inicial"), DateEdit1);
    LbA = Rotulo(QStringLiteral("a"), DateEdit2);
    DateEdit2->setAccessibleName(QStringLiteral("Data final"));
    auto *periodo = new QGridLayout;
    periodo->addWidget(LbDataInicial, 0, 0);
    periodo->addWidget(DateEdit1, 1, 0);
    periodo->addWidget(LbA, 1, 1);
    periodo->addWidget(DateEdit2, 1, 2);
    topo->addLayout(periodo);
    v->addLayout(topo);
    connect(DateEdit1, &TXDBDateEdit::editingFinished, this, [this] { MontaPlanejamento(); });
    // The end date is completed before the rebuild reads it, so a start date alone gives a period
    // of one day.
    connect(DateEdit2, &TXDBDateEdit::editingFinished, this, [this] {
        // an end left empty takes the start
        if (DateEdit2->text().trimmed().isEmpty() || !DateEdit2->Data().isValid())
            DateEdit2->setData(DateEdit1->Data());
        MontaPlanejamento();
    });
    // idClicked answers to clicks, not to setChecked, so checking the first option during
    // construction starts no rebuild. mostraTipo comes first to show the controls that belong to
    // the new type.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] {
        mostraTipo();
        MontaPlanejamento();
    });
    connect(RadioGroup2, &QButtonGroup::idClicked, this, [this] { MontaPlanejamento(); });

    // The column order here must match the order of the field names in MontaPlanejamento.
    m_lista = new QStandardItemModel(0, 3, this);
    m_lista->setHorizontalHeaderLabels(
        {QStringLiteral("Professor"), QStringLiteral("Componente Curricular"), QStringLiteral("Unidade Temática")});
    SMDBGrid1 = GradeLeitura(this, m_lista);
    SMDBGrid1->setObjectName(QStringLiteral("SMDBGrid1"));
    SMDBGrid1->setAccessibleName(QStringLiteral("Planos"));
    v->addWidget(SMDBGrid1, 1);
    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BitBtn1 = BotaoBarra(this, barra, QStringLiteral("Impressão"), QStringLiteral("BitBtn1"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    v->addLayout(barra);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Plano::BitBtn1Click);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    // Needs the bimester group and the date controls to exist; it hides both for the initial
    // annual type.
    mostraTipo();
    resize(1000, 600);
}

void TF_Plano::aoMostrar()
{
    // Opened before the first build, so the boxes have their lists by the time the plans are read.
    DadosPlanos::abreListasDasCaixas(*qSeries, *qDisciplinas, *qProfessores);
    MontaPlanejamento();
}

// Type 0 shows neither the bimester nor the dates, type 1 shows the bimester and type 2 the dates.
// Hiding a control does not reset its value.
void TF_Plano::mostraTipo()
{
    const int tipo = RadioGroup1->checkedId();
    GrupoBimestre->setVisible(tipo == 1);
    for (QWidget *w : {static_cast<QWidget *>(LbDataInicial), static_cast<QWidget *>(DateEdit1),
                       static_cast<QWidget *>(LbA), static_cast<QWidget *>(DateEdit2)})
        w->setVisible(tipo == 2);
}

void TF_Plano::MontaPlanejamento()
{
    DadosPlanos::FiltroPlanos f;
    const int tipo = RadioGroup1->checkedId();
    // The "Semanal" button, id 2, stands for the lesson plans of TipoPlano::Aula; an id other than
    // 1 or 2 falls back to annual.
    f.tipo = tipo == 1 ? TipoPlano::Bimestral : tipo == 2 ? TipoPlano::Aula : TipoPlano::Anual;
    // Also passed to doUsuario below, so it must be set before that call.
    f.ano = Contexto().AnoBase;
    f.serie = XDBLookUp3->KeyValue();
    f.disciplina = XDBLookUp1->KeyValue();
    f.professor = XDBLookUp2->KeyValue();
    // Button ids start at 0, so id 0 is bimester 1 and id 3 is bimester 4. The bimester and the
    // dates are filled in for each type, even while their controls are hidden.
    f.bimestre = RadioGroup2->checkedId() + 1;
    f.de = DateEdit1->Data();
    f.ate = DateEdit2->Data();
    // a failed read leaves the list empty, as a list with nothing to show
    ::MontaPlanejamento(db(), f, RestricaoProfessor::doUsuario(f.ano), m_planos);
    // Setting the row count to 0 keeps the column headings, which clear() would remove.
    m_lista->setRowCount(0);
    for (const QVariantMap &p : std::as_const(m_planos.planos)) {
        QList<QStandardItem *> linha;
        for (const char *c : {"d_professor", "d_disciplina", "d_tema"})
            linha << new QStandardItem(p.value(QLatin1String(c)).toString());
        // The model takes ownership of the items, so removing the rows on the next build deletes
        // them.
        m_lista->appendRow(linha);
    }
}

CabecalhoPlanejamento TF_Plano::cabecalho() const
{
    CabecalhoPlanejamento c;
    // A box without a defined key gives an empty text, so a filter that is not set adds no name to
    // the heading.
    auto texto = [](TXDBLookUp *cx) {
        return RegrasPlanos::caixaDefinida(cx->KeyValue()) ? cx->currentText() : QString();
    };
    c.serie = texto(XDBLookUp3);
    c.disciplina = texto(XDBLookUp1);
    c.professor = texto(XDBLookUp2);
    c.ano = Contexto().AnoBase;
    c.bimestre = RadioGroup2->checkedId() + 1;
    // The heading takes the dates as shown in the fields, while the filter uses their date values.
    c.de = DateEdit1->text();
    c.ate = DateEdit2->text();
    return c;
}

std::unique_ptr<Relatorio> TF_Plano::impressao()
{
    MontaPlanejamento();
    const Relatorio::Escola escola = ListaImpressa::escola(db());
    // The report follows the type stored with the plans, not the radio button, so the layout fits
    // the rows it receives.
    switch (m_planos.tipo) {
    case TipoPlano::Anual: return PlanoAnual(escola, cabecalho(), m_planos);
    case TipoPlano::Bimestral: return PlanoBimestre(escola, cabecalho(), m_planos);
    // Leaves the switch for the return below, which also gives the function a result on its last
    // path.
    case TipoPlano::Aula: break;
    }
    return PlanoSemanal(escola, cabecalho(), m_planos);
}

void TF_Plano::BitBtn1Click() { Relatorio::mostraPrevia(Relatorio::previa(impressao(), this)); }

void TF_Plano::SpeedButton1Click()
{
    // Cleared before the search, so one that finds nothing leaves no old subject to narrow the
    // teacher search. The subject box keeps its value in that case.
    m_disciplinaBuscada.clear();
    PedidoConsulta p;
    p.modo = ModoConsulta::Disciplinas;
    p.ano = Contexto().AnoBase;
    const QString codigo = AbreConsulta(p);
    if (!Dm_Base || !LocalizaCodigo(Dm_Base->TDisciplina1, codigo))
        return;
    // Read from the row that LocalizaCodigo found, and kept for SpeedButton3Click.
    m_disciplinaBuscada = Dm_Base->TDisciplina1->FieldByName(QStringLiteral("Codigo")).AsString();
    XDBLookUp1->setKeyValue(m_disciplinaBuscada);
}

void TF_Plano::SpeedButton3Click()
{
    PedidoConsulta p;
    p.modo = ModoConsulta::Professores;
    p.ano = Contexto().AnoBase;
    // Narrows the teachers by the subject last found with the search button, not by one picked
    // directly in the box; it is empty if no search has found one.
    p.disciplinaFiltro = m_disciplinaBuscada;
    const QString codigo = AbreConsulta(p);
    // Without a located teacher the box and the list stay as they were.
    if (!Dm_Base || !LocalizaCodigo(Dm_Base->TProfessor1, codigo))
        return;
    XDBLookUp2->setKeyValue(Dm_Base->TProfessor1->FieldByName(QStringLiteral("Codigo")).AsString());
}
