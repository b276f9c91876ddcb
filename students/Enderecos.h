#pragma once
#include "JanelaLista.h"

class ModeloDataset;
class QButtonGroup;
class QCheckBox;
class QTableView;
class TabelaMemoria;

// Addresses and phones of students gathered one by one or by class (optionally only those of
// the family-allowance programme), listed with their class, parents and phones.
class TF_Enderecos : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_Enderecos(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    void BtAdicionaClick();      // the student chosen
    void BtRemoveClick();        // the row selected
    void BtRemoveTodosClick();
    void BtGeraClick();          // the students of the year (of the class), after the question
    void OrdemClick();
    std::unique_ptr<Relatorio> Relacao();   // null after the empty-list message
    void BtImprimirClick();

    TCampoBusca *EditAluno = nullptr;     // "Selecione o Aluno"
    TCampoBusca *EditTurma = nullptr;     // "Selecione a turma"
    QCheckBox *CheckBolsa = nullptr;      // "BOLSA FAMÍLIA"
    QTableView *Grade = nullptr;
    QButtonGroup *RadioOrdem = nullptr;   // "Código", "Nome"
    QPushButton *BtAdiciona = nullptr, *BtRemove = nullptr, *BtRemoveTodos = nullptr, *BtGera = nullptr,
                *BtImprimir = nullptr, *BtFecha = nullptr;
    TabelaMemoria *TblEnderecos = nullptr;

private:
    // Appends the students the condition selects, with their class of the working year.
    bool acrescenta(const QString &condicao, const QVariantMap &valores);

    ModeloDataset *m_modelo = nullptr;
};
