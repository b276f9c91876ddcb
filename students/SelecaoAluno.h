#pragma once
#include "Janela.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class Relatorio;

// "Selecionar aluno para relação": a student chosen through the search dialog, and "Imprimir"
// with the student's data sheet "DADOS DO ALUNO" (TF_R5).
class TF_SelecaoAluno : public TJanela
{
    Q_OBJECT
public:
    explicit TF_SelecaoAluno(QWidget *pai = nullptr);

    // The search button: the student chosen in the search dialog, shown by name; closing the
    // dialog without a choice keeps the student shown.
    void BtAlunoClick();
    // "Imprimir": the preview of the student's data sheet (null, after a message, when no
    // student is chosen).
    QPrintPreviewDialog *BtImprimirClick();
    std::unique_ptr<Relatorio> Impressao();

    const QString &aluno() const { return m_codigo; }

    QLineEdit *EditAluno = nullptr;   // the student's name (read-only)
    QPushButton *BtAluno = nullptr, *BtImprimir = nullptr, *BtFechar = nullptr;

protected:

private:
    QString m_codigo;
};
