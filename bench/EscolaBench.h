#pragma once
// The schools the benchmarks measure on, the server that keeps them, and the runner that measures
// a piece of work at two sizes of the school (Escalas.h).
//
// Every benchmark whose work can grow with the school measures it at two sizes:
// - work on one class or one student: at the benchmark's own size, and again inside the shared
//   large school (EscolaBench::AlunosDaGrande students);
// - work on a whole school: at the benchmark's own size and at twelve times it.
// Each size prints its ratio against a baseline measured in the same run, the growth exponent is
// printed, and the run ends with one "within target" / "MISSED" line per ratio.
//
//   #include "EscolaBench.h"
//   #include "Escalas.h"
//
//   int main(int argc, char **argv)
//   {
//       QApplication app(argc, argv);
//       ServidorBench servidor;   // the kept server of bench/ (or the one of TESTE_MYSQL_PORTA)
//       Escala boletins(QStringLiteral("boletins de uma turma / leitura das linhas da turma"), 10);
//       for (const int alunos : {1500, EscolaBench::AlunosDaGrande}) {
//           const auto escola = EscolaBench::abre(alunos);   // built once, kept between runs
//           const QString turma = EscolaBench::codigo(1);
//           boletins.mede(alunos, 9, [&] { return imprimeBoletins(*escola, turma); },   // ms
//                         [&] { return leLinhasDaTurma(*escola, turma); });            // ms
//       }
//       return Bench::resumo();   // the "within target" / "MISSED" lines
//   }
//
// A school of N students (EscolaBench::abre(N)), the same shape at every size:
// - the working year ano() (the current year) and the five years before it (anos()), each with
//   its settings (tanounidade: pass mark 5, final-exam mark 5, four periods, 200 school days);
// - 12 subjects "000001".."000012" (accented names, an abbreviation, order letters "A".."L";
//   ARTES and EDUCAÇÃO FÍSICA do not fail a student);
// - turmas(N) classes "000001".. (38 students each, the last one what is left), series
//   "001".."009" in turn, level "01", open in every year of the school (tturmaano), each with the
//   12 subjects in its curriculum;
// - N students "000001".. with accented names that repeat (5,000 different names), birth date,
//   sex, mother; one in 40 exempt from ARTES ("000007"), one in 60 with special needs;
// - every student enrolled in every year of the school (tmatricula1, in year order), 38 to a
//   class, the groups moving to another class each year (turmaDoAluno()); a status row per
//   enrolment, and in the working year a transfer out of one student in 25;
// - a grade row per enrolment and subject (tnota, 72 per student): the earlier years with four
//   periods of marks, absences and lessons, the working year with two; the copies (names, class,
//   series, level, subject, order) as the grade-book processing leaves them; a council decision
//   of one student in 50 per year;
// - in the working year: 4 roll-call rows per student, an occurrence per student, interviews,
//   receipts, former students, N / 10 teachers with the classes and subjects of every year,
//   20,000 notices, the school's record with its logo, signatures and period dates.
// It holds no year-end results (tresultado) and nothing of the timetable, the class diary, the
// documents or the planning: a benchmark that needs such rows adds them with EscolaBench::extra.
//
// A benchmark must leave a kept school as it found it: work that changes rows runs on rows it
// makes itself (and removes), or inside a transaction it rolls back.

#include "BancoTeste.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The server of a benchmark run. With TESTE_MYSQL_PORTA set, that server (user root on
// 127.0.0.1). Otherwise a private MariaDB server with a data folder of its own that keeps the
// schools between runs: $SORVANTECA_BENCH_DIR, or "servidor" beside the benchmark programs
// (build/bench/servidor); port $SORVANTECA_BENCH_PORTA or the test port + 50 (the next free one
// when taken). The first benchmark started starts it, the last one to end stops it; benchmarks
// may run side by side. Make one in main(), after the QApplication, before any database use.
class ServidorBench
{
public:
    ServidorBench();
    ~ServidorBench();
    ServidorBench(const ServidorBench &) = delete;
    ServidorBench &operator=(const ServidorBench &) = delete;

private:
    QString m_pasta;   // empty: the server of TESTE_MYSQL_PORTA
    int m_uso = -1;    // the shared lock held while the server is in use
};

namespace EscolaBench {

constexpr int AlunosDaGrande = 50000;
constexpr int AlunosPorTurma = 38;
constexpr int Disciplinas = 12;
constexpr int AnosAnteriores = 5;

// The school's working year: the current year.
int ano();
// The years of the school, oldest first: ano() - AnosAnteriores .. ano().
QList<int> anos();
// Classes of a school of that many students.
int turmas(int alunos);
// The code of a student, class, subject or teacher by its number: "000042".
QString codigo(int numero);
// The number of the class of student 'aluno' (1..) in year 'ano' of a school of that size.
int turmaDoAluno(int aluno, int ano, int alunos);

// The school of that many students, in the database "bench_escola_<alunos>": built with
// multi-row inserts when it does not exist yet or was built by another version of this shape
// (a 50,000-student school takes a few minutes), opened as it is otherwise.
std::unique_ptr<BancoTeste> abre(int alunos = AlunosDaGrande);

// Rows a benchmark adds to a school for its own work (the timetable of a subsystem, year-end
// results...), made once per school and kept: 'povoa' runs when the school has no extra of that
// name at that version yet. It clears the rows it makes before making them (a version changed
// runs it again on the same school) and touches only tables the school leaves empty or rows
// it makes itself.
void extra(const BancoTeste &escola, const QString &nome, const QString &versao,
           const std::function<void(const BancoTeste &)> &povoa);

// Names as a school's list has them, from a number (an SQL expression): 20 first names, 25
// surnames and 10 family names, accented, 5,000 different. For fixtures of a benchmark's own.
QString nomeSql(const QString &numero);

} // namespace EscolaBench
