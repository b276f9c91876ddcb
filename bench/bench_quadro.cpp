// The timetable at two sizes: a school of 40 classes with their 25 weekly lessons placed, and
// one twelve times larger (480 classes), each with five earlier years of timetables.
//
// 1. Placing a lesson: 25 lessons placed one by one in the free cells of a class through the
//    program's placing (the lesson, its clash check and its load check in one transaction that
//    holds the teacher), against the raw check and write of the same cells (one SELECT of the
//    teacher's lessons at the cell and one UPDATE of the cell each, prepared once, in autocommit).
//    Goal <= 2 at both sizes; the statements per placement printed at both sizes (they must not
//    grow with the school).
// 2. Opening the board of a class: the class board of the timetable window rebuilt for one
//    class (its cells, its lesson palette with the placed counts), against one SELECT of that
//    class's cells and one of its lesson loads. Goal <= 3 at both sizes.
// Each prints its times, its ratio at both sizes, the growth exponent of the measure from the
// smaller school to the larger, and one line per ratio saying whether it is within its goal.
//
// Runs against the MariaDB server given by TESTE_MYSQL_PORTA; the schools are made once, in
// databases of their own kept between runs:
//   tests/support/servidor-teste.sh keep /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_quadro

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "CelulasQuadro.h"
#include "Contexto.h"
#include "DadosQuadro.h"
#include "QuadroHorarios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Ano = 2026;
constexpr int Disciplinas = 8;
const QString TurmaBench = QStringLiteral("999999");
const QString ProfessorBench = QStringLiteral("999999");

// A school of n classes in three shifts; each class has 8 subjects, each subject of each class
// its own teacher (teacher (c - 1) * 8 + s), loads of 4 + 3 x 7 = 25 lessons a week, and its 25
// cells placed this year and in each of the five years before.
void povoa(const BancoTeste &b, int n)
{
    const QString turmas = QStringLiteral("seq_1_to_%1").arg(n);
    executa(
        b, {
               QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura) select lpad(seq, 6, '0'), "
                              "concat('DISCIPLINA ', seq), concat('D', seq) from seq_1_to_8"),
               QStringLiteral("insert into tturma (Codigo, Descricao) select lpad(seq, 6, '0'), concat('TURMA ', "
                              "lpad(seq, 4, '0')) from %1")
                   .arg(turmas),
               QStringLiteral("insert into tturmaano (ano, turma, turno) select a.seq, lpad(t.seq, 6, '0'), "
                              "elt(1 + t.seq % 3, 'Manhã', 'Tarde', 'Noite') from %1 t, seq_2021_to_2026 a")
                   .arg(turmas),
               QStringLiteral("insert into tprofessor (Codigo, Professor, segunda, terca, quarta, quinta, sexta) "
                              "select lpad(seq, 6, '0'), concat('PROFESSOR ', seq), 'N', 'N', 'N', 'N', 'N' "
                              "from seq_1_to_%1")
                   .arg(n * Disciplinas),
               QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, CargaHoraria, ano) "
                              "select lpad((t.seq - 1) * 8 + d.seq, 6, '0'), lpad(t.seq, 6, '0'), lpad(d.seq, 6, '0'), "
                              "if(d.seq = 1, 4, 3), a.seq from %1 t, seq_1_to_8 d, seq_2021_to_2026 a")
                   .arg(turmas),
               QStringLiteral("insert into profdisc (turma, professor, disciplina, naulas, auladupla, turno, ano) "
                              "select lpad(t.seq, 6, '0'), lpad((t.seq - 1) * 8 + d.seq, 6, '0'), lpad(d.seq, 6, '0'), "
                              "if(d.seq = 1, 4, 3), 'N', elt(1 + t.seq % 3, 'M', 'T', 'N'), a.seq "
                              "from %1 t, seq_1_to_8 d, seq_2021_to_2026 a")
                   .arg(turmas),
               // cell k (0..24) of a class holds subject 1 + k mod 8 (subject 1 four times, the others three)
               QStringLiteral("insert into quadro (diatempo, turma, turno, professor, disciplina, ano) "
                              "select concat(2 + k.seq div 5, 1 + k.seq % 5), lpad(t.seq, 6, '0'), "
                              "elt(1 + t.seq % 3, 'M', 'T', 'N'), lpad((t.seq - 1) * 8 + 1 + k.seq % 8, 6, '0'), "
                              "lpad(1 + k.seq % 8, 6, '0'), a.seq from %1 t, seq_0_to_24 k, seq_2021_to_2026 a")
                   .arg(turmas),
               // the class the placing fills, and its teacher, who teaches at night in class 2
               QStringLiteral("insert into tturma (Codigo, Descricao) values ('999999', 'TURMA DO TESTE')"),
               QStringLiteral("insert into tturmaano (ano, turma, turno) values (2026, '999999', 'Manhã')"),
               QStringLiteral("insert into tprofessor (Codigo, Professor) values ('999999', 'PROFESSOR DO TESTE')"),
               QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) "
                              "values ('999999', '999999', '000001', 2026), ('999999', '000002', '000001', 2026)"),
               QStringLiteral("insert into profdisc (turma, professor, disciplina, naulas, auladupla, turno, ano) "
                              "values ('999999', '999999', '000001', 25, 'N', 'M', 2026)"),
               QStringLiteral(
                   "insert into quadro (diatempo, turma, turno, ano) select concat(2 + seq div 5, 1 + seq % 5), "
                   "'999999', 'M', 2026 from seq_0_to_24"),
               QStringLiteral("update quadro set professor = '999999' where turma = '000002' and ano = 2026 "
                              "and disciplina = '000001'"),
           });
}

void limpaTurmaBench(const BancoTeste &b)
{
    executa(b, {QStringLiteral("update quadro set professor = null, disciplina = null where turma = '999999'")});
}

// The 25 lessons through the program's placing.
double colocaPrograma(const BancoTeste &b)
{
    limpaTurmaBench(b);
    QElapsedTimer relogio;
    relogio.start();
    // one run of the board: the 25 ticked cells of a class, one lesson each
    DadosQuadro::Colocador colocador(b.db());
    for (const QString &c : CelulasQuadro::codigos()) {
        const DadosQuadro::ResultadoColocacao r =
            colocador.coloca({Ano, TurmaBench, QStringLiteral("M"), c, ProfessorBench, QStringLiteral("000001"), 25});
        if (r.tipo != DadosQuadro::ResultadoColocacao::Colocada)
            qFatal("a colocação falhou na célula %s: %d %s", qPrintable(c), int(r.tipo), qPrintable(r.erro));
    }
    return relogio.nsecsElapsed() / 1e6;
}

// The same 25 lessons with the raw check and write.
double colocaDireto(const BancoTeste &b)
{
    limpaTurmaBench(b);
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery verifica(b.db()), grava(b.db());
    verifica.setForwardOnly(true);
    verifica.prepare(QStringLiteral("select turma from quadro where professor = ? and turma <> ? and turno = ? "
                                    "and diatempo = ? and ano = ?"));
    grava.prepare(QStringLiteral("update quadro set professor = ?, disciplina = ? where diatempo = ? and turma = ? "
                                 "and turno = ? and ano = ?"));
    for (const QString &c : CelulasQuadro::codigos()) {
        for (const QVariant &v : {QVariant(ProfessorBench), QVariant(TurmaBench), QVariant(QStringLiteral("M")),
                                  QVariant(c), QVariant(Ano)})
            verifica.addBindValue(v);
        if (!verifica.exec())
            qFatal("verificação direta");
        if (verifica.next())
            qFatal("choque inesperado");
        for (const QVariant &v : {QVariant(ProfessorBench), QVariant(QStringLiteral("000001")), QVariant(c),
                                  QVariant(TurmaBench), QVariant(QStringLiteral("M")), QVariant(Ano)})
            grava.addBindValue(v);
        if (!grava.exec() || grava.numRowsAffected() != 1)
            qFatal("gravação direta");
    }
    return relogio.nsecsElapsed() / 1e6;
}

// The class board of the window rebuilt for one class.
double montaQuadro(TF_QuadroHorarios &w, const QString &turma)
{
    QElapsedTimer relogio;
    relogio.start();
    w.mostraTurma(turma);
    if (w.TurmaAtual != turma)
        qFatal("a turma %s não foi mostrada", qPrintable(turma));
    return relogio.nsecsElapsed() / 1e6;
}

// One SELECT of the class's cells with their names, one of its loads.
double leQuadroDireto(const BancoTeste &b, const QString &turma, const QString &turno)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select q.diatempo, q.professor, q.disciplina, p.Professor, d.Disciplina from quadro q "
                             "left join tprofessor p on p.Codigo = q.professor "
                             "left join tdisciplina d on d.Codigo = q.disciplina "
                             "where q.turma = ? and q.turno = ? and q.ano = ?"));
    q.addBindValue(turma);
    q.addBindValue(turno);
    q.addBindValue(Ano);
    q.exec();
    int n = 0;
    while (q.next())
        n += q.value(0).toString().size();
    q.prepare(QStringLiteral("select turma, professor, disciplina, naulas, auladupla, turno from profdisc "
                             "where turma = ? and ano = ?"));
    q.addBindValue(turma);
    q.addBindValue(Ano);
    q.exec();
    while (q.next())
        n += q.value(0).toString().size();
    if (n == 0)
        qFatal("leitura direta vazia");
    return relogio.nsecsElapsed() / 1e6;
}

struct Resultado
{
    double colocacao = 0, colocacaoBase = 0, comandosPorColocacao = 0;
    double quadro = 0, quadroBase = 0;
};

Resultado mede(int turmas)
{
    const QString nome = QStringLiteral("bench_quadro_%1").arg(turmas);
    BancoTeste b(nome, QStringLiteral("1"), [turmas](const BancoTeste &x) { povoa(x, turmas); });
    Resultado r;
    const auto [m, base] = medianasPareadas(
        15, [&] { return colocaPrograma(b); }, [&] { return colocaDireto(b); });
    r.colocacao = m;
    r.colocacaoBase = base;
    limpaTurmaBench(b);
    const qint64 antes = comandos(b.db());
    colocaPrograma(b);
    r.comandosPorColocacao = double(comandos(b.db()) - antes - 1) / CelulasQuadro::TotalCelulas;

    // the board: the window opened on the school, a class of the middle of the list shown
    Contexto().reinicia();
    Contexto().AnoBase = Ano;
    Contexto().TipoUsuario = QStringLiteral("A");
    const QString con = QStringLiteral("bench_janela");
    b.outraConexao(con);
    {
        TF_QuadroHorarios w(nullptr, con);
        w.abre();
        const QString turma = QStringLiteral("%1").arg(turmas / 2 + 1, 6, 10, QChar(u'0'));
        const QString turno = CelulasQuadro::letraTurno(
            b.valor(QStringLiteral("select turno from tturmaano where ano = 2026 and turma = '%1'").arg(turma))
                .toString());
        const QString outra = QStringLiteral("%1").arg(turmas / 2 + 2, 6, 10, QChar(u'0'));
        const auto [q, qb] = medianasPareadas(
            25,
            [&] {
                montaQuadro(w, outra);
                return montaQuadro(w, turma);
            },
            [&] { return leQuadroDireto(b, turma, turno); });
        r.quadro = q;
        r.quadroBase = qb;
    }
    QSqlDatabase::removeDatabase(con);
    return r;
}

void linhaMeta(const char *o, double razao, double meta)
{
    std::printf("%-52s %6.2f  meta <= %.1f  %s\n", o, razao, meta, razao <= meta ? "DENTRO" : "FORA");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const Resultado p = mede(40), g = mede(480);
    auto expoente = [](double a, double b) { return std::log(b / a) / std::log(12.0); };

    std::printf("colocação de 25 aulas (ms)       40 turmas: %.2f (direto %.2f)   480 turmas: %.2f (direto %.2f)\n",
                p.colocacao, p.colocacaoBase, g.colocacao, g.colocacaoBase);
    std::printf("comandos por colocação           40 turmas: %.1f   480 turmas: %.1f\n", p.comandosPorColocacao,
                g.comandosPorColocacao);
    std::printf("expoente de crescimento da colocação: %.2f\n", expoente(p.colocacao, g.colocacao));
    std::printf("quadro de uma turma (ms)         40 turmas: %.2f (direto %.2f)   480 turmas: %.2f (direto %.2f)\n",
                p.quadro, p.quadroBase, g.quadro, g.quadroBase);
    std::printf("expoente de crescimento do quadro: %.2f\n", expoente(p.quadro, g.quadro));
    std::printf("a escola grande compartilhada do bench/ não existe ainda: medido a 40 e a 480 turmas\n");
    linhaMeta("colocação / verificação e gravação diretas, 40", p.colocacao / p.colocacaoBase, 2);
    linhaMeta("colocação / verificação e gravação diretas, 480", g.colocacao / g.colocacaoBase, 2);
    linhaMeta("quadro de uma turma / SELECT das células e cargas, 40", p.quadro / p.quadroBase, 3);
    linhaMeta("quadro de uma turma / SELECT das células e cargas, 480", g.quadro / g.quadroBase, 3);
    const bool comandosIguais = p.comandosPorColocacao == g.comandosPorColocacao;
    std::printf("%-52s %s\n", "comandos por colocação iguais nos dois tamanhos", comandosIguais ? "DENTRO" : "FORA");
    return 0;
}
