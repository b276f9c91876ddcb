#pragma once
#include "Janela.h"

#include <QList>
#include <QVariantMap>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSqlDatabase;
class QStandardItemModel;
class QTableView;
class Relatorio;

// The grade rows of the working year in which a period mark or the final exam is below the
// pass mark.

struct FiltroSemMedia
{
    std::array<bool, 5> periodos{true, true, true, true, true};   // "1ª" .. "5ª"
    bool provaFinal = true;                                        // "Prova final"
    int media = 500;            // pass mark, hundredths
    int notaProvaFinal = 500;   // final-exam pass mark, hundredths
};

// The listed rows, in the order read: a ticked period's mark, or the final exam when ticked,
// present and below the pass mark (the final exam also below the final-exam mark), plainly.
// Fields: Aluno, Aluno1, Turma, Turma1, Disciplina, Disciplina1, Nota1..Nota5 and Final
// (numbers, an empty value as 0).
QList<QVariantMap> FiltraSemMedia(const QList<QVariantMap> &notas, const FiltroSemMedia &filtro);

// The layout TF_AlunosSemMedia (A4 landscape): a cleared column prints no head and its values in white.
std::unique_ptr<Relatorio> TF_AlunosSemMedia(const QList<QVariantMap> &linhas, const QSqlDatabase &db,
                                             const FiltroSemMedia &filtro);

// "Alunos que não atingiram a média".
class TFSemMedia : public TJanela
{
    Q_OBJECT
public:
    explicit TFSemMedia(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // Fills the memory table from the filters.
    void FiltraAlunosSemMedia();
    // "Imprimir".
    void BtImprimirClick();
    const QList<QVariantMap> &tblSemMedia() const { return m_linhas; }

    QComboBox *CbTurma = nullptr;         // "Selecione a Turma"
    QComboBox *CbDisciplina = nullptr;    // "Selecione a Disciplina"
    QPushButton *BtLimpaTurma = nullptr, *BtLimpaDisciplina = nullptr;
    QLineEdit *EdAno = nullptr, *EdMedia = nullptr, *EdNotaFinal = nullptr;
    std::array<QCheckBox *, 5> CkPeriodo{};   // "1ª" .. "5ª"
    QCheckBox *CkProvaFinal = nullptr;        // "Prova final"
    QTableView *Grade = nullptr;
    QPushButton *BtImprimir = nullptr, *BtFechar = nullptr;

protected:
    void aoMostrar() override;

private:
    FiltroSemMedia filtro() const;
    QStandardItemModel *m_modelo = nullptr;
    QList<QVariantMap> m_linhas;
};
