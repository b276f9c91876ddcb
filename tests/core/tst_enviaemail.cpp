/*
 * Drives the e-mail window TF_EnviaEmail against a test database and checks its recipient and
 * attachment lists, its refusals to send and the registering of a missing user address. A test
 * first writes the SMTP settings and the user row, then starts recording messages, and only then
 * builds the window, so whatever is said on opening is recorded too. The user also lives in the
 * global Contexto(), which the window shares with the tests and which is reset after each run.
 */
#include "BancoTeste.h"
#include "Contexto.h"
#include "EnviaEmail.h"
#include "Mensagens.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

// Texts come in row order, so comparing the result checks the order of the entries as well as
// their presence.
QStringList itens(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

// Host and user are filled in both cases; only the port differs, 587 against 0, so a zero port
// alone must count as not configured. An update inserts nothing, so tseg must already hold a row.
void configuraEmail(const BancoTeste &b, bool configurado)
{
    QVERIFY(b.exec(configurado ? QStringLiteral("update tseg set HOSTSMTP = 'smtp.escola.example', PORTSMTP = 587, USERID = 'secretaria'")
                               : QStringLiteral("update tseg set HOSTSMTP = 'smtp.escola.example', PORTSMTP = 0, USERID = 'secretaria'")));
}

// Puts the same user in tsenha and in Contexto(). A null email becomes '' in the SQL text, so the
// column holds an empty string and not NULL.
void usuario(const BancoTeste &b, const QString &email)
{
    QVERIFY(b.exec(QStringLiteral("insert into tsenha (Codigo, Usuario, Tipo, Email, ativo) values ('000007', 'MARIA', 'A', '%1', 'S')")
                       .arg(email)));
    // The reset comes before the assignments, which it would otherwise undo.
    Contexto().reinicia();
    Contexto().CodigoUsuario = QStringLiteral("000007");
    Contexto().NomeUsuario = QStringLiteral("MARIA");
    Contexto().EmailUsuario = email;
}

} // namespace

class TesteEnviaEmail : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, even a failed one, so no
    // user or pending import list reaches the next.
    void cleanup() { Contexto().reinicia(); }
    void destinatariosUmaVezCada();
    void importaUmaVezCada();
    void enviarNaoEnvia_data();
    void enviarNaoEnvia();
    void usuarioSemEmail();
};

void TesteEnviaEmail::destinatariosUmaVezCada()
{
    BancoTeste banco;
    configuraEmail(banco, true);
    usuario(banco, QStringLiteral("maria@escola.example"));
    Mensagens::Gravador msgs;
    TF_EnviaEmail janela(banco.nomeConexao());
    janela.show();
    QCOMPARE(janela.EditRemetente->text(), QStringLiteral("maria@escola.example"));
    QVERIFY(janela.configurado());
    QVERIFY(msgs.textos().isEmpty());

    janela.AdicionaDestinatario(); // empty: nothing
    // The second click finds the same address, so the field must keep its text after a successful
    // add; a cleared field would give no message.
    QTest::keyClicks(janela.EditDestinatario, QStringLiteral("pai@casa.example"));
    QTest::mouseClick(janela.BtAdicionaDestinatario, Qt::LeftButton);
    QTest::mouseClick(janela.BtAdicionaDestinatario, Qt::LeftButton);
    // Comparing the whole list also proves that the earlier call with an empty field said nothing.
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Adicionada para a lista de e-mails!"), QStringLiteral("E-mail já adicionado!")}));
    QCOMPARE(itens(janela.ListaDestinatarios), QStringList{QStringLiteral("pai@casa.example")});

    msgs.limpa();
    janela.EditAnexo->setText(QStringLiteral("/tmp/boletim.pdf"));
    janela.AdicionaAnexo();
    janela.AdicionaAnexo();
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Anexo adicionado!"), QStringLiteral("Anexo já adicionado!")}));

    // "-" removes the selected entry, and nothing when none is selected.
    janela.ListaAnexos->clearSelection();
    janela.RemoveAnexo();
    QCOMPARE(janela.ListaAnexos->count(), 1);
    janela.ListaAnexos->item(0)->setSelected(true);
    QTest::mouseClick(janela.BtRemoveAnexo, Qt::LeftButton);
    QCOMPARE(janela.ListaAnexos->count(), 0);
}

void TesteEnviaEmail::importaUmaVezCada()
{
    BancoTeste banco;
    configuraEmail(banco, true);
    usuario(banco, QStringLiteral("maria@escola.example"));
    Mensagens::Gravador msgs;
    TF_EnviaEmail janela(banco.nomeConexao());
    janela.show();
    janela.EditDestinatario->setText(QStringLiteral("prof@escola.example"));
    janela.AdicionaDestinatario();

    // ListBox2 carries the addresses to import. The second one is already in the window and must
    // be skipped, so one entry plus three gives three, with the new ones appended in order.
    Contexto().ListBox2 = {QStringLiteral("aluno1@casa.example"), QStringLiteral("prof@escola.example"),
                           QStringLiteral("aluno2@casa.example")};
    QTest::mouseClick(janela.BtImporta, Qt::LeftButton);
    QCOMPARE(itens(janela.ListaDestinatarios), (QStringList{QStringLiteral("prof@escola.example"), QStringLiteral("aluno1@casa.example"),
                                                            QStringLiteral("aluno2@casa.example")}));
    // The import empties the list it read.
    QVERIFY(Contexto().ListBox2.isEmpty());

    // A second import brings only what the registers gathered since.
    Contexto().ListBox2 = {QStringLiteral("aluno1@casa.example"), QStringLiteral("aluno3@casa.example")};
    janela.ImportaEmails();
    QCOMPARE(itens(janela.ListaDestinatarios), (QStringList{QStringLiteral("prof@escola.example"), QStringLiteral("aluno1@casa.example"),
                                                            QStringLiteral("aluno2@casa.example"), QStringLiteral("aluno3@casa.example")}));
    QVERIFY(Contexto().ListBox2.isEmpty());
}

void TesteEnviaEmail::enviarNaoEnvia_data()
{
    QTest::addColumn<bool>("configurado");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("comDestinatario");
    QTest::addColumn<QStringList>("mensagens");
    const QString aviso = QStringLiteral("Há necessidade de realizar configurações para o envio de e-mail!");
    QTest::newRow("tudo preenchido") << true << "maria@escola.example" << true << QStringList{QStringLiteral("Email não pode ser enviado!!")};
    QTest::newRow("sem configuração") << false << "maria@escola.example" << true << QStringList{aviso, QStringLiteral("Não configurado!")};
    // Neither settings nor recipient are present, yet the click reports the recipient, so that
    // check must come before the one for the settings.
    QTest::newRow("sem destinatário") << false << "maria@escola.example" << false
                                      << QStringList{aviso, QStringLiteral("Não foi adicionado e-mail na lista de envios!")};
    QTest::newRow("sem e-mail do usuário") << true << "" << true << QStringList{QStringLiteral("E-mail do usuário não cadastrado!")};
}

void TesteEnviaEmail::enviarNaoEnvia()
{
    QFETCH(bool, configurado);
    QFETCH(QString, email);
    QFETCH(bool, comDestinatario);
    QFETCH(QStringList, mensagens);
    BancoTeste banco;
    configuraEmail(banco, configurado);
    usuario(banco, email);
    Mensagens::Gravador msgs;
    TF_EnviaEmail janela(banco.nomeConexao());
    janela.show();
    // Filling the widget directly bypasses AdicionaDestinatario, whose confirmation would
    // otherwise appear among the recorded messages.
    if (comDestinatario)
        janela.ListaDestinatarios->addItem(QStringLiteral("pai@casa.example"));
    janela.EditAssunto->setText(QStringLiteral("Boletim"));
    QTest::mouseClick(janela.BtEnviar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), mensagens);
}

// With no address the window opens with PanelEmail showing. Saving there must hide it and bring
// the new address to three places: the sender field, Contexto() and the user's row in tsenha.
void TesteEnviaEmail::usuarioSemEmail()
{
    BancoTeste banco;
    configuraEmail(banco, true);
    usuario(banco, QString());
    Mensagens::Gravador msgs;
    TF_EnviaEmail janela(banco.nomeConexao());
    janela.show();
    QVERIFY(janela.PanelEmail->isVisible());
    QVERIFY(janela.EditRemetente->text().isEmpty());

    janela.EditEmailUsuario->setText(QStringLiteral("maria.nova@escola.example"));
    janela.BtAltera->click();
    // On failure the recorded messages are printed, since they may tell why the panel stayed open.
    QVERIFY2(!janela.PanelEmail->isVisible(), qPrintable(msgs.textos().join(u'\n')));
    QCOMPARE(janela.EditRemetente->text(), QStringLiteral("maria.nova@escola.example"));
    QCOMPARE(Contexto().EmailUsuario, QStringLiteral("maria.nova@escola.example"));
    QCOMPARE(banco.valor(QStringLiteral("select Email from tsenha where Codigo = '000007'")).toString(),
             QStringLiteral("maria.nova@escola.example"));
    QVERIFY(msgs.textos().isEmpty());
}

QTEST_MAIN(TesteEnviaEmail)
#include "tst_enviaemail.moc"
