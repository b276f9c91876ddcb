/*
 * Edits the four component marks of a class for one subject and one period, all fixed at
 * construction. CarregaLancamentos has to be called to fill the grid, as the constructor does not
 * do it. There is no save button: closing runs GravaLancamentos, which sends the changed rows
 * together with their values as loaded, so that marks changed meanwhile by another user come back
 * as conflicts to be asked about.
 */
#include "LancamentoComponentesNota.h"

#include "Contexto.h"
#include "DadosLancamento.h"
#include "Dataset.h"
#include "DelegadoLinhas.h"
#include "Mensagens.h"
#include "ModeloMarcas.h"
#include "NotasDeOutroUsuario.h"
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
    // Puts the title in row 0 and the value below it, and hands the value's label back through l,
    // a reference to the member pointer.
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
    using M = ModeloMarcas;
    // Marks 0 to 3 stand in grid columns 2 to 5, after code and name; RT is added up from them and
    // is not saved.
    Modelo =
        new ModeloMarcas({M::colunaCodigo(QStringLiteral("Código")), M::colunaNome(QStringLiteral("Aluno")),
                          M::colunaNota(QStringLiteral("AS"), 0, verde), M::colunaNota(QStringLiteral("AEX"), 1, verde),
                          M::colunaNota(QStringLiteral("T"), 2, verde), M::colunaNota(QStringLiteral("P"), 3, verde),
                          M::colunaSoma(QStringLiteral("RT"), {0, 1, 2, 3})},
                         this);
    Modelo->setSomenteLeitura(somenteLeitura());
    connect(Modelo, &ModeloLinhas::recusado, this, [this](const QString &m) { Mensagens::avisa(m, this); });
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(Modelo);
    // After the last cell the focus goes to the close button, and closing is what saves.
    Grade->setItemDelegate(new DelegadoLinhas(this, [this] {
        if (!DelegadoLinhas::avanca(Grade))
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

// The grid is hidden while it is filled, so each way out has to show it again. It is emptied
// before the checks, which means that a refused load leaves nothing to save.
bool TF_Lancamento::CarregaLancamentos()
{
    Grade->hide();
    Modelo->limpa();
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(m_ano);
    bool ok = true;
    QString erro;
    if (!r.alcanca(db(), m_turma, m_disciplina, &ok, &erro)) {
        Grade->show();
        // ok tells a refused user from a failed query, which brings its own text in erro.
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
    // The codes of exempt students are set apart for the deletion below: loading also writes to
    // the database, unless ehVisualizador() holds.
    for (const AlunoTurma &a : alunos)
        (a.dispensado(m_disciplina) ? dispensados : codigos) << a.codigo;
    // an exempt student has no components of the subject
    if (ok && !Contexto().ehVisualizador() && !apagaComponentes(db(), m_ano, m_unidade, m_disciplina, dispensados, &erro))
        ok = false;
    // Skipped after an earlier failure, so that a single message with the first error follows.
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
    QList<ModeloLinhas::Linha> linhas;
    for (const AlunoTurma &a : alunos) {
        // Inactive students are left out of the grid, but unlike those of exempt ones their
        // components are not deleted.
        if (a.dispensado(m_disciplina) || a.inativo())
            continue;
        // A student with nothing stored gets a default Componentes and still has a row to type in.
        const Componentes c = porAluno.value(a.codigo);
        linhas << ModeloMarcas::linha(a.codigo, a.nome, {c.valor[0], c.valor[1], c.valor[2], c.valor[3]});
    }
    Modelo->carrega(linhas);
    Grade->show();
    // Column 2 is AS, the first mark; an empty class has no cell to select.
    if (!linhas.isEmpty())
        Grade->setCurrentIndex(Modelo->index(0, 2));
    return true;
}

// True also when there was nothing to save, which lets closeEvent go ahead.
bool TF_Lancamento::GravaLancamentos()
{
    DelegadoLinhas::confirmaEditor(Grade);
    // Comes before the read-only test, so a read-only window without changes closes with no error.
    if (!Modelo->temAlteracoes())
        return true;
    if (somenteLeitura()) {
        Mensagens::erro(Dataset::mensagemSomenteLeitura(), this);
        return false;
    }
    // each round either saves or asks at least one question, so the user ends it
    for (;;) {
        // Taken anew in each round, since the question below works on the model; once no changed
        // row is left, the work is done.
        const QList<int> indices = Modelo->alteradas();
        if (indices.isEmpty())
            return true;
        // The two lists run in step, and position n in them is grid row indices[n]: with rows 2
        // and 5 changed, position 1 is row 5.
        QList<Componentes> alteradas, lidas;
        for (int i : indices) {
            Componentes c, l;
            c.aluno = l.aluno = Modelo->codigo(i);
            for (int k = 0; k < 4; ++k) {
                c.valor[k] = Modelo->nota(i, k);
                // In valores the marks begin at 1: AS (k = 0) is at 1 and P (k = 3) at 4.
                l.valor[k] = ColunasNota::centesimos(Modelo->lidas()[i].valores.value(k + 1));
            }
            alteradas << c;
            lidas << l;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString erro;
        QList<ConflitoEntrada> conflitos;
        const bool ok = gravaComponentes(db(), m_ano, m_unidade, m_turma, m_disciplina, alteradas,
                                         RestricaoProfessor::doUsuario(m_ano), &erro, &lidas, &conflitos);
        // Restored before any message or question, which would otherwise appear under the wait
        // cursor.
        QApplication::restoreOverrideCursor();
        if (ok) {
            Modelo->confirmaTodas();
            return true;
        }
        // No conflicts means an error that asking cannot settle; the rows stay changed in the
        // model.
        if (conflitos.isEmpty()) {
            Mensagens::erro(QStringLiteral("As notas não foram gravadas.\n") + erro, this);
            return false;
        }
        PerguntaNotasDeOutros(*Modelo, Grade, indices, conflitos, this);
    }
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
    // Drops marks the user chose to lose, so a later close finds no changes.
    Modelo->limpa();
    // Marks the reject() that QDialog makes during its closeEvent, so that it ends the dialog and
    // does not call close() again.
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
