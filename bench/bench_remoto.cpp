// The remote-teaching sheets at two sizes: a school of 1,500 students (30 classes of 50) and one
// twelve times larger (18,000 students in 360 classes), each with 20 weeks of material
// deliveries (10 of them before the period counted) and the weekly marks of 3 subjects in those
// 20 weeks.
//
// 1. The monitoring summary of the whole school over a term of 10 weeks: its rows and totals
//    counted and its report filled (what the window does before the preview draws it), against
//    one grouped query of the same counts per class. Goal <= 3 at both sizes.
// 2. The achievement sheets of 30 classes for one subject and 10 weeks, through the window's
//    print, drawn (every item of the bundle laid out), against the same layout drawn from one
//    SELECT of the same rows. Goal <= 1.5 at both sizes (the same 30 classes in the larger school).
// Each prints its times, its ratio at both sizes, the growth exponent of the measure from the
// smaller school to the larger, and one line per ratio saying whether it is within its goal.
//
// Runs against the MariaDB server given by TESTE_MYSQL_PORTA; the schools are made once, in
// databases of their own kept between runs:
//   tests/support/servidor-teste.sh keep /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 QT_QPA_PLATFORM=offscreen build/bench/bench_remoto

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "EditData.h"
#include "Escolhas.h"
#include "remoto/Aproveitamento.h"
#include "remoto/Monitoramento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Ano = 2021;
constexpr int AlunosPorTurma = 50;
constexpr int TurmasImpressas = 30;
const QDate PrimeiraSemana(2021, 1, 4); // a Monday; the period is weeks 10 to 19
const QDate InicioPeriodo = PrimeiraSemana.addDays(70), FimPeriodo = PrimeiraSemana.addDays(139);

void povoa(const BancoTeste &b, int turmas)
{
    const int alunos = turmas * AlunosPorTurma;
    const QString sa = QStringLiteral("seq_1_to_%1").arg(alunos);
    executa(b,
            {QStringLiteral("insert into tserie (Codigo, Serie) select lpad(seq, 3, '0'), concat(seq, 'º ANO') "
                            "from seq_1_to_9"),
             QStringLiteral("insert into tdisciplina (Codigo, Disciplina) select lpad(seq, 6, '0'), "
                            "concat('DISCIPLINA ', seq) from seq_1_to_3"),
             QStringLiteral("insert into tturma (Codigo, Descricao, Serie, Serie1) select lpad(seq, 6, '0'), "
                            "concat(1 + seq % 9, 'º ANO ', lpad(seq, 4, '0')), lpad(1 + seq % 9, 3, '0'), "
                            "concat(1 + seq % 9, 'º ANO') from seq_1_to_%1")
                 .arg(turmas),
             QStringLiteral("insert into tturmaano (ano, turma, turno) select %1, lpad(seq, 6, '0'), "
                            "if(seq % 2, 'Manhã', 'Tarde') from seq_1_to_%2")
                 .arg(Ano)
                 .arg(turmas),
             QStringLiteral("insert into titemturma (Turma, Disciplina, Disciplina1) select lpad(t.seq, 6, '0'), "
                            "lpad(d.seq, 6, '0'), concat('DISCIPLINA ', d.seq) from seq_1_to_%1 t, seq_1_to_3 d")
                 .arg(turmas),
             // student s in class 1 + (s - 1) div 50; survey answers and enrolment dates varying
             QStringLiteral(
                 "insert into taluno (Codigo, Aluno, Turma, datamatricula, tipointernet, semapoio, "
                 "teccomputador, teccelular) select lpad(seq, 6, '0'), concat('ALUNO ', lpad(seq, 6, '0')), "
                 "lpad(1 + (seq - 1) div 50, 6, '0'), if(seq % 11 = 0, null, '2021-02-01' - interval seq % 60 day), "
                 "elt(1 + seq % 4, 'C', 'W', 'D', 'N'), elt(1 + seq % 4, 'T', 'A', 'N', 'P'), "
                 "if(seq % 3, 'S', 'N'), if(seq % 5, 'S', 'N') from %1")
                 .arg(sa),
             QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Ano, Serie) select lpad(seq, 6, '0'), "
                            "concat('ALUNO ', lpad(seq, 6, '0')), lpad(1 + (seq - 1) div 50, 6, '0'), %1, "
                            "lpad(1 + (1 + (seq - 1) div 50) % 9, 3, '0') from %2")
                 .arg(Ano)
                 .arg(sa),
             QStringLiteral("insert into distribui (data, turma, aluno, recebido) select '%1' + interval w.seq week, "
                            "lpad(1 + (s.seq - 1) div 50, 6, '0'), lpad(s.seq, 6, '0'), "
                            "if((s.seq + w.seq) % 7 = 0 or s.seq % 13 = 0, 'N', 'S') from %2 s, seq_0_to_19 w")
                 .arg(PrimeiraSemana.toString(Qt::ISODate), sa),
             QStringLiteral("insert into taproveita (semana, aluno, disciplina, professor, ano, nota) select "
                            "'%1' + interval w.seq week, lpad(s.seq, 6, '0'), lpad(d.seq, 6, '0'), '000001', %2, "
                            "(s.seq * 7 + w.seq * 3 + d.seq) % 101 / 10 from %3 s, seq_0_to_19 w, seq_1_to_3 d")
                 .arg(PrimeiraSemana.toString(Qt::ISODate))
                 .arg(Ano)
                 .arg(sa)});
}

// ---- 1. the monitoring summary ----------------------------------------------------------------

double resumoPrograma(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    const ResumoMonitoramento r = MontaResumo(b.db(), Ano, QString(), false, InicioPeriodo, FimPeriodo, {2, 1});
    if (!r.erro.isEmpty() || r.linhas.isEmpty())
        qFatal("resumo: %s", qPrintable(r.erro));
    CabecalhoMonitoramento cab;
    cab.ano = Ano;
    const auto relatorio = MonitoramentoResumo(cab, r);
    if (relatorio->linhas().size() != r.linhas.size())
        qFatal("resumo sem linhas");
    return relogio.nsecsElapsed() / 1e6;
}

// The same counts per class in one grouped query.
double resumoDireto(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select m.Turma, count(*), "
        "count(distinct case when a.Codigo is not null and x.turma is not null and (a.datamatricula is null or "
        "a.datamatricula < '2021-01-01' or a.datamatricula > :ate) then m.Aluno end), "
        "count(distinct case when d.total >= 2 then m.Aluno end), "
        "count(distinct case when d.total between 1 and 1 then m.Aluno end), sum(d.total is null), "
        "count(distinct case when a.tipointernet in ('C', 'W') then m.Aluno end), "
        "count(distinct case when a.tipointernet = 'D' then m.Aluno end), "
        "count(distinct case when a.tipointernet = 'N' then m.Aluno end), "
        "count(distinct case when a.semapoio in ('A', 'N', 'P') then m.Aluno end) "
        "from tmatricula1 m join tturmaano y on y.turma = m.Turma and y.ano = :ano "
        "left join taluno a on a.Codigo = m.Aluno left join tturmaano x on x.turma = a.Turma and x.ano = :ano "
        "left join (select aluno, count(*) as total from distribui where data >= :de and data <= :ate and "
        "recebido = 'S' group by aluno) d on d.aluno = m.Aluno where m.Ano = :ano group by m.Turma"));
    q.bindValue(QStringLiteral(":ano"), Ano);
    q.bindValue(QStringLiteral(":de"), InicioPeriodo);
    q.bindValue(QStringLiteral(":ate"), FimPeriodo);
    if (!q.exec())
        qFatal("contagem direta");
    qint64 soma = 0;
    while (q.next())
        for (int c = 1; c <= 9; ++c)
            soma += q.value(c).toLongLong();
    if (soma == 0)
        qFatal("contagem direta vazia");
    return relogio.nsecsElapsed() / 1e6;
}

// ---- 2. the achievement sheets of 30 classes --------------------------------------------------

QStringList turmasImpressas()
{
    QStringList r;
    for (int t = 1; t <= TurmasImpressas; ++t)
        r << QStringLiteral("%1").arg(t, 6, 10, QChar(u'0'));
    return r;
}

double aproveitamentoPrograma(TF_Aproveita &w)
{
    QElapsedTimer relogio;
    relogio.start();
    int itens = 0;
    w.aoImprimir = [&itens](std::unique_ptr<LoteRelatorios> lote) { itens = int(lote->itens().size()); };
    if (!w.BitBtn5Click() || itens == 0)
        qFatal("planilhas de aproveitamento");
    return relogio.nsecsElapsed() / 1e6;
}

// The same sheets from one SELECT of the same rows.
double aproveitamentoDireto(const BancoTeste &b, const QList<QDate> &segundas)
{
    QElapsedTimer relogio;
    relogio.start();
    QStringList semanas;
    for (const QDate &d : segundas)
        semanas << QStringLiteral("select cast('%1' as date) as semana").arg(d.toString(Qt::ISODate));
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select m.Turma, t.Descricao, a.Codigo, a.Aluno, w.semana, p.nota from tmatricula1 m "
                               "join taluno a on a.Codigo = m.Aluno join tturma t on t.Codigo = m.Turma "
                               "join (%2) w left join taproveita p on p.ano = %1 and p.semana = w.semana "
                               "and p.disciplina = '000001' and p.aluno = m.Aluno "
                               "where m.Ano = %1 and m.Turma in ('%3') order by t.Descricao, a.Aluno, a.Codigo, p.id")
                    .arg(Ano)
                    .arg(semanas.join(QStringLiteral(" union all ")), turmasImpressas().join(QStringLiteral("','")))))
        qFatal("leitura direta das notas: %s", qPrintable(q.lastError().text()));
    LoteRelatorios lote;
    CabecalhoAproveitamento cab;
    cab.ano = Ano;
    cab.segundas = segundas;
    cab.media = 500;
    cab.disciplina = QStringLiteral("DISCIPLINA 1");
    QList<LinhaAproveitamento> linhas;
    QString turma;
    auto fecha = [&] {
        if (!linhas.isEmpty())
            lote.adiciona(PlanilhaAproveitamento(cab, linhas));
        linhas.clear();
    };
    while (q.next()) {
        if (q.value(0).toString() != turma) {
            fecha();
            turma = q.value(0).toString();
            cab.turma = q.value(1).toString();
        }
        if (linhas.isEmpty() || linhas.last().codigo != q.value(2).toString())
            linhas.append({q.value(2).toString(), q.value(3).toString(), {}});
        const int k = int(segundas.indexOf(q.value(4).toDate()));
        const int nota = int(std::lround(q.value(5).toDouble() * 100));
        if (k >= 0 && nota > 0 && !linhas.last().notas[size_t(k)])
            linhas.last().notas[size_t(k)] = nota;
    }
    fecha();
    if (lote.itens().isEmpty())
        qFatal("planilhas diretas vazias");
    return relogio.nsecsElapsed() / 1e6;
}

struct Resultado
{
    double resumo = 0, resumoBase = 0;
    double aproveitamento = 0, aproveitamentoBase = 0;
};

Resultado mede(int turmas)
{
    const QString nome = QStringLiteral("bench_remoto_%1").arg(turmas);
    BancoTeste b(nome, QStringLiteral("1"), [turmas](const BancoTeste &x) { povoa(x, turmas); });
    Resultado r;
    std::tie(r.resumo, r.resumoBase) = medianasPareadas(
        9, [&] { return resumoPrograma(b); }, [&] { return resumoDireto(b); });

    Contexto().reinicia();
    Contexto().AnoBase = Ano;
    Contexto().MediaAno = 5.0;
    Contexto().TipoUsuario = QStringLiteral("A");
    const QString con = QStringLiteral("bench_janela");
    b.outraConexao(con);
    {
        TF_Aproveita w(nullptr, con);
        w.show();
        for (const QString &t : turmasImpressas())
            w.marcaTurma(t);
        if (!w.Disciplina->escolhe(QStringLiteral("000001")))
            qFatal("disciplina");
        w.DateEdit2->setData(InicioPeriodo);
        for (int s = 1; s <= 10; ++s)
            w.marcaSemana(s);
        const QList<QDate> segundas = w.semanasMarcadas();
        std::tie(r.aproveitamento, r.aproveitamentoBase) = medianasPareadas(
            5, [&] { return aproveitamentoPrograma(w); }, [&] { return aproveitamentoDireto(b, segundas); });
    }
    QSqlDatabase::removeDatabase(con);
    return r;
}

void linhaMeta(const char *o, double razao, double meta)
{
    std::printf("%-62s %6.2f  meta <= %.1f  %s\n", o, razao, meta, razao <= meta ? "DENTRO" : "FORA");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const Resultado p = mede(30), g = mede(360);
    auto expoente = [](double a, double b) { return std::log(b / a) / std::log(12.0); };

    std::printf("resumo do monitoramento (ms)    1.500 alunos: %.2f (consulta agrupada %.2f)   "
                "18.000 alunos: %.2f (consulta agrupada %.2f)\n",
                p.resumo, p.resumoBase, g.resumo, g.resumoBase);
    std::printf("expoente de crescimento do resumo: %.2f\n", expoente(p.resumo, g.resumo));
    std::printf("planilhas de 30 turmas (ms)     escola de 30 turmas: %.2f (SELECT único %.2f)   "
                "de 360 turmas: %.2f (SELECT único %.2f)\n",
                p.aproveitamento, p.aproveitamentoBase, g.aproveitamento, g.aproveitamentoBase);
    std::printf("expoente de crescimento das planilhas: %.2f\n", expoente(p.aproveitamento, g.aproveitamento));
    std::printf("a escola grande compartilhada do bench/ não existe ainda: medido a 1.500 e a 18.000 alunos\n");
    linhaMeta("resumo do monitoramento / consulta agrupada, 1.500", p.resumo / p.resumoBase, 3);
    linhaMeta("resumo do monitoramento / consulta agrupada, 18.000", g.resumo / g.resumoBase, 3);
    linhaMeta("planilhas de 30 turmas / mesmas do SELECT único, 1.500", p.aproveitamento / p.aproveitamentoBase, 1.5);
    linhaMeta("planilhas de 30 turmas / mesmas do SELECT único, 18.000", g.aproveitamento / g.aproveitamentoBase, 1.5);
    return 0;
}
