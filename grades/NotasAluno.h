/*
 * Dialog that picks one student and opens the grade options for that student's class in the base
 * year.
 */
#pragma once
#include "Janela.h"

class QLineEdit;
class QPushButton;
class QToolButton;

// Chooser by student.
class TF_NotasAluno : public TJanela
{
    Q_OBJECT
public:
    explicit TF_NotasAluno(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    void BuscaAlunoClick();
    void EscolheAluno(const QString &codigo);
    void BtOkClick();

    QLineEdit *EditAluno = nullptr;
    QToolButton *BtAluno = nullptr;
    QPushButton *BtOk = nullptr, *BtFechar = nullptr;
    QString aluno() const { return m_aluno; }

private:
    // Empty until a code that has a name is chosen.
    QString m_aluno;
};
