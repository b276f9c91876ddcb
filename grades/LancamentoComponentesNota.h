#pragma once
#include "Janela.h"

class ModeloMarcas;
class QLabel;
class QPushButton;
class QTableView;

// The entry of the grade components (activities, tests and exams) of one period of a class
// and subject.
class TF_Lancamento : public TJanela
{
    Q_OBJECT
public:
    TF_Lancamento(int ano, const QString &turma, const QString &disciplina, int unidade, QWidget *pai = nullptr,
                  const QString &conexao = QStringLiteral("ADConnection"));

    // Reads the grid (exempt students' rows of the period deleted, inactive ones left out).
    bool CarregaLancamentos();
    // Writes the rows that changed; false with the message shown.
    bool GravaLancamentos();

    QLabel *LbAno = nullptr, *LbTurma = nullptr, *LbDisciplina = nullptr, *LbUnidade = nullptr;
    QTableView *Grade = nullptr;
    ModeloMarcas *Modelo = nullptr;
    QPushButton *BtFecha = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    int m_ano, m_unidade;
    QString m_turma, m_disciplina;
    bool m_fechando = false;
};
