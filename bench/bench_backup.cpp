// Costs of the database backup.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_backup
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// On a database of 50,000 students with enrolments, 200,000 roll-call rows and 100,000 grade rows:
// 1. The program's backup against the same mysqldump run by hand with the same options, each
//    the median of paired runs (goal: ratio <= 1.1).
// 2. A one-row UPDATE from another connection while a backup runs, against the same UPDATE
//    with no backup running (goal: under 1 s during the backup).
// Prints the times and ratios; asserts nothing.

#include "Backup.h"
#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Contexto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// 50,000 students, each enrolled, with roll-call and grade rows, in a few multi-row inserts.
void povoa(const BancoTeste &b)
{
    const QStringList sql = {
        QStringLiteral("INSERT INTO taluno (Codigo, Aluno, Peso) "
                       "SELECT LPAD(seq, 6, '0'), CONCAT('ALUNO ', seq), 40 + seq % 30 FROM seq_1_to_50000"),
        QStringLiteral("INSERT INTO tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) "
                       "SELECT LPAD(seq, 6, '0'), CONCAT('ALUNO ', seq), LPAD(seq % 400, 6, '0'), CONCAT('TURMA ', seq % 400), 2021 "
                       "FROM seq_1_to_50000"),
        QStringLiteral("INSERT INTO chamada (Data, Turma, Disciplina, CodAluno, Ch1) "
                       "SELECT DATE_ADD('2021-02-01', INTERVAL seq % 200 DAY), LPAD(seq DIV 200 % 40, 6, '0'), '000001', "
                       "LPAD(seq DIV 200, 6, '0'), IF(seq % 9 = 0, 'F', '') FROM seq_0_to_199999"),
        QStringLiteral("INSERT INTO tnota (Ano, Aluno, Turma, Diciplina, Nota1) "
                       "SELECT 2021, LPAD(seq % 50000 + 1, 6, '0'), LPAD(seq % 400, 6, '0'), LPAD(seq DIV 50000, 6, '0'), seq % 10 "
                       "FROM seq_0_to_99999"),
    };
    for (const QString &s : sql)
        if (!b.exec(s))
            qFatal("não foi possível povoar o banco do teste de desempenho");
}

// mysqldump by hand, with the options the program gives it.
double dumpDireto(const QString &mysqldump, const BancoTeste &b, const QString &saida)
{
    const ParametrosConexao p = b.parametros();
    QElapsedTimer t;
    t.start();
    QProcess d;
    d.setStandardOutputFile(saida, QIODevice::Truncate);
    QFile opcoes(saida + QStringLiteral(".cnf"));
    opcoes.open(QIODevice::WriteOnly);
    opcoes.write("[client]\npassword=\"" + p.senha.toUtf8() + "\"\n");
    opcoes.close();
    d.start(mysqldump, {QStringLiteral("--defaults-extra-file=") + opcoes.fileName(), QStringLiteral("-h") + p.servidor, QStringLiteral("-P%1").arg(p.porta),
                        QStringLiteral("-u") + p.usuario, QStringLiteral("--databases"), QStringLiteral("--opt"),
                        QStringLiteral("--single-transaction"), QStringLiteral("-c"), QStringLiteral("-e"), b.nome()});
    d.waitForFinished(-1);
    if (d.exitCode() != 0)
        qFatal("mysqldump falhou");
    return t.elapsed() / 1000.0;
}

double atualizaUmaLinha(const QSqlDatabase &db)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("UPDATE taluno SET Peso = Peso + 1 WHERE Codigo = '000123'")))
        qFatal("UPDATE falhou");
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString mysqldump = Backup::localizaMysqldump();
    if (mysqldump.isEmpty())
        qFatal("mysqldump não encontrado");
    BancoTeste banco;
    povoa(banco);
    QTemporaryDir pasta;
    TContextoTrabalho &c = Contexto();
    const ParametrosConexao p = banco.parametros();
    c.BDServidor = p.servidor;
    c.BDPorta = QString::number(p.porta);
    c.BDUsuario = p.usuario;
    c.BDSenha = p.senha;
    c.BDDatabase = banco.nome();

    // 1. Paired runs, alternating which goes first.
    QList<double> direto, programa;
    for (int i = 0; i < 5; ++i) {
        auto doPrograma = [&] {
            QElapsedTimer t;
            t.start();
            if (!Backup::executaDump(mysqldump, pasta.filePath(QStringLiteral("programa.sql"))))
                qFatal("o backup do programa falhou");
            programa << t.elapsed() / 1000.0;
        };
        if (i % 2)
            doPrograma();
        direto << dumpDireto(mysqldump, banco, pasta.filePath(QStringLiteral("direto.sql")));
        if (!(i % 2))
            doPrograma();
    }
    const double md = mediana(direto), mp = mediana(programa);
    std::printf("backup do programa: %.3f s; mysqldump direto: %.3f s; razão %.3f (alvo <= 1.1)\n", mp, md,
                md > 0 ? mp / md : 0.0);

    // 2. One row saved by another workstation, idle and during a backup.
    QSqlDatabase outra = banco.outraConexao(QStringLiteral("estacao2"));
    QList<double> parado;
    for (int i = 0; i < 5; ++i)
        parado << atualizaUmaLinha(outra);
    QList<double> durante;
    for (int i = 0; i < 3; ++i) {
        QTimer::singleShot(300, [&] { durante << atualizaUmaLinha(outra); });
        if (!Backup::executaDump(mysqldump, pasta.filePath(QStringLiteral("programa.sql"))))
            qFatal("o backup do programa falhou");
    }
    const double mparado = mediana(parado), mdurante = mediana(durante);
    std::printf("UPDATE de uma linha durante o backup: %.1f ms (alvo < 1000 ms, razão ao alvo %.3f); sem backup: %.2f ms; "
                "razão %.1f\n",
                mdurante * 1000, mdurante / 1.0, mparado * 1000, mparado > 0 ? mdurante / mparado : 0.0);
    return 0;
}
