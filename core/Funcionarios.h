#pragma once
#include "Cadastro.h"

#include <QDialog>
#include <QLineEdit>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TDBZeros;
class TXDBDateEdit;

// Masked edit whose value is empty while no character was typed (not the bare separators).
class TEditMascara : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Valor READ Valor WRITE setValor USER true)
public:
    TEditMascara(const QString &mascara, QWidget *pai = nullptr) : QLineEdit(pai) { setInputMask(mascara); }
    QString Valor() const
    {
        for (const QChar c : text())
            if (c.isLetterOrNumber())
                return text();
        return {};
    }
    void setValor(const QString &v) { setText(v); }
};

// Register of the non-teaching staff (tfuncionarios): the code is typed and filled with "0"
// on the left to 6 characters; "000000" is never saved, by Gravar nor by the photo button.
class TF_Funcionarios : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Funcionarios(QWidget *pai = nullptr);
    ~TF_Funcionarios() override;

    void BtFotoClick();
    void BtLimpaFotoClick();

    TDBZeros *EditCodigo = nullptr;
    QLineEdit *EditNome = nullptr, *EditCPF = nullptr, *EditRG = nullptr, *EditExpedidor = nullptr, *EditEndereco = nullptr,
              *EditBairro = nullptr, *EditCidade = nullptr, *EditUF = nullptr, *EditCEP = nullptr, *EditFuncao = nullptr,
              *EditEmail = nullptr, *EditTelefone = nullptr, *EditNivel = nullptr;
    QPlainTextEdit *MemoObs = nullptr;
    QSpinBox *EditCarga = nullptr;
    TXDBDateEdit *EditDataNasc = nullptr, *EditAdmissao = nullptr;
    TGrupoOpcoes *RadioSexo = nullptr;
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
    ~TF_Inventario() override;

    QLineEdit *EditCodigo = nullptr;   // id, read-only
    QLineEdit *EditItem = nullptr, *EditPatrimonio = nullptr;
    QSpinBox *EditQuantidade = nullptr;
    QPlainTextEdit *MemoObs = nullptr;

protected:
    bool validaGravacao() override;
};

// Medical certificates of teachers and staff (tatestados) of the working year.
class TF_RegAtestados : public QDialog
{
    Q_OBJECT
public:
    explicit TF_RegAtestados(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);
    ~TF_RegAtestados() override;

    // The holder: "F" staff or "P" teacher and the code; false when no such record exists.
    bool DefineTitular(const QString &tipo, const QString &codigo);
    // The button beside "Nome": the search dialog in the mode of the "Titular" choice.
    void BtTitularClick();
    // The holder's certificates of the year, the "Consulta" list and the controls.
    void AtestadosDoTitular(const QVariant &selecionar = {});
    // Copies the certificate of a row of the holder's list into the controls.
    void MostraAtestado(int linha);
    void BtNovoClick();
    bool BtGravarClick();
    void BtExcluirClick();
    void PesquisaMudou();
    void ConsultaDblClick(int linha);

    QString tipoTitular() const { return m_tipo; }
    QString codigoTitular() const;
    int ano() const { return m_ano; }
    // id of the certificate selected in the holder's list (null when none)
    QVariant atestadoSelecionado() const;

    QTabWidget *PageControl1 = nullptr;
    QLabel *LbAno = nullptr;
    QRadioButton *RbFuncionario = nullptr, *RbProfessor = nullptr;
    QLineEdit *EditNome = nullptr, *EditCID = nullptr;
    QPushButton *BtTitular = nullptr;
    TXDBDateEdit *EditApresenta = nullptr, *EditDe = nullptr, *EditAte = nullptr;
    QPlainTextEdit *MemoObs = nullptr;
    QWidget *PanelAtestados = nullptr;
    QTableWidget *GradeTitular = nullptr;
    QPushButton *BtFechar = nullptr, *BtNovo = nullptr, *BtExcluir = nullptr, *BtGravar = nullptr;
    QLineEdit *EditPesquisa = nullptr;
    QTableWidget *GradeConsulta = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    void limpaControles();
    QSqlDatabase db() const;
    QString m_conexao;
    int m_ano = 0;
    QString m_tipo;
    QString m_nome;
    bool m_novo = false;
    bool m_mostrada = false;
};

extern TF_Funcionarios *F_Funcionarios;
extern TF_Inventario *F_Inventario;
extern TF_RegAtestados *F_RegAtestados;
