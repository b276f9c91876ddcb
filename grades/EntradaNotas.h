#pragma once
#include "GradeLancamento.h"
#include "JanelaEntrada.h"

#include <array>

class EscolhaTurmaDisciplina;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// Grade entry by subject and by student: the two choosers, the options window and the two
// grids. Each window holds what it shows (class, subject, student) and hands it to the next;
// the working context's selections are set as the choice is made, for the windows opened later.

// Chooser by subject (a class and one of its subjects).
class TF_NotasDisciplina : public JanelaEntrada
{
    Q_OBJECT
public:
    explicit TF_NotasDisciplina(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    void BuscaTurmaClick();
    void BuscaDisciplinaClick();
    // What the search dialog answered.
    void EscolheTurma(const QString &codigo);
    void EscolheDisciplina(const QString &codigo);
    void BtOkClick();

    EscolhaTurmaDisciplina *Escolha = nullptr;
    QLineEdit *EditTurma = nullptr, *EditDisciplina = nullptr;
    QPushButton *BtOk = nullptr, *BtFechar = nullptr;
    QString turma() const;
    QString disciplina() const;
};

// Chooser by student.
class TF_NotasAluno : public JanelaEntrada
{
    Q_OBJECT
public:
    explicit TF_NotasAluno(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    void BuscaAlunoClick();
    void EscolheAluno(const QString &codigo);
    void BtOkClick();

    QLineEdit *EditAluno = nullptr;
    QToolButton *BtAluno = nullptr;
    QPushButton *BtOk = nullptr, *BtFechar = nullptr;
    QString aluno() const { return m_aluno; }

private:
    QString m_aluno;
};

// Options: the periods and final exam shown and, by subject, the lessons given per period.
class TF_OpcaoNota : public JanelaEntrada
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
