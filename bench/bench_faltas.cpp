// Costs of the absence lists counted from the roll call.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA.
//
// The synthesis per grading period of every enrolment of the working year (the enrolments read,
// the "F" marks counted per period and the lines put together; the grade book's recount that a
// user may run before it is left out) against one grouped query that gives the same lines with
// the same counts (goal <= 2); the summary per class and subject of the year (with the class and
// subject names) against one grouped select of the same counts (goal <= 2). In a school of 1,000
// students with a year of roll call (about 100,000 chamada rows) and again in the shared large
// school, with the growth exponent between them. SQL counts compare case-sensitively.
// Prints the times and ratios and ends with the targets met and missed.

#include "ApoioBench.h"
#include "ContagemFaltas.h"
#include "Contexto.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "MarcasChamada.h"
#include "RestricaoProfessor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

const int AlunosDaEscola = 1000;
constexpr int DiasDeChamada = 96; // rows added per student, one every third day from February

// A year of roll call for the small school: 96 more rows per student of the working year, over
// its four periods, in the subjects by turns; about one mark in seven absent, some "f" of an
// older program.
void anoDeChamada(const BancoTeste &b)
{
    const int a = EscolaBench::ano();
    executa(b, {QStringLiteral("delete from chamada where Observacao = 'bench-faltas'"),
                QStringLiteral(
                    "insert ignore into chamada (Data, Turma, Disciplina, CodAluno, Aluno, Observacao, Ch1, Ch2, "
                    "Ch3, Ch4, Ch5) select date_add('%1-02-01', interval s.seq * 3 day), m.Turma, "
                    "lpad(1 + (s.seq + m.Codigo) % 12, 6, '0'), m.Aluno, m.Aluno1, 'bench-faltas', "
                    "if((s.seq + m.Codigo) % 7 = 0, 'F', ''), if((s.seq * 3 + m.Codigo) % 11 = 0, 'F', ''), "
                    "if((s.seq + m.Codigo) % 29 = 0, 'f', ''), '', '' from seq_0_to_%2 s join tmatricula1 m "
                    "on m.Ano = %1")
                    .arg(a)
                    .arg(DiasDeChamada - 1),
                QStringLiteral("analyze table chamada")});
}

ContagemFaltas::Periodos periodos(const QSqlDatabase &db)
{
    bool ok = false;
    const ContagemFaltas::Periodos p = ContagemFaltas::periodosDaEscola(db, &ok);
    if (!ok)
        qFatal("datas dos períodos");
    return p;
}

double sintese(const QSqlDatabase &db, const ContagemFaltas::Periodos &p, qsizetype *n, long long *faltas)
{
    QElapsedTimer relogio;
    relogio.start();
    const int ano = EscolaBench::ano();
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(ano);
    bool ok1 = false, ok2 = false;
    const auto matriculas = ContagemFaltas::matriculasSintese(db, ano, {}, r, false, &ok1);
    const auto contagens = ContagemFaltas::faltasPorPeriodo(db, ano, {}, r, p, &ok2);
    const auto linhas = ContagemFaltas::sintese(matriculas, contagens, 200);
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (!ok1 || !ok2)
        qFatal("síntese");
    *n = linhas.size();
    *faltas = 0;
    for (const auto &l : linhas)
        *faltas += l.total;
    return ms;
}

// The same lines in one grouped query.
double sinteseAgrupada(const QSqlDatabase &db, const ContagemFaltas::Periodos &p, qsizetype n, long long faltas)
{
    QElapsedTimer relogio;
    relogio.start();
    QString somas;
    for (int k = 0; k < 4; ++k)
        somas += QStringLiteral(", coalesce(sum(if(c.Data >= :de%1 and c.Data <= :ate%1, ").arg(k + 1)
                 + MarcasChamada::sqlFaltasExatas(QStringLiteral("c.")) + QStringLiteral(", 0)), 0)");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select m.Aluno, m.Aluno1, m.Turma1") + somas
              + QStringLiteral(" from tmatricula1 m left join chamada c on c.CodAluno = m.Aluno and c.Data >= :de1 and "
                               "c.Data <= :ate4 where m.Ano = :ano group by m.Codigo order by m.Aluno, m.Codigo"));
    for (int k = 0; k < 4; ++k) {
        q.bindValue(QStringLiteral(":de%1").arg(k + 1), p.de[size_t(k)]);
        q.bindValue(QStringLiteral(":ate%1").arg(k + 1), p.ate[size_t(k)]);
    }
    q.bindValue(QStringLiteral(":ano"), EscolaBench::ano());
    if (!q.exec())
        qFatal("consulta agrupada");
    qsizetype linhas = 0;
    long long total = 0;
    while (q.next()) {
        ++linhas;
        (void)q.value(1).toString();
        (void)q.value(2).toString();
        for (int i = 3; i < 7; ++i)
            total += q.value(i).toLongLong();
    }
    if (linhas != n || total != faltas)
        qFatal("linhas %lld / %lld, faltas %lld / %lld", qlonglong(linhas), qlonglong(n), total, faltas);
    return relogio.nsecsElapsed() / 1e6;
}

double resumo(const QSqlDatabase &db, const ContagemFaltas::Periodos &p, qsizetype *n, long long *faltas)
{
    QElapsedTimer relogio;
    relogio.start();
    const int ano = EscolaBench::ano();
    bool ok = false;
    const auto linhas = ContagemFaltas::resumo(db, p.de[0], p.ate[3], RestricaoProfessor::doUsuario(ano), ano, &ok);
    const auto bandas = ContagemFaltas::bandasResumo(linhas);
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (!ok || bandas.isEmpty())
        qFatal("resumo");
    *n = linhas.size();
    *faltas = 0;
    for (const auto &l : linhas)
        *faltas += l.falta;
    return ms;
}

double resumoAgrupado(const QSqlDatabase &db, const ContagemFaltas::Periodos &p, qsizetype n, long long faltas)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select Turma, Disciplina, sum(") + MarcasChamada::sqlFaltasExatas()
              + QStringLiteral(") from chamada where Data >= :de and Data <= :ate group by Turma, Disciplina"));
    q.bindValue(QStringLiteral(":de"), p.de[0]);
    q.bindValue(QStringLiteral(":ate"), p.ate[3]);
    if (!q.exec())
        qFatal("select agrupado");
    qsizetype linhas = 0;
    long long total = 0;
    while (q.next()) {
        ++linhas;
        (void)q.value(0).toString();
        (void)q.value(1).toString();
        total += q.value(2).toLongLong();
    }
    if (linhas != n || total != faltas)
        qFatal("linhas %lld / %lld, faltas %lld / %lld", qlonglong(linhas), qlonglong(n), total, faltas);
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    Contexto().AnoBase = EscolaBench::ano();
    Contexto().TipoUsuario = QStringLiteral("A");

    Escala sintetiza(QStringLiteral("síntese de faltas do ano / consulta agrupada das mesmas contagens"), 2);
    Escala resume(QStringLiteral("resumo de faltas do ano por turma e disciplina / select agrupado"), 2);
    for (const int alunos : {AlunosDaEscola, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(alunos);
        if (alunos == AlunosDaEscola)
            EscolaBench::extra(*escola, QStringLiteral("um ano de chamada"), QStringLiteral("1"), anoDeChamada);
        const QSqlDatabase db = escola->db();
        const ContagemFaltas::Periodos p = periodos(db);
        QSqlQuery q(db);
        q.exec(QStringLiteral("select count(*) from chamada"));
        q.next();
        std::printf("  %d alunos: %lld linhas de chamada\n", alunos, q.value(0).toLongLong());
        qsizetype n = 0;
        long long faltas = 0;
        sintetiza.mede(
            alunos, 7, [&] { return sintese(db, p, &n, &faltas); }, [&] { return sinteseAgrupada(db, p, n, faltas); });
        resume.mede(
            alunos, 7, [&] { return resumo(db, p, &n, &faltas); }, [&] { return resumoAgrupado(db, p, n, faltas); });
    }
    return Bench::resumo();
}
