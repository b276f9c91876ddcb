#pragma once
#include <QGroupBox>
#include <QString>

class QButtonGroup;
class QLineEdit;
class QPushButton;

// Copies the remote-teaching marks of 2020 and 2021 into the grade book (tnota), filtered by
// class, subject, teacher (empty: all) and grading period (0: all), in one transaction.
// Returns the number of grade rows written, or -1 with the database's message in *erro.
int RegistraNotasDiagnostico(const QString &conexao, const QString &turma, const QString &disciplina,
                             const QString &professor, int bimestre, QString *erro);

// The remote-marks transfer of the settings window: class, subject and teacher chosen with
// the search dialog, the grading period, and the button that copies the marks.
class TRegistraNotasDiagnostico : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRegistraNotasDiagnostico(const QString &conexao, QWidget *pai = nullptr);

    // The search buttons, the choice of a subject (checked against the class's curriculum)
    // and the transfer itself.
    void BuscaTurmaClick();
    void BuscaDisciplinaClick();
    void BuscaProfessorClick();
    void EscolheDisciplina(const QString &codigo);
    void BitBtn2Click();

    QLineEdit *EditTurma = nullptr, *EditDisciplina = nullptr, *EditProfessor = nullptr;
    QButtonGroup *RadioGroupBimestre = nullptr; // 0 "Geral", 1..5
    QPushButton *BitBtn2 = nullptr;

private:
    QString m_conexao;
};
