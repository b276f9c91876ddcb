// Start-up and student-list costs of the data modules.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_abertura
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// 1. Opening every table of the four data modules on a database with 200,000 roll-call
//    rows, 100,000 grade rows and 5,000 students, against the same on an empty database
//    (goal: ratio <= 1.5, start-up does not grow with the data).
// 2. Reading 5,000 students with their calculated Ativo and Turma through TAluno, against
//    one plain SELECT of the same rows with the joins that give the same values (goal <= 3).
// Prints the times and ratios; asserts nothing.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "Dm_Historico.h"
#include "Dm_Notas.h"
#include "Dm_Transf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

namespace {

void povoa(const BancoTeste &b)
{
    const QStringList sql = {
        QStringLiteral("INSERT INTO taluno (Codigo, Aluno, Peso, Altura) "
                       "SELECT LPAD(seq, 6, '0'), CONCAT('ALUNO ', seq), 40 + seq % 30, 1.2 + (seq % 50) / 100 FROM seq_1_to_5000"),
        QStringLiteral("INSERT INTO tsituacao (Aluno, Ano, data, Ativo) "
                       "SELECT LPAD(seq, 6, '0'), 2021, '2021-02-01', 'A' FROM seq_1_to_5000"),
        QStringLiteral("INSERT INTO tsituacao (Aluno, Ano, data, Ativo) "
                       "SELECT LPAD(seq, 6, '0'), 2021, '2021-06-01', 'T' FROM seq_1_to_5000 WHERE seq % 7 = 0"),
        QStringLiteral("INSERT INTO tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) "
                       "SELECT LPAD(seq, 6, '0'), CONCAT('ALUNO ', seq), LPAD(seq % 40, 6, '0'), CONCAT('TURMA ', seq % 40), 2021 "
                       "FROM seq_1_to_5000 WHERE seq % 10 <> 0"),
        QStringLiteral("INSERT INTO chamada (Data, Turma, Disciplina, CodAluno, Ch1) "
                       "SELECT DATE_ADD('2021-02-01', INTERVAL seq % 200 DAY), LPAD(seq DIV 200 % 40, 6, '0'), '000001', "
                       "LPAD(seq DIV 200, 6, '0'), IF(seq % 9 = 0, 'F', '') FROM seq_0_to_199999"),
        QStringLiteral("INSERT INTO tnota (Ano, Aluno, Turma, Diciplina, Nota1) "
                       "SELECT 2021, LPAD(seq % 5000 + 1, 6, '0'), LPAD(seq % 40, 6, '0'), LPAD(seq DIV 5000, 6, '0'), seq % 10 "
                       "FROM seq_0_to_99999"),
    };
    for (const QString &s : sql)
        if (!b.exec(s))
            qFatal("não foi possível povoar o banco do teste de desempenho");
}

// Opens every table of the four modules on a connection of its own; milliseconds.
double abreModulos(const BancoTeste &b, const QString &con)
{
    b.outraConexao(con);
    double ms;
    {
        TDm_Base base(con);
        TDm_Historico hist(con);
        TDm_Notas notas(con);
        TDm_Transf transf(con);
        QElapsedTimer t;
        t.start();
        QString msg;
        if (!AbreTabelasModulos({&base, &notas, &hist, &transf}, &msg))
            qFatal("%s", qPrintable(msg));
        ms = t.nsecsElapsed() / 1e6;
        FechaTabelasModulos({&base, &notas, &hist, &transf});
    }
    QSqlDatabase::removeDatabase(con);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_abertura.cpp)\n");
        return 2;
    }
    Contexto().AnoBase = 2021;
    BancoTeste vazio;
    BancoTeste cheio;
    povoa(cheio);

    // 1. opening the tables
    QList<double> tv, tc;
    const double frioVazio = abreModulos(vazio, QStringLiteral("bv0"));
    const double frioCheio = abreModulos(cheio, QStringLiteral("bc0"));
    for (int i = 1; i <= 7; ++i) {
        tv << abreModulos(vazio, QStringLiteral("bv%1").arg(i));
        tc << abreModulos(cheio, QStringLiteral("bc%1").arg(i));
    }
    const double mv = mediana(tv), mc = mediana(tc);
    std::printf("abertura das tabelas (primeira vez): vazio %.1f ms, com dados %.1f ms, razão %.2f\n",
                frioVazio, frioCheio, frioCheio / frioVazio);
    std::printf("abertura das tabelas (mediana de 7): vazio %.1f ms, com dados %.1f ms, razão %.2f (meta <= 1.5)\n",
                mv, mc, mc / mv);

    // 2. 5,000 students with Ativo and Turma
    const QString con = QStringLiteral("bench_alunos");
    cheio.outraConexao(con);
    QList<double> td, ts;
    int nd = 0, ns = 0;
    {
        TDm_Base base(con);
        for (int rep = 0; rep < 5; ++rep) {
            base.TAluno->Close();
            QElapsedTimer t;
            t.start();
            base.TAluno->Open();
            int n = 0, transferidos = 0;
            for (base.TAluno->First(); !base.TAluno->Eof(); base.TAluno->Next()) {
                ++n;
                transferidos += base.TAluno->FieldByName(QStringLiteral("Ativo")).AsString() == QLatin1String("T");
                base.TAluno->FieldByName(QStringLiteral("Turma")).AsString();
            }
            td << t.nsecsElapsed() / 1e6;
            nd = n;
            Q_UNUSED(transferidos);

            t.restart();
            QSqlQuery q(QSqlDatabase::database(con));
            q.setForwardOnly(true);
            q.exec(QStringLiteral(
                "SELECT a.*, COALESCE((SELECT s.ativo FROM tsituacao s WHERE s.aluno = a.Codigo ORDER BY s.data DESC LIMIT 1), 'A') AS AtivoCalc, "
                "COALESCE(CONCAT(m.Turma1, ' - ', m.Ano), 'Não matriculado') AS TurmaCalc "
                "FROM taluno a LEFT JOIN tmatricula1 m ON m.Aluno = a.Codigo AND m.Ano = 2021 ORDER BY a.Codigo"));
            QList<QVariantList> linhas;
            const int ncol = q.record().count();
            while (q.next()) {
                QVariantList l;
                l.reserve(ncol);
                for (int c = 0; c < ncol; ++c)
                    l << q.value(c);
                linhas << l;
            }
            ts << t.nsecsElapsed() / 1e6;
            ns = int(linhas.size());
        }
    }
    QSqlDatabase::removeDatabase(con);
    const double md = mediana(td), ms = mediana(ts);
    std::printf("5000 alunos com Ativo e Turma: cursor %.1f ms (%d linhas), SELECT com junções %.1f ms (%d linhas), razão %.2f (meta <= 3)\n",
                md, nd, ms, ns, md / ms);
    return 0;
}
