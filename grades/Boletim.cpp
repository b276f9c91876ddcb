/*
 * Lists the students of the working year, filtered by name and class, and prints the report card
 * of the current one. Moving in the list stores the student's code in the shared Contexto.
 * Printing reloads the year's parameters, recounts absences unless the user is a viewer, reads the
 * grades and works out the result. It then either goes straight to the preview or stops at the
 * approval panel, whose "fecha" button resumes it. The grades, result and parameters stay in
 * members between those two halves, and m_imprimindo blocks a second print until the first one
 * ends.
 */
#include "Boletim.h"

#include "Contexto.h"
#include "FaltasNotas.h"
#include "JanelaEspera.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "ParametrosAno.h"
#include "Relatorio.h"
#include "Grade.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// The object name is read as Latin-1, so it should stay plain ASCII.
QLineEdit *editLeitura(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    return e;
}

QLabel *rotulo(const QString &texto, QWidget *buddy, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TF_Boletim::TF_Boletim(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    // released when closed, with its preview
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("F_Boletim"));
    setWindowTitle(QStringLiteral("Impressão de Boletim Escolar"));
    resize(900, 620);
    auto *principal = new QVBoxLayout(this);

    // top panel
    auto *topo = new QGridLayout;
    EdAluno = editLeitura(this, "EdAluno");
    topo->addWidget(rotulo(QStringLiteral("Aluno"), EdAluno, this), 0, 0);
    topo->addWidget(EdAluno, 0, 1, 1, 3);
    CkFinal = new QCheckBox(QString(), this);
    CkFinal->setObjectName(QStringLiteral("CkFinal"));
    CkFinal->setToolTip(QStringLiteral("Assinale se boletim final"));
    CkFinal->setAccessibleName(QStringLiteral("Assinale se boletim final"));
    CkFinal->setChecked(true);
    topo->addWidget(rotulo(QStringLiteral("Tipo"), CkFinal, this), 1, 0);
    topo->addWidget(CkFinal, 1, 1);
    CkAssinatura = new QCheckBox(QStringLiteral("Assinatura digital"), this);
    CkAssinatura->setObjectName(QStringLiteral("CkAssinatura"));
    CkAssinatura->setChecked(true);
    topo->addWidget(CkAssinatura, 1, 2);
    auto *assinado = new QGroupBox(QStringLiteral("Assinado pelo"), this);
    auto *la = new QHBoxLayout(assinado);
    RbDiretor = new QRadioButton(QStringLiteral("Diretor(a)"), assinado);
    RbDiretor->setObjectName(QStringLiteral("RbDiretor"));
    RbVice = new QRadioButton(QStringLiteral("Vice-diretor(a)"), assinado);
    RbVice->setObjectName(QStringLiteral("RbVice"));
    // Sharing the group box makes the two buttons exclusive, so continuaImpressao needs to test
    // RbVice alone.
    RbDiretor->setChecked(true);
    la->addWidget(RbDiretor);
    la->addWidget(RbVice);
    topo->addWidget(assinado, 0, 4, 2, 1);
    BtImprimir = new QPushButton(QStringLiteral("Imprimir Boletim"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    topo->addWidget(BtImprimir, 0, 5, 2, 1);
    principal->addLayout(topo);

    // the list
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    // The column order is relied on elsewhere: alunoDaGrade takes the code from column 0 and
    // linhaAtual the name from column 1.
    m_modelo = new QStandardItemModel(0, 3, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Aluno"), QStringLiteral("Turma")});
    Grade->setModel(m_modelo);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control instead of walking through its cells.
    Grade->setTabKeyNavigation(false);
    Grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // code and class as wide as the rows listed, the name taking the rest
    ::Grade::prepara(Grade, QStringLiteral("Alunos"));
    principal->addWidget(Grade, 1);

    // bottom panel
    auto *baixo = new QGridLayout;
    EdFiltro = new QLineEdit(this);
    EdFiltro->setObjectName(QStringLiteral("EdFiltro"));
    baixo->addWidget(rotulo(QStringLiteral("Aluno para filtrar"), EdFiltro, this), 0, 0);
    baixo->addWidget(EdFiltro, 1, 0);
    CbTurma = new QComboBox(this);
    CbTurma->setObjectName(QStringLiteral("CbTurma"));
    CbTurma->setMinimumWidth(220);
    baixo->addWidget(rotulo(QStringLiteral("Selecione a turma para filtrar"), CbTurma, this), 0, 1);
    baixo->addWidget(CbTurma, 1, 1);
    BtLimpaTurma = new QPushButton(QStringLiteral("X"), this);
    BtLimpaTurma->setObjectName(QStringLiteral("BtLimpaTurma"));
    BtLimpaTurma->setToolTip(QStringLiteral("Limpa a turma"));
    BtLimpaTurma->setAccessibleName(QStringLiteral("Limpa a turma"));
    baixo->addWidget(BtLimpaTurma, 1, 2);
    EdMedia = editLeitura(this, "EdMedia");
    EdProvaFinal = editLeitura(this, "EdProvaFinal");
    EdFrequencia = editLeitura(this, "EdFrequencia");
    EdDias = editLeitura(this, "EdDias");
    int col = 3;
    // The labels hold accented letters in UTF-8, hence fromUtf8 below. Starting at column 3, the
    // four fields take columns 3 to 6, and the counter ends at 7, where BtSair goes.
    for (auto [texto, edit] : {std::pair{"Média (Prova Parcial)", EdMedia}, std::pair{"Média (Prova Final)", EdProvaFinal},
                               std::pair{"Frequência mínima", EdFrequencia}, std::pair{"Dias letivos", EdDias}}) {
        edit->setMaximumWidth(90);
        baixo->addWidget(rotulo(QString::fromUtf8(texto), edit, this), 0, col);
        baixo->addWidget(edit, 1, col++);
    }
    BtSair = new QPushButton(QStringLiteral("Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    baixo->addWidget(BtSair, 1, col);
    principal->addLayout(baixo);

    // approval panel of the "CORR" classes
    PnAprovacao = new QGroupBox(QStringLiteral("SITUAÇÃO DO ALUNO QUANTO A APROVAÇÃO"), this);
    PnAprovacao->setObjectName(QStringLiteral("PnAprovacao"));
    auto *lp = new QVBoxLayout(PnAprovacao);
    LbTurmaAprovacao = new QLabel(PnAprovacao);
    LbTurmaAprovacao->setObjectName(QStringLiteral("LbTurmaAprovacao"));
    lp->addWidget(LbTurmaAprovacao);
    auto *opcoes = new QGroupBox(QStringLiteral("Opções de aprovação"), PnAprovacao);
    auto *lo = new QVBoxLayout(opcoes);
    OpcoesAprovacao = new QButtonGroup(this);
    int id = 0;
    // The leading :: reaches the free function, as the button group member has the same name. The
    // ids count from 0 in the order of the texts and are what ResultadoAprovacao receives, so that
    // order matters.
    for (const QString &t : ::OpcoesAprovacao()) {
        auto *rb = new QRadioButton(t, opcoes);
        OpcoesAprovacao->addButton(rb, id++);
        lo->addWidget(rb);
    }
    lp->addWidget(opcoes);
    BtFechaAprovacao = new QPushButton(QStringLiteral("fecha"), PnAprovacao);
    BtFechaAprovacao->setObjectName(QStringLiteral("BtFechaAprovacao"));
    lp->addWidget(BtFechaAprovacao);
    principal->addWidget(PnAprovacao);
    PnAprovacao->hide();

    setTabOrder(EdFiltro, Grade);

    connect(BtImprimir, &QPushButton::clicked, this, &TF_Boletim::BtImprimirClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::close);
    connect(BtFechaAprovacao, &QPushButton::clicked, this, &TF_Boletim::BtFechaAprovacaoClick);
    // textEdited fires for the user's typing but not for setText, so the change to capitals below
    // does not call this handler again. setText moves the cursor to the end, which is why the
    // position is saved and put back; otherwise typing in the middle of the text would jump.
    connect(EdFiltro, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = EdFiltro->cursorPosition();
            EdFiltro->setText(t.toUpper());
            EdFiltro->setCursorPosition(pos);
        }
        PreencheLista();
    });
    connect(EdFiltro, &QLineEdit::returnPressed, Grade, [this] { Grade->setFocus(); });
    // activated reports the user's choices only. Filling or resetting the box from code does not
    // refresh the list, so BtLimpaTurma below and aoMostrar call PreencheLista themselves.
    connect(CbTurma, &QComboBox::activated, this, [this] { PreencheLista(); });
    connect(BtLimpaTurma, &QPushButton::clicked, this, [this] {
        CbTurma->setCurrentIndex(0);
        PreencheLista();
    });
    // The selection model exists only once setModel has run, and setting another model would
    // replace it and lose this connection.
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { linhaAtual(); });
    // The student field and Contexto are brought to the clicked row before the print starts.
    connect(Grade, &QTableView::doubleClicked, this, [this] {
        linhaAtual();
        BtImprimirClick();
    });
}

void TF_Boletim::aoMostrar()
{
    // Leaves before any query when the connection is closed; the fields and the list stay as they
    // were.
    if (!db().isOpen()) {
        Mensagens::erro(QStringLiteral("Não existem notas registradas!"), this);
        return;
    }
    // Must come before mostraLimites, which shows the limits held in Contexto.
    CarregaParametrosAno(conexao(), true);
    mostraLimites();
    EdAluno->clear();
    EdFiltro->clear();
    CbTurma->clear();
    // The first entry is blank and carries an empty code, which PreencheLista takes as no class
    // filter.
    CbTurma->addItem(QString(), QString());
    for (const QVariantMap &t : DadosImpressao::turmas(db()))
        CbTurma->addItem(t.value(QStringLiteral("Descricao")).toString(), t.value(QStringLiteral("Codigo")));
    CbTurma->setCurrentIndex(0);
    // Runs after both filters are cleared, because it reads them; the list therefore opens with
    // the students of the whole year.
    PreencheLista();
    EdFiltro->setFocus();
}

void TF_Boletim::mostraLimites()
{
    const TContextoTrabalho &c = Contexto();
    EdMedia->setText(Numeros::formata(c.MediaAno, 2));
    EdProvaFinal->setText(Numeros::formata(c.NotaProvaFinalAno, 2));
    EdFrequencia->setText(Numeros::formata(c.MediaFreqAno, 2));
    EdDias->setText(QString::number(c.DiasLetivosAno));
}

void TF_Boletim::PreencheLista()
{
    const QString codigo = CbTurma->currentData().toString();
    // Only a code that reads as a positive number filters: "12" is passed on, while the blank
    // entry converts to 0 and becomes an empty string.
    const QString turma = codigo.toInt() > 0 ? codigo : QString();
    const QList<QVariantMap> alunos = DadosImpressao::alunosBoletim(db(), Contexto().AnoBase, EdFiltro->text(), turma);
    // Removing the rows keeps the column headings, which clearing the whole model would drop.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const QVariantMap &a : alunos) {
        QList<QStandardItem *> linha;
        for (const char *c : {"Aluno", "Aluno1", "Turma1"})
            linha << new QStandardItem(a.value(QLatin1String(c)).toString());
        // The row goes in complete, so the items that linhaAtual reads exist as soon as the row
        // can become current.
        m_modelo->appendRow(linha);
    }
    if (m_modelo->rowCount() > 0)
        Grade->setCurrentIndex(m_modelo->index(0, 0));
    // Called directly as well as through the selection signal, so that an empty list also clears
    // the student field.
    linhaAtual();
}

// Gives the code in the current row, or an empty string when there is none.
QString TF_Boletim::alunoDaGrade() const
{
    const QModelIndex i = Grade->currentIndex();
    return i.isValid() ? m_modelo->item(i.row(), 0)->text() : QString();
}

void TF_Boletim::linhaAtual()
{
    const QModelIndex i = Grade->currentIndex();
    if (!i.isValid()) {
        EdAluno->clear();
        return;
    }
    EdAluno->setText(m_modelo->item(i.row(), 1)->text());
    Contexto().AlunoSelecionado = m_modelo->item(i.row(), 0)->text();
}

void TF_Boletim::MontaBoletimAluno()
{
    const QString aluno = alunoDaGrade();
    const int ano = Contexto().AnoBase;
    {
        // The inner braces end the life of the wait window before the grades are read and the
        // message below can appear.
        JanelaEspera espera(this, QStringLiteral("Aguarde, atualizando faltas..."));
        Contexto().AlunoSelecionado = aluno;
        // a recount writes the grade book: a viewer prints the totals as they are
        if (!aluno.isEmpty() && !Contexto().ehVisualizador())
            AtualizaFaltasAluno(db(), aluno, ano);
    }
    m_parametros = DadosNotas::parametrosAno(db(), ano);
    const DadosImpressao::NotasAlunos dados =
        DadosImpressao::leNotas(db(), ano, aluno.isEmpty() ? QStringList() : QStringList{aluno});
    // The :: selects the free function that builds the rows; without it the name would resolve to
    // this method, which takes no arguments.
    m_boletim = ::MontaBoletimAluno(dados, aluno, m_parametros);
    if (!m_boletim.temNotas)
        Mensagens::informa(QStringLiteral("Não existe Notas Lançadas para serem exibidos para esse aluno."), this);
}

void TF_Boletim::BtImprimirClick()
{
    // Disabling the button is not enough, since a double click in the list calls this method
    // directly.
    if (m_imprimindo)
        return;
    m_imprimindo = true;
    BtImprimir->setEnabled(false);
    // Reloads the limits, so a change made since the window was opened shows up in the fields
    // before the print.
    CarregaParametrosAno(conexao(), true);
    mostraLimites();
    MontaBoletimAluno();
    if (const std::optional<QString> s = SituacaoBoletim(db(), m_boletim, Contexto().AnoBase))
        m_situacao = *s;
    // Back to the director for each print, because continuaImpressao sets the vice-director but
    // does not set the director again.
    m_assinante = u'D';
    // The class name comes from the first grade row and is empty when the student has none.
    const QString turma1 =
        m_boletim.linhas.isEmpty() ? QString() : m_boletim.linhas.first().value(QStringLiteral("Turma1")).toString();
    if (PedeAprovacao(m_situacao, turma1)) {
        LbTurmaAprovacao->setText(QStringLiteral("Aluno matriculado na ") + turma1);
        // The panel is shown first, as a hidden button could not take the focus. The focus goes to
        // the option already checked, or to the first one if there is none.
        PnAprovacao->show();
        if (QAbstractButton *b = OpcoesAprovacao->checkedButton())
            b->setFocus();
        else
            OpcoesAprovacao->buttons().first()->setFocus();
        // m_imprimindo stays true and the print button disabled while the panel waits;
        // continuaImpressao releases both.
        return;   // the print goes on from "fecha"
    }
    continuaImpressao();
}

void TF_Boletim::BtFechaAprovacaoClick()
{
    PnAprovacao->hide();
    // The result worked out before goes in together with the option's id and is replaced by the
    // final text. checkedId gives -1 when no option is checked.
    m_situacao = ResultadoAprovacao(m_situacao, OpcoesAprovacao->checkedId());
    continuaImpressao();
}

// Second half of the print, reached directly or from the panel. The signature and "final" boxes
// are read here, so changes made while the panel is open still count, whereas the grades were
// fixed earlier and do not follow a new row in the list.
void TF_Boletim::continuaImpressao()
{
    Contexto().AssinaturaDigital = CkAssinatura->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (RbVice->isChecked())
        m_assinante = u'V';
    if (m_boletim.linhas.isEmpty()) {
        Mensagens::informa(QStringLiteral("Nenhuma nota registrada para o aluno!"), this);
    } else {
        const QVariantMap escola = ListaImpressa::escola(db()).linha;
        OpcoesBoletim o;
        o.ano = Contexto().AnoBase;
        // The limits come from the parameters read together with the grades, not from the text
        // fields on screen.
        o.media = m_parametros.media;
        o.notaProvaFinal = m_parametros.notaProvaFinal;
        o.situacao = m_situacao;
        o.final = CkFinal->isChecked();
        o.vice = m_assinante == u'V';
        o.assinaturas = AssinaturasDoBoletim(escola, Contexto().AssinaturaDigital == QLatin1String("S"), o.vice);
        mostraPrevia(TF_RNota1(m_boletim.linhas, escola, o));
    }
    // Reached with or without grades, so a student who has none does not leave printing blocked.
    m_imprimindo = false;
    BtImprimir->setEnabled(true);
}
