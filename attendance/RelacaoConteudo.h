#pragma once
#include "DadosConteudo.h"
#include "Janela.h"

class QComboBox;
class QPushButton;
class TXDBDateEdit;

// "Relação de conteúdo programático aplicado": the content taught in a period (both days
// included), of every class, subject and teacher or of the one chosen in each list ("Todas as
// turmas", "Todas as disciplinas", "Todos os professores", then the names, each holding its
// code). A teacher user lists the classes the teacher teaches and prints only their records.
class TF_ConteudoProgramatico_1 : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ConteudoProgramatico_1(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_ConteudoProgramatico_1() override;

    // The print query on the records of the period and the choices; false after the database's
    // message.
    bool Montarelacao();
    void BtVisualizarClick();

    TXDBDateEdit *CDataDe = nullptr, *cDataAte = nullptr;
    QComboBox *cTurma = nullptr, *cDisciplina = nullptr, *cProfessor = nullptr;
    QPushButton *BtVisualizar = nullptr, *BtFechar = nullptr;

protected:
    void aoMostrar() override;
};

extern TF_ConteudoProgramatico_1 *F_ConteudoProgramatico_1;
