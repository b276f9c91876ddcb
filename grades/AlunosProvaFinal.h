#pragma once
#include "DadosImpressao.h"
#include "Janela.h"

#include <memory>

class QRadioButton;
class QPushButton;
class QSpinBox;
class Relatorio;

// The students of a school year who sat a final exam ("PF") or have a class-council
// decision ("CC": "R" failed, "A" otherwise).

// The rows (aluno, aluno1, turma, turma1, pf, cc), one per student, in the order found.
QList<QVariantMap> MontaRelacaoProvaFinal(const DadosImpressao::ProvaFinalConselho &dados);
// Sorted by name ("Nome") or by class name then name ("Turma").
void OrdenaRelacaoProvaFinal(QList<QVariantMap> &linhas, bool porTurma);
// The report Relato.
std::unique_ptr<Relatorio> RelatoProvaFinal(const QList<QVariantMap> &linhas);

// "Relatórios: Alunos Prova Final".
class TF_AlunosSitua : public TJanela
{
    Q_OBJECT
public:
    explicit TF_AlunosSitua(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    void BtImprimirClick();
    const QList<QVariantMap> &TblAlunosSai() const { return m_linhas; }

    QSpinBox *SpAno = nullptr;          // "Ano Letivo"
    QRadioButton *RbNome = nullptr;     // "Nome"
    QRadioButton *RbTurma = nullptr;    // "Turma"
    QPushButton *BtImprimir = nullptr;
    QPushButton *BtFecha = nullptr;

protected:
    void aoMostrar() override;

private:
    QList<QVariantMap> m_linhas;
};
