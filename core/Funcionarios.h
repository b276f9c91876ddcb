#pragma once
#include "Cadastro.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTableView;
class TDBZeros;
class TLinhaFoto;
class TXDBDateEdit;

// Register of the non-teaching staff (tfuncionarios): the code is typed and filled with "0"
// on the left to 6 characters; "000000" is never saved, by Gravar nor by the photo button.
class TF_Funcionarios : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Funcionarios(QWidget *pai = nullptr);

    TDBZeros *EditCodigo = nullptr;
    QLineEdit *EditNome = nullptr, *EditCPF = nullptr, *EditRG = nullptr, *EditExpedidor = nullptr, *EditEndereco = nullptr,
              *EditBairro = nullptr, *EditCidade = nullptr, *EditUF = nullptr, *EditCEP = nullptr, *EditFuncao = nullptr,
              *EditEmail = nullptr, *EditTelefone = nullptr, *EditNivel = nullptr;
    QPlainTextEdit *MemoObs = nullptr;
    QSpinBox *EditCarga = nullptr;
    TXDBDateEdit *EditDataNasc = nullptr, *EditAdmissao = nullptr;
    TGrupoOpcoes *RadioSexo = nullptr;
    TLinhaFoto *LinhaFoto = nullptr;   // the photo with "Foto" and "Limpar"
    QLabel *ImageFoto = nullptr;
    QPushButton *BtFoto = nullptr, *BtLimpaFoto = nullptr;

protected:
    bool validaGravacao() override;
};

// Register of the school's inventory (tinventario); the item number is given by the database.
class TF_Inventario : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Inventario(QWidget *pai = nullptr);

    QLineEdit *EditCodigo = nullptr;   // id, read-only
    QLineEdit *EditItem = nullptr, *EditPatrimonio = nullptr;
    QSpinBox *EditQuantidade = nullptr;
    QPlainTextEdit *MemoObs = nullptr;

protected:
    bool validaGravacao() override;
};

// Medical certificates of teachers and staff (tatestados) of the working year, on the register
// pattern: the register dataset holds the certificates of the holder chosen (a staff member "F"
// or a teacher "P") in the window's year, shown in the holder's panel; the form is always open
// (Gravar saves the certificate shown, or a new one after Novo or when the holder has none);
// the "Consulta" tab lists every certificate of the year whose holder's name holds the search
// text. Health data of the staff is the office's: a teacher (type "P") gets nothing from this
// window nor from its datasets, and a viewer ("V") changes nothing.
class TF_RegAtestados : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_RegAtestados(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    // The holder: "F" staff or "P" teacher and the code; false when no such record exists.
    bool DefineTitular(const QString &tipo, const QString &codigo);
    // The button beside "Nome": the search dialog in the mode of the "Titular" choice.
    void BtTitularClick();
    // The holder's certificates of the year (on the one with the id selecionar, when given),
    // the panel shown and the "Consulta" list read again.
    void AtestadosDoTitular(const QVariant &selecionar = {});
    void PesquisaMudou();
    // Double click in the "Consulta" list: that certificate under its own holder.
    void ConsultaDblClick(int linha);
    void Grade1DblClick() override;

    QString tipoTitular() const { return m_tipo; }
    QString codigoTitular() const;
    int ano() const { return m_ano; }
    // id of the certificate shown (null when none, or while a new one is typed)
    QVariant atestadoSelecionado() const;

    QLabel *LbAno = nullptr;
    QRadioButton *RbFuncionario = nullptr, *RbProfessor = nullptr;
    QLineEdit *EditNome = nullptr, *EditCID = nullptr;
    QPushButton *BtTitular = nullptr;
    TXDBDateEdit *EditApresenta = nullptr, *EditDe = nullptr, *EditAte = nullptr;
    QPlainTextEdit *MemoObs = nullptr;
    QWidget *PanelAtestados = nullptr;
    QTableView *GradeTitular = nullptr;
    QLineEdit *EditPesquisa = nullptr;

protected:
    void novoRegistro() override;
    bool validaGravacao() override;
    void aposGravar(bool inclusao) override;
    bool podeExcluir() override;
    bool excluiRegistro(QString *erro) override;
    void aoMostrar() override;

private:
    ConsultaSql *m_lista = nullptr;   // every certificate of the year whose holder's name matches
    int m_ano = 0;
    QString m_tipo;
    QString m_nome;
};
