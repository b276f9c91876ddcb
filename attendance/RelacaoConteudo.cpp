/*
 * Lets the user choose a period, class, subject and teacher, and previews the matching content
 * records. Showing the window resets the dates to today and refills the lists; "Visualizar" has
 * `Montarelacao` open the shared query `Dm_Base->QryConteudo` with the choices, and the report
 * then takes its rows from that query. The teacher restriction is worked out again for the working
 * year both when the classes are listed and when the query is opened.
 */
#include "RelacaoConteudo.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "ImpressaoConteudo.h"
#include "Mensagens.h"
#include "RestricaoProfessor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_ConteudoProgramatico_1 *F_ConteudoProgramatico_1 = nullptr;

namespace {

// The list's first entry (no code: every one), then the names, each holding its code.
void enche(QComboBox *lista, const QString &todos, const DadosConteudo::Itens &itens)
{
    // The name is what the user sees; the code travels as the entry's data, which is where
    // `codigo` reads the choice back.
    lista->clear();
    lista->addItem(todos, QString());
    for (const auto &[codigo, nome] : itens)
        lista->addItem(nome, codigo);
    lista->setCurrentIndex(0);
}

QString codigo(const QComboBox *lista) { return lista->currentData().toString(); }

} // namespace

TF_ConteudoProgramatico_1::TF_ConteudoProgramatico_1(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_ConteudoProgramatico_1"));
    setWindowTitle(QStringLiteral("Relação de conteúdo programático aplicado"));
    auto *l = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    l->addLayout(g);
    CDataDe = new TXDBDateEdit(this);
    CDataDe->setObjectName(QStringLiteral("CDataDe"));
    cDataAte = new TXDBDateEdit(this);
    cDataAte->setObjectName(QStringLiteral("cDataAte"));
    cDataAte->setAccessibleName(QStringLiteral("Período até"));
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(CDataDe);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(cDataAte);
    periodo->addStretch(1);
    auto *rotuloPeriodo = new QLabel(QStringLiteral("Período"), this);
    rotuloPeriodo->setBuddy(CDataDe);
    g->addWidget(rotuloPeriodo, 0, 0);
    g->addLayout(periodo, 0, 1);
    // Adds a label and its list on one grid row; row 0 is taken by the period, so the calls start
    // at 1.
    auto lista = [this, g](int linha, const QString &rotulo, const QString &nome) {
        auto *c = new QComboBox(this);
        c->setObjectName(nome);
        // as wide for any names the lists get as the window shows
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(36);
        auto *r = new QLabel(rotulo, this);
        r->setBuddy(c);
        g->addWidget(r, linha, 0);
        g->addWidget(c, linha, 1);
        return c;
    };
    cTurma = lista(1, QStringLiteral("Selecione a Turma"), QStringLiteral("cTurma"));
    cDisciplina = lista(2, QStringLiteral("Selecione a Disciplina"), QStringLiteral("cDisciplina"));
    cProfessor = lista(3, QStringLiteral("Selecione o Professor"), QStringLiteral("cProfessor"));

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtVisualizar = BotaoBarra(this, barra, QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    l->addStretch(1);
    l->addLayout(barra);
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_ConteudoProgramatico_1::BtVisualizarClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    F_ConteudoProgramatico_1 = this;
}

TF_ConteudoProgramatico_1::~TF_ConteudoProgramatico_1()
{
    // A window built later takes over the global pointer, so it is cleared only while it still
    // points to this one.
    if (F_ConteudoProgramatico_1 == this)
        F_ConteudoProgramatico_1 = nullptr;
}

void TF_ConteudoProgramatico_1::aoMostrar()
{
    CDataDe->setData(QDate::currentDate());
    cDataAte->setData(QDate::currentDate());
    // The reads share one error text, so a failure leads to a single message, shown once the lists
    // are filled with what came back.
    QString erro;
    enche(cTurma, QStringLiteral("Todas as turmas"),
          DadosConteudo::turmas(db(), RestricaoProfessor::doUsuario(Contexto().AnoBase), &erro));
    enche(cDisciplina, QStringLiteral("Todas as disciplinas"), DadosConteudo::disciplinas(db(), &erro));
    enche(cProfessor, QStringLiteral("Todos os professores"), DadosConteudo::professores(db(), &erro));
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
    CDataDe->setFocus();
}

bool TF_ConteudoProgramatico_1::Montarelacao()
{
    ConsultaSql *q = Dm_Base->QryConteudo;
    // The fields are set by position: start, end, class, subject, teacher. The three codes are all
    // texts, so swapping them would still compile and would filter by the wrong column.
    const DadosConteudo::Filtro f{CDataDe->Data(), cDataAte->Data(), codigo(cTurma), codigo(cDisciplina),
                                  codigo(cProfessor)};
    if (DadosConteudo::abreRelacao(*q, f, RestricaoProfessor::doUsuario(Contexto().AnoBase)))
        return true;
    Mensagens::erro(q->UltimoErro(), this);
    return false;
}

void TF_ConteudoProgramatico_1::BtVisualizarClick()
{
    if (!Montarelacao())
        return;
    // The period line repeats the dates as the fields show them, not as the query received them.
    auto r = RelacaoConteudo(ListaImpressa::escola(db()),
                             QStringLiteral("Período: ") + CDataDe->text() + QStringLiteral(" a ") + cDataAte->text());
    // The rows come from the query `Montarelacao` has just opened, so nothing may reopen it in
    // between. The report is then handed over to the preview, and `r` must not be used after the
    // move.
    r->dados(*Dm_Base->QryConteudo);
    mostraPrevia(std::move(r));
}
