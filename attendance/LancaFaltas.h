#pragma once
#include "Janela.h"

#include <QString>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

// "Lançamento de Faltas de Alunos ": the absences entered by hand per student, subject and
// grading period (1 to 4) of the working year (tfaltasgeral), read by the grade book's absence
// recount where the school does not count them from the roll call. Saving a key again replaces
// its number. The student and the subject are chosen and shown in this window; "Gravar" saves
// only for them, and only for a student enrolled in the year.
class TF_LancaFaltas : public TJanela
{
    Q_OBJECT
public:
    explicit TF_LancaFaltas(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_LancaFaltas() override;

    // The pickers, and what follows the code they answer (false: the code was not taken).
    void SpeedButton1Click();
    void SpeedButton2Click();
    bool escolheAluno(const QString &codigo);
    bool escolheDisciplina(const QString &codigo);

    void BtGravarClick();
    void BtExcluirClick();
    void BtNovoClick();
    void BitBtn1Click();             // "Nova disciplina"
    void Edit4Change();              // the search list
    void DBGrid1DblClick(int linha); // a row of the search list into the editor
    // The entry of the current key into the editor, the student's entries into the side grid.
    void MostraLancamento();

    int unidadeLancamento() const { return m_unidade; }

    QLabel *Label4 = nullptr;   // the year
    QLineEdit *Edit2 = nullptr; // "Nome do Aluno"
    QLineEdit *Edit1 = nullptr; // "Selecione a Disciplina"
    QLineEdit *Edit3 = nullptr; // "Faltas"
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QButtonGroup *RadioGroup1 = nullptr; // "Unidade/Trimestre": ids 0..3
    QWidget *Panel1 = nullptr;
    QTableView *Grade1 = nullptr; // the student's entries of the year
    QStandardItemModel *Filtro = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *Cadastro = nullptr, *Consulta = nullptr;
    QLineEdit *Edit4 = nullptr; // "Pesquisa:"
    QTableView *DBGrid1 = nullptr;
    QStandardItemModel *Conselho = nullptr; // search rows: aluno, nome, unidade, disciplina name, faltas, disciplina
    QPushButton *BtNovo = nullptr, *BtGravar = nullptr, *BtExcluir = nullptr, *BtFechar = nullptr, *BitBtn1 = nullptr;

protected:
    void aoMostrar() override;

private:
    void limpaAluno();
    void limpaDisciplina();
    void reabreFiltro(const QString &aluno);

    int m_ano = 0;
    int m_unidade = 0;
    QString m_aluno, m_disciplina, m_turma; // chosen and shown in this window
    // The entry on display (found by the last MostraLancamento): its key.
    bool m_exibido = false;
    int m_unidadeExibida = 0;
    QString m_alunoExibido, m_disciplinaExibida;
};

extern TF_LancaFaltas *F_LancaFaltas;
