#pragma once
#include "Janela.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class TXDBDateEdit;

// "Matrícula de aluno": enrols one student at a time into a class of the working year, edits
// the date and the teaching mode of an enrolment, removes one, and prints the enrolment
// sheets. Every save goes through Matriculas::grava (one transaction); a failed save shows its
// message and keeps the window in edit with what the user chose.
class TF_Matricula : public TJanela
{
    Q_OBJECT
public:
    enum class Estado { Navegando, Inserindo, Editando };

    explicit TF_Matricula(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_Matricula() override;

    void FormShow();
    void BtNovoClick();       // "Nova Matrícula"
    void BtEditarClick();
    bool BtGravarClick();     // true when saved
    void BtCancelarClick();
    void BtExcluirClick();
    void BtFichaClick();      // "Ficha de matrícula"
    void BtImprimirClick();   // prints the chosen sheet with a preview
    void EdPesquisaChange();
    void Grade1DblClick();
    // The window's enrolment: the student's row of the working year (false when none).
    bool posiciona(const QString &aluno);

    Estado estado() const { return m_estado; }
    int codigoAtual() const { return m_codigo; }
    QString alunoAtual() const { return m_aluno; }
    QString turmaAnterior() const { return m_turmaAnterior; }

    QLineEdit *EdAno = nullptr, *EdAluno = nullptr;
    QComboBox *CbTurma = nullptr, *CbModalidade = nullptr;
    TXDBDateEdit *EdData = nullptr;
    QCheckBox *CkDataCadastro = nullptr;
    QPushButton *BtNovo = nullptr, *BtEditar = nullptr, *BtGravar = nullptr, *BtCancelar = nullptr,
                *BtExcluir = nullptr, *BtFicha = nullptr, *BtFechar = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *Cadastro = nullptr, *Consulta = nullptr;
    QLineEdit *EdPesquisa = nullptr;
    QTableView *Grade1 = nullptr;
    QGroupBox *PnFicha = nullptr;
    QList<QRadioButton *> OpcoesFicha;   // the four sheets, in the panel's order
    QPushButton *BtImprimir = nullptr, *BtFecharFicha = nullptr;

protected:
    void aoMostrar() override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    void carregaTurmas();
    void carregaLista();
    void mostraAtual();
    void habilitaCampos(bool sim, bool nomeETurma = true);
    void botoes(bool novo, bool gravar, bool excluir, bool ficha);
    void TeclaF2();
    bool podeAlterar();   // false, after saying why, for a user who changes no enrolment

    QSqlQueryModel *m_lista;
    Estado m_estado = Estado::Navegando;
    int m_codigo = 0;             // enrolment row shown (0: none, or a new one)
    QString m_aluno, m_turma;     // its student and class
    QDate m_data;
    QString m_modalidade;
    QString m_turmaAnterior;
};
