#pragma once
#include "Janela.h"

#include <functional>
#include <memory>

class EscolhaPeriodo;
class EscolhaTurmaDisciplina;
class QButtonGroup;
class QPushButton;

// The teacher's sheet of the activities, tests and exams of a class and subject, printed blank.
class TF_FichaProfessor : public TJanela
{
    Q_OBJECT
public:
    explicit TF_FichaProfessor(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    bool ImprimirClick();

    EscolhaTurmaDisciplina *Escolha = nullptr;
    EscolhaPeriodo *Periodo = nullptr;
    QButtonGroup *RadioOrdem = nullptr;   // 0 "Código", 1 "Aluno"
    QPushButton *BtImprimir = nullptr, *BtFecha = nullptr;
    std::function<void(std::unique_ptr<class Relatorio>)> aoImprimir;

protected:
    void aoMostrar() override;
};
