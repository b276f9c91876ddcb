#pragma once
#include "CabecalhoDiario.h"
#include "Janela.h"
#include "ValoresDiario.h"

#include <QList>
#include <QPointer>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrintPreviewDialog;
class QPushButton;
class QToolButton;

// "Diário de Classe": the prints of the paper class diary. A choice button picks the print
// (its tile turns silver) and shows the panel of what it needs: the class, subject, teacher,
// month or student, each chosen with the search dialog. The codes chosen stay until another is
// chosen, whichever panel chose them; the name boxes always show the names of the codes the
// next print uses. "Papel Timbrado" and "Timbrado Eja" print the letterhead at once. The
// window is kept for the run: closing it hides it and it comes back with its choices.
class TF_Diario : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Diario(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_Diario() override;

    // --- the state the prints use ---------------------------------------------------------
    // The print chosen: "1" cover, "2" lesson control, "3" content, "4" grade control of a
    // student, "5" attendance of a student, "6" grade control of a subject, "7" roll-call
    // sheet; empty until a choice button is pressed.
    const QString &OpcaoDiario() const { return m_opcao; }
    const QString &TurmaDiario() const { return m_turma; }
    const QString &DisciplinaDiario() const { return m_disciplina; }
    const QString &ProfessorDiario() const { return m_professor; }
    const QString &AlunoDiario() const { return m_aluno; }
    // The item of "Meses" chosen (0 "fevereiro" .. 11 "Mês vazio"), -1 when none.
    int mesEscolhido() const;

    // The header values of every diary sheet, from the choices above, the month chosen, the
    // working year and the school record.
    CabecalhoDiario cabecalho() const;

    // --- choices ----------------------------------------------------------------------------
    // A choice button: the print, its tile silver and the others white, its panel shown.
    void escolhe(const QString &opcao);
    // What the search dialog answered, taken when the register has it (false: nothing changes).
    bool escolheTurma(const QString &codigo);
    bool escolheDisciplina(const QString &codigo);
    bool escolheProfessor(const QString &codigo);
    bool escolheAluno(const QString &codigo);
    // The search buttons: the class (SpeedButton6, 7, 13), the subject (SpeedButton8, which then
    // checks the class's curriculum when asked; SpeedButton12), the teacher (SpeedButton9) and
    // the student (SpeedButton10).
    void BuscaTurma();
    void BuscaDisciplina(bool verificaGrade);
    void BuscaProfessor();
    void BuscaAluno();

    // --- prints -----------------------------------------------------------------------------
    void BitBtn2Click();       // Panel1: cover or lesson control
    void BitBtn1Click();       // Panel2: content or roll-call sheet, once a month is chosen
    void BitBtn3Click();       // Panel3: grade control or attendance of the student
    void BitBtn4Click();       // Panel4: grade control of the subject
    void SpeedButton14Click(); // "Papel Timbrado"
    void SpeedButton16Click(); // "Timbrado Eja"
    void imprimeCapa();

    // The six sheets of the diary, each with the header values of the choices.
    void imprimeControleAula();
    void imprimeConteudo();
    void imprimeControleNotas();
    void imprimeControleDisciplina();
    void imprimeFrequencia();
    void imprimeRDiario();
    // The last sheet asked for through the members above and its header values.
    const QString &ultimaFolha() const { return m_folha; }
    const CabecalhoDiario &cabecalhoFolha() const { return m_cabecalhoFolha; }
    // The previews of the last subject grade-control print (one per sheet), while they are open.
    QList<QPrintPreviewDialog *> previasDisciplina() const;

    // --- controls ---------------------------------------------------------------------------
    QLabel *Titulo = nullptr;
    QLabel *Shape[8] = {}; // the tiles: cover, lesson control, content, attendance, grade control of
                           // a student, of a subject, roll call, letterhead
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton11 = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr,
                *SpeedButton16 = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "C/ horário aulas"
    QFrame *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr;
    QToolButton *SpeedButton6 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton12 = nullptr, *SpeedButton13 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr, *CheckBox5 = nullptr;
    QGroupBox *RadioGroup1 = nullptr; // "Meses"
    QButtonGroup *Meses = nullptr;    // its items, by position
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QPushButton *BtFechar = nullptr;

    // The colour of a chosen tile (12632256) and of the others.
    static QColor corEscolhida();
    static QColor corLivre();
    // The tile of a choice ("1".."7"; "T" for the letterhead).
    QLabel *tile(const QString &opcao) const;

private:
    void pintaTiles(QLabel *escolhido);
    void mostraNomes();
    // The code and its name in the register (sql: its name by :codigo), when found.
    bool toma(const QString &sql, const QString &codigo, QString &escolhido, QString &nomeEscolhido);
    void folhaPedida(const QString &folha, const CabecalhoDiario &c);
    ValoresDiario::Escolhas escolhas() const;
    void imprimeTimbrado(bool eja);

    QString m_opcao, m_turma, m_disciplina, m_professor, m_aluno;
    // the names shown for the codes above
    QString m_nomeTurma, m_nomeDisciplina, m_nomeProfessor, m_nomeAluno;
    QString m_folha;
    CabecalhoDiario m_cabecalhoFolha;
    QList<QPointer<QPrintPreviewDialog>> m_previasDisciplina;
};

extern TF_Diario *F_Diario;
