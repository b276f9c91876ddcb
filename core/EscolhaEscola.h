#pragma once
#include "Janela.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

// One school of Configura.cfg: where its database is and how to log in to it.
struct PerfilEscola
{
    QString nome;
    QString servidor;
    QString banco;
    QString porta;
    QString usuario;
    QString senha; // in the clear: a protected value is unsealed when read
    bool senhaIlegivel = false; // sealed with a key this installation does not have
};

// Reads the text of Configura.cfg: "//" lines are comments, a "#" line starts a profile
// (the rest of the line is the name) and the five lines after it are server, database,
// port, user and password, trimmed; lines missing at the end of the file read as empty.
// At most maxPerfis profiles are kept; the others are ignored.
QList<PerfilEscola> lePerfisEscola(const QString &texto);
// The same from the file's bytes (UTF-8, UTF-16 with a byte-order mark or Latin-1); a file
// that is not text gives no profile.
QList<PerfilEscola> lePerfisEscola(const QByteArray &conteudo);

// The choice of the school whose database this run uses, from the profiles listed in
// Configura.cfg in the program folder.
class Tf_Escola : public TJanela
{
    Q_OBJECT
public:
    static constexpr int maxPerfis = 31;

    explicit Tf_Escola(QWidget *pai = nullptr);
    ~Tf_Escola() override;

    // Configura.cfg in the program folder.
    static QString arquivoConfigura();

    void Inicia();
    void MostraPerfil();
    void Button1Click();
    void Button2Click();

    const QList<PerfilEscola> &perfis() const { return m_perfis; }
    // Why the file gave no school to choose (not readable, empty, no profile); empty otherwise.
    const QString &erro() const { return m_erro; }

    QLabel *Label2 = nullptr;
    QLabel *LabelServidor = nullptr;
    QLabel *LabelPorta = nullptr;
    QLabel *LabelBase = nullptr;
    QLabel *LabelUsuario = nullptr;
    QLabel *Image1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr; // Acesso
    QPushButton *Button2 = nullptr; // Encerra

protected:
    void aoMostrar() override;
    void reject() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    int perfilSelecionado() const;

    QList<PerfilEscola> m_perfis;
    QString m_erro;
};

extern Tf_Escola *f_Escola;

// Shows the profile choice when Configura.cfg exists. Returns false when the user chose
// "Encerra": the program ends without connecting.
bool EscolheEscola(QWidget *dono);
