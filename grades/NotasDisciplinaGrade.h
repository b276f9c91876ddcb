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
    // The rows, with the lessons of the ticked periods written on every row that holds
    // another value; false when refused or failed.
    bool abre();

    QLabel *LbDisciplina = nullptr, *LbTurma = nullptr;

protected:
    void linhasLidas(QList<DadosLancamento::LinhaEntrada> &linhas) override;

private:
    OpcoesLancamento m_opcoes;
};
