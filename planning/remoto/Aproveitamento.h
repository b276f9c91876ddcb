#pragma once
#include "JanelaTurmasRemotas.h"
#include "Relatorio.h"

#include <QDate>
#include <array>
#include <optional>

class QCheckBox;
class QPushButton;
class QToolButton;
class TCampoBusca;
class TXDBDateEdit;

// A student's line of the remote-lesson achievement sheet: the marks of the chosen weeks, in
// hundredths (empty: no mark).
struct LinhaAproveitamento
{
    QString codigo, aluno;
    std::array<std::optional<int>, 10> notas;
    // The average of the marks present, in hundredths; empty without any.
    std::optional<int> media() const;
};
struct CabecalhoAproveitamento
{
    Relatorio::Escola escola;
    QString professor, disciplina, turma;
    int ano = 0;
    QList<QDate> segundas; // the chosen weeks, at most 10, by their Mondays
    int media = 0;         // the pass mark of the year, in hundredths
};
// "PLANILHA DE APROVEITAMENTO DAS AULAS REMOTAS" of one class: each mark and the average in
// blue when it reaches the pass mark of the year, in red below it.
std::unique_ptr<Relatorio> PlanilhaAproveitamento(const CabecalhoAproveitamento &cabecalho,
                                                  const QList<LinhaAproveitamento> &linhas);

// "Planilha Aproveitamento de Aulas Remotas": the achievement sheets of one subject for the
// classes ticked, with the weekly marks of up to ten weeks ticked in the week list.
class TF_Aproveita : public TJanelaTurmasRemotas
{
    Q_OBJECT
public:
    explicit TF_Aproveita(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    void MontaSemanas();
    // The lines of a class for the weeks ticked (tests); the marks of the chosen subject.
    QList<LinhaAproveitamento> MontaPlanilhaAproveitamento(const QString &turma, QString *erro = nullptr);
    // Ticks the n-th item of the week list (from 1).
    void marcaSemana(int item, bool marcada = true);
    // The Mondays of the weeks ticked, in list order.
    QList<QDate> semanasMarcadas() const;

    void SpeedButton1Click(); // the subject search
    void SpeedButton3Click(); // the teacher search
    bool BitBtn5Click();      // "Imprimir": false when nothing was shown

    QListWidget *CheckListBox1 = nullptr; // "Selecione as semanas"
    TXDBDateEdit *DateEdit2 = nullptr;    // "Data inicial (semana)"
    TCampoBusca *Disciplina = nullptr, *Professor = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton3 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox5 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn2 = nullptr;
};
