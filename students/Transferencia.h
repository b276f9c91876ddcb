#pragma once
#include "Janela.h"

#include <QDialog>

class QComboBox;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class TXDBDateEdit;

// "Transferência de aluno": records the transfer out of a student enrolled in the working year
// (Matriculas::transfere: the enrolment, the transfer log and the register together).
class TF_Transferencia : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Transferencia(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_Transferencia() override;

    void BtConfirmaClick();
    void EdPesquisaChange();
    void Grade1DblClick();

    QComboBox *CbAluno = nullptr;      // the year's enrolments by name; data: the enrolment row
    TXDBDateEdit *EdData = nullptr;
    QLineEdit *EdMotivo = nullptr;
    QPushButton *BtConfirma = nullptr, *BtFechar = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *Cadastro = nullptr, *Consulta = nullptr;
    QLineEdit *EdPesquisa = nullptr;
    QTableView *Grade1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    QSqlQueryModel *m_lista;
};
