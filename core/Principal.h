#pragma once
#include <QHash>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QStringList>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QTimer;
class QToolButton;
class TF_Inicio;

// The main window: menus and toolbar that open the windows of every feature (through
// RegistroJanelas), the notice board, the working-year panel and the status bar; it owns the
// main connection "ADConnection" and runs the start-up and the shut-down.
class TF_Principal : public QMainWindow
{
    Q_OBJECT
public:
    explicit TF_Principal(QWidget *pai = nullptr);
    ~TF_Principal() override;

    static QString nomeConexao() { return QStringLiteral("ADConnection"); }
    QSqlDatabase ADConnection() const;

    // Start-up, run once the window is shown. False when the run must end here (the reason was
    // already shown); the caller then closes the window.
    bool inicia();

    // False when Pele.ini cannot be read or names no usable server or port (message shown).
    bool MudaPele();
    bool AbreBase();
    void FechaBase();
    void CarregaMensagens();
    void Arquivo1Click();
    // Menus and toolbar as the user's type allows (DireitosPrincipal).
    void AplicaDireitosUsuario();
    void Timer1Timer();
    void ListBox3DblClick(int linha); // linha: 1 for the first row
    void SpeedButton1Click();         // "<<"
    void SpeedButton2Click();         // ">>"
    void Bt9Click();                  // toolbar "Encerrar"
    void Sair1Click();                // menu "Sair"
    // After the school record closed: status panel, photo folder, logos' size and header.
    void RecarregaEmpresa();
    // After the settings closed: the working year shown and its settings loaded.
    void RecarregaAno();
    void TrazParaFrente();
    // Background picture of the main window for this run (the settings window's picture list).
    void MostraImagemFundo(const QString &arquivo);
    // Size of the two school logos of the header, in pixels.
    void TamanhoLogos(int altura, int largura);

    // True once something asked the program to end.
    bool encerrando() const { return m_encerrar; }

    // The menu entry at a path of captions, top menu first ({"Cadastros", "Alunos", "Alunos"}),
    // the top menus by their caption alone; the toolbar button and its slot by caption.
    QAction *acao(const QStringList &caminho) const;
    QToolButton *botao(const QString &texto) const;
    QWidget *slotBotao(const QString &texto) const;
    // Every window class and routine the menus and toolbar use.
    QStringList classesUsadas() const;
    QString textoPainel(int painel) const;
    QListWidget *quadroAvisos() const { return m_avisos; }
    QTimer *timer() const { return m_timer; }
    QString anoMostrado() const;

    // Enables the entries whose windows are registered (after registrations change).
    void atualizaDisponiveis();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    struct Botao
    {
        QString texto;
        QString abre;
        QToolButton *botao = nullptr;
        QWidget *slot = nullptr;
        bool direito = false; // the user's rights to the button (none before the first login)
    };

    void montaMenus();
    void montaBarra();
    void montaCorpo();
    void montaStatus();
    void executa(const QString &abre);
    bool disponivel(const QString &abre) const;
    void habilita(QAction *a, bool sim);
    void habilitaBotao(const QString &texto, bool sim);
    void mostraBotao(const QString &texto, bool sim);
    QMenu *menuTopo(const QString &texto) const;
    void carregaCabecalho();
    void mostraAno(int ano);
    void FormClose();
    void encerraPrograma();

    QHash<QString, QMenu *> m_menus;            // top menus by caption
    QHash<QAction *, QString> m_abre;           // what each entry opens or runs
    QHash<QAction *, bool> m_direito;           // the user's rights to each entry (default: yes)
    QList<Botao> m_botoes;
    QAction *m_sair = nullptr;
    QWidget *m_topo = nullptr;
    QListWidget *m_avisos = nullptr;
    QLabel *m_ano = nullptr;
    QLabel *m_fundo = nullptr;
    QProgressBar *m_progresso = nullptr;
    QList<QLabel *> m_paineis;
    QHash<QString, QLabel *> m_cabecalho;
    QTimer *m_timer = nullptr;
    int m_senhaConf = 0;   // this workstation's copy of tconf.Senha (the login switch)
    bool m_iniciando = false;
    bool m_encerrar = false;
    bool m_fechado = false;
};

extern TF_Principal *F_Principal;

// Program entry after QApplication: splash, main window (15), data modules (45, 65, 75, 100).
TF_Principal *CriaJanelaPrincipal(TF_Inicio *splash);

// The program's answers to the data layer: a dataset that cannot be opened shows the database's
// message (never an empty list as if the table had no rows); a connection made again after the
// server fell is told once, after the statement that found it.
void InstalaAvisosBanco();
