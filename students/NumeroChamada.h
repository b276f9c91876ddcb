#pragma once
#include "Janela.h"

#include <QDialog>

class QComboBox;

// "Númeração de Chamada": numbers the enrolments of one class of the working year 1 to n in
// the order of the names (Matriculas::numeraChamada), all of them or none.
class TF_Nchamada : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Nchamada(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_Nchamada() override;

    void BtOKClick();

    QComboBox *CbTurma = nullptr;
    QPushButton *BtOK = nullptr, *BtCancelar = nullptr;
    QLabel *LbConcluida = nullptr, *LbNumerados = nullptr;

protected:

private:
};
