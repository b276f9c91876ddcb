#pragma once
#include "Janela.h"
#include "Progresso.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The year-end results for class assembly: for every enrolment of a reference year, the
// student's subjects (at most 12 of the class's curriculum) and year result, and the list of
// approved and failed students with their series before and after, exported to a
// spreadsheet. The reference year's pass marks are read for the run only; the working
// context keeps the working year's.
class TF_resultaMonta : public TJanela
{
    Q_OBJECT
public:
    explicit TF_resultaMonta(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    void BtGerarClick();
    void BtExportarClick();

    // Rows of the result list: aluno, aluno1, Localizacao, serie_a, serie, situacao; by series and name.
    const QList<QVariantMap> &resultados() const { return m_resultados; }
    // Where "Exportar" writes (a folder); the file of the last export.
    QString PastaExportacao;
    QString arquivoExportado() const { return m_arquivo; }

    QSpinBox *SpAno = nullptr;   // "Ano referência"
    QTableWidget *Grade = nullptr;
    QProgressBar *ProgressBar1 = nullptr, *ProgressBar2 = nullptr;
    QPushButton *BtGerar = nullptr, *BtExportar = nullptr, *BtFechar = nullptr;

protected:
    void aoMostrar() override;

private:
    QList<QVariantMap> m_resultados;
    QString m_arquivo;
};

// A student's work row: the subject cells and the year result.
struct TrabalhoMontagem
{
    QString aluno, aluno1, localizacao;
    QStringList disciplinas;   // Disc1_1 .. Disc12_1 (as many as the curriculum has, at most 12)
    QString resultadoParcial;
    int faltas = 0;
    QString resultado;
};
struct ResultadoMontagemAno
{
    bool ok = false;
    QList<TrabalhoMontagem> trabalho;
    QList<QVariantMap> lista;
};
ResultadoMontagemAno ResultadosMontagem(const QSqlDatabase &db, int ano, const Progresso &progresso = {});

// Writes the result list to an .xlsx file (every text in a string cell, the series as
// numbers); false with the reason in *erro.
bool ExportaResultadosMontagem(const QList<QVariantMap> &lista, const QString &arquivo, QString *erro);
