/*
 * Runs the enrolment window: it loads one enrolment of the working year into member fields, shows
 * them in the widgets, and inserts, edits, removes or prints from there. m_estado decides what is
 * allowed: the New and Edit buttons leave Navegando, while saving or cancelling returns to it.
 * posiciona is the single place that reads an enrolment row, and mostraAtual copies the members to
 * the widgets, so a cancelled edit can be undone without a query. FormShow reloads classes, list
 * and current row, and runs again after a successful save.
 */
#include "Matricula.h"

#include "Comando.h"
#include "ComumJanelas.h"
#include "ConNmatriculados.h"
#include "Contexto.h"
#include "DadosMatricula.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "FichasMatricula.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "Tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Codes stored for the items of CbModalidade, matched by position: 0 Presencial is P, 1 Híbrido is
// H, 2 Remoto is R. Changing the order or number of one list requires the same change in the
// other.
const QStringList Modalidades{QStringLiteral("P"), QStringLiteral("H"), QStringLiteral("R")};

} // namespace

TF_Matricula::TF_Matricula(QWidget *pai, const QString &conexao)
    : TJanela(pai, conexao), m_lista(new QSqlQueryModel(this))
{
    setObjectName(QStringLiteral("F_Matricula"));
    setWindowTitle(QStringLiteral("Matrícula de aluno"));
    resize(820, 560);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Tela::titulo(QStringLiteral("Dados da Matrícula"), this));
    const AbasJanela abas = CriaAbas(this, QStringLiteral("Consulta - (F2)"));
    PageControl1 = abas.controle;
    Cadastro = abas.cadastro;
    Consulta = abas.consulta;
    layout->addWidget(PageControl1, 1);

    // "Cadastro"
    auto *lc = new QVBoxLayout(Cadastro);
    auto *form = new QFormLayout;
    auto campo = [&](const QString &rotulo, QWidget *w, const QString &nome) {
        w->setObjectName(nome);
        auto *l = new QLabel(rotulo, Cadastro);
        l->setBuddy(w);
        form->addRow(l, w);
    };
    EdAno = new QLineEdit(Cadastro);
    EdAno->setReadOnly(true);
    EdAno->setMaximumWidth(80);
    campo(QStringLiteral("Ano"), EdAno, QStringLiteral("EdAno"));
    EdAluno = new QLineEdit(Cadastro);
    EdAluno->setReadOnly(true);
    campo(QStringLiteral("Nome do Aluno"), EdAluno, QStringLiteral("EdAluno"));
    CbTurma = new QComboBox(Cadastro);
    CbTurma->setMinimumWidth(300);
    campo(QStringLiteral("Turma"), CbTurma, QStringLiteral("CbTurma"));
    EdData = new TXDBDateEdit(Cadastro);
    EdData->setMaximumWidth(140);
    campo(QStringLiteral("Data da Matrícula"), EdData, QStringLiteral("EdData"));
    CkDataCadastro = new QCheckBox(QStringLiteral("Gravar a data da matrícula no cadastro do aluno"), Cadastro);
    CkDataCadastro->setObjectName(QStringLiteral("CkDataCadastro"));
    CkDataCadastro->setChecked(true);
    form->addRow(QString(), CkDataCadastro);
    CbModalidade = new QComboBox(Cadastro);
    CbModalidade->addItems({QStringLiteral("Presencial"), QStringLiteral("Híbrido"), QStringLiteral("Remoto")});
    campo(QStringLiteral("Modalidade"), CbModalidade, QStringLiteral("CbModalidade"));
    lc->addLayout(form);

    // the enrolment sheets
    PnFicha = new QGroupBox(QStringLiteral("FICHA DE MATRÍCULA / REMATRÍCULA"), Cadastro);
    PnFicha->setObjectName(QStringLiteral("PnFicha"));
    auto *lf = new QVBoxLayout(PnFicha);
    // The position of a button in OpcoesFicha is cast back to FichaMatricula when printing, so
    // this order has to agree with the numeric values of the enum, starting at 0.
    for (FichaMatricula tipo : {FichaMatricula::Matricula, FichaMatricula::Rematricula, FichaMatricula::RematriculaVerso,
                                FichaMatricula::DeclaracaoContinuum}) {
        auto *r = new QRadioButton(NomeFichaMatricula(tipo), PnFicha);
        r->setObjectName(QStringLiteral("RbFicha%1").arg(int(tipo)));
        OpcoesFicha << r;
        lf->addWidget(r);
    }
    OpcoesFicha.first()->setChecked(true);
    auto *bf = new QHBoxLayout;
    BtImprimir = BotaoBarra(PnFicha, bf, QStringLiteral("Imprimir"), QStringLiteral("BtImprimir"));
    BtFecharFicha = BotaoBarra(PnFicha, bf, QStringLiteral("Fechar"), QStringLiteral("BtFecharFicha"));
    bf->addStretch();
    lf->addLayout(bf);
    PnFicha->hide();
    lc->addWidget(PnFicha);
    lc->addStretch();

    // "Consulta - (F2)"
    auto *ll = new QVBoxLayout(Consulta);
    auto *lp = new QHBoxLayout;
    auto *rp = new QLabel(QStringLiteral("Digite o nome do aluno para a consulta:"), Consulta);
    EdPesquisa = new QLineEdit(Consulta);
    EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    rp->setBuddy(EdPesquisa);
    lp->addWidget(rp);
    lp->addWidget(EdPesquisa, 1);
    ll->addLayout(lp);
    Grade1 = GradeLeitura(Consulta, m_lista);
    ll->addWidget(Grade1, 1);

    auto *barra = new QHBoxLayout;
    BtNovo = BotaoBarra(this, barra, QStringLiteral("Nova Matrícula"), QStringLiteral("BtNovo"));
    BtEditar = BotaoBarra(this, barra, QStringLiteral("Editar"), QStringLiteral("BtEditar"));
    BtGravar = BotaoBarra(this, barra, QStringLiteral("Gravar"), QStringLiteral("BtGravar"));
    BtCancelar = BotaoBarra(this, barra, QStringLiteral("Cancelar"), QStringLiteral("BtCancelar"));
    BtExcluir = BotaoBarra(this, barra, QStringLiteral("Excluir"), QStringLiteral("BtExcluir"));
    BtFicha = BotaoBarra(this, barra, QStringLiteral("Ficha de matrícula"), QStringLiteral("BtFicha"));
    barra->addStretch();
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    layout->addLayout(barra);

    connect(BtNovo, &QPushButton::clicked, this, [this] { BtNovoClick(); });
    connect(BtEditar, &QPushButton::clicked, this, [this] { BtEditarClick(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { BtExcluirClick(); });
    connect(BtFicha, &QPushButton::clicked, this, [this] { BtFichaClick(); });
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtImprimir, &QPushButton::clicked, this, [this] { BtImprimirClick(); });
    connect(BtFecharFicha, &QPushButton::clicked, PnFicha, &QWidget::hide);
    DigitaMaiusculas(EdPesquisa);
    connect(EdPesquisa, &QLineEdit::textChanged, this, [this] { EdPesquisaChange(); });
    connect(Grade1, &QTableView::doubleClicked, this, [this] { Grade1DblClick(); });
    // Runs on every page change but acts only when the list page is entered. Clearing a search
    // text that is not empty fires textChanged, which reloads the whole list; if it was already
    // empty, the list stays as it is.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl1->widget(i) != Consulta)
            return;
        // entering the list leaves the edit
        if (m_estado != Estado::Navegando)
            BtCancelarClick();
        habilitaCampos(false);
        EdPesquisa->clear();
        EdPesquisa->setFocus();
    });
    // The class box is watched for the moment it gets the focus; the search field and the grid are
    // watched for the keys that TeclaPesquisaLista handles.
    CbTurma->installEventFilter(this);
    EdPesquisa->installEventFilter(this);
    Grade1->installEventFilter(this);
}

TF_Matricula::~TF_Matricula() = default;

void TF_Matricula::aoMostrar() { FormShow(); }

// Offers the classes that have a tturmaano row for the working year, with the description as text
// and the code as item data. The box ends with no selection, so mostraAtual has to run afterwards
// to show the class of the current enrolment.
void TF_Matricula::carregaTurmas()
{
    CbTurma->clear();
    Comando q(QSqlDatabase::database(conexao()));
    if (q.executa(
            QStringLiteral("select tturma.codigo, tturma.descricao, tturma.grau, tturma.serie, tturmaano.turno "
                           "from tturma, tturmaano where tturma.codigo = tturmaano.turma and tturmaano.ano = :ano "
                           "order by descricao"),
            {{QStringLiteral("ano"), Contexto().AnoBase}}))
        while (q.proxima())
            CbTurma->addItem(q.valor(1).toString(), q.valor(0));
    CbTurma->setCurrentIndex(-1);
}

// Lists the enrolments of the year whose student name contains the search text, compared in upper
// case on both sides. Enrolments in a class that is not open in that year are left out by the
// subquery.
void TF_Matricula::carregaLista()
{
    QSqlQuery q(QSqlDatabase::database(conexao()));
    q.prepare(QStringLiteral(
        "select taluno.Codigo, taluno.Aluno, tturma.Descricao, date_format(tmatricula1.DataMatricula, '%d/%m/%Y') "
        "from tmatricula1 join taluno on taluno.Codigo = tmatricula1.Aluno "
        "left join tturma on tturma.Codigo = tmatricula1.Turma "
        "where tmatricula1.Ano = :mano and (upper(taluno.aluno) LIKE :valuno) "
        "and tmatricula1.turma in (select turma from tturmaano where ano = :mano ) order by taluno.Aluno"));
    q.bindValue(QStringLiteral(":mano"), Contexto().AnoBase);
    q.bindValue(QStringLiteral(":valuno"), padraoContem(EdPesquisa->text().trimmed().toUpper()));
    q.exec();
    m_lista->setQuery(std::move(q));
    const QStringList titulos{QStringLiteral("Código"), QStringLiteral("Aluno"), QStringLiteral("Turma atual"),
                              QStringLiteral("Dt Matrícula")};
    // The titles are set after setQuery because the model accepts a header only for a column it
    // already has.
    for (int i = 0; i < titulos.size(); ++i)
        m_lista->setHeaderData(i, Qt::Horizontal, titulos[i]);
    // QSqlQueryModel may load a large result in blocks; fetching to the end makes rowCount and the
    // grid cover the full list.
    while (m_lista->canFetchMore())
        m_lista->fetchMore();
    if (m_lista->rowCount() > 0)
        Grade1->selectRow(0);
}

// The order matters: the classes are loaded before posiciona, which looks the student's class up
// in the box, and the clean-up of enrolments without a class runs before the list is read. The
// window then opens on the first student of the list, which still follows any text left in the
// search field.
void TF_Matricula::FormShow()
{
    EdAno->setText(QString::number(Contexto().AnoBase));
    carregaTurmas();
    Matriculas::limpaMatriculasSemTurma(QSqlDatabase::database(conexao()));
    carregaLista();
    const bool achou = m_lista->rowCount() > 0 && posiciona(m_lista->index(0, 0).data().toString());
    // With an empty list the first posiciona is never called, so this call blanks whatever was
    // shown before.
    if (!achou)
        posiciona(QString());
    m_estado = Estado::Navegando;
    habilitaCampos(false);
    botoes(true, false, true, achou);
    PageControl1->setCurrentWidget(Cadastro);
}

// Resets the members first, so an empty code or a student without a row leaves a blank window and
// returns false. If the student has several rows in the year, the one with the lowest Codigo is
// taken. It touches neither m_estado nor the buttons; the callers set those.
bool TF_Matricula::posiciona(const QString &aluno)
{
    m_codigo = 0;
    m_aluno.clear();
    m_turma.clear();
    m_data = QDate();
    m_modalidade = QStringLiteral("P");
    EdAluno->clear();
    if (!aluno.isEmpty()) {
        Comando q(QSqlDatabase::database(conexao()));
        if (q.linha(QStringLiteral("select Codigo, Aluno, Aluno1, Turma, DataMatricula, modalidade from tmatricula1 "
                                   "where Ano = :ano and Aluno = :aluno order by Codigo limit 1"),
                    {{QStringLiteral("ano"), Contexto().AnoBase}, {QStringLiteral("aluno"), aluno}})) {
            m_codigo = q.valor(0).toInt();
            m_aluno = q.valor(1).toString();
            EdAluno->setText(q.valor(2).toString());
            m_turma = q.valor(3).toString();
            m_data = q.valor(4).toDate();
            m_modalidade = q.valor(5).toString();
        }
    }
    mostraAtual();
    return m_codigo != 0;
}

// A class missing from the box gives -1 and shows as no selection. An unknown or empty mode also
// gives -1, which qMax raises to 0, so the box shows Presencial; R gives 2 and shows Remoto.
void TF_Matricula::mostraAtual()
{
    CbTurma->setCurrentIndex(CbTurma->findData(m_turma));
    EdData->setData(m_data);
    CbModalidade->setCurrentIndex(qMax(0, int(Modalidades.indexOf(m_modalidade))));
}

// nomeETurma = false keeps student and class locked while the other fields open, which is how an
// existing enrolment is edited. With sim = false everything is locked whatever the second argument
// says.
void TF_Matricula::habilitaCampos(bool sim, bool nomeETurma)
{
    for (QWidget *w : {static_cast<QWidget *>(EdAluno), static_cast<QWidget *>(CbTurma)})
        w->setEnabled(sim && nomeETurma);
    for (QWidget *w : {static_cast<QWidget *>(EdData), static_cast<QWidget *>(CkDataCadastro),
                       static_cast<QWidget *>(CbModalidade)})
        w->setEnabled(sim);
}

// Save and Cancel share one flag because both make sense only during an edit. BtEditar stays
// enabled in every state; BtEditarClick itself checks whether there is something to edit.
void TF_Matricula::botoes(bool novo, bool gravar, bool excluir, bool ficha)
{
    BtNovo->setEnabled(novo);
    BtGravar->setEnabled(gravar);
    BtCancelar->setEnabled(gravar);
    BtExcluir->setEnabled(excluir);
    BtFicha->setEnabled(ficha);
    BtEditar->setEnabled(true);
}

void TF_Matricula::BtNovoClick()
{
    if (!podeAlterar())
        return;
    // The picker hands its choice back through this context field, which BtGravarClick also
    // writes. Without clearing it, the student saved last would pass for a new choice.
    Contexto().AlunoSelecionado.clear();
    {
        TF_ConNmatriculados picker(this, conexao());
        picker.exec();
    }
    const QString aluno = Contexto().AlunoSelecionado;
    if (aluno.isEmpty()) {
        Mensagens::informa(QStringLiteral("Não existem alunos não matriculados para se matricular"), this);
        return;
    }
    Comando q(QSqlDatabase::database(conexao()));
    if (!q.linha(QStringLiteral("select Aluno from taluno where Codigo = :codigo"),
                 {{QStringLiteral("codigo"), aluno}})) {
        if (!q.ok())
            Mensagens::erro(q.erro(), this);
        return;
    }
    // Nothing in the window has changed up to here, so the early returns leave the current
    // enrolment in place. Code 0 marks an enrolment that has no row yet.
    m_codigo = 0;
    m_aluno = aluno;
    m_turma.clear();
    m_turmaAnterior.clear();
    m_data = QDate::currentDate();
    m_modalidade = QStringLiteral("P");
    EdAluno->setText(q.valor(0).toString());
    mostraAtual();
    CkDataCadastro->setChecked(true);
    m_estado = Estado::Inserindo;
    PnFicha->hide();
    PageControl1->setCurrentWidget(Cadastro);
    habilitaCampos(true);
    botoes(false, true, false, false);
    // The box must be enabled before this, as a disabled widget takes no focus. Getting the focus
    // also makes eventFilter copy m_turma, empty for a new enrolment, to m_turmaAnterior.
    CbTurma->setFocus();
}

bool TF_Matricula::podeAlterar()
{
    QString erro;
    if (Matriculas::podeAlterar(&erro))
        return true;
    Mensagens::avisa(erro, this);
    return false;
}

// Opens the loaded row for a change of date and mode. The previous class is noted here because the
// class box stays locked, so the focus event that would otherwise note it does not come.
void TF_Matricula::BtEditarClick()
{
    if (m_estado != Estado::Navegando || m_codigo == 0 || !podeAlterar())
        return;
    m_turmaAnterior = m_turma;
    m_estado = Estado::Editando;
    PageControl1->setCurrentWidget(Cadastro);
    habilitaCampos(true, false);
    botoes(false, true, false, false);
    EdData->setFocus();
}

// Passes the members that identify the enrolment, together with the values in the widgets, to
// Matriculas::grava. Without a class, or when grava fails, it returns false with m_estado
// unchanged, so the user can correct the entry and save again.
bool TF_Matricula::BtGravarClick()
{
    if (m_estado == Estado::Navegando)
        return false;
    // With no class selected currentData is an invalid variant, whose text is empty, so the check
    // below catches it.
    const QString turma = CbTurma->currentData().toString();
    if (turma.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione a Turma para o Aluno."), this);
        CbTurma->setFocus();
        return false;
    }
    Matriculas::Gravacao g;
    g.codigo = m_codigo;
    g.ano = Contexto().AnoBase;
    g.aluno = m_aluno;
    g.turma = turma;
    g.turmaAnterior = m_turmaAnterior;
    g.data = EdData->Data();
    g.modalidade = Modalidades.value(CbModalidade->currentIndex(), QStringLiteral("P"));
    g.dataNoCadastro = CkDataCadastro->isChecked();
    const Matriculas::Resultado r = Matriculas::grava(QSqlDatabase::database(conexao()), g);
    if (!r.ok) {
        // the edit stays open with what the user chose
        Mensagens::erro(r.mensagem, this);
        return false;
    }
    Contexto().AlunoSelecionado = m_aluno;
    // FormShow moves the window to the first student of the list and overwrites m_aluno, so the
    // code is kept here to return to the saved enrolment afterwards.
    const QString aluno = m_aluno;
    m_estado = Estado::Navegando;
    FormShow();
    posiciona(aluno);
    botoes(true, false, true, true);
    return true;
}

// A new enrolment has no row to go back to, so the window is blanked; otherwise mostraAtual puts
// back the values still held in the members, since typing changes only the widgets. The old state
// is kept in a local because m_estado is reset first.
void TF_Matricula::BtCancelarClick()
{
    const Estado era = m_estado;
    m_estado = Estado::Navegando;
    m_turmaAnterior.clear();
    if (era == Estado::Inserindo)
        posiciona(QString());
    else
        mostraAtual();
    habilitaCampos(false);
    botoes(true, false, true, false);
}

// Cancelling first means the page-change handler finds Navegando and does not cancel a second
// time; it still clears the search and moves the focus there.
void TF_Matricula::TeclaF2()
{
    BtCancelarClick();
    PageControl1->setCurrentWidget(Consulta);
}

// A student with grades in the year brings up two questions, the first about the grades, and a no
// to either stops the removal. After a successful removal the list is reloaded and the window
// stays blank instead of moving to another student.
void TF_Matricula::BtExcluirClick()
{
    if (m_estado != Estado::Navegando || m_codigo == 0 || !podeAlterar())
        return;
    Comando q(QSqlDatabase::database(conexao()));
    if (q.linha(QStringLiteral("select count(*) from tnota where Aluno = :aluno and Ano = :ano"),
                {{QStringLiteral("aluno"), m_aluno}, {QStringLiteral("ano"), Contexto().AnoBase}})
        && q.valor(0).toInt() > 0
        && !Mensagens::pergunta(QStringLiteral("Aluno possui notas cadastradas. Desmatricular mesmo assim?"), this))
        return;
    if (!Mensagens::pergunta(QStringLiteral("Tem certeza que deseja continuar na desmatricula?"), this))
        return;
    const Matriculas::Resultado r = Matriculas::exclui(QSqlDatabase::database(conexao()), m_codigo);
    if (!r.ok) {
        Mensagens::erro(r.mensagem, this);
        return;
    }
    carregaLista();
    posiciona(QString());
    habilitaCampos(false);
    botoes(true, false, true, false);
}

// Moves the shared TAluno dataset to the student and opens the sheet panel inside the window;
// nothing is printed until BtImprimirClick.
void TF_Matricula::BtFichaClick()
{
    if (m_aluno.isEmpty())
        return;
    if (Dm_Base)
        Dm_Base->TAluno->Locate(QStringLiteral("Codigo"), m_aluno);
    PnFicha->show();
    OpcoesFicha.first()->setFocus();
}

void TF_Matricula::BtImprimirClick()
{
    if (m_aluno.isEmpty() || !Dm_Base)
        return;
    int escolhida = 0;
    for (int i = 0; i < OpcoesFicha.size(); ++i)
        if (OpcoesFicha[i]->isChecked())
            escolhida = i;
    // The student is located again because the panel can stay open while another enrolment is
    // loaded from the list, and TAluno is shared. If the student is not found, nothing is
    // previewed.
    if (!Dm_Base->TAluno->Locate(QStringLiteral("Codigo"), m_aluno))
        return;
    mostraPrevia(FichaDeMatricula(FichaMatricula(escolhida), *Dm_Base->TAluno, db()));
}

void TF_Matricula::EdPesquisaChange() { carregaLista(); }

// Opens the grid's current row by the student code in column 0; an empty grid has no valid index
// and is ignored. eventFilter passes this same method to TeclaPesquisaLista, so it serves the
// keyboard too.
void TF_Matricula::Grade1DblClick()
{
    const QModelIndex i = Grade1->currentIndex();
    if (!i.isValid())
        return;
    if (posiciona(m_lista->index(i.row(), 0).data().toString()))
        BtFicha->setEnabled(true);
    PageControl1->setCurrentWidget(Cadastro);
}

void TF_Matricula::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2) {
        TeclaF2();
        return;
    }
    TJanela::keyPressEvent(e);
}

bool TF_Matricula::eventFilter(QObject *alvo, QEvent *e)
{
    // Noting the class does not consume the event: it goes on to the search keys and, if they do
    // not handle it, to the base class.
    if (alvo == CbTurma && e->type() == QEvent::FocusIn && m_estado != Estado::Navegando)
        m_turmaAnterior = m_turma;   // the class the row has as the user enters the field
    return TeclaPesquisaLista(alvo, e, EdPesquisa, Grade1, [this] { Grade1DblClick(); })
           || TJanela::eventFilter(alvo, e);
}
