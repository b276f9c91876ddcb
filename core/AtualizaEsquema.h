#pragma once
#include "Conexao.h"
#include "Janela.h"

#include <QElapsedTimer>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// Brings the schema of a school database up to date at every start: a dated list of
// schema statements (those newer than the stored date run), then the data corrections
// of the student table's yes/no columns. It works on its own connection, with the
// settings of the database this run uses, and keeps the date of the last statements
// applied per server, port and database in Pele.ini [Atualizado].
class TForm171 : public TJanela
{
    Q_OBJECT
public:
    TForm171(QWidget *dono, const ParametrosConexao &conexao);
    ~TForm171() override;

    // The statements: each entry is a date "dd/mm/yyyy" followed by the statement, in date
    // order; the entry "*" ends the list and the "0" after it is never read.
    static QStringList atualizacoes();
    // The yes/no columns of taluno that the corrections keep at "S" or "N".
    static QStringList colunasSimNao();
    // One update per table that leaves every yes/no column holding "S" or "N".
    static QStringList correcoes();

    // Pele.ini key that keeps the migration date of a database: its server, port and name.
    static QString chaveData(const ParametrosConexao &p);

    void ConectaBase();
    void ExecutaAtualizacoes();

    // True when the run ended in a way that ends the program (no database name, or no
    // connection within the time limit): the start-up must not go on.
    bool encerraPrograma() const { return m_encerra; }
    // True when the connection was refused: nothing ran.
    bool conexaoFalhou() const { return m_falhou; }
    // The stored date the run compared against.
    QString dataBase() const { return m_dataBase; }

    QLabel *Label6 = nullptr;
    QProgressBar *sGauge1 = nullptr;
    QPushButton *sButton1 = nullptr;
    QTimer *Timer1 = nullptr;
    QStringList ListBox4; // dated statements
    QStringList ListBox1; // data corrections

    // How long the connection may take before the program gives up.
    int limiteConexaoMs = 60000;
    // How long a statement waits for a row or table in use by another connection.
    int esperaBloqueioSegundos = 3;

protected:
    void aoMostrar() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Timer1Timer();
    void fechaConexao();
    QString leDataArmazenada() const;

    ParametrosConexao m_parametros;
    QString m_dataBase;
    bool m_falhou = false;
    bool m_encerra = false;
};
