/*
 * Lists the grade components launched for a class and period, then copies them into the grade book
 * on a second command. MontaClick reads the rows into a Listagem and shows them; RegistraClick
 * writes from that stored Listagem, not from the widgets, so it needs a successful MontaClick
 * first. Showing the window again or starting a new MontaClick drops the stored listing.
 */
#include "RegistraComponentesNota.h"

#include "Contexto.h"
#include "DadosLancamento.h"
#include "Dataset.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "NotaDigitada.h"
#include "Tela.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DadosLancamento;

// What one MontaClick read, kept with the year, period and class it was read for, so that the rows
// are written to that same place even if the choices in the window change afterwards.
struct TF_RegistraNota::Listagem
{
    int ano = 0, unidade = 0;
    QString turma;
    QList<LancamentoListado> linhas;
};

TF_RegistraNota::TF_RegistraNota(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_RegistraNota"));
    setWindowTitle(QStringLiteral("Registra Notas a Partir de Lançamentos"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Tela::titulo(QStringLiteral("REGISTRA NOTAS A PARTIR DE LANÇAMENTOS"), this));
    v->addWidget(new QLabel(QStringLiteral("Ano %1").arg(Contexto().AnoBase), this));
    Escolha = new EscolhaTurmaDisciplina(conexao, QStringLiteral("Selecione a Turma"), this,
                                         DadosLancamento::MensagemSemAtribuicao());
    BtTodas = Escolha->botaoTodas();
    v->addWidget(Escolha);
    Periodo = new EscolhaPeriodo(QStringLiteral("Unidade/Trimestre/Bimestre"), 5, this);
    v->addWidget(Periodo);
    auto *opcoes = new QHBoxLayout;
    CheckNaoGravarZero = new QCheckBox(QStringLiteral("Não gravar nota 0 (zero)"), this);
    CheckNaoGravarZero->setObjectName(QStringLiteral("CheckNaoGravarZero"));
    // By default a zero is not written; the overwrite box below starts unchecked, so replacing
    // existing marks has to be asked for.
    CheckNaoGravarZero->setChecked(true);
    CheckSobrepor = new QCheckBox(QStringLiteral("Sobrepor se já existir"), this);
    CheckSobrepor->setObjectName(QStringLiteral("CheckSobrepor"));
    opcoes->addWidget(CheckNaoGravarZero);
    opcoes->addWidget(CheckSobrepor);
    opcoes->addStretch();
    v->addLayout(opcoes);
    // Two name columns and four value columns. MontaClick fills them by position, names first and
    // then x.c.valor in its own order, so a change in the order of these headings has to follow
    // that array.
    ModeloLista = new QStandardItemModel(0, 6, this);
    ModeloLista->setHorizontalHeaderLabels({QStringLiteral("Aluno"), QStringLiteral("Disciplina"), QStringLiteral("AS"),
                                            QStringLiteral("AEx"), QStringLiteral("T"), QStringLiteral("P")});
    Lista = new QTableView(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setModel(ModeloLista);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of walking through the cells.
    Lista->setTabKeyNavigation(false);
    Lista->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    v->addWidget(Lista, 1);
    auto *h = new QHBoxLayout;
    BtMonta = new QPushButton(QStringLiteral("Monta"), this);
    BtMonta->setObjectName(QStringLiteral("BtMonta"));
    BtMonta->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BtRegistra = new QPushButton(QStringLiteral("Registra"), this);
    BtRegistra->setObjectName(QStringLiteral("BtRegistra"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    h->addStretch();
    h->addWidget(BtMonta);
    h->addWidget(BtRegistra);
    h->addWidget(BtFechar);
    v->addLayout(h);
    connect(BtMonta, &QPushButton::clicked, this, &TF_RegistraNota::MontaClick);
    connect(BtRegistra, &QPushButton::clicked, this, &TF_RegistraNota::RegistraClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(860, 600);
}

// The periods are rebuilt here because they depend on the base year of the context, which can
// differ from one showing to the next. The old listing goes too, so RegistraClick refuses until
// MontaClick has run again.
void TF_RegistraNota::aoMostrar()
{
    Periodo->monta(db(), Contexto().AnoBase);
    m_listagem.reset();
    ModeloLista->removeRows(0, ModeloLista->rowCount());
    Escolha->limpaTurma();
    Escolha->todasDisciplinas();
}

bool TF_RegistraNota::MontaClick()
{
    // Cleared before the checks: after a refused or failed call the table is empty and
    // RegistraClick has nothing to write.
    m_listagem.reset();
    ModeloLista->removeRows(0, ModeloLista->rowCount());
    // the class is the one chosen in this window, never one left in the working context
    if (Escolha->turma().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a turma!"), this);
        return false;
    }
    // Period 0 stands for no choice made.
    if (Periodo->periodo() == 0) {
        Mensagens::avisa(QStringLiteral("Informe a unidade!"), this);
        return false;
    }
    auto l = std::make_shared<Listagem>();
    l->ano = Contexto().AnoBase;
    l->unidade = Periodo->periodo();
    l->turma = Escolha->turma();
    bool ok = true;
    QString erro;
    l->linhas = listaParaRegistro(db(), l->ano, l->unidade, l->turma, Escolha->disciplina(),
                                  RestricaoProfessor::doUsuario(l->ano), &ok, &erro);
    if (!ok) {
        Mensagens::erro(erro, this);
        return false;
    }
    for (const LancamentoListado &x : std::as_const(l->linhas)) {
        QList<QStandardItem *> itens{new QStandardItem(x.nomeAluno), new QStandardItem(x.nomeDisciplina)};
        for (const auto &c : x.c.valor) {
            auto *i = new QStandardItem(NotaDigitada::mostra(c));
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            itens << i;
        }
        ModeloLista->appendRow(itens);
    }
    // Stored last, once the read has succeeded and the table shows the same rows. A listing
    // without rows is stored as well and still returns true; RegistraClick is what refuses it.
    m_listagem = l;
    return true;
}

bool TF_RegistraNota::RegistraClick()
{
    if (!m_listagem || m_listagem->linhas.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Nenhuma lançamento selecionado!"), this);
        return false;
    }
    if (somenteLeitura()) {
        Mensagens::erro(Dataset::mensagemSomenteLeitura(), this);
        return false;
    }
    // Unlike the class and period, the two options are read at the moment of writing, so they can
    // be changed after the listing without listing again.
    OpcoesRegistro o;
    o.naoGravarZero = CheckNaoGravarZero->isChecked();
    o.sobrepor = CheckSobrepor->isChecked();
    QString erro;
    int gravadas = 0;
    // Year, period and class come from the listing. The teacher restriction is worked out again
    // for the listing's year rather than kept from the time of the listing.
    if (!registraComponentes(db(), m_listagem->ano, m_listagem->unidade, m_listagem->turma, m_listagem->linhas, o,
                             RestricaoProfessor::doUsuario(m_listagem->ano), &gravadas, &erro)) {
        Mensagens::erro(QStringLiteral("As notas não foram registradas (nenhuma nota foi alterada).\n") + erro, this);
        return false;
    }
    return true;
}
