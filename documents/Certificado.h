#pragma once
#include "BoletimAluno.h"
#include "CertificadoConclusao.h"
#include "Janela.h"
#include "CategoriasRelacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
class TCampoBusca;
class TXDBDateEdit;

// "Emissão de certificado": the documents and lists of one class (or one student) in the
// working year. The top panel chooses the class or the student, the date written under the
// documents and the signer; each document has a section with its options and its button.
// The certificates (BitBtn1) are issued here; the other sections' buttons are wired by their
// documents.
class TF_Certificado : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Certificado(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_Certificado() override;

    // A student of the class loop, with his grade rows of the year (TblNotasAluno) and, when
    // the loop was asked for it, his year result.
    struct AlunoDaTurma
    {
        QVariantMap cadastro; // Codigo, Aluno, DataNasc, Pai, Mae, Naturalidade, Turma, Turma1
        BoletimAluno notas;
        QString resultado;
    };
    // What a document does for each student; false stops the loop (the document said why).
    using PorAluno = std::function<bool(const AlunoDaTurma &)>;

    // The students given (the class's, in name order, or a single one) through 'porAluno', in
    // the wait window with progress and the window's buttons disabled; never started twice. For
    // each student the working context's AlunoSelecionado, CodigoTurma and NomeTurma (from the
    // enrolment's class, when the row has one) are set, his grade rows of AnoBase loaded
    // (CarregaNotasAluno) and, with 'comResultado', his year result decided. A read that fails
    // stops the loop with the database's message: no document is made on a half-known result.
    // False when the loop did not run to its end.
    bool PercorreAlunos(const QString &mensagem, const QList<QVariantMap> &alunos, bool comResultado,
                        const PorAluno &porAluno);

    // "Visualizar" of the certificate: one certificate per approved student of the class, or
    // for the chosen student.
    void BitBtn1Click();
    // "Visualizar" of the individual record sheets: the class's sheets or the student's.
    void BitBtn4Click();
    // RELAÇÃO DE ALUNOS: "Imprimir" shows the selection panel with every result ticked; the
    // panel's "Fecha" hides it and its "Visualizar" previews the class list of its choices.
    void BitBtn9Click();
    void BitBtn8Click();
    void BitBtn6Click();
    // The class list of the panel's choices (the students, their results and the counters);
    // empty after the message that ended it.
    std::optional<CategoriasRelacao::Relacao> MontaRelacaoAlunos();
    // "Visualizar" of the monthly attendance sheets: one per ticked subject, one after the other.
    void BitBtn17Click();
    // "Visualizar" of MÉDIA FINAL: the class's students with their two averages of the year and
    // the class means (MediaFinal.cpp).
    void BitBtn10Click();
    // The class chooser's and the student chooser's answers (what the search dialog returned).
    void EscolheTurma(const QString &codigo);
    void EscolheAluno(const QString &codigo);
    // "Todos os Alunos da Turma" ticked or not: the class chooser or the student chooser.
    void CheckBox1Click();

    // The buttons of the documents, disabled while one of them runs (ExecucaoLonga).
    QList<QWidget *> botoes() const;

    // The choices of the top panel.
    QString turmaEscolhida() const { return TurmaEscolhida; }
    QString alunoEscolhido() const;
    QDate dataExibicao() const;
    QString turnoTurma() const { return TurnoTurma; }
    const QStringList &codigosDisciplinas() const { return CodigosDisciplinas; }
    const QStringList &nomesDisciplinas() const { return NomesDisciplinas; }
    // The certificates of the last run (TCertificado), in name order.
    const QList<CertificadoConclusao::Certificado> &certificados() const { return TCertificado; }

    // top panel
    QCheckBox *CheckBox1 = nullptr; // "Todos os Alunos da Turma"
    QLabel *Label4 = nullptr, *Label1 = nullptr, *Label2 = nullptr;
    TCampoBusca *CampoTurma = nullptr, *CampoAluno = nullptr;
    QLineEdit *Edit3 = nullptr, *Edit2 = nullptr; // class description, student name
    QToolButton *SpeedButton2 = nullptr, *SpeedButton1 = nullptr;
    TXDBDateEdit *DateEdit1 = nullptr; // "Data para exibição"
    QGroupBox *RadioGroup3Caixa = nullptr;
    QButtonGroup *RadioGroup3 = nullptr; // "Assinado pelo": 0 Diretor(a), 1 Vice-diretor(a)
    QPushButton *BitBtn2 = nullptr;      // "Fecha"

    // sections
    QPushButton *BitBtn1 = nullptr;      // CERTIFICADO: "Visualizar"
    QCheckBox *chk1 = nullptr;           // FICHA INDIVIDUAL: "Continuun Curricular "
    QComboBox *ComboBox2 = nullptr;      //   "Ano"
    QCheckBox *CheckBox4 = nullptr;      //   "Assinatura digital"
    QPushButton *BitBtn4 = nullptr;      //   "Visualizar"
    QPushButton *BitBtn9 = nullptr;      // RELAÇÃO DE ALUNOS: "Imprimir"
    QButtonGroup *RadioGroup2 = nullptr; // MÉDIA FINAL "Ordem"
    QPushButton *BitBtn10 = nullptr;
    QPushButton *BitBtn12 = nullptr; // alunos c/ situação no ano
    QPushButton *BitBtn13 = nullptr; // alunos ativos
    QCheckBox *CheckBox3 = nullptr;  // QUADRO RESUMO POR SEXO
    QPushButton *BitBtn14 = nullptr;
    QButtonGroup *RadioGroup7 = nullptr; // celular e/ou computador
    QPushButton *BitBtn7 = nullptr;
    QPushButton *BitBtn15 = nullptr;     // rede de apoio familiar
    QPushButton *BitBtn11 = nullptr;     // especiais
    QPushButton *BitBtn16 = nullptr;     // sem CPF/RG
    QButtonGroup *RadioGroup5 = nullptr; // PLANILHA MATERIAL/MERENDA "Tipo"
    QSpinBox *LMDSpinEdit1 = nullptr;    //   "Etapa"
    QButtonGroup *RadioGroup8 = nullptr; //   "Sexo"
    QButtonGroup *RadioGroup9 = nullptr; //   "Modalidade"
    QCheckBox *CheckBox2 = nullptr;      //   "Planilha por rota / sem rota definida"
    QPushButton *BitBtn3 = nullptr;
    QComboBox *ComboBox1 = nullptr;       // PLANILHA DE FREQUÊNCIA "Mês"
    QListWidget *CheckListBox2 = nullptr; //   "Disciplina"
    QPushButton *BitBtn17 = nullptr;

    // the selection panel of the class list (hidden at start)
    QGroupBox *Panel4 = nullptr;
    QListWidget *CheckListBox1 = nullptr;               // the ten result categories
    QButtonGroup *RadioGroup4 = nullptr;                // zone
    QButtonGroup *RadioGroup1 = nullptr;                // "Ordenar por...."
    QCheckBox *CheckBox5 = nullptr;                     // "Somente matriculados"
    QPushButton *BitBtn6 = nullptr, *BitBtn8 = nullptr; // "Visualizar", "Fecha"

    // the route panel of the material and meals sheets (hidden at start)
    QGroupBox *Panel6 = nullptr;
    QLineEdit *Edit1 = nullptr; // "Rota do transporte escolar"
    QToolButton *SpeedButton4 = nullptr;
    QButtonGroup *RadioGroup6 = nullptr; // "Sem Rota"
    QPushButton *BitBtn5 = nullptr;

protected:
    void aoMostrar() override;
    // Esc with the class-list panel open closes the panel, not the window
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString CodigoTurma, NomeTurma, TurmaEscolhida, TurnoTurma;
    QStringList NomesDisciplinas, CodigosDisciplinas;
    QString ResultadoAluno;
    QList<CertificadoConclusao::Certificado> TCertificado;
};
