/*
 * Counts a year's enrolments by class or series and lays the counts out as a landscape summary, or
 * lists the students of one class. The window checks its boxes, reads the data through
 * DadosRemotos, packs what the page header needs into a CabecalhoMonitoramento and hands both to a
 * layout function, whose report goes to the preview. The layout functions do not touch the
 * database, so they depend on nothing but their arguments. In the summary, field names tie the row
 * maps to the printed columns, and both sides must build them alike.
 */
#include "Monitoramento.h"

#include "Comando.h"
#include "Contexto.h"
#include "DadosRemotos.h"
#include "EditData.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "RestricaoProfessor.h"
#include "Tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace RegrasRemotas;

namespace {

// The heading is cut in two because each half is its own centred text; both prints use the pair.
const QString kTitulo1 = QStringLiteral("MONITORAMENTO DO ACESSO E PARTICIPAÇÃO NAS");
const QString kTitulo2 = QStringLiteral("ATIVIDADES PEDAGÓGICAS NÃO PRESENCIAIS (APNPs)");

// The heading boxes of the eight counts after the enrolments, as printed.
const QStringList &titulosColunas()
{
    // The order must follow that of Contagem::colunas(): heading k stands above the figures q and
    // p numbered k. The layout loops run to 8, so a shorter list here would be read past its end.
    static const QStringList t{
        QStringLiteral("Nª ALUNOS QUE  NÃO EFETIVARAM REMATRÍCULA E\nPARTICIPAM DAS ATIVIDADES"),
        QStringLiteral("Nª ALUNOS QUE RETIRAM E ENTREGAM ATIVIDADES\nATIVAMENTE"),
        QStringLiteral("Nª ALUNOS QUE RETIRAM E ENTREGAM ATIVIDADES\nESPORADICAMENTE"),
        QStringLiteral("Nª ALUNOS QUE  NÃO PARTICIPAM DAS APNPs"),
        QStringLiteral("Nª ALUNOS QUE TEM INTERNET BANDA LARGA (CABO E WIFI)"),
        QStringLiteral("Nª ALUNOS QUE SÓ TEM INTERNET POR DADOS MÓVEIS"),
        QStringLiteral("Nª ALUNOS QUE NÃO TEM ACESSO À INTERNET"),
        QStringLiteral("Nª ALUNOS QUE TEM POUCO OU NENHUMA REDE DE APOIO FAMILIAR PARA REALIZAÇÃO DAS APNPs "),
    };
    return t;
}

QString periodo(const CabecalhoMonitoramento &c)
{
    return QStringLiteral("Período: ") + c.de + QStringLiteral(" a ") + c.ate;
}

// The figures of a row under the ids of its columns (a prefix for the totals line).
QVariantMap figuras(const Contagem &c, const QString &prefixo)
{
    // With prefix "t" the keys are "tmatriculados", "tq1", "tp1" and so on; without a prefix they
    // are "matriculados", "q1", "p1". The enrolment count is the base of the percentages, so it
    // has no percentage of its own.
    QVariantMap m{{prefixo + QStringLiteral("matriculados"), c.matriculados}};
    const QList<int> colunas = c.colunas();
    for (int k = 0; k < colunas.size(); ++k) {
        m.insert(prefixo + QStringLiteral("q%1").arg(k + 1), colunas[k]);
        m.insert(prefixo + QStringLiteral("p%1").arg(k + 1), textoPercentual(colunas[k], c.matriculados));
    }
    return m;
}

// Widths in millimetres. The first three add up to 80, and what remains of the page is shared by
// the eight count columns; kQtde is the part of such a column that holds the count, the rest holds
// the percentage.
constexpr double kRotulo1 = 22, kRotulo2 = 36, kMatriculados = 22, kQtde = 11;

} // namespace

ResumoMonitoramento MontaResumo(const QSqlDatabase &db, int ano, const QString &serie, bool porSerie, const QDate &de,
                                const QDate &ate, const Limiares &limiares)
{
    ResumoMonitoramento r;
    // errors of the row lists are not reported: they give no rows
    const QList<DadosRemotos::LinhaResumo> linhas =
        porSerie ? DadosRemotos::seriesResumo(db, ano) : DadosRemotos::turmasResumo(db, ano, serie);
    // Read once for the whole year, with no series filter, and shared out in memory below.
    // Filtering here would empty the rows of the other series when grouping by series.
    const QList<Matricula> todas = DadosRemotos::matriculasMonitoradas(db, ano, QString(), de, ate, &r.erro);
    // On an error the result has no rows and zero-initialised totals are not to be printed;
    // callers must look at erro first.
    if (!r.erro.isEmpty())
        return r;
    QHash<QString, QList<Matricula>> porLinha;
    QList<Matricula> doTotal;
    for (const Matricula &m : todas) {
        // The chosen series limits the total in both modes, but the rows only when they are
        // classes. Grouped by series with series A chosen, an enrolment of series B still counts
        // in row B and not in the total.
        const bool daSerie = serie.isEmpty() || m.serie == serie;
        if (daSerie)
            doTotal << m;
        if (porSerie)
            porLinha[m.serie] << m;
        else if (daSerie)
            porLinha[m.turma] << m;
    }
    // value() gives an empty list for a row without enrolments, so that row is still printed,
    // counted over nobody.
    for (const DadosRemotos::LinhaResumo &l : linhas)
        r.linhas.append({l.rotulo1, l.rotulo2, conta(porLinha.value(l.codigo), limiares, ate, ano)});
    // This is not the sum of the rows: an enrolment whose class or series has no row still counts
    // here.
    r.total = conta(doTotal, limiares, ate, ano);
    return r;
}

std::unique_ptr<Relatorio> MonitoramentoResumo(const CabecalhoMonitoramento &cabecalho,
                                               const ResumoMonitoramento &resumo)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Monitoramento do Acesso e Participação nas APNPs"));
    r->paisagem().margens(6.35, 6.35, 6.35, 6.35);
    const double w = r->larguraUtil();
    // The count columns start at 80 mm. On an A4 sheet, 297 less the two margins leaves 284.3 mm,
    // so each of the eight gets about 25.5 mm: 11 for the count and 14.5 for the percentage.
    const double x0 = kRotulo1 + kRotulo2 + kMatriculados;
    const double caixa = (w - x0) / 8;

    auto &cab = r->cabecalhoPagina();
    cab.imagem(QStringLiteral("Figura"), cabecalho.figura, {w / 2 - 11, 0, 22, 16}).alinha(Qt::AlignCenter);
    // Without a picture the texts move up to the top; with one they start 1 mm below its 16 mm.
    const double y0 = cabecalho.figura.isEmpty() ? 0 : 17;
    cab.texto(QStringLiteral("lbTitulo1"), kTitulo1, {0, y0, w, 5}).fonte(11, true).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbTitulo2"), kTitulo2, {0, y0 + 5, w, 5}).fonte(11, true).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("Ano"), QStringLiteral("Ano: ") + QString::number(cabecalho.ano), {0, y0 + 11, 30, 5})
        .fonte(9, true);
    cab.texto(QStringLiteral("lbEscola"), QStringLiteral("ESCOLA:"), {32, y0 + 11, 16, 5}).fonte(9, true);
    cab.texto(QStringLiteral("Escola"), cabecalho.escola, {48, y0 + 11, 140, 5}).fonte(9);
    cab.texto(QStringLiteral("Periodo"), periodo(cabecalho), {w - 80, y0 + 11, 80, 5})
        .fonte(9, true)
        .alinha(Qt::AlignRight | Qt::AlignVCenter);

    // The first three boxes take the full 20 mm, while the count columns split it into a 16 mm
    // heading and a 4 mm line for "QTDE" and "%".
    const double y = y0 + 18, alto = 16, baixo = 4;
    auto titulo = [&](const QString &id, const QString &texto, QRectF mm, double pontos) -> Relatorio::Item & {
        return cab.texto(id, texto, mm).fonte(pontos, true).alinha(Qt::AlignCenter).estica().borda();
    };
    titulo(QStringLiteral("lbSerie"), QStringLiteral("SÉRIE\nANO"), {0, y, kRotulo1, alto + baixo}, 7);
    titulo(QStringLiteral("lbTurma"), cabecalho.porSerie ? QStringLiteral("Série") : QStringLiteral("Turma"),
           {kRotulo1, y, kRotulo2, alto + baixo}, 7);
    titulo(QStringLiteral("lbMatriculados"),
           cabecalho.porSerie ? QStringLiteral("Nº ALUNOS INSCRITOS NA SÉRIE")
                              : QStringLiteral("Nº ALUNOS INSCRITOS NA TURMA"),
           {kRotulo1 + kRotulo2, y, kMatriculados, alto + baixo}, 6);
    for (int k = 1; k <= 8; ++k) {
        const double x = x0 + (k - 1) * caixa;
        titulo(QStringLiteral("lbColuna%1").arg(k), titulosColunas()[k - 1], {x, y, caixa, alto}, 5.5);
        titulo(QStringLiteral("lbQtde%1").arg(k), QStringLiteral("QTDE"), {x, y + alto, kQtde, baixo}, 6);
        titulo(QStringLiteral("lbPerc%1").arg(k), QStringLiteral("%"), {x + kQtde, y + alto, caixa - kQtde, baixo}, 6);
    }
    // The band must reach the bottom of the heading boxes, so that the rows follow directly: 38 mm
    // without a picture, 55 mm with one.
    cab.altura(y + alto + baixo);

    // the figures of a row (fields of the row) or of the totals line (its own texts), right-aligned
    // in a ruled grid
    const QVariantMap totais = figuras(resumo.total, QStringLiteral("t"));
    // Both kinds of line share this grid, so their columns stay aligned. An empty prefix makes
    // fields that are filled from each row's map; any other prefix makes fixed texts looked up in
    // totais, since the totals are not a row of the data.
    auto numeros = [&](Relatorio::Banda &b, const QString &prefixo, bool negrito) {
        auto item = [&](const QString &id, QRectF mm) -> Relatorio::Item & {
            return (prefixo.isEmpty() ? b.campo(id, id, mm) : b.texto(id, totais.value(id).toString(), mm))
                .fonte(8, negrito)
                .alinha(Qt::AlignRight | Qt::AlignVCenter)
                .borda();
        };
        item(prefixo + QStringLiteral("matriculados"), {kRotulo1 + kRotulo2, 0, kMatriculados, 5});
        for (int k = 1; k <= 8; ++k) {
            const double x = x0 + (k - 1) * caixa;
            item(prefixo + QStringLiteral("q%1").arg(k), {x, 0, kQtde, 5});
            item(prefixo + QStringLiteral("p%1").arg(k), {x + kQtde, 0, caixa - kQtde, 5});
        }
    };
    QList<QVariantMap> dados;
    for (const LinhaMonitoramento &l : resumo.linhas) {
        // No prefix here, because the detail band's fields carry the bare names.
        QVariantMap m = figuras(l.contagem, QString());
        m.insert(QStringLiteral("rotulo1"), l.rotulo1);
        m.insert(QStringLiteral("rotulo2"), l.rotulo2);
        dados << m;
    }
    // without rows the header and the totals line print alone
    if (!dados.isEmpty()) {
        auto &det = r->detalhe();
        det.campo(QStringLiteral("rotulo1"), QStringLiteral("rotulo1"), {0, 0, kRotulo1, 5}).fonte(8, true).borda();
        det.campo(QStringLiteral("rotulo2"), QStringLiteral("rotulo2"), {kRotulo1, 0, kRotulo2, 5}).fonte(8).borda();
        numeros(det, QString(), false);
        det.altura(5);
    }

    // the totals line, counted on its own
    auto &fim = r->sumario();
    fim.texto(QStringLiteral("lbTotais"), QStringLiteral("TOTAIS............"), {0, 0, kRotulo1 + kRotulo2, 5})
        .fonte(8, true)
        .borda();
    // The prefix must be the one totais was built with; with another, the lookups would find
    // nothing and the boxes would print empty.
    numeros(fim, QStringLiteral("t"), true);
    // The signature rules lie 24 mm down, which leaves 19 mm below the totals line for signing.
    fim.linha(QStringLiteral("lnGestor"), {10, 24, 90, 0});
    fim.texto(QStringLiteral("lbGestor"), QStringLiteral("GESTOR(A) DA UNIDADE:"), {10, 25, 90, 5}).fonte(8, true);
    fim.linha(QStringLiteral("lnCoordenador"), {w - 110, 24, 90, 0});
    fim.texto(QStringLiteral("lbCoordenador"), QStringLiteral("COORDENADORA(A) DA UNIDADE:"), {w - 110, 25, 90, 5})
        .fonte(8, true);
    fim.altura(31);
    r->dados(dados);
    return r;
}

std::unique_ptr<Relatorio> MonitoramentoAnalitico(const CabecalhoMonitoramento &cabecalho,
                                                  const QList<QVariantMap> &alunos)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Monitoramento do Acesso e Participação nas APNPs"));
    r->paisagem().margens(6.35, 6.35, 6.35, 6.35);
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTitulo1"), kTitulo1, {0, 0, w, 5}).fonte(11, true).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbTitulo2"), kTitulo2, {0, 5, w, 5}).fonte(11, true).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("Ano"), QStringLiteral("Ano: ") + QString::number(cabecalho.ano), {0, 12, 30, 5})
        .fonte(9, true);
    cab.texto(QStringLiteral("Periodo"), periodo(cabecalho), {32, 12, 80, 5}).fonte(9, true);
    cab.texto(QStringLiteral("Turma"), QStringLiteral("Turma: ") + cabecalho.turma, {114, 12, w - 114, 5})
        .fonte(9, true);
    struct Coluna
    {
        // campo is both the key looked up in a student's map and the id of the item, so it must
        // match the names that alunosMonitorados gives its values.
        const char *campo, *titulo;
        double largura;
        Qt::Alignment alinha;
    };
    // The widths add up to 254 mm, within the 284.3 mm of a landscape A4 sheet with these margins.
    // A wider column has to keep the sum within that.
    const Coluna colunas[] = {
        {"codigo", "CÓDIGO", 20, Qt::AlignLeft},
        {"aluno", "ALUNO", 110, Qt::AlignLeft},
        {"datamatricula", "DATA MATRÍCULA", 30, Qt::AlignCenter},
        {"recebido", "RECEBIDO", 22, Qt::AlignRight},
        {"teccomputador", "COMP", 16, Qt::AlignCenter},
        {"teccelular", "CEL", 16, Qt::AlignCenter},
        {"tipointernet", "INTERNET", 20, Qt::AlignCenter},
        {"semapoio", "R/APOIO", 20, Qt::AlignCenter},
    };
    // x is the left edge shared by a heading and its field: 0 for the code, 20 for the name, 130
    // for the enrolment date.
    double x = 0;
    for (const Coluna &c : colunas) {
        // The field names are plain ASCII, so Latin-1 is enough; the titles hold accented letters
        // and need the UTF-8 conversion.
        const QString campo = QLatin1String(c.campo);
        cab.texto(QStringLiteral("cab_") + campo, QString::fromUtf8(c.titulo), {x, 19, c.largura, 5})
            .fonte(8, true)
            .alinha(Qt::AlignCenter)
            .borda();
        // a class without students prints its header alone
        if (!alunos.isEmpty())
            r->detalhe().campo(campo, campo, {x, 0, c.largura, 5}).fonte(8).alinha(c.alinha | Qt::AlignVCenter).borda();
        x += c.largura;
    }
    cab.altura(24);
    // With no students the detail band has no fields, and a height of 0 keeps it from taking up
    // room.
    r->detalhe().altura(alunos.isEmpty() ? 0 : 5);
    r->dados(alunos);
    return r;
}

TF_Monitoramento::TF_Monitoramento(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_Monitoramento"));
    setWindowTitle(QStringLiteral("Monitoramento do Acesso e Participação nas APNPs"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Tela::titulo(QStringLiteral("Monitoramento do Acesso e Participação nas APNPs"), this));
    auto *g = new QGridLayout;
    // The buddy ties a label to its box, so the box has to exist before its label is made.
    auto rotulo = [&](const QString &texto, QWidget *w, int linha, int coluna) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(w);
        g->addWidget(l, linha, coluna);
    };
    DateEdit1 = new TXDBDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new TXDBDateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    rotulo(QStringLiteral("Dia inicial"), DateEdit1, 0, 0);
    rotulo(QStringLiteral("Dia final"), DateEdit2, 0, 1);
    g->addWidget(DateEdit1, 1, 0);
    g->addWidget(DateEdit2, 1, 1);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The number of deliveries expected in the period; Button1Click turns it into the limits used
    // for counting, and the analytic list does not use it.
    SpinEdit1->setRange(1, 5);
    SpinEdit1->setValue(4);
    rotulo(QStringLiteral("Entregas no período"), SpinEdit1, 0, 2);
    g->addWidget(SpinEdit1, 1, 2);
    raiz->addLayout(g);

    // The pointers come in by reference because the lambda creates the widgets and stores them in
    // the window's members. The connections below need those members, so both calls must come
    // first.
    auto caixa = [&](const QString &texto, QComboBox *&combo, const char *nome, QToolButton *&limpa,
                     const char *nomeLimpa) {
        auto *l = new QLabel(texto, this);
        combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(nome));
        l->setBuddy(combo);
        limpa = new QToolButton(this);
        limpa->setObjectName(QLatin1String(nomeLimpa));
        limpa->setText(QStringLiteral("L"));
        limpa->setToolTip(QStringLiteral("Limpa a escolha"));
        auto *h = new QHBoxLayout;
        h->addWidget(combo, 1);
        h->addWidget(limpa);
        raiz->addWidget(l);
        raiz->addLayout(h);
    };
    caixa(QStringLiteral("Selecione a turma para filtrar (para analítico)"), DBLookupComboBox1, "DBLookupComboBox1",
          SpeedButton1, "SpeedButton1");
    caixa(QStringLiteral("Selecione a série para filtrar (para resumo)"), DBLookupComboBox2, "DBLookupComboBox2",
          SpeedButton2, "SpeedButton2");
    CheckBox1 = new QCheckBox(QStringLiteral("Agrupar por série (para resumo)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    raiz->addWidget(CheckBox1);
    raiz->addStretch();

    auto *barra = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Imprimir resumo"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("Imprimir analítico"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("Fecha"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button3, Button2}) {
        // Push buttons in a dialog are auto-default, so without this Enter in one of the boxes
        // could start a print or close the window.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);

    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Monitoramento::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TF_Monitoramento::SpeedButton2Click);
    // Grouping by series starts with all series. Unticking does not bring the old choice back, and
    // the series box stays enabled, so a series can still be chosen afterwards to narrow the
    // total.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            SpeedButton2Click();
    });
    connect(Button1, &QPushButton::clicked, this, &TF_Monitoramento::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TF_Monitoramento::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    resize(560, 380);
}

void TF_Monitoramento::aoMostrar()
{
    const int ano = Contexto().AnoBase;
    DBLookupComboBox1->clear();
    // The restriction is built on the column name Codigo, which is this query's class key. Its
    // text and its values belong together and must both reach the query.
    const CondicaoSql professor = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("Codigo"));
    Valores v = professor.valores;
    // The condition that is always true lets the restriction be appended straight after the where
    // clause.
    for (const QVariantMap &m : linhas(db(),
                                       QStringLiteral("select Codigo, Descricao from tturma where 1 = 1")
                                           + professor.sql + QStringLiteral(" order by Descricao, Codigo"),
                                       v))
        DBLookupComboBox1->addItem(m.value(QStringLiteral("Descricao")).toString(), m.value(QStringLiteral("Codigo")));
    DBLookupComboBox2->clear();
    // The series are not limited by the teacher restriction, unlike the classes above.
    for (const QVariantMap &m : linhas(db(), QStringLiteral("select Codigo, Serie from tserie order by Serie, Codigo")))
        DBLookupComboBox2->addItem(m.value(QStringLiteral("Serie")).toString(), m.value(QStringLiteral("Codigo")));
    // Qt selects the first item added to an empty combo box. Without these two calls the window
    // would open with a class and a series already chosen, and the summary would be filtered
    // unasked.
    SpeedButton1Click();
    SpeedButton2Click();
}

void TF_Monitoramento::SpeedButton1Click() { DBLookupComboBox1->setCurrentIndex(-1); }
void TF_Monitoramento::SpeedButton2Click() { DBLookupComboBox2->setCurrentIndex(-1); }

void TF_Monitoramento::escolheTurma(const QString &codigo)
{
    // findData gives -1 for an unknown code, which clears the choice instead of keeping the old
    // one.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(codigo));
}

void TF_Monitoramento::escolheSerie(const QString &codigo)
{
    // As with the class, an unknown code leaves no series chosen, which the summary takes as all
    // series.
    DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->findData(codigo));
}

CabecalhoMonitoramento TF_Monitoramento::cabecalho() const
{
    CabecalhoMonitoramento c;
    const ListaImpressa::Escola escola = ListaImpressa::escola(db());
    c.figura = escola.logo;
    c.escola = escola.Empresa;
    c.ano = Contexto().AnoBase;
    // The days travel as display text, since the layouts only print them; the queries take the
    // dates from the boxes themselves.
    c.de = DateEdit1->TextoExibido(DateEdit1->Data());
    c.ate = DateEdit2->TextoExibido(DateEdit2->Data());
    c.porSerie = CheckBox1->isChecked();
    // Empty when no class is chosen, which happens for the summary; the analytic list is refused
    // before it gets this far.
    c.turma = DBLookupComboBox1->currentText();
    return c;
}

bool TF_Monitoramento::Button1Click()
{
    QString mensagem;
    // The limits are worked out before anything is read; when the number is refused, mensagem
    // holds the text to show.
    const std::optional<Limiares> limiares = limiaresEntregas(SpinEdit1->value(), &mensagem);
    if (!limiares) {
        Mensagens::avisa(mensagem, this);
        return false;
    }
    // The final day is required because the counting takes it as its reference day. The initial
    // day is passed on without a check here.
    if (!DateEdit2->Data().isValid()) {
        Mensagens::avisa(QStringLiteral("Informe o dia final do período."), this);
        DateEdit2->setFocus();
        return false;
    }
    const bool porSerie = CheckBox1->isChecked();
    // An empty code means no series filter in MontaResumo.
    const QString serie =
        DBLookupComboBox2->currentIndex() >= 0 ? DBLookupComboBox2->currentData().toString() : QString();
    const ResumoMonitoramento resumo =
        MontaResumo(db(), Contexto().AnoBase, serie, porSerie, DateEdit1->Data(), DateEdit2->Data(), *limiares);
    // This comes before the layout, because a failed reading also leaves an empty summary, which
    // would print as if there were no enrolments.
    if (!resumo.erro.isEmpty()) {
        Mensagens::erro(resumo.erro, this);
        return false;
    }
    return mostraPrevia(MonitoramentoResumo(cabecalho(), resumo)) != nullptr;
}

bool TF_Monitoramento::Button3Click()
{
    if (DBLookupComboBox1->currentIndex() < 0) {
        Mensagens::avisa(QStringLiteral("Para relatório analítico deve informar a turma!"), this);
        return false;
    }
    // The initial day comes first, so when both are missing the message and the focus go to that
    // box, and the final day is asked for on the next try.
    for (TXDBDateEdit *d : {DateEdit1, DateEdit2})
        if (!d->Data().isValid()) {
            Mensagens::avisa(d == DateEdit1 ? QStringLiteral("Informe o dia inicial do período.")
                                            : QStringLiteral("Informe o dia final do período."),
                             this);
            d->setFocus();
            return false;
        }
    QString erro;
    const QList<QVariantMap> alunos =
        DadosRemotos::alunosMonitorados(db(), Contexto().AnoBase, DBLookupComboBox1->currentData().toString(),
                                        DateEdit1->Data(), DateEdit2->Data(), &erro);
    // An empty list without an error is not a failure: it goes on to the layout.
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return false;
    }
    return mostraPrevia(MonitoramentoAnalitico(cabecalho(), alunos)) != nullptr;
}
