/*
 * Changes a student's code in each listed table inside one transaction, and offers the form that
 * drives it. AlteraCodigoAluno does the database work from the table list and reports progress
 * through a callback; the group box checks both codes and calls it. The form works in a fixed
 * order: leaving Edit1 validates the old code into m_deValido, leaving Edit2 checks that the new
 * code is free, and only then is the button enabled. Going back to Edit1 disables the button until
 * Edit2 is left again.
 */
#include "AlteraCodigoAluno.h"

#include "Banco.h"
#include "Dm_Base.h"
#include "GravaColunas.h"
#include "JanelaEspera.h"
#include "Mensagens.h"
#include "Rotinas.h"
#include "Transacao.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

// The order matters in two ways. taluno comes first so that an unknown student stops the work
// before other tables are touched. A null message leaves the previous one on screen, so
// titemhistoricotemp1 is updated under the text of thistorico1. A new table that stores the
// student's code must be added here, or its rows keep the old code.
const QList<ColunaCodigoAluno> &ColunasCodigoAluno()
{
    static const QList<ColunaCodigoAluno> lista = {
        {"taluno", "Codigo", "Aguarde, alterando no cadastro..."},
        {"chamada", "CodAluno", "Aguarde, alterando na chamada..."},
        {"tcontrole", "Aluno", nullptr},
        {"tentrevista", "Aluno", nullptr},
        {"thistorico1", "Aluno", "Aguarde, alterando no histórico..."},
        {"titemhistoricotemp1", "Aluno", nullptr},
        {"teducacaofisica", "Aluno", "Aguarde, alterando no registro de educação física..."},
        {"tmatricula", "Aluno", "Aguarde, alterando na matrícula..."},
        {"tmatricula1", "Aluno", nullptr},
        {"tnota", "Aluno", "Aguarde, alterando nas tabelas de notas..."},
        {"tocorrencia", "Aluno", "Aguarde, alterando nas ocorrências..."},
        {"tresultado", "Aluno", "Aguarde, finalizando alteração..."},
        {"ttransferido", "Aluno", nullptr},
        // the other tables that refer to a student by code
        {"tsituacao", "Aluno", nullptr},
        {"tfaltasgeral", "aluno", nullptr},
        {"tconceitos", "Aluno", nullptr},
        {"ttestes", "aluno", nullptr},
        {"tdiagnostico", "aluno", nullptr},
        {"atestados", "aluno", nullptr},
        {"tatrasado", "Aluno", nullptr},
        {"ttransferencia", "Aluno", nullptr},
        {"titenstransferencia", "Aluno", nullptr},
        {"titemhistorico1", "Aluno", nullptr},
        {"distribui", "aluno", nullptr},
        {"taproveita", "aluno", nullptr},
    };
    return lista;
}

// Returns true only after the commit. Both passo and erro may be empty or null. It does not check
// that the new code is free; the form does that beforehand.
bool AlteraCodigoAluno(const QString &conexao, const QString &de, const QString &para,
                       const std::function<void(const QString &)> &passo, QString *erro)
{
    Transacao t(conexao);
    if (!t.ok()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    // Single exit for failures once the transaction is open: it undoes the updates already made,
    // passes the reason on and returns false, so callers can write "return falha(...)".
    auto falha = [&](const QString &m) {
        t.rollback();
        if (erro)
            *erro = m;
        return false;
    };
    for (const ColunaCodigoAluno &c : ColunasCodigoAluno()) {
        if (c.mensagem && passo)
            passo(QString::fromUtf8(c.mensagem));
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString coluna = QString::fromLatin1(c.coluna);
        QSqlQuery q(t.db());
        // Table and column names cannot be bound as parameters, so they are put into the text;
        // they come from the constant list above and never from input. The two codes are bound.
        q.prepare(QStringLiteral("UPDATE `%1` SET `%2` = :vcodigob WHERE (`%2` = :vcodigoa)").arg(tabela, coluna));
        q.bindValue(QStringLiteral(":vcodigob"), para);
        q.bindValue(QStringLiteral(":vcodigoa"), de);
        if (!q.exec())
            return falha(tabela + QStringLiteral(": ") + MensagemBanco(q.lastError()));
        // Exactly one student must have the old code. Zero rows means it is not registered, for
        // example removed after the form looked it up. In the other tables zero rows is normal, as
        // not every student has records there.
        if (tabela == QLatin1String("taluno") && q.numRowsAffected() != 1)
            return falha(QStringLiteral("Aluno não cadastrado!"));
    }
    // A commit can fail as well; falha then reports it like a failed update.
    if (!t.commit())
        return falha(t.erro());
    return true;
}

// ---- the group of the settings window ----

namespace {

// achou must not be null. It separates a student whose name is empty from one not found; a failed
// query also gives false.
QString nomeDoAluno(const QString &conexao, const QString &codigo, bool *achou)
{
    QSqlQuery q(QSqlDatabase::database(conexao, false));
    q.prepare(QStringLiteral("select Aluno from taluno where Codigo = :codigo"));
    q.bindValue(QStringLiteral(":codigo"), codigo);
    *achou = q.exec() && q.next();
    return *achou ? q.value(0).toString() : QString();
}

} // namespace

TAlteraCodigoAluno::TAlteraCodigoAluno(const QString &conexao, QWidget *pai)
    : QGroupBox(QStringLiteral("Alteração de código de alunos (esta rotina ira alterar em todas as tabelas do sistema)"), pai),
      m_conexao(conexao)
{
    setObjectName(QStringLiteral("GrupoAlteraCodigo"));
    auto *gc = new QGridLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Same width as the 6 given to ZerosEsquerda when the field is left.
    Edit1->setMaxLength(6);
    EditNome = new QLineEdit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setReadOnly(true);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(6);
    BitBtn1 = new QPushButton(QStringLiteral("Alterar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setEnabled(false);
    // Inside a dialog Qt would otherwise let Enter in a field press this button, starting the
    // change from the keyboard by accident.
    BitBtn1->setAutoDefault(false);
    const std::pair<const char *, QWidget *> campos[] = {{"Alterar de", Edit1}, {"Nome do Aluno", EditNome}, {"Para", Edit2}};
    int c = 0;
    for (const auto &[rotulo, w] : campos) {
        auto *r = new QLabel(QString::fromUtf8(rotulo), this);
        r->setBuddy(w);
        gc->addWidget(r, 0, c);
        gc->addWidget(w, 1, c);
        ++c;
    }
    gc->addWidget(BitBtn1, 1, 3);
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TAlteraCodigoAluno::BitBtn1Click);
}

// Entering Edit1 disables the button at once, because the old code may be about to change and the
// earlier checks would no longer apply to it.
bool TAlteraCodigoAluno::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && o == Edit1) {
        BitBtn1->setEnabled(false);
    } else if (e->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent *>(e)->reason();
        // Switching to another window or opening a context menu also takes the focus, but the user
        // has not left the field; checking then would interrupt with a warning.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            // The check waits for the event loop because it may show a message and move the focus
            // back, which must not happen while Qt is still changing the focus.
            if (o == Edit1)
                QTimer::singleShot(0, this, &TAlteraCodigoAluno::Edit1Exit);
            else if (o == Edit2)
                QTimer::singleShot(0, this, &TAlteraCodigoAluno::Edit2Exit);
        }
    }
    return QGroupBox::eventFilter(o, e);
}

// Starts by discarding the earlier result, so every early return leaves m_deValido false, the name
// empty and the button disabled. The normalised code is written back to the field, since
// BitBtn1Click reads it from there.
void TAlteraCodigoAluno::Edit1Exit()
{
    const QString t = Edit1->text().trimmed();
    m_deValido = false;
    EditNome->clear();
    BitBtn1->setEnabled(false);
    if (t.isEmpty())
        return;
    const QString codigo = ZerosEsquerda(t, 6);
    Edit1->setText(codigo);
    bool achou = false;
    const QString nome = nomeDoAluno(m_conexao, codigo, &achou);
    if (!achou) {
        Mensagens::avisa(QStringLiteral("Aluno não cadastrado!"), this);
        Edit1->setFocus();
        return;
    }
    EditNome->setText(nome);
    m_deValido = true;
}

void TAlteraCodigoAluno::Edit2Exit()
{
    const QString t = Edit2->text().trimmed();
    BitBtn1->setEnabled(false);
    if (t.isEmpty())
        return;
    const QString codigo = ZerosEsquerda(t, 6);
    Edit2->setText(codigo);
    bool achou = false;
    nomeDoAluno(m_conexao, codigo, &achou);
    // Here finding a student is the failure, the reverse of Edit1Exit. Typing the old code again
    // also ends here, because that student exists.
    if (achou) {
        Mensagens::avisa(QStringLiteral("Já existe um aluno com este código no sistema!"), this);
        Edit2->setFocus();
        return;
    }
    // A free new code is not enough: the old one must have been found too. This is the only place
    // that enables the button.
    BitBtn1->setEnabled(m_deValido);
}

void TAlteraCodigoAluno::BitBtn1Click()
{
    // Guards against a direct call of the slot, which would otherwise skip both checks.
    if (!BitBtn1->isEnabled())
        return;
    const QString de = Edit1->text(), para = Edit2->text();
    QString erro;
    bool ok;
    {
        // The inner block destroys the wait window before any result message appears, so the two
        // are not on screen together.
        JanelaEspera espera(this);
        ok = AlteraCodigoAluno(m_conexao, de, para, [&espera](const QString &m) { espera->AtualizaMensagem(m); }, &erro);
    }
    // Done on success and on failure alike. After a failure the fields keep their text, and
    // leaving Edit2 again repeats its check and allows another try.
    BitBtn1->setEnabled(false);
    if (!ok) {
        Mensagens::erro(QStringLiteral("O código do aluno não foi alterado: nenhuma tabela foi modificada e o aluno "
                                       "continua com o código ")
                            + de + QStringLiteral(".\n") + erro,
                        this);
        return;
    }
    Edit1->clear();
    Edit2->clear();
    EditNome->clear();
    m_deValido = false;
    Mensagens::informa(QStringLiteral("Código do aluno alterado de ") + de + QStringLiteral(" para ") + para
                           + QStringLiteral(" em todas as tabelas do sistema."),
                       this);
    // Reloads the shared student dataset so that it does not go on showing the old code. It is
    // left alone when it uses another connection, is closed, or is in any state other than
    // Navegando.
    if (Dm_Base && Dm_Base->conexao() == m_conexao && Dm_Base->TAluno->Active()
        && Dm_Base->TAluno->State() == Dataset::Navegando)
        Dm_Base->TAluno->Refresh();
}
