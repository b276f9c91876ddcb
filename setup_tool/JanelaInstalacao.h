#pragma once
#include <QSqlDatabase>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The database setup tool's window: checks the connection settings and, on "Criar",
// creates the database when it is missing and runs the four setup scripts.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *pai = nullptr);
    ~TForm1() override;

    void LeConfiguracao();
    // (Re)opens the connection on the database that ModoConexao selects:
    // 1 "information_schema", 2 "mysql", 3 the configured database.
    bool ConectaServidor(QString *erro = nullptr);
    void Button2Click();
    void Button1Click();

    QLabel *sPanel1 = nullptr;
    QLineEdit *Edit1 = nullptr; // Host
    QLineEdit *Edit5 = nullptr; // Porta
    QLineEdit *Edit2 = nullptr; // BD
    QLineEdit *Edit3 = nullptr; // Usuário
    QLineEdit *Edit4 = nullptr; // Senha
    QPushButton *Button2 = nullptr; // Criar
    QPushButton *Button1 = nullptr; // Encerrar
    QPushButton *Button3 = nullptr; // Proteger senha...

    int ModoConexao = 1;
    // How long ConectaServidor keeps asking for the connection.
    int limiteConexaoMs = 60000;
    // The skin file in use, empty when unskinned.
    QString peleAtiva() const { return m_peleAtiva; }
    QSqlDatabase conexao() const;

    // The default database password of the installation, delivered as a setting
    // (file "padroes.ini" beside the program, [Instalacao] SenhaBancoInstalador).
    static QString senhaPadrao();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void aplicaPele();

    QString m_nomeConexao;
    QString database, server, port, user, password, skin;
    QString m_peleAtiva;
    bool m_configuracaoLida = false;
};
