/*
 * Edits the content taught in one lesson, held in a record that the caller hands over already
 * positioned or being inserted. The constructor copies the lesson's date, class, subject and
 * teacher into m_aula, the key for later searches, deletion and preview, while the edits hold what
 * is typed. Closing is what saves: it goes through done(), which calls grava() and keeps the
 * window open if that fails, unless m_fechando is already set. Clicking or leaving a read-only
 * field checks the teacher's assignment and, if there is none, drops the unsaved changes.
 */
#include "RegistroProgramatico.h"

#include "Comando.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "EditorTextoRico.h"
#include "ImpressaoConteudo.h"
#include "Mensagens.h"
#include "RestricaoProfessor.h"
#include "Tela.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TF_RegistroProgramatico *F_RegistroProgramatico = nullptr;

namespace {

// Runs a lookup by code and gives its first column, or an empty text when there is no row or the
// query fails, so the field is then simply blank.
QString nome(const QSqlDatabase &db, const QString &sql, const QString &codigo)
{
    Comando c(db);
    return c.linha(sql, {{QStringLiteral("codigo"), codigo}}) ? c.valor(0).toString() : QString();
}

} // namespace

// The window keeps the pointer and does not delete the table, which therefore has to outlive it.
TF_RegistroProgramatico::TF_RegistroProgramatico(Tabela *registro, const QString &conexao, QWidget *pai)
    : TJanela(pai, conexao), m_registro(registro)
{
    setObjectName(QStringLiteral("F_RegistroProgramatico"));
    setWindowTitle(QStringLiteral("Registro de Conteúdo Programático - Edição"));
    // Taken before anything can be edited: this is the lesson as it was opened, and its date is
    // what alterado() compares with.
    m_aula = {m_registro->FieldByName(QStringLiteral("Data")).AsDate(),
              m_registro->FieldByName(QStringLiteral("Turma")).AsString(),
              m_registro->FieldByName(QStringLiteral("Disciplina")).AsString(),
              m_registro->FieldByName(QStringLiteral("Professor")).AsString()};

    auto *l = new QVBoxLayout(this);
    l->addWidget(Tela::titulo(QStringLiteral("Registro de Conteúdo Programático"), this));
    auto *g = new QGridLayout;
    l->addLayout(g);
    // the lesson's class, subject and teacher: shown, not changed
    auto consulta = [this, g](int linha, const QString &rotulo, const QString &objeto, const QString &texto) {
        auto *e = new QLineEdit(texto, this);
        e->setObjectName(objeto);
        e->setReadOnly(true);
        // Tab passes over these fields, but a click still gives them the focus, which the check in
        // eventFilter() depends on.
        e->setFocusPolicy(Qt::ClickFocus);
        e->setStyleSheet(QStringLiteral("QLineEdit { background-color: #ffff80; color: black; }"));
        e->installEventFilter(this);
        auto *r = new QLabel(rotulo, this);
        r->setBuddy(e);
        g->addWidget(r, linha, 0);
        g->addWidget(e, linha, 1);
        return e;
    };
    LookupTurma =
        consulta(0, QStringLiteral("Turma"), QStringLiteral("LookupTurma"),
                 nome(db(), QStringLiteral("select Descricao from tturma where Codigo = :codigo"), m_aula.turma));
    LookupDisciplina = consulta(
        1, QStringLiteral("Disciplina"), QStringLiteral("LookupDisciplina"),
        nome(db(), QStringLiteral("select Disciplina from tdisciplina where Codigo = :codigo"), m_aula.disciplina));
    LookupProfessor = consulta(
        2, QStringLiteral("Professor"), QStringLiteral("LookupProfessor"),
        nome(db(), QStringLiteral("select Professor from tprofessor where Codigo = :codigo"), m_aula.professor));
    EditData = new TXDBDateEdit(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditData->setData(m_aula.data);
    auto *rotuloData = new QLabel(QStringLiteral("Data"), this);
    rotuloData->setBuddy(EditData);
    g->addWidget(rotuloData, 3, 0);
    g->addWidget(EditData, 3, 1, Qt::AlignLeft);

    auto *rotuloConteudo = new QLabel(QStringLiteral("Conteúdo Aplicado"), this);
    l->addWidget(rotuloConteudo);
    Conteudo = new TEditorTextoRico(this);
    Conteudo->setObjectName(QStringLiteral("Conteudo"));
    Conteudo->Texto->setAccessibleName(QStringLiteral("Conteúdo Aplicado"));
    Conteudo->setMinimumSize(560, 260);
    Conteudo->defineTexto(m_registro->FieldByName(QStringLiteral("Conteudo")).AsString());
    rotuloConteudo->setBuddy(Conteudo->Texto);
    l->addWidget(Conteudo, 1);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtGravaFecha = BotaoBarra(this, barra, QStringLiteral("Grava e Fecha"), QStringLiteral("BtGravaFecha"));
    BtExcluir = BotaoBarra(this, barra, QStringLiteral("Excluir"), QStringLiteral("BtExcluir"));
    BtVisualizar = BotaoBarra(this, barra, QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    l->addLayout(barra);
    controlesDeAlteracao({BtExcluir});
    // The button only closes; the saving happens in done(), so closing the window by its frame
    // saves in the same way.
    connect(BtGravaFecha, &QPushButton::clicked, this, &QDialog::close);
    connect(BtExcluir, &QPushButton::clicked, this, &TF_RegistroProgramatico::BtExcluirClick);
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_RegistroProgramatico::BtVisualizarClick);
    F_RegistroProgramatico = this;
}

TF_RegistroProgramatico::~TF_RegistroProgramatico()
{
    if (F_RegistroProgramatico == this)
        F_RegistroProgramatico = nullptr;
}

void TF_RegistroProgramatico::aoMostrar()
{
    // On a narrow screen the window shrinks to five sixths of its size, 600 x 480 becoming 500 x
    // 400.
    if (Tela::areaLivre(this).width() < 800)
        resize(width() * 5 / 6, height() * 5 / 6);
    EditData->setFocus();
}

bool TF_RegistroProgramatico::eventFilter(QObject *alvo, QEvent *e)
{
    const bool consulta = alvo == LookupTurma || alvo == LookupDisciplina || alvo == LookupProfessor;
    // Once closing is settled, the focus moving away must not bring up the message again.
    if (consulta && !m_fechando) {
        // The press itself counts, so clicking again in a field that already has the focus repeats
        // the check.
        const bool clique = e->type() == QEvent::MouseButtonPress;
        // leaving it, but not for the message box of its own check
        const bool saida = e->type() == QEvent::FocusOut
                           && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason
                           && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason;
        if (clique || saida)
            verificaAtribuicao();
    }
    // The event is passed on whatever the check found, so the field still reacts to it normally.
    return TJanela::eventFilter(alvo, e);
}

// The text editor keeps its own modified flag; the date is compared with the last one loaded or
// saved.
bool TF_RegistroProgramatico::alterado() const { return Conteudo->modificado() || EditData->Data() != m_aula.data; }

bool TF_RegistroProgramatico::verificaAtribuicao()
{
    // Checks the codes in m_aula, not the names shown in the fields.
    if (RestricaoProfessor(m_aula.professor, Contexto().AnoBase).alcanca(db(), m_aula.turma, m_aula.disciplina))
        return true;
    Mensagens::avisa(QStringLiteral("Professor não está registrado nessa turma/disciplina!"), this);
    descarta();
    return false;
}

// Drops the changes not saved: the record as stored (a new one is not written).
void TF_RegistroProgramatico::descarta()
{
    // Has to be read before Cancel(), which ends the insertion. A cancelled new record has no
    // stored content to go back to, so the editor is emptied.
    const bool novo = m_registro->State() == Dataset::Inserindo;
    if (m_registro->State() != Dataset::Navegando)
        m_registro->Cancel();
    Conteudo->defineTexto(novo ? QString() : m_registro->FieldByName(QStringLiteral("Conteudo")).AsString());
    EditData->setData(m_aula.data);
}

bool TF_RegistroProgramatico::grava()
{
    if (m_registro->State() == Dataset::Navegando) {
        // the changes were dropped before: what is typed since is saved by the lesson's key
        if (!alterado())
            return true;
        QString erro;
        // Searches with the date still in m_aula, since that is the one the record was stored
        // under; a newly typed date is put in further down.
        if (!DadosConteudo::editaOuAcrescenta(*m_registro, m_aula, &erro)) {
            Mensagens::erro(erro, this);
            return false;
        }
    }
    const QDate data = EditData->Data();
    // Returning false keeps the window open, with the record still being edited, so the user can
    // correct the date and close again.
    if (!data.isValid()) {
        Mensagens::avisa(QStringLiteral("Informe a data!"), this);
        EditData->setFocus();
        return false;
    }
    // Fields are assigned only when they differ, which leaves Modified() to tell whether there is
    // anything to write.
    if (data != m_registro->FieldByName(QStringLiteral("Data")).AsDate())
        m_registro->FieldByName(QStringLiteral("Data")).setAsDate(data);
    if (Conteudo->modificado())
        m_registro->FieldByName(QStringLiteral("Conteudo")).setAsString(Conteudo->html());
    // A new record is posted even if nothing was typed, as long as its date is valid.
    if (m_registro->State() == Dataset::Inserindo || m_registro->Modified()) {
        if (!m_registro->Post()) {
            Mensagens::erro(m_registro->UltimoErro(), this);
            return false;
        }
    } else {
        // nothing changed: the record's lock goes
        m_registro->Cancel();
    }
    // From here on the lesson is known by the saved date, so later searches by m_aula find it and
    // alterado() answers false.
    m_aula.data = data;
    Conteudo->defineModificado(false);
    return true;
}

void TF_RegistroProgramatico::done(int resultado)
{
    // A failed save returns without calling the base method, and that is what keeps the window
    // open.
    if (!m_fechando && !grava())
        return;
    m_fechando = true;
    TJanela::done(resultado);
}

void TF_RegistroProgramatico::BtExcluirClick()
{
    if (!podeAlterar())
        return;
    if (Mensagens::pergunta(QStringLiteral("Deseja excluir o registro do conteúdo?"), this)) {
        // Set before close() so that done() does not save the lesson again after its deletion.
        m_fechando = true;
        // Read before Cancel() changes the state. After that, a stored record is looked up again
        // by m_aula rather than deleted at whatever position the table has.
        const bool novo = m_registro->State() == Dataset::Inserindo;
        if (m_registro->State() != Dataset::Navegando)
            m_registro->Cancel();
        // a new record was never written; a stored one is deleted
        if (!novo && DadosConteudo::localiza(*m_registro, m_aula) && !m_registro->Delete())
            Mensagens::erro(m_registro->UltimoErro(), this);
    }
    // Also reached when the user answers no; m_fechando is then still false, so done() saves
    // before the window closes.
    close();
}

void TF_RegistroProgramatico::BtVisualizarClick()
{
    // the record as stored: a new one is not yet
    ConsultaSql *q = Dm_Base->QryConteudo;
    // Reads by the key in m_aula, so changes typed but not yet saved do not appear in the preview.
    if (!DadosConteudo::abreRegistro(*q, m_aula)) {
        Mensagens::erro(q->UltimoErro(), this);
        return;
    }
    auto r = RegistroConteudo(ListaImpressa::escola(db()));
    r->dados(*q);
    mostraPrevia(std::move(r));
}
