#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// Seals a password with the installation key, for the installer to paste into a settings file
// (Pele.ini, the profiles of Configura.cfg, the FTP password of padroes.ini).
class TF_SelaSenha : public QDialog
{
    Q_OBJECT
public:
    explicit TF_SelaSenha(QWidget *pai = nullptr);

    void BtProtegerClick();

    QLineEdit *EditSenha = nullptr;     // the password, masked
    QLineEdit *EditProtegido = nullptr; // the sealed value, read-only
    QPushButton *BtProteger = nullptr;
    QPushButton *BtCopiar = nullptr;
    QPushButton *BtFechar = nullptr;
};
