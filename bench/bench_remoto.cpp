// The remote-teaching sheets on the schools of bench/ (EscolaBench.h), each with 20 weeks of
// material deliveries of the working year's enrolments (10 of them before the period counted),
// the weekly marks of 2 subjects in those weeks and the students' survey answers.
//
// 1. The monitoring summary of the whole school over a term of 10 weeks: its rows and totals
//    counted and its report filled (what the window does before the preview draws it), against
//    one grouped query of the same counts per class. Goal <= 3 at 1,500 students, at twelve
//    times that (18,000) and in the shared large school.
// 2. The achievement sheets of 30 classes for one subject and 10 weeks, through the window's
//    print, drawn (every item of the bundle laid out), against the same layout drawn from one
//    SELECT of the same rows. Goal <= 1.5 in a school of 1,500 students and again inside the
//    shared large school (the same 30 classes).
// Prints the times, the ratio at every size and the growth exponents, and ends with the targets
// met and missed.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "EditData.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "Escolhas.h"
#include "ListaImpressa.h"
#include "remoto/Aproveitamento.h"
#include "remoto/Monitoramento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

constexpr int TurmasImpressas = 30;

int ano() { return EscolaBench::ano(); }
// The first Monday of February of the working year; the period is its weeks 10 to 19.
QDate primeiraSemana() { return RegrasRemotas::segundaAPartirDe(QDate(ano(), 2, 1)); }
QDate inicioPeriodo() { return primeiraSemana().addDays(70); }
QDate fimPeriodo() { return primeiraSemana().addDays(139); }

// What the sheets read that the schools of bench/ leave empty: the survey answers and enrolment
// date of the student record, the deliveries and the weekly marks.
void remoto(const BancoTeste &b)
{
    const QString semana = primeiraSemana().toString(Qt::ISODate);
    executa(
        b,
        {QStringLiteral("delete from distribui"), QStringLiteral("delete from taproveita"),
         QStringLiteral(
             "update taluno set datamatricula = if(Codigo % 11 = 0, null, '%1-02-01' - interval Codigo % 60 day), "
             "tipointernet = elt(1 + Codigo % 4, 'C', 'W', 'D', 'N'), "
             "semapoio = elt(1 + Codigo % 4, 'T', 'A', 'N', 'P'), teccomputador = if(Codigo % 3, 'S', 'N'), "
             "teccelular = if(Codigo % 5, 'S', 'N')")
             .arg(ano()),
         QStringLiteral(
             "insert into distribui (data, turma, aluno, recebido) select '%1' + interval w.seq week, m.Turma, "
             "m.Aluno, if((m.Aluno + w.seq) % 7 = 0 or m.Aluno % 13 = 0, 'N', 'S') from tmatricula1 m, "
             "seq_0_to_19 w where m.Ano = %2")
             .arg(semana)
             .arg(ano()),
         QStringLiteral("insert into taproveita (semana, aluno, disciplina, professor, ano, nota) select "
                        "'%1' + interval w.seq week, m.Aluno, lpad(d.seq, 6, '0'), '000001', %2, "
                        "(m.Aluno * 7 + w.seq * 3 + d.seq) % 101 / 10 from tmatricula1 m, seq_0_to_19 w, seq_1_to_2 d "
                        "where m.Ano = %2")
             .arg(semana)
             .arg(ano()),
         QStringLiteral("analyze table distribui, taproveita")});
}

std::unique_ptr<BancoTeste> escola(int alunos)
{
    auto b = EscolaBench::abre(alunos);
    EscolaBench::extra(*b, QStringLiteral("remoto"), QStringLiteral("1"), remoto);
    return b;
}

// ---- 1. the monitoring summary ----------------------------------------------------------------

double resumoPrograma(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    const ResumoMonitoramento r = MontaResumo(b.db(), ano(), QString(), false, inicioPeriodo(), fimPeriodo(), {2, 1});
    if (!r.erro.isEmpty() || r.linhas.isEmpty())
        qFatal("resumo: %s", qPrintable(r.erro));
    CabecalhoMonitoramento cab;
    cab.ano = ano();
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
        "a.datamatricula < :inicioAno or a.datamatricula > :ate) then m.Aluno end), "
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
    q.bindValue(QStringLiteral(":ano"), ano());
    q.bindValue(QStringLiteral(":inicioAno"), QDate(ano(), 1, 1));
    q.bindValue(QStringLiteral(":de"), inicioPeriodo());
    q.bindValue(QStringLiteral(":ate"), fimPeriodo());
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
        r << EscolaBench::codigo(t);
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
                    .arg(ano())
                    .arg(semanas.join(QStringLiteral(" union all ")), turmasImpressas().join(QStringLiteral("','")))))
        qFatal("leitura direta das notas: %s", qPrintable(q.lastError().text()));
    LoteRelatorios lote;
    CabecalhoAproveitamento cab;
    cab.escola = ListaImpressa::escola(b.db());
    cab.ano = ano();
    cab.segundas = segundas;
    cab.media = 500;
    cab.disciplina = b.valor(QStringLiteral("select Disciplina from tdisciplina where Codigo = '000001'")).toString();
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

// The window of the achievement sheets on a school: 30 classes, a subject and 10 weeks ticked.
struct JanelaAproveitamento
{
    explicit JanelaAproveitamento(const BancoTeste &b) : con(QStringLiteral("bench_janela_") + b.nome())
    {
        Contexto().reinicia();
        Contexto().AnoBase = ano();
        Contexto().MediaAno = 5.0;
        Contexto().TipoUsuario = QStringLiteral("A");
        b.outraConexao(con);
        w = std::make_unique<TF_Aproveita>(nullptr, con);
        w->show();
        for (const QString &t : turmasImpressas())
            w->marcaTurma(t);
        if (w->turmasMarcadas().size() != TurmasImpressas || !w->Disciplina->escolhe(EscolaBench::codigo(1)))
            qFatal("turmas e disciplina");
        w->DateEdit2->setData(inicioPeriodo());
        for (int s = 1; s <= 10; ++s)
            w->marcaSemana(s);
    }
    ~JanelaAproveitamento()
    {
        w.reset();
        QSqlDatabase::removeDatabase(con);
    }
    QString con;
    std::unique_ptr<TF_Aproveita> w;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;

    // 1. the whole school: its size, twelve times it, and the shared large school
    Escala resumo(QStringLiteral("resumo do monitoramento / consulta agrupada das mesmas contagens"), 3);
    for (const int alunos : {1500, 18000, EscolaBench::AlunosDaGrande}) {
        const auto b = escola(alunos);
        resumo.mede(
            alunos, 9, [&] { return resumoPrograma(*b); }, [&] { return resumoDireto(*b); });
    }

    // 2. 30 classes: in a school of 1,500 and inside the shared large school
    Escala planilhas(QStringLiteral("planilhas de aproveitamento de 30 turmas / mesmas do SELECT único"), 1.5);
    for (const int alunos : {1500, EscolaBench::AlunosDaGrande}) {
        const auto b = escola(alunos);
        JanelaAproveitamento j(*b);
        const QList<QDate> segundas = j.w->semanasMarcadas();
        planilhas.mede(
            alunos, 5, [&] { return aproveitamentoPrograma(*j.w); },
            [&] { return aproveitamentoDireto(*b, segundas); });
    }
    return Bench::resumo();
}
