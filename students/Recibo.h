#pragma once
#include "Cadastro.h"
#include "Relatorio.h"

#include <memory>

class QLineEdit;
class QPushButton;
class TXDBDateEdit;

// The receipt's text, by the operation: "R" the school receives from the person, any other
// value the school pays the person. jaGravado: the receipt was saved before this print.
struct EscolaRecibo
{
    QString Empresa, Rua, Bairro, Cidade, Estado, CGC;
};
QString TextoRecibo(const QString &operacao, const QString &nome, const QString &valorTexto, const QString &extenso,
                    const QString &referente, const EscolaRecibo &escola, bool jaGravado);

// Register of the receipts (trecibo) with "Visualizar Recibo": the receipt is checked, saved
// with its text (the amount in words) and printed twice on one page. A new receipt takes its
// code from the settings counter when it is saved.
class TF_Recibo : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Recibo(QWidget *pai = nullptr);

    // Checks, saves and previews the receipt; the preview (null when nothing was printed).
    QWidget *BtVisualizarClick();
    // The printed receipt of the record shown, as saved.
    std::unique_ptr<Relatorio> Impressao() const;

    QLineEdit *EditNome = nullptr;        // "Nome da Pessoa"
    QLineEdit *EditValor = nullptr;       // "Valor do Recibo"
    TGrupoOpcoes *RadioOperacao = nullptr; // "Situação"
    QLineEdit *EditReferente = nullptr;   // "Referente a"
    TXDBDateEdit *EditData = nullptr;     // "Data do Recibo"
    QPushButton *BtVisualizar = nullptr;  // "Visualizar Recibo"

protected:
    bool validaGravacao() override;

private:
    bool m_imprimindo = false;
    bool m_jaGravado = false;
};
