#pragma once
#include "Janela.h"

class ConsultaSql;
class ModeloDataset;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TXDBLookUp;

// The curriculum editor of the classes of the working year: the subjects of the register not
// yet in the chosen class's curriculum on the left, the curriculum on the right; ">>" adds
// the chosen subject, "<<" removes the chosen curriculum subject (with its grade rows of the
// year when the user says so).
class TF_Grade : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Grade(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_Grade() override;

    // Loads the chosen class: its curriculum and the subjects it lacks.
    void CarregaTurma();
    void BtAdicionaClick();   // ">>"
    void BtRetiraClick();     // "<<"
    // A double click on the list of classes: that class in the "Cadastro" tab.
    void GradeTurmasDblClick();
    // The code of the class loaded (empty when none).
    QString turmaCarregada() const { return m_turma; }

    QLabel *LbTitulo = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *Cadastro = nullptr, *Consulta = nullptr;
    TXDBLookUp *LookTurma = nullptr;           // "Descrição da Turma"
    QGroupBox *GroupBox1 = nullptr;
    QTableView *GradeDisciplinas = nullptr;    // "Selecione a Disciplina": the subjects not in the curriculum
    QTableView *GradeItens = nullptr;          // "Disciplinas da Grade"
    QPushButton *BtAdiciona = nullptr, *BtRetira = nullptr;
    QTableView *GradeTurmas = nullptr;         // the "Consulta - (F2)" list
    QToolButton *BtPrimeiro = nullptr, *BtAnterior = nullptr, *BtProximo = nullptr, *BtUltimo = nullptr;
    QPushButton *BtFechar = nullptr;

    ConsultaSql *QryTurmas = nullptr;          // the classes of the working year
    ConsultaSql *QryItens = nullptr;           // the curriculum of the class loaded
    ConsultaSql *QryDisciplinas = nullptr;     // the subjects of the register the curriculum lacks

protected:
    void aoMostrar() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void navega(int passo);
    void mostraTurmaEscolhida();
    void leItens();
    void leDisciplinas(int linha);

    ModeloDataset *m_modeloTurmas = nullptr;
    QString m_turma;
    bool m_carregando = false;
};
