#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Reads a SQL script in the layout of a MySQL export: a statement starts on a line that
// begins with its head and ends on the line that ends with its terminator.
namespace LeitorScript {

struct Script
{
    QString arquivo;
    QString cabeca;
    QString terminador;
};

// The four setup scripts, in the order they run.
const QList<Script> &scriptsDeCriacao();

// The statements of a script text, in order. Outside a statement, "--" lines, empty
// lines and lines that do not begin with the head are skipped; a statement is complete on
// the first line, its start line included, that ends with the terminator; lines are joined
// with a line break; a statement still open at the end of the text is dropped.
// `incompleto`, when given, tells whether the text ended inside a statement.
QStringList instrucoes(const QString &texto, const QString &cabeca, const QString &terminador,
                       bool *incompleto = nullptr);

// The table a statement works on ("CREATE TABLE [IF NOT EXISTS]", "ALTER TABLE", "INSERT INTO"),
// in lower case; empty for any other statement.
QString tabelaDaInstrucao(const QString &instrucao);

// What one script file held.
struct Leitura
{
    int instrucoes = 0;      // statements run
    bool incompleto = false; // the file ended inside a statement (cut short)
    QStringList tabelas;     // the tables its statements work on
};

// Runs every statement of a script file through `executa` (whose failures are the caller's
// to ignore). Returns false, with the reason in `erro`, when the file cannot be read.
bool executaArquivo(const QString &caminho, const Script &script,
                    const std::function<void(const QString &)> &executa, QString *erro = nullptr,
                    Leitura *leitura = nullptr);

} // namespace LeitorScript
