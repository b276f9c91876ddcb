#pragma once
#include "CalculoNotas.h"
#include "RestricaoProfessor.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

// The SQL of grade entry, grade components (ttestes) and remote-teaching marks
// (tdiagnostico), in one place. Every value is a bound parameter. A teacher's reach
// (RestricaoProfessor) is part of every read and is checked again inside every write.
namespace DadosLancamento {

// The message of a teacher who reaches for a class or subject not linked to the teacher.
QString MensagemSemAtribuicao();

// --- grade entry ---------------------------------------------------------------

// A grade row as the entry grids show it; marks in hundredths.
struct LinhaEntrada
{
    QVariant codigo;   // tnota.Codigo
    int ano = 0;
    QString aluno, aluno1, turma, diciplina, diciplina1, sequencia;
    std::array<std::optional<qint64>, 5> nota;
    std::array<std::optional<int>, 5> ch, f;
    std::optional<qint64> provaFinal;
    ConsultasLinha consultas;   // subject, council decision and exemption, read with the row
    QString nomeDisciplina, descricaoTurma;   // the names of the row's subject and class in their registers
};

// Whose rows a grid shows: one subject of a class, or one student in a class.
struct FiltroEntrada
{
    int ano = 0;
    QString turma;
    QString disciplina;   // by subject
    QString aluno;        // by student
    enum Ordem { PorAluno, PorNomeDisciplina, PorCodigoDisciplina, PorSequencia } ordem = PorAluno;
};

// The rows of the filter that the restriction lets through, in the filter's order, with what
// their calculated fields look up and the year's settings (*ano; the thresholds are the
// caller's), all in one statement.
QList<LinhaEntrada> leEntrada(const QSqlDatabase &db, const FiltroEntrada &filtro, const RestricaoProfessor &r,
                              bool *ok, QString *erro, ParametrosNotas *ano = nullptr);

// The calculated fields of a row (entry variant).
CamposNota calcula(const LinhaEntrada &linha, const ParametrosNotas &ano);


// The values of a row that a save writes, by place: 0..4 the marks, 5..9 the lessons,
// 10..14 the absences, 15 the final exam.
constexpr int NumValoresEntrada = 16;
std::optional<qint64> valorEntrada(const LinhaEntrada &l, int posicao);
bool posicaoDeNota(int posicao); // a mark or the final exam (not a count)

// A value typed here that another user changed in the database after the grid read it.
struct ConflitoEntrada
{
    int indice = 0;                   // in 'novas'
    int posicao = 0;                  // as valorEntrada
    std::optional<qint64> armazenado; // what the database holds now
};

// The question when a value typed here was changed by another user meanwhile; 'nota': the
// value is a mark (shown as the grids show it), not a count.
QString PerguntaNotaAlterada(std::optional<qint64> armazenado, bool nota = true);

// Whether saving a value would overwrite unseen what another user saved after it was read: it
// was typed here (differs from what was read) and what is stored now is neither.
bool alteradoPorOutro(const std::optional<qint64> &lido, const std::optional<qint64> &novo,
                      const std::optional<qint64> &agora);

// Writes the changed columns of the rows ('novas' against 'lidas', by position) in one
// transaction. Every row must be of the year and one the restriction lets through; when one
// is not, nothing is written and *erro holds MensagemSemAtribuicao(). The rows are read again
// (locked) in the transaction: where a changed value no longer holds what 'lidas' has and
// holds neither what 'novas' has, nothing is written and *conflitos lists every such value
// (*erro stays empty).
bool gravaEntrada(const QSqlDatabase &db, int ano, const QList<LinhaEntrada> &lidas, const QList<LinhaEntrada> &novas,
                  const RestricaoProfessor &r, QString *erro, QList<ConflitoEntrada> *conflitos);

// Lessons given per period (index 0..4; empty: leave the period alone) on the grade rows read
// ('lidas', of one class and subject) that hold another value, as gravaEntrada writes them: in
// one transaction, with the same checks; a count another user changed since the rows were read
// is a conflict (posicao 5..9).
bool gravaCargaHoraria(const QSqlDatabase &db, int ano, const std::array<std::optional<int>, 5> &ch,
                       const QList<LinhaEntrada> &lidas, const RestricaoProfessor &r, QString *erro,
                       QList<ConflitoEntrada> *conflitos);

// The class of the student's first enrolment of the year; empty when none. *matriculado:
// whether the student has any enrolment at all.
QString turmaDaMatricula(const QSqlDatabase &db, const QString &aluno, int ano, bool *temMatricula);

// Names from the registers ("" when not found).
QString descricaoTurma(const QSqlDatabase &db, const QString &turma);
QString nomeDisciplina(const QSqlDatabase &db, const QString &disciplina);
QString nomeAluno(const QSqlDatabase &db, const QString &aluno);
// The class's description and the subject's name at once.
std::pair<QString, QString> nomesTurmaDisciplina(const QSqlDatabase &db, const QString &turma,
                                                 const QString &disciplina);
bool disciplinaNaGrade(const QSqlDatabase &db, const QString &turma, const QString &disciplina, bool *ok = nullptr);
bool turmaComMatricula(const QSqlDatabase &db, const QString &turma);

// --- students of a class ---------------------------------------------------------

struct AlunoTurma
{
    QString codigo, nome;
    QStringList dispensas;   // exempt subjects (dispensa01..03)
    QString situacao;        // the letter of the latest status row of the year ("" without one)
    bool dispensado(const QString &disciplina) const { return !disciplina.isEmpty() && dispensas.contains(disciplina); }
    bool inativo() const;    // "T", "E" or "D"
};
// The students enrolled in the class in the year, each once, by name (two statements).
QList<AlunoTurma> alunosDaTurma(const QSqlDatabase &db, int ano, const QString &turma, bool *ok, QString *erro);

// --- grade components (ttestes) ----------------------------------------------------

struct Componentes
{
    QString aluno;
    std::array<std::optional<qint64>, 4> valor;   // atividade, teste, teste2, prova
    bool existe = false;                          // the row is stored
    qint64 soma() const;                          // the period result, empty as 0
    bool algum() const;                           // at least one component holds a value
};
// The stored rows of the year, period and subject of these students, by student.
QList<Componentes> leComponentes(const QSqlDatabase &db, int ano, int unidade, const QString &disciplina,
                                 const QStringList &alunos, bool *ok, QString *erro);
// Deletes the rows of (year, period, subject) of these students.
bool apagaComponentes(const QSqlDatabase &db, int ano, int unidade, const QString &disciplina,
                      const QStringList &alunos, QString *erro);
// Stores the rows as given (an empty component as NULL, 0 as 0), in one transaction, after
// checking the teacher's reach for the class and subject. With 'lidas' (the rows as the grid
// read them, by position) only the components that differ from them are written, the rows are
// read again (locked) first, and where another user changed such a component to a value
// other than the one given, nothing is written and *conflitos lists them (posicao: the
// component, 0..3; *erro stays empty).
bool gravaComponentes(const QSqlDatabase &db, int ano, int unidade, const QString &turma, const QString &disciplina,
                      const QList<Componentes> &linhas, const RestricaoProfessor &r, QString *erro,
                      const QList<Componentes> *lidas = nullptr, QList<ConflitoEntrada> *conflitos = nullptr);
// Key-only rows of the period for every student enrolled in the class, where none exists.
bool criaComponentesDaTurma(const QSqlDatabase &db, int ano, int unidade, const QString &turma,
                            const QString &disciplina, QString *erro);
// Every row of the subject and year whose student is enrolled in the class (all periods).
struct ComponentesPeriodo
{
    int unidade = 0;
    Componentes c;
};
QList<ComponentesPeriodo> componentesDoAno(const QSqlDatabase &db, int ano, const QString &turma,
                                           const QString &disciplina, bool *ok, QString *erro);

// The listing of the copy into the grade book.
struct LancamentoListado
{
    QString aluno, disciplina, nomeAluno, nomeDisciplina;
    Componentes c;
};
QList<LancamentoListado> listaParaRegistro(const QSqlDatabase &db, int ano, int unidade, const QString &turma,
                                           const QString &disciplina, const RestricaoProfessor &r, bool *ok,
                                           QString *erro);
struct OpcoesRegistro
{
    bool naoGravarZero = true;
    bool sobrepor = false;
};
// Copies the sums into the period mark 'unidade' of the class's grade rows, in one
// transaction; *gravadas: grade rows written.
bool registraComponentes(const QSqlDatabase &db, int ano, int unidade, const QString &turma,
                         const QList<LancamentoListado> &lista, const OpcoesRegistro &opcoes,
                         const RestricaoProfessor &r, int *gravadas, QString *erro);

// --- remote-teaching marks (tdiagnostico) ----------------------------------------------

struct Diagnostico
{
    QString aluno, nome, conceito;
    // entregaativ (DA), atividade (AA), trabalho (TR), teste (T), prova (P), in that order
    std::array<std::optional<qint64>, 5> valor;
    std::optional<qint64> provao;
    bool existe = false;
    qint64 resultado() const;   // RB: the components present, 0 when none
    bool algum() const;
};
// The students enrolled in the class with their row of (year, subject, bimester).
QList<Diagnostico> leDiagnostico(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                                 int bimestre, bool *ok, QString *erro);
// The sum of each bimester 1..5 of each student (empty where the bimester holds nothing).
QHash<QString, std::array<std::optional<qint64>, 5>> somasDiagnostico(const QSqlDatabase &db, int ano,
                                                                      const QString &turma,
                                                                      const QString &disciplina, bool *ok,
                                                                      QString *erro);
// What the save of a class's marks needs besides the rows.
struct DestinoDiagnostico
{
    int ano = 0, bimestre = 0;   // 6: the general exam
    QString turma, turmaDescricao, serie, grau;
    QString disciplina, disciplinaNome, sequencia;
    QString professor;
    bool verificaAtribuicao = true;   // the teacher must teach the subject in the class
};
// Writes the rows (each one that changed from 'lidas') into tdiagnostico and the grade book,
// in one transaction, after checking that the teacher is linked to the class and subject. The
// rows are read again (locked) first: a mark not typed here keeps what is stored, and where
// another user changed a typed one to a value other than the one typed, nothing is written and
// *conflitos lists them (posicao: 0..4 the components, 5 the general exam; *erro stays empty).
bool gravaDiagnostico(const QSqlDatabase &db, const DestinoDiagnostico &d, const QList<Diagnostico> &lidas,
                      const QList<Diagnostico> &novas, QString *erro, QList<ConflitoEntrada> *conflitos = nullptr);
// The class's description, series and level.
bool dadosTurma(const QSqlDatabase &db, const QString &turma, QString *descricao, QString *serie, QString *grau);
// Whether the teacher teaches the subject in the class in the year (tprofessorturmas).
bool professorAtribuido(const QSqlDatabase &db, const QString &professor, int ano, const QString &turma,
                        const QString &disciplina, bool *ok = nullptr);

// Every stored row of remote-teaching marks of a class's students, as the pending entries
// and the report card read them.
struct RegistroDiagnostico
{
    QString aluno, disciplina, professor;
    int bimestre = 0;
    // entregaativ (DA), atividade (AA), trabalho (TR), teste (T), prova (P), in that order
    std::array<std::optional<qint64>, 5> valor;
};

// What the pending entries of a class read, each with one statement.
struct LeituraPendencias
{
    QList<AlunoTurma> alunos;                     // enrolled in the class, by name
    QStringList disciplinas;                      // of the class's curriculum (the one chosen, if any)
    QList<RegistroDiagnostico> registros;         // of the year, bimesters 1 to 5 (the one chosen, if any)
    QHash<QString, QString> nomesDisciplinas;     // code -> name, of the subjects above
    QHash<QString, QString> nomesProfessores;     // code -> name, of the teachers of the rows
};
// The rows of the students enrolled in the class, of one subject (empty: every subject) and
// one bimester (0: every bimester 1 to 5). A teacher reads only the subjects the teacher
// teaches in the class.
LeituraPendencias lePendencias(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                               int bimestre, const RestricaoProfessor &r, bool *ok, QString *erro);

// What the remote-teaching report cards of a class read, each with one statement.
struct LeituraRendimento
{
    QList<std::pair<QString, QString>> disciplinas;   // of the class's curriculum, by order letter: code, name
    QList<std::pair<QString, QString>> alunos;        // enrolled in the class, by name: code, name
    QList<RegistroDiagnostico> registros;             // of those students in the year, bimesters 1 to 5, by id
};
LeituraRendimento leRendimento(const QSqlDatabase &db, int ano, const QString &turma, bool *ok, QString *erro);

QString MensagemPeriodoForaDoAno();

} // namespace DadosLancamento
