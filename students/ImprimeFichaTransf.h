#pragma once
#include "Janela.h"
#include <QDialog>
#include <functional>

class QSqlQueryModel;
class QTableView;

// "Imprimir Ficha de Tranferência de Alunos Transferidos": lists the enrolments of the working
// year transferred out and previews the transfer sheet of the one chosen.
class TF_FichaTransf : public TJanela
{
    Q_OBJECT
public:
    explicit TF_FichaTransf(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_FichaTransf() override;

    // Builds the sheet of the student chosen (after the observation question) and previews it.
    void BtVisualizarClick();

    // The observation typed for the sheet ("Observação" / "Digite a observação"); replaceable
    // so a test can type it.
    std::function<QString(QWidget *)> pedeObservacao;
    // Shows the sheet; replaceable so a test can read it.
    std::function<void(std::unique_ptr<class Relatorio>)> mostraFicha;

    QLineEdit *EdPesquisa = nullptr;
    QTableView *Grade1 = nullptr;
    QPushButton *BtVisualizar = nullptr, *BtFecha = nullptr;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    QSqlQueryModel *m_lista;
};
