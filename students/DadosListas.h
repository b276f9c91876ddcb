#pragma once
#include "Dataset.h"
#include "RestricaoProfessor.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// What the student lists read and keep: their queries (values always bound by name), the
// status of the listed students in a year for a whole list at once, the school record, and
// the memory tables they collect rows in.
namespace DadosListas {

// A list's query, opened: `valores` by parameter name (without ":"); `antes` declares its
// calculated fields. When it cannot be read it is closed and UltimoErro() says why.
std::unique_ptr<ConsultaSql> consulta(const QString &conexao, const QString &sql, const QVariantMap &valores,
                                      const std::function<void(ConsultaSql &)> &antes = {});
// The values of a teacher's restriction, by parameter name, to add to a query's values.
QVariantMap valores(const CondicaoSql &condicao);

// Declares the calculated field `campo` of a query: the text of the status of the student in
// `campoAluno` in the year (the latest status row of that year, "A" when none), read for the
// whole result in one statement per 500 students.
void situacaoNoAno(ConsultaSql &q, const QString &campoAluno, int ano, QString (*texto)(const QString &letra),
                   const QString &campo = QStringLiteral("Situacao"));
// The same with the student's current status: the latest status row over every year.
void situacaoAtual(ConsultaSql &q, const QString &campoAluno, QString (*texto)(const QString &letra),
                   const QString &campo = QStringLiteral("Situacao"));

// Memory tables: a row added with the values of its columns; the rows ordered again by
// several fields (text in the order of names, OrdemNomes); every row as a map.
bool acrescenta(TabelaMemoria &t, const QVariantMap &linha);
void reordena(TabelaMemoria &t, const QStringList &campos);
QList<QVariantMap> linhas(Dataset &ds);

} // namespace DadosListas
