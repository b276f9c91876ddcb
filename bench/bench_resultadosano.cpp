// Costs of the end-of-year summaries: the enrolment census summary and the year-end results
// for class assembly.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_resultadosano
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// The database holds a school of 1,500 students in 40 classes with 12 subjects over five
// years (90,000 grade rows), statuses, council decisions and a census date, and a sixth year
// with one class of 40 students.
// 1. The census summary of the school's year 2023, against one aggregate query of the same
//    counts (goal <= 5).
// 2. The year-end results of 2024 (one class of 40 students x 12 subjects), against one read
//    of the same grade rows (goal <= 5).
// Also prints the statements each sends for a year of 1,500 students and for one of 40 (goal:
// they do not grow with the students, nothing is read once per student).
// Prints the times and ratios; asserts nothing.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "JanelaResultadoMontagem.h"
#include "ResumoMatriculas.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace {

constexpr int Alunos = 1500, Turmas = 40, PorTurma = 38;
const QDate Censo(2023, 5, 31);

void povoa(const BancoTeste &b)
{
    const QString turmaDoAluno = QStringLiteral("lpad((a.seq - 1) div %1 + 1, 6, '0')").arg(PorTurma);
    executa(b, {
        QStringLiteral("update tempresa set datacenso = '2023-05-31'"),
        QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE) "
                       "select seq, 5, 5, concat(seq, '-02-01') from seq_2019_to_2024"),
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova, Sequencia) "
                       "select lpad(seq, 6, '0'), concat('DISCIPLINA ', seq), if(seq = 12, 'N', 'S'), char(64 + seq) "
                       "from seq_1_to_12"),
        // 40 classes "1º ANO A" .. "5º ANO H", and class 41 of 2024 alone
        QStringLiteral("insert into tturma (Codigo, Descricao, Turma, Serie, Grau) "
                       "select lpad(seq, 6, '0'), concat((seq - 1) % 5 + 1, 'º ANO ', char(65 + (seq - 1) div 5)), "
                       "concat('T', seq), '001', '01' from seq_1_to_41"),
        QStringLiteral("insert into tturmaano (ano, turma, turno) select a.seq, lpad(t.seq, 6, '0'), 'Manhã' "
                       "from seq_2019_to_2023 a, seq_1_to_40 t"),
        QStringLiteral("insert into tturmaano (ano, turma, turno) values (2024, '000041', 'Manhã')"),
        QStringLiteral("insert into titemturma (Turma, Disciplina) select lpad(t.seq, 6, '0'), lpad(d.seq, 6, '0') "
                       "from seq_1_to_41 t, seq_1_to_12 d"),
        QStringLiteral("insert into taluno (Codigo, Aluno, Localizacao, Dispensa01, alespecial) "
                       "select lpad(seq, 6, '0'), concat('ALUNO ', seq), if(seq % 7 = 0, 'R', 'U'), "
                       "if(seq % 25 = 0, '000003', null), if(seq % 97 = 0, 'S', 'N') from seq_1_to_1540"),
        // the school over five years; one enrolment in ten after the census date
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano, DataMatricula, Ativo) "
                       "select lpad(a.seq, 6, '0'), %1, y.seq, if(a.seq % 10 = 0, concat(y.seq, '-08-01'), "
                       "concat(y.seq, '-02-01')), 'A' from seq_2019_to_2023 y, seq_1_to_%2 a")
            .arg(turmaDoAluno)
            .arg(Alunos),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Sequencia, Nota1, Nota2, Nota3, Nota4, Nota5, "
                       "ProvaFinal, F1, F2, CH1, CH2) select y.seq, lpad(a.seq, 6, '0'), %1, lpad(d.seq, 6, '0'), "
                       "char(64 + d.seq), (a.seq * d.seq % 100) / 10, (a.seq % 77) / 8, "
                       "if(a.seq % 3 = 0, null, (a.seq * 7 % 51) / 5), (a.seq % 91) / 9.1, (d.seq * 13 % 100) / 10, "
                       "if(a.seq % 9 = 0, a.seq % 10, null), a.seq % 4, d.seq % 3, 40, 40 "
                       "from seq_2019_to_2023 y, seq_1_to_%2 a, seq_1_to_12 d")
            .arg(turmaDoAluno)
            .arg(Alunos),
        // statuses of 2023: everyone active at the start, then transfers, dropouts, suspensions
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) select lpad(a.seq, 6, '0'), 2023, "
                       "'2023-02-01', 'A', %1 from seq_1_to_%2 a")
            .arg(turmaDoAluno)
            .arg(Alunos),
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) select lpad(a.seq, 6, '0'), 2023, "
                       "'2023-09-01', case when a.seq % 20 = 0 then 'T' when a.seq % 33 = 0 then 'E' else 'S' end, %1 "
                       "from seq_1_to_%2 a where a.seq % 20 = 0 or a.seq % 33 = 0 or a.seq % 50 = 0")
            .arg(turmaDoAluno)
            .arg(Alunos),
        // students who left before enrolling in 2023
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) select lpad(seq, 6, '0'), 2023, "
                       "'2023-03-01', if(seq % 2 = 0, 'T', 'E'), lpad(seq % %1 + 1, 6, '0') from seq_1501_to_1530")
            .arg(Turmas),
        QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) "
                       "select 2023, lpad(a.seq, 6, '0'), '000001', if(a.seq % 120 = 0, 'REP', 'APR'), 5 "
                       "from seq_1_to_%1 a where a.seq % 40 = 0")
            .arg(Alunos),
        // 2024: one class of 40
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano, DataMatricula, Ativo) "
                       "select lpad(seq, 6, '0'), '000041', 2024, '2024-02-01', 'A' from seq_1501_to_1540"),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Sequencia, Nota1, Nota2, Nota3, Nota4, Nota5, "
                       "ProvaFinal, F1, F2) select 2024, lpad(a.seq, 6, '0'), '000041', lpad(d.seq, 6, '0'), "
                       "char(64 + d.seq), (a.seq * d.seq % 100) / 10, (a.seq % 77) / 8, (a.seq * 7 % 51) / 5, "
                       "(a.seq % 91) / 9.1, (d.seq * 13 % 100) / 10, if(a.seq % 9 = 0, a.seq % 10, null), "
                       "a.seq % 4, d.seq % 3 from seq_1501_to_1540 a, seq_1_to_12 d"),
        QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) "
                       "values (2024, '001520', '000002', 'APR', 6)"),
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) "
                       "values ('001530', 2024, '2024-06-01', 'T', '000041')"),
    });
}

// The census summary of 2023; milliseconds. *matriculas: the enrolments it counted.
double resumo(const BancoTeste &b, int *matriculas = nullptr)
{
    QElapsedTimer relogio;
    relogio.start();
    const QList<ResumoCenso::Linha> linhas = ResumoMatriculas(b.nomeConexao(), 2023, Censo);
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (matriculas) {
        *matriculas = 0;
        for (const ResumoCenso::Linha &l : linhas)
            *matriculas += l.matrinicial + l.admitidos;
    }
    return ms;
}

// Per class: enrolments up to and after the census, dropouts, transfers, approvals and
// failures from the kept grade rows, the latest status and the council, in one query.
double resumoAgregado(const BancoTeste &b, int *matriculas = nullptr)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "select Turma, sum(antes), sum(depois), sum(desistente), sum(transferido), sum(aprovado), sum(reprovado) "
            "from (select m.Turma, m.DataMatricula <= '2023-05-31' as antes, m.DataMatricula > '2023-05-31' as depois, "
            "c.Aluno is null and s.Ativo = 'E' as desistente, c.Aluno is null and s.Ativo = 'T' as transferido, "
            "c.Aluno is not null or (s.Aluno is null and n.reprovadas = 0) as aprovado, "
            "c.Aluno is null and s.Aluno is null and n.reprovadas > 0 as reprovado "
            "from tmatricula1 m "
            "left join (select n.Aluno, sum((coalesce(n.Nota1, 0) + coalesce(n.Nota2, 0) + coalesce(n.Nota3, 0) + "
            "coalesce(n.Nota4, 0) + coalesce(n.Nota5, 0)) / 5 < 5) as reprovadas from tnota n "
            "join titemturma i on i.Turma = n.Turma and i.Disciplina = n.Diciplina "
            "join tdisciplina d on d.Codigo = n.Diciplina and d.Reprova <> 'N' "
            "join taluno a on a.Codigo = n.Aluno and n.Diciplina <> coalesce(a.Dispensa01, '') "
            "where n.Ano = 2023 group by n.Aluno) n on n.Aluno = m.Aluno "
            "left join (select Aluno, Ativo from (select Aluno, Ativo, row_number() over (partition by Aluno "
            "order by data desc) as k from tsituacao where Ano = 2023) x where k = 1 and Ativo in ('T', 'S', 'E', 'D')) s "
            "on s.Aluno = m.Aluno "
            "left join (select Aluno from tconceitos where Ano = 2023 group by Aluno having sum(Situacao = 'REP') = 0) c "
            "on c.Aluno = m.Aluno where m.Ano = 2023 "
            // students who left without an enrolment of the year
            "union all select s.turma, 1, 0, s.Ativo = 'E', s.Ativo = 'T', 0, 0 from tsituacao s "
            "where s.Ano = 2023 and s.Ativo in ('E', 'T') and not exists (select 1 from tmatricula1 m "
            "where m.Aluno = s.Aluno and m.Ano = 2023)) x group by Turma")))
        qFatal("consulta agregada: %s", qPrintable(q.lastError().text()));
    int n = 0, soma = 0;
    while (q.next()) {
        ++n;
        soma += q.value(1).toInt() + q.value(2).toInt();
    }
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (n != Turmas)
        qFatal("consulta agregada: %d turmas", n);
    if (matriculas)
        *matriculas = soma;
    return ms;
}

// The year-end results of 2024; milliseconds.
double resultados(const BancoTeste &b, int ano = 2024)
{
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoMontagemAno r = ResultadosMontagem(b.db(), ano);
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (!r.ok || r.lista.isEmpty())
        qFatal("resultados de %d: nada listado", ano);
    return ms;
}

// The same grade rows of 2024, every column read.
double leituraDasNotas(const BancoTeste &b)
{
    int n = 0;
    const double ms = leTudo(b.db(), QStringLiteral("select * from tnota where Ano = 2024"), &n);
    if (n != 40 * 12)
        qFatal("leitura das notas: %d linhas", n);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_resultadosano.cpp)\n");
        return 2;
    }
    Contexto().AnoBase = 2023;
    Contexto().MediaAno = 5.0;
    Contexto().NotaProvaFinalAno = 5.0;
    BancoTeste b;
    povoa(b);

    // 1. the census summary
    {
        int contadas = 0, agregadas = 0;
        resumo(b, &contadas);
        resumoAgregado(b, &agregadas);
        if (contadas != agregadas)
            qFatal("o resumo contou %d matrículas, a consulta agregada %d", contadas, agregadas);
        const auto [mr, ma] = medianasPareadas(7, [&] { return resumo(b); }, [&] { return resumoAgregado(b); });
        std::printf("resumo do censo de %d alunos em %d turmas (mediana de 7): %.1f ms; consulta agregada das mesmas "
                    "contagens %.1f ms; razão %.2f (meta <= 5)\n",
                    Alunos, Turmas, mr, ma, mr / ma);
    }

    // 2. the year-end results of a class
    {
        const auto [mr, ml] = medianasPareadas(9, [&] { return resultados(b); }, [&] { return leituraDasNotas(b); });
        std::printf("resultados do ano de uma turma de 40 alunos x 12 disciplinas (mediana de 9): %.2f ms; leitura das "
                    "mesmas linhas de notas %.2f ms; razão %.2f (meta <= 5)\n",
                    mr, ml, mr / ml);
    }

    // statements sent for a year of 1,500 students and for one of 40
    const QSqlDatabase db = b.db();
    qint64 antes = comandos(db);
    resumo(b);
    const qint64 censo = comandos(db) - antes - 1;
    antes = comandos(db);
    ResumoMatriculas(b.nomeConexao(), 2024, QDate(2024, 5, 31));
    const qint64 censo40 = comandos(db) - antes - 1;
    antes = comandos(db);
    resultados(b, 2023);
    const qint64 montagem = comandos(db) - antes - 1;
    antes = comandos(db);
    resultados(b);
    const qint64 montagem40 = comandos(db) - antes - 1;
    std::printf("comandos enviados: resumo do censo %lld para %d alunos, %lld para 40; resultados do ano %lld para %d "
                "alunos, %lld para 40 (meta: não cresce com o número de alunos)\n",
                censo, Alunos, censo40, montagem, Alunos, montagem40);
    return 0;
}
