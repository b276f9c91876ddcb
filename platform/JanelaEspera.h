#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The small window shown while a long task runs: one message line, a progress bar hidden
// until the caller shows it and, in the main program's layout, two lines for download
// progress. It has no close box; a task that can be stopped gives it a "Cancelar" button,
// and then closing the window or Escape cancel too.
class TfrmAtualizando : public QDialog
{
    Q_OBJECT
public:
    enum class Layout { Instalador, Principal };

    TfrmAtualizando(QWidget *dono, Layout layout);
    ~TfrmAtualizando() override;

    // Sets the message line and lets pending window messages be handled, so the new
    // text is drawn before the task goes on.
    void AtualizaMensagem(const QString &mensagem);
    QString mensagem() const { return m_mensagem; }

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr; // main program only
    QLabel *Label3 = nullptr; // main program only
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BtCancelar = nullptr; // hidden unless the task can be cancelled

    // For a task that runs while the interface stays live: shows "Cancelar" and keeps the
    // other windows from taking input until the task ends.
    void permiteCancelar();
    bool cancelado() const { return m_cancelado; }

signals:
    void cancelamentoPedido();

public:

    // The layout that TfrmAtualizando::cria uses in this program.
    static void defineLayoutPadrao(Layout l);
    static Layout layoutPadrao();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void cancela();

    QString m_mensagem;
    Layout m_layout;
    bool m_podeCancelar = false;
    bool m_cancelado = false;
};

// The one wait window of the running task (empty between tasks).
extern TfrmAtualizando *frmAtualizando;

// Creates the wait window for one task, keeps it in frmAtualizando and frees it when
// the task's scope ends, also when the task fails. With 'modal' the other windows take no
// input while it is shown (the modality is set before the window first appears).
class JanelaEspera
{
public:
    explicit JanelaEspera(QWidget *dono, const QString &mensagem = QString(), bool modal = false);
    ~JanelaEspera();
    JanelaEspera(const JanelaEspera &) = delete;
    JanelaEspera &operator=(const JanelaEspera &) = delete;
    TfrmAtualizando *operator->() const { return m_janela; }
    TfrmAtualizando *janela() const { return m_janela; }

private:
    TfrmAtualizando *m_janela;
};
