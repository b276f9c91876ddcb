#pragma once
#include "GradeLancamento.h"

class QButtonGroup;
class QLabel;

// Grid by student: every subject of the student's class.
class TF_NotasAluno1 : public JanelaLancamento
{
    Q_OBJECT
public:
    TF_NotasAluno1(int ano, const QString &aluno, const OpcoesLancamento &opcoes, QWidget *pai = nullptr,
                   const QString &conexao = QStringLiteral("ADConnection"));
    bool abre();
    // "Ordem alfabética" (0), "Código" (1), "Sequência" (2): the rows again in that order.
    void OrdenaClick(int ordem);

    QLabel *LbAno = nullptr, *LbTurma = nullptr, *LbAluno = nullptr;
    QButtonGroup *RadioOrdem = nullptr;

private:
    QString m_aluno;
};
