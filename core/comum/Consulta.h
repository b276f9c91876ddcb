#pragma once
#include "Janela.h"
#include <QString>

class ConsultaPaginada;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

// The kinds of record the search dialog lists, with the code it answers.
enum class ModoConsulta {
    Alunos = 1,              // every student
    Disciplinas = 2,         // subjects; of the class's curriculum when a class is given
    Professores = 3,         // teachers; of the class and subject filters in the year
    TurmasDoAno = 4,         // classes open in the year
    Motoristas = 5,
    Rotas = 6,               // answers the route's name
    Veiculos = 7,            // answers the plate
    Oficinas = 8,
    MatriculadosNaTurma = 9, // enrolled in the class in the working year, by name; no search
    MatriculadosNoAno = 10,  // enrolled in the working year
    AlunosDaTurma = 11,      // of the class in the working year
    Funcionarios = 12,
};

// What a caller asks of the search dialog.
struct PedidoConsulta
{
    ModoConsulta modo = ModoConsulta::Alunos;
    int ano = 0;              // year of the subjects, teachers and classes (0: the working year)
    QString turma;            // class of the subjects and of the enrolled students
    QString turmaFiltro;      // teachers of this class in the year (empty: any)
    QString disciplinaFiltro; // teachers of this subject in the year (empty: any)
    QString atual;            // the caller's current value: the answer when the dialog is closed by its close box
};

// The one search dialog of the program. AbreConsulta(pedido) puts the request into the
// working context (`TipoConsulta`, `AnoConsulta`, `TurmaFiltro`, `DisciplinaFiltro`,
// `TurmaSelecionada` for the modes that read a class, `CodigoConsulta` := the caller's
// current value), shows the dialog modally and returns `CodigoConsulta`: the code of the row
// chosen by double click or Enter, empty after "Fechar", the caller's value after the close
// box. The list narrows to the text of the search edit once the typing pauses; it reads one
// screenful of rows at a time and the next as the user scrolls to the end. From the search edit,
// Down, Up, Page Down and Page Up move the highlighted row and Enter chooses it; Tab goes from
// the search to the list (its columns captioned) and then to "Fechar". A user of type
// "P" sees only the teacher record linked to the user and that teacher's classes and
// subjects in the year (RestricaoProfessor).
class TF_Consulta : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Consulta(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_Consulta() override;

    // Runs the mode's statement again with the text of the search edit (its first screenful).
    void Edit1Change();
    // Chooses the current row: `CodigoConsulta` := its code (empty on an empty list).
    void Grade1DblClick();
    // "Fechar": `CodigoConsulta` := empty.
    void BitBtn1Click();
    // Rows of one read: the rows the list shows, and one more.
    int linhasPorLeitura() const;

    QTableView *Grade1 = nullptr;
    ConsultaPaginada *qConsulta = nullptr;
    QLabel *Label1 = nullptr; // "Localizar"
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Fechar"
    // Started by each change of the search edit; the search runs when it times out.
    QTimer *EsperaDigitacao = nullptr;

    void done(int r) override;

protected:
    void aoMostrar() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    void fechaConsulta();
    void mostraErro(const QString &mensagem);

    QString m_coluna; // column of the answer in the current mode
};

// Created on first use by AbreConsulta and kept for the run.
extern TF_Consulta *F_Consulta;

// Opens the search dialog for the request on the shared connection (creating F_Consulta
// when it does not exist) and returns the code chosen (empty: nothing chosen). When a row was
// chosen and the dialog was opened from a button, the focus goes on to the field after the
// button (past the tool buttons beside it); the caller may still put it elsewhere.
QString AbreConsulta(const PedidoConsulta &pedido);
