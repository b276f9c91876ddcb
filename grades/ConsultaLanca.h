#pragma once
#include "Janela.h"
#include "PendenciasLancamento.h"

#include <functional>
#include <memory>

class EscolhaPeriodo;
class EscolhaTurmaDisciplina;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class Relatorio;

// The printed list of pending entries of a class, with the summary per teacher and subject
// at its end.
std::unique_ptr<Relatorio> RelacaoPendencias(const QSqlDatabase &db, const Pendencias &pendencias,
                                             const QString &turma);

// "Consulta Lançamentos Pendentes": for a class, which remote-teaching components of which
// students are still missing, per bimester and subject, and the share entered per teacher.
class TF_ConsultaLanca : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ConsultaLanca(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // "Consultar": false when refused or failed.
    bool ConsultarClick();
    // "Imprimir": false when there is nothing to print.
    bool ImprimirClick();

    const Pendencias &lista() const { return m_pendencias; }

    EscolhaTurmaDisciplina *Escolha = nullptr;
    QToolButton *BtTodas = nullptr;                   // "T": every subject
    EscolhaPeriodo *Periodo = nullptr;                // "1" to n
    QRadioButton *RbTodas = nullptr;                  // "Todas"
    QCheckBox *CheckSemLancamento = nullptr;
    QTableView *GradePendentes = nullptr, *GradeResumo = nullptr;
    QStandardItemModel *ModeloPendentes = nullptr, *ModeloResumo = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BtConsultar = nullptr, *BtImprimir = nullptr, *BtFechar = nullptr;

    // The print, instead of its preview (tests).
    std::function<void(std::unique_ptr<Relatorio>)> aoImprimir;

protected:
    void aoMostrar() override;

private:
    void limpa();
    void mostra();

    Pendencias m_pendencias;
    QString m_turmaLista;   // the class the list was made for
    QLabel *m_ano = nullptr;
};
