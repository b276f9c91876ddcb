#pragma once
#include "Janela.h"

#include <memory>

class EscolhaPeriodo;
class EscolhaTurmaDisciplina;
class QCheckBox;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The copy of the sums of a period's grade components into the grade book of a class.
class TF_RegistraNota : public TJanela
{
    Q_OBJECT
public:
    explicit TF_RegistraNota(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // Lists the components of the class chosen here; false when refused.
    bool MontaClick();
    // Copies the listed sums into the grade book.
    bool RegistraClick();

    EscolhaTurmaDisciplina *Escolha = nullptr;
    EscolhaPeriodo *Periodo = nullptr;
    QToolButton *BtTodas = nullptr;
    QCheckBox *CheckNaoGravarZero = nullptr, *CheckSobrepor = nullptr;
    QTableView *Lista = nullptr;
    QStandardItemModel *ModeloLista = nullptr;
    QPushButton *BtMonta = nullptr, *BtRegistra = nullptr, *BtFechar = nullptr;

protected:
    void aoMostrar() override;

private:
    struct Listagem;
    std::shared_ptr<Listagem> m_listagem;   // what "Monta" listed, for the class it was made for
};
