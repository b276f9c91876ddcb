#pragma once
#include "JanelaLista.h"

class QButtonGroup;
class QCheckBox;
class QSpinBox;
class TabelaMemoria;
class TXDBDateEdit;

// The students enrolled in a year (one class or all), optionally only those enrolled before,
// or on and after, a base date; printed as the enrolment list or as the list of teaching modes.
class TF_Listmatriculados : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_Listmatriculados(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    // Reads the enrolments into tblalunos, in the order chosen; false after its message.
    bool MontaListaMatriculados();
    // The list of "Imprimir Relação", filled (null after the message).
    std::unique_ptr<Relatorio> Relacao();
    void BtImprimirClick();

    TCampoBusca *EditTurma = nullptr;       // "Selecione a Turma" (optional)
    QSpinBox *EditAno = nullptr;            // "Ano"
    TXDBDateEdit *EditData = nullptr;       // "Data base"
    QButtonGroup *RadioFiltro = nullptr;    // "Sem filtro", antes, após
    QButtonGroup *RadioOrdem = nullptr;     // "Código", "Aluno"
    QCheckBox *CheckModalidade = nullptr;   // "Relação com alunos com modalidade de ensino"
    QPushButton *BtImprimir = nullptr, *BtFecha = nullptr;
    TabelaMemoria *tblalunos = nullptr;
};

// The list of teaching modes: code, name, class and a ticked box under "P", "H" or "R".
std::unique_ptr<Relatorio> ListaModalidades(const QSqlDatabase &db, const QList<QVariantMap> &linhas);
