#pragma once
#include "DadosImpressao.h"
#include "Janela.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The sheets of one class with a column per curriculum subject (at most ten): the grade
// sheet of a period and the cumulative marks. Rows: "aluno" (the name) and dn1..dn10.

// The columns of a sheet: code and abbreviation of the first ten curriculum subjects by
// print-order letter; a slot without a subject is empty.
struct ColunaPlanilha
{
    QString codigo, abreviatura;
};
using ColunasPlanilha = std::array<ColunaPlanilha, 10>;
ColunasPlanilha ColunasDaGrade(const QList<QVariantMap> &disciplinas);

// A cell of student `aluno` (code) in subject `disciplina`, from the student's grade row of
// the subject (null when none); empty text for an empty cell.
using CelulaPlanilha =
    std::function<QString(const DadosImpressao::NotasAlunos &dados, const QString &aluno, const QString &disciplina,
                          const QVariantMap *nota)>;
// A row per student (Codigo, Aluno: the students query's columns) with its name and the cell
// of each column with a subject; `passo` after each student.
QList<QVariantMap> MontaPlanilha(const QList<QVariantMap> &alunos, const ColunasPlanilha &colunas,
                                 const DadosImpressao::NotasAlunos &dados, const CelulaPlanilha &celula,
                                 const std::function<void(int feitos)> &passo = {});
// "dn1" .. "dn10".
QString CampoPlanilha(int coluna);

// The window of a class sheet: the class picked with the search dialog, the period choices,
// the hidden wait label and progress bar, a print and a close button.
class JanelaPlanilhaTurma : public TJanela
{
    Q_OBJECT
public:
    // The class whose code the search dialog answered: kept and shown when it exists.
    void escolheTurma(const QString &codigo);
    const QString &Turma() const { return m_turma; }

    QLineEdit *EdTurma = nullptr;       // the class chosen
    QPushButton *BtTurma = nullptr;     // opens the search dialog
    QGroupBox *RgPeriodo = nullptr;
    QButtonGroup *Periodo = nullptr;    // ids 1 to 5
    QLabel *LbAguarde = nullptr;        // "Aguarde. Gerando Relatório..."
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtFecha = nullptr;

protected:
    JanelaPlanilhaTurma(QWidget *pai, const QString &conexao, const QString &tituloPeriodo, const QString &imprimir,
                        const QString &fecha);
    // The period choices, the first chosen.
    void definePeriodos(const QStringList &textos);
    QString textoPeriodo() const;
    // Reads the columns and students of the class and fills the rows with the wait label,
    // the progress bar and the print button disabled; the columns stay in colunas().
    QList<QVariantMap> monta(const CelulaPlanilha &celula);
    const ColunasPlanilha &colunas() const { return m_colunas; }
    const DadosImpressao::NotasAlunos &dados() const { return m_dados; }
    // Hides and resets the wait label and the progress bar and enables the print button.
    void terminaEspera();
    virtual void imprime() = 0;

private:
    QString m_turma;
    ColunasPlanilha m_colunas;
    DadosImpressao::NotasAlunos m_dados;
};
