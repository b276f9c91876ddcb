/*
 * Lists the working year's grade rows that have a ticked mark below the pass mark, on screen and
 * in print. A refresh turns the ticks and the year's thresholds into a filter, reads the rows of
 * the chosen class and subject, cuts them down and keeps the rest in m_linhas, from which the grid
 * is filled. Printing repeats the refresh first and then hands m_linhas to the report, so both
 * show the same rows. Marks are compared as whole hundredths (5.00 is 500), and an absent mark
 * stays distinct from 0 until the chosen rows are copied out.
 */
#include "SemMedia.h"

#include "CelulasImpressas.h"
#include "Contexto.h"
#include "DadosImpressao.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Grade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Heads in grid column order. Entries 3 to 7 also label the period check boxes, so a head put in
// before them shifts those labels and the columns the boxes hide. The texts hold "ª", hence the
// fromUtf8 where they are used.
const char *const TitulosGrade[] = {"Aluno", "Turma", "Disciplina", "1ª", "2ª", "3ª", "4ª", "5ª", "N.Final"};

// Field name of a period mark, with k from 1 to 5; the rows read and the rows listed use the same
// names.
QString nota(int k) { return QStringLiteral("Nota%1").arg(k); }

} // namespace

// Tests the marks as read and replaces absent ones by 0 only in the copy. The order matters: once
// copied, a mark not yet given looks like a real 0 and would count as below the pass mark.
QList<QVariantMap> FiltraSemMedia(const QList<QVariantMap> &notas, const FiltroSemMedia &f)
{
    using CelulasImpressas::abaixoSemTolerancia;
    using CelulasImpressas::centesimos;
    QList<QVariantMap> r;
    for (const QVariantMap &n : notas) {
        bool lista = false;
        // The periods array starts at 0 and the fields at Nota1, hence k - 1. One ticked low mark
        // is enough to list the row, and an unticked one has no say.
        for (int k = 1; k <= 5; ++k)
            lista = lista || (f.periodos[size_t(k - 1)] && abaixoSemTolerancia(centesimos(n.value(nota(k))), f.media));
        const std::optional<int> pf = centesimos(n.value(QStringLiteral("ProvaFinal")));
        // Two tests joined by "or" make the higher threshold the one that counts: with media 500
        // and notaProvaFinal 600, an exam of 550 passes the first test, fails the second and lists
        // the row.
        lista = lista || (f.provaFinal && (abaixoSemTolerancia(pf, f.media) || abaixoSemTolerancia(pf, f.notaProvaFinal)));
        if (!lista)
            continue;
        // The rows read spell the subject fields "Diciplina" and "Diciplina1"; they are renamed
        // here, and the grid and the report know only the new names.
        QVariantMap m{{QStringLiteral("Aluno"), n.value(QStringLiteral("Aluno"))},
                      {QStringLiteral("Aluno1"), n.value(QStringLiteral("Aluno1"))},
                      {QStringLiteral("Turma"), n.value(QStringLiteral("Turma"))},
                      {QStringLiteral("Turma1"), n.value(QStringLiteral("Turma1"))},
                      {QStringLiteral("Disciplina"), n.value(QStringLiteral("Diciplina"))},
                      {QStringLiteral("Disciplina1"), n.value(QStringLiteral("Diciplina1"))},
                      {QStringLiteral("Final"), CelulasImpressas::numero(pf.value_or(0))}};
        // All five marks are copied, ticked or not, because the report and the grid hide a cleared
        // column themselves.
        for (int k = 1; k <= 5; ++k)
            m.insert(nota(k), CelulasImpressas::numero(centesimos(n.value(nota(k))).value_or(0)));
        r << m;
    }
    return r;
}

// Builds the report without showing it; the caller owns it. Of the filter only the ticks are used
// here, since the thresholds have already done their work in choosing the rows.
std::unique_ptr<Relatorio> TF_AlunosSemMedia(const QList<QVariantMap> &linhas, const QSqlDatabase &db,
                                             const FiltroSemMedia &f)
{
    auto r = ListaImpressa::nova(QStringLiteral("RELAÇÃO DE ALUNOS EM MÉDIA"), db, ListaImpressa::Orientacao::Paisagem);
    // The four text columns take 20 + 75 + 45 + 55 = 195, which is where the mark columns start
    // below. A change to one of these widths means changing that 195 too.
    r->coluna(QStringLiteral("REGISTRO"), QStringLiteral("Aluno"), 20);
    r->coluna(QStringLiteral("ALUNO"), QStringLiteral("Aluno1"), 75);
    r->coluna(QStringLiteral("TURMA"), QStringLiteral("Turma1"), 45);
    r->coluna(QStringLiteral("DISCIPLINA"), QStringLiteral("Disciplina1"), 55);
    // the marks: a cleared column keeps its place, with no head and its values in white
    const QStringList marcados{QStringLiteral("1ª"), QStringLiteral("2ª"), QStringLiteral("3ª"), QStringLiteral("4ª"),
                               QStringLiteral("5ª"), QStringLiteral("PF")};
    // Six mark columns of width 13: the first starts at 195, the last (i = 5, the final exam) at
    // 260 and ends at 273.
    for (int i = 0; i < 6; ++i) {
        const bool visivel = i < 5 ? f.periodos[size_t(i)] : f.provaFinal;
        const QString campo = i < 5 ? nota(i + 1) : QStringLiteral("Final");
        r->colunas().texto(QStringLiteral("cab_") + campo, visivel ? marcados[i] : QString(), {195 + i * 13.0, 0, 13, 5})
            .negrito()
            .alinha(Qt::AlignRight);
        // The lambda holds its own copies of campo and simples, because the report calls it after
        // this loop's variables are gone. The fifth mark goes through numeroSimples, the other
        // five through umaDecimal.
        r->detalhe()
            .calculo(campo,
                     [campo, simples = i == 4](const Relatorio::Ambiente &a) {
                         const int c = CelulasImpressas::centesimos(a.valor(campo)).value_or(0);
                         return simples ? CelulasImpressas::numeroSimples(c) : CelulasImpressas::umaDecimal(c);
                     },
                     {195 + i * 13.0, 0, 13, 0})
            .alinha(Qt::AlignRight)
            .cor(visivel ? QColor(Qt::black) : QColor(Qt::white));
    }
    r->dados(linhas);
    return r;
}

// Builds the widgets first and connects them last, so that setting the initial ticks does not
// start a query. No data is read here; that waits for aoMostrar.
TFSemMedia::TFSemMedia(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    // released when closed, with its preview
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FSemMedia"));
    setWindowTitle(QStringLiteral("Alunos que não atingiram a média"));
    resize(1000, 600);
    auto *l = new QGridLayout(this);
    // The box and button pointers are taken by reference, so the helper fills the class members
    // themselves. Each call uses two grid columns, coluna for the box and coluna + 1 for its "X"
    // button.
    auto combo = [this, l](const QString &titulo, QComboBox *&cb, QPushButton *&limpa, const char *nome, int coluna) {
        cb = new QComboBox(this);
        cb->setObjectName(QLatin1String(nome));
        cb->setMinimumWidth(220);
        auto *rot = new QLabel(titulo, this);
        rot->setBuddy(cb);
        limpa = new QPushButton(QStringLiteral("X"), this);
        limpa->setAccessibleName(QStringLiteral("Limpa ") + titulo);
        l->addWidget(rot, 0, coluna, 1, 2);
        l->addWidget(cb, 1, coluna);
        l->addWidget(limpa, 1, coluna + 1);
    };
    combo(QStringLiteral("Selecione a Turma"), CbTurma, BtLimpaTurma, "CbTurma", 0);
    combo(QStringLiteral("Selecione a Disciplina"), CbDisciplina, BtLimpaDisciplina, "CbDisciplina", 2);
    // The two boxes with their buttons fill columns 0 to 3, so the read-only fields take 4, 5 and
    // 6. That makes seven columns, the span given to the groups below.
    int col = 4;
    for (auto [texto, edit, nome] : {std::tuple{"Ano", &EdAno, "EdAno"}, std::tuple{"Média padrão", &EdMedia, "EdMedia"},
                                     std::tuple{"Nota Final mínima", &EdNotaFinal, "EdNotaFinal"}}) {
        *edit = new QLineEdit(this);
        (*edit)->setObjectName(QLatin1String(nome));
        (*edit)->setReadOnly(true);
        (*edit)->setMaximumWidth(90);
        auto *rot = new QLabel(QString::fromUtf8(texto), this);
        rot->setBuddy(*edit);
        l->addWidget(rot, 0, col);
        l->addWidget(*edit, 1, col++);
    }
    auto *unidade = new QGroupBox(QStringLiteral("Unidade"), this);
    auto *lu = new QHBoxLayout(unidade);
    for (int k = 0; k < 5; ++k) {
        CkPeriodo[size_t(k)] = new QCheckBox(QString::fromUtf8(TitulosGrade[3 + k]), unidade);
        CkPeriodo[size_t(k)]->setChecked(true);
        CkPeriodo[size_t(k)]->setAccessibleName(QStringLiteral("%1ª unidade").arg(k + 1));
        lu->addWidget(CkPeriodo[size_t(k)]);
    }
    CkProvaFinal = new QCheckBox(QStringLiteral("Prova final"), unidade);
    CkProvaFinal->setChecked(true);
    lu->addWidget(CkProvaFinal);
    l->addWidget(unidade, 2, 0, 1, 7);
    auto *painel = new QGroupBox(QStringLiteral("ALUNOS QUE NÃO ATINGIRAM A MÉDIA"), this);
    auto *lp = new QVBoxLayout(painel);
    // Inside the class this member hides the Grade namespace, which is why the call to prepara
    // below starts with "::".
    Grade = new QTableView(painel);
    Grade->setObjectName(QStringLiteral("Grade"));
    m_modelo = new QStandardItemModel(0, 9, this);
    QStringList titulos;
    for (const char *t : TitulosGrade)
        titulos << QString::fromUtf8(t);
    m_modelo->setHorizontalHeaderLabels(titulos);
    Grade->setModel(m_modelo);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setTabKeyNavigation(false);
    // Must come after setModel: the header has no section 0 until a model with columns is
    // attached.
    Grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // class, subject and marks as wide as the rows listed, the name taking the rest
    ::Grade::prepara(Grade, QStringLiteral("Alunos que não atingiram a média"));
    lp->addWidget(Grade);
    l->addWidget(painel, 3, 0, 1, 7);
    BtImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    l->addWidget(BtImprimir, 4, 5);
    l->addWidget(BtFechar, 4, 6);

    // The activated signal comes from a user's choice, not from setCurrentIndex or from filling
    // the box. So aoMostrar can fill the boxes without a query for each item, and the "X" buttons
    // have to call the filter themselves.
    connect(CbTurma, &QComboBox::activated, this, &TFSemMedia::FiltraAlunosSemMedia);
    connect(CbDisciplina, &QComboBox::activated, this, &TFSemMedia::FiltraAlunosSemMedia);
    connect(BtLimpaTurma, &QPushButton::clicked, this, [this] {
        // Entry 0 is the blank one that aoMostrar puts first.
        CbTurma->setCurrentIndex(0);
        FiltraAlunosSemMedia();
    });
    connect(BtLimpaDisciplina, &QPushButton::clicked, this, [this] {
        CbDisciplina->setCurrentIndex(0);
        FiltraAlunosSemMedia();
    });
    for (int k = 0; k < 6; ++k) {
        QCheckBox *ck = k < 5 ? CkPeriodo[size_t(k)] : CkProvaFinal;
        connect(ck, &QCheckBox::toggled, this, [this, k](bool marcado) {
            // Columns 0 to 2 hold name, class and subject, so k = 0 hides column 3 and k = 5 the
            // final exam in column 8. The list is then filtered again, as a row listed just for
            // that mark must go.
            Grade->setColumnHidden(3 + k, !marcado);
            FiltraAlunosSemMedia();
        });
    }
    connect(BtImprimir, &QPushButton::clicked, this, &TFSemMedia::BtImprimirClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

// Refills both boxes when the window is shown, which drops the earlier class and subject choice
// but leaves the ticks alone. The list comes last because it reads the boxes' current entries.
void TFSemMedia::aoMostrar()
{
    const int ano = Contexto().AnoBase;
    EdAno->setText(QString::number(ano));
    CbTurma->clear();
    CbTurma->addItem(QString(), QString());
    for (const QVariantMap &t : DadosImpressao::turmasDoAno(db(), ano))
        CbTurma->addItem(t.value(QStringLiteral("descricao")).toString(), t.value(QStringLiteral("codigo")));
    CbDisciplina->clear();
    CbDisciplina->addItem(QString(), QString());
    for (const QVariantMap &d : DadosImpressao::disciplinas(db()))
        CbDisciplina->addItem(d.value(QStringLiteral("Disciplina")).toString(), d.value(QStringLiteral("Codigo")));
    FiltraAlunosSemMedia();
}

// Reads the widgets and the database on each call, so a changed threshold takes effect at the next
// refresh without reopening the window.
FiltroSemMedia TFSemMedia::filtro() const
{
    FiltroSemMedia f;
    for (int k = 0; k < 5; ++k)
        f.periodos[size_t(k)] = CkPeriodo[size_t(k)]->isChecked();
    f.provaFinal = CkProvaFinal->isChecked();
    // the thresholds of the year listed, read for each list
    const ParametrosNotas p = DadosNotas::parametrosAno(db(), Contexto().AnoBase);
    f.media = p.media;
    f.notaProvaFinal = p.notaProvaFinal;
    return f;
}

void TFSemMedia::FiltraAlunosSemMedia()
{
    const FiltroSemMedia f = filtro();
    EdMedia->setText(Numeros::textoCentesimos(f.media, 2, false));
    EdNotaFinal->setText(Numeros::textoCentesimos(f.notaProvaFinal, 2, false));
    m_linhas = FiltraSemMedia(DadosImpressao::notasDoAno(db(), Contexto().AnoBase, CbTurma->currentData().toString(),
                                                         CbDisciplina->currentData().toString()),
                              f);
    // Removing the rows keeps the column heads, which clear() would drop as well.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const QVariantMap &m : std::as_const(m_linhas)) {
        // The items must follow the order of TitulosGrade, since a cell gets its column from its
        // place in this list. appendRow hands them to the model, which deletes them.
        QList<QStandardItem *> linha{new QStandardItem(m.value(QStringLiteral("Aluno1")).toString()),
                                     new QStandardItem(m.value(QStringLiteral("Turma1")).toString()),
                                     new QStandardItem(m.value(QStringLiteral("Disciplina1")).toString())};
        for (const QString &c : {nota(1), nota(2), nota(3), nota(4), nota(5), QStringLiteral("Final")}) {
            auto *item = new QStandardItem(
                CelulasImpressas::umaDecimal(CelulasImpressas::centesimos(m.value(c)).value_or(0)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha << item;
        }
        m_modelo->appendRow(linha);
    }
}

// Filters again before printing, so the paper follows the database as it is now and not as it was
// at the last refresh. With all six boxes cleared no row can be listed, and the message appears in
// place of a preview.
void TFSemMedia::BtImprimirClick()
{
    FiltraAlunosSemMedia();
    if (m_linhas.isEmpty()) {
        Mensagens::informa(QStringLiteral("Nenhum aluno sem média!"), this);
        return;
    }
    mostraPrevia(TF_AlunosSemMedia(m_linhas, db(), filtro()));
}
