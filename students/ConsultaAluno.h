#pragma once
#include "Janela.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TPesquisaAlunos;

// "Consulta Aluno": looks a student up by name or code and shows the student's class of the
// working year, birth date, phone and parents, without changing anything. The student shown
// is the data module's look-up cursor TAluno1, positioned on the row chosen in the list.
// Opened by the Ctrl key from the main window and the student register; modal.
class Tf_consultaaluno : public TJanela
{
    Q_OBJECT
public:
    explicit Tf_consultaaluno(QWidget *pai = nullptr);
    ~Tf_consultaaluno() override;

    // Fills the list for the search text and the option "Consultar por".
    void Pesquisa();
    // Positions TAluno1 (ordered by code) on the list's current row.
    void MostraAluno();

    QLabel *LbTitulo = nullptr;       // "CONSULTA ALUNO"
    QLineEdit *Edit1 = nullptr;       // the search
    QRadioButton *RbCodigo = nullptr, *RbAluno = nullptr;
    QTableView *Grade1 = nullptr;
    TPesquisaAlunos *Lista = nullptr;
    QLineEdit *EdCodigo = nullptr, *EdAluno = nullptr, *EdTurma = nullptr, *EdDataNasc = nullptr, *EdTelefone = nullptr,
              *EdPai = nullptr, *EdMae = nullptr;
    QPushButton *BtFecha = nullptr;

protected:
    void aoMostrar() override;

private:
    void mostraDetalhe();
};

extern Tf_consultaaluno *f_consultaaluno;
