/*
 * Prints the absences of the enrolled students by school period, with a total and a percentage.
 * The click loads the year's settings, lists the enrolments, recounts the students' absences when
 * the user may do so, reads the counts per period and joins the two with `sintese`. `m_periodos`,
 * taken from the school record by `aoMostrar`, must be filled before the counts are read.
 * `ListSinteseFaltas` only lays out the finished lines, so it needs nothing from the window.
 */
#include "SinteseFaltas.h"

#include "Banco.h"
#include "BarraVisualizar.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "ExecucaoLonga.h"
#include "FaltasNotas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ParametrosAno.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ContagemFaltas;

TF_SinteseFaltas *F_SinteseFaltas = nullptr;

TF_SinteseFaltas::TF_SinteseFaltas(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_SinteseFaltas"));
    setWindowTitle(QStringLiteral("Síntese de faltas"));
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    // The year is passed as a function, so it can be read from the context when needed instead of
    // being fixed when the window is built.
    Turma = CampoTurma(
        conexao, [] { return Contexto().AnoBase; }, this);
    LinhaDeBusca(g, 0, QStringLiteral("Selecione a Turma"), Turma, QStringLiteral("Edit3"));
    Turma->BtBusca->setObjectName(QStringLiteral("SpeedButton2"));
    Turma->BtLimpa->setObjectName(QStringLiteral("SpeedButton3"));
    raiz->addLayout(g);
    auto *ordem = new QGroupBox(QStringLiteral("Selecione a Ordem"), this);
    ordem->setObjectName(QStringLiteral("Grupo1"));
    auto *lo = new QHBoxLayout(ordem);
    OrdemCodigo = new QRadioButton(QStringLiteral("Código"), ordem);
    OrdemCodigo->setObjectName(QStringLiteral("OrdemCodigo"));
    OrdemAluno = new QRadioButton(QStringLiteral("Aluno"), ordem);
    OrdemAluno->setObjectName(QStringLiteral("OrdemAluno"));
    OrdemCodigo->setChecked(true);
    lo->addWidget(OrdemCodigo);
    lo->addWidget(OrdemAluno);
    raiz->addWidget(ordem);
    // Sets both button pointers; the lines below rename and connect them, so they must follow.
    BarraVisualizar(this, raiz, BitBtn1, BitBtn2);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("Cancelar"));
    BitBtn2->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    connect(BitBtn1, &QPushButton::clicked, this, &TF_SinteseFaltas::BitBtn1Click);
    F_SinteseFaltas = this;
}

TF_SinteseFaltas::~TF_SinteseFaltas()
{
    // A later window may have taken over the global pointer; then it is left alone.
    if (F_SinteseFaltas == this)
        F_SinteseFaltas = nullptr;
}

// The period dates are those of the school record when the window is shown.
void TF_SinteseFaltas::aoMostrar() { m_periodos = periodosDaEscola(db()); }

void TF_SinteseFaltas::BitBtn1Click()
{
    TJanela::Execucao execucao(this);
    if (!execucao.iniciada())
        return;
    // A click made from code without showing the window would find no period dates, so they are
    // loaded here.
    if (!isVisible())
        aoMostrar();
    // the year's school days are those of the working year's settings
    CarregaParametrosAno(conexao(), false);
    // A reference to the shared context, not a copy: `DiasLetivosAno` is read through it further
    // down, with the value the settings load has left there.
    const TContextoTrabalho &ctx = Contexto();
    const int ano = ctx.AnoBase;
    // The same restriction goes to the enrolment list and to the absence counts, so both cover the
    // same selection.
    const RestricaoProfessor restricao = RestricaoProfessor::doUsuario(ano);
    const QString turma = Turma->codigo();
    QString erro;
    bool ok = false;
    const QList<MatriculaSintese> matriculas =
        matriculasSintese(db(), ano, turma, restricao, OrdemAluno->isChecked(), &ok, &erro);
    // Cleared before the checks, so a failure, an empty list or a stopped recount leaves no lines
    // of an earlier run behind.
    m_linhas.clear();
    if (!ok) {
        Mensagens::erro(erro, this);
        return;
    }
    // Having no enrolments is not an error: the user gets the report's own "empty" message and no
    // preview opens.
    if (matriculas.isEmpty()) {
        Mensagens::informa(Relatorio::mensagemVazia(), this);
        return;
    }
    // Who may recount the grade book from "Notas" recounts the students listed first.
    if (ctx.ehAdministrador() || ctx.TipoUsuario == QLatin1String("O")) {
        ExecucaoLonga recontagem(QStringLiteral("SinteseFaltas"), this, {BitBtn1, BitBtn2, Turma},
                                 QStringLiteral("Aguarde, atualizando faltas..."));
        // When the recount cannot start, the summary is still printed, without recounting first.
        if (recontagem.iniciada()) {
            const Progresso progresso = recontagem.progresso();
            const Interrupcao parar = recontagem.interrupcao();
            QSet<QString> feitos, todos;
            for (const MatriculaSintese &m : matriculas)
                todos.insert(m.aluno);
            int n = 0;
            for (const MatriculaSintese &m : matriculas) {
                // each student is recounted in a transaction of its own: stopping keeps those done
                if (interrompe(parar)) {
                    Mensagens::avisa(QStringLiteral("Atualização de faltas interrompida! Foram atualizados %1 de %2 "
                                                    "alunos; a síntese não foi impressa.")
                                         .arg(feitos.size())
                                         .arg(todos.size()),
                                     this);
                    // Leaves before the counts are read, so a partly updated class is never
                    // printed.
                    return;
                }
                // Progress runs over enrolment rows, not over different students, so it moves on
                // for a repeated student as well. `n++` passes the rows already dealt with,
                // starting at 0.
                if (progresso)
                    progresso(QStringLiteral("Aguarde, atualizando faltas..."), n++, int(matriculas.size()));
                // Changes the shared context: after the loop the last student of the list stays
                // selected for whatever reads it next.
                Contexto().AlunoSelecionado = m.aluno;
                if (!feitos.contains(m.aluno)) {
                    // Marked before the recount, so a student whose recount fails is not tried
                    // again on a second enrolment.
                    feitos.insert(m.aluno);
                    AtualizaFaltasAluno(db(), m.aluno, ano); // a student that fails is skipped
                }
            }
        }
    }
    const QHash<QString, std::array<int, 4>> faltas =
        faltasPorPeriodo(db(), ano, turma, restricao, m_periodos, &ok, &erro);
    if (!ok) {
        Mensagens::erro(erro, this);
        return;
    }
    m_linhas = sintese(matriculas, faltas, ctx.DiasLetivosAno);
    // Without a chosen class an empty text is passed, which the report turns into "Todas as
    // turmas".
    mostraPrevia(ListSinteseFaltas(db(), m_linhas, Turma->vazio() ? QString() : Turma->texto()));
}

std::unique_ptr<Relatorio> ListSinteseFaltas(const QSqlDatabase &db, const QList<LinhaSintese> &linhas,
                                             const QString &turma)
{
    auto r = ListaImpressa::nova(QStringLiteral("Síntese de Faltas dos Alunos"), db);
    auto &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("Turma:"), {0, 15, 14, 5}).negrito();
    cab.texto(QStringLiteral("QRLabel5"), turma.isEmpty() ? QStringLiteral("Todas as turmas") : turma, {14, 15, 120, 5})
        .negrito();
    // One entry describes both the heading and the detail field of a column. `campo` is also the
    // key of the data, so a name changed here must change in the maps below too. The titles are
    // plain char texts with accents, hence `fromUtf8`.
    struct Col
    {
        const char *titulo, *campo;
        double largura;
        Qt::Alignment alinha;
    };
    const Col cols[] = {{"Cód.", "Codigo", 16, Qt::AlignLeft},     {"Aluno", "Aluno", 82, Qt::AlignLeft},
                        {"Turma", "Turma", 16, Qt::AlignLeft},     {"1ª", "F1", 11, Qt::AlignRight},
                        {"2ª", "F2", 11, Qt::AlignRight},          {"3ª", "F3", 11, Qt::AlignRight},
                        {"4ª", "F4", 11, Qt::AlignRight},          {"Total", "Total", 15, Qt::AlignRight},
                        {"Perc", "Percentual", 15, Qt::AlignRight}};
    double x = 0, xUnidade = 0;
    for (const Col &c : cols) {
        const QString campo = QString::fromUtf8(c.campo);
        // Remembers where the four period columns start: 16 + 82 + 16 = 114.
        if (campo == QLatin1String("F1"))
            xUnidade = x;
        r->colunas()
            .texto(QStringLiteral("cab_") + campo, QString::fromUtf8(c.titulo), {x, 0, c.largura, 5})
            .negrito()
            .alinha(c.alinha);
        r->detalhe().campo(campo, campo, {x, 0, c.largura, 5}).alinha(c.alinha);
        // Columns follow one another without gaps; the widths add up to 188 mm, so widening one
        // pushes those after it to the right.
        x += c.largura;
    }
    // Centred over F1 to F4: its width of 44 is four columns of 11, and has to follow if they
    // change.
    cab.texto(QStringLiteral("lbUnidade"), QStringLiteral("Unidade"), {xUnidade, 21, 44, 5})
        .negrito()
        .alinha(Qt::AlignCenter);
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    QList<QVariantMap> dados;
    dados.reserve(linhas.size());
    // The counts go in as numbers, while the percentage is already formatted as text by
    // `textoPercentual`.
    for (const LinhaSintese &l : linhas)
        dados.append({{QStringLiteral("Codigo"), l.codigo},
                      {QStringLiteral("Aluno"), l.aluno},
                      {QStringLiteral("Turma"), l.turma},
                      {QStringLiteral("F1"), l.f[0]},
                      {QStringLiteral("F2"), l.f[1]},
                      {QStringLiteral("F3"), l.f[2]},
                      {QStringLiteral("F4"), l.f[3]},
                      {QStringLiteral("Total"), l.total},
                      {QStringLiteral("Percentual"), textoPercentual(l.percentual)}});
    r->dados(dados);
    return r;
}
