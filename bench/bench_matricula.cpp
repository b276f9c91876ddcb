// Costs of the enrolment moves, each student in a transaction of its own.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_matricula
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// 1. Re-enrolling a school of 1,000 students (25 classes of 40) from 2025 into 2026, half of
//    them already enrolled in 2026 in another class with 12 grade rows each (their enrolment
//    and grade rows move), against the raw statements writing the same rows in one
//    transaction: one multi-row insert, one update of the enrolments, of the grade rows and of
//    the register (goal <= 3).
// 2. The class change of one student with 12 grade rows, against the raw updates of the same
//    rows in one transaction (goal <= 3).
// 3. Statements sent per student re-enrolled, with 4 and with 12 subjects per student (they
//    must not grow with the subjects).
// Prints the times and ratios; asserts nothing.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "DadosMatricula.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int Turmas = 25, PorTurma = 40, Alunos = Turmas * PorTurma;

void executa(const QSqlDatabase &db, const QStringList &sql)
{
    for (const QString &s : sql) {
        QSqlQuery q(db);
        if (!q.exec(s))
            qFatal("%s\n%s", qPrintable(q.lastError().text()), qPrintable(s.left(300)));
    }
}

QString codigo(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// Classes 1..25 open in 2025 and 2026, classes 101..125 open in 2026 (the destination); the
// students of class t in 2025; the even students already in 2026 in class t with 12 grade rows.
void povoa(const BancoTeste &b)
{
    executa(b.db(), {
        QStringLiteral("insert into tturma (Codigo, Descricao, Serie, Grau) select lpad(seq, 6, '0'), "
                       "concat('TURMA ', seq), '001', '01' from seq_1_to_125 where seq <= 25 or seq > 100"),
        QStringLiteral("insert into tturmaano (ano, turma, turno) select 2025, lpad(seq, 6, '0'), 'M' from seq_1_to_25"),
        QStringLiteral("insert into tturmaano (ano, turma, turno) select 2026, lpad(seq, 6, '0'), 'M' from seq_1_to_125 "
                       "where seq <= 25 or seq > 100"),
        QStringLiteral("insert into taluno (Codigo, Aluno) select lpad(seq, 6, '0'), concat('ALUNO ', seq) from seq_1_to_%1")
            .arg(Alunos),
        QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Ano) select lpad(seq, 6, '0'), concat('ALUNO ', seq), "
                       "lpad((seq - 1) div %1 + 1, 6, '0'), 2025 from seq_1_to_%2")
            .arg(PorTurma)
            .arg(Alunos),
    });
}

// The 2026 state before a run: the even students in their class of 2026 with their grade rows.
void restaura(const BancoTeste &b, int disciplinas)
{
    executa(b.db(), {
        QStringLiteral("delete from tmatricula1 where Ano = 2026"),
        QStringLiteral("delete from tnota where Ano = 2026"),
        QStringLiteral("update taluno set Turma = null, Turma1 = null"),
        QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Ano, Ativo) select lpad(seq, 6, '0'), "
                       "concat('ALUNO ', seq), lpad((seq - 1) div %1 + 1, 6, '0'), 2026, 'A' from seq_1_to_%2 "
                       "where seq % 2 = 0")
            .arg(PorTurma)
            .arg(Alunos),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) select 2026, lpad(a.seq, 6, '0'), "
                       "lpad((a.seq - 1) div %1 + 1, 6, '0'), lpad(d.seq, 6, '0') from seq_1_to_%2 a, seq_1_to_%3 d "
                       "where a.seq % 2 = 0")
            .arg(PorTurma)
            .arg(Alunos)
            .arg(disciplinas),
    });
}

QStringList alunosDaTurma(int t)
{
    QStringList r;
    for (int i = (t - 1) * PorTurma + 1; i <= t * PorTurma; ++i)
        r << codigo(i);
    return r;
}

double rematriculaEscola(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    for (int t = 1; t <= Turmas; ++t) {
        const Matriculas::ResultadoLote r = Matriculas::rematricula(b.db(), 2025, 2026, codigo(100 + t), alunosDaTurma(t));
        if (!r.ok())
            qFatal("%s", qPrintable(r.relatorio()));
    }
    return relogio.nsecsElapsed() / 1e6;
}

// The same rows written by hand: for each class, one insert of the new enrolments and one
// update each of the moved enrolments, their grade rows and the register.
double rematriculaDireta(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlDatabase db = b.db();
    db.transaction();
    for (int t = 1; t <= Turmas; ++t) {
        QStringList novos, movidos, todos;
        for (const QString &a : alunosDaTurma(t)) {
            todos << QLatin1Char('\'') + a + QLatin1Char('\'');
            if (a.toInt() % 2)
                novos << QStringLiteral("('%1', 'ALUNO %2', '%3', 'TURMA %4', curdate(), 2026, '001', '01', 1)")
                             .arg(a)
                             .arg(a.toInt())
                             .arg(codigo(100 + t))
                             .arg(100 + t);
            else
                movidos << QLatin1Char('\'') + a + QLatin1Char('\'');
        }
        const QString destino = codigo(100 + t), descricao = QStringLiteral("TURMA %1").arg(100 + t);
        executa(db, {QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, DataMatricula, Ano, Serie, "
                                    "Grau, Matricula) values ") + novos.join(u','),
                     QStringLiteral("update tmatricula1 set Turma = '%1', Turma1 = '%2', Serie = '001', Grau = '01' "
                                    "where Ano = 2026 and Aluno in (%3)")
                         .arg(destino, descricao, movidos.join(u',')),
                     QStringLiteral("update tnota set Turma = '%1', Turma1 = '%2' where Ano = 2026 and Aluno in (%3)")
                         .arg(destino, descricao, movidos.join(u',')),
                     QStringLiteral("update taluno set Turma = '%1', Turma1 = '%2' where Codigo in (%3)")
                         .arg(destino, descricao, todos.join(u','))});
    }
    db.commit();
    return relogio.nsecsElapsed() / 1e6;
}

void confere(const BancoTeste &b)
{
    if (b.valor(QStringLiteral("select count(*) from tmatricula1 where Ano = 2026 and Turma > '000100'")).toInt() != Alunos
        || b.valor(QStringLiteral("select count(*) from tnota where Ano = 2026 and Turma < '000100'")).toInt() != 0)
        qFatal("a rematrícula não deixou a escola inteira na turma de destino");
}

qint64 perguntas(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("show session status like 'Questions'"));
    return q.next() ? q.value(1).toLongLong() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_matricula.cpp)\n");
        return 2;
    }
    Contexto().AnoBase = 2026;

    // 1. a school of 1,000 students into the next year
    {
        BancoTeste b;
        povoa(b);
        QList<double> programa, direto;
        for (int i = 0; i < 5; ++i) {
            restaura(b, 12);
            programa << rematriculaEscola(b);
            confere(b);
            restaura(b, 12);
            direto << rematriculaDireta(b);
            confere(b);
        }
        const double mp = mediana(programa), md = mediana(direto);
        std::printf("rematrícula de 1000 alunos, metade com 12 notas a mover (mediana de 5): %.1f ms; escrita direta "
                    "das mesmas linhas numa transação %.1f ms; razão %.2f (meta <= 3)\n",
                    mp, md, mp / md);

        // 2. the class change of one student, 200 times back and forth
        const QString aluno = codigo(2);   // in class 000001 in 2025; give it 12 grade rows of 2025
        executa(b.db(), {QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) select 2025, '%1', '000001', "
                                        "lpad(seq, 6, '0') from seq_1_to_12")
                             .arg(aluno)});
        QList<double> muda, cru;
        for (int r = 0; r < 5; ++r) {
            QElapsedTimer relogio;
            relogio.start();
            for (int i = 0; i < 100; ++i) {
                if (!Matriculas::mudaTurma(b.db(), 2025, codigo(1), codigo(2), {aluno}).ok()
                    || !Matriculas::mudaTurma(b.db(), 2025, codigo(2), codigo(1), {aluno}).ok())
                    qFatal("mudança de turma falhou");
            }
            muda << relogio.nsecsElapsed() / 1e6;
            relogio.restart();
            QSqlDatabase db = b.db();
            for (int i = 0; i < 200; ++i) {
                const QString de = codigo(1 + i % 2), para = codigo(2 - i % 2);
                db.transaction();
                executa(db, {QStringLiteral("update tmatricula1 set Turma = '%1', Turma1 = 'TURMA %2', Serie = '001', "
                                            "Grau = '01' where Ano = 2025 and Turma = '%3' and Aluno = '%4'")
                                 .arg(para)
                                 .arg(para.toInt())
                                 .arg(de, aluno),
                             QStringLiteral("update taluno set Turma = '%1', Turma1 = 'TURMA %2' where Codigo = '%3'")
                                 .arg(para)
                                 .arg(para.toInt())
                                 .arg(aluno),
                             QStringLiteral("update tnota set Turma = '%1', Turma1 = 'TURMA %2' where Aluno = '%3' and "
                                            "Ano = 2025 and Turma = '%4'")
                                 .arg(para)
                                 .arg(para.toInt())
                                 .arg(aluno, de)});
                db.commit();
            }
            cru << relogio.nsecsElapsed() / 1e6;
        }
        const double mm = mediana(muda), mc = mediana(cru);
        std::printf("mudança de turma de um aluno com 12 notas, 200 vezes (mediana de 5): %.1f ms; updates diretos "
                    "%.1f ms; razão %.2f (meta <= 3)\n",
                    mm, mc, mm / mc);
    }

    // 3. statements per student, 4 and 12 subjects
    for (int disciplinas : {4, 12}) {
        BancoTeste b;
        povoa(b);
        restaura(b, disciplinas);
        const qint64 antes = perguntas(b.db());
        rematriculaEscola(b);
        const qint64 depois = perguntas(b.db());
        std::printf("instruções por aluno rematriculado com %d disciplinas: %.2f\n", disciplinas,
                    double(depois - antes - 1) / Alunos);
    }
    return 0;
}
