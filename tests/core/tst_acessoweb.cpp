/*
 * Tests the window that shows the school's web pages: which addresses it accepts, when the
 * embedded browser may run, browsing inside the window, and the use of the desktop's browser where
 * the engine cannot start. Pages come from small servers on the local machine, and the page opener
 * is replaced by a recorder, so no outside site or real browser is needed. The opener, the sandbox
 * variable and the window registry belong to the whole process; the tests that change them put
 * them back on the way out, also when a check fails early. The about and terms windows are checked
 * at the end.
 */
#include "AcessoWeb.h"
#include "BancoTeste.h"
#include "IniFile.h"
#include "JanelasCore.h"
#include "Janela.h"
#include "RegistroJanelas.h"
#include "Mensagens.h"
#include "Sobre.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QApplication>
#include <QHash>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest/QTest>

#include <unistd.h>

namespace {

// Records the pages handed to the browser instead of opening one.
struct PaginasAbertas
{
    // The addresses in the order they were handed over, repeats included.
    QList<QUrl> urls;
    // The opener is shared by all windows of the process and keeps a pointer to this object, so
    // the object must stay where it is and outlive every window that may open a page. Returning
    // true reports the page as opened.
    PaginasAbertas()
    {
        TF_AcessoWeb::defineAbridor([this](const QUrl &u) {
            urls << u;
            return true;
        });
    }
    // Takes the recorder out again, so that no later test calls into an object that is gone.
    ~PaginasAbertas() { TF_AcessoWeb::defineAbridor({}); }
};

// A web server on 127.0.0.1 whose pages are titled by their path ("/noticias" -> "noticias"),
// each with a link to "/outra"; it counts the requests of every path.
class ServidorPaginas : public QTcpServer
{
public:
    // Everything runs in the test's own event loop, so a page is answered only while the test
    // waits in a QTRY macro or otherwise processes events.
    ServidorPaginas()
    {
        // No port is given, so the system picks a free one; endereco() reads it back with
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *s = nextPendingConnection()) {
                // The sockets are children of the server and would otherwise pile up until it is
                // destroyed.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // The request line has the form "GET /noticias HTTP/1.1", so the second word
                    // is the path. The headers after it are read and dropped.
                    const QList<QByteArray> linha = s->readLine().split(' ');
                    s->readAll();
                    // value() gives an empty path for a line without a second word, where an index
                    // would run out of range.
                    const QByteArray caminho = linha.value(1);
                    // Counting by path keeps any other request of the browser out of the figure a
                    // test reads.
                    pedidos[QString::fromLatin1(caminho)] += 1;
                    // mid(1) drops the leading slash, so "/Aluno" gets the title "Aluno" and a
                    // test can tell from the title which page has loaded.
                    const QByteArray corpo = "<html><head><title>" + caminho.mid(1)
                        + "</title></head><body><a href=\"/outra\">outra</a></body></html>";
                    // no-store makes a reload come back to the server, which the timer check
                    // needs: a page served from the cache would leave the count unchanged.
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\nContent-Length: "
                             + QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
                    // Closes only after the pending bytes are written, so the answer is not cut
                    // short.
                    s->disconnectFromHost();
                });
            }
        });
    }
    // The path must bring its own leading slash, since nothing is put between it and the port.
    QString endereco(const QString &caminho) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(caminho); }
    // Keys keep their case and their slash; read them with value(), which gives 0 for a path never
    // asked for and adds no entry.
    QHash<QString, int> pedidos;
};

// The engine starts in a process of its own: the first page of a test takes a while.
constexpr int kEsperaPagina = 60000;

// Returns each entry of the box as it stands, so an address listed twice would show twice.
QStringList itens(const QComboBox *c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

} // namespace

// There is no shared setup: a test that needs a database or a window builds its own, and
// destruction in reverse order takes the window down before the database and the server declared
// ahead of it.
class TesteAcessoWeb : public QObject
{
    Q_OBJECT
private slots:
    void enderecos_data();
    void enderecos();
    void navegadorEmbutido_data();
    void navegadorEmbutido();
    void paginasNoNavegadorDaJanela();
    void noticiasFora();
    void semNavegadorEmbutido();
    void paginaNoNavegadorDoComputador_data();
    void paginaNoNavegadorDoComputador();
    void menuSemJanelaComoRoot();
    void sobreETermos();
};

void TesteAcessoWeb::enderecos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("aberto"); // empty: refused
    // A missing scheme becomes https, and the letter case is kept because paths may depend on it.
    QTest::newRow("sem esquema, caixa mantida") << "Escola.Example/Noticias/Index.HTML" << "https://Escola.Example/Noticias/Index.HTML";
    QTest::newRow("http dado") << "http://intranet.escola.example/Pagina" << "http://intranet.escola.example/Pagina";
    QTest::newRow("https dado") << "https://webmail.escola.example/?User=Ana" << "https://webmail.escola.example/?User=Ana";
    QTest::newRow("esquema em maiúsculas") << "HTTP://ESCOLA.EXAMPLE/A" << "HTTP://ESCOLA.EXAMPLE/A";
    QTest::newRow("espaços em volta") << "  escola.example  " << "https://escola.example";
    // The text before the colon looks like a scheme here; the number after it marks a host with a
    // port, so https is put in front. The javascript and mailto rows below have the same shape
    // without a port and must be refused.
    QTest::newRow("host e porta") << "localhost:8080/Painel" << "https://localhost:8080/Painel";
    QTest::newRow("ip e porta") << "192.168.0.10:8080" << "https://192.168.0.10:8080";
    QTest::newRow("ftp recusado") << "ftp://arquivos.escola.example" << "";
    QTest::newRow("file recusado") << "file:///etc/passwd" << "";
    QTest::newRow("javascript recusado") << "javascript:alert(1)" << "";
    QTest::newRow("mailto recusado") << "mailto:secretaria@escola.example" << "";
    // Having the right scheme is not enough: without the two slashes no host is named.
    QTest::newRow("http sem barras recusado") << "http:escola.example" << "";
    QTest::newRow("sem host recusado") << "https://" << "";
    // Blanks around an address are dropped, so a field of blanks counts as empty.
    QTest::newRow("vazio") << "   " << "";
}

void TesteAcessoWeb::enderecos()
{
    QFETCH(QString, digitado);
    QFETCH(QString, aberto);
    QCOMPARE(TF_AcessoWeb::EnderecoWeb(digitado), aberto);
}

void TesteAcessoWeb::navegadorEmbutido_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<QByteArray>("semSandbox");
    QTest::addColumn<QByteArray>("opcoes");
    QTest::addColumn<bool>("embutido");
    QTest::newRow("usuário comum") << false << QByteArray() << QByteArray() << true;
    QTest::newRow("root com sandbox") << true << QByteArray() << QByteArray() << false;
    QTest::newRow("root, sandbox desligado") << true << QByteArray("1") << QByteArray() << true;
    // The variable has to be switched on: a value of 0 leaves the sandbox active, and root then
    // gets no embedded browser.
    QTest::newRow("root, variável em 0") << true << QByteArray("0") << QByteArray() << false;
    // The switch is found among other options, not only when it stands alone.
    QTest::newRow("root, --no-sandbox") << true << QByteArray() << QByteArray("--disable-gpu --no-sandbox") << true;
    // The option must match as a whole word; one that merely begins with the same letters does not
    // count.
    QTest::newRow("root, outra opção") << true << QByteArray() << QByteArray("--no-sandboxes") << false;
}

void TesteAcessoWeb::navegadorEmbutido()
{
    QFETCH(bool, root);
    QFETCH(QByteArray, semSandbox);
    QFETCH(QByteArray, opcoes);
    QFETCH(bool, embutido);
    // User, variable and options are passed in instead of being read from the process, so the root
    // rows also run for a common user.
    QCOMPARE(TF_AcessoWeb::NavegadorEmbutido(root, semSandbox, opcoes), embutido);
}

// The news page opens in the window's own browser when the window shows; webmail, typed
// addresses, back and forward, and the reload every ten minutes, all inside the window.
void TesteAcessoWeb::paginasNoNavegadorDaJanela()
{
    ServidorPaginas servidor;
    BancoTeste banco;
    // The addresses contain the port chosen by the system, so they can be stored only once the
    // server is listening.
    QVERIFY(banco.exec(QStringLiteral("update tempresa set PaginaNoticias = '%1', PaginaFTP = '%2'")
                           .arg(servidor.endereco(QStringLiteral("/noticias")), servidor.endereco(QStringLiteral("/correio")))));
    // Stays empty to the end if every page opens inside the window.
    PaginasAbertas noDesktop;
    Mensagens::Gravador msgs;
    TF_AcessoWeb janela(banco.nomeConexao());
    // Stops here where the engine may not run, since everything below uses the embedded browser.
    QVERIFY(janela.WebBrowser1);
    janela.show();
    // 600000 ms are the ten minutes between reloads.
    QCOMPARE(janela.Timer1->interval(), 600000);
    QVERIFY(janela.Timer1->isActive());
    // The title arrives with the page, so waiting for it shows that the page was really served and
    // loaded.
    QTRY_COMPARE_WITH_TIMEOUT(janela.WebBrowser1->title(), QStringLiteral("noticias"), kEsperaPagina);
    QCOMPARE(janela.ComboURL->currentText(), servidor.endereco(QStringLiteral("/noticias")));
    QTRY_COMPARE(janela.ProgressBar1->value(), 0);
    // The first page has nothing before it to go back to.
    QVERIFY(!janela.BtVoltar->isEnabled());

    QTest::mouseClick(janela.BtWebMail, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(janela.WebBrowser1->title(), QStringLiteral("correio"), kEsperaPagina);
    QCOMPARE(janela.ComboURL->currentText(), servidor.endereco(QStringLiteral("/correio")));
    // The history is updated apart from the title, so the button is waited for before it is
    // clicked.
    QTRY_VERIFY(janela.BtVoltar->isEnabled());
    QTest::mouseClick(janela.BtVoltar, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(janela.WebBrowser1->title(), QStringLiteral("noticias"), kEsperaPagina);
    QTRY_VERIFY(janela.BtAvancar->isEnabled());
    QCOMPARE(janela.ComboURL->currentText(), servidor.endereco(QStringLiteral("/noticias")));

    // an address typed and confirmed twice is listed once
    for (int i = 0; i < 2; ++i) {
        janela.ComboURL->setEditText(servidor.endereco(QStringLiteral("/Aluno")));
        QTest::mouseClick(janela.BtIr, Qt::LeftButton);
    }
    QTRY_COMPARE_WITH_TIMEOUT(janela.WebBrowser1->title(), QStringLiteral("Aluno"), kEsperaPagina);
    // The pages opened by the window itself and by the webmail button are not in the list; only
    // the typed address is.
    QCOMPARE(itens(janela.ComboURL), QStringList{servidor.endereco(QStringLiteral("/Aluno"))});
    QCOMPARE(janela.StatusPainel2->text(), servidor.endereco(QStringLiteral("/Aluno")));

    // a refused address loads nothing
    janela.ComboURL->setEditText(QStringLiteral("file:///etc/passwd"));
    // The slot is called directly, so the refusal and its message are there when it returns.
    janela.BtIrClick();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Endereço não aceito: use um endereço http:// ou https://.")});
    QCOMPARE(janela.WebBrowser1->title(), QStringLiteral("Aluno"));

    // the page shown is loaded again by the timer
    const int antes = servidor.pedidos.value(QStringLiteral("/Aluno"));
    // Fires the reload by hand instead of waiting ten minutes. The count is compared with the one
    // taken just before, because the visits above have already raised it.
    janela.Timer1Timer();
    QTRY_VERIFY_WITH_TIMEOUT(servidor.pedidos.value(QStringLiteral("/Aluno")) > antes, kEsperaPagina);
    QVERIFY(noDesktop.urls.isEmpty());
}

// A news page whose server is down leaves the browser empty, silently; with no news page named
// the timer loads nothing.
void TesteAcessoWeb::noticiasFora()
{
    // Listening and closing at once gives a port where nothing answers, so a connection to it is
    // refused.
    QTcpServer fora;
    QVERIFY(fora.listen(QHostAddress::LocalHost));
    const quint16 porta = fora.serverPort();
    fora.close();
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("update tempresa set PaginaNoticias = 'http://127.0.0.1:%1/Noticias'").arg(porta)));
    Mensagens::Gravador msgs;
    TF_AcessoWeb janela(banco.nomeConexao());
    janela.show();
    // Checked without waiting: the window must already have settled on no page when show()
    // returns.
    QVERIFY(janela.paginaAtual().isEmpty());
    QVERIFY(janela.WebBrowser1->url().isEmpty());
    QVERIFY(msgs.textos().isEmpty());

    // A second database with no news page named. In the test above the timer reloads a typed page
    // while a news page is named; here it must leave the browser alone.
    BancoTeste semNoticias;
    TF_AcessoWeb outra(semNoticias.nomeConexao());
    outra.show();
    outra.ComboURL->setEditText(QStringLiteral("http://127.0.0.1:%1/x").arg(porta));
    outra.BtIrClick();
    // Taken after the typed address, whatever that left in the browser, so the comparison shows
    // only what the timer changes.
    const QUrl antes = outra.WebBrowser1->url();
    outra.Timer1Timer();
    QCOMPARE(outra.WebBrowser1->url(), antes);
}

// Where the engine cannot run (root with its sandbox on), the pages go to the desktop's browser.
void TesteAcessoWeb::semNavegadorEmbutido()
{
    if (::geteuid() != 0)
        QSKIP("the engine runs for this user; the fallback is for root");
    const QByteArray semSandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // Restores the variable on every way out, because a failing check macro returns from the
    // function at once. Declared before the window, it is destroyed after it.
    struct Volta
    {
        QByteArray v;
        ~Volta() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", v); }
    } volta{semSandbox};

    // No page is served from here; a listening port is enough, since the page goes to the
    // recorder.
    QTcpServer servidor;
    QVERIFY(servidor.listen(QHostAddress::LocalHost));
    const QString noticias = QStringLiteral("http://127.0.0.1:%1/Noticias").arg(servidor.serverPort());
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("update tempresa set PaginaNoticias = '%1', PaginaFTP = 'Mail.Escola.Example/Entrada'").arg(noticias)));
    PaginasAbertas abertas;
    Mensagens::Gravador msgs;
    TF_AcessoWeb janela(banco.nomeConexao());
    QVERIFY(!janela.WebBrowser1);
    janela.show();
    QVERIFY(!janela.ProgressBar1->isVisible()); // the desktop's browser shows its own
    // Showing the window is enough to open the news page, and it is opened once.
    QCOMPARE(abertas.urls, QList<QUrl>{QUrl(noticias)});
    // There is no history and no loading to control when the page is in another program.
    for (QPushButton *b : {janela.BtVoltar, janela.BtAvancar, janela.BtParar})
        QVERIFY(!b->isEnabled());

    QTest::mouseClick(janela.BtWebMail, Qt::LeftButton);
    // An address stored without a scheme is completed like a typed one. QUrl puts the host in
    // lower case on both sides, so it is the text check below that pins the letter case.
    QCOMPARE(abertas.urls.last(), QUrl(QStringLiteral("https://Mail.Escola.Example/Entrada")));
    QCOMPARE(janela.ComboURL->currentText(), QStringLiteral("https://Mail.Escola.Example/Entrada"));
    janela.ComboURL->setFocus();
    janela.ComboURL->setEditText(QStringLiteral("Portal.Example/Aluno"));
    // Return in the field opens the address just as the button does, and then moves the focus out
    // of the field.
    QTest::keyClick(janela.ComboURL->lineEdit(), Qt::Key_Return);
    QCOMPARE(abertas.urls.last(), QUrl(QStringLiteral("https://Portal.Example/Aluno")));
    QVERIFY(!janela.ComboURL->lineEdit()->hasFocus());

    // the reload every ten minutes opens the page shown again
    const qsizetype antes = abertas.urls.size();
    janela.Timer1Timer();
    // Exactly one more: the timer opens the page shown last and does not add the news page to it.
    QCOMPARE(abertas.urls.size(), antes + 1);
    QCOMPARE(abertas.urls.last(), QUrl(QStringLiteral("https://Portal.Example/Aluno")));
    QVERIFY(msgs.textos().isEmpty());
}

// Where the embedded browser cannot run, the school's page goes to the desktop's browser in
// place of the window: the news page first, then the webmail, then the installation's search
// page; the user is told what was opened, or why nothing was.
void TesteAcessoWeb::paginaNoNavegadorDoComputador_data()
{
    QTest::addColumn<QString>("noticias");
    QTest::addColumn<QString>("webmail");
    QTest::addColumn<QString>("busca");
    QTest::addColumn<bool>("navegadorAbre");
    QTest::addColumn<QString>("aberta");   // empty: nothing handed to the browser
    QTest::addColumn<QString>("mensagem");
    const QString semPagina = QStringLiteral("Nenhuma página para abrir: informe a página de notícias ou o WebMail no "
                                             "cadastro da escola.");
    QTest::newRow("notícias primeiro") << "Escola.Example/Noticias" << "mail.escola.example" << "busca.example" << true
                                       << "https://Escola.Example/Noticias"
                                       << "A página https://Escola.Example/Noticias foi aberta no navegador do computador.";
    // Blanks count as no news page, so the search moves on to the webmail.
    QTest::newRow("sem notícias: webmail") << "  " << "http://mail.escola.example/Entrada" << "busca.example" << true
                                           << "http://mail.escola.example/Entrada"
                                           << "A página http://mail.escola.example/Entrada foi aberta no navegador do computador.";
    // A refused address is passed over in the same way, and the user is told only about the page
    // that was opened.
    QTest::newRow("notícias recusada: webmail") << "file:///etc/passwd" << "mail.escola.example" << "" << true
                                                << "https://mail.escola.example"
                                                << "A página https://mail.escola.example foi aberta no navegador do computador.";
    QTest::newRow("só a busca") << "" << "" << "https://busca.example/" << true << "https://busca.example/"
                                << "A página https://busca.example/ foi aberta no navegador do computador.";
    QTest::newRow("nada cadastrado") << "" << "" << "" << true << "" << semPagina;
    // The browser is still asked for the page, so the address is expected even though the call
    // reports failure.
    QTest::newRow("navegador não abre") << "escola.example" << "" << "" << false << "https://escola.example"
                                        << "Não foi possível abrir o navegador do computador para https://escola.example.";
}

void TesteAcessoWeb::paginaNoNavegadorDoComputador()
{
    QFETCH(QString, noticias);
    QFETCH(QString, webmail);
    QFETCH(QString, busca);
    QFETCH(bool, navegadorAbre);
    QFETCH(QString, aberta);
    QFETCH(QString, mensagem);
    PastaProgramaTeste pasta;
    // The search page comes from the installation's settings and not from the database, so the
    // file has to be in the program folder before the call.
    escreveIni(pasta.caminho(QStringLiteral("padroes.ini")), QStringLiteral("Instalacao"), QStringLiteral("PaginaBusca"), busca);
    BancoTeste banco;
    QSqlQuery q(banco.db());
    // Bound values let the addresses of the rows go in without quoting.
    q.prepare(QStringLiteral("update tempresa set PaginaNoticias = :n, PaginaFTP = :w"));
    q.bindValue(QStringLiteral(":n"), noticias);
    q.bindValue(QStringLiteral(":w"), webmail);
    QVERIFY(q.exec());
    QList<QUrl> pedidas;
    // Captures local variables by reference, so it must not outlive this function.
    TF_AcessoWeb::defineAbridor([&](const QUrl &u) {
        pedidas << u;
        return navegadorAbre;
    });
    Mensagens::Gravador msgs;
    const bool abriu = TF_AcessoWeb::AbreNoNavegadorDoComputador(banco.nomeConexao());
    // Taken out before the checks: a failing one returns at once and would leave the opener
    // pointing at locals that are gone.
    TF_AcessoWeb::defineAbridor({});
    // True needs both a page to open and a browser that opened it.
    QCOMPARE(abriu, navegadorAbre && !aberta.isEmpty());
    // At most one page is asked for, even when several are stored.
    QCOMPARE(pedidas, aberta.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(aberta)});
    QCOMPARE(msgs.textos(), QStringList{mensagem});
}

// The menu entry run as root with the engine's sandbox on: the page opens in the desktop's
// browser and no window is left on the screen.
void TesteAcessoWeb::menuSemJanelaComoRoot()
{
    if (::geteuid() != 0)
        QSKIP("the engine runs for this user; the desktop's browser stands in for root");
    const QByteArray semSandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // Also empties the window registry filled below, so that later tests do not find these
    // entries.
    struct Volta
    {
        QByteArray v;
        ~Volta()
        {
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", v);
            RegistroJanelas::limpa();
        }
    } volta{semSandbox};
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("update tempresa set PaginaNoticias = 'Escola.Example/Noticias'")));
    // The window is opened by its name with no connection passed, so the test database is made
    // available under the program's own connection name.
    banco.outraConexao(TJanela::conexaoPrograma());
    RegistraJanelasCore();
    PaginasAbertas abertas;
    Mensagens::Gravador msgs;
    QWidget pai;
    // No window comes back, although the page was opened: the page takes the place of the window.
    QVERIFY(!RegistroJanelas::abre(QStringLiteral("TF_AcessoWeb"), &pai));
    QCOMPARE(abertas.urls, QList<QUrl>{QUrl(QStringLiteral("https://Escola.Example/Noticias"))});
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("A página https://Escola.Example/Noticias foi aberta no navegador do computador.")});
    QVERIFY(!RegistroJanelas::aberta(QStringLiteral("TF_AcessoWeb")));
    // A hidden window left under the parent would escape the visibility check below, so the
    // children are searched too.
    QVERIFY(pai.findChildren<TF_AcessoWeb *>().isEmpty());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->windowTitle()));
}

void TesteAcessoWeb::sobreETermos()
{
    TF_Sobre *sobre = MostraSobre();
    QVERIFY(sobre->isVisible());
    // Seven lines means six line breaks in the text.
    QCOMPARE(sobre->MemoDescricao->toPlainText().split(u'\n').size(), 7);
    QVERIFY(sobre->MemoDescricao->isReadOnly());

    QTest::mouseClick(sobre->BtTermos, Qt::LeftButton);
    // QPointer turns null when the window is deleted, which is how the test sees it go without
    // touching freed memory.
    QPointer<TF_Termos> termos = F_Termos;
    QVERIFY(termos && termos->isVisible());
    QTest::keyClick(termos, Qt::Key_Escape);
    // Waited for, because the deletion may come only when events are processed.
    QTRY_VERIFY(termos.isNull()); // frees itself

    // Unlike the terms, this window is only hidden by Escape, so its pointer stays valid and is
    // used again below.
    QTest::keyClick(sobre, Qt::Key_Escape);
    QVERIFY(!sobre->isVisible());
    QCOMPARE(MostraSobre(), sobre); // kept for the next opening
    QVERIFY(sobre->isVisible());
    QTest::mouseClick(sobre->BtFechar, Qt::LeftButton);
    QVERIFY(!sobre->isVisible());
    // Closing never frees it, so the test does, and checks that the global pointer is cleared;
    // otherwise the next MostraSobre() could return a deleted window.
    delete sobre;
    QVERIFY(F_Sobre == nullptr);
}

QTEST_MAIN(TesteAcessoWeb)
#include "tst_acessoweb.moc"
