#pragma once
#include "DadosNotas.h"
#include "Janela.h"

class ConsultaSql;
class ModeloDataset;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

// The class-council decisions of the working year (tconceitos): the council's mark and
// "APR" / "REP" for a student and a subject. The window opens on the student and subject last
// chosen anywhere (AlunoSelecionado, DisciplinaSelecionada) and acts only on the student and
// subject it shows: with either missing, "Gravar" and "Excluir" are disabled.
class TF_Conceitos : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Conceitos(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // The student and subject shown (empty when none).
    QString alunoMostrado() const { return m_aluno; }
    QString disciplinaMostrada() const { return m_disciplina; }

    // Shows the decision of the student and subject shown (and, when asked, reads the
    // student's list of decisions and the "Consulta" list again).
    void CarregaConceito(bool releListas = true);
    void BtPesquisaAlunoClick();
    void BtPesquisaDisciplinaClick();
    void BtNovoClick();
    void BtNovaDisciplinaClick();
    void BtGravarClick();
    void BtExcluirClick();
    // A double click on the "Consulta" list: that row's student and subject in "Cadastro".
    void GradeConsultaDblClick();
    void EdPesquisaChange();

    QLabel *LbTitulo = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *Cadastro = nullptr, *Consulta = nullptr;
    QLabel *LbAno = nullptr;
    QLineEdit *EdAluno = nullptr;          // "Nome do Aluno"
    QToolButton *BtPesquisaAluno = nullptr;
    QLineEdit *EdDisciplina = nullptr;     // "Selecione a Disciplina"
    QToolButton *BtPesquisaDisciplina = nullptr;
    QGroupBox *GbConselho = nullptr;       // "CONSELHO DE CLASSE"
    QLineEdit *EdNota = nullptr;           // "Nota"
    QGroupBox *RgAprovado = nullptr;       // "APROVADO ?"
    QRadioButton *RbSim = nullptr, *RbNao = nullptr;
    QTableView *GradeDecisoes = nullptr;   // the student's decisions of the year
    QLineEdit *EdPesquisa = nullptr;       // "Pesquisa:"
    QTableView *GradeConsulta = nullptr;   // every decision of the year
    QPushButton *BtNovo = nullptr, *BtNovaDisciplina = nullptr, *BtGravar = nullptr, *BtExcluir = nullptr,
                *BtFechar = nullptr;

    ConsultaSql *QryDecisoes = nullptr, *QryConsulta = nullptr;

protected:
    void aoMostrar() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    void defineAluno(const QString &codigo);
    void defineDisciplina(const QString &codigo);
    void mostraGrupo(bool sim);
    void leDecisoes();
    void habilitaBotoes();
    void mostraDecisao(const std::optional<DadosNotas::DecisaoConselho> &d);

    QString m_aluno, m_disciplina;
    // the decision of the pair as read (empty: none), what a save compares with the stored one
    std::optional<DadosNotas::DecisaoConselho> m_lida;
    ModeloDataset *m_modeloConsulta = nullptr;
};
