#pragma once
#include "DadosNotas.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The SQL of the grade prints (report cards, grade sheets, lists), in one place. A print
// reads what it needs for all its students in a few statements, whatever their number:
// grade rows, subjects, curricula, classes, students and council decisions. Every value
// reaches the server as a bound parameter. Rows come back as maps keyed by the column names
// of the statement.
namespace DadosImpressao {

// The shift of a class in a year; "N/D" when it has none.
QString turno(const QSqlDatabase &db, int ano, const QString &turma);
// A class's description; empty when the class is not registered.
std::optional<QString> descricaoTurma(const QSqlDatabase &db, const QString &turma);

// Students of the report-card window: the enrolments of the year whose name copy holds the
// filter (upper case), of one class when one is given, by name, with the student's current
// name as Aluno1; when none is found, the distinct students of the year's grade rows under
// the same conditions. Keys: Aluno, Aluno1, Turma, Turma1, Ano.
QList<QVariantMap> alunosBoletim(const QSqlDatabase &db, int ano, const QString &filtroNome, const QString &turma);
// Students of a class for its report cards: its enrolments of the year by name, or, when
// there are none, the distinct students of the class's grade rows. Keys as above, Aluno1
// being the enrolment's (or grade row's) name copy.
QList<QVariantMap> alunosBoletimTurma(const QSqlDatabase &db, int ano, const QString &turma);

// The curriculum subjects of a class by print-order letter (codigo, abreviatura, sequencia).
QList<QVariantMap> disciplinasDaGrade(const QSqlDatabase &db, const QString &turma, bool *ok = nullptr);
// The students enrolled in a class in the year, whatever their status (Codigo, Aluno,
// Dispensa01..03), in the order of the enrolments.
QList<QVariantMap> matriculadosDaTurma(const QSqlDatabase &db, int ano, const QString &turma, bool *ok = nullptr);

// What a print reads about the grade rows of a set of students in one year.
struct NotasAlunos
{
    int ano = 0;
    bool ok = true;                              // every read worked
    QString erro;                                // else the first failed read's message
    QList<QVariantMap> notas;                    // tnota rows, by student name and subject name
    QHash<QString, QList<int>> notasDoAluno;     // student code -> positions in notas
    QHash<QString, QVariantMap> disciplinas;     // tdisciplina by code (the subjects read)
    QHash<QString, QStringList> grade;           // titemturma: class -> its subjects (the classes read)
    QHash<QString, QString> turmas;              // tturma: code -> Descricao (the classes read)
    QHash<QString, QVariantMap> alunos;          // taluno: Codigo, Aluno, Dispensa01..03
    DadosNotas::ConsultasLote consultas;         // subjects and council decisions of the calculation

    // The student's register row; empty when the student is not in the register.
    QVariantMap aluno(const QString &codigo) const { return alunos.value(codigo.trimmed().toUpper()); }
    // The student's exempt subjects (non-empty Dispensa01..03), upper case.
    QStringList dispensas(const QString &codigo) const;
    // The subject's register row; empty when missing.
    QVariantMap disciplina(const QString &codigo) const { return disciplinas.value(codigo.trimmed().toUpper()); }
    bool naGrade(const QString &turma, const QString &disciplina) const;
    // The student's council decision in the subject: its Conceito1 in hundredths (null as 0).
    std::optional<int> conselho(const QString &aluno, const QString &disciplina) const;
    // The student's first grade row of the subject in the year, whatever its class; null when none.
    const QVariantMap *nota(const QString &aluno, const QString &disciplina) const;
};

// Reads the grade rows of the year of the given students with everything their prints look up:
// the curricula and names of the classes of those rows and of 'turmas' (the classes a print
// lists its students in), the subjects of the rows and of those curricula.
NotasAlunos leNotas(const QSqlDatabase &db, int ano, const QStringList &alunos, const QStringList &turmas = {});

// The series name of a series code (tserie.Serie); empty when missing.
QString nomeSerie(const QSqlDatabase &db, const QString &serie);

// Classes that have a row of the year in tturmaano (codigo, descricao, grau, serie, turno), by description.
QList<QVariantMap> turmasDoAno(const QSqlDatabase &db, int ano);
// Every class (Codigo, Descricao) and every subject (Codigo, Disciplina), for the lookup combos.
QList<QVariantMap> turmas(const QSqlDatabase &db);
QList<QVariantMap> disciplinas(const QSqlDatabase &db);

// The year's grade rows, of one class and one subject when given (empty: any).
QList<QVariantMap> notasDoAno(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                              bool *ok = nullptr);

// Final exams and council decisions of a year, joined with the student register: rows
// (Codigo, Aluno, Turma) of every grade row with a final exam, and (Codigo, Aluno, situacao,
// TurmaMatricula) of every council decision, TurmaMatricula the class of the student's
// enrolment of that year (empty when none). Class names of every class as Descricao by code.
struct ProvaFinalConselho
{
    QList<QVariantMap> provas, conselhos;
    QHash<QString, QString> turmas;
};
ProvaFinalConselho provaFinalConselho(const QSqlDatabase &db, int ano);

} // namespace DadosImpressao
