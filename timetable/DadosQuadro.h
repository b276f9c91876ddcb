#pragma once
#include "RegrasQuadro.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class Comando;

// The SQL of the timetable (tables quadro and profdisc) in one place. Every value is a bound
// parameter. Reads of a class's board take the class's current shift letter, so the cells a
// class kept under a former shift are never shown, counted or checked as its board's.
//
// Failures: a read gives an empty list with *ok false and the database's message in *erro;
// a write gives false and the message.
namespace DadosQuadro {

// Whether the user of the run may change the timetable (not a teacher, the direction nor a
// viewer); *erro gets the message otherwise.
bool podeAlterar(QString *erro);

// --- the lists of the working year -----------------------------------------------------

struct Professor
{
    QString codigo, professor, apelido;
    std::array<QString, 5> folgas; // segunda..sexta as stored ("S": day off)
};
// The teachers with at least one class assignment in the year, by name.
QList<Professor> professoresDoAno(const QSqlDatabase &db, int ano, bool *ok, QString *erro);

struct Disciplina
{
    QString codigo, disciplina, abreviatura;
};
// Every subject of the register, by name.
QList<Disciplina> disciplinas(const QSqlDatabase &db, bool *ok, QString *erro);

struct Turma
{
    QString codigo, turma, turno; // turma: the class's name; turno: its shift letter
};
// The classes open in the year, by name, with the letter of their shift of that year.
QList<Turma> turmasDoAno(const QSqlDatabase &db, int ano, bool *ok, QString *erro);

// The year's lesson loads whose teacher has a class assignment in the year, in key order;
// each row remembers the key it was read under. Only the year's rows: another year's values
// never replace them and a row deleted in the year is not offered again.
QList<RegrasQuadro::LinhaCarga> cargasDoAno(const QSqlDatabase &db, int ano, bool *ok, QString *erro);

// Saves the lesson loads of the year in one transaction: the stored rows of the keys deleted
// in the window and of the keys a row was read under and no longer has go, then every row is
// written under the year (inserted, or its stored row updated; of two rows with one key the
// later in the list stays). Nothing is kept when a statement fails.
bool gravaCargas(const QSqlDatabase &db, int ano, const QList<RegrasQuadro::LinhaCarga> &linhas,
                 const QList<RegrasQuadro::ChaveCarga> &excluidas, QString *erro);

// --- cells ---------------------------------------------------------------------------------

// Creates, in one transaction, the 25 cells of each class (under its letter) that the year
// lacks; existing cells are left as they are.
bool criaCelulas(const QSqlDatabase &db, const QList<Turma> &turmas, int ano, QString *erro);

struct Celula
{
    QString codigo;
    QString professor, disciplina;   // empty while free
    QString nprofessor, ndisciplina; // names in the registers; empty when not found
    bool livre() const { return disciplina.isNull(); }
};
// The cells of a class's board: its cells of the year under the letter, by cell code.
QHash<QString, Celula> celulasDaTurma(const QSqlDatabase &db, const QString &turma, const QString &turno, int ano,
                                      bool *ok, QString *erro);

// A lesson of a teacher, for the teacher board.
struct AulaProfessor
{
    QString celula, turma, turno;
};
// The teacher's lessons of the year, by cell code (then class code): only those in cells of
// their class's current shift, so a lesson a class kept under a former shift is not the
// teacher's any more (a class with no shift that year keeps its cells, as nothing tells which
// is current). An empty teacher code has none.
QList<AulaProfessor> aulasDoProfessor(const QSqlDatabase &db, const QString &professor, int ano, bool *ok,
                                      QString *erro);

// The cells of the boards of several classes under one shift letter (the classes of a shift),
// in one statement; free cells come with empty codes. Cells of other codes are left out.
struct CelulaTurma
{
    QString turma, celula, professor, disciplina;
};
QList<CelulaTurma> celulasDasTurmas(const QSqlDatabase &db, const QStringList &turmas, const QString &turno, int ano,
                                    bool *ok, QString *erro);

// Lessons placed per lesson load: cells of the year holding the load's class, shift, teacher
// and subject. One statement for a class (turma given) or for the whole year (turma empty).
class Alocadas
{
public:
    int de(const RegrasQuadro::ChaveCarga &c) const { return m_contagem.value(chave(c)); }
    void define(const RegrasQuadro::ChaveCarga &c, int n) { m_contagem.insert(chave(c), n); }

private:
    static QString chave(const RegrasQuadro::ChaveCarga &c);
    QHash<QString, int> m_contagem;
};
Alocadas alocadas(const QSqlDatabase &db, int ano, const QString &turma, bool *ok, QString *erro);

// Placing one lesson in one cell, checked and written in one transaction that holds the
// teacher's record locked, so two workstations placing the same teacher take turns and the
// second one sees the first one's lesson:
//  - the teacher must still be registered, and the subject;
//  - the cell must exist and be free (a taken cell is left alone, whoever holds it);
//  - the teacher must not hold the same cell code, in the same shift letter and year, in
//    another class whose current shift has that letter (a clash);
//  - with the lesson, the load's placed lessons must not pass its weekly load.
// Anything refused leaves the cell as it was.
struct Colocacao
{
    int ano = 0;
    QString turma, turno, celula, professor, disciplina;
    int naulas = 0;
};
struct ResultadoColocacao
{
    enum Tipo { Colocada, CelulaIndisponivel, Choque, CargaCompleta, ProfessorAusente, DisciplinaAusente, Falha };
    Tipo tipo = Falha;
    QString turmaChoque; // name of the other class (the first by name)
    int alocadas = 0;    // the load's placed lessons after a placement
    QString erro;        // the database's message of a failure
};
ResultadoColocacao colocaAula(const QSqlDatabase &db, const Colocacao &c);

// The same for the lessons of one run (the ticked cells of a board): its statements are
// prepared once for all of them.
class Colocador
{
public:
    explicit Colocador(const QSqlDatabase &db);
    ~Colocador();
    ResultadoColocacao coloca(const Colocacao &c);

private:
    QSqlDatabase m_db;
    std::unique_ptr<Comando> m_comando;
};

// Frees the given cells of a class's board (taken or free) in one statement.
bool limpaCelulas(const QSqlDatabase &db, const QString &turma, const QString &turno, int ano,
                  const QStringList &celulas, QString *erro);
// Frees every cell of the year, of every class and shift; cells of other years stay.
bool limpaAno(const QSqlDatabase &db, int ano, QString *erro);

// --- the curriculum ------------------------------------------------------------------------

// The class's curriculum subjects in the order they were entered, each with the first teacher
// (by code) assigned to it in the class in the year; empty teacher when none is.
QList<RegrasQuadro::DisciplinaDaGrade> gradeComProfessores(const QSqlDatabase &db, const QString &turma, int ano,
                                                           bool *ok, QString *erro);

} // namespace DadosQuadro
