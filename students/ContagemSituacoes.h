#pragma once
#include "Janela.h"
#include <QDialog>

class QSpinBox;

// "Quantidades de alunos (situação)": the students of a year by status and enrolment
// (Matriculas::contaSituacoes). Stays on top, without title-bar buttons.
class TF_AdiciRematricula : public TJanela
{
    Q_OBJECT
public:
    explicit TF_AdiciRematricula(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_AdiciRematricula() override;

    void ContaSituacoes();

    QSpinBox *SpAno = nullptr;
    // The nine counts, in the window's order (cadastrados ... não matriculados).
    QList<QLabel *> Totais;
    QPushButton *BtFechar = nullptr;

protected:
    void aoMostrar() override;

private:
};
