#pragma once
#include "EditorPlano.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class TCaixaSN;
class TXDBDateEdit;
struct PlanoAulaImpresso;

// The lesson plan editor (tplanoaula): for a series, subject and teacher, a period between two
// dates, a theme and a duration in hours, the content of the lessons, the resources,
// methodologies and assessment items chosen from their registers, the ten general competences,
// the specific competences of the subject's knowledge area, remarks and the coordination's
// remarks. The objects of knowledge and the skills are not typed: they are copied from the
// annual plan and from a bimonthly plan of the working year with the same series, teacher,
// subject and theme (emptied when none matches). "Impressão" prints the plan shown.
class TF_PlanoAula : public TEditorPlano
{
    Q_OBJECT
public:
    explicit TF_PlanoAula(QWidget *pai = nullptr);

    // The names of the chosen resources, methodologies and assessment items into Memo1..Memo3.
    void MostraSelecionados();
    // The competence list: the competences of the subject's knowledge area (none without a
    // subject), ticked when the plan holds their keys.
    void MontaCompetencias();
    // "Atualiza": stores the keys of the ticked competences and saves the plan.
    bool SpeedButton14Click();
    void CheckListBox2Click(int linha);
    // The objects of knowledge and the skills of the matching annual and bimonthly plans.
    void BuscaObjetoHabilidades();
    // "R" of the resources, methodologies and assessment items: the selection panel of that list.
    enum class Selecao { Recursos, Metodologias, Avaliacoes };
    void abreSelecao(Selecao s);
    // "Registra e Fecha" of the selection panel: stores the ticked keys and saves the plan.
    bool sButton1Click();
    // "Impressão": the plan shown, into its preview.
    void BitBtn1Click();
    // What the print of the plan shown holds (no plan: nullopt).
    std::optional<PlanoAulaImpresso> impresso();

    TXDBDateEdit *DBEdit3 = nullptr, *DBEdit4 = nullptr;                 // "Período" ... "a"
    QLineEdit *DBEdit2 = nullptr;                                        // "Duração" (hours)
    QPlainTextEdit *DBMemo1 = nullptr;                                   // "Aulas (conteúdo)"
    QPlainTextEdit *DBMemo2 = nullptr;                                   // "Objetos de conhecimento" (read-only)
    QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr, *Memo3 = nullptr; // resources, methodology, assessment
    QToolButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr; // their "R"
    QToolButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr; // their registers
    QPlainTextEdit *DBMemo5 = nullptr;                                                     // "Habilidades" (read-only)
    QPlainTextEdit *DBMemo7 = nullptr;                                                     // "Observações"
    QPlainTextEdit *DBMemo3 = nullptr;    // "Observações da coordenação"
    QList<TCaixaSN *> DBCheckBox;         // the ten general competences
    QListWidget *CheckListBox2 = nullptr; // "Competências Específicas"
    QPushButton *SpeedButton14 = nullptr; // "Atualiza"
    QPushButton *BitBtn1 = nullptr;       // "Impressão"
    // Selection panel
    QFrame *SMFramePanel1 = nullptr;
    QLabel *sPanel1 = nullptr;
    QListWidget *CheckListBox1 = nullptr;
    QPushButton *sButton1 = nullptr; // "Registra e Fecha"
    // Dates of the plan list
    TXDBDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QToolButton *SpeedButton13 = nullptr; // "L" of the dates

protected:
    void novoPlano(Dataset &ds) override;
    void planoMudou() override;
    void disciplinaMudou() override { MontaCompetencias(); }
    void temaMudou() override;
    void completaFiltro(DadosPlanos::FiltroPlanos &f) override;
    void reject() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    // Writes a value only when it differs from the plan's.
    bool escreveSeMudou(const QString &campo, const QVariant &valor);

    QList<qint64> m_competencias; // the competence of each line of CheckListBox2
    QList<qint64> m_itens;        // the item of each line of CheckListBox1
    Selecao m_selecao = Selecao::Recursos;
    bool m_montando = false;
};
