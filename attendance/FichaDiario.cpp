/*
 * Turns the choices of one window (class, subject, one student or all of them) into yearly
 * attendance sheets and sends them to the preview, the printer or a PDF file. Both output buttons
 * go through fichas(), which has the choices checked by CarregaAlunosFicha, reads what the class
 * shares once and then builds a sheet for each student row. The sheets come back as owned
 * pointers, which the callers move on into the preview or a LoteRelatorios. An empty result makes
 * the callers stop without a message of their own.
 */
#include "FichaDiario.h"

#include "Comando.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "Escolhas.h"
#include "ExecucaoLonga.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "PastaDocumentos.h"
#include "Tela.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

// Points to the window constructed last, or to none; the constructor sets it and the destructor
// clears it.
TF_Faltas_1 *F_Faltas_1 = nullptr;

namespace {

const QString kTodos = QStringLiteral("Todos os alunos");

// Gives nullopt when the query yields no row, which keeps an unknown code apart from a student
// whose name is empty.
std::optional<QString> nomeDoAluno(const QString &conexao, const QString &codigo)
{
    // With false, Qt only looks the connection up by its name and does not open it if it is
    // closed.
    Comando c(QSqlDatabase::database(conexao, false));
    if (!c.linha(QStringLiteral("select Aluno from taluno where Codigo = :codigo"), {{QStringLiteral("codigo"), codigo}}))
        return std::nullopt;
    return c.valor(0).toString();
}

} // namespace

TF_Faltas_1::TF_Faltas_1(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Faltas_1"));
    setWindowTitle(QStringLiteral("Ficha Diário"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(Tela::titulo(QStringLiteral("Ficha Diário"), this));
    auto *g = new QGridLayout;
    v->addLayout(g);
    // Handed to the pickers as a function instead of a number, so each call reads the working year
    // of that moment.
    const auto anoBase = [this] { return ano(); };

    Turma = CampoTurma(conexao, anoBase, this, false);
    LinhaDeBusca(g, 0, QStringLiteral("Selecione a &turma"), Turma, QStringLiteral("Edit1"));
    Turma->BtBusca->setObjectName(QStringLiteral("SpeedButton3"));

    Aluno = new TCampoBusca(
        ModoConsulta::MatriculadosNaTurma, [conexao](const QString &codigo) { return nomeDoAluno(conexao, codigo); },
        anoBase, false, this);
    // The class is read when this function is called, so a class chosen after the window opened is
    // the one that counts.
    Aluno->limitaTurma([this] { return TurmaFicha(); });
    LinhaDeBusca(g, 1, QStringLiteral("Selecione o &Aluno"), Aluno, QStringLiteral("cAluno"));
    Aluno->BtBusca->setObjectName(QStringLiteral("SpeedButton2"));
    Aluno->Edit->setText(kTodos);
    SpeedButton5 = new QToolButton(this);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("T"));
    SpeedButton5->setToolTip(kTodos);
    SpeedButton5->setAccessibleName(kTodos);
    g->addWidget(SpeedButton5, 1, 3);

    Disciplina = CampoDisciplina(conexao, anoBase, [this] { return TurmaFicha(); }, this, false);
    LinhaDeBusca(g, 2, QStringLiteral("Selecione a &Disciplina"), Disciplina, QStringLiteral("cDisciplina"));
    Disciplina->BtBusca->setObjectName(QStringLiteral("SpeedButton1"));
    g->setColumnStretch(1, 1);

    CheckBox1 = new QCheckBox(QStringLiteral("Ficha em branco"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Imprime direto para a impressora"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    v->addWidget(CheckBox1);
    v->addWidget(CheckBox2);
    v->addStretch(1);

    auto *barra = new QHBoxLayout;
    v->addLayout(barra);
    BitBtn1 = BotaoBarra(this, barra, QStringLiteral("Visualizar"), QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BitBtn3 = BotaoBarra(this, barra, QStringLiteral("Gera PDF"), QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Gera as fichas em um arquivo PDF"));
    barra->addStretch(1);
    BitBtn7 = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BitBtn7"));
    BitBtn7->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    resize(560, 300);

    // the student and subject pickers start from no choice: a picker closed without one
    // leaves every student, or no subject
    disconnect(Aluno->BtBusca, &QToolButton::clicked, Aluno, nullptr);
    // The stock handler is disconnected first, otherwise one click would run both it and this one.
    // The vazio() test right after BtBuscaClick() relies on that call returning only when the
    // picker is done.
    connect(Aluno->BtBusca, &QToolButton::clicked, this, [this] {
        Aluno->limpa();
        Aluno->BtBuscaClick();
        if (Aluno->vazio())
            todosAlunos();
    });
    disconnect(Disciplina->BtBusca, &QToolButton::clicked, Disciplina, nullptr);
    // Unlike the student, the subject has no fallback: left empty, it makes CarregaAlunosFicha
    // refuse the run.
    connect(Disciplina->BtBusca, &QToolButton::clicked, this, [this] {
        Disciplina->limpa();
        Disciplina->BtBuscaClick();
    });
    connect(SpeedButton5, &QToolButton::clicked, this, &TF_Faltas_1::todosAlunos);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Faltas_1::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_Faltas_1::BitBtn3Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TF_Faltas_1::close);
    F_Faltas_1 = this;
}

TF_Faltas_1::~TF_Faltas_1()
{
    // A newer window may have taken the pointer over; closing the older one must then leave it
    // alone.
    if (F_Faltas_1 == this)
        F_Faltas_1 = nullptr;
}

int TF_Faltas_1::ano() const { return Contexto().AnoBase; }
QString TF_Faltas_1::TurmaFicha() const { return Turma->codigo(); }
QString TF_Faltas_1::DisciplinaFicha() const { return Disciplina->codigo(); }
QString TF_Faltas_1::AlunoFicha() const { return Aluno->codigo(); }

// The earlier student is cleared first, and then the field gets the words that stand for the whole
// class.
void TF_Faltas_1::todosAlunos()
{
    Aluno->limpa();
    Aluno->Edit->setText(kTodos);
}

// `ok` separates a refused run from an empty class: it is false after a missing field or a failed
// read, and true when the read succeeded, even with no students. It may be null when the caller
// wants only the messages.
QList<DadosFicha::AlunoFicha> TF_Faltas_1::CarregaAlunosFicha(bool *ok)
{
    if (ok)
        *ok = false;
    // The class is checked before the subject and the first gap ends the check, so one message is
    // shown at a time.
    if (Turma->texto().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a turma!"), this);
        return {};
    }
    if (Disciplina->texto().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Informe a disciplina!"), this);
        return {};
    }
    const bool todos = Aluno->Edit->text().left(5) == QLatin1String("Todos");
    bool lido = false;
    QString erro;
    QList<DadosFicha::AlunoFicha> r =
        DadosFicha::alunos(db(), ano(), TurmaFicha(), todos ? QString() : AlunoFicha(), &lido, &erro);
    if (!lido) {
        Mensagens::erro(erro, this);
        return {};
    }
    if (ok)
        *ok = true;
    return r;
}

std::vector<std::unique_ptr<Relatorio>> TF_Faltas_1::fichas()
{
    std::vector<std::unique_ptr<Relatorio>> r;
    bool ok = false;
    const QList<DadosFicha::AlunoFicha> alunos = CarregaAlunosFicha(&ok);
    if (!ok)
        return r;
    if (alunos.isEmpty()) {
        Mensagens::informa(Relatorio::mensagemVazia(), this);
        return r;
    }
    // Created only after the choices have passed and students were found, so a refused run never
    // gets this far. The buttons handed over are those that start a run or close the window.
    ExecucaoLonga execucao(QStringLiteral("FichaDiario"), this, {BitBtn1, BitBtn3, BitBtn7},
                           QStringLiteral("Preparando as fichas..."));
    if (!execucao.iniciada())
        return r;
    // Needs a name: an unnamed temporary would be destroyed at the end of this line instead of at
    // the return.
    Execucao guarda(this);
    const Progresso progresso = execucao.progresso();
    const bool emBranco = CheckBox1->isChecked();
    // read once for the class: the school, the periods, holidays and lessons, every student's marks
    const Relatorio::Escola escola = ListaImpressa::escola(db());
    // Both stay empty for a blank sheet, which skips the reads below and gets no day table.
    DadosFicha::Base base;
    QHash<QString, QList<DiasFicha::Marca>> marcas;
    if (!emBranco) {
        base = DadosFicha::base(db(), ano(), TurmaFicha(), DisciplinaFicha());
        // All codes are collected first so that the marks of the whole class come from one call,
        // not one per student.
        QStringList codigos;
        for (const DadosFicha::AlunoFicha &a : alunos)
            codigos << a.aluno;
        bool lido = false;
        QString erro;
        marcas = DadosFicha::marcas(db(), ano(), DisciplinaFicha(), codigos, &lido, &erro);
        // `r` is still empty here, so a failed read yields no sheets at all, not sheets with marks
        // missing.
        if (!lido) {
            Mensagens::erro(erro, this);
            return r;
        }
    }
    // the wait window is brought up to date a few times a second, not after every sheet: a
    // class's sheets take less time than redrawing it for each of them
    QElapsedTimer desdeAviso;
    for (int i = 0; i < alunos.size(); ++i) {
        // The i == 0 test must come first, because the timer has not been started then and its
        // elapsed time is undefined. At 5 ms a sheet, the progress is updated at about sheets 0,
        // 20 and 40.
        if (i == 0 || desdeAviso.elapsed() >= 100) {
            informa(progresso, QString(), i, int(alunos.size()));
            desdeAviso.start();
        }
        FichaAluno f;
        f.ano = ano();
        f.aluno = alunos[i];
        f.nomeDisciplina = Disciplina->texto();
        f.emBranco = emBranco;
        // value() gives an empty list for a student without marks, so that student still gets a
        // sheet.
        if (!emBranco)
            f.dias = DiasFicha::monta(f.ano, base.periodos, base.feriados, base.aulas, marcas.value(alunos[i].aluno));
        r.push_back(FichaFaltasAnual(escola, f));
    }
    return r;
}

void TF_Faltas_1::BitBtn1Click()
{
    std::vector<std::unique_ptr<Relatorio>> lista = fichas();
    if (lista.empty())
        return;
    if (CheckBox2->isChecked()) {
        LoteRelatorios lote(QStringLiteral("Ficha Diário"));
        for (auto &f : lista)
            lote.adiciona(std::move(f));
        // The fallback when no printer was set from outside; it lives to the end of this block, so
        // the pointer passed below stays valid during the printing.
        QPrinter padrao(QPrinter::HighResolution);
        if (!lote.imprime(Impressora ? Impressora : &padrao))
            Mensagens::erro(QStringLiteral("Não foi possível imprimir as fichas."), this);
        return;
    }
    // one sheet at a time: the next once the preview is closed
    for (auto &f : lista)
        if (!Relatorio::visualiza(std::move(f), this))
            break;
}

void TF_Faltas_1::BitBtn3Click()
{
    // Checked before the file dialog, so nobody is asked for a file name for a run that cannot
    // start.
    if (Turma->texto().isEmpty() || Disciplina->texto().isEmpty()) {
        CarregaAlunosFicha(); // tells what is missing
        return;
    }
    const QString pasta = PastaDocumentos::pasta();
    QDir().mkpath(pasta);
    QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Gera PDF"),
                                                   QDir(pasta).filePath(QStringLiteral("Ficha Diário.pdf")),
                                                   QStringLiteral("PDF (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    // "fichas" becomes "fichas.pdf", while "FICHAS.PDF" is kept as typed.
    if (!arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".pdf");
    if (GeraPdf(arquivo))
        Mensagens::informa(QStringLiteral("Fichas gravadas em ") + QDir::toNativeSeparators(arquivo), this);
}

// Gives true only when the file was written; a run without sheets and a failed write both give
// false, with the message already dealt with, so the caller adds one only on success.
bool TF_Faltas_1::GeraPdf(const QString &arquivo)
{
    std::vector<std::unique_ptr<Relatorio>> lista = fichas();
    if (lista.empty())
        return false;
    LoteRelatorios lote(QStringLiteral("Ficha Diário"));
    for (auto &f : lista)
        lote.adiciona(std::move(f));
    if (!lote.pdf(arquivo)) {
        Mensagens::erro(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(arquivo), this);
        return false;
    }
    return true;
}
