#pragma once
#include "Janela.h"

#include <QString>
#include <QUrl>

#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWebEngineView;

// The web page window ("Navegador Web"): the school's news page, its webmail and typed
// addresses open in the browser embedded in the window (Qt WebEngine). Where the engine
// cannot run (a program run as root with the engine's sandbox on) the menu entry opens no
// window: the school's page goes to the desktop's web browser (AbreNoNavegadorDoComputador).
// A window made all the same there hands its pages to the desktop's browser, with back,
// forward and stop disabled and no progress bar. Not modal; released when closed.
class TF_AcessoWeb : public TJanela
{
    Q_OBJECT
public:
    explicit TF_AcessoWeb(const QString &conexao = TJanela::conexaoPrograma(), QWidget *pai = nullptr);

    // A typed address as it is opened: trimmed, case kept; "http://" and "https://" are taken
    // as given, "https://" is put in front when no scheme is present ("host:port" counts as
    // no scheme). Another scheme, or an address without a host, is refused: empty result.
    static QString EnderecoWeb(const QString &digitado);

    // True when the embedded browser can run in this process. The engine refuses to start as
    // root with its sandbox on (QTWEBENGINE_DISABLE_SANDBOX, or --no-sandbox in
    // QTWEBENGINE_CHROMIUM_FLAGS, turn it off) and would end the program.
    static bool NavegadorEmbutido();
    static bool NavegadorEmbutido(bool root, const QByteArray &semSandbox, const QByteArray &opcoesChromium);

    // Hands a page to the desktop's browser when the embedded one cannot run. Tests set their
    // own (an empty function restores the default).
    using Abridor = std::function<bool(const QUrl &)>;
    static void defineAbridor(Abridor abridor);

    // In place of the window where the embedded browser cannot run: the school's news page, else
    // its webmail, else the search page of the installation, opens in the desktop's browser and
    // the user is told which (or that none is set, or that the browser could not be opened).
    // True when a page was handed to the browser.
    static bool AbreNoNavegadorDoComputador(const QString &conexao, QWidget *pai = nullptr);

    // True when a TCP connection to the address's host and port can be made within the limit.
    static bool EnderecoAlcancavel(const QUrl &url, int limiteMs = 3000);

    // Go: the address of the bar as EnderecoWeb gives it; a refused one is reported.
    void BtIrClick();
    void BtNoticiasClick();
    void BtWebMailClick();
    void BtBuscaClick();
    // Every 600000 ms: when the school names a news page, the page shown is loaded again.
    void Timer1Timer();

    const QString &paginaAtual() const { return m_paginaAtual; }
    const QString &paginaNoticias() const { return m_noticias; }
    const QString &paginaWebMail() const { return m_webmail; }

    QWebEngineView *WebBrowser1 = nullptr;   // null where the engine cannot run
    QComboBox *ComboURL = nullptr;
    QPushButton *BtVoltar = nullptr;
    QPushButton *BtAvancar = nullptr;
    QPushButton *BtParar = nullptr;
    QPushButton *BtIr = nullptr;
    QPushButton *BtBusca = nullptr;
    QPushButton *BtNoticias = nullptr;
    QPushButton *BtWebMail = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *StatusPainel1 = nullptr;
    QLabel *StatusPainel2 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void aoMostrar() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    void confirmaEndereco();
    // Opens an address (typed or from the school record) when it is accepted.
    bool abreEndereco(const QString &texto, bool avisaRecusa);
    // The address bar and the status bar show the address as it is written.
    void abre(const QString &endereco);
    void montaNavegador();
    static QString paginaDeBusca();
    // The page handed to the desktop's browser: true when the browser took it.
    static bool abreNoComputador(const QUrl &url);
    void mostraEndereco(const QString &endereco);
    void atualizaNavegacao();

    QString m_noticias;
    QString m_webmail;
    QString m_ultimoConfirmado;
    QString m_paginaAtual;
};
