#pragma once
#include "Janela.h"

class ConsultaSql;
class QLabel;
class QProgressBar;
class QPushButton;
class TXDBLookUp;

// Processing of a class's curriculum for the working year (ProcessaGradeTurma): one grade row
// per student enrolled in the class and subject of its curriculum. The run goes in the wait
// window, with "Processar" and "Fechar" disabled.
class TF_ProcessaGrade : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ProcessaGrade(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    void BtProcessarClick();

    TXDBLookUp *LookTurma = nullptr;   // "Selecione a Turma"
    QProgressBar *ProgressBar1 = nullptr, *ProgressBar2 = nullptr;
    QPushButton *BtProcessar = nullptr, *BtFechar = nullptr;
    ConsultaSql *QryTurmas = nullptr;

protected:
    void aoMostrar() override;
};
