#pragma once
#include "RegrasRemotas.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the remote-teaching windows read and write, each list in one statement. On a failed
// read the list is empty and *erro holds the database's message.
namespace DadosRemotos {

struct Turma
{
    QString codigo, descricao;
};
// The classes open in the year, by name; a teacher user gets only the classes linked to the
// teacher in that year.
QList<Turma> turmasDoAno(const QSqlDatabase &db, int ano, QString *erro = nullptr);
// The name of a class of the register; empty when it is not there.
QString descricaoTurma(const QSqlDatabase &db, const QString &turma);

// The students enrolled in the classes in the year (every enrolment row, whatever the
// student's status), by name: "Turma", "Codigo", "Aluno" and the student record's columns
// named in `colunas` (written in code: "Endereco", "Bairro", ...).
QList<QVariantMap> alunos(const QSqlDatabase &db, int ano, const QStringList &turmas, const QStringList &colunas = {},
                          QString *erro = nullptr);

// ---- material delivery ----------------------------------------------------------------------

// The students marked as having received the material of the class on the date.
QSet<QString> recebidos(const QSqlDatabase &db, const QDate &data, const QString &turma, QString *erro = nullptr);
struct Entrega
{
    QString aluno, nome;
    bool recebido = false;
};
// Writes one row per student of the class and date ("S" or "N"): a row that exists is updated,
// never doubled. All or nothing: false with the database's message and the name of the
// student whose row failed.
bool gravaEntregas(const QSqlDatabase &db, const QDate &data, const QString &turma, const QList<Entrega> &entregas,
                   QString *alunoQueFalhou, QString *erro);
// The "S" deliveries of each student from `de` to `ate`, whatever the class they were recorded
// under, per day: student -> (day -> rows).
QHash<QString, QHash<QDate, int>> entregasPorDia(const QSqlDatabase &db, const QStringList &alunos, const QDate &de,
                                                 const QDate &ate, QString *erro = nullptr);

// ---- weekly marks of remote lessons ---------------------------------------------------------

// The marks of a subject in the year in the weeks given (their Mondays), of the students of
// the classes: student -> (Monday -> mark in hundredths). Of two rows of one week the first
// kept decides; a mark of 0 or below is no mark.
QHash<QString, QHash<QDate, int>> notasSemanais(const QSqlDatabase &db, int ano, const QString &disciplina,
                                                const QStringList &turmas, const QList<QDate> &segundas,
                                                QString *erro = nullptr);
// Those of the classes whose curriculum holds the subject (any subject, when none is given).
QSet<QString> turmasComGrade(const QSqlDatabase &db, const QStringList &turmas, const QString &disciplina,
                             QString *erro = nullptr);

// ---- internet use and teaching mode ---------------------------------------------------------

struct UsoInternet
{
    int matricula = 0; // the enrolment's key
    QString aluno, nome;
    QVariant teccomputador, tipointernet, semapoio, teccelular, telefone, modalidade;
};
QList<UsoInternet> usoInternet(const QSqlDatabase &db, const QString &turma, int ano, QString *erro = nullptr);
// Writes the survey answers to the student records and the teaching mode to the enrolments
// shown, all or nothing; false with the database's message and the failing student's name.
bool gravaUsoInternet(const QSqlDatabase &db, const QList<UsoInternet> &linhas, QString *alunoQueFalhou, QString *erro);

// ---- monitoring of participation ------------------------------------------------------------

// A printed row of the summary: a class of the year, or a series.
struct LinhaResumo
{
    QString codigo;           // the class's code, or the series code
    QString rotulo1, rotulo2; // the two label columns
};
// The classes of the year (of the series, when one is given), by name.
QList<LinhaResumo> turmasResumo(const QSqlDatabase &db, int ano, const QString &serie);
// The series of the classes of the year, by code; then every enrolment of the year whose
// class is in the register takes that class's series.
QList<LinhaResumo> seriesResumo(const QSqlDatabase &db, int ano);
// The enrolments of the year in classes of the year (of the series, when given) with what
// the counts read of their students; the deliveries from `de` (none: no lower bound) to `ate`.
QList<RegrasRemotas::Matricula> matriculasMonitoradas(const QSqlDatabase &db, int ano, const QString &serie,
                                                      const QDate &de, const QDate &ate, QString *erro);
// The analytic list of a class: "codigo", "aluno", "datamatricula", "recebido" (deliveries in
// the period) and the survey letters, by name.
QList<QVariantMap> alunosMonitorados(const QSqlDatabase &db, int ano, const QString &turma, const QDate &de,
                                     const QDate &ate, QString *erro);

// ---- the school record -------------------------------------------------------------------

// The start date of the distribution (invalid when empty).
QDate inicioDistribuicao(const QSqlDatabase &db);

} // namespace DadosRemotos
