/*
 * Edits the class council's decision, a mark and whether the student passes, for one student and
 * subject in the working year. The pair shown is held in m_aluno and m_disciplina, which
 * defineAluno() and defineDisciplina() fill only with codes they find; saving and deleting act on
 * that pair. CarregaConceito() is the common path after a choice, a save or a deletion: it reads
 * the stored decision into m_lida, fills the fields and, unless told not to, reads both lists
 * again. BtGravarClick() passes m_lida back with the save, so a change made meanwhile by another
 * user is noticed.
 */
#include "ConselhoClasse.h"

#include "Comando.h"
#include "DadosLancamento.h"
#include "Consulta.h"
#include "ControlesVinculados.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "DadosNotas.h"
#include "Dataset.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "Numeros.h"
#include "Tela.h"
#include "TextosResultado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both grids only show and choose: cells cannot be edited, one whole row is selected at a time,
// and Tab moves on to the next control instead of the next cell.
QTableView *lista(QWidget *pai, const QString &nome)
{
    auto *g = new QTableView(pai);
    g->setObjectName(nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setTabKeyNavigation(false);
    return g;
}

QToolButton *botaoPesquisa(QWidget *pai, const QString &nome, const QString &descricao)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(descricao);
    // The visible text is only three dots, so the description also serves as the name a screen
    // reader speaks.
    b->setAccessibleName(descricao);
    return b;
}

} // namespace

TF_Conceitos::TF_Conceitos(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Conceitos"));
    setWindowTitle(QStringLiteral("Lançamento de conselho de classe"));
    resize(720, 560);

    // Both queries are only prepared here. leDecisoes() and EdPesquisaChange() set their
    // parameters and open them.
    QryDecisoes = new ConsultaSql(conexao, QStringLiteral("select * from tconceitos where aluno = :aluno and ano = :ano "),
                                  this);
    // In taluno the column aluno is the name, in tconceitos it is the student's code; the alias
    // nome keeps the two apart in the result. The join leaves out decisions whose student is not
    // in taluno.
    QryConsulta = new ConsultaSql(
        conexao,
        QStringLiteral("select taluno.aluno as nome,tconceitos.* from taluno,tconceitos where taluno.codigo=tconceitos.aluno "
                       "and upper(taluno.aluno) like :aluno and tconceitos.ano = :ano "),
        this);

    auto *layout = new QVBoxLayout(this);
    LbTitulo = Tela::titulo(QStringLiteral("LANÇAMENTO DE CONSELHO DE CLASSE"), this);
    LbTitulo->setObjectName(QStringLiteral("LbTitulo"));
    layout->addWidget(LbTitulo);

    const AbasJanela abas = CriaAbas(this, QStringLiteral("Consulta"));
    PageControl1 = abas.controle;
    Cadastro = abas.cadastro;
    Consulta = abas.consulta;
    layout->addWidget(PageControl1, 1);

    // "Cadastro"
    auto *lc = new QVBoxLayout(Cadastro);
    auto *campos = new QGridLayout;
    auto *rotuloAno = new QLabel(QStringLiteral("Ano"), Cadastro);
    LbAno = new QLabel(Cadastro);
    LbAno->setObjectName(QStringLiteral("LbAno"));
    rotuloAno->setBuddy(LbAno);
    campos->addWidget(rotuloAno, 0, 0);
    campos->addWidget(LbAno, 0, 1);

    auto *rotuloAluno = new QLabel(QStringLiteral("Nome do Aluno"), Cadastro);
    EdAluno = new QLineEdit(Cadastro);
    EdAluno->setObjectName(QStringLiteral("EdAluno"));
    // The field shows a name while the code is kept in m_aluno. Typing here would let the two
    // disagree, so the choice is made through the search button or the lists.
    EdAluno->setReadOnly(true);
    rotuloAluno->setBuddy(EdAluno);
    BtPesquisaAluno = botaoPesquisa(Cadastro, QStringLiteral("BtPesquisaAluno"), QStringLiteral("Pesquisa o aluno"));
    campos->addWidget(rotuloAluno, 1, 0);
    campos->addWidget(EdAluno, 1, 1);
    campos->addWidget(BtPesquisaAluno, 1, 2);

    auto *rotuloDisciplina = new QLabel(QStringLiteral("Selecione a Disciplina"), Cadastro);
    EdDisciplina = new QLineEdit(Cadastro);
    EdDisciplina->setObjectName(QStringLiteral("EdDisciplina"));
    EdDisciplina->setReadOnly(true);
    rotuloDisciplina->setBuddy(EdDisciplina);
    BtPesquisaDisciplina =
        botaoPesquisa(Cadastro, QStringLiteral("BtPesquisaDisciplina"), QStringLiteral("Pesquisa a disciplina"));
    campos->addWidget(rotuloDisciplina, 2, 0);
    campos->addWidget(EdDisciplina, 2, 1);
    campos->addWidget(BtPesquisaDisciplina, 2, 2);
    campos->setColumnStretch(1, 1);
    lc->addLayout(campos);

    GbConselho = new QGroupBox(QStringLiteral("CONSELHO DE CLASSE"), Cadastro);
    GbConselho->setObjectName(QStringLiteral("GbConselho"));
    auto *lg = new QHBoxLayout(GbConselho);
    auto *rotuloNota = new QLabel(QStringLiteral("Nota"), GbConselho);
    EdNota = CampoTexto(10, Caixa::Maiuscula);
    EdNota->setParent(GbConselho);
    EdNota->setObjectName(QStringLiteral("EdNota"));
    EdNota->setMaximumWidth(90);
    rotuloNota->setBuddy(EdNota);
    // "," or "." typed: the decimal separator of the run
    connect(EdNota, &QLineEdit::textEdited, EdNota, [this](const QString &t) {
        if (!t.contains(u','))
            return;
        // setText() moves the cursor to the end, so its position is put back for a comma typed in
        // the middle. It does not emit textEdited, so this handler does not call itself.
        const int pos = EdNota->cursorPosition();
        EdNota->setText(QString(t).replace(u',', Numeros::SeparadorDecimal));
        EdNota->setCursorPosition(pos);
    });
    lg->addWidget(rotuloNota);
    lg->addWidget(EdNota);
    RgAprovado = new QGroupBox(QStringLiteral("APROVADO ?"), GbConselho);
    RgAprovado->setObjectName(QStringLiteral("RgAprovado"));
    auto *lr = new QHBoxLayout(RgAprovado);
    RbSim = new QRadioButton(QStringLiteral("Sim"), RgAprovado);
    RbSim->setObjectName(QStringLiteral("RbSim"));
    RbNao = new QRadioButton(QStringLiteral("Não"), RgAprovado);
    RbNao->setObjectName(QStringLiteral("RbNao"));
    lr->addWidget(RbSim);
    lr->addWidget(RbNao);
    RbSim->setChecked(true);
    lg->addWidget(RgAprovado);
    lg->addStretch();
    lc->addWidget(GbConselho);

    GradeDecisoes = lista(Cadastro, QStringLiteral("GradeDecisoes"));
    auto *modeloDecisoes = new ModeloDataset(
        QryDecisoes, {QStringLiteral("Disciplina"), QStringLiteral("Conceito1"), QStringLiteral("Situacao")}, this);
    modeloDecisoes->setEditavel(false);
    modeloDecisoes->defineTitulos({QStringLiteral("Disciplina"), QStringLiteral("Nota"), QStringLiteral("Aprov")});
    // choosing a row of the list shows that subject's decision
    modeloDecisoes->ligaGrade(GradeDecisoes, [this](int linha) {
        if (QryDecisoes->State() != Dataset::Navegando)
            return false;
        // Grid rows count from 0 and records from 1: row 2 is record 3.
        QryDecisoes->setRecNo(linha + 1);
        const QString disciplina = QryDecisoes->FieldByName(QStringLiteral("Disciplina")).AsString();
        defineDisciplina(disciplina);
        Contexto().DisciplinaSelecionada = disciplina;
        // With false the lists stay open as they are. Reading them again here would close
        // QryDecisoes while its own grid is reporting the chosen row.
        CarregaConceito(false);
        return true;
    });
    lc->addWidget(GradeDecisoes, 1);

    // "Consulta"
    auto *lconsulta = new QVBoxLayout(Consulta);
    auto *linhaPesquisa = new QHBoxLayout;
    auto *rotuloPesquisa = new QLabel(QStringLiteral("Pesquisa:"), Consulta);
    EdPesquisa = new QLineEdit(Consulta);
    EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    rotuloPesquisa->setBuddy(EdPesquisa);
    linhaPesquisa->addWidget(rotuloPesquisa);
    linhaPesquisa->addWidget(EdPesquisa, 1);
    lconsulta->addLayout(linhaPesquisa);
    GradeConsulta = lista(Consulta, QStringLiteral("GradeConsulta"));
    m_modeloConsulta = new ModeloDataset(QryConsulta,
                                         {QStringLiteral("Aluno"), QStringLiteral("nome"), QStringLiteral("Disciplina"),
                                          QStringLiteral("Conceito1"), QStringLiteral("Situacao")},
                                         this);
    m_modeloConsulta->setEditavel(false);
    m_modeloConsulta->defineTitulos({QStringLiteral("Código"), QStringLiteral("Aluno"), QStringLiteral("Disciplina"),
                                     QStringLiteral("Conceito"), QStringLiteral("Situacao")});
    m_modeloConsulta->ligaGrade(GradeConsulta);
    lconsulta->addWidget(GradeConsulta, 1);

    // buttons
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    // Each entry holds the address of a member pointer, so the loop below creates the button and
    // stores it in its member at once. The connections further down need those members set.
    const struct
    {
        QPushButton **botao;
        const char *nome, *texto, *dica;
    } botoes[] = {{&BtNovo, "BtNovo", "Novo", "Insere Novo Registro"},
                  {&BtNovaDisciplina, "BtNovaDisciplina", "Nova Disciplina", "Insere Novo Registro"},
                  {&BtGravar, "BtGravar", "Gravar", "Grava Registro Corrente"},
                  {&BtExcluir, "BtExcluir", "Excluir", "Deleta o Registro Corrente"},
                  {&BtFechar, "BtFechar", "Fechar", "Volta a Tela Inicial"}};
    // autoDefault is switched off because in a dialog Enter would otherwise press one of these
    // buttons while the user is typing in a field.
    for (const auto &b : botoes) {
        *b.botao = new QPushButton(QString::fromUtf8(b.texto), this);
        (*b.botao)->setObjectName(QLatin1String(b.nome));
        (*b.botao)->setToolTip(QString::fromUtf8(b.dica));
        (*b.botao)->setAutoDefault(false);
        barra->addWidget(*b.botao);
    }
    layout->addLayout(barra);

    connect(BtPesquisaAluno, &QToolButton::clicked, this, &TF_Conceitos::BtPesquisaAlunoClick);
    connect(BtPesquisaDisciplina, &QToolButton::clicked, this, &TF_Conceitos::BtPesquisaDisciplinaClick);
    connect(BtNovo, &QPushButton::clicked, this, &TF_Conceitos::BtNovoClick);
    connect(BtNovaDisciplina, &QPushButton::clicked, this, &TF_Conceitos::BtNovaDisciplinaClick);
    connect(BtGravar, &QPushButton::clicked, this, &TF_Conceitos::BtGravarClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TF_Conceitos::BtExcluirClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(EdPesquisa, &QLineEdit::textChanged, this, &TF_Conceitos::EdPesquisaChange);
    connect(GradeConsulta, &QTableView::doubleClicked, this, &TF_Conceitos::GradeConsultaDblClick);
    GradeConsulta->installEventFilter(this);

    mostraGrupo(false);
    habilitaBotoes();
}

// Starts from the student and subject selected in the shared context. Both must be defined before
// CarregaConceito(), which works on the pair they leave.
void TF_Conceitos::aoMostrar()
{
    LbAno->setText(QString::number(Contexto().AnoBase));
    defineAluno(Contexto().AlunoSelecionado);
    defineDisciplina(Contexto().DisciplinaSelecionada);
    CarregaConceito();
}

// The code is kept only when the look-up finds it, so a filled m_aluno is a student that was
// found. An empty code clears the choice without a query. The mark and the lists are not touched
// here; callers follow with CarregaConceito() or clear the fields themselves.
void TF_Conceitos::defineAluno(const QString &codigo)
{
    bool achou = false;
    const QString nome = codigo.isEmpty() ? QString() : DadosNotas::nomeAluno(db(), codigo, &achou);
    m_aluno = achou ? codigo : QString();
    EdAluno->setText(nome);
    habilitaBotoes();
}

// Follows the same rule as defineAluno(): an unknown code leaves m_disciplina empty, which also
// disables saving and deleting.
void TF_Conceitos::defineDisciplina(const QString &codigo)
{
    bool achou = false;
    const QString nome = codigo.isEmpty() ? QString() : DadosNotas::nomeDisciplina(db(), codigo, &achou);
    m_disciplina = achou ? codigo : QString();
    EdDisciplina->setText(nome);
    habilitaBotoes();
}

void TF_Conceitos::habilitaBotoes()
{
    // the decision of the student and subject shown, and only that
    const bool mostrado = !m_aluno.isEmpty() && !m_disciplina.isEmpty();
    BtGravar->setEnabled(mostrado);
    BtExcluir->setEnabled(mostrado);
}

void TF_Conceitos::mostraGrupo(bool sim)
{
    GbConselho->setVisible(sim);
    GradeDecisoes->setVisible(sim);
}

// Lists the student's decisions in every subject of the working year. The query is closed and
// opened again even for the same student, as that is what brings in rows just saved or deleted.
void TF_Conceitos::leDecisoes()
{
    QryDecisoes->Close();
    QryDecisoes->ParamByName(QStringLiteral("aluno")).setValue(m_aluno);
    QryDecisoes->ParamByName(QStringLiteral("ano")).setValue(Contexto().AnoBase);
    if (!QryDecisoes->Open())
        Mensagens::erro(QryDecisoes->UltimoErro(), this);
}

void TF_Conceitos::CarregaConceito(bool releListas)
{
    // The fields go back to blank and "Sim" first, since mostraDecisao() changes nothing when no
    // decision is stored and the previous pair's mark would remain. An empty m_lida then tells the
    // save that nothing was stored when the pair was read.
    EdNota->clear();
    RbSim->setChecked(true);
    m_lida.reset();
    if (!m_aluno.isEmpty() && !m_disciplina.isEmpty()) {
        m_lida = DadosNotas::decisaoConselho(db(), Contexto().AnoBase, m_aluno, m_disciplina);
        mostraDecisao(m_lida);
    }
    mostraGrupo(!m_aluno.isEmpty());
    if (releListas) {
        leDecisoes();
        EdPesquisaChange();
    }
    // Comes after the reopening, which loses the position, so that the list points at the subject
    // shown in the fields.
    if (!m_disciplina.isEmpty() && QryDecisoes->Active())
        QryDecisoes->Locate(QStringLiteral("Disciplina"), m_disciplina);
    habilitaBotoes();
}

void TF_Conceitos::BtPesquisaAlunoClick()
{
    // Both choices are cleared before the search opens, so cancelling it leaves no pair and
    // "Gravar" and "Excluir" disabled.
    defineAluno(QString());
    defineDisciplina(QString());
    const QString codigo = AbreConsulta({.modo = ModoConsulta::Alunos});
    if (codigo.isEmpty())
        return;
    defineAluno(codigo);
    if (m_aluno.isEmpty())
        return;
    // The shared context changes only once the code was found; a cancelled or failed search leaves
    // the earlier selection there.
    Contexto().AlunoSelecionado = m_aluno;
    CarregaConceito();
}

void TF_Conceitos::BtPesquisaDisciplinaClick()
{
    const QString codigo =
        AbreConsulta({.modo = ModoConsulta::Disciplinas, .ano = Contexto().AnoBase, .atual = m_disciplina});
    // Unlike the student search, cancelling here keeps the current subject, because nothing was
    // cleared beforehand.
    if (codigo.isEmpty())
        return;
    defineDisciplina(codigo);
    if (m_disciplina.isEmpty())
        return;
    Contexto().DisciplinaSelecionada = m_disciplina;
    // the decision already recorded for the pair, if any, is what "Gravar" would change
    CarregaConceito();
}

// Only empties the window; no row is created before BtGravarClick(). The council group and the
// list stay hidden until a student is chosen and CarregaConceito() shows them again.
void TF_Conceitos::BtNovoClick()
{
    mostraGrupo(false);
    defineAluno(QString());
    defineDisciplina(QString());
    EdNota->clear();
    RbSim->setChecked(true);
    PageControl1->setCurrentWidget(Cadastro);
    BtPesquisaAluno->setFocus();
}

void TF_Conceitos::BtNovaDisciplinaClick()
{
    // Only the mark group is hidden. The student and the list of decisions stay, so several
    // subjects can be entered in a row for the same student; choosing a subject brings the group
    // back.
    GbConselho->hide();
    defineDisciplina(QString());
    EdNota->clear();
    RbSim->setChecked(true);
    BtPesquisaDisciplina->setFocus();
}

void TF_Conceitos::BtGravarClick()
{
    if (m_aluno.isEmpty() || m_disciplina.isEmpty() || !podeAlterar())
        return;
    const QString texto = EdNota->text().trimmed();
    // The text is read with a point whatever separator the field shows: "7,5" becomes "7.5" and
    // then 750.
    const std::optional<qint64> nota = Numeros::centesimos(QVariant(QString(texto).replace(u',', u'.')));
    if (!nota) {
        Mensagens::erro(u'\'' + EdNota->text() + QStringLiteral("' não é um valor numérico válido."), this);
        EdNota->setFocus();
        return;
    }
    const QString situacao = RbSim->isChecked() ? TextosResultado::ConselhoAprova : TextosResultado::ConselhoReprova;
    // Each pass saves against m_lida, the decision as last read. Success leaves the loop and an
    // error leaves the method. A conflict makes the stored decision the new m_lida and, if the
    // user agrees, tries again, so yet another change between the question and the retry is asked
    // about too.
    for (;;) {
        QString erro;
        bool alterada = false;
        std::optional<DadosNotas::DecisaoConselho> armazenada;
        if (DadosNotas::gravaDecisaoConselho(db(), Contexto().AnoBase, m_aluno, m_disciplina, *nota, situacao, &erro,
                                             &m_lida, &alterada, &armazenada))
            break;
        if (!alterada) {
            // what was typed stays, for the user to correct
            Mensagens::erro(erro, this);
            EdNota->setFocus();
            return;
        }
        // another user saved the pair since it was read; asked after the save was undone:
        // "Sim" saves over it, "Não" shows what is stored
        m_lida = armazenada;
        // A decision deleted meanwhile and one stored without a mark both reach the question as no
        // value.
        const std::optional<qint64> valor = armazenada && armazenada->conceito
                                                ? std::optional<qint64>(*armazenada->conceito)
                                                : std::nullopt;
        if (!Mensagens::pergunta(DadosLancamento::PerguntaNotaAlterada(valor), this)) {
            // Cleared first because mostraDecisao() leaves the fields alone when nothing is
            // stored. m_lida already holds what is shown now, so the next save is compared with
            // it.
            EdNota->clear();
            RbSim->setChecked(true);
            mostraDecisao(armazenada);
            return;
        }
    }
    // Reads m_lida again along with the lists, so a second save is compared with the decision just
    // written and not with the one it replaced.
    CarregaConceito();
}

// Fills the fields but does not clear them; callers reset them first. A situation other than the
// approving text selects "Não", and a decision without a mark leaves the mark field as it was.
void TF_Conceitos::mostraDecisao(const std::optional<DadosNotas::DecisaoConselho> &d)
{
    if (!d)
        return;
    if (d->conceito)
        EdNota->setText(Numeros::textoCentesimos(*d->conceito, 1, false));
    (d->situacao == TextosResultado::ConselhoAprova ? RbSim : RbNao)->setChecked(true);
}

void TF_Conceitos::BtExcluirClick()
{
    if (m_aluno.isEmpty() || m_disciplina.isEmpty() || !podeAlterar())
        return;
    if (Mensagens::pergunta(QStringLiteral("Confirma a eliminação do Registro?"), this)) {
        QString erro;
        // Only a negative result is a failure, and then the pair stays on screen. Deleting a pair
        // that had no decision goes on as a success.
        if (DadosNotas::apagaDecisaoConselho(db(), Contexto().AnoBase, m_aluno, m_disciplina, &erro) < 0) {
            Mensagens::erro(QStringLiteral("Aconteceu algum problema ao tentar excluir o conceito"), this);
            Mensagens::erro(erro, this);
            return;
        }
    }
    mostraGrupo(false);
    defineAluno(QString());
    defineDisciplina(QString());
    // With no pair chosen this resets the fields and reads the consultation list again, so a
    // deleted row disappears from it.
    CarregaConceito();
}

// Serves both as the handler of each change in the search text and as the refresh of the list in
// CarregaConceito().
void TF_Conceitos::EdPesquisaChange()
{
    QryConsulta->Close();
    // The text is put in upper case to match the upper() around the name in the query.
    QryConsulta->ParamByName(QStringLiteral("aluno")).setValue(padraoContem(EdPesquisa->text().toUpper()));
    QryConsulta->ParamByName(QStringLiteral("ano")).setValue(Contexto().AnoBase);
    if (!QryConsulta->Open()) {
        Mensagens::erro(QryConsulta->UltimoErro(), this);
        return;
    }
    // Reopening loses the position, so the list goes back to the pair shown, when the search still
    // includes it.
    if (!m_aluno.isEmpty() && !m_disciplina.isEmpty())
        QryConsulta->Locate({QStringLiteral("Aluno"), QStringLiteral("Disciplina")}, {m_aluno, m_disciplina});
}

void TF_Conceitos::GradeConsultaDblClick()
{
    // The current index is used, not a clicked one, because Enter in the grid arrives here too.
    const QModelIndex i = GradeConsulta->currentIndex();
    if (!i.isValid() || !QryConsulta->Active() || QryConsulta->IsEmpty())
        return;
    // The fields are read from the dataset's current record, so it must first move to the chosen
    // row.
    m_modeloConsulta->vaiPara(i.row());
    const QString aluno = QryConsulta->FieldByName(QStringLiteral("Aluno")).AsString();
    const QString disciplina = QryConsulta->FieldByName(QStringLiteral("Disciplina")).AsString();
    // Both codes were copied above because CarregaConceito() closes and reopens QryConsulta, after
    // which its current record may be another.
    defineAluno(aluno);
    defineDisciplina(disciplina);
    Contexto().AlunoSelecionado = aluno;
    Contexto().DisciplinaSelecionada = disciplina;
    PageControl1->setCurrentWidget(Cadastro);
    CarregaConceito();
}

// Makes Enter on the consultation grid do the same as a double click. Returning true consumes the
// key, so neither the grid nor the dialog acts on it as well.
bool TF_Conceitos::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == GradeConsulta && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            GradeConsultaDblClick();
            return true;
        }
    }
    return TJanela::eventFilter(alvo, e);
}
