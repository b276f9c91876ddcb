#pragma once
#include "Janela.h"

#include <functional>
#include <memory>

class EscolhaPeriodo;
class EscolhaTurmaDisciplina;
class QPushButton;

// The windows of grade components (ttestes: the activities, tests and exams of a period):
// this choice of class, subject and period, the entry of one period (LancamentoComponentesNota),
// the copy of the sums into the grade book (RegistraComponentesNota) and the blank teacher
// sheet (FichaProfessor). They are kept when closed and read again what they show when shown.
class TF_LancaTestes : public TJanela
{
    Q_OBJECT
public:
    explicit TF_LancaTestes(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // Checks the choice and opens the grid of the period (modal); false when refused.
    bool MontarClick();
    // Creates the period's missing rows and previews the year sheet; false when refused.
    bool ImprimirClick();

    EscolhaTurmaDisciplina *Escolha = nullptr;
    EscolhaPeriodo *Periodo = nullptr;
    QPushButton *BtMontar = nullptr, *BtImprimir = nullptr, *BtFecha = nullptr;
    // The grid is made here; a test may take it over before it is shown.
    std::function<void(class TF_Lancamento *)> aoAbrirGrade;
    // The sheet, instead of its preview (tests).
    std::function<void(std::unique_ptr<class Relatorio>)> aoImprimir;

protected:
    void aoMostrar() override;
};
