#pragma once
#include "JanelaLista.h"

class QButtonGroup;
class QListWidget;
class QSpinBox;
class TabelaMemoria;

// The students of the ticked classes of a year who live in the rural zone, or who have
// diabetes or lactose intolerance; each student listed once, under the first class ticked.
class TF_AlunoRural : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_AlunoRural(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    // The classes of the spin's year (a teacher: the teacher's classes), none ticked.
    void CarregaTurmas();
    // Collects the students of the ticked classes into TblAlunoRural; false after its message.
    bool MontaLista();
    std::unique_ptr<Relatorio> Relacao();   // null after the message
    void BtImprimirClick();

    QSpinBox *EditAno = nullptr;           // "Ano Letivo"
    QListWidget *ListaTurmas = nullptr;    // classes to tick (code in Qt::UserRole)
    QButtonGroup *RadioTipo = nullptr;     // "Zona Rural", "Diabetes/Intolerância a lactose"
    QButtonGroup *RadioOrdem = nullptr;    // "Código", "Nome"
    QPushButton *BtImprimir = nullptr, *BtFecha = nullptr;
    TabelaMemoria *TblAlunoRural = nullptr;
};
