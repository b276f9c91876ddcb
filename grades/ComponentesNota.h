#pragma once
#include "JanelaEntrada.h"

class EscolhaPeriodo;
class EscolhaTurmaDisciplina;
class ModeloMarcas;
class QCheckBox;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The windows of grade components (ttestes): the choice of class, subject and period, the
// grid of one period, the copy of the sums into the grade book, and the blank teacher sheet.
// They are kept when closed and read again what they show when shown.

class TF_LancaTestes : public JanelaEntrada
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
    void showEvent(QShowEvent *e) override;
};

// The components of one period of a class and subject.
class TF_Lancamento : public JanelaEntrada
{
    Q_OBJECT
public:
    TF_Lancamento(int ano, const QString &turma, const QString &disciplina, int unidade, QWidget *pai = nullptr,
                  const QString &conexao = QStringLiteral("ADConnection"));

    // Reads the grid (exempt students' rows of the period deleted, inactive ones left out).
    bool CarregaLancamentos();
    // Writes the rows that changed; false with the message shown.
    bool GravaLancamentos();

    QLabel *LbAno = nullptr, *LbTurma = nullptr, *LbDisciplina = nullptr, *LbUnidade = nullptr;
    QTableView *Grade = nullptr;
    ModeloMarcas *Modelo = nullptr;
    QPushButton *BtFecha = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    int m_ano, m_unidade;
    QString m_turma, m_disciplina;
    bool m_fechando = false;
};

class TF_RegistraNota : public JanelaEntrada
{
    Q_OBJECT
public:
    explicit TF_RegistraNota(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // Lists the components of the class chosen here; false when refused.
    bool MontaClick();
    // Copies the listed sums into the grade book.
    bool RegistraClick();

    EscolhaTurmaDisciplina *Escolha = nullptr;
    EscolhaPeriodo *Periodo = nullptr;
    QToolButton *BtTodas = nullptr;
    QCheckBox *CheckNaoGravarZero = nullptr, *CheckSobrepor = nullptr;
    QTableView *Lista = nullptr;
    QStandardItemModel *ModeloLista = nullptr;
    QPushButton *BtMonta = nullptr, *BtRegistra = nullptr, *BtFechar = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    struct Listagem;
    std::shared_ptr<Listagem> m_listagem;   // what "Monta" listed, for the class it was made for
};

class TF_FichaProfessor : public JanelaEntrada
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
    void showEvent(QShowEvent *e) override;
};
