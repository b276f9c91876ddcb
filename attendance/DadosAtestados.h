#pragma once
#include <QDate>
#include <QList>
#include <QVariantMap>

class QSqlDatabase;
class RestricaoProfessor;

// The students' medical certificates (atestados) as the report lists them.
namespace DadosAtestados {

// The certificates of every year whose start date lies in the period (both days included), by
// the student's name (a student at a time) and then the start date: each row with the student's name (nome), the
// certificate's columns (ano, aluno, data, dias, dataretorno, descricao) and the student's
// class in the year `anoClasse` (turma: "<class name> - <year>", or "Não matriculado"). One
// statement, whatever the number of rows. A teacher user gets only the students enrolled in
// the classes the teacher teaches in that year. *erro gets the database's message on failure.
QList<QVariantMap> doPeriodo(const QSqlDatabase &db, const QDate &de, const QDate &ate, int anoClasse,
                             const RestricaoProfessor &restricao, QString *erro);

} // namespace DadosAtestados
