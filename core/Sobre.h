#pragma once
#include "Janela.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

// The about window ("Sobre"). "Fechar" or Escape hides it; it is kept for the next opening.
class TF_Sobre : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Sobre(QWidget *pai = nullptr);
    ~TF_Sobre() override;

    // Creates and shows a new terms window.
    void BtTermosClick();

    QLabel *Image1 = nullptr;
    QLabel *LabelDireitos = nullptr;
    QPlainTextEdit *MemoDescricao = nullptr;
    QPushButton *BtTermos = nullptr;
    QPushButton *BtFechar = nullptr;
};

// The terms of use ("Termos de Uso"). "Ok" or Escape closes it and it frees itself.
class TF_Termos : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Termos(QWidget *pai = nullptr);
    ~TF_Termos() override;

    QTextBrowser *TextoTermos = nullptr;
    QPushButton *BtOk = nullptr;
};

extern TF_Sobre *F_Sobre;
extern TF_Termos *F_Termos;

// Shows the about window, created on first use.
TF_Sobre *MostraSobre(QWidget *pai = nullptr);
