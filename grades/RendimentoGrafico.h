#pragma once
#include <QList>
#include <QString>
#include <array>
#include <optional>

class QSqlDatabase;

// The performance chart of a class: per subject, how many grade rows of the class's students
// reach the pass mark in a grading period and how many fall below it.
namespace RendimentoGrafico {

// The period items of the window, in their order: item k (1 to 5) compares the mean of the
// marks of periods 1 to k; Todas compares the mean of those five means.
enum class Periodo { Unidade1, Unidade2, Unidade3, Unidade4, Unidade5, Todas };
inline constexpr int QtdePeriodos = 6;

// The item's caption: "1º Unidade" ... "5º Unidade", "Todas".
QString legenda(Periodo p);
// The period line of the print: "1º Unidade" ... "5º Unidade", "TODAS AS UNIDADES".
QString linhaPeriodo(Periodo p);

// The value compared with the pass mark, in hundredths rounded half away from zero; a null
// mark counts as 0. Marks 10, 0, 0, 0, 0 give 1000, 500, 333, 250, 200 and, for Todas, 457.
int valorComparado(const std::array<std::optional<int>, 5> &notas, Periodo p);

struct Aluno
{
    QString Aluno, Aluno1, Turma, Turma1;
    int Ano = 0;
};

struct Linha
{
    QString Sequencia, CodDisciplina, Disciplina, Abreviatura;
    int Aprovados = 0;    // "Na média"
    int Reprovados = 0;   // "Abaixo da média"
    int Total() const { return Aprovados + Reprovados; }
};

// The students of the chart: the enrolments of the year in the class, by name copy; when the
// class has none, the students of its grade rows of the year, by name copy. Empty, with *ok
// false, when the read failed.
QList<Aluno> alunos(const QSqlDatabase &db, int ano, const QString &turma, bool *ok = nullptr);

// The subject rows of the students' class curricula, in order of sequence letter, with the
// counts of the period. A subject in which nobody fails counts every student of the chart at
// the mark; in the others each grade row of the year of a student counts once, at the mark
// (media, hundredths, no tolerance) or below it. Empty, with *ok false, when a read failed.
QList<Linha> rendimento(const QSqlDatabase &db, int ano, const QList<Aluno> &alunos, Periodo p, int media,
                        bool *ok = nullptr);

} // namespace RendimentoGrafico
