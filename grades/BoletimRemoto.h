#pragma once
#include "Janela.h"
#include "LinhasBoletimRemoto.h"
#include "Relatorio.h"

#include <functional>
#include <memory>

class LoteRelatorios;
class QListWidget;
class QPushButton;

// The remote-teaching report card of one student: per subject of the class the five
// components and the sum of each bimester, the total of points and the final mean.
struct CabecalhoRendimento
{
    int ano = 0;
    QString aluno, turma;
    QByteArray figura;   // the picture at the top (the school's logo)
};
std::unique_ptr<Relatorio> BoletimRendimento(const CabecalhoRendimento &cabecalho, const QList<LinhaRendimento> &linhas);

// "Rendimento das Atividades Pedagógicas": the report cards of every student of the classes
// checked, one card after another in one print. Escape in the wait window stops the run
// between two students; an interrupted run shows nothing and says so.
class TF_Rendimento : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Rendimento(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // "Imprimir": false when nothing was shown (no class, an error, an interrupted run).
    bool ImprimirClick();
    // Checks the class in the list (tests and keyboard users alike use the list itself).
    void marcaTurma(const QString &codigo, bool marcada = true);

    QListWidget *ListaTurmas = nullptr;   // descriptions, the class code as the item's data
    QPushButton *BtImprimir = nullptr, *BtFecha = nullptr;

    // The cards, instead of their preview (tests).
    std::function<void(std::unique_ptr<LoteRelatorios>)> aoImprimir;
    // Run after each card is made (tests press Escape here).
    std::function<void()> aposBoletim;

protected:
    void aoMostrar() override;
};
