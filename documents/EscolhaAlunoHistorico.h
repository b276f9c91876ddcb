#pragma once
#include "Janela.h"
#include "PesquisaAlunos.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TGrupoOpcoes;

// The students whose name contains a text, a page at a time: code, name, birth date, phone and
// class (taluno.turma1), ordered by name or by code.
class ListaAlunosHistorico : public TPesquisaAlunos
{
    Q_OBJECT
public:
    explicit ListaAlunosHistorico(QObject *pai = nullptr);
    // The text (trimmed, upper case) searched in the name whatever the order; a failing statement
    // leaves the list empty.
    void pesquisa(const QString &conexao, const QString &texto, bool porCodigo);
};

// "Consulta aluno": picks the student whose transcript is edited or printed. Its answer is the
// working context's ConsultaConfirmada (set by the caller before it is shown; true when a
// student was chosen, false when the user gave up) and AlunoSelecionado (the student chosen);
// the main data module's student cursors TAluno and TAluno1, when the module exists, are put on
// the student chosen. "Seleciona", a double click or Enter in the list choose the list's
// current student; "Sair", the close box and Escape give up.
class TF_ConsAlunos : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ConsAlunos(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    void Pesquisa();
    void BitBtn1Click();   // "Seleciona"
    void BtSairClick();    // "Sair"

    QLabel *Titulo = nullptr;
    QLineEdit *Edit1 = nullptr;
    TGrupoOpcoes *GrupoConsulta = nullptr;   // "Código" / "Aluno"
    QTableView *Grade1 = nullptr;
    ListaAlunosHistorico *qAluno = nullptr;
    QPushButton *BitBtn1 = nullptr, *BtSair = nullptr;

    void reject() override;

protected:
    void aoMostrar() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;
};
