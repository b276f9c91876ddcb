#pragma once
#include "Conexao.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>

// The private MariaDB server of the test run (started by CTest before the tests).
namespace ServidorTeste {
ParametrosConexao parametros(const QString &banco = QString());
int porta();
QString pastaScripts();
bool disponivel();
} // namespace ServidorTeste

// A fresh database on the test server, made by the real setup scripts, dropped at the end.
class BancoTeste
{
public:
    explicit BancoTeste(bool comEsquema = true);
    // A database of a name of its own that outlives the run (the large data of a benchmark):
    // made by the setup scripts and filled by `povoa` when it does not exist yet, when its
    // making did not finish, or when it was made by other scripts or another `versao` of the
    // filling; otherwise opened as it is. Kept at the end.
    BancoTeste(const QString &nomeMantido, const QString &versao, const std::function<void(const BancoTeste &)> &povoa);
    ~BancoTeste();
    BancoTeste(const BancoTeste &) = delete;
    BancoTeste &operator=(const BancoTeste &) = delete;

    const QString &nome() const { return m_nome; }
    QString nomeConexao() const { return m_conexao; }
    QSqlDatabase db() const;
    ParametrosConexao parametros() const { return ServidorTeste::parametros(m_nome); }

    // Runs a statement; on failure prints the server's message and returns false.
    bool exec(const QString &sql) const;
    // First column of the first row of a query (invalid when no row).
    QVariant valor(const QString &sql) const;
    // Opens another connection to the same database (for tests of two workstations).
    QSqlDatabase outraConexao(const QString &nome) const;
    // Brings the database back to the state the setup scripts left: every table emptied, the
    // triggers a test made dropped, the scripts' first rows (tconf, tseg, tempresa, ...) put
    // back. Auto-increment values go on from where they were.
    void esvaziaTabelas() const;

private:
    void criaBanco(bool comEsquema);

    QString m_nome;
    QString m_conexao;
    bool m_mantido = false;
};

// A temporary program folder for the run of a test: Pele.ini, the scripts and skins
// go here; the programs' folder is pointed at it while it lives.
class PastaProgramaTeste
{
public:
    PastaProgramaTeste();
    ~PastaProgramaTeste();
    QString caminho(const QString &nome = QString()) const;
    // Copies the four setup scripts, padroes.ini and the skins into the folder.
    void copiaEntregues() const;
    void escreve(const QString &nome, const QByteArray &conteudo) const;
    QByteArray le(const QString &nome) const;

private:
    QTemporaryDir m_dir;
};

// A second private MariaDB server of one test, with its own data folder, socket and listening
// address, for what the shared server cannot show: TLS certificates, a server that stops
// answering. Started by servidor-teste.sh; root reaches it through its socket.
class ServidorPrivado
{
public:
    explicit ServidorPrivado(const QString &endereco = QStringLiteral("127.0.0.1"));
    ~ServidorPrivado();
    ServidorPrivado(const ServidorPrivado &) = delete;
    ServidorPrivado &operator=(const ServidorPrivado &) = delete;

    // Starts the server with these extra options (the first start makes its data folder; a
    // later one restarts it keeping the data). False, with the script's output, when it fails.
    bool inicia(const QStringList &opcoes = {});
    void para();
    const QString &endereco() const { return m_endereco; }
    int porta() const { return m_porta; }
    QString pasta(const QString &nome = QString()) const;
    // Settings of a connection as root through the socket.
    ParametrosConexao parametrosRoot(const QString &banco = QString()) const;
    // Runs a statement as root.
    bool exec(const QString &sql) const;
    // SIGSTOP / SIGCONT of the server's process: a server that stops answering.
    bool congela();
    void descongela();

private:
    qint64 pid() const;
    QTemporaryDir m_dir;
    QString m_endereco;
    int m_porta = 0;
    bool m_iniciado = false;
};
