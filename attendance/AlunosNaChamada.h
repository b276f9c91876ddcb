#pragma once
#include "DadosChamada.h"
#include "Janela.h"

#include <QDate>
#include <optional>

class ModeloLinhas;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TCampoBusca;
class TXDBDateEdit;

// The students of the working year in the roll call ("Alunos na Chamada"): the students enrolled
// in the year (of one class when chosen), and for the student selected in that list his roll-call
// rows in a period (of one class and one subject when chosen), with his "P" marks as presences
// and his "F" marks as absences. A double click on a row hands its lesson (day, class, subject)
// back to the roll-call window and closes. A teacher sees only the students of his classes and
// the rows of his subjects.
class TF_VisualChamada : public TJanela
{
    Q_OBJECT
public:
    explicit TF_VisualChamada(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_VisualChamada() override;

    // Counts and lists the students again, then the rows of the selected one.
    void AtualizaAlunos();
    // The rows of the selected student, and their counts.
    void navegar();
    void processador();
    // The lesson of a row of the roll-call grid, handed back; the window closes.
    void DBGrid1DblClick(int linha);

    // The lesson chosen by a double click (none when the window was closed otherwise).
    std::optional<AulaChamada> aulaEscolhida() const { return m_escolhida; }

    QString TurmaVisual, DisciplinaVisual;
    int AnoVisual = 0;

    TCampoBusca *Turma = nullptr, *Disciplina = nullptr;
    QLabel *Label6 = nullptr;
    TXDBDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QTableView *DBGrid2 = nullptr, *DBGrid1 = nullptr;
    ModeloLinhas *Alunos = nullptr, *Linhas = nullptr;
    QLineEdit *EdAluno = nullptr, *EdTurma = nullptr, *EdPresencas = nullptr, *EdFaltas = nullptr;
    QPushButton *BtFechar = nullptr;

protected:
    void aoMostrar() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    RestricaoProfessor restricao() const;
    QList<DadosChamada::LinhaAluno> m_linhas; // the rows of the selected student
    std::optional<AulaChamada> m_escolhida;
};
