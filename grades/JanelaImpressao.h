#pragma once
#include <QDialog>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <memory>

class QPrintPreviewDialog;
class Relatorio;

// What the grade print windows share: the connection they read, Enter moving to the next
// control (a focused button is pressed; a grid keeps Enter for itself), and the preview of
// the print they made, which owns its report while it is open.
class JanelaImpressao : public QDialog
{
    Q_OBJECT
public:
    JanelaImpressao(QWidget *pai, const QString &conexao);
    ~JanelaImpressao() override;

    // The report of the preview now open (owned by it), or null.
    Relatorio *Impresso() const;
    QPrintPreviewDialog *Previa() const;

protected:
    QSqlDatabase db() const;
    const QString &conexao() const { return m_conexao; }
    // Shows the preview, maximised, without blocking this window; false (after the
    // empty-list message) when there is nothing to print.
    bool mostraPrevia(std::unique_ptr<Relatorio> relatorio);
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    // Run when the window shows for the first time.
    virtual void aoMostrar() {}

private:
    QString m_conexao;
    QPointer<QPrintPreviewDialog> m_previa;
    Relatorio *m_relatorio = nullptr;
    bool m_mostrada = false;
};
