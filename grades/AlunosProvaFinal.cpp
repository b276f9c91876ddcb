/*
 * Builds, sorts and prints the list of students who sat a final exam or have a class-council
 * decision, and runs the dialog that asks for the year and the order. A click on "Imprimir" reads
 * the records of the year, merges exams and decisions into one row per student, sorts the rows and
 * hands them to the report for preview. The rows are maps whose keys are shared by the merge, the
 * sort and the report columns, so a key renamed in one place must be renamed in the others.
 */
#include "AlunosProvaFinal.h"

#include "Contexto.h"
#include "OrdemNomes.h"
#include "Relatorio.h"
#include "TextosResultado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

namespace {

// Brings codes to one form before they are compared, so " a12 " and "A12" give the same key; a
// null value gives an empty key.
QString chave(const QVariant &v) { return v.toString().trimmed().toUpper(); }

} // namespace

// Merges in two passes: exam records open the rows, then council records update them or append new
// ones. The hash holds each student's position in the list, which stays valid because rows are
// only appended here; sorting has to wait until the merge is done.
QList<QVariantMap> MontaRelacaoProvaFinal(const DadosImpressao::ProvaFinalConselho &dados)
{
    QList<QVariantMap> t;
    QHash<QString, qsizetype> indice;
    // The lookup uses the normalised code, so the class table must be keyed in that same form. An
    // unknown class gives an empty name, and a long name is cut to 15 characters.
    const auto nomeTurma = [&](const QVariant &turma) { return dados.turmas.value(chave(turma)).left(15); };
    for (const QVariantMap &p : dados.provas) {
        const QString aluno = chave(p.value(QStringLiteral("Codigo")));
        // Further exam records of the same student are skipped: the first one fixes the name and
        // class.
        if (indice.contains(aluno))
            continue;
        indice.insert(aluno, t.size());
        t << QVariantMap{{QStringLiteral("aluno"), p.value(QStringLiteral("Codigo")).toString()},
                         {QStringLiteral("aluno1"), p.value(QStringLiteral("Aluno")).toString()},
                         {QStringLiteral("turma"), p.value(QStringLiteral("Turma")).toString()},
                         {QStringLiteral("turma1"), nomeTurma(p.value(QStringLiteral("Turma")))},
                         {QStringLiteral("pf"), QStringLiteral("S")},
                         {QStringLiteral("cc"), QString()}};
    }
    for (const QVariantMap &c : dados.conselhos) {
        const QString aluno = chave(c.value(QStringLiteral("Codigo")));
        auto it = indice.constFind(aluno);
        if (it == indice.constEnd()) {
            it = indice.insert(aluno, t.size());
            // A student with no exam record starts with an empty "pf"; the other fields are filled
            // below, by the same lines that update an existing row.
            t << QVariantMap{{QStringLiteral("pf"), QString()}};
        }
        // The reference is taken after the possible append, since growing the list may move its
        // elements.
        QVariantMap &m = t[*it];
        const QString turma = c.value(QStringLiteral("TurmaMatricula")).toString();
        // Council data replaces what the exam pass stored, and a later council record replaces an
        // earlier one. "pf" is left alone, so a student found in both sets can end with "S" and
        // "R".
        m.insert(QStringLiteral("aluno"), c.value(QStringLiteral("Codigo")).toString());
        m.insert(QStringLiteral("aluno1"), c.value(QStringLiteral("Aluno")).toString());
        m.insert(QStringLiteral("turma"), turma);
        m.insert(QStringLiteral("turma1"), turma.isEmpty() ? QString() : nomeTurma(turma));
        m.insert(QStringLiteral("cc"), c.value(QStringLiteral("situacao")).toString() == TextosResultado::ConselhoReprova
                                           ? QStringLiteral("R")
                                           : QStringLiteral("A"));
    }
    return t;
}

void OrdenaRelacaoProvaFinal(QList<QVariantMap> &linhas, bool porTurma)
{
    std::stable_sort(linhas.begin(), linhas.end(), [porTurma](const QVariantMap &a, const QVariantMap &b) {
        if (porTurma) {
            // Compares the class name as printed, already cut, rather than the class code.
            const int t = OrdemNomes::compara(a.value(QStringLiteral("turma1")).toString(),
                                                      b.value(QStringLiteral("turma1")).toString());
            if (t != 0)
                return t < 0;
        }
        // Rows that tie here keep the order they had before, because the sort is stable.
        return OrdemNomes::compara(a.value(QStringLiteral("aluno1")).toString(),
                                           b.value(QStringLiteral("aluno1")).toString())
               < 0;
    });
}

std::unique_ptr<Relatorio> RelatoProvaFinal(const QList<QVariantMap> &linhas)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Relatórios: Alunos Prova Final"));
    Relatorio::Banda &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("RELAÇÃO DE ALUNOS"), {0, 0, 190, 6})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbSubtitulo"), QStringLiteral("REALIZARAM PROVA FINAL - CONSELHO DE CLASSE"), {0, 6, 190, 6})
        .fonte(10, true)
        .alinha(Qt::AlignCenter);
    // The second argument is the row key that feeds the column. The widths add up to 35 + 20 + 105
    // + 15 + 15 = 190, the width of the titles and of the line under the headings.
    r->coluna(QStringLiteral("TURMA"), QStringLiteral("turma1"), 35);
    r->coluna(QStringLiteral("CÓDIGO"), QStringLiteral("aluno"), 20);
    r->coluna(QStringLiteral("ALUNO"), QStringLiteral("aluno1"), 105);
    r->coluna(QStringLiteral("PF"), QStringLiteral("pf"), 15, Qt::AlignCenter);
    r->coluna(QStringLiteral("CC"), QStringLiteral("cc"), 15, Qt::AlignCenter);
    r->colunas().linha(QStringLiteral("lnColunas"), {0, 5.5, 190, 0});
    Relatorio::Banda &sum = r->sumario();
    sum.data(QStringLiteral("lbData"), {0, 3, 22, 5});
    sum.hora(QStringLiteral("lbHora"), {22, 3, 15, 5});
    sum.pagina(QStringLiteral("lbPagina"), {140, 3, 50, 5}).alinha(Qt::AlignRight);
    r->dados(linhas);
    return r;
}

TF_AlunosSitua::TF_AlunosSitua(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    // released when closed, with its preview
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("F_AlunosSitua"));
    setWindowTitle(QStringLiteral("Relatórios: Alunos Prova Final"));
    auto *l = new QGridLayout(this);
    SpAno = new QSpinBox(this);
    SpAno->setObjectName(QStringLiteral("SpAno"));
    // Without this range the spin box would keep its default maximum of 99 and cut a school year
    // down to it.
    SpAno->setRange(1900, 2999);
    auto *rot = new QLabel(QStringLiteral("Ano Letivo"), this);
    rot->setBuddy(SpAno);
    l->addWidget(rot, 0, 0);
    l->addWidget(SpAno, 1, 0);
    auto *ordem = new QGroupBox(QStringLiteral("Ordem"), this);
    auto *lo = new QVBoxLayout(ordem);
    RbNome = new QRadioButton(QStringLiteral("Nome"), ordem);
    RbTurma = new QRadioButton(QStringLiteral("Turma"), ordem);
    // The two buttons exclude each other because they share the group box as parent. One is
    // checked from the start, so reading RbTurma alone is enough to know the order.
    RbNome->setChecked(true);
    lo->addWidget(RbNome);
    lo->addWidget(RbTurma);
    l->addWidget(ordem, 0, 1, 2, 1);
    BtImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtImprimir->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BtFecha = new QPushButton(QStringLiteral("Fecha"), this);
    BtFecha->setObjectName(QStringLiteral("BtFecha"));
    BtFecha->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    l->addWidget(BtImprimir, 2, 0);
    l->addWidget(BtFecha, 2, 1);
    connect(BtImprimir, &QPushButton::clicked, this, &TF_AlunosSitua::BtImprimirClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
}

void TF_AlunosSitua::aoMostrar()
{
    SpAno->setValue(Contexto().AnoBase);
}

void TF_AlunosSitua::BtImprimirClick()
{
    // The member is replaced even when nothing is found, so TblAlunosSai gives the rows of the
    // last click.
    m_linhas = MontaRelacaoProvaFinal(DadosImpressao::provaFinalConselho(db(), SpAno->value()));
    OrdenaRelacaoProvaFinal(m_linhas, RbTurma->isChecked());
    // an empty list opens nothing and says nothing
    if (!m_linhas.isEmpty())
        mostraPrevia(RelatoProvaFinal(m_linhas));
}
