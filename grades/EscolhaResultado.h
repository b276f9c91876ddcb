#pragma once
#include "Janela.h"
#include "ResultadosNotas.h"

class ConsultaSql;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TXDBLookUp;

// The chooser of the windows that store results for the working year: one student, the
// students of a class, or every student; "OK" runs the window's calculation in the wait
// window, with "OK" and "Fechar" disabled.
class TF_EscolhaResultado : public TJanela
{
    Q_OBJECT
public:
    // The scope chosen and its key (the student's or the class's code; empty for every student).
    Escopo escopo() const;
    QString chave() const;

    void BtOKClick();

    QGroupBox *RgSelecione = nullptr;   // "Selecione"
    QRadioButton *RbAluno = nullptr, *RbTurma = nullptr, *RbTodos = nullptr;
    QLabel *LbAluno = nullptr, *LbTurma = nullptr, *LbTodos = nullptr;
    TXDBLookUp *LookAluno = nullptr, *LookTurma = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *LbProgresso = nullptr;
    QPushButton *BtOK = nullptr, *BtFechar = nullptr;
    ConsultaSql *QryAlunos = nullptr, *QryTurmas = nullptr;

protected:
    TF_EscolhaResultado(QWidget *pai, const QString &conexao, const QString &titulo);
    // The window's calculation.
    // The window's calculation; 'parar' tells it the user asked to stop.
    virtual ResultadoCalculo calcula(Escopo escopo, const QString &chave, int ano, const Progresso &progresso,
                                     const Interrupcao &parar) = 0;
    // True when the calculation of the scope runs in steps that the user may stop between
    // (the wait window then offers "Cancelar" and takes Escape).
    virtual bool interrompivel(Escopo) const { return false; }
    void aoMostrar() override;

private:
    void mostraEscolha();
};
