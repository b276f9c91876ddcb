#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class ConsultaSql;
class QSqlDatabase;
class RestricaoProfessor;
class Tabela;

// The content taught (tconteudoprog): one record per lesson day, class, subject and teacher,
// its text kept as HTML. The print query (Dm_Base->QryConteudo) is given its statement here;
// its rows carry the names DescTurma, NomeDisciplina and NomeProfessor beside the codes.
namespace DadosConteudo {

// The key of a record.
struct Aula
{
    QDate data;
    QString turma, disciplina, professor;
};

// Whether the subject is in the class's curriculum (titemturma). *ok false, with the database's
// message in *erro, when it could not be read (then it is not).
bool naGrade(const QSqlDatabase &db, const QString &turma, const QString &disciplina, bool *ok = nullptr,
             QString *erro = nullptr);

// Whether the cursor on tconteudoprog (Dm_Base->TConteudoProg) finds the record of the key; it
// stands on it then.
bool localiza(Tabela &registros, const Aula &aula);
// The record of the key put in edit (its row locked), or a new one appended with the key when
// there is none. False, with the cursor's message in *erro, when it could not.
bool editaOuAcrescenta(Tabela &registros, const Aula &aula, QString *erro);

// The print query on the one record of the key (no rows when there is none).
bool abreRegistro(ConsultaSql &consulta, const Aula &aula);

// The records of a period (both days included) with the class, subject and teacher given
// (empty: any), in the order the database returns them; a teacher user gets only the records
// of the classes the teacher teaches in the year of the restriction.
struct Filtro
{
    QDate de, ate;
    QString turma, disciplina, professor;
};
bool abreRelacao(ConsultaSql &consulta, const Filtro &filtro, const RestricaoProfessor &restricao);

// Code and name of each class (those the restriction reaches), subject and teacher, by name
// (then code). *erro gets the database's message when the list could not be read.
using Itens = QList<QPair<QString, QString>>;
Itens turmas(const QSqlDatabase &db, const RestricaoProfessor &restricao, QString *erro = nullptr);
Itens disciplinas(const QSqlDatabase &db, QString *erro = nullptr);
Itens professores(const QSqlDatabase &db, QString *erro = nullptr);

} // namespace DadosConteudo
