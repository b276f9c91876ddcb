#pragma once
#include "Janela.h"
#include "Relatorio.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TCampoBusca;
class TXDBDateEdit;

// A student's line of the weekly consolidated sheet: the "S" deliveries in each chosen week.
struct LinhaPlanilhaSemanal
{
    QString codigo, aluno;
    std::array<int, 14> semanas{};
    int total() const;
};
// What the weekly consolidated sheet shows above its lines.
struct CabecalhoPlanilhaSemanal
{
    Relatorio::Escola escola;
    QString turma;
    int ano = 0;
    QDate inicioDistribuicao; // "Dt Inicial:" (empty when the school record has none)
    QList<QDate> segundas;    // the chosen weeks, at most 14, by their Mondays
};
// "PLANILHA CONSOLIDADA SEMANAL DE ENTREGAS DAS ATIVIDADES IMPRESSAS": per student, the
// deliveries in each chosen week, their total and the total per chosen week in per cent.
std::unique_ptr<Relatorio> PlanilhaSemanal(const CabecalhoPlanilhaSemanal &cabecalho,
                                           const QList<LinhaPlanilhaSemanal> &linhas);

// "Registro de Distribuição de Material Didático": for a class of the working year and a
// distribution date, which enrolled students received the printed material ("Registra": one
// row per student, date and class, "S" or "N", written again on a second save); and, from the
// print panel, the weekly consolidated sheet of the class for the weeks ticked.
class Tf_distribui : public TJanela
{
    Q_OBJECT
public:
    explicit Tf_distribui(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~Tf_distribui() override;

    // The class's students with the ticks stored for the date in DateEdit1.
    void MontaAlunosDistribuicao();
    // The week list from the start date of the print panel.
    void MontaSemanas();
    // The sheet's lines for the ticked weeks (the class's students, in name order).
    QList<LinhaPlanilhaSemanal> MontaPlanilhaSemanal(QList<QDate> *segundas = nullptr, QString *erro = nullptr);

    void SpeedButton2Click(); // the class search
    bool BitBtn1Click();      // "Registra": false when nothing was written
    void SpeedButton1Click(); // "Selecione Todos"
    void SpeedButton3Click(); // "DesmarqueTodos"
    void BitBtn5Click();      // "Seleção para Impressão"
    bool BitBtn4Click();      // "Imprimir": false when nothing was shown
    void BitBtn3Click();      // "Fecha" of the print panel

    // Ticks the student's item of the list (tests and keyboard users use the list itself).
    void marcaAluno(const QString &codigo, bool marcado = true);
    QStringList alunosMarcados() const;
    const QString &turma() const { return m_turma; }
    const QStringList &codigos() const { return m_codigos; }
    // Ticks the n-th item of the week list (from 1).
    void marcaSemana(int item, bool marcada = true);

    TCampoBusca *CampoTurma = nullptr;
    QLineEdit *Edit3 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    TXDBDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QListWidget *CheckListBox1 = nullptr, *CheckListBox2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton3 = nullptr;
    QWidget *Panel3 = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr;

protected:
    void aoMostrar() override;

private:
    void marcaTodos(bool marcado);
    QDate segundaInicial();

    QStackedWidget *m_pilha = nullptr;
    QWidget *m_alunos = nullptr;
    QString m_turma, m_descricao;
    QStringList m_codigos, m_nomes;
    QDate m_inicioDistribuicao;
    bool m_ajustandoData = false;
};
