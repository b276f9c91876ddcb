/*
 * Dialog that gathers a class, a subject, a period and an order, and turns them into a sheet to
 * print. The constructor builds the widgets and aoMostrar loads the period choice for the working
 * year. ImprimirClick reads the choices, has FichaAnotacoesProfessor build the report and hands it
 * on.
 */
#include "FichaProfessor.h"

#include "Contexto.h"
#include "DadosLancamento.h"
#include "Escolhas.h"
#include "FichasComponentes.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "Tela.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_FichaProfessor::TF_FichaProfessor(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_FichaProfessor"));
    setWindowTitle(QStringLiteral("Ficha de Anotações de Atividades, Teste e Provas"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Tela::titulo(QStringLiteral("FICHA DE ANOTAÇÕES DE ATIVIDADES,  TESTES E PROVAS"), this));
    v->addWidget(new QLabel(QStringLiteral("Ano %1").arg(Contexto().AnoBase), this));
    Escolha = new EscolhaTurmaDisciplina(conexao, QStringLiteral("Selecione a Turma"), this,
                                         DadosLancamento::MensagemSemAtribuicao());
    v->addWidget(Escolha);
    Periodo = new EscolhaPeriodo(QStringLiteral("Unidade/Trimestre "), 5, this);
    v->addWidget(Periodo);
    auto *ordem = new QGroupBox(QStringLiteral("Selecione a Ordem"), this);
    auto *ho = new QHBoxLayout(ordem);
    RadioOrdem = new QButtonGroup(this);
    const QStringList nomes{QStringLiteral("Código"), QStringLiteral("Aluno")};
    // The button's id is its index in nomes. ImprimirClick compares that id with 1 to sort by
    // name, so reordering the texts would swap the two orders.
    for (int i = 0; i < 2; ++i) {
        auto *b = new QRadioButton(nomes[i], ordem);
        b->setObjectName(QStringLiteral("Ordem%1").arg(i));
        RadioOrdem->addButton(b, i);
        ho->addWidget(b);
    }
    RadioOrdem->button(0)->setChecked(true);
    v->addWidget(ordem);
    auto *h = new QHBoxLayout;
    BtImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtFecha = new QPushButton(QStringLiteral("Fecha"), this);
    BtFecha->setObjectName(QStringLiteral("BtFecha"));
    h->addStretch();
    h->addWidget(BtImprimir);
    h->addWidget(BtFecha);
    v->addLayout(h);
    connect(BtImprimir, &QPushButton::clicked, this, &TF_FichaProfessor::ImprimirClick);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
    resize(640, 300);
}

void TF_FichaProfessor::aoMostrar()
{
    Periodo->monta(db(), Contexto().AnoBase);
}

bool TF_FichaProfessor::ImprimirClick()
{
    // Only the class is required here; the subject and the period go on as they stand.
    if (Escolha->turma().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a turma para emitir a relação!"), this);
        return false;
    }
    QString mensagem;
    auto folha = FichaAnotacoesProfessor(db(), Contexto().AnoBase, Escolha->turma(), Escolha->disciplina(),
                                         Periodo->periodo(),
                                         RadioOrdem->checkedId() == 1 ? OrdemFicha::Aluno : OrdemFicha::Codigo, &mensagem);
    // A null sheet means a failed read or a class without students, and mensagem then carries the
    // reason.
    if (!folha) {
        Mensagens::avisa(mensagem, this);
        return false;
    }
    // Ownership of the sheet moves to the handler if one is set, otherwise to the preview, so
    // folha must not be used afterwards. The result true means that the sheet was handed over, not
    // that it was printed.
    if (aoImprimir)
        aoImprimir(std::move(folha));
    else
        mostraPrevia(std::move(folha));
    return true;
}
