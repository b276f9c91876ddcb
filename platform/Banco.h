#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

// Small helpers over a QtSql connection, shared by the dataset layer and the routines.

// The values of a statement by name, the one container of named values of the program
// (statement helper, paged lists, conditions): {":ano", 2024} fills ":ano" in the text; the
// colon may be left out of the name.
using Valores = QVariantMap;
// The placeholder of a value's name: "ano" and ":ano" both give ":ano".
inline QString Marcador(const QString &nome) { return nome.startsWith(u':') ? nome : u':' + nome; }

// The database's message of a failed statement, as the user reads it: the server's own text
// (which the driver hands over as UTF-8 bytes read one byte per character, so "Diário" would
// show as "DiÃ¡rio"), except for two causes the user can act on, said in Portuguese:
//  - a row held by another connection (a lock wait that ran out, NOWAIT, a deadlock):
//    "Registro sendo editado por outro usuario.";
//  - a value the column cannot hold (a character outside its character set, such as an emoji
//    in a utf8mb3 column; a text too long; a number out of range; an invalid date; an empty
//    required column): a sentence that names the field.
QString MensagemBanco(const QSqlError &e);
// The same for a statement whose text and values are known: a text the server cannot compare
// with a column (characters outside the column's character set in a WHERE, "Illegal mix of
// collations") names the column the value was compared with.
QString MensagemBanco(const QSqlError &e, const QString &sql, const Valores &valores);
// The same for a statement run on db: a text too long for the column it was written to also
// says how many characters the column holds.
QString MensagemBanco(const QSqlError &e, const QString &sql, const Valores &valores, const QSqlDatabase &db);
QString MensagemRegistroPreso();

// Runs a statement on q: prepared with its values bound in order when there are values, as
// text otherwise. When the connection was lost (the server restarted) and no transaction is
// open on it, the connection is made again, once, and the statement runs again if it never
// reached the server or only reads; a change that may have been done is not repeated and
// fails with the database's message. q keeps its reading mode across the reconnection. A
// connection that could not be made again stays closed and is tried again at the next
// statement. *erro gets the failure: the statement's, or the reconnection's.
bool ExecutaReconectando(QSqlQuery &q, const QString &sql, const QVariantList &valores = {},
                         QSqlError *erro = nullptr);
// The same runner for a helper that prepares and binds in its own way (Comando.h): 'roda' runs
// sql on the query it is given and returns whether it worked; after a reconnection it is called
// again with q made anew on the new connection (nothing prepared on it).
bool RodaReconectando(QSqlQuery &q, const QString &sql, const std::function<bool(QSqlQuery &)> &roda,
                      QSqlError *erro = nullptr);

// A value with nothing in it: invalid, null, or a text of blanks only.
bool ValorVazio(const QVariant &v);
// Whether a value changed from 'antes' to 'depois': two empty values are the same value; bytes
// are compared as bytes, dates as dates, a number with anything that reads as a number as
// numbers (the number of an edit against the number read from the server), the rest as text.
bool ValorMudou(const QVariant &antes, const QVariant &depois);

// "?,?,?" for n values.
QString Marcadores(int n);

// Reads a statement with a long "IN (...)" list in parts: 'sql' holds "{lista}" where the list
// goes; each part binds at most TamanhoLoteIn of 'valores' there, and 'outros' to the other
// "?" of the text, in their order. Every row of every part goes to porLinha. Nothing runs for
// an empty list. False when a part failed (*erro gets the first message); the others still run.
inline constexpr int TamanhoLoteIn = 500;
bool LeEmLotes(const QSqlDatabase &db, const QString &sql, const QVariantList &valores,
               const std::function<void(const QSqlQuery &)> &porLinha, const QVariantList &outros = {},
               QString *erro = nullptr);
