#pragma once
#include "Janela.h"
#include "RegrasDeclaracao.h"

#include <QString>
#include <QStringList>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TXDBDateEdit;

// "Declarações": a one-page declaration for one student and a year (RegrasDeclaracao.h):
// enrolment, pass or fail, dropping out, transfer, two suspension notices, or the
// word-processor template. The student's data are taken when he is chosen; each "Visualizar"
// builds the text again from the inputs of that moment. Nothing is written to the database.
class TF_Declaracao : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Declaracao(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    // The student picker, then EscolheAluno with its answer.
    void SpeedButton1Click();
    // A student code (what the picker answered): his name, the working context's selected
    // student and CarregaAlunoDeclaracao; "Aluno não encontrado!" when the code is not in the
    // register (a closed picker included).
    void EscolheAluno(const QString &codigo);
    // The chosen student's enrolment, grade rows and year result in the year of "Ano referência".
    void CarregaAlunoDeclaracao();
    // The suspension panel and the signer follow the kind.
    void RadioGroup1Click();
    // The suspension's end and return dates from its start and days.
    void Edit4Exit();
    // The transcript's delivery term; "Prazo não é válido!" and 60 when it is not an integer.
    void Edit7Exit();
    // Builds the text and shows the page, or fills the word-processor template.
    void BitBtn1Click();

    // The loaded student (empty when none).
    const std::optional<AlunoDeclaracao> &aluno() const { return m_aluno; }
    int PrazoEntrega() const { return m_prazo; }
    // The inputs as the text is built from them.
    EntradasDeclaracao entradas() const;
    // The text built by the last "Visualizar" (the working memo).
    const QStringList &memo() const { return Memo4; }
    // The file the word-processor kind wrote last.
    const QString &arquivoWord() const { return m_arquivoWord; }

    QSpinBox *_anobase = nullptr; // "Ano referência"
    QLineEdit *Edit2 = nullptr;   // the student's name
    QToolButton *SpeedButton1 = nullptr;
    QGroupBox *RadioGroup1Caixa = nullptr; // "Tipo de declaração"
    QButtonGroup *RadioGroup1 = nullptr;
    QLineEdit *Edit1 = nullptr;            // "Série atual"
    QLineEdit *Edit5 = nullptr;            // read-only, "Ensino Fundamental"
    QLineEdit *Edit3 = nullptr;            // "Série a cursar"
    QLineEdit *Edit6 = nullptr;            // the level of "Série a cursar"
    QLineEdit *Edit7 = nullptr;            // "Prazo entrega histórico  -> "
    QGroupBox *RadioGroup2Caixa = nullptr; // "Assinatura para a declaração"
    QButtonGroup *RadioGroup2 = nullptr;
    QCheckBox *CheckBox2 = nullptr;        // "Assinatura Digital"
    QGroupBox *RadioGroup3Caixa = nullptr; // "Timbre"
    QButtonGroup *RadioGroup3 = nullptr;
    QGroupBox *RadioGroup4Caixa = nullptr; // "Continuum curricular": 0 "Sim", 1 "Não"
    QButtonGroup *RadioGroup4 = nullptr;
    QGroupBox *Panel4 = nullptr; // "SUSPENSÃO"
    QLineEdit *Edit4 = nullptr;  // "Dias ->"
    TXDBDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr, *DateEdit3 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Visualizar"
    QPushButton *BitBtn2 = nullptr; // "Cancelar"

protected:
    void aoMostrar() override;

private:
    std::optional<AlunoDeclaracao> m_aluno;
    QString NomeTurma;
    int m_prazo = 60;
    QStringList Memo4;
    QString m_arquivoWord;
};
