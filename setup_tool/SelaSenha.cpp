/*
 * Lets the user type a password and get its sealed form to paste elsewhere. "Proteger" sends the
 * text through SenhaProtegida::protege and shows the result in a read-only edit, which "Copiar"
 * puts on the clipboard. The two edits are kept in step: a sealed value stays on show only while
 * it belongs to the password typed, and the copy button is enabled just while there is such a
 * value.
 */
#include "SelaSenha.h"

#include "Mensagens.h"
#include "SenhaProtegida.h"

#include <QClipboard>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_SelaSenha::TF_SelaSenha(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("F_SelaSenha"));
    setWindowTitle(QStringLiteral("Proteger senha"));

    auto *coluna = new QVBoxLayout(this);
    // The key file's path is shown because a value sealed here belongs to that key.
    auto *explica = new QLabel(QStringLiteral("A senha é protegida com a chave desta instalação (%1).\n"
                                              "Cole o valor protegido no lugar da senha em Pele.ini, "
                                              "Configura.cfg ou padroes.ini (SenhaFTP).")
                                   .arg(QDir::toNativeSeparators(SenhaProtegida::arquivoChave())),
                               this);
    explica->setWordWrap(true);
    coluna->addWidget(explica);

    auto *form = new QFormLayout;
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenha->setEchoMode(QLineEdit::Password);
    auto *rotuloSenha = new QLabel(QStringLiteral("Senha:"), this);
    rotuloSenha->setBuddy(EditSenha);
    form->addRow(rotuloSenha, EditSenha);
    EditProtegido = new QLineEdit(this);
    EditProtegido->setObjectName(QStringLiteral("EditProtegido"));
    EditProtegido->setReadOnly(true);
    EditProtegido->setMinimumWidth(420);
    auto *rotuloProtegido = new QLabel(QStringLiteral("Valor protegido:"), this);
    rotuloProtegido->setBuddy(EditProtegido);
    form->addRow(rotuloProtegido, EditProtegido);
    coluna->addLayout(form);

    auto *botoes = new QHBoxLayout;
    BtProteger = new QPushButton(QStringLiteral("Proteger"), this);
    BtProteger->setObjectName(QStringLiteral("BtProteger"));
    // As the default button of the dialog, it also answers Enter typed in the password field.
    BtProteger->setDefault(true);
    BtCopiar = new QPushButton(QStringLiteral("Copiar"), this);
    BtCopiar->setObjectName(QStringLiteral("BtCopiar"));
    // Stays disabled until BtProtegerClick has a value to show, so that an empty text cannot
    // replace what is on the clipboard.
    BtCopiar->setEnabled(false);
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    botoes->addStretch();
    botoes->addWidget(BtProteger);
    botoes->addWidget(BtCopiar);
    botoes->addWidget(BtFechar);
    coluna->addLayout(botoes);

    connect(BtProteger, &QPushButton::clicked, this, &TF_SelaSenha::BtProtegerClick);
    connect(BtCopiar, &QPushButton::clicked, this, [this] {
        if (QClipboard *area = QGuiApplication::clipboard())
            area->setText(EditProtegido->text());
    });
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::accept);
    // A new password makes the value shown stale.
    connect(EditSenha, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from the user's typing and not from setText(), so changes made by code
        // do not pass here.
        EditProtegido->clear();
        BtCopiar->setEnabled(false);
    });
}

// Clears the old result before anything else, so that each early return below leaves no value that
// could be taken for the new one.
void TF_SelaSenha::BtProtegerClick()
{
    EditProtegido->clear();
    BtCopiar->setEnabled(false);
    if (EditSenha->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Digite a senha a proteger."), this);
        EditSenha->setFocus();
        return;
    }
    const std::optional<QString> selada = SenhaProtegida::protege(EditSenha->text());
    // No value means that the installation key could be neither read nor created; the password
    // stays in its field for another try.
    if (!selada) {
        Mensagens::erro(QStringLiteral("A chave da instalação (%1) não pode ser lida nem criada.")
                            .arg(QDir::toNativeSeparators(SenhaProtegida::arquivoChave())),
                        this);
        return;
    }
    EditProtegido->setText(*selada);
    // Selected and focused, the value can be copied from the keyboard straight away.
    EditProtegido->selectAll();
    EditProtegido->setFocus();
    BtCopiar->setEnabled(true);
}
