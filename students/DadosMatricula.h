#pragma once
#include "Progresso.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The enrolments of a school year and their moves: enrol, re-enrol, change class, un-enrol,
// transfer out, number the roll call. Each move of one student runs in ONE transaction: the
// enrolment row, the student's register fields and the student's grade rows of the year are
// written together or not at all; a batch is one transaction per student and goes on after a
// student fails. Every failure carries a clear message or the database's own.
namespace Matriculas {

// The enrolments are changed by the office; a teacher, the direction or a viewer change
// nothing here. False, with the message, for them.
bool podeAlterar(QString *erro);

// --- students who may be enrolled in a year --------------------------------------------
// Named, with no enrolment in the year, and either no status row at all or a status row "A"
// of the year. The statements bind :ano and :nomealuno ("%" + text + "%").
QString sqlNaoMatriculados(bool ordemPorCodigo);
QString sqlContaNaoMatriculados();
// Active students of the year without an enrolment, counted directly (never negative).
int contaNaoMatriculados(const QSqlDatabase &db, int ano, const QString &texto = {});

// Deletes the enrolment rows of any year that have no class; errors are ignored.
void limpaMatriculasSemTurma(const QSqlDatabase &db);

// --- one enrolment ---------------------------------------------------------------------
struct Gravacao
{
    int codigo = 0;         // the enrolment row saved (0: a new enrolment)
    int ano = 0;
    QString aluno;
    QString turma;          // the class chosen
    QString turmaAnterior;  // the class the row had when the class field was entered
    QDate data;             // enrolment date (null: none)
    QString modalidade = QStringLiteral("P");
    bool dataNoCadastro = true;   // the date also goes into taluno.datamatricula
};

struct Resultado
{
    bool ok = false;
    QString mensagem;   // what to show when it failed
    int codigo = 0;     // the enrolment row written
};

// Saves an enrolment: the row (with the copies of the student's name and of the class's
// description, series and level), the student's current class and enrolment date, and the
// student's grade rows of the year from the previous class to the new one. A new enrolment of
// a student who already has one with a class in the year, of a student no longer in the
// register, or into a class not open in the year, writes nothing.
Resultado grava(const QSqlDatabase &db, const Gravacao &g);

// Deletes one enrolment row by its key (grade rows, register and status rows stay).
Resultado exclui(const QSqlDatabase &db, int codigo);

// Deletes the student's enrolment of the year (the one looked up and shown).
Resultado desmatricula(const QSqlDatabase &db, const QString &aluno, int ano);

// --- class change and re-enrolment of many students ------------------------------------
struct DadosTurma
{
    QString codigo, descricao, serie, grau;
};
// The class's register row and whether it is open in the year (tturmaano); false when the
// class is not in the register.
bool turmaDoAno(const QSqlDatabase &db, const QString &codigo, int ano, DadosTurma *turma, bool *aberta);

struct FalhaAluno
{
    QString aluno, nome, motivo;
};

struct ResultadoLote
{
    int movidos = 0;
    QList<FalhaAluno> falhas;
    QString erro;   // the run did not start (a class missing or not open)
    // Stopped by the user before the student after the last one done (processados of total).
    bool interrompida = false;
    int processados = 0, total = 0;
    bool ok() const { return erro.isEmpty() && falhas.isEmpty() && !interrompida; }
    // "Alunos não processados:" and one line per student that failed, with the reason.
    QString relatorio() const;
};

// Same year: each student's enrolment in the source class, current class and grade rows of
// the year move to the destination class. A transferred student (enrolment "N") stays where
// he is, reported.
// The user may stop the run between two students (each student is one transaction).
ResultadoLote mudaTurma(const QSqlDatabase &db, int ano, const QString &origem, const QString &destino,
                        const QStringList &alunos, const Progresso &progresso = {}, const Interrupcao &parar = {});
// Another year: each student gets an enrolment of the destination year in the destination
// class (one already there changes class, with its year's grade rows), and that class as the
// current class. The source year stays as it is; no grade rows are created. A list is written
// at once in one transaction when every statement goes through, with the outcome of one
// transaction per student; when one fails, nothing of that attempt stays and the students are
// moved one by one, and the user may stop the run between two of them.
ResultadoLote rematricula(const QSqlDatabase &db, int anoOrigem, int anoDestino, const QString &destino,
                          const QStringList &alunos, const Progresso &progresso = {}, const Interrupcao &parar = {});

// --- counts by status of a year ---------------------------------------------------------
struct Contagens
{
    int cadastrados = 0, ativos = 0, transferidos = 0, concluintes = 0, suspensos = 0, desistentes = 0,
        desligados = 0, matriculados = 0, naoMatriculados = 0;
};
// Deletes the status rows that carry no status letter; errors are ignored.
void limpaSituacoesSemLetra(const QSqlDatabase &db);
// A count whose statement fails is 0.
Contagens contaSituacoes(const QSqlDatabase &db, int ano);

// --- transfer out ------------------------------------------------------------------------
struct Transferencia
{
    int matricula = 0;   // the enrolment row (tmatricula1.Codigo)
    QDate data;
    QString motivo;      // cut to 250 characters
};
// The enrolment (date, reason, no longer attending), a row of the transfer log and the
// student's register (date, reason), together.
Resultado transfere(const QSqlDatabase &db, const Transferencia &t);
// The grade rows of the student's year with the identity columns of the register, for the
// transfer sheet, in the order of the subjects.
QList<QVariantMap> notasTransferencia(const QSqlDatabase &db, int ano, const QString &aluno, QString *erro = nullptr);

// --- roll-call numbering -------------------------------------------------------------------
struct ResultadoNumeracao
{
    bool ok = false;
    int numerados = 0;
    QString mensagem;
};
// Numbers every enrolment of the class in the year 1 to n in the order of the names (accents
// do not change the order; equal names by enrolment row), all or none.
ResultadoNumeracao numeraChamada(const QSqlDatabase &db, int ano, const QString &turma);

} // namespace Matriculas
