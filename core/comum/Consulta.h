#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

// The one search dialog of the program. The caller sets the mode `TipoConsulta` of the
// working context (and the inputs the mode reads: `AnoConsulta`, `TurmaFiltro`,
// `DisciplinaFiltro`, `TurmaSelecionada`), shows it modally and reads `CodigoConsulta`:
// the code of the row chosen by double click or Enter, empty after "Fechar", unchanged
// after the close box. The list narrows with each letter typed into the search edit.
// A user of type "P" sees only the teacher record linked to the user and that teacher's
// classes and subjects.
//
// Modes: 1 students, 2 subjects, 3 teachers, 4 classes of a year, 5 drivers, 6 routes
// (returns the route's name), 7 vehicles (returns the plate), 8 workshops, 9 students
// enrolled in a class of the working year (no search), 10 students enrolled in the working
// year, 11 students of a class of the working year, 12 employees.
class TF_Consulta : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Consulta(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_Consulta() override;

    // Runs the mode's statement again with the text of the search edit.
    void Edit1Change();
    // Chooses the current row: `CodigoConsulta` := its code (empty on an empty list).
    void Grade1DblClick();
    // "Fechar": `CodigoConsulta` := empty.
    void BitBtn1Click();

    QTableView *Grade1 = nullptr;
    QSqlQueryModel *qConsulta = nullptr;
    QLabel *Label1 = nullptr; // "Localizar"
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Fechar"

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    void FormShow();
    void fechaConsulta();

    QString m_conexao;
    QString m_coluna; // column of the answer in the current mode
};

// Created on first use by AbreConsulta and kept for the run.
extern TF_Consulta *F_Consulta;

// The callers' protocol in one call, after the mode and its inputs are set: creates
// F_Consulta on the shared connection when it does not exist, shows it modally and
// returns `CodigoConsulta` (empty: nothing chosen).
QString AbreConsulta();
