#pragma once
#include "CalculoNotas.h"
#include "Progresso.h"
#include "Relatorio.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// Two averages of each student over his subjects of a year, the means of a list of them and the
// printed list "RELATÓRIO - MÉDIA FINAL", for the documents hub (one class) and the averages
// report (the ticked classes of a year).
//
// Over a student's grade rows (n of them):
// - MediaParcial: the mean of the rows' partial averages as the documents calculate them (the
//   sum of the marks divided by the year's number of grading periods, to hundredths; 0 for a
//   year whose settings do not allow the calculation);
// - MediaFinal: the mean of the rows' sums of marks (a missing mark counting 0) divided by the
//   same number of periods, unrounded.
// So the two differ only by the partial average's rounding to hundredths. The final exam and the
// council's marks enter neither.
//
// The rows of a list are maps with the fields the layout prints: Aluno (code), Aluno1 (name),
// descricao (the class through which the averages report listed the student; the hub's rows
// have none), SerieAno (the class of the hub's rows), MediaParcial and MediaFinal.
namespace MediasFinais {

// One grade row as the averages read it.
struct NotaLida
{
    QString turma, turma1, serie, grau;
    QString descricaoTurma; // tturma.Descricao of the row's class; empty when the class is missing
    LinhaNota linha;
};

// What a student's rows give.
struct Medias
{
    double parcial = 0;
    double final = 0;
    int linhas = 0; // rows counted; 0: both averages 0
};

// The part of one row in the final average: its sum of marks over the year's number of periods.
double MediaDasNotas(const LinhaNota &linha, const ParametrosNotas &ano);
// The two averages over a student's rows.
Medias MediasDasLinhas(const QList<NotaLida> &notas, const ParametrosNotas &ano);

// The hub's row of a student (tMediaFinal): none when he has no grade row; identity from the
// register (code, name), Turma, Turma1, Serie, Grau and SerieAno from the last row read.
std::optional<QVariantMap> MontaMediaFinalAluno(const QString &aluno, const QString &nome,
                                                const QList<NotaLida> &notas, const ParametrosNotas &ano);

// The means of MediaParcial and MediaFinal over every row of a list (students with 0
// included); both 0 for an empty list.
struct MediasGerais
{
    double parcial = 0;
    double final = 0;
};
MediasGerais CalculaMediasGerais(const QList<QVariantMap> &tabela);

// The order of "Ordem": by code, by name, or by MediaFinal lowest first ("Média Final (desc)"
// lists the lowest average first). Rows that tie keep their order.
enum class Ordem { Codigo = 0, Nome = 1, MediaFinal = 2 };
void Ordena(QList<QVariantMap> &tabela, Ordem ordem);

// A mean of the foot of the list with one decimal: "6.2" in the hub (the run's format), "6,2"
// in the averages report (a comma before the decimal).
QString TextoMediaGeral(double valor, bool virgula);

// --- reads -------------------------------------------------------------------------------

// The grade rows of the year of the students given, by student code, in the order of their keys
// (tnota.Codigo): their marks and, with 'turmaGrade', only the subjects of that class's
// curriculum, with each row's class columns (the hub's rows). A failed read gives *erro the
// database's message.
QHash<QString, QList<NotaLida>> LeNotas(const QSqlDatabase &db, int ano, const QStringList &alunos,
                                        const QString &turmaGrade, QString *erro);

// A class of the year as the averages report lists it.
struct TurmaAno
{
    QString codigo, descricao;
};
// The classes of the year (tturmaano), by name; a teacher user only the classes linked to him
// in that year. A failed read gives *erro the database's message.
QList<TurmaAno> TurmasDoAno(const QSqlDatabase &db, int ano, QString *erro);

// The students enrolled in the classes given in the year, each once under the first of those
// classes (in the order given) that enrols him: Aluno, Aluno1 (the register's name), descricao
// (that class's name). Within a class, in enrolment order. A teacher user reads only the classes
// linked to him. A failed read gives *erro the database's message.
QList<QVariantMap> AlunosDasTurmas(const QSqlDatabase &db, int ano, const QList<TurmaAno> &turmas, QString *erro);

// --- the lists -------------------------------------------------------------------------

// The hub's table (tMediaFinal) for the students of a class given (Codigo, Aluno: the register's
// name), in the order given: one row per student with grade rows of the year in subjects of the
// class's curriculum, none for the others. A failed read gives no rows and *erro the message.
QList<QVariantMap> MediasDaTurma(const QSqlDatabase &db, int ano, const QString &turma,
                                 const QList<QVariantMap> &alunos, QString *erro, const Progresso &progresso = {});

// The averages report's table (tMediaFinal) for the classes given, in the order of
// AlunosDasTurmas: every student listed, with the averages over all his grade rows of the year
// (0 and 0 without rows), with the year's own settings. A failed read gives no rows and *erro
// the message.
QList<QVariantMap> MediasDasTurmas(const QSqlDatabase &db, int ano, const QList<TurmaAno> &turmas, QString *erro,
                                   const Progresso &progresso = {});

// --- the printed list --------------------------------------------------------------------

// "RELATÓRIO - MÉDIA FINAL" (A4 portrait; printed also without rows): the school header, the
// title, SerieAno of the first row, the columns CÓDIGO, ALUNO, TURMA, MÉDIA PARCIAL, MÉDIA FINAL
// (the averages with one decimal) and, at the foot, the page and "Médias geral....." with the
// two means as given.
std::unique_ptr<Relatorio> TF_MediaFinalG(const QList<QVariantMap> &linhas, const Relatorio::Escola &escola,
                                          const QString &mediaParcialGeral, const QString &mediaFinalGeral);

} // namespace MediasFinais
