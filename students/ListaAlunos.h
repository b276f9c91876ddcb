#pragma once
#include "JanelaLista.h"

class ConsultaSql;
class QButtonGroup;
class QCheckBox;

// The students enrolled in a class in the working year, printed as the plain class list
// (TF_R2) or the list with the public-health card (TF_R2_Sus), with each student's status
// in the year and a signature picture when asked, or exported to a spreadsheet.
class TF_Listalunos : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_Listalunos(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    // The students of the class chosen, in the order chosen, with the text of their status
    // (Situacao). Null after its message: no class ("Turma não informada!"), no student, a
    // failed read.
    std::unique_ptr<ConsultaSql> Alunos();
    // The layout of "Visualizar", filled (null after the message of Alunos()).
    std::unique_ptr<Relatorio> Relacao();
    // Writes the spreadsheet of the class to the file; false after the message saying why.
    bool ExportaPlanilha(const QString &arquivo);

    void BtVisualizarClick();
    void BtExcelClick();   // asks where to save, writes, opens it
    void CheckSituacaoClick();
    void CheckSusClick();
    void TurmaEscolhida();

    TCampoBusca *EditTurma = nullptr;        // "Selecione a Turma"
    QButtonGroup *RadioOrdem = nullptr;      // "Aluno", "Código"
    QCheckBox *CheckSituacao = nullptr;      // "Na relação sair a  situação do aluno"
    QCheckBox *CheckSus = nullptr;           // "Relação com informação do cartão do SUS"
    QCheckBox *CheckAssinatura = nullptr;    // "Na relação sair a assinatura"
    QButtonGroup *RadioAssinatura = nullptr; // DALVO, Diretora, Secretária
    QPushButton *BtVisualizar = nullptr, *BtCancelar = nullptr, *BtExcel = nullptr;

    QString turno() const { return m_turno; }

private:
    QByteArray assinatura() const;

    QString m_turno;
};

// The two layouts over the rows of TF_Listalunos::Alunos() (Codigo, Aluno, DataNasc, Sexo,
// cartaosus, Situacao). `assinatura`: the picture under the count (none when empty).
namespace TF_R2 {
std::unique_ptr<Relatorio> Lista(ConsultaSql &alunos, const QString &titulo, bool situacao,
                                 const QByteArray &assinatura);
}
namespace TF_R2_Sus {
std::unique_ptr<Relatorio> Lista(ConsultaSql &alunos, const QString &sala, bool situacao,
                                 const QByteArray &assinatura);
}
