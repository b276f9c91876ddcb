#pragma once
#include "Cadastro.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class Relatorio;

// Register of the program's users (tsenha); codes from the counter UltimoUsuario.
//
// The password edit is not bound to the stored column: it is always shown empty; a typed
// password replaces the stored one by its Argon2id hash on save, an empty one keeps it
// (a new user needs one). Only an administrator changes users, and the last active
// administrator can be neither deleted, deactivated nor given another type.
class TF_Usuario : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Usuario(QWidget *pai = nullptr);
    ~TF_Usuario() override;

    void BtExportaEmailClick();
    // "Relação": the user list in a maximised preview.
    void BtRelacaoClick();
    // The search list again for the text of Edit1 and the order chosen.
    void Edit1Change();
    // Puts the register on the user selected in the search list and shows "Cadastro".
    void Grade1DblClick() override;

    // The user list layout with its rows (code, user, type, teacher link; never a password).
    static std::unique_ptr<Relatorio> Relacao(const QSqlDatabase &db);

    // Cadastro tab
    QLineEdit *EdUsuario = nullptr;        // "Usuário"
    QLineEdit *EdSenha = nullptr;          // "Senha" (not bound)
    QLineEdit *EdEmail = nullptr;          // "E-mail"
    TGrupoOpcoes *RadioGroup1 = nullptr;   // "Tipo de usuário"
    TDBZeros *EdProfessor = nullptr;       // "Código do professor" (VinculaP)
    QPushButton *BtProfessor = nullptr;    // picks the teacher with the search dialog
    TCaixaSN *CkDeclara = nullptr;         // "Acesso a declarações" (vdeclara)
    TCaixaSN *CkAtivo = nullptr;           // "Usuário ativo" (ativo)
    QPushButton *BtExportaEmail = nullptr; // "Exporta E-mail"
    QPushButton *BtRelacao = nullptr;      // "Relação"
    // Procurar tab
    QLineEdit *Edit1 = nullptr;            // "Digite o nome para procura"
    QRadioButton *RbCodigo = nullptr, *RbUsuario = nullptr;   // "Consultar por"
    // Acesso pelos usuários tab
    QWidget *Acesso = nullptr;
    QTableView *GradeAcesso = nullptr;

    static QString mensagemUltimoAdministrador(bool exclusao);
    static QString mensagemSomenteAdministrador();

protected:
    void novoRegistro() override;
    bool validaGravacao() override;
    void aposGravar(bool inclusao) override;
    // Delete: the only-user question, only an administrator, and the last-administrator guard.
    QString perguntaExclusao() override;
    bool podeExcluir() override;
    void aoMostrar() override;

private:
    void mostraProfessor();
    void estadoDoDataset();
    void procuraProfessor();
    int administradoresAtivos() const;

    Dataset *m_qSenha2 = nullptr;
    bool m_emEdicao = false;
    QVariant m_senhaOriginal;
    QString m_usuarioOriginal;
    bool m_eraAdministradorAtivo = false;
    std::function<void(Dataset &, QString &)> m_erroEdicaoAnterior;
};

extern TF_Usuario *F_Usuario;
