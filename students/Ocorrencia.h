#pragma once
#include "Cadastro.h"
#include "Janela.h"
#include "Relatorio.h"

#include <QDialog>
#include <memory>

class ConsultaSql;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TXDBDateEdit;

// Register of the incidents (tocorrencia) over a cursor of its own: a teacher (type "P") reads
// and changes only the incidents of the teacher's code. Student, teacher and subject are
// chosen through the search dialog; their names are copied into the incident from their codes
// at every save. The code is drawn from the counter when a new incident is saved.
class TF_Ocorrencia : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Ocorrencia(QWidget *pai = nullptr);

    void BtAlunoClick();
    void BtProfessorClick();
    void BtDisciplinaClick();
    // The list's search: the cursor in name order, on the first name from the text on.
    void PesquisaMudou();

    QLineEdit *EditAluno = nullptr;        // "Aluno" (the name, read-only)
    QLineEdit *EditProfessor = nullptr;    // "Professor" (read-only)
    QLineEdit *EditDisciplina = nullptr;   // "Disciplina" (read-only)
    QPushButton *BtAluno = nullptr, *BtProfessor = nullptr, *BtDisciplina = nullptr;
    TXDBDateEdit *EditData = nullptr;      // "Data da Ocorrência"
    QLineEdit *EditHora = nullptr;         // "Hora"
    QLineEdit *EditAula = nullptr;         // "Aula"
    QLineEdit *EditOcorrencia = nullptr;   // "Ocorrência"
    QLineEdit *Edit2 = nullptr;            // the list's search

protected:
    bool validaGravacao() override;
    void aposGravar(bool inclusao) override;

private:
    // Puts the incident into editing and gives it the code and the name found in the table.
    void escolhe(const QString &tabela, const QString &colunaNome, const QString &campo, const QString &campoNome,
                 QLineEdit *edit, const QString &codigo);
    void abreCursor(const QString &ordem);

    ConsultaSql *m_ocorrencias = nullptr;
    QString m_ordem;
    QString m_ultimaDisciplina;
};

// "Listagem de Ocorrências": the incidents of a period by date or by student name; a teacher
// lists only the teacher's own.
class TF_Listocorrencias : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Listocorrencias(QWidget *pai = nullptr);

    // The list of the period; null when the incidents could not be read (*erro: why).
    static std::unique_ptr<Relatorio> Lista(const QSqlDatabase &db, const QDate &de, const QDate &ate, bool porNome,
                                            QString *erro = nullptr);
    // The preview; null after "Não tem ocorrênias para este período." or a failed read.
    QPrintPreviewDialog *BtVisualizarClick();

    TXDBDateEdit *EditDe = nullptr, *EditAte = nullptr;
    QRadioButton *RbData = nullptr, *RbNome = nullptr;
    QPushButton *BtVisualizar = nullptr, *BtFechar = nullptr;
};
