#pragma once
#include "Cadastro.h"
#include "Relatorio.h"

#include <QObject>

class QLineEdit;
class QSpinBox;
class QTableView;
class QTableWidget;
class QToolButton;
class TPainelDetalhe;
class TXDBLookUp;

// Register of the classes (tturma): the class, its years and shifts (tturmaano) and its
// weekly timetable of the working year (quadro). A changed description is copied into
// tmatricula1.Turma1 and taluno.Turma1 in the save's transaction; a class used by a
// curriculum, grade rows or enrolments is not deleted.
class TF_Turma : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Turma(QWidget *pai = nullptr);
    ~TF_Turma() override;

    // Fills the timetable board with the cells of the current class in the working year.
    void PreencheQuadro();
    void LimpaQuadro();
    // Text of a board cell: subject name, line break, teacher name ("" when empty).
    QString celula(int periodo, int dia) const;

    QLineEdit *Edit1 = nullptr;          // "Descrição da Turma"
    TXDBLookUp *DBLookup1 = nullptr;     // "Ensino"
    TXDBLookUp *DBLookup2 = nullptr;     // "Série/Ano"
    QToolButton *BtSerie = nullptr;      // "S"
    QLineEdit *Edit2 = nullptr;          // "Turma"
    TPainelDetalhe *PanelAno = nullptr;  // "TURMA x ANO x TURNO": the year rows with their navigator
    QSpinBox *EditAno = nullptr;         // "Ano"
    TCampoLista *ComboTurno = nullptr;   // "Turno"
    QTableView *GradeAno = nullptr;
    QGroupBox *PanelQuadro = nullptr;    // "HORÁRIO DE AULAS  - " + year
    QTableWidget *Quadro = nullptr;
    QPushButton *BtEnsino = nullptr;     // "Ensino"

protected:
    void novoRegistro() override;
    bool validaGravacao() override;
    void aposGravar(bool inclusao) override;
    void aoMostrar() override;
};

extern TF_Turma *F_Turma;

// The list of the classes of the working year: description, code, letter, shift of the
// year, series, level and number of enrolments of each class; number of classes and of
// enrolments of the year.
namespace TF_R3 {
// The list from qry (the data module's QryTurma, opened here for the working year).
std::unique_ptr<Relatorio> Lista(ConsultaSql *qry);
// The preview of the list (the menu entry); null after the empty-list message or when
// the rows cannot be read (the reason is shown).
QWidget *Visualiza(QWidget *pai);
} // namespace TF_R3
