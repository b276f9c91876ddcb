/*
 * Builds two like sides, origin and destination, each with a year, a class box and a student list,
 * and moves the ticked students from one to the other. The year fills the class box, year and
 * class fill the student list, and the ticks in the origin list give the codes to move, so classes
 * must be loaded before students. BtOKClick checks the choices, asks, runs one of two batches and
 * reads both lists again.
 */
#include "MontaMatricula.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "DadosMatricula.h"
#include "ExecucaoLonga.h"
#include "Mensagens.h"
#include "Tela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

TF_MontaMatricula::TF_MontaMatricula(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_MontaMatricula"));
    setWindowTitle(QStringLiteral("Gerar Alunos para Matrícula a Partir de Turma de Ano Letivo Anterior"));
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);
    auto *lados = new QHBoxLayout;
    // The widget pointers come in by reference, so one lambda fills the members of either side.
    // The suffix completes the object names, as in EdAnoOrigem and EdAnoDestino.
    auto lado = [&](const QString &titulo, QLineEdit *&ano, QComboBox *&turma, QListWidget *&lista, const QString &sufixo) {
        auto *g = new QGroupBox(titulo, this);
        auto *l = new QGridLayout(g);
        ano = new QLineEdit(g);
        ano->setObjectName(QStringLiteral("EdAno") + sufixo);
        ano->setMaximumWidth(80);
        turma = new QComboBox(g);
        turma->setObjectName(QStringLiteral("CbTurma") + sufixo);
        lista = new QListWidget(g);
        lista->setObjectName(QStringLiteral("Lst") + sufixo);
        auto *ra = new QLabel(QStringLiteral("Ano Letivo"), g);
        ra->setBuddy(ano);
        auto *rt = new QLabel(QStringLiteral("Turma"), g);
        rt->setBuddy(turma);
        l->addWidget(ra, 0, 0);
        l->addWidget(ano, 0, 1);
        l->addWidget(rt, 1, 0);
        l->addWidget(turma, 1, 1);
        l->addWidget(lista, 2, 0, 1, 2);
        lados->addWidget(g);
    };
    lado(QStringLiteral("TRANSFERIR DE"), EdAnoOrigem, CbTurmaOrigem, LstOrigem, QStringLiteral("Origem"));
    lado(QStringLiteral("PARA "), EdAnoDestino, CbTurmaDestino, LstDestino, QStringLiteral("Destino"));
    layout->addLayout(lados, 1);
    layout->addWidget(Tela::titulo(QStringLiteral("Atenção !!!"), this));
    layout->addWidget(new QLabel(QStringLiteral("Este processo faz a mudança de turma dos alunos selecionados. Selecione a "
                                                "turma origem e destino e os alunos."),
                                 this));
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BtOK = BotaoBarra(this, barra, QStringLiteral("OK"), QStringLiteral("BtOK"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    layout->addLayout(barra);

    connect(BtOK, &QPushButton::clicked, this, [this] { BtOKClick(); });
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::reject);
    // leaving a year box reads that side again when its year changed (a question box taking
    // the focus must not clear the ticks)
    for (QLineEdit *ed : {EdAnoOrigem, EdAnoDestino})
        connect(ed, &QLineEdit::editingFinished, this, [this, ed] {
            if (ed->text() == ed->property("anoLido").toString())
                return;
            // Classes come before students, because the student query takes its class from the box
            // just refilled. Either year rebuilds both lists, so a new destination year clears the
            // ticks too.
            ed == EdAnoOrigem ? CarregaTurmasOrigem() : CarregaTurmasDestino();
            CarregaAlunosOrigem();
        });
    // The signal activated comes from the user's choice alone, so refilling a box in carregaTurmas
    // sets off no student query.
    for (QComboBox *cb : {CbTurmaOrigem, CbTurmaDestino})
        connect(cb, &QComboBox::activated, this, [this] { CarregaAlunosOrigem(); });
}

TF_MontaMatricula::~TF_MontaMatricula() = default;

void TF_MontaMatricula::aoMostrar() { FormShow(); }

void TF_MontaMatricula::FormShow()
{
    EdAnoOrigem->setText(QString::number(Contexto().AnoBase));
    EdAnoDestino->setText(QString::number(Contexto().AnoBase));
    // setText does not emit editingFinished, so the first load is called here, classes before
    // students.
    CarregaTurmasOrigem();
    CarregaTurmasDestino();
    CarregaAlunosOrigem();
}

bool TF_MontaMatricula::ano(QLineEdit *ed, int *valor) const
{
    // An empty box or one with letters gives false and the value 0: " 2024 " is read as 2024,
    // "20x4" is refused.
    bool ok = false;
    *valor = ed->text().trimmed().toInt(&ok);
    return ok;
}

void TF_MontaMatricula::carregaTurmas(QLineEdit *ed, QComboBox *cb)
{
    // Noted before the check, so that an invalid text is remembered as well. The warning below
    // takes the focus, which can emit editingFinished again; the handler then finds the text
    // already read and does not warn twice.
    ed->setProperty("anoLido", ed->text());
    int a = 0;
    if (!ano(ed, &a)) {
        Mensagens::avisa(QStringLiteral("Ano inválido!"), this);
        return;
    }
    cb->clear();
    QSqlQuery q(QSqlDatabase::database(conexao()));
    q.prepare(QStringLiteral("select tturma.codigo, tturma.descricao from tturma, tturmaano where tturma.codigo = "
                             "tturmaano.turma and tturmaano.ano = :ano order by descricao"));
    q.bindValue(QStringLiteral(":ano"), a);
    if (q.exec())
        while (q.next())
            cb->addItem(q.value(1).toString(), q.value(0));
    // With no class the index is -1 and currentData is empty, which BtOKClick refuses.
    cb->setCurrentIndex(cb->count() ? 0 : -1);
}

void TF_MontaMatricula::CarregaTurmasOrigem() { carregaTurmas(EdAnoOrigem, CbTurmaOrigem); }
void TF_MontaMatricula::CarregaTurmasDestino() { carregaTurmas(EdAnoDestino, CbTurmaDestino); }

void TF_MontaMatricula::carregaAlunos(QLineEdit *ed, QComboBox *cb, QListWidget *lista, bool marcaveis)
{
    // Cleared before the year is checked, so an invalid year or a failed query leaves an empty
    // list and not the students of the previous choice.
    lista->clear();
    int a = 0;
    if (!ano(ed, &a))
        return;
    QSqlQuery q(QSqlDatabase::database(conexao()));
    q.prepare(QStringLiteral("Select Codigo, Aluno From taluno Where Codigo in (Select Aluno From tmatricula1 where "
                             "Ano=:PAno1 and Turma = :pTurma ) order by Aluno"));
    q.bindValue(QStringLiteral(":PAno1"), a);
    q.bindValue(QStringLiteral(":pTurma"), cb->currentData().toString());
    if (!q.exec())
        return;
    while (q.next()) {
        // The code is padded to six characters, then come a space and the name. marcados cuts the
        // same six off again, so both widths must change together: 123 is stored with three blanks
        // after it and trimmed back to 123.
        auto *item = new QListWidgetItem(q.value(0).toString().leftJustified(6) + QLatin1Char(' ') + q.value(1).toString(),
                                         lista);
        if (marcaveis) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

void TF_MontaMatricula::CarregaAlunosOrigem()
{
    carregaAlunos(EdAnoOrigem, CbTurmaOrigem, LstOrigem, true);
    carregaAlunos(EdAnoDestino, CbTurmaDestino, LstDestino, false);
}

QStringList TF_MontaMatricula::marcados() const
{
    QStringList r;
    for (int i = 0; i < LstOrigem->count(); ++i)
        if (LstOrigem->item(i)->checkState() == Qt::Checked)
            r << LstOrigem->item(i)->text().left(6).trimmed();
    return r;
}

void TF_MontaMatricula::BtOKClick()
{
    if (emExecucao())
        return;
    int anoOrigem = 0, anoDestino = 0;
    if (!ano(EdAnoOrigem, &anoOrigem) || !ano(EdAnoDestino, &anoDestino)) {
        Mensagens::avisa(QStringLiteral("Ano inválido!"), this);
        return;
    }
    const QString origem = CbTurmaOrigem->currentData().toString();
    const QString destino = CbTurmaDestino->currentData().toString();
    if (origem.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Escola origem não definida"), this);
        return;
    }
    if (destino.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Escola destino não definida"), this);
        return;
    }
    // The years pick the operation: 2024 to 2024 calls mudaTurma with both classes, 2023 to 2024
    // calls rematricula with both years and the destination class only.
    const bool mesmoAno = anoOrigem == anoDestino;
    const QStringList alunos = marcados();
    const bool sim = Mensagens::pergunta(
        mesmoAno ? QStringLiteral("É o mesmo ano letivo. Deseja realmente mudar de turma os alunos selecionados?")
                 : QStringLiteral("Deseja realmente rematricular os alunos selecionados?"),
        this);
    if (sim) {
        // Declared outside the block, so that the result outlives execucao, which is destroyed
        // before the report opens. A run that does not start returns at once and keeps the lists
        // and ticks.
        Matriculas::ResultadoLote r;
        {
            ExecucaoLonga execucao(QStringLiteral("TF_MontaMatricula"), this, {BtOK, BtFechar},
                                   QStringLiteral("Processando alunos..."));
            if (!execucao.iniciada())
                return;
            const Interrupcao parar = execucao.interrupcao();
            r = mesmoAno
                    ? Matriculas::mudaTurma(db(), anoOrigem, origem, destino, alunos, execucao.progresso(), parar)
                    : Matriculas::rematricula(db(), anoOrigem, anoDestino, destino, alunos, execucao.progresso(), parar);
        }
        if (!r.ok())
            Mensagens::avisa(r.relatorio(), this);
    }
    // Reached after a no as well as after a run: the lists show what is stored now, and the origin
    // list comes back without ticks.
    CarregaAlunosOrigem();
}

