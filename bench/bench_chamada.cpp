// Costs of building the roll call of a class.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_chamada
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// Building the roll-call grid of the window (the build, its order, the grid's rows) for a class
// of 40 students over 200 days, as after a bulk generation (8,000 stored rows), against one
// SELECT of the same chamada rows (goal <= 3); the same for a class of 400 (80,000 rows), with
// the growth exponent of the build from one to the other (1 is linear); the statements a build
// sends for 40 and 400 students, and for 20 and 200 days (must not grow).
// Prints the times and ratios; asserts nothing.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "ChamadaDigital.h"
#include "Contexto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <cstdio>

namespace {

const QDate Inicio(2023, 2, 1);
constexpr int Dias = 200;

// Class 000001 with 40 students and class 000002 with 400; twelve other classes of 40. The
// roll call of subject 000001 in classes 1 and 2 and of four other subjects in class 1 holds a
// row per student and day over 200 days, one period in five marked absent.
void povoa(const BancoTeste &b)
{
    executa(
        b,
        {
            QStringLiteral("insert into tturma (Codigo, Descricao) select lpad(seq, 6, '0'), concat('TURMA ', seq) "
                           "from seq_1_to_14"),
            QStringLiteral("insert into tdisciplina (Codigo, Disciplina) select lpad(seq, 6, '0'), "
                           "concat('DISCIPLINA ', seq) from seq_1_to_5"),
            QStringLiteral("insert into taluno (Codigo, Aluno) select lpad(seq, 6, '0'), concat('ALUNO ', seq) "
                           "from seq_1_to_920"),
            QStringLiteral(
                "insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Ano, ChamadaN) "
                "select seq, lpad(seq, 6, '0'), concat('ALUNO ', seq), "
                "lpad(case when seq <= 40 then 1 when seq <= 440 then 2 else 3 + (seq - 441) div 40 end, 6, '0'), "
                "2023, seq from seq_1_to_920"),
            QStringLiteral("insert into ttransferencia (Aluno, Ano, DataAte) values ('000007', 2023, '2023-06-30'), "
                           "('000300', 2023, null)"),
            QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) select date_add('2023-02-01', interval "
                           "d.seq day), lpad(t.seq, 6, '0'), lpad(s.seq, 6, '0') from seq_0_to_199 d, seq_1_to_2 t, "
                           "seq_1_to_5 s"),
            QStringLiteral(
                "insert into chamada (Data, Turma, Disciplina, CodAluno, Aluno, ChamadaN, Ch1, Ch2, Ch3, Ch4, "
                "Ch5) select c.Data, m.Turma, c.Disciplina, m.Aluno, m.Aluno1, m.ChamadaN, "
                "if((m.Codigo + to_days(c.Data)) % 5 = 0, 'F', ''), '', if(m.Codigo % 7 = 0, 'P', ''), '', '' "
                "from tcontchamada c join tmatricula1 m on m.Turma = c.Turma and m.Ano = 2023 "
                "where c.Disciplina = '000001' or m.Turma = '000001'"),
        });
}

// Builds the grid of a class over n days in the roll-call window; milliseconds. *enviados:
// statements it sent.
double monta(TF_chamada &w, const BancoTeste &b, const QString &turma, int dias, qint64 *enviados = nullptr)
{
    const qint64 antes = comandos(b.db());
    QElapsedTimer relogio;
    relogio.start();
    w.TurmaChamada = turma;
    w.DisciplinaChamada = QStringLiteral("000001");
    w.DataInicial = Inicio;
    w.DataFinal = Inicio.addDays(dias - 1);
    if (!w.CarregaChamada() || w.Modelo->rowCount() == 0)
        qFatal("a chamada não foi montada");
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (enviados)
        *enviados = comandos(b.db()) - antes - 1;
    return ms;
}

double selectDireto(const BancoTeste &b, const QString &turma, int esperadas)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from chamada where Turma = :turma and Disciplina = :d and Data >= :de and "
                             "Data <= :ate"));
    q.bindValue(QStringLiteral(":turma"), turma);
    q.bindValue(QStringLiteral(":d"), QStringLiteral("000001"));
    q.bindValue(QStringLiteral(":de"), Inicio);
    q.bindValue(QStringLiteral(":ate"), Inicio.addDays(Dias - 1));
    if (!q.exec())
        qFatal("select");
    int n = 0;
    qsizetype soma = 0;
    const int colunas = q.record().count();
    while (q.next()) {
        for (int i = 0; i < colunas; ++i)
            soma += q.value(i).toString().size();
        ++n;
    }
    if (n != esperadas)
        qFatal("linhas: %d", n);
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_chamada.cpp)\n");
        return 2;
    }
    Contexto().AnoBase = 2023;

    BancoTeste b(QStringLiteral("bench_chamada"), QStringLiteral("1"), povoa);
    TF_chamada w(nullptr, b.nomeConexao());
    const auto [m40, s40] = medianasPareadas(
        9, [&] { return monta(w, b, QStringLiteral("000001"), Dias); },
        [&] { return selectDireto(b, QStringLiteral("000001"), 40 * Dias); });
    std::printf("montar a grade da chamada de 40 alunos em 200 dias, 8.000 linhas (mediana de 9): %.2f ms; um SELECT "
                "das mesmas linhas %.2f ms; razão %.2f (meta <= 3)\n",
                m40, s40, m40 / s40);
    const auto [m400, s400] = medianasPareadas(
        5, [&] { return monta(w, b, QStringLiteral("000002"), Dias); },
        [&] { return selectDireto(b, QStringLiteral("000002"), 400 * Dias); });
    std::printf("montar a grade da chamada de 400 alunos em 200 dias, 80.000 linhas (mediana de 5): %.2f ms; um SELECT "
                "das mesmas linhas %.2f ms; razão %.2f (meta <= 3)\n",
                m400, s400, m400 / s400);
    std::printf("crescimento de 8.000 para 80.000 linhas: expoente %.2f (1 = linear)\n",
                std::log(m400 / m40) / std::log(10.0));

    qint64 com40 = 0, com400 = 0, dias20 = 0;
    monta(w, b, QStringLiteral("000001"), Dias, &com40);
    monta(w, b, QStringLiteral("000002"), Dias, &com400);
    monta(w, b, QStringLiteral("000001"), 20, &dias20);
    std::printf("comandos ao montar: %lld com 40 alunos e 200 dias, %lld com 400 alunos, %lld com 20 dias "
                "(não devem crescer)\n",
                com40, com400, dias20);
    return 0;
}
