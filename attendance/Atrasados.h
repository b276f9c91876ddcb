#pragma once
#include "Janela.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class ConsultaSql;
class ModeloDataset;
class QLabel;
class QPrintPreviewDialog;
class QPushButton;
class QTableView;
class Relatorio;
class TCampoBusca;
class TXDBDateEdit;

// "Controle de Alunos Atrasados": a student's late arrivals in the month of the date field (of
// its year), "Adicionar" registers the day once, "Excluir" deletes the row chosen without
// asking, "Imprimir" previews a new letter to the guardian (TF_ListAtrasados) each time. The
// window is kept for the run: closing it closes its list, and it comes back with the student
// last chosen and the date of the day.
class TF_Atrasados : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Atrasados(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_Atrasados() override;

    // The list of the student and month and its total; false, after saying what is missing,
    // without a student or a date.
    bool MostraAtrasos();
    void BtAdicionarClick();
    void BtExcluirClick();
    void BtImprimirClick();
    // The letter of the student and month (TF_ListAtrasados); null after saying what is missing.
    std::unique_ptr<Relatorio> Carta();

    // The student chosen (AlunoAtrasado).
    QString AlunoAtrasado() const;
    // The letters previewed, while they are open.
    QList<QPrintPreviewDialog *> cartas() const;

    TCampoBusca *Aluno = nullptr;
    TXDBDateEdit *EditData = nullptr;
    QTableView *Grade = nullptr;
    QLabel *LbTotal = nullptr;
    QPushButton *BtAdicionar = nullptr, *BtExcluir = nullptr, *BtImprimir = nullptr, *BtFecha = nullptr;
    ConsultaSql *qAtrasos = nullptr;
    const QStringList NomesMeses;

protected:
    void aoMostrar() override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    ModeloDataset *m_modelo = nullptr;
    QList<QPointer<QPrintPreviewDialog>> m_cartas;
};

extern TF_Atrasados *F_Atrasados;
