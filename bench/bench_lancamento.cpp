// Costs of grade entry by subject.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_lancamento
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// 1. Opening the by-subject grid of a class of 40 students for its teacher (names, lessons of
//    the periods, the rows with their calculated fields), against one SELECT of the same grade
//    rows (goal <= 3); the statements it runs for 40 and for 400 students (must not grow).
// 2. Saving 40 typed marks from the grid, against 40 raw updates in one transaction (goal <= 2).
// Prints the times and ratios; asserts nothing.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "NotasDisciplinaGrade.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace {

// Class 000001 with 40 students and class 000002 with 400, both with subject 000001 and its
// teacher 000001; a few other subjects and classes around them.
void povoa(const BancoTeste &b)
{
    executa(b, {
        QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE, tipounidade, remoto) "
                       "values (2023, 5, 5, '2023-02-01', '4', 'N')"),
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova, Sequencia) "
                       "select lpad(seq, 6, '0'), concat('DISCIPLINA ', seq), 'S', char(64 + seq) from seq_1_to_12"),
        QStringLiteral("insert into tturma (Codigo, Descricao) select lpad(seq, 6, '0'), concat('TURMA ', seq) "
                       "from seq_1_to_20"),
        QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000001', 'PAULA')"),
        QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
                       "('000001', '000001', '000001', 2023), ('000001', '000002', '000001', 2023)"),
        QStringLiteral("insert into taluno (Codigo, Aluno, dispensa01) select lpad(seq, 6, '0'), concat('ALUNO ', seq), "
                       "if(seq % 17 = 0, '000001', null) from seq_1_to_2000"),
        // 40 in class 1, 400 in class 2, the rest spread over the other classes
        QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Diciplina, Diciplina1, Sequencia, Nota1, CH1) "
                       "select 2023, lpad(a.seq, 6, '0'), concat('ALUNO ', a.seq), "
                       "lpad(case when a.seq <= 40 then 1 when a.seq <= 440 then 2 else 3 + a.seq % 18 end, 6, '0'), "
                       "lpad(d.seq, 6, '0'), concat('DISCIPLINA ', d.seq), char(64 + d.seq), (a.seq % 90) / 9, 40 "
                       "from seq_1_to_2000 a, seq_1_to_12 d"),
        QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) "
                       "select 2023, lpad(seq, 6, '0'), '000001', 'APR', 6 from seq_1_to_2000 where seq % 25 = 0"),
    });
}

OpcoesLancamento opcoes()
{
    OpcoesLancamento o;
    o.cargaHoraria = {40, 0, 0, 0, 0};
    return o;
}

// Opens the grid of a class; milliseconds. *enviados: statements it ran.
double abre(const BancoTeste &b, const QString &turma, qint64 *enviados = nullptr)
{
    const qint64 antes = comandos(b.db());
    QElapsedTimer relogio;
    relogio.start();
    TF_NotasDisciplina1 g(2023, turma, QStringLiteral("000001"), opcoes(), nullptr, b.nomeConexao());
    if (!g.abre() || g.Modelo->rowCount() == 0)
        qFatal("a grade não abriu");
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (enviados)
        *enviados = comandos(b.db()) - antes - 1;
    return ms;
}

double selectDireto(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from tnota where Ano = :ano and Turma = :turma and Diciplina = :d order by Aluno1"));
    q.bindValue(QStringLiteral(":ano"), 2023);
    q.bindValue(QStringLiteral(":turma"), QStringLiteral("000001"));
    q.bindValue(QStringLiteral(":d"), QStringLiteral("000001"));
    if (!q.exec())
        qFatal("select");
    int n = 0;
    double soma = 0;
    while (q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            soma += q.value(i).toString().size();
        ++n;
    }
    if (n != 40)
        qFatal("linhas: %d", n);
    return relogio.nsecsElapsed() / 1e6;
}

// 40 marks typed down the class's period-2 column and saved; milliseconds of the save.
double gravaGrade(const BancoTeste &b, int rodada)
{
    TF_NotasDisciplina1 g(2023, QStringLiteral("000001"), QStringLiteral("000001"), opcoes(), nullptr, b.nomeConexao());
    if (!g.abre())
        qFatal("a grade não abriu");
    for (int i = 0; i < g.Modelo->rowCount(); ++i)
        g.Modelo->setData(g.Modelo->index(i, ModeloLancamento::colunaNota(2)), QString::number((i + rodada) % 10 + 0.5));
    QElapsedTimer relogio;
    relogio.start();
    if (!g.gravaPendentes())
        qFatal("a gravação falhou");
    return relogio.nsecsElapsed() / 1e6;
}

double gravaDireto(const BancoTeste &b, int rodada)
{
    QList<int> codigos;
    {
        QSqlQuery q(b.db());
        q.exec(QStringLiteral("select Codigo from tnota where Ano = 2023 and Turma = '000001' and Diciplina = '000001' "
                              "order by Aluno1"));
        while (q.next())
            codigos << q.value(0).toInt();
    }
    QElapsedTimer relogio;
    relogio.start();
    QSqlDatabase db = b.db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("update tnota set Nota3 = ? where Codigo = ?"));
    for (int i = 0; i < codigos.size(); ++i) {
        q.bindValue(0, QString::number((i + rodada) % 10 + 0.5));
        q.bindValue(1, codigos[i]);
        if (!q.exec())
            qFatal("update");
    }
    db.commit();
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_lancamento.cpp)\n");
        return 2;
    }
    TContextoTrabalho &c = Contexto();
    c.AnoBase = 2023;
    c.MediaAno = 5.0;
    c.NotaProvaFinalAno = 5.0;
    c.TipoUsuario = QStringLiteral("P");
    c.ProfessorVinculado = QStringLiteral("000001");

    BancoTeste b;
    povoa(b);
    abre(b, QStringLiteral("000001"));   // warms the server's caches
    selectDireto(b);

    QList<double> grade, direto;
    for (int i = 0; i < 9; ++i) {
        grade << abre(b, QStringLiteral("000001"));
        direto << selectDireto(b);
    }
    qint64 com40 = 0, com400 = 0;
    abre(b, QStringLiteral("000001"), &com40);
    abre(b, QStringLiteral("000002"), &com400);
    const double mg = mediana(grade), md = mediana(direto);
    std::printf("abrir a grade por disciplina, 40 alunos (mediana de 9): %.2f ms; um SELECT das mesmas linhas %.2f ms; "
                "razão %.2f (meta <= 3)\n",
                mg, md, mg / md);
    std::printf("comandos ao abrir: %lld com 40 alunos, %lld com 400 alunos (não deve crescer)\n", com40, com400);

    QList<double> grava, cru;
    for (int i = 0; i < 9; ++i) {
        grava << gravaGrade(b, i);
        cru << gravaDireto(b, i);
    }
    const double mgr = mediana(grava), mc = mediana(cru);
    std::printf("gravar 40 notas da grade (mediana de 9): %.2f ms; 40 updates numa transação %.2f ms; razão %.2f "
                "(meta <= 2)\n",
                mgr, mc, mgr / mc);
    return 0;
}
