#pragma once
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <memory>

class LoteRelatorios;
class QPrintPreviewDialog;
class Relatorio;

// The base of every window that is not a register (a register is a TF_Cadastro): printed lists,
// choosers, entry grids, routines. A window built on it adds only what is its own; the base
// gives, the same in every window:
//
//  - its connection (the program's, unless a test gives its own) and db();
//  - the one Enter rule of the programs (platform/Teclas.h): Enter moves to the next control and
//    presses a focused push or tool button; it never toggles a check box or a radio button (it
//    moves on from them); a grid keeps its Enter (its row's action, the commit of its editor);
//    a multi-line text keeps its line break. Escape closes the window;
//  - every input without a name of its own named for screen readers by its label each time the
//    window shows (NomesAcessiveis);
//  - aoMostrar(): what the window does each time the program shows it (fills the year, reads
//    its lists), in place of a first-show flag or a look at the show event;
//  - the preview of what it prints, shown beside it without blocking it (mostraPrevia): the
//    last one is at hand (previa, impresso), and a preview goes when it is closed or when its
//    window goes;
//  - the long-run guard: while a run of the window is under way (an ExecucaoLonga it started,
//    with the wait window, or an Execucao of the window) the window does not close (Fechar,
//    Escape, the title bar), and a second run is not started;
//  - read-only for a viewer (user type "V"): the controls given to controlesDeAlteracao stay
//    disabled whatever the window does with them, and podeAlterar() says why and refuses.
//
// A window of the attendance subsystem, say:
//
//   class TF_Chamada : public TJanela
//   {
//   public:
//       explicit TF_Chamada(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma())
//           : TJanela(pai, conexao)
//       {
//           setObjectName(QStringLiteral("TF_Chamada"));
//           setWindowTitle(QStringLiteral("Chamada"));
//           ...                                  // its controls, BtGravar and BtImprimir among them
//           controlesDeAlteracao({BtGravar});
//           connect(BtGravar, &QPushButton::clicked, this, &TF_Chamada::grava);
//           connect(BtImprimir, &QPushButton::clicked, this,
//                   [this] { mostraPrevia(ListaChamada(db(), turma(), data())); });
//       }
//
//   protected:
//       void aoMostrar() override { leTurmasDoAno(db(), Contexto().AnoBase); }
//       void grava()
//       {
//           if (!podeAlterar())
//               return;
//           // the wait window; the window stays open until the save ends
//           ExecucaoLonga execucao(QStringLiteral("TF_Chamada"), this, {BtGravar, BtFechar});
//           if (!execucao.iniciada())
//               return;
//           GravaChamada(db(), ..., execucao.progresso());
//       }
//   };
//
// A window made through RegistroJanelas is also fitted to the screen and has its grids prepared
// (Tela::preparaJanela); the rules above hold for a window made directly as well (tests).
class TJanela : public QDialog
{
    Q_OBJECT
public:
    // The connection of the program (the main window's).
    static QString conexaoPrograma() { return QStringLiteral("ADConnection"); }

    explicit TJanela(QWidget *pai = nullptr, const QString &conexao = conexaoPrograma());
    ~TJanela() override;

    const QString &conexao() const { return m_conexao; }
    QSqlDatabase db() const;

    // Escape and the close of a dialog: refused while a run is under way.
    void reject() override;

    // --- read-only for a viewer ------------------------------------------------------------
    // True for a user who may change nothing (a viewer; the whole program read-only).
    static bool somenteLeitura();
    // False, after the read-only message, when the user may change nothing.
    bool podeAlterar();
    // Controls that change the data (Gravar, Excluir, Processar): disabled for a viewer, and kept
    // disabled when the window enables them again.
    void controlesDeAlteracao(const QList<QWidget *> &controles);

    // --- the long-run guard ------------------------------------------------------------------
    // A run of the window while it lives: the window refuses to be closed until it ends. A run
    // asked for while another is under way is not started (iniciada() false: the caller returns).
    // A long run (ExecucaoLonga, with the wait window) started inside a run of the window is part
    // of that run; a second long run of the window is not started.
    class Execucao
    {
    public:
        enum class Tipo { Curta, Longa };
        explicit Execucao(TJanela *janela, Tipo tipo = Tipo::Curta);
        ~Execucao();
        Execucao(const Execucao &) = delete;
        Execucao &operator=(const Execucao &) = delete;
        bool iniciada() const { return m_janela != nullptr; }

    private:
        QPointer<TJanela> m_janela;
        Tipo m_tipo = Tipo::Curta;
    };
    // True while a run of the window is under way.
    bool emExecucao() const { return m_execucoes > 0; }

    // --- the preview -------------------------------------------------------------------------
    // The preview opened last, while it is open.
    QPrintPreviewDialog *previa() const;
    // The report of that preview (owned by it), while it is open; null for a preview of a batch
    // or one made elsewhere.
    Relatorio *impresso() const;

protected:
    // Shows the preview of a report beside the window, without blocking it (Relatorio::previa
    // and Relatorio::mostraPrevia); it replaces the preview opened before. Null, after the
    // empty-list message, when there is nothing to print.
    QPrintPreviewDialog *mostraPrevia(std::unique_ptr<Relatorio> relatorio);
    QPrintPreviewDialog *mostraPrevia(std::unique_ptr<LoteRelatorios> lote);
    // The same for a preview already made (null: nothing is shown).
    QPrintPreviewDialog *mostraPrevia(QPrintPreviewDialog *previa);

    // Run each time the program shows the window (show, exec, open), before the window is
    // drawn; not when the window system shows it again after it was minimised.
    virtual void aoMostrar() {}

    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    QString m_conexao;
    int m_execucoes = 0;
    int m_longas = 0;
    QPointer<QPrintPreviewDialog> m_previa;
    Relatorio *m_impresso = nullptr;
    QList<QPointer<QWidget>> m_alteram;
};
