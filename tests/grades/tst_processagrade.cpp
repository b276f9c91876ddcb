#include "ApoioNotas.h"
#include "LeiturasServidor.h"
#include "ProcessaGrade.h"

#include <QtTest/QTest>

using namespace ApoioNotas;

namespace {

const QString NotasDoAno = QStringLiteral(
    "select Aluno, Turma, Diciplina, coalesce(Nota1, '-'), Aluno1, Turma1, Serie, Grau, Diciplina1, Sequencia "
    "from tnota where Ano = 2023 order by Aluno, Diciplina, Turma");

// Class 000001 with MATEMÁTICA, ARTES and a subject missing from the register; ANA enrolled,
// BRUNO enrolled and transferred out.
bool turmaComGrade(const BancoTeste &b)
{
    return escola(b) && matricula(b, QStringLiteral("000001"), QStringLiteral("000001"))
           && matricula(b, QStringLiteral("000002"), QStringLiteral("000001"), 2023, QStringLiteral("N"))
           && b.exec(QStringLiteral("insert into titemturma (Turma, Disciplina) values ('000001', '000001'), "
                                    "('000001', '000002'), ('000001', '000099')"));
}

// A school with history: 'turmas' classes of 38 students, 12 subjects in every curriculum,
// the students enrolled in 2018 to 2023 (a class of another year each year), grade rows of
// 2018 to 2022 and none of 2023 yet. Subject 000013 left every curriculum: it has rows of the
// earlier years and 2023 rows of the first students, which processing removes.
bool escolaComHistorico(const BancoTeste &b, int turmas)
{
    const int alunos = turmas * 38;
    QStringList sql{
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova, Sequencia) select lpad(seq, 6, '0'), "
                       "concat('DISCIPLINA ', seq), 'S', char(64 + seq) from seq_1_to_13"),
        QStringLiteral("insert into tturma (Codigo, Descricao, Turma, Serie, Grau) select lpad(seq, 6, '0'), "
                       "concat(seq, 'º ANO'), concat('T', seq), '001', '01' from seq_1_to_%1")
            .arg(turmas),
        QStringLiteral("insert into titemturma (Turma, Disciplina) select lpad(t.seq, 6, '0'), lpad(d.seq, 6, '0') "
                       "from seq_1_to_%1 t, seq_1_to_12 d")
            .arg(turmas),
        QStringLiteral("insert into taluno (Codigo, Aluno) select lpad(seq, 6, '0'), concat('ALUNO ', seq) from seq_1_to_%1")
            .arg(alunos),
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) select lpad(a.seq, 6, '0'), "
                       "lpad(((a.seq - 1) div 38 + 7 * (2023 - y.seq)) % %1 + 1, 6, '0'), y.seq "
                       "from seq_2018_to_2023 y, seq_1_to_%2 a order by y.seq, a.seq")
            .arg(turmas)
            .arg(alunos),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) select m.Ano, m.Aluno, m.Turma, "
                       "lpad(d.seq, 6, '0'), 7 from tmatricula1 m, seq_1_to_13 d where m.Ano < 2023"),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) select 2023, lpad(seq, 6, '0'), '000001', "
                       "'000013' from seq_1_to_50"),
        QStringLiteral("analyze table tnota, tmatricula1"),
    };
    return executa(b, sql);
}

} // namespace

class TesteProcessaGrade : public QObject
{
    Q_OBJECT
private slots:
    void criaLinhasECopias();
    void segundaVezNadaMuda();
    void limpaOutrasTurmasEDisciplinas();
    void turmaSemGrade();
    void escolhaInvalida_data();
    void escolhaInvalida();
    void falhaDesfazTudo();
    void escolaGrandeLeSoAsLinhasDaTurma();
};

void TesteProcessaGrade::criaLinhasECopias()
{
    BancoTeste b;
    QVERIFY(turmaComGrade(b));
    QStringList progresso;
    const ResultadoProcessamento r = ProcessaGradeTurma(
        b.db(), 2023, QStringLiteral("000001"),
        [&](const QString &, int feito, int total) { progresso << QStringLiteral("%1/%2").arg(feito).arg(total); });
    QCOMPARE(r.situacao, ResultadoProcessamento::Concluido);
    QCOMPARE(r.mensagem, QStringLiteral("Operação Realizada com sucesso."));
    QCOMPARE(r.criadas, 4);
    // the transferred student too; no row for the subject missing from the register
    QCOMPARE(linhas(b, NotasDoAno),
             QStringList({"000001/000001/000001/-/ANA/1A/001/01/MATEMÁTICA/A", "000001/000001/000002/-/ANA/1A/001/01/ARTES/B",
                          "000002/000001/000001/-/BRUNO/1A/001/01/MATEMÁTICA/A",
                          "000002/000001/000002/-/BRUNO/1A/001/01/ARTES/B"}));
    QCOMPARE(progresso.last(), QStringLiteral("5/5"));
}

void TesteProcessaGrade::segundaVezNadaMuda()
{
    BancoTeste b;
    QVERIFY(turmaComGrade(b));
    QCOMPARE(ProcessaGradeTurma(b.db(), 2023, QStringLiteral("000001")).criadas, 4);
    QVERIFY(b.exec(QStringLiteral("update tnota set Nota1 = 7.5, Aluno1 = null, Diciplina1 = 'X' where Aluno = '000001'")));
    const ResultadoProcessamento r = ProcessaGradeTurma(b.db(), 2023, QStringLiteral("000001"));
    QCOMPARE(r.situacao, ResultadoProcessamento::Concluido);
    QCOMPARE(r.criadas, 0);
    // marks stay, copies are refreshed
    QCOMPARE(linhas(b, NotasDoAno).mid(0, 2),
             QStringList({"000001/000001/000001/7.50/ANA/1A/001/01/MATEMÁTICA/A", "000001/000001/000002/7.50/ANA/1A/001/01/ARTES/B"}));
}

void TesteProcessaGrade::limpaOutrasTurmasEDisciplinas()
{
    BancoTeste b;
    QVERIFY(turmaComGrade(b));
    QVERIFY(executa(b, {
        // ANA's rows of the year in another class, with marks, and of another year
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values (2023, '000001', '000002', '000003', 9), "
                       "(2023, '000001', '000002', '000001', 8), (2022, '000001', '000002', '000003', 9)"),
        // a row of the class whose subject left its curriculum, still in class 000002's
        QStringLiteral("insert into titemturma (Turma, Disciplina) values ('000002', '000003')"),
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values (2023, '000002', '000001', '000003', 6)"),
        // CARLA in class 000002 with a subject of no curriculum, this year and the last
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) values (2023, '000003', '000002', '000004'), "
                       "(2022, '000003', '000002', '000004'), (2023, '000004', '000002', '000003')"),
    }));
    const ResultadoProcessamento r = ProcessaGradeTurma(b.db(), 2023, QStringLiteral("000001"));
    QCOMPARE(r.situacao, ResultadoProcessamento::Concluido);
    QCOMPARE(r.apagadas, 1);
    QCOMPARE(linhas(b, QStringLiteral("select Ano, Aluno, Turma, Diciplina, coalesce(Nota1, '-') from tnota "
                                      "order by Ano, Aluno, Diciplina")),
             QStringList({"2022/000001/000002/000003/9.00", "2022/000003/000002/000004/-",
                          "2023/000001/000001/000001/-", "2023/000001/000001/000002/-",
                          "2023/000002/000001/000001/-", "2023/000002/000001/000002/-",
                          "2023/000004/000002/000003/-"}));
}

void TesteProcessaGrade::turmaSemGrade()
{
    BancoTeste b;
    QVERIFY(escola(b));
    QVERIFY(matricula(b, QStringLiteral("000001"), QStringLiteral("000002")));
    QVERIFY(b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values "
                                  "(2023, '000001', '000001', '000001', 5), (2023, '000003', '000002', '000001', 5)")));
    const ResultadoProcessamento r = ProcessaGradeTurma(b.db(), 2023, QStringLiteral("000002"));
    QCOMPARE(r.situacao, ResultadoProcessamento::SemGrade);
    QCOMPARE(r.mensagem, QStringLiteral("Turma não possui grade escolar."));
    // the removals ran all the same: ANA's row in another class, the class's row of a subject not in its curriculum
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tnota")).toInt(), 0);
}

void TesteProcessaGrade::escolhaInvalida_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("nenhuma") << " " << int(ResultadoProcessamento::SemTurma) << "Selecione uma turma.";
    QTest::newRow("inexistente") << "000077" << int(ResultadoProcessamento::TurmaNaoEncontrada) << "Turma não encontrada!";
}

void TesteProcessaGrade::escolhaInvalida()
{
    QFETCH(QString, turma);
    QFETCH(int, situacao);
    QFETCH(QString, mensagem);
    BancoTeste b;
    QVERIFY(turmaComGrade(b));
    QVERIFY(b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) values (2023, '000003', '000002', '000009')")));
    const ResultadoProcessamento r = ProcessaGradeTurma(b.db(), 2023, turma);
    QCOMPARE(int(r.situacao), situacao);
    QCOMPARE(r.mensagem, mensagem);
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tnota")).toInt(), 1);
}

void TesteProcessaGrade::falhaDesfazTudo()
{
    BancoTeste b;
    QVERIFY(turmaComGrade(b));
    QVERIFY(b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1) values "
                                  "(2023, '000001', '000002', '000003', 9)")));
    // the server refuses the new rows after the removals ran: nothing of the run may stay
    QVERIFY(b.exec(QStringLiteral("create trigger recusa before insert on tnota for each row "
                                  "signal sqlstate '45000' set message_text = 'recusado pelo teste'")));
    const ResultadoProcessamento r = ProcessaGradeTurma(b.db(), 2023, QStringLiteral("000001"));
    QCOMPARE(r.situacao, ResultadoProcessamento::Falhou);
    QCOMPARE(r.mensagem, QStringLiteral("Aconteceu algum problema durante a operação. Operação Cancelada."));
    QVERIFY2(r.erro.contains(QStringLiteral("recusado pelo teste")), qPrintable(r.erro));
    QCOMPARE(linhas(b, QStringLiteral("select Aluno, Turma, Diciplina, Nota1 from tnota")),
             QStringList({"000001/000002/000003/9"}));
}

QTEST_GUILESS_MAIN(TesteProcessaGrade)
#include "tst_processagrade.moc"

void TesteProcessaGrade::escolaGrandeLeSoAsLinhasDaTurma()
{
    // Every class of a school with five earlier years processed in turn: each reads about
    // its own rows, not the year's or the table's, whatever plan the server would choose.
    const int turmas = 80;
    BancoTeste b;
    QVERIFY(escolaComHistorico(b, turmas));
    const int anteriores = b.valor(QStringLiteral("select count(*) from tnota where Ano < 2023")).toInt();
    LeiturasServidor leituras(b.db());
    const qint64 proprias = 38 * 12;
    for (int t = 1; t <= turmas; ++t) {
        const QString turma = QString::number(t).rightJustified(6, u'0');
        leituras.zera();
        const ResultadoProcessamento r = ProcessaGradeTurma(b.db(), 2023, turma);
        const LeiturasServidor::Lidas lidas = leituras.lidas();
        QCOMPARE(r.situacao, ResultadoProcessamento::Concluido);
        QCOMPARE(r.criadas, int(proprias));
        QVERIFY2(lidas.total() <= 10 * proprias,
                 qPrintable(QStringLiteral("turma %1: %2 linhas varridas e %3 lidas por índice para %4 linhas da turma")
                                .arg(turma)
                                .arg(lidas.varridas)
                                .arg(lidas.porIndice)
                                .arg(proprias)));
    }
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tnota where Ano = 2023")).toInt(), turmas * 38 * 12);
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tnota where Ano = 2023 and Diciplina = '000013'")).toInt(), 0);
    // the earlier years stay as they were, the subject that left the curricula too
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tnota where Ano < 2023")).toInt(), anteriores);
    QCOMPARE(b.valor(QStringLiteral("select count(*) from tnota where Ano = 2023 and Turma <> (select Turma from "
                                    "tmatricula1 m where m.Aluno = tnota.Aluno and m.Ano = 2023)")).toInt(),
             0);
}
