#pragma once
#include "BoletimAluno.h"
#include "DadosImpressao.h"
#include "SituacaoAnual.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class Relatorio;

// The certificate of completion and what the documents hub reads for it and for the other
// documents of a class: the students of a class, a student's enrolment, the grade rows of a
// student as the hub loads them and the student's year result.
namespace CertificadoConclusao {

// The students enrolled in a class in a year, by name (then code): Codigo, Aluno, DataNasc,
// Pai, Mae, Naturalidade of the register and the enrolment's Turma and Turma1. A failed read
// gives no rows and *erro gets the database's message.
QList<QVariantMap> alunosDaTurma(const QSqlDatabase &db, const QString &turma, int ano, QString *erro);
// A student of the register (the same columns, without the enrolment's); empty when the
// student is not there or the read fails (*erro then gets the database's message).
std::optional<QVariantMap> alunoDoCadastro(const QSqlDatabase &db, const QString &codigo, QString *erro);

// The student's enrolment of the year: its class code and name; empty when there is none or
// the read fails.
struct Matricula
{
    QString turma, turma1;
};
std::optional<Matricula> BuscaMatriculaAluno(const QSqlDatabase &db, const QString &aluno, int ano);

// The shift of a class in a year (tturmaano.turno); empty when the class has no row of the year
// or the read fails.
QString TurnoTurma(const QSqlDatabase &db, const QString &turma, int ano);

// The first 'maximo' subjects of a class's curriculum in the table's order that are in the
// subject register: code and name. Empty for a class without curriculum.
struct DisciplinaTurma
{
    QString codigo, nome;
};
QList<DisciplinaTurma> DisciplinasDaTurma(const QSqlDatabase &db, const QString &turma, int maximo = 15);

// The grade rows of a student's year as the hub loads them (its TblNotasAluno), from what was
// read for the class (DadosImpressao::leNotas): subjects of the row's class curriculum only;
// marks with one decimal, "-" for a mark not given (0 is written "0.0"); "DISP" in the five marks
// and "DISPENSADO(A)" as result for an exempt subject, whose averages stay empty; absences and
// hours "-" below 1; the council mark as final exam and final average.
BoletimAluno CarregaNotasAluno(const DadosImpressao::NotasAlunos &dados, const QString &aluno,
                               const ParametrosNotas &ano);

// The year result of a student of the hub (SituacaoDocumentos) from those rows, with the
// look-ups of the class read at once when given; a look-up that fails gives an empty optional
// and *erro gets the database's message.
std::optional<QString> ResultadoAluno(const QSqlDatabase &db, const BoletimAluno &notas, const QString &aluno, int ano,
                                      QString *erro, const LeiturasSituacao *lidas = nullptr);

// A result that gives a certificate: its first four letters, in capitals, are "APRO".
bool Aprovado(const QString &resultado);

// The sentence of the certificate, from the student's register row (Aluno, Pai, Mae, DataNasc,
// Naturalidade), the class name and the year. Empty fields leave their places empty; a
// student without birth date has an empty date.
QString TextoCertificado(const QVariantMap &aluno, const QString &nomeTurma, int ano);

// The date line: city/state, a comma and the date in words ("CIDADE/PE,5 de Março de 2021").
QString LinhaData(const QString &cidade, const QString &estado, const QDate &data);
// The same with the school row's Cidade and Estado.
QString LinhaData(const QVariantMap &escola, const QDate &data);

// One certificate (a row of TCertificado).
struct Certificado
{
    QString codigo, aluno, texto;
};

// The layout of the certificates, one page each (Letter, portrait), in the order given, with
// the school row (ListaImpressa::escola) and the date line. Without certificates its page is
// empty.
std::unique_ptr<Relatorio> TF_Certificado1(const QList<Certificado> &certificados, const QVariantMap &escola,
                                           const QString &linhaData);

} // namespace CertificadoConclusao
