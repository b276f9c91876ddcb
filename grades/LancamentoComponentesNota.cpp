#include "LancamentoComponentesNota.h"

#include "Contexto.h"
#include "DadosLancamento.h"
#include "Dataset.h"
#include "DelegadoNota.h"
#include "Mensagens.h"
#include "ModeloMarcas.h"
#include "ParametrosAno.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace DadosLancamento;

TF_Lancamento::TF_Lancamento(int ano, const QString &turma, const QString &disciplina, int unidade, QWidget *pai,
                             const QString &conexao)
    : TJanela(pai, conexao), m_ano(ano), m_unidade(unidade), m_turma(turma), m_disciplina(disciplina)
{
    setObjectName(QStringLiteral("TF_Lancamento"));
    setWindowTitle(QStringLiteral("Lançamento de Testes e Provas"));
    auto *v = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    auto rotulo = [&](const QString &titulo, const QString &valor, QLabel *&l, const QString &nome, int coluna) {
        cab->addWidget(new QLabel(titulo, this), 0, coluna);
        l = new QLabel(valor, this);
        l->setObjectName(nome);
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        cab->addWidget(l, 1, coluna);
    };
    rotulo(QStringLiteral("Ano"), QString::number(ano), LbAno, QStringLiteral("LbAno"), 0);
    rotulo(QStringLiteral("Turma"), descricaoTurma(db(), turma), LbTurma, QStringLiteral("LbTurma"), 1);
    rotulo(QStringLiteral("Disciplina"), nomeDisciplina(db(), disciplina), LbDisciplina, QStringLiteral("LbDisciplina"), 2);
    rotulo(QStringLiteral("Unidade"), QString::number(unidade), LbUnidade, QStringLiteral("LbUnidade"), 3);
    v->addLayout(cab);
    const QColor verde(204, 255, 204);
    using C = ModeloMarcas::Coluna;
    Modelo = new ModeloMarcas({{QStringLiteral("Código"), C::Codigo},
                               {QStringLiteral("Aluno"), C::Nome},
                               {QStringLiteral("AS"), C::Nota, 0, verde},
                               {QStringLiteral("AEX"), C::Nota, 1, verde},
                               {QStringLiteral("T"), C::Nota, 2, verde},
                               {QStringLiteral("P"), C::Nota, 3, verde},
                               {QStringLiteral("RT"), C::Soma}},
                              {0, 1, 2, 3}, this);
    Modelo->setSomenteLeitura(somenteLeitura());
    connect(Modelo, &ModeloMarcas::recusado, this, [this](const QString &m) { Mensagens::avisa(m, this); });
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(Modelo);
    Grade->setItemDelegate(new DelegadoNota(this, [this] {
        const QModelIndex i = Grade->currentIndex();
        if (i.column() < 5)
            Grade->setCurrentIndex(Modelo->index(i.row(), i.column() + 1));
        else if (i.row() + 1 < Modelo->rowCount())
            Grade->setCurrentIndex(Modelo->index(i.row() + 1, 2));
        else
            BtFecha->setFocus();
    }));
    Grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grade->setTabKeyNavigation(false);
    Grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(Grade, 1);
    BtFecha = new QPushButton(QStringLiteral("Fecha"), this);
    BtFecha->setObjectName(QStringLiteral("BtFecha"));
    BtFecha->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(BtFecha);
    v->addLayout(h);
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 620);
}

bool TF_Lancamento::CarregaLancamentos()
{
    Grade->hide();
    Modelo->limpa();
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(m_ano);
    bool ok = true;
    QString erro;
    if (!r.alcanca(db(), m_turma, m_disciplina, &ok, &erro)) {
        Grade->show();
        Mensagens::erro(ok ? MensagemSemAtribuicao() : erro, this);
        return false;
    }
    // only a period of the year
    if (m_unidade < 1 || m_unidade > periodosDoAno(db(), m_ano, 4)) {
        Grade->show();
        Mensagens::erro(MensagemPeriodoForaDoAno(), this);
        return false;
    }
    const QList<AlunoTurma> alunos = alunosDaTurma(db(), m_ano, m_turma, &ok, &erro);
    QStringList codigos, dispensados;
    for (const AlunoTurma &a : alunos)
        (a.dispensado(m_disciplina) ? dispensados : codigos) << a.codigo;
    // an exempt student has no components of the subject
    if (ok && !Contexto().ehVisualizador() && !apagaComponentes(db(), m_ano, m_unidade, m_disciplina, dispensados, &erro))
        ok = false;
    const QList<Componentes> lidos = ok ? leComponentes(db(), m_ano, m_unidade, m_disciplina, codigos, &ok, &erro)
                                        : QList<Componentes>();
    if (!ok) {
        Grade->show();
        Mensagens::erro(erro, this);
        return false;
    }
    QHash<QString, Componentes> porAluno;
    for (const Componentes &c : lidos)
        porAluno.insert(c.aluno, c);
    QList<ModeloMarcas::Linha> linhas;
    for (const AlunoTurma &a : alunos) {
        if (a.dispensado(m_disciplina) || a.inativo())
            continue;
        const Componentes c = porAluno.value(a.codigo);
        linhas << ModeloMarcas::Linha{a.codigo, a.nome, {c.valor[0], c.valor[1], c.valor[2], c.valor[3]}};
    }
    Modelo->carrega(linhas);
    Grade->show();
    if (!linhas.isEmpty())
        Grade->setCurrentIndex(Modelo->index(0, 2));
    return true;
}

bool TF_Lancamento::GravaLancamentos()
{
    if (auto *d = dynamic_cast<DelegadoNota *>(Grade->itemDelegate()))
        d->confirmaEditor();
    if (!Modelo->temAlteracoes())
        return true;
    if (somenteLeitura()) {
        Mensagens::erro(Dataset::mensagemSomenteLeitura(), this);
        return false;
    }
    QList<Componentes> alteradas;
    const auto &linhas = Modelo->linhas();
    const auto &lidas = Modelo->lidas();
    for (int i = 0; i < linhas.size(); ++i) {
        if (i < lidas.size() && linhas[i] == lidas[i])
            continue;
        Componentes c;
        c.aluno = linhas[i].codigo;
        for (int k = 0; k < 4; ++k)
            c.valor[k] = linhas[i].valores.value(k);
        alteradas << c;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    const bool ok = gravaComponentes(db(), m_ano, m_unidade, m_turma, m_disciplina, alteradas,
                                     RestricaoProfessor::doUsuario(m_ano), &erro);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Mensagens::erro(QStringLiteral("As notas não foram gravadas.\n") + erro, this);
        return false;
    }
    Modelo->confirmaTodas();
    return true;
}

void TF_Lancamento::closeEvent(QCloseEvent *e)
{
    // closing saves; a save that fails keeps the window open with what was typed, unless
    // the user chooses to leave without it
    if (!GravaLancamentos()
        && !Mensagens::pergunta(QStringLiteral("As notas digitadas não foram gravadas. Fechar assim mesmo, "
                                               "perdendo as alterações?"),
                                this)) {
        e->ignore();
        return;
    }
    Modelo->limpa();
    m_fechando = true;
    TJanela::closeEvent(e);
    m_fechando = false;
}

void TF_Lancamento::reject()
{
    // Escape and the close box both go through closeEvent and its question
    if (m_fechando)
        TJanela::reject();
    else
        close();
}
