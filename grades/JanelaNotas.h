#pragma once
#include <QDialog>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

// Base of the grade book's windows: they work on one connection (the shared one unless a
// test gives its own), Enter moves to the next control (a focused button is pressed by it),
// and a window cannot be closed while a long run it started is under way.
class JanelaNotas : public QDialog
{
    Q_OBJECT
public:
    QString conexao() const { return m_conexao; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_conexao, false); }
    // True while a run started by the window is under way.
    bool emExecucao() const { return m_execucoes > 0; }
    // The print preview the window opened last (null once closed).
    QDialog *previa() const { return m_previa; }

protected:
    JanelaNotas(QWidget *pai, const QString &conexao);

    // False, with the message shown, for a user who may change nothing (a viewer).
    bool podeAlterar();

    // Shows a print preview (Relatorio::previa; null: nothing to show) beside the window; it
    // goes when closed.
    void mostraPrevia(QDialog *previa);

    // Marks a run of the window while it lives.
    class Execucao
    {
    public:
        explicit Execucao(JanelaNotas *j) : m_j(j) { ++m_j->m_execucoes; }
        ~Execucao() { --m_j->m_execucoes; }
        Execucao(const Execucao &) = delete;
        Execucao &operator=(const Execucao &) = delete;

    private:
        JanelaNotas *m_j;
    };

    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

    QString m_conexao;

private:
    int m_execucoes = 0;
    QPointer<QDialog> m_previa;
};
