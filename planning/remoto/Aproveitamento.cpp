/*
 * Prints the weekly marks of remote lessons as one sheet per ticked class, with an average per
 * student. The window turns a start date into a list of weeks, and printing reads students, marks
 * and curricula for all ticked classes at once, groups them by class and hands each group to the
 * function that lays out a sheet. Marks travel as whole hundredths from the query to the colour
 * test, and become text only when the sheet's rows are filled. A week without a mark stays empty
 * all the way and never counts as zero.
 */
#include "Aproveitamento.h"

#include "CalculoNotas.h"
#include "Comando.h"
#include "Consulta.h"
#include "Contexto.h"
#include "DadosRemotos.h"
#include "EditData.h"
#include "Escolhas.h"
#include "FolhasRemotas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "RegrasRemotas.h"
#include "Tela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace RegrasRemotas;

namespace {

// Must equal the size of LinhaAproveitamento::notas, since loops up to this number index that
// array.
constexpr int kSemanas = 10;
// Column widths of the sheet: 86 + 10 * 17 + 20 = 276 in all, which has to fit the usable width of
// the landscape page.
constexpr double kNome = 86, kSemana = 17, kMedia = 20;

const QString kNota = QStringLiteral(
    "A cada atividade do aluno será dada uma nota, sendo as oito primeiras atividades no valor de 1,0 (um ponto) e a "
    "última atividade no valor de 2,0 (dois pontos)");

// Pads to two digits: 1 gives "nota01" and 10 gives "nota10". The layout and the data rows both
// build their field names here, so they cannot drift apart.
QString campoNota(int k) { return QStringLiteral("nota%1").arg(k, 2, 10, QLatin1Char('0')); }

// The lines of each class: its students in name order with their marks of the weeks.
QHash<QString, QList<LinhaAproveitamento>> linhasPorTurma(const QList<QVariantMap> &alunos,
                                                          const QHash<QString, QHash<QDate, int>> &notas,
                                                          const QList<QDate> &segundas)
{
    QHash<QString, QList<LinhaAproveitamento>> r;
    // The order of 'alunos' is kept within each class, so the caller's query decides the order on
    // paper. A student enrolled in two classes gets a line in both, with the same marks.
    for (const QVariantMap &a : alunos) {
        LinhaAproveitamento l;
        l.codigo = a.value(QStringLiteral("Codigo")).toString();
        l.aluno = a.value(QStringLiteral("Aluno")).toString();
        const QHash<QDate, int> doAluno = notas.value(l.codigo);
        // The position in 'segundas' becomes the column of the sheet. Weeks past the tenth are
        // dropped, which keeps the index inside the array, and a week without a mark leaves its
        // slot empty.
        for (int k = 0; k < segundas.size() && k < kSemanas; ++k)
            if (doAluno.contains(segundas[k]))
                l.notas[size_t(k)] = doAluno.value(segundas[k]);
        r[a.value(QStringLiteral("Turma")).toString()] << l;
    }
    return r;
}

} // namespace

// Sums and counts only the slots that hold a mark. With 800, 650 and eight empty weeks the result
// is 1450 / 2 = 725, that is 7.25; the empty weeks do not pull it down.
std::optional<int> LinhaAproveitamento::media() const
{
    qint64 soma = 0;
    int n = 0;
    for (const auto &nota : notas)
        if (nota) {
            soma += *nota;
            ++n;
        }
    // Without this a student with no marks would lead to a division by zero; the empty result
    // prints as a blank cell.
    if (n == 0)
        return std::nullopt;
    return CalculoNotas::divide(soma, n);
}

// Lays out the page header, the detail row and the closing note first, then fills the rows. The
// layout refers to values by field name, so each name used in the detail band needs an entry of
// the same name in the rows built at the end.
std::unique_ptr<Relatorio> PlanilhaAproveitamento(const CabecalhoAproveitamento &cabecalho,
                                                  const QList<LinhaAproveitamento> &linhas)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Planilha de Aproveitamento das Aulas Remotas"));
    r->paisagem().margens(6.35, 6.35, 6.35, 6.35);
    r->escola(FolhasRemotas::cabecalhoSemEscola(cabecalho.escola));
    const double w = r->larguraUtil();
    // Limits the headings to the ten columns there are, even if the caller passes more Mondays.
    const int escolhidas = int(qMin<qsizetype>(cabecalho.segundas.size(), kSemanas));

    auto &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("PLANILHA DE APROVEITAMENTO DAS AULAS REMOTAS"), {0, 0, w, 6})
        .fonte(10, true)
        .alinha(Qt::AlignCenter);
    cab.caixa(QStringLiteral("cxCabecalho"), {0, 7, w, 7});
    cab.texto(QStringLiteral("Professor"), QStringLiteral("PROFESSOR: ") + cabecalho.professor, {2, 7, 95, 7})
        .fonte(9, true);
    cab.texto(QStringLiteral("Disciplina"), QStringLiteral("DISCIPLINA: ") + cabecalho.disciplina, {98, 7, 80, 7})
        .fonte(9, true);
    cab.texto(QStringLiteral("Turma"), QStringLiteral("TURMA: ") + cabecalho.turma, {179, 7, 70, 7}).fonte(9, true);
    cab.texto(QStringLiteral("Ano"), QStringLiteral("ANO: ") + QString::number(cabecalho.ano), {w - 32, 7, 30, 7})
        .fonte(9, true);
    const double y = 16;
    // All ten columns are requested whatever the number of weeks chosen, so the average column
    // keeps its place at 86 + 170 = 256.
    FolhasRemotas::ColunasSemanas(cab, y, kNome, kSemana, kSemanas, cabecalho.segundas.mid(0, escolhidas),
                                  Qt::AlignCenter);
    const double xMedia = kNome + kSemanas * kSemana;
    cab.texto(QStringLiteral("lbTotal"), QStringLiteral("TOTAL\nAPROV"), {xMedia, y, kMedia, 12})
        .fonte(8, true)
        .alinha(Qt::AlignCenter)
        .borda();
    cab.altura(y + 12);

    // blue from the pass mark on, red below it, compared in hundredths
    const int media = cabecalho.media;
    // Returns a function the report calls later for each cell, after this one has ended, so the
    // pass mark and the field name are captured by value. An empty mark gets the default colour,
    // since it is neither reached nor missed.
    auto cor = [media](const QString &campo) {
        return [media, campo](const Relatorio::Ambiente &a) {
            const QVariant v = a.valor(campo);
            if (v.isNull())
                return QColor();
            return v.toInt() >= media ? QColor(Qt::blue) : QColor(Qt::red);
        };
    };
    auto &det = r->detalhe();
    det.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {0, 0, kNome, 5}).fonte(8, true).borda();
    // Each column starts where the one before it ends: the third week sits at 86 + 2 * 17 = 120.
    // The colour comes from the companion field with the prefix "c_", not from the printed text.
    for (int k = 1; k <= kSemanas; ++k)
        det.campo(campoNota(k), campoNota(k), {kNome + (k - 1) * kSemana, 0, kSemana, 5})
            .fonte(8)
            .alinha(Qt::AlignRight | Qt::AlignVCenter)
            .cor(cor(QStringLiteral("c_") + campoNota(k)))
            .borda();
    det.campo(QStringLiteral("media"), QStringLiteral("media"), {xMedia, 0, kMedia, 5})
        .fonte(8)
        .alinha(Qt::AlignRight | Qt::AlignVCenter)
        .cor(cor(QStringLiteral("c_media")))
        .borda();
    det.altura(5);

    auto &fim = r->sumario();
    fim.linha(QStringLiteral("lnNota"), {0, 2, w, 0});
    fim.texto(QStringLiteral("lbNota"), kNota, {0, 3, w, 0}).fonte(10, true).estica();

    QList<QVariantMap> dados;
    for (const LinhaAproveitamento &l : linhas) {
        QVariantMap m{{QStringLiteral("codigo"), l.codigo}, {QStringLiteral("aluno"), l.aluno}};
        // Stores each mark twice: as text under its own name for printing, and as a number under
        // "c_" plus that name for the colour. A missing mark gives an empty text and a null
        // number, which the colour function recognises.
        auto poe = [&m](const QString &campo, std::optional<int> c) {
            m.insert(campo, c ? Numeros::textoCentesimos(*c, 2) : QString());
            m.insert(QStringLiteral("c_") + campo, c ? QVariant(*c) : QVariant());
        };
        for (int k = 1; k <= kSemanas; ++k)
            poe(campoNota(k), l.notas[size_t(k - 1)]);
        poe(QStringLiteral("media"), l.media());
        dados << m;
    }
    r->dados(dados);
    return r;
}

// Places the widgets in reading order and then wires them. CheckListBox2 and Label4 are inherited
// and only get their position here.
TF_Aproveita::TF_Aproveita(QWidget *pai, const QString &conexao) : TJanelaTurmasRemotas(pai, conexao)
{
    setObjectName(QStringLiteral("TF_Aproveita"));
    setWindowTitle(QStringLiteral("Planilha Aproveitamento de Aulas Remotas"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Tela::titulo(QStringLiteral("Planilha Aproveitamento de Aulas Remotas"), this));
    auto *colunas = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    auto *rotuloTurmas = new QLabel(QStringLiteral("Selecione a(s) Turma(s)  (somente alunos matriculados)"), this);
    rotuloTurmas->setBuddy(CheckListBox2);
    esquerda->addWidget(rotuloTurmas);
    esquerda->addWidget(CheckListBox2, 1);
    auto *direita = new QVBoxLayout;
    auto *rotuloInicio = new QLabel(QStringLiteral("Data inicial (semana)"), this);
    DateEdit2 = new TXDBDateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    rotuloInicio->setBuddy(DateEdit2);
    direita->addWidget(rotuloInicio);
    direita->addWidget(DateEdit2);
    auto *rotuloSemanas = new QLabel(QStringLiteral("Selecione as semanas"), this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    rotuloSemanas->setBuddy(CheckListBox1);
    direita->addWidget(rotuloSemanas);
    direita->addWidget(CheckListBox1, 1);
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    raiz->addLayout(colunas, 1);

    auto *g = new QGridLayout;
    // Read at each call instead of once, so a search made after the base year changes uses the new
    // year.
    const auto ano = [] { return Contexto().AnoBase; };
    Disciplina = CampoDisciplina(
        conexao, ano, [] { return QString(); }, this, true);
    LinhaDeBusca(g, 0, QStringLiteral("Selecione a Disciplina"), Disciplina, QStringLiteral("Edit1"));
    Edit1 = Disciplina->Edit;
    SpeedButton1 = Disciplina->BtBusca;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Besides the search mode, the field gets a function that turns a typed code into the
    // teacher's name; no value means that the code does not exist.
    Professor = new TCampoBusca(
        ModoConsulta::Professores,
        [conexao](const QString &codigo) -> std::optional<QString> {
            // The connection is fetched by name at each lookup, and 'false' keeps this call from
            // opening it if it is closed.
            Comando c(QSqlDatabase::database(conexao, false));
            if (!c.linha(QStringLiteral("select Professor from tprofessor where Codigo = :codigo"),
                         {{QStringLiteral("codigo"), codigo}}))
                return std::nullopt;
            return c.valor(0).toString();
        },
        ano, true, this);
    LinhaDeBusca(g, 1, QStringLiteral("Professor"), Professor, QStringLiteral("Edit2"));
    Edit2 = Professor->Edit;
    SpeedButton3 = Professor->BtBusca;
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    raiz->addLayout(g);
    CheckBox1 = new QCheckBox(QStringLiteral("Professor tem que estar identificado na turma"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Professor tem que estar identificado na disciplina"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox5 = new QCheckBox(QStringLiteral("Verifica se disciplina está na grade da turma"), this);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox5})
        raiz->addWidget(c);
    auto *label1 =
        new QLabel(QStringLiteral("Deixe em branco  disciplina / professor para não sair automaticamente"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    raiz->addWidget(label1);
    raiz->addWidget(Label4);

    auto *barra = new QHBoxLayout;
    BitBtn5 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn2 = new QPushButton(QStringLiteral("Fecha"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    barra->addStretch();
    for (QPushButton *b : {BitBtn5, BitBtn2}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);

    // The search fields handle their own button clicks by default. Those links are removed because
    // the window's handlers start the search themselves, with extra filters or checks; leaving
    // them would run two searches per click. Only connections that end in the field are cut.
    disconnect(SpeedButton1, nullptr, Disciplina, nullptr);
    disconnect(SpeedButton3, nullptr, Professor, nullptr);
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Aproveita::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TF_Aproveita::SpeedButton3Click);
    SegundaFeira(DateEdit2, [this] { MontaSemanas(); });
    connect(BitBtn5, &QPushButton::clicked, this, &TF_Aproveita::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    resize(710, 660);
}

// Rebuilds the list for the date now in DateEdit2. All ticks are lost, so weeks have to be ticked
// after the date is settled.
void TF_Aproveita::MontaSemanas()
{
    CheckListBox1->clear();
    // the plain ISO 8601 week number of each Monday
    for (const QString &s : semanas(DateEdit2->Data())) {
        // Passing the list to the constructor already inserts the item, so no separate add is
        // needed.
        auto *item = new QListWidgetItem(s, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TF_Aproveita::marcaSemana(int item, bool marcada)
{
    // An item number outside the list yields a null pointer and is ignored.
    if (QListWidgetItem *i = CheckListBox1->item(item - 1))
        i->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

QList<QDate> TF_Aproveita::semanasMarcadas() const
{
    QList<QDate> r;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            r << datasDoItem(CheckListBox1->item(i)->text()).first;
    return r;
}

// Runs the field's own search and then, if asked to, compares the subject with the curricula of
// the ticked classes.
void TF_Aproveita::SpeedButton1Click()
{
    Disciplina->BtBuscaClick();
    const QStringList turmas = turmasMarcadas();
    // The comparison needs the check box ticked, a subject and at least one class; lacking one of
    // them there is nothing to compare.
    if (!CheckBox5->isChecked() || Disciplina->vazio() || turmas.isEmpty())
        return;
    // the classes ticked whose curriculum lacks the subject: a warning, the subject stays
    bool ok = true;
    QString erro;
    const QSet<QString> comGrade = DadosRemotos::turmasComGrade(db(), turmas, Disciplina->codigo(), &erro);
    // One class missing from the set is enough for the warning. BitBtn5Click makes the same
    // comparison again, class by class, when printing.
    for (const QString &t : turmas)
        ok = ok && comGrade.contains(t);
    if (!ok || !erro.isEmpty())
        Mensagens::avisa(QStringLiteral("Disciplina não cadastrada na grade da turma!"), this);
}

// Builds the request by hand so that the two check boxes can narrow the list of teachers to the
// chosen subject and to a class. An unticked box passes an empty filter, and so does a ticked one
// while no subject or class is chosen, because value(0) of an empty list is an empty string.
void TF_Aproveita::SpeedButton3Click()
{
    PedidoConsulta p;
    p.modo = ModoConsulta::Professores;
    p.ano = Contexto().AnoBase;
    p.disciplinaFiltro = CheckBox2->isChecked() ? Disciplina->codigo() : QString();
    // the class the teacher must teach: the first one ticked
    p.turmaFiltro = CheckBox1->isChecked() ? turmasMarcadas().value(0) : QString();
    p.atual = Professor->codigo();
    // Whatever the dialog answers goes through the field, which keeps the code and the name shown
    // together.
    Professor->escolhe(AbreConsulta(p));
}

QList<LinhaAproveitamento> TF_Aproveita::MontaPlanilhaAproveitamento(const QString &turma, QString *erro)
{
    // Takes the first ten ticked weeks and ignores the rest, whereas BitBtn5Click refuses to go on
    // when there are more.
    const QList<QDate> segundas = semanasMarcadas().mid(0, kSemanas);
    const int ano = Contexto().AnoBase;
    const QList<QVariantMap> alunos = DadosRemotos::alunos(db(), ano, {turma}, {}, erro);
    const auto notas = DadosRemotos::notasSemanais(db(), ano, Disciplina->codigo(), {turma}, segundas, erro);
    // The reads cover just this class, so the grouped result has at most one entry; a class
    // without students gives an empty list.
    return linhasPorTurma(alunos, notas, segundas).value(turma);
}

// Checks the date and the number of weeks, reads everything the sheets need, and only then lets
// the base class go through the ticked classes. Without a subject or a ticked week the marks come
// back empty, and the sheets still list the students.
bool TF_Aproveita::BitBtn5Click()
{
    if (!DateEdit2->Data().isValid()) {
        Mensagens::avisa(QStringLiteral("Data inicial não informada"), this);
        return false;
    }
    const QList<QDate> segundas = semanasMarcadas();
    // With 12 weeks ticked the message names 10 as the limit and 2 as the number to untick.
    // Refusing here keeps marks from being left out silently by the ten-column layout.
    if (segundas.size() > kSemanas) {
        Mensagens::avisa(QStringLiteral("A planilha tem %1 semanas: desmarque %2 das semanas selecionadas.")
                             .arg(kSemanas)
                             .arg(segundas.size() - kSemanas),
                         this);
        return false;
    }
    // what every sheet reads, in one statement each
    const int ano = Contexto().AnoBase;
    const QStringList turmas = turmasMarcadas();
    QString erro;
    const QList<QVariantMap> alunos = DadosRemotos::alunos(db(), ano, turmas, {}, &erro);
    const auto notas = DadosRemotos::notasSemanais(db(), ano, Disciplina->codigo(), turmas, segundas, &erro);
    // a class without a curriculum is never printed; one whose curriculum lacks the subject
    // only when the curriculum is to be checked
    const QSet<QString> comGrade = DadosRemotos::turmasComGrade(
        db(), turmas, CheckBox5->isChecked() ? Disciplina->codigo() : QString(), &erro);
    // The three reads share 'erro', and a successful read does not clear it, so one test after the
    // last covers them all.
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return false;
    }
    const auto porTurma = linhasPorTurma(alunos, notas, segundas);
    // Filled once for all sheets; only the class name changes from one sheet to the next.
    CabecalhoAproveitamento cab;
    cab.escola = ListaImpressa::escola(db());
    cab.professor = Professor->texto();
    cab.disciplina = Disciplina->texto();
    cab.ano = ano;
    cab.segundas = segundas;
    // Brought to hundredths so that it compares directly with the marks.
    cab.media = CalculoNotas::centesimos(Contexto().MediaAno);
    const bool varias = turmas.size() > 1;
    return imprimeTurmas(QStringLiteral("Planilha de Aproveitamento das Aulas Remotas"), {BitBtn5, BitBtn2},
                         [&](const QString &codigo, const QString &descricao) {
                             Folha f;
                             if (!comGrade.contains(codigo)) {
                                 Mensagens::avisa(QStringLiteral("Disciplina não cadastrada na grade da turma!")
                                                      + (varias ? QStringLiteral("\nTurma: ") + descricao : QString()),
                                                  this);
                                 // Returns a sheet without a report, so this class adds nothing.
                                 // The class name is added to the warning only when several
                                 // classes are ticked and it would be unclear which one is meant.
                                 return f;
                             }
                             cab.turma = descricao;
                             f.relatorio = PlanilhaAproveitamento(cab, porTurma.value(codigo));
                             return f;
                         });
}
