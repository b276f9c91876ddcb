#include "AcessoWeb.h"
#include "BancoTeste.h"
#include "Mensagens.h"
#include "Sobre.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Records the pages handed to the browser instead of opening one.
struct PaginasAbertas
{
    QList<QUrl> urls;
    PaginasAbertas()
    {
        TF_AcessoWeb::defineAbridor([this](const QUrl &u) {
            urls << u;
            return true;
        });
    }
    ~PaginasAbertas() { TF_AcessoWeb::defineAbridor({}); }
};

QStringList itens(const QComboBox *c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

} // namespace

class TesteAcessoWeb : public QObject
{
    Q_OBJECT
private slots:
    void enderecos_data();
    void enderecos();
    void irAbreEListaUmaVez();
    void paginaNoticiasAoMostrar_data();
    void paginaNoticiasAoMostrar();
    void sobreETermos();
};

void TesteAcessoWeb::enderecos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("aberto"); // empty: refused
    QTest::newRow("sem esquema, caixa mantida") << "Escola.Example/Noticias/Index.HTML" << "https://Escola.Example/Noticias/Index.HTML";
    QTest::newRow("http dado") << "http://intranet.escola.example/Pagina" << "http://intranet.escola.example/Pagina";
    QTest::newRow("https dado") << "https://webmail.escola.example/?User=Ana" << "https://webmail.escola.example/?User=Ana";
    QTest::newRow("esquema em maiúsculas") << "HTTP://ESCOLA.EXAMPLE/A" << "HTTP://ESCOLA.EXAMPLE/A";
    QTest::newRow("espaços em volta") << "  escola.example  " << "https://escola.example";
    QTest::newRow("host e porta") << "localhost:8080/Painel" << "https://localhost:8080/Painel";
    QTest::newRow("ip e porta") << "192.168.0.10:8080" << "https://192.168.0.10:8080";
    QTest::newRow("ftp recusado") << "ftp://arquivos.escola.example" << "";
    QTest::newRow("file recusado") << "file:///etc/passwd" << "";
    QTest::newRow("javascript recusado") << "javascript:alert(1)" << "";
    QTest::newRow("mailto recusado") << "mailto:secretaria@escola.example" << "";
    QTest::newRow("http sem barras recusado") << "http:escola.example" << "";
    QTest::newRow("sem host recusado") << "https://" << "";
    QTest::newRow("vazio") << "   " << "";
}

void TesteAcessoWeb::enderecos()
{
    QFETCH(QString, digitado);
    QFETCH(QString, aberto);
    QCOMPARE(TF_AcessoWeb::EnderecoWeb(digitado), aberto);
}

void TesteAcessoWeb::irAbreEListaUmaVez()
{
    BancoTeste banco;
    PaginasAbertas abertas;
    Mensagens::Gravador msgs;
    TF_AcessoWeb janela(banco.nomeConexao());
    janela.show();
    QVERIFY(abertas.urls.isEmpty()); // no news page in the school record
    QCOMPARE(janela.Timer1->interval(), 600000);
    QVERIFY(janela.Timer1->isActive());

    for (int i = 0; i < 2; ++i) {
        janela.ComboURL->setEditText(QStringLiteral("Portal.Example/Aluno"));
        QTest::mouseClick(janela.BtIr, Qt::LeftButton);
    }
    // The host's case does not matter to a browser; the path's does.
    QCOMPARE(abertas.urls, QList<QUrl>(2, QUrl(QStringLiteral("https://Portal.Example/Aluno"))));
    QCOMPARE(abertas.urls.first().path(), QStringLiteral("/Aluno"));
    QCOMPARE(itens(janela.ComboURL), QStringList{QStringLiteral("https://Portal.Example/Aluno")});
    QCOMPARE(janela.ComboURL->currentText(), QStringLiteral("https://Portal.Example/Aluno"));
    QCOMPARE(janela.StatusPainel2->text(), QStringLiteral("https://Portal.Example/Aluno"));

    // Enter confirms once: leaving the bar afterwards does not open it again.
    janela.ComboURL->setFocus();
    janela.ComboURL->setEditText(QStringLiteral("http://outra.example"));
    QTest::keyClick(janela.ComboURL->lineEdit(), Qt::Key_Return);
    QCOMPARE(abertas.urls.size(), 3);
    QCOMPARE(abertas.urls.last(), QUrl(QStringLiteral("http://outra.example")));
    QVERIFY(!janela.ComboURL->lineEdit()->hasFocus());

    janela.ComboURL->setEditText(QStringLiteral("file:///etc/passwd"));
    janela.BtIrClick();
    QCOMPARE(abertas.urls.size(), 3);
    QCOMPARE(itens(janela.ComboURL).size(), 2);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Endereço não aceito: use um endereço http:// ou https://.")});

    // No news page named: the timer opens nothing.
    janela.Timer1Timer();
    QCOMPARE(abertas.urls.size(), 3);
}

void TesteAcessoWeb::paginaNoticiasAoMostrar_data()
{
    QTest::addColumn<bool>("alcancavel");
    QTest::newRow("servidor no ar") << true;
    QTest::newRow("servidor fora do ar") << false;
}

void TesteAcessoWeb::paginaNoticiasAoMostrar()
{
    QFETCH(bool, alcancavel);
    QTcpServer servidor;
    QVERIFY(servidor.listen(QHostAddress::LocalHost));
    const quint16 porta = servidor.serverPort();
    if (!alcancavel)
        servidor.close();
    const QString noticias = QStringLiteral("http://127.0.0.1:%1/Noticias").arg(porta);

    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("update tempresa set PaginaNoticias = '%1', PaginaFTP = 'Mail.Escola.Example/Entrada'").arg(noticias)));
    PaginasAbertas abertas;
    Mensagens::Gravador msgs;
    TF_AcessoWeb janela(banco.nomeConexao());
    janela.show();
    QCOMPARE(abertas.urls, alcancavel ? QList<QUrl>{QUrl(noticias)} : QList<QUrl>());
    QVERIFY(msgs.textos().isEmpty());

    QTest::mouseClick(janela.BtWebMail, Qt::LeftButton);
    QCOMPARE(abertas.urls.last(), QUrl(QStringLiteral("https://Mail.Escola.Example/Entrada")));
    QCOMPARE(janela.ComboURL->currentText(), QStringLiteral("https://Mail.Escola.Example/Entrada"));
    QTest::mouseClick(janela.BtNoticias, Qt::LeftButton);
    QCOMPARE(abertas.urls.last(), QUrl(noticias));

    // The reload every ten minutes opens the page shown again.
    const qsizetype antes = abertas.urls.size();
    janela.Timer1Timer();
    QCOMPARE(abertas.urls.size(), antes + 1);
    QCOMPARE(abertas.urls.last(), QUrl(noticias));
}

void TesteAcessoWeb::sobreETermos()
{
    TF_Sobre *sobre = MostraSobre();
    QVERIFY(sobre->isVisible());
    QCOMPARE(sobre->MemoDescricao->toPlainText().split(u'\n').size(), 7);
    QVERIFY(sobre->MemoDescricao->isReadOnly());

    QTest::mouseClick(sobre->BtTermos, Qt::LeftButton);
    QPointer<TF_Termos> termos = F_Termos;
    QVERIFY(termos && termos->isVisible());
    QTest::keyClick(termos, Qt::Key_Escape);
    QTRY_VERIFY(termos.isNull()); // frees itself

    QTest::keyClick(sobre, Qt::Key_Escape);
    QVERIFY(!sobre->isVisible());
    QCOMPARE(MostraSobre(), sobre); // kept for the next opening
    QVERIFY(sobre->isVisible());
    QTest::mouseClick(sobre->BtFechar, Qt::LeftButton);
    QVERIFY(!sobre->isVisible());
    delete sobre;
    QVERIFY(F_Sobre == nullptr);
}

QTEST_MAIN(TesteAcessoWeb)
#include "tst_acessoweb.moc"
