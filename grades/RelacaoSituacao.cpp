/*
 * Lets the user pick a year, a class or all classes, and an order, and previews the list of
 * enrolled students with their status. The class filter lives in m_turma, and EdTurma shows its
 * description; the two are changed together. BtVisualizarClick has MontarRelacaoSituacao read,
 * translate and sort the rows, then hands them to RelacaoSituacaoAlunos, which finds its columns
 * by the row keys.
 */
#include "RelacaoSituacao.h"

#include "Consulta.h"
#include "Contexto.h"
#include "DadosNotas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "OrdemNomes.h"
#include "TextosResultado.h"

#include <QPrintPreviewDialog>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Display text for an empty m_turma. It is not used as a filter value.
const QString Todas = QStringLiteral("Todas");

// Turns a status letter into its list text. Blanks around the letter are ignored, but case counts:
// "T" gives the transfer text, while "t" or an unlisted letter gives an empty text.
QString textoSituacao(const QString &letra)
{
    using namespace TextosResultado;
    const QString l = letra.trimmed();
    if (l == QLatin1String("T"))
        return TransferidoLista;
    if (l == QLatin1String("C"))
        return ConcluinteLista;
    if (l == QLatin1String("S"))
        return SuspensoLista;
    if (l == QLatin1String("E"))
        return DesistenteLista;
    if (l == QLatin1String("D"))
        return DesligadoLista;
    return {};
}

} // namespace

Tf_RelacaoTransf::Tf_RelacaoTransf(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("f_RelacaoTransf"));
    setWindowTitle(QStringLiteral("Relação de Situação do Aluno no Ano"));
    resize(480, 260);

    auto *layout = new QVBoxLayout(this);
    auto *linhaAno = new QHBoxLayout;
    auto *rotuloAno = new QLabel(QStringLiteral("Ano"), this);
    SpAno = new QSpinBox(this);
    SpAno->setObjectName(QStringLiteral("SpAno"));
    // The spin box clamps to this range, so a base year outside it would be shown as the nearest
    // limit.
    SpAno->setRange(1900, 2999);
    rotuloAno->setBuddy(SpAno);
    linhaAno->addWidget(rotuloAno);
    linhaAno->addWidget(SpAno);
    linhaAno->addStretch();
    layout->addLayout(linhaAno);

    auto *rotuloTurma = new QLabel(QStringLiteral("Turma"), this);
    auto *linhaTurma = new QHBoxLayout;
    EdTurma = new QLineEdit(Todas, this);
    EdTurma->setObjectName(QStringLiteral("EdTurma"));
    EdTurma->setReadOnly(true);
    rotuloTurma->setBuddy(EdTurma);
    BtPesquisaTurma = new QToolButton(this);
    BtPesquisaTurma->setObjectName(QStringLiteral("BtPesquisaTurma"));
    BtPesquisaTurma->setText(QStringLiteral("..."));
    BtPesquisaTurma->setToolTip(QStringLiteral("Pesquisar turma"));
    BtTodas = new QToolButton(this);
    BtTodas->setObjectName(QStringLiteral("BtTodas"));
    BtTodas->setText(QStringLiteral("T"));
    BtTodas->setToolTip(QStringLiteral("Todas as turmas"));
    linhaTurma->addWidget(EdTurma);
    linhaTurma->addWidget(BtPesquisaTurma);
    linhaTurma->addWidget(BtTodas);
    layout->addWidget(rotuloTurma);
    layout->addLayout(linhaTurma);

    auto *ordem = new QGroupBox(QStringLiteral("Selecione a Ordem"), this);
    auto *lo = new QHBoxLayout(ordem);
    RbCodigo = new QRadioButton(QStringLiteral("Código"), ordem);
    RbAluno = new QRadioButton(QStringLiteral("Aluno"), ordem);
    // Both buttons share the group box as parent, which makes them exclusive; testing RbAluno
    // alone therefore tells the order.
    RbCodigo->setChecked(true);
    lo->addWidget(RbCodigo);
    lo->addWidget(RbAluno);
    layout->addWidget(ordem);
    layout->addStretch();

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtVisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    BtVisualizar->setObjectName(QStringLiteral("BtVisualizar"));
    BtVisualizar->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BtFecha = new QPushButton(QStringLiteral("Fecha"), this);
    BtFecha->setObjectName(QStringLiteral("BtFecha"));
    BtFecha->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    for (QPushButton *b : {BtVisualizar, BtFecha}) {
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter in the year
        // box would press one of them.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);

    connect(BtPesquisaTurma, &QToolButton::clicked, this, &Tf_RelacaoTransf::BtPesquisaTurmaClick);
    connect(BtTodas, &QToolButton::clicked, this, &Tf_RelacaoTransf::BtTodasClick);
    connect(BtVisualizar, &QPushButton::clicked, this, &Tf_RelacaoTransf::BtVisualizarClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
}

// Only the year is reset to the base year; the class filter is left as it is.
void Tf_RelacaoTransf::aoMostrar()
{
    SpAno->setValue(Contexto().AnoBase);
    SpAno->setFocus();
}

void Tf_RelacaoTransf::BtPesquisaTurmaClick()
{
    // The search covers the classes of the year in the spin box, which may differ from the base
    // year. An empty answer leaves the filter alone.
    const QString codigo =
        AbreConsulta({.modo = ModoConsulta::TurmasDoAno, .ano = SpAno->value(), .atual = m_turma}).trimmed();
    if (codigo.isEmpty())
        return;
    bool achou = false;
    // The code is looked up before anything is stored, so m_turma and the box never disagree when
    // the class is not found.
    const QString descricao = DadosNotas::descricaoTurma(db(), codigo, &achou);
    if (!achou)
        return;
    m_turma = codigo;
    EdTurma->setText(descricao);
}

void Tf_RelacaoTransf::BtTodasClick()
{
    m_turma.clear();
    EdTurma->setText(Todas);
}

// The rows are changed in place: the status letter under "ativo" is replaced by its text, which is
// what the printed column shows. After a failed read the returned list must not be taken for an
// empty year, so callers have to test ok.
QList<QVariantMap> Tf_RelacaoTransf::MontarRelacaoSituacao(bool *ok)
{
    bool lido = false;
    const int ano = SpAno->value();
    QList<QVariantMap> linhas = DadosNotas::matriculadosComSituacao(db(), ano, m_turma, &lido);
    if (ok)
        *ok = lido;
    for (QVariantMap &l : linhas) {
        l.insert(QStringLiteral("ano"), ano);
        // A null date marks a student without a status row. Text and observation are set to empty
        // strings so that the keys exist in the row.
        if (l.value(QStringLiteral("data")).isNull()) {
            l.insert(QStringLiteral("ativo"), QString());
            l.insert(QStringLiteral("observa"), QString());
        } else {
            l.insert(QStringLiteral("ativo"), textoSituacao(l.value(QStringLiteral("ativo")).toString()));
        }
    }
    const QString campo = RbAluno->isChecked() ? QStringLiteral("nome") : QStringLiteral("aluno");
    // Codes and names alike are compared as text by OrdemNomes. The sort is stable: two students
    // with the same name keep the order in which they were read.
    std::stable_sort(linhas.begin(), linhas.end(), [&campo](const QVariantMap &a, const QVariantMap &b) {
        return OrdemNomes::compara(a.value(campo).toString(), b.value(campo).toString()) < 0;
    });
    return linhas;
}

void Tf_RelacaoTransf::BtVisualizarClick()
{
    bool ok = false;
    const QList<QVariantMap> linhas = MontarRelacaoSituacao(&ok);
    // The failed read is tested before the empty list, since each has its own message.
    if (!ok) {
        Mensagens::erro(QStringLiteral("Não foi possível ler as matrículas do ano."), this);
        return;
    }
    if (linhas.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Não existe Registros para serem exibidos."), this);
        return;
    }
    mostraPrevia(Relatorio::previa(RelacaoSituacaoAlunos(db(), linhas, SpAno->value()), this));
}

std::unique_ptr<Relatorio> RelacaoSituacaoAlunos(const QSqlDatabase &db, const QList<QVariantMap> &linhas, int ano)
{
    auto r = ListaImpressa::nova(QStringLiteral("Relação de Situação de Alunos - ") + QString::number(ano), db);
    // The second entry is the row key and the third the width; the widths add up to 190.
    ListaImpressa::colunas(*r, {{"Código", "aluno", 15},
                                {"Aluno", "nome", 70},
                                {"Situação", "ativo", 25},
                                {"Data", "data", 20},
                                {"Observações", "observa", 60}});
    // This relies on the observations column being the last item added, so it has to stay directly
    // after the columns and before anything else joins the detail band.
    r->detalhe().m_itens.back().estica();
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    r->dados(linhas);
    return r;
}
