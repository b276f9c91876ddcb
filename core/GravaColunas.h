#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Helpers of the settings windows, which read one row, let the user change it and write
// back only the columns that changed (so a counter or a column changed meanwhile by another
// workstation is not overwritten with the value read when the window opened).

// The connection to write on: the named one, or, while a dataset of it holds an edit
// transaction, a companion connection with the same settings (so a write of ours never
// commits or rolls back that dataset's pending edit). Empty database when it cannot open.
QSqlDatabase ConexaoParaGravar(const QString &conexao, QString *erro = nullptr);

// Columns whose value in "novos" differs from "lidos" (a column missing from "lidos" counts
// as null; an empty text and null are the same value).
QVariantMap ColunasAlteradas(const QVariantMap &lidos, const QVariantMap &novos);

// UPDATE tabela SET <colunas> WHERE chave = :valorChave. Column names come from the program,
// never from the user; every value is bound. True when nothing needed writing.
bool AtualizaColunas(QSqlDatabase db, const QString &tabela, const QString &chave, const QVariant &valorChave,
                     const QVariantMap &colunas, QString *erro);
// INSERT INTO tabela (<colunas>) VALUES (...), every value bound.
bool InsereColunas(QSqlDatabase db, const QString &tabela, const QVariantMap &colunas, QString *erro);
// The first row of "select <colunas> from tabela <resto>" as column -> value (empty when none).
QVariantMap LeLinha(QSqlDatabase db, const QStringList &colunas, const QString &tabela, const QString &resto,
                    const QVariantMap &parametros = {});
// The text of an edit, or empty when a masked edit holds only its separators.
QString TextoDoEdit(const class QLineEdit *e);
// The database's own message of a failed statement.
QString MensagemBanco(const class QSqlError &e);
