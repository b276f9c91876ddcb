#pragma once
#include "Janela.h"
#include "ModeloLinhas.h"
#include "RegrasChamada.h"
#include "RestricaoProfessor.h"

#include <QDate>
#include <QSet>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TCampoBusca;
class TXDBDateEdit;

// The digital roll call ("Formulário de Chamada Digital"): the roll call of one class and
// subject on a lesson day. The students enrolled in the class in the working year, one row
// each with five lesson periods and a remark; every change of a row is written to the roll
// call at once (DadosChamada::grava), only when the row differs from the stored one, and a row
// another workstation changed since it was read is not overwritten without asking. A row the
// database refused stays marked unsaved and is written again when the user moves on.
//
// Keys, wherever the focus is in the window (the grid's cell editor aside): Shift clears the
// mark of the period chosen in "Utilizar para registro" in the current row (present), Ctrl
// marks it "F" (absent); the numeric pad's + and - move to the next and previous row, round
// the ends.
//
// The panel "Ação múltipla" generates the roll call of a class over a range of days at once
// (DadosChamada::geraChamadas), for one subject or all of them ("T"), in one transaction; its
// "Fechar" opens the lesson day again.
//
// A teacher (user type "P") without classes in the working year is told so and the window
// closes; a teacher builds, marks, deletes and opens only lessons of the classes and subjects
// assigned to him in the working year. A viewer changes nothing: the grid is read-only and
// the lesson days are not recorded.
class TF_chamada : public TJanela
{
    Q_OBJECT
public:
    explicit TF_chamada(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_chamada() override;

    // The values of a grid row.
    enum Campo { CampoNumero, CampoMatricula, CampoAluno, CampoCh1, CampoObservacao = CampoCh1 + 5 };

    // "Gerar chamada" (also run when the date field is left).
    void BtGerarClick();
    void BtNovaAulaClick();
    void BtExcluirClick();
    void BtVisualizarClick();
    // "Ficha" of the bar: the panel of the sheet; its "Ficha" prints.
    void BtFichaClick();
    void BtImprimeFichaClick();
    // "Ação múltipla": the panel, with the class and subject of the roll call and today.
    void BtAcaoMultiplaClick();
    // "Gerar" and "Fechar" of the panel.
    void BtGerarLoteClick();
    void BtFechaLoteClick();

    // Builds the roll call of TurmaChamada and DisciplinaChamada from DataInicial to DataFinal and
    // shows it; false (with the message shown) when it could not be built.
    bool CarregaChamada();
    // Shows the weekday of the date in Label6.
    void MostraDiaSemana();
    // Opens a lesson day: its class, its subject (when in the class's curriculum), its date and
    // its roll call. None: hides the grid.
    void abreAula(const std::optional<AulaChamada> &aula);

    // Marks the period of "Utilizar para registro" in the current row (Shift: "", Ctrl: "F").
    void marcaLinhaAtual(const QString &marca);
    // Writes the rows that differ from the stored ones; false when one is still unsaved.
    bool gravaPendentes();

    // The lesson whose roll call the grid shows (invalid when none).
    AulaChamada aula() const { return m_aula; }
    // The rows as the grid shows them, each with its key.
    QList<LinhaChamada> linhas() const;
    // The lesson day written last in this run of the program (the lesson the window opens).
    static std::optional<AulaChamada> ultimaAulaDaExecucao();
    static void esqueceUltimaAula();

    QString TurmaChamada, DisciplinaChamada, AnoChamada;
    QDate DataInicial, DataFinal;
    int TempoAula = 1;
    int TotalMatriculados = 0;

    TCampoBusca *Turma = nullptr, *Disciplina = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    TXDBDateEdit *DateEdit1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr, *RadioGroup2 = nullptr;
    QButtonGroup *OrdenarPor = nullptr, *Tempos = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLinhas *Modelo = nullptr;
    QPushButton *BtNovaAula = nullptr, *BtGerar = nullptr, *BtAcaoMultipla = nullptr, *BtExcluir = nullptr,
                *BtVisualizar = nullptr, *BtFicha = nullptr, *BtFechar = nullptr;
    QGroupBox *PainelFicha = nullptr;
    QCheckBox *CkFrequencia = nullptr;
    QPushButton *BtImprimeFicha = nullptr, *BtFechaFicha = nullptr;
    // the panel "Ação múltipla"
    QGroupBox *PainelLote = nullptr;
    TXDBDateEdit *DateEdit2 = nullptr, *DateEdit3 = nullptr;
    TCampoBusca *TurmaLote = nullptr, *DisciplinaLote = nullptr; // Edit2, Edit4
    QToolButton *SpeedButton5 = nullptr;                         // "T"
    QCheckBox *CheckBox8 = nullptr, *CheckBox9 = nullptr;        // "Exceção sábado", "Exceção domingo"
    QList<QCheckBox *> Aulas;                                    // "1ª Aula" .. "5ª Aula" (CheckBox2 .. CheckBox6)
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr; // "Presença", "Falta"
    QCheckBox *CheckBox7 = nullptr;                              // "Não sobreescrever ..."
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BtGerarLote = nullptr, *BtFechaLote = nullptr;

protected:
    void aoMostrar() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    // A date edit counts as filled in when it holds a whole date (an empty or partial one does not).
    static bool dataPreenchida(const TXDBDateEdit *e);
    int ano() const;
    QGroupBox *montaPainelLote();
    RestricaoProfessor restricao() const;
    void montaGrade(QList<LinhaChamada> linhas);
    void escondeGrade();
    // The subject is in the class's curriculum; the message otherwise.
    bool confereGrade();
    void turmaEscolhida();
    void disciplinaEscolhida();
    void entraData();
    void saiData();
    void ordena();
    void teclaDaJanela(QKeyEvent *k, bool *tratada);
    void moveLinha(int passo);
    void gravaLinha(int linha);
    LinhaChamada linhaAtual(int linha) const;
    void mostraArmazenada(int linha, const LinhaChamada &armazenada);

    QList<LinhaChamada> m_lidas; // each grid row as read, with its key
    QSet<int> m_pendentes;       // rows changed and not written yet
    AulaChamada m_aula;
    bool m_gravando = false;
    bool m_abrindo = false; // choices made by the window, not by the user
    bool m_fechando = false;
};
