#pragma once
#include "Janela.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

// "Prontuario do Aluno": one student at a time (the students by code), read-only, with the
// photo, the student's incidents and interviews (whoever the user), and buttons that open the
// incident and interview registers.
class TF_Prontuario : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Prontuario(QWidget *pai = nullptr);

    QToolButton *BtPrimeiro = nullptr, *BtAnterior = nullptr, *BtProximo = nullptr, *BtUltimo = nullptr;
    QLineEdit *EditMatricula = nullptr, *EditNome = nullptr, *EditPai = nullptr, *EditMae = nullptr,
              *EditEndereco = nullptr, *EditBairro = nullptr, *EditFone = nullptr;
    QLabel *ImageFoto = nullptr;
    QTableView *GradeOcorrencias = nullptr, *GradeEntrevistas = nullptr;
    QPushButton *BtOcorrencia = nullptr, *BtEntrevista = nullptr;

protected:
    void aoMostrar() override;

private:
    void mostraAluno();
};
