#pragma once
#include "Cadastro.h"
#include "Relatorio.h"

#include <QObject>

class QLineEdit;
class QRadioButton;
class TXDBLookUp;

// Register of the subjects (tdisciplina). A changed order letter is copied into the grade
// rows of the subject (tnota.Sequencia) in the save's transaction; a subject used by a
// curriculum or by grade rows is not deleted.
class TF_Disciplina : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Disciplina(QWidget *pai = nullptr);
    ~TF_Disciplina() override;

    // "Ordenar por..": 0 alphabetical, 1 code, 2 order letter.
    void RadioGroup2Click(int opcao);

    QLineEdit *Edit1 = nullptr;          // "Descrição da Disciplina"
    QLineEdit *Edit2 = nullptr;          // "Abreviatura"
    TGrupoOpcoes *RadioGroup1 = nullptr; // "Disciplina": Reprova / Não Reprova
    TCampoLista *ComboBox1 = nullptr;    // "Sequência"
    QLineEdit *Edit3 = nullptr;          // "Sigla (componente curricular)"
    TXDBLookUp *DBLookup1 = nullptr;     // "Área (BNCC)"
    QGroupBox *RadioGroup2 = nullptr;    // "Ordenar por.."
    QRadioButton *RbAlfabetica = nullptr, *RbCodigo = nullptr, *RbSequencia = nullptr;
};

extern TF_Disciplina *F_Disciplina;

// The list of subjects: "Listagem das Disciplinas" with the school header, code, name and
// short name of each subject in name order, and the number of subjects.
namespace TF_R4 {
// The list from qry (the data module's QryDisciplina, opened again here); the school header
// comes from tempresa on the same connection.
std::unique_ptr<Relatorio> Lista(Dataset *qry);
// The preview of the list (the menu entry); null after "Não existe Registros para serem
// exibidos." or when the rows cannot be read (the reason is shown).
QWidget *Visualiza(QWidget *pai);
} // namespace TF_R4
