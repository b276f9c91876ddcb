/*
 * Turns what the user types or the school record holds into an http or https address and opens it,
 * in the embedded web view or through the desktop's browser. An address passes EnderecoWeb before
 * it first reaches abre, which writes it to the bars and then hands it over. WebBrowser1 is the
 * switch between the two modes: the constructor decides it once, and null sends abre and the timer
 * down the desktop path. m_ultimoConfirmado holds the bar text already acted on; mostraEndereco
 * sets it along with m_paginaAtual, so the window's own changes to the bar do not count as typing.
 * The news and webmail addresses are read when the window is shown, so their buttons do nothing
 * before that.
 */
#include "AcessoWeb.h"

#include "IniFile.h"
#include "Mensagens.h"
#include "Pasta.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace {

const QString kRecusado = QStringLiteral("Endereço não aceito: use um endereço http:// ou https://.");

// The hook is a function-local static, built on the first call, so defineAbridor works at any
// moment, even during static initialisation. It is one value for the whole process, and an empty
// function means the default opener.
TF_AcessoWeb::Abridor &abridor()
{
    static TF_AcessoWeb::Abridor a;
    return a;
}

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

} // namespace

QString TF_AcessoWeb::EnderecoWeb(const QString &digitado)
{
    const QString texto = digitado.trimmed();
    if (texto.isEmpty())
        return QString();

    // "name:" at the start is a scheme, unless what follows the colon is a port number.
    static const QRegularExpression esquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"));
    // Tells "host:port" from a scheme. In "escola.br:8080/x" the part after the colon is "8080/x",
    // digits and then a slash, so "escola.br" is a host. In "mailto:a@b" it is not a number, so
    // "mailto" is a scheme and is refused below.
    static const QRegularExpression porta(QStringLiteral("^\\d+([/?#].*)?$"));
    QString endereco;
    const QRegularExpressionMatch m = esquema.match(texto);
    if (m.hasMatch() && !porta.match(m.captured(2)).hasMatch()) {
        const QString nome = m.captured(1).toLower();
        if ((nome != QLatin1String("http") && nome != QLatin1String("https")) || !m.captured(2).startsWith(QLatin1String("//")))
            return QString();
        endereco = texto;
    } else {
        endereco = QStringLiteral("https://") + texto;
    }

    const QUrl url(endereco);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    return endereco;
}

void TF_AcessoWeb::defineAbridor(Abridor a) { abridor() = std::move(a); }

bool TF_AcessoWeb::NavegadorEmbutido(bool root, const QByteArray &semSandbox, const QByteArray &opcoesChromium)
{
    // The arguments stand in for the process state, so the rule can be exercised without being
    // root. Any user other than root gets the embedded browser whatever the two settings say.
    if (!root)
        return true;
    // A sandbox variable of "0" counts as not set. The option must be a whole word between spaces:
    // "--no-sandbox" inside a longer option does not match.
    return (!semSandbox.isEmpty() && semSandbox != "0") || opcoesChromium.split(' ').contains("--no-sandbox");
}

bool TF_AcessoWeb::NavegadorEmbutido()
{
    return NavegadorEmbutido(::geteuid() == 0, qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
                             qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
}

QString TF_AcessoWeb::paginaDeBusca()
{
    // Read from the ini file at each call and not kept in the window; the callers pass the result
    // through EnderecoWeb like any other address.
    return leIni(Pasta::noPrograma(QStringLiteral("padroes.ini")), QStringLiteral("Instalacao"), QStringLiteral("PaginaBusca"));
}

bool TF_AcessoWeb::abreNoComputador(const QUrl &url)
{
    return abridor() ? abridor()(url) : QDesktopServices::openUrl(url);
}

bool TF_AcessoWeb::AbreNoNavegadorDoComputador(const QString &conexao, QWidget *pai)
{
    QString noticias, webmail;
    // The false argument keeps Qt from opening the connection here. If the query fails or the
    // table has no row, both addresses stay empty and the search page is the only candidate left.
    QSqlQuery q(QSqlDatabase::database(conexao, false));
    if (q.exec(QStringLiteral("select PaginaNoticias, PaginaFTP from tempresa order by Codigo limit 1")) && q.next()) {
        noticias = q.value(0).toString();
        webmail = q.value(1).toString();
    }
    QString endereco;
    // The order is the preference. An address that EnderecoWeb refuses is passed over like an
    // empty one, so a malformed news page falls through to the webmail.
    for (const QString &pagina : {noticias, webmail, paginaDeBusca()}) {
        endereco = EnderecoWeb(pagina);
        if (!endereco.isEmpty())
            break;
    }
    if (endereco.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Nenhuma página para abrir: informe a página de notícias ou o WebMail no cadastro da escola."),
                         pai);
        return false;
    }
    if (!abreNoComputador(QUrl(endereco))) {
        Mensagens::avisa(QStringLiteral("Não foi possível abrir o navegador do computador para ") + endereco + u'.', pai);
        return false;
    }
    Mensagens::informa(QStringLiteral("A página ") + endereco + QStringLiteral(" foi aberta no navegador do computador."), pai);
    return true;
}

// Tests only that the server accepts a connection; no page is requested. The call blocks its
// thread until the connection is made, fails or the limit runs out.
bool TF_AcessoWeb::EnderecoAlcancavel(const QUrl &url, int limiteMs)
{
    if (url.host().isEmpty())
        return false;
    QTcpSocket s;
    s.connectToHost(url.host(), quint16(url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80)));
    const bool certo = s.waitForConnected(limiteMs);
    s.abort();
    return certo;
}

TF_AcessoWeb::TF_AcessoWeb(const QString &conexao, QWidget *pai) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_AcessoWeb"));
    // Closing deletes the object, so the window must be created with new, and a pointer kept to it
    // dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Navegador Web"));

    auto *geral = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    BtVoltar = botao(QStringLiteral("BtVoltar"), QStringLiteral("<"), this);
    BtAvancar = botao(QStringLiteral("BtAvancar"), QStringLiteral(">"), this);
    BtParar = botao(QStringLiteral("BtParar"), QStringLiteral("X"), this);
    // These buttons show a bare symbol, so the tooltip and the accessible name carry the meaning.
    // The names go through fromUtf8 because "Avançar" is not ASCII.
    for (auto [b, nome] : {std::pair{BtVoltar, "Voltar"}, std::pair{BtAvancar, "Avançar"}, std::pair{BtParar, "Parar"}}) {
        b->setToolTip(QString::fromUtf8(nome));
        b->setAccessibleName(QString::fromUtf8(nome));
        b->setEnabled(false);   // enabled as the browser has a page to go back or forward to, or one loading
    }
    auto *rotulo = new QLabel(QStringLiteral("URL"), this);
    ComboURL = new QComboBox(this);
    ComboURL->setObjectName(QStringLiteral("ComboURL"));
    ComboURL->setEditable(true);
    // Enter must not put the raw text in the list: BtIrClick adds addresses itself, in their
    // accepted form and without duplicates.
    ComboURL->setInsertPolicy(QComboBox::NoInsert);
    rotulo->setBuddy(ComboURL);
    BtIr = botao(QStringLiteral("BtIr"), QStringLiteral("Ir"), this);
    BtBusca = botao(QStringLiteral("BtBusca"), QStringLiteral("Pesquisa"), this);
    BtNoticias = botao(QStringLiteral("BtNoticias"), QStringLiteral("Página de notícias"), this);
    BtWebMail = botao(QStringLiteral("BtWebMail"), QStringLiteral("WebMail"), this);
    // The list type is spelled out because buttons and a label are mixed, and the compiler cannot
    // deduce one common pointer type from them.
    for (QWidget *w : std::initializer_list<QWidget *>{BtVoltar, BtAvancar, BtParar, rotulo})
        barra->addWidget(w);
    barra->addWidget(ComboURL, 1);
    for (QPushButton *b : {BtIr, BtBusca, BtNoticias, BtWebMail})
        barra->addWidget(b);
    geral->addLayout(barra);

    // The check must come before the view is created, since creating it is what starts the engine.
    // In the other branch WebBrowser1 stays null, and the rest of the class tests that pointer
    // instead of asking again.
    if (NavegadorEmbutido()) {
        WebBrowser1 = new QWebEngineView(this);
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        WebBrowser1->setAccessibleName(QStringLiteral("Página"));
        geral->addWidget(WebBrowser1, 1);
        montaNavegador();
        resize(1000, 700);
    } else {
        auto *aviso = new QLabel(QStringLiteral("As páginas são abertas no navegador do computador."), this);
        aviso->setObjectName(QStringLiteral("LabelNavegador"));
        geral->addWidget(aviso, 1);
        resize(800, 160);
    }

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // the desktop's browser shows its own progress
    ProgressBar1->setVisible(WebBrowser1 != nullptr);
    geral->addWidget(ProgressBar1);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    StatusPainel1 = new QLabel(this);
    StatusPainel2 = new QLabel(this);
    StatusPainel1->setObjectName(QStringLiteral("StatusPainel1"));
    StatusPainel2->setObjectName(QStringLiteral("StatusPainel2"));
    status->addWidget(StatusPainel1);
    status->addWidget(StatusPainel2, 1);
    geral->addWidget(status);

    // Ten minutes between ticks, counted from construction and not from the first page. Ticks that
    // come while no page has been shown are ignored in Timer1Timer.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(600000);
    connect(Timer1, &QTimer::timeout, this, &TF_AcessoWeb::Timer1Timer);
    Timer1->start();

    connect(BtIr, &QPushButton::clicked, this, &TF_AcessoWeb::BtIrClick);
    connect(BtBusca, &QPushButton::clicked, this, &TF_AcessoWeb::BtBuscaClick);
    connect(BtNoticias, &QPushButton::clicked, this, &TF_AcessoWeb::BtNoticiasClick);
    connect(BtWebMail, &QPushButton::clicked, this, &TF_AcessoWeb::BtWebMailClick);
    // Enter confirms the address (and moves on, as everywhere); leaving the bar confirms it too, once.
    connect(ComboURL->lineEdit(), &QLineEdit::returnPressed, this, &TF_AcessoWeb::confirmaEndereco);
    ComboURL->lineEdit()->installEventFilter(this);
}

// Needs WebBrowser1 to exist; the constructor calls it once, in the embedded branch only. The
// handlers set up here keep the bar and the navigation buttons in step with moves made inside the
// page, such as a followed link or a redirect.
void TF_AcessoWeb::montaNavegador()
{
    connect(BtVoltar, &QPushButton::clicked, WebBrowser1, &QWebEngineView::back);
    connect(BtAvancar, &QPushButton::clicked, WebBrowser1, &QWebEngineView::forward);
    connect(BtParar, &QPushButton::clicked, WebBrowser1, &QWebEngineView::stop);
    // the address the browser is about to open shows in the address bar
    connect(WebBrowser1, &QWebEngineView::urlChanged, this, [this](const QUrl &url) {
        // An empty address would wipe the bar and m_paginaAtual, and with them the page the timer
        // reloads.
        if (url.isEmpty())
            return;
        mostraEndereco(url.toString());
        atualizaNavegacao();
    });
    connect(WebBrowser1, &QWebEngineView::loadStarted, this, [this] { BtParar->setEnabled(true); });
    connect(WebBrowser1, &QWebEngineView::loadProgress, ProgressBar1, &QProgressBar::setValue);
    // The success flag of the signal is left out on purpose of the handler: a load that failed or
    // was stopped must disable the stop button too.
    connect(WebBrowser1, &QWebEngineView::loadFinished, this, [this] {
        ProgressBar1->setValue(0);
        BtParar->setEnabled(false);
        atualizaNavegacao();
    });
    // The signal comes with an empty text when the pointer leaves a link; the status bar then goes
    // back to the page shown.
    connect(WebBrowser1->page(), &QWebEnginePage::linkHovered, this,
            [this](const QString &link) { StatusPainel2->setText(link.isEmpty() ? m_paginaAtual : link); });
}

// Uses WebBrowser1 without a test, which holds because its callers are handlers connected in
// montaNavegador. Do not call it from code shared with the desktop mode.
void TF_AcessoWeb::atualizaNavegacao()
{
    BtVoltar->setEnabled(WebBrowser1->history()->canGoBack());
    BtAvancar->setEnabled(WebBrowser1->history()->canGoForward());
}

// The event is only observed and still goes to the base class, so the line edit handles its focus
// as usual.
bool TF_AcessoWeb::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == ComboURL->lineEdit() && e->type() == QEvent::FocusOut)
        confirmaEndereco();
    return TJanela::eventFilter(alvo, e);
}

// Takes the school record with the lowest Codigo. If the query fails, the addresses keep the
// values they had. Only this automatic opening tests the server first, for up to the default 3
// seconds; the news button opens the page without that test.
void TF_AcessoWeb::aoMostrar()
{
    QSqlQuery q(db());
    if (q.exec(QStringLiteral("select PaginaNoticias, PaginaFTP from tempresa order by Codigo limit 1")) && q.next()) {
        m_noticias = q.value(0).toString().trimmed();
        m_webmail = q.value(1).toString().trimmed();
    }
    // A news page whose server cannot be reached leaves the window as it is, silently.
    const QString noticias = EnderecoWeb(m_noticias);
    if (!noticias.isEmpty() && EnderecoAlcancavel(QUrl(noticias)))
        abre(noticias);
}

// Enter and the focus filter both arrive here, and the comparison lets one text through once. An
// untouched empty bar equals the initial empty value, so nothing happens. The Go button calls
// BtIrClick directly and can therefore open the same address again.
void TF_AcessoWeb::confirmaEndereco()
{
    if (ComboURL->currentText() == m_ultimoConfirmado)
        return;
    BtIrClick();
}

void TF_AcessoWeb::BtIrClick()
{
    const QString texto = ComboURL->currentText();
    // Recorded before any check, so a refused text counts as handled too: confirming it again
    // unchanged does not repeat the warning.
    m_ultimoConfirmado = texto;
    if (texto.trimmed().isEmpty())
        return;
    const QString endereco = EnderecoWeb(texto);
    if (endereco.isEmpty()) {
        Mensagens::avisa(kRecusado, this);
        return;
    }
    if (ComboURL->findText(endereco, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        ComboURL->addItem(endereco);
    abre(endereco);
}

// False means nothing was opened. An empty address is never reported, even with avisaRecusa set,
// so a button whose page is not filled in stays silent.
bool TF_AcessoWeb::abreEndereco(const QString &texto, bool avisaRecusa)
{
    const QString endereco = EnderecoWeb(texto);
    if (endereco.isEmpty()) {
        if (avisaRecusa && !texto.trimmed().isEmpty())
            Mensagens::avisa(kRecusado, this);
        return false;
    }
    abre(endereco);
    return true;
}

void TF_AcessoWeb::BtNoticiasClick() { abreEndereco(m_noticias, true); }
void TF_AcessoWeb::BtWebMailClick() { abreEndereco(m_webmail, true); }

void TF_AcessoWeb::BtBuscaClick()
{
    abreEndereco(paginaDeBusca(), true);
}

void TF_AcessoWeb::Timer1Timer()
{
    // Both are needed: a news page named in the record and some page already shown. What is
    // reloaded is the page shown, whichever it is, and not the news page.
    if (m_noticias.isEmpty() || m_paginaAtual.isEmpty())
        return;
    if (WebBrowser1)
        WebBrowser1->reload();
    else
        abre(m_paginaAtual);
}

// Setting m_ultimoConfirmado to the same text matters: without it, an address written by a
// redirect would look newly typed and be opened again at the next confirmation.
void TF_AcessoWeb::mostraEndereco(const QString &endereco)
{
    m_paginaAtual = endereco;
    ComboURL->setEditText(endereco);
    m_ultimoConfirmado = endereco;
    StatusPainel2->setText(endereco);
}

// Expects an address already accepted by EnderecoWeb and does not check it again. The bars are
// written first, so they show the address even when opening it fails.
void TF_AcessoWeb::abre(const QString &texto)
{
    const QUrl url(texto);
    mostraEndereco(texto);
    if (WebBrowser1) {
        WebBrowser1->setUrl(url);
        return;
    }
    // Runs after mostraEndereco so that the failure replaces the address in the status bar; in the
    // opposite order the message would be overwritten at once. m_paginaAtual keeps the address
    // either way.
    if (!abreNoComputador(url))
        StatusPainel2->setText(QStringLiteral("Não foi possível abrir o navegador: ") + texto);
    ProgressBar1->setValue(0);
}
