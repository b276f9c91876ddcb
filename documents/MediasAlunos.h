#pragma once
#include "Janela.h"
#include "MediasFinais.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QButtonGroup;
class QListWidget;
class QPushButton;
class QSpinBox;

// "Relatório de médias": the students enrolled in the ticked classes of a school year, each once
// under the first ticked class that enrols him, with his two averages over all his subjects of
// that year (unrounded) and the means of the whole list at the foot ("6,2").
//
// The window keeps its year to itself: the year's settings go to the averages' calculation, and
// the working context (AnoBase, AnoDocumento, the year's thresholds) stays as it was.
class TF_MediasAlunos : public TJanela
{
    Q_OBJECT
public:
    explicit TF_MediasAlunos(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_MediasAlunos() override;

    // The classes of the year of A_base (a teacher only his own), unticked.
    void MontaListaTurmas();
    // "Visualizar": the list and its preview.
    void BitBtn10Click();

    // The rows of the last list (tMediaFinal), in the order printed, and its means.
    const QList<QVariantMap> &tabela() const { return tMediaFinal; }
    double mediaParcialGeral() const { return MediaParcialGeral; }
    double mediaFinalGeral() const { return MediaFinalGeral; }
    // The code of each line of CheckListBox1.
    const QStringList &codigosTurma() const { return CodigosTurma; }

    QSpinBox *A_base = nullptr;            // "Ano Letivo"
    QListWidget *CheckListBox1 = nullptr;  // the classes of the year
    QButtonGroup *RadioGroup2 = nullptr;   // "Ordem": 0 Código, 1 Nome, 2 Média Final (desc)
    QPushButton *BitBtn10 = nullptr;       // "Visualizar"
    QPushButton *BitBtn2 = nullptr;        // "Fecha"

protected:
    void aoMostrar() override;

private:
    QStringList CodigosTurma;
    QList<MediasFinais::TurmaAno> Turmas;
    QList<QVariantMap> tMediaFinal;
    double MediaParcialGeral = 0, MediaFinalGeral = 0;
};
