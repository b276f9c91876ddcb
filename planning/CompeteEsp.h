#pragma once
#include "Cadastro.h"

class QPlainTextEdit;
class TXDBLookUp;

// Register of the specific competences (tcompeteesp): a free text of any length filed under one
// knowledge area (tareas), the area required. The area's id is stored as its plain decimal text.
// The list draws the start of each competence as wrapped lines within its cell.
class TF_CompeteEsp : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_CompeteEsp(QWidget *pai = nullptr);

    TXDBLookUp *DBLookupComboBox1 = nullptr;   // "Área (BNCC)"
    QPlainTextEdit *DBMemo1 = nullptr;         // "Conteúdo"

protected:
    bool validaGravacao() override;
};
