#pragma once
#include "JanelaLista.h"

class ConsultaSql;
class QButtonGroup;

// The enrolment map of the working year (one class or all): a block per student with
// identity, documents, parents, transport, needs and class.
class TF_SelecaoTurma : public TJanelaLista
{
    Q_OBJECT
public:
    explicit TF_SelecaoTurma(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    // MontaMapaAlunos: the map of the working year, filled (null after its message).
    std::unique_ptr<Relatorio> MontaMapaAlunos();
    void BtVisualizarClick();

    TCampoBusca *EditTurma = nullptr;     // "Selecione a Turma" (optional)
    QButtonGroup *RadioOrdem = nullptr;   // "Código", "Aluno"
    QPushButton *BtVisualizar = nullptr, *BtCancelar = nullptr, *BtPdf = nullptr;
};

namespace TF_MAPA {
std::unique_ptr<Relatorio> Lista(ConsultaSql &alunos, const QString &titulo);
}
