#pragma once
#include "Cadastro.h"
#include "Relatorio.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCaixaSN;
class TXDBDateEdit;

// Register of the interviews (tentrevista): the student chosen through the search dialog (its
// name copied from the code at every save), who was interviewed (five flags "True"/"False"),
// the notes; "Visualizar" prints the interview shown on a page of its own. The code is drawn
// from the counter when a new interview is saved.
class TF_Entrevista : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Entrevista(QWidget *pai = nullptr);

    void BtAlunoClick();
    // The list's search: the cursor in student-code order, on the first code from the text on.
    void PesquisaMudou();
    // The preview of the interview shown; null when there is none.
    QWidget *BtVisualizarClick();

    QLineEdit *EditAluno = nullptr;       // "Aluno" (the name, read-only)
    QPushButton *BtAluno = nullptr;
    TXDBDateEdit *EditData = nullptr;     // "Data da Entrevista"
    QLineEdit *EditCoordenador = nullptr; // "Coordenador"
    TCaixaSN *Entrevistado[5] = {};       // "Aluno", "Pai", "Mãe", "Resp. Pedag.", "Outro"
    QLineEdit *EditNome = nullptr;        // "Nome do Entrevistado"
    QPlainTextEdit *MemoObservacao = nullptr;   // "Observações"
    QPushButton *BtVisualizar = nullptr;
    QLineEdit *Edit2 = nullptr;           // the list's search

protected:
    bool validaGravacao() override;
};

// The interview page: school header, "ENTREVISTA", the student's code, date, coordinator, the
// five boxes of who was interviewed (black when ticked), the name and the notes.
namespace TF_ListEntrevista {
// The interview of the dataset's current row.
std::unique_ptr<Relatorio> Entrevista(Dataset &entrevista);
} // namespace TF_ListEntrevista
