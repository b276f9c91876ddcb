#pragma once
#include "GradeLancamento.h"

class QLabel;

// Grid by subject: every student of the class in one subject.
class TF_NotasDisciplina1 : public JanelaLancamento
{
    Q_OBJECT
public:
    TF_NotasDisciplina1(int ano, const QString &turma, const QString &disciplina, const OpcoesLancamento &opcoes,
                        QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    // Lessons of the ticked periods on every row, then the rows; false when refused or failed.
    bool abre();

    QLabel *LbDisciplina = nullptr, *LbTurma = nullptr;

private:
    OpcoesLancamento m_opcoes;
};
