#pragma once
#include "JanelaLista.h"

class QButtonGroup;
class TabelaMemoria;

// The students enrolled in the working year (one class or all) with their status in the
// year and the remarks of their register.
class TF_AlunosSituacao : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_AlunosSituacao(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    // Reads the enrolments into TblSituacao, in the order chosen; false after its message.
    bool MontaSituacao();
    std::unique_ptr<Relatorio> Relacao();   // null after the message
    void BtVisualizarClick();

    TCampoBusca *EditTurma = nullptr;     // "Selecione a Turma" (optional)
    QButtonGroup *RadioOrdem = nullptr;   // "Código", "Aluno"
    QPushButton *BtVisualizar = nullptr, *BtCancelar = nullptr;
    TabelaMemoria *TblSituacao = nullptr;
};

// "Listagem de Alunos x Situação" over the rows of TblSituacao; `turma` is the class line.
namespace TF_ListsituacaoAlunos {
std::unique_ptr<Relatorio> Lista(const QSqlDatabase &db, const QString &turma, const QList<QVariantMap> &linhas);
}
