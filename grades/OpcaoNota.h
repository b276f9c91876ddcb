#pragma once
#include "GradeLancamento.h"
#include "Janela.h"

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Options: the periods and final exam shown and, by subject, the lessons given per period.
class TF_OpcaoNota : public TJanela
{
    Q_OBJECT
public:
    enum class Modo { Disciplina, Aluno };
    TF_OpcaoNota(Modo modo, int ano, const QString &turma, const QString &chave, QWidget *pai = nullptr,
                 const QString &conexao = QStringLiteral("ADConnection"));

    // Checks the lessons and opens the grid (modal); false when it was refused.
    bool BtOkClick();
    OpcoesLancamento opcoes() const;
    // The grid is made here; a test may take it over before it is shown.
    std::function<void(JanelaLancamento *)> aoAbrirGrade;

    std::array<QCheckBox *, 5> CheckPeriodo{};
    QCheckBox *CheckProvaFinal = nullptr;
    QGroupBox *GrupoCargaHoraria = nullptr;
    std::array<QSpinBox *, 5> Edit{};
    std::array<QLabel *, 5> LabelCH{};
    QPushButton *BtOk = nullptr, *BtFechar = nullptr;

private:
    Modo m_modo;
    int m_ano;
    QString m_turma, m_chave;
};
