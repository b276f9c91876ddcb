#pragma once
#include "DadosConteudo.h"
#include "Janela.h"

class QPushButton;
class TCampoBusca;
class TXDBDateEdit;

// "Registro de Conteúdo Programático Aplicado": the lesson (class of the year, a subject of its
// curriculum, a teacher assigned to both in the year, the day) whose content is recorded.
// "Registrar" opens the record of the lesson in the editing window (TF_RegistroProgramatico),
// appending it when there is none; "Visualizar" prints it as stored.
//
// A choice refused by its check is not kept: a subject outside the class's curriculum ("Disciplina
// não cadastrada na grade da turma!"), a teacher not assigned to the class and subject in the
// working year ("Professor não está cadastrado nesta turma!"), and, for a teacher user, any
// teacher but the user's own. "Registrar" asks for the three choices and the day, and checks
// them again, so no record is written under an empty or refused code.
class TF_ConteudoProgramatico : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ConteudoProgramatico(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_ConteudoProgramatico() override;

    void BtRegistrarClick();
    void BtVisualizarClick();

    // The codes chosen (TurmaConteudo, DisciplinaConteudo, ProfessorConteudo) and the day.
    DadosConteudo::Aula aula() const;

    TCampoBusca *Turma = nullptr, *Disciplina = nullptr, *Professor = nullptr;
    TXDBDateEdit *EditData = nullptr;
    QPushButton *BtRegistrar = nullptr, *BtVisualizar = nullptr, *BtFechar = nullptr;

private:
    bool disciplinaNaGrade(const QString &disciplina);
    bool professorDaTurma(const QString &professor);
    bool aulaCompleta();
};

extern TF_ConteudoProgramatico *F_ConteudoProgramatico;
