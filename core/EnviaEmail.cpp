/*
 * Builds a modal mail form in which recipients and attachments are collected and the logged-in
 * user's own address can be changed. The constructor creates and wires the widgets; aoMostrar then
 * fills the sender and reads the SMTP settings into m_configurado, which EnviarEmail tests last.
 * Addresses from other windows travel through the shared list Contexto().ListBox2: ExportaEmail
 * appends to it and ImportaEmails drains it into the recipients. Typed recipients and chosen files
 * both pass through adicionaUmaVez, which keeps their lists free of repeats.
 */
#include "EnviaEmail.h"

#include "Banco.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "Tela.h"

#include <QAction>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // A push button in a QDialog is auto-default unless told otherwise, so Enter in a line edit
    // would press a button besides moving the focus.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *campo(const QString &nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    // Enter behaves like Tab here. The field is also the context object, so the connection ends
    // with it and the lambda cannot run with a deleted pointer.
    QObject::connect(e, &QLineEdit::returnPressed, e, [e] { e->nextInFocusChain()->setFocus(Qt::TabFocusReason); });
    return e;
}

QListWidget *lista(const QString &nome, QWidget *pai)
{
    auto *l = new QListWidget(pai);
    l->setObjectName(nome);
    // Without a cap both lists would compete with the message text for the height of the form.
    l->setMaximumHeight(90);
    return l;
}

// The match covers the whole text and respects case: "ANA" and "ana" are two different entries.
bool listaContem(const QListWidget *l, const QString &texto)
{
    return !l->findItems(texto, Qt::MatchExactly).isEmpty();
}

// Adds a text to a list once: empty does nothing, a repeated one is refused.
void adicionaUmaVez(QListWidget *l, const QString &texto, const QString &adicionado, const QString &repetido, QWidget *pai)
{
    if (texto.isEmpty())
        return;
    if (listaContem(l, texto)) {
        Mensagens::informa(repetido, pai);
        return;
    }
    l->addItem(texto);
    Mensagens::informa(adicionado, pai);
}

// With no selection nothing happens. The list is left in its default single-selection mode, so
// first() is the whole selection, and deleting a QListWidgetItem also takes it out of its list.
void removeSelecionado(QListWidget *l)
{
    const QList<QListWidgetItem *> sel = l->selectedItems();
    if (!sel.isEmpty())
        delete sel.first();
}

} // namespace

TF_EnviaEmail::TF_EnviaEmail(const QString &conexao, QWidget *pai) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_EnviaEmail"));
    // Closing destroys the object, so it has to be created with new, and its pointer must not be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Envia email"));

    auto *geral = new QVBoxLayout(this);
    auto *cabecalho = Tela::titulo(QStringLiteral("Envio de e-mail"), this);
    geral->addWidget(cabecalho);

    auto *form = new QFormLayout;
    EditRemetente = campo(QStringLiteral("EditRemetente"), this);
    // The sender changes only through aoMostrar and Altera, which keep it equal to
    // Contexto().EmailUsuario.
    EditRemetente->setReadOnly(true);
    form->addRow(QStringLiteral("Remetente"), EditRemetente);

    EditDestinatario = campo(QStringLiteral("EditDestinatario"), this);
    BtAdicionaDestinatario = botao(QStringLiteral("BtAdicionaDestinatario"), QStringLiteral("Adicionar a lista de destinatários."), this);
    auto *linhaDest = new QHBoxLayout;
    linhaDest->addWidget(EditDestinatario);
    linhaDest->addWidget(BtAdicionaDestinatario);
    form->addRow(QStringLiteral("Destinatário"), linhaDest);
    ListaDestinatarios = lista(QStringLiteral("ListaDestinatarios"), this);
    ListaDestinatarios->setAccessibleName(QStringLiteral("Lista de destinatários"));
    BtRemoveDestinatario = botao(QStringLiteral("BtRemoveDestinatario"), QStringLiteral("-"), this);
    BtRemoveDestinatario->setAccessibleName(QStringLiteral("Remover o destinatário selecionado"));
    BtRemoveDestinatario->setToolTip(BtRemoveDestinatario->accessibleName());
    auto *colDest = new QVBoxLayout;
    colDest->addWidget(ListaDestinatarios);
    colDest->addWidget(BtRemoveDestinatario, 0, Qt::AlignLeft);
    form->addRow(QStringLiteral("Lista de destinatários"), colDest);

    EditAssunto = campo(QStringLiteral("EditAssunto"), this);
    form->addRow(QStringLiteral("Assunto"), EditAssunto);

    EditAnexo = campo(QStringLiteral("EditAnexo"), this);
    // The path comes from procuraAnexo, not from the keyboard, which is why AdicionaAnexo takes it
    // without trimming.
    EditAnexo->setReadOnly(true);
    QAction *procura = EditAnexo->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QLineEdit::TrailingPosition);
    procura->setObjectName(QStringLiteral("BtProcuraAnexo"));
    procura->setToolTip(QStringLiteral("Procurar arquivo"));
    procura->setText(QStringLiteral("Procurar arquivo"));
    connect(procura, &QAction::triggered, this, &TF_EnviaEmail::procuraAnexo);
    BtAdicionaAnexo = botao(QStringLiteral("BtAdicionaAnexo"), QStringLiteral("Adicionar a list de anexos."), this);
    auto *linhaAnexo = new QHBoxLayout;
    linhaAnexo->addWidget(EditAnexo);
    linhaAnexo->addWidget(BtAdicionaAnexo);
    form->addRow(QStringLiteral("Anexos"), linhaAnexo);
    ListaAnexos = lista(QStringLiteral("ListaAnexos"), this);
    ListaAnexos->setAccessibleName(QStringLiteral("Lista de anexos"));
    BtRemoveAnexo = botao(QStringLiteral("BtRemoveAnexo"), QStringLiteral("-"), this);
    BtRemoveAnexo->setAccessibleName(QStringLiteral("Remover o anexo selecionado"));
    BtRemoveAnexo->setToolTip(BtRemoveAnexo->accessibleName());
    auto *colAnexo = new QVBoxLayout;
    colAnexo->addWidget(ListaAnexos);
    colAnexo->addWidget(BtRemoveAnexo, 0, Qt::AlignLeft);
    form->addRow(QStringLiteral("Lista de  anexos"), colAnexo);

    MemoMensagem = new QPlainTextEdit(this);
    MemoMensagem->setObjectName(QStringLiteral("MemoMensagem"));
    form->addRow(QStringLiteral("Mensagem"), MemoMensagem);
    geral->addLayout(form, 1);

    BtImporta = botao(QStringLiteral("BtImporta"),
                      QStringLiteral("Importa e=mails selecionados nas telas de cadastramento de alunos e professores."), this);
    geral->addWidget(BtImporta);

    BtRedefinir = botao(QStringLiteral("BtRedefinir"), QStringLiteral("Redefinir e-mail do usuário"), this);
    geral->addWidget(BtRedefinir, 0, Qt::AlignLeft);
    PanelEmail = new QGroupBox(QStringLiteral("Redefinir e-mail do usuário"), this);
    PanelEmail->setObjectName(QStringLiteral("PanelEmail"));
    auto *lp = new QHBoxLayout(PanelEmail);
    EditEmailUsuario = campo(QStringLiteral("EditEmailUsuario"), PanelEmail);
    // The limit also applies to setText: a longer stored address is shown cut to 160 characters.
    EditEmailUsuario->setMaxLength(160);
    BtAltera = botao(QStringLiteral("BtAltera"), QStringLiteral("Altera"), PanelEmail);
    auto *rotulo = new QLabel(QStringLiteral("E-mail"), PanelEmail);
    rotulo->setBuddy(EditEmailUsuario);
    lp->addWidget(rotulo);
    lp->addWidget(EditEmailUsuario, 1);
    lp->addWidget(BtAltera);
    // MostraRedefinirEmail opens the panel and a successful Altera hides it again.
    PanelEmail->hide();
    geral->addWidget(PanelEmail);

    auto *botoes = new QHBoxLayout;
    BtEnviar = botao(QStringLiteral("BtEnviar"), QStringLiteral("Enviar E-mail"), this);
    BtFechar = botao(QStringLiteral("BtFechar"), QStringLiteral("Fechar"), this);
    botoes->addStretch();
    botoes->addWidget(BtEnviar);
    botoes->addWidget(BtFechar);
    geral->addLayout(botoes);

    connect(BtAdicionaDestinatario, &QPushButton::clicked, this, &TF_EnviaEmail::AdicionaDestinatario);
    connect(BtAdicionaAnexo, &QPushButton::clicked, this, &TF_EnviaEmail::AdicionaAnexo);
    connect(BtRemoveDestinatario, &QPushButton::clicked, this, &TF_EnviaEmail::RemoveDestinatario);
    connect(BtRemoveAnexo, &QPushButton::clicked, this, &TF_EnviaEmail::RemoveAnexo);
    connect(BtImporta, &QPushButton::clicked, this, &TF_EnviaEmail::ImportaEmails);
    connect(BtRedefinir, &QPushButton::clicked, this, &TF_EnviaEmail::MostraRedefinirEmail);
    connect(BtAltera, &QPushButton::clicked, this, &TF_EnviaEmail::Altera);
    connect(BtEnviar, &QPushButton::clicked, this, &TF_EnviaEmail::EnviarEmail);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

// What depends on the session or the database is read at show, not in the constructor. A missing
// user address opens the panel and missing SMTP settings give a warning; both can happen in one
// show.
void TF_EnviaEmail::aoMostrar()
{
    EditRemetente->setText(Contexto().EmailUsuario);

    QSqlQuery q(db());
    // The && order matters: the columns are read only after exec() and next() succeeded. A failed
    // query, an empty table, a null column and a port that is not a number (toInt gives 0) all end
    // as not configured.
    m_configurado = q.exec(QStringLiteral("select HOSTSMTP, PORTSMTP, USERID from tseg limit 1")) && q.next()
                    && !q.value(0).toString().isEmpty() && q.value(1).toInt() != 0 && !q.value(2).toString().isEmpty();

    if (Contexto().EmailUsuario.isEmpty())
        MostraRedefinirEmail();
    if (!m_configurado)
        Mensagens::avisa(QStringLiteral("Há necessidade de realizar configurações para o envio de e-mail!"), this);
}

void TF_EnviaEmail::AdicionaDestinatario()
{
    // Trimming makes " ana " and "ana" the same entry, and a field with only blanks counts as
    // empty. The format of the address is not checked.
    adicionaUmaVez(ListaDestinatarios, EditDestinatario->text().trimmed(), QStringLiteral("Adicionada para a lista de e-mails!"),
                   QStringLiteral("E-mail já adicionado!"), this);
}

void TF_EnviaEmail::AdicionaAnexo()
{
    adicionaUmaVez(ListaAnexos, EditAnexo->text(), QStringLiteral("Anexo adicionado!"), QStringLiteral("Anexo já adicionado!"), this);
}

void TF_EnviaEmail::procuraAnexo()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Anexos"));
    // A cancelled dialog returns an empty string; the path chosen before then stays.
    if (!arquivo.isEmpty())
        EditAnexo->setText(arquivo);
}

void TF_EnviaEmail::RemoveDestinatario() { removeSelecionado(ListaDestinatarios); }
void TF_EnviaEmail::RemoveAnexo() { removeSelecionado(ListaAnexos); }

void TF_EnviaEmail::ImportaEmails()
{
    // It must be a reference: clear() below has to empty the shared list itself, not a copy.
    QStringList &origem = Contexto().ListBox2;
    for (const QString &email : std::as_const(origem))
        if (!email.isEmpty() && !listaContem(ListaDestinatarios, email))
            ListaDestinatarios->addItem(email);
    // Skipped repeats are cleared too, so a second import adds nothing and ExportaEmail accepts
    // the same addresses again.
    origem.clear();
}

void TF_EnviaEmail::MostraRedefinirEmail()
{
    // The user's own row, by the key kept at login.
    QSqlQuery q(db());
    q.prepare(QStringLiteral("select Email from tsenha where Codigo = :c"));
    q.bindValue(QStringLiteral(":c"), Contexto().CodigoUsuario);
    // The conditional covers the whole "exec and next" test: when the query fails or no row has
    // this key, the address kept in the session is shown instead.
    EditEmailUsuario->setText(q.exec() && q.next() ? q.value(0).toString() : Contexto().EmailUsuario);
    PanelEmail->show();
    EditEmailUsuario->setFocus();
}

// The database comes first and the session copy after it, so a refused update leaves
// Contexto().EmailUsuario and the sender field at the old address. An empty text is accepted and
// saved; EnviarEmail then stops at its first test.
bool TF_EnviaEmail::Altera()
{
    const QString email = EditEmailUsuario->text().trimmed();
    QSqlQuery q(db());
    q.prepare(QStringLiteral("update tsenha set Email = :e where Codigo = :c"));
    q.bindValue(QStringLiteral(":e"), email);
    q.bindValue(QStringLiteral(":c"), Contexto().CodigoUsuario);
    if (!q.exec()) {
        // The panel stays with what was typed.
        Mensagens::erro(MensagemBanco(q.lastError()), this);
        return false;
    }
    Contexto().EmailUsuario = email;
    EditRemetente->setText(email);
    PanelEmail->hide();
    return true;
}

void TF_EnviaEmail::EnviarEmail()
{
    // The tests run in a fixed order and the first that fails decides the message: with neither a
    // user address nor a recipient, only the address is mentioned. m_configurado still holds what
    // aoMostrar read, so a change to tseg while the window is open is not noticed.
    if (Contexto().EmailUsuario.isEmpty())
        Mensagens::avisa(QStringLiteral("E-mail do usuário não cadastrado!"), this);
    else if (ListaDestinatarios->count() == 0)
        Mensagens::avisa(QStringLiteral("Não foi adicionado e-mail na lista de envios!"), this);
    else if (!m_configurado)
        Mensagens::avisa(QStringLiteral("Não configurado!"), this);
    else
        Mensagens::avisa(QStringLiteral("Email não pode ser enviado!!"), this);
}

// Needs no composer window, as it touches only the shared list; the addresses wait there until
// ImportaEmails runs. The text is compared exactly as given, without trimming and with case.
void ExportaEmail(const QString &email, QWidget *pai)
{
    if (email.isEmpty())
        return;
    // Inside this function the name hides the helper lista() defined above.
    QStringList &lista = Contexto().ListBox2;
    if (lista.contains(email)) {
        Mensagens::informa(QStringLiteral("E-mail já importado!"), pai);
        return;
    }
    lista << email;
    Mensagens::informa(QStringLiteral("Exportado para a lista de e-mails!"), pai);
}
