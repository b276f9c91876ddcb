#pragma once
#include "Janela.h"
#include "ResumoCenso.h"

#include <QDate>
#include <QList>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class Relatorio;

// The enrolment census summary of the working year: per class, the enrolments up to the
// census date (tempresa.datacenso) and after it, and how the year ended for the students
// (approved, failed, dropped out, transferred), with the school's totals. Built when shown.
class TF_ResumoMat : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ResumoMat(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    void MontarResumoMatriculas();
    void BtImprimirClick();

    const QList<ResumoCenso::Linha> &linhas() const { return m_linhas; }
    const ResumoCenso::Linha &totais() const { return m_totais; }
    QDate dataCenso() const { return m_censo; }

    QLabel *LbCenso = nullptr;   // the census date
    // "Matrículas antes do censo:", "Admitidos após o censo:", "Aprovados:", "Desistentes:",
    // "Transferidos:", "Reprovados:", "Matrículas após o censo:"
    QLabel *LbAntes = nullptr, *LbAdmitidos = nullptr, *LbAprovados = nullptr, *LbDesistentes = nullptr,
           *LbTransferidos = nullptr, *LbReprovados = nullptr, *LbApos = nullptr;
    QTableWidget *Grade = nullptr;
    QPushButton *BtImprimir = nullptr, *BtFechar = nullptr;

protected:
    void aoMostrar() override;

private:
    QList<ResumoCenso::Linha> m_linhas;
    ResumoCenso::Linha m_totais;
    QDate m_censo;
};

// The summary lines of the year, in class order, classes whose six counts are all 0 left
// out; the census results of the enrolled students come from their grade rows of the year
// (the grade book's result), status and council decisions.
QList<ResumoCenso::Linha> ResumoMatriculas(const QString &conexao, int ano, const QDate &censo);

// The printed summary.
std::unique_ptr<Relatorio> ImpressaoResumoMatriculas(const QSqlDatabase &db, const QList<ResumoCenso::Linha> &linhas,
                                                     const QDate &censo, int ano);
