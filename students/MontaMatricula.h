#pragma once
#include "Janela.h"

#include <QDialog>

class QComboBox;
class QListWidget;

// "Gerar Alunos para Matrícula a Partir de Turma de Ano Letivo Anterior": moves the students
// ticked in a source class and year into a destination class. The same year changes their
// class; another year re-enrols them. One transaction per student (Matriculas::mudaTurma,
// Matriculas::rematricula); the run goes on past a student that fails and says at the end
// which students failed and why.
class TF_MontaMatricula : public TJanela
{
    Q_OBJECT
public:
    explicit TF_MontaMatricula(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_MontaMatricula() override;

    void FormShow();
    void CarregaTurmasOrigem();
    void CarregaTurmasDestino();
    void CarregaAlunosOrigem();   // both student lists
    void BtOKClick();
    // The codes of the ticked students, in list order.
    QStringList marcados() const;

    QLineEdit *EdAnoOrigem = nullptr, *EdAnoDestino = nullptr;
    QComboBox *CbTurmaOrigem = nullptr, *CbTurmaDestino = nullptr;
    QListWidget *LstOrigem = nullptr, *LstDestino = nullptr;
    QPushButton *BtOK = nullptr, *BtFechar = nullptr;

protected:
    void aoMostrar() override;

private:
    bool ano(QLineEdit *ed, int *valor) const;
    void carregaTurmas(QLineEdit *ed, QComboBox *cb);
    void carregaAlunos(QLineEdit *ed, QComboBox *cb, QListWidget *lista, bool marcaveis);
};
