#pragma once
#include "Janela.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

// "Consulta alunos não matriculados": the students of the working year who may be enrolled
// (see Matriculas::sqlNaoMatriculados), their number in the header. A double click on a row
// puts the student's code into the working context's AlunoSelecionado and closes; Enter in the
// list or closing the window chooses nobody.
class TF_ConNmatriculados : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ConNmatriculados(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_ConNmatriculados() override;

    // Reads the count and the list again for the search text and the order chosen.
    void Edit1Change();
    void Grade1DblClick();

    QLabel *LbCabecalho = nullptr;
    QLineEdit *Edit1 = nullptr;
    QRadioButton *RbCodigo = nullptr, *RbAluno = nullptr;
    QTableView *Grade1 = nullptr;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    QSqlQueryModel *m_modelo;
};
