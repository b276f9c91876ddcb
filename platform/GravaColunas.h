#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Helpers of the windows that read one row, let the user change it and write back only the
// columns that changed (so a counter or a column changed meanwhile by another workstation is
// not overwritten with the value read when the window opened).

// Columns whose value in "novos" changed from "lidos" (ValorMudou; a column missing from
// "lidos" counts as empty).
QVariantMap ColunasAlteradas(const QVariantMap &lidos, const QVariantMap &novos);

// UPDATE tabela SET <colunas> WHERE chave = :valorChave. Column names come from the program,
// never from the user; every value is bound (an empty one as NULL). True when nothing needed
// writing. *erro gets the database's message (MensagemBanco).
bool AtualizaColunas(QSqlDatabase db, const QString &tabela, const QString &chave, const QVariant &valorChave,
                     const QVariantMap &colunas, QString *erro);
// INSERT INTO tabela (<colunas>) VALUES (...), every value bound.
bool InsereColunas(QSqlDatabase db, const QString &tabela, const QVariantMap &colunas, QString *erro);
// The first row of "select <colunas> from tabela <resto>" as column -> value (empty when none).
QVariantMap LeLinha(QSqlDatabase db, const QStringList &colunas, const QString &tabela, const QString &resto,
                    const QVariantMap &parametros = {});
// The text of an edit, or empty when a masked edit holds only its separators.
QString TextoDoEdit(const class QLineEdit *e);
