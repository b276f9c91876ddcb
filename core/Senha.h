#pragma once
#include "Janela.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;
class QToolButton;

// Stored form of the users' passwords (tsenha.Senha): an Argon2id hash.
namespace SenhaUsuario {
QString geraHash(const QString &senha);
bool ehHash(const QString &armazenada);
// Exact comparison of a typed password with the stored form. A stored value of at most
// 8 characters that is not a hash is an old clear password and is compared as it stands.
bool confere(const QString &senha, const QString &armazenada);
// True when the stored form is an old clear password that a login must rewrite as a hash.
bool precisaAtualizar(const QString &armazenada);
// The users register keeps what is typed as a password in upper case, cut to this length.
inline constexpr int kTamanhoCadastro = 8;
// A typed password as the users register stores it.
QString formaDoCadastro(const QString &digitada);
} // namespace SenhaUsuario

// One tsenha row found by a login. The table has no key of its own: the row is found again
// by its user name and code (Codigo is empty for the seeded ADMIN) and its stored password.
struct UsuarioEncontrado
{
    QString codigo;
    QString usuario;
    QString senhaArmazenada;
    QString tipo;
    QString email;
    QString vinculaP;
    QString ativo;
    QString senhaConferida;   // the form of the typed password that matched (LocalizaUsuario)
};

// The row whose Usuario equals the name and whose stored password matches the password, as
// typed or as the users register would have stored what was typed (upper case, 8 characters).
std::optional<UsuarioEncontrado> LocalizaUsuario(const QSqlDatabase &db, const QString &usuario, const QString &senha);
// The row of the logged-in user, by name and code (logout, e-mail composer).
std::optional<UsuarioEncontrado> LocalizaUsuarioLogado(const QSqlDatabase &db, const QString &usuario, const QString &codigo);

// The login window.
class TF_Senha : public TJanela
{
    Q_OBJECT
public:
    enum class Resultado { Confirmado, Cancelado, NaoAutorizado, Inativo };

    explicit TF_Senha(QSqlDatabase db, QWidget *pai = nullptr);

    Resultado resultado() const { return m_resultado; }

    // Refused tries of this run (never reset while the program runs).
    static int tentativasRecusadas();
    static void zeraTentativas(); // tests: a new run

    void BitBtn3Click();
    void BitBtn4Click();
    void SpeedButton1Click();
    // "Cancela&r", Escape and Alt+F4: the program ends.
    void reject() override;

protected:
    void aoMostrar() override;
    // Enter in the password or the year presses "Confirmar".
    void keyPressEvent(QKeyEvent *e) override;

private:
    // False (message shown) when the database has no user and none can be made.
    bool criaSemente();
    bool registraEntrada(const UsuarioEncontrado &u);

    Resultado m_resultado = Resultado::Cancelado;
    QLabel *m_escola = nullptr;
    QLabel *m_data = nullptr;
    QLineEdit *m_usuario = nullptr;
    QLineEdit *m_senha = nullptr;
    QSpinBox *m_ano = nullptr;
    QToolButton *m_liberaAno = nullptr;
    QPushButton *m_confirmar = nullptr;
    QPushButton *m_cancelar = nullptr;
};
