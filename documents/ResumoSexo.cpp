/*
 * Counts the male and female enrolments of each class of a year and lays them out as a report with
 * totals. TblSexo reads the classes, makes a zeroed line for each, fills the lines from grouped
 * counts read in batches and sorts them at the end. Resumo works on finished lines and does not
 * touch the database. A failed or interrupted count comes back without lines, just as a year
 * without classes does, so a caller has to look at erro and interrompida before printing.
 */
#include "ResumoSexo.h"

#include "Comando.h"
#include "ListasDoHub.h"
#include "OrdemNomes.h"
#include "RestricaoProfessor.h"

#include <QHash>
#include <algorithm>

namespace ResumoSexo {

namespace {

// Classes counted by one statement.
constexpr int TurmasPorLeitura = 200;

} // namespace

Contagem TblSexo(const QSqlDatabase &db, int ano, bool somenteCursando, const Progresso &progresso,
                 const Interrupcao &parar)
{
    Contagem c;
    // The teacher's restriction goes into this first read alone. The counts further down ask for
    // the classes found here and so inherit it.
    const CondicaoSql professor = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tturmaano.turma"));
    Valores v{{QStringLiteral("tano"), ano}};
    v.insert(professor.valores);
    // the classes open in the year that the register keeps, each once
    const QList<QVariantMap> turmas =
        linhas(db,
               QStringLiteral("select distinct tturmaano.turma, tturma.Descricao from tturmaano, tturma "
                              "where tturmaano.ano = :tano and tturma.Codigo = tturmaano.turma")
                   + professor.sql,
               v, &c.erro);
    if (!c.erro.isEmpty())
        return c;
    // Position of each class in c.linhas. It holds only while the lines keep their places, which
    // is why the sort waits until every batch has been filled in.
    QHash<QString, qsizetype> linhaDaTurma;
    for (const QVariantMap &t : turmas) {
        const QString turma = t.value(QStringLiteral("turma")).toString();
        // The distinct covers code and description together, so a code registered under two
        // descriptions would come twice. The first one read is kept.
        if (linhaDaTurma.contains(turma))
            continue;
        linhaDaTurma.insert(turma, c.linhas.size());
        // The zeros matter: the grouped read returns no row for a class without matching
        // enrolments, and such a class is still listed.
        c.linhas << QVariantMap{{QStringLiteral("turma"), turma},
                                {QStringLiteral("descricao"), t.value(QStringLiteral("Descricao"))},
                                {QStringLiteral("qtmasc"), 0},
                                {QStringLiteral("qtfemi"), 0},
                                {QStringLiteral("total"), 0}};
    }
    // the enrolments of each batch of classes, by sex as the register writes it ("M", "F")
    const QString cursando =
        somenteCursando ? QStringLiteral(" and taluno.codigo NOT IN (select aluno from tsituacao where ano= :xano "
                                         "and ativo = :transferido) and taluno.codigo NOT IN (select aluno from "
                                         "tsituacao where ano= :xano and ativo = :desistente)")
                        : QString();
    const qsizetype n = c.linhas.size();
    // With 450 classes the batches start at 0, 200 and 400, and the last one holds 50. Without
    // classes the loop is skipped and the result is empty with no error.
    for (qsizetype i = 0; i < n; i += TurmasPorLeitura) {
        // Asked before each batch, the first included, but not after the last one. The lines
        // filled so far are dropped so that a partial count cannot be taken for a whole one.
        if (interrompe(parar)) {
            c.interrompida = true;
            c.linhas.clear();
            return c;
        }
        informa(progresso, QStringLiteral("Aguarde, contando os alunos das turmas..."), int(i), int(n));
        Valores valores{{QStringLiteral("vano"), ano},
                        {QStringLiteral("masculino"), QStringLiteral("M")},
                        {QStringLiteral("feminino"), QStringLiteral("F")}};
        // These three names occur only in the text of cursando, so they are bound only when that
        // text is part of the statement.
        if (somenteCursando) {
            valores.insert(QStringLiteral("xano"), ano);
            valores.insert(QStringLiteral("transferido"), QStringLiteral("T"));
            valores.insert(QStringLiteral("desistente"), QStringLiteral("E"));
        }
        QStringList lote;
        for (qsizetype k = i; k < std::min(n, i + TurmasPorLeitura); ++k)
            lote << c.linhas[k].value(QStringLiteral("turma")).toString();
        // The sums run over enrolments, not persons: a student enrolled in two classes in the year
        // counts in both. A sex that is neither letter adds 0 to each sum.
        const QString sql = QStringLiteral("select tmatricula1.Turma as turma, "
                                           "sum(case when taluno.sexo = :masculino then 1 else 0 end) as qtmasc, "
                                           "sum(case when taluno.sexo = :feminino then 1 else 0 end) as qtfemi "
                                           "from tmatricula1, taluno where taluno.codigo = tmatricula1.aluno "
                                           "and tmatricula1.Ano = :vano and tmatricula1.Turma in (")
                            + ListaIn(QStringLiteral("vturma"), lote, valores) + QStringLiteral(")") + cursando
                            + QStringLiteral(" group by tmatricula1.Turma");
        QString falha;
        const QList<QVariantMap> contadas = linhas(db, sql, valores, &falha);
        if (!falha.isEmpty()) {
            c.linhas.clear();
            c.erro = falha;
            return c;
        }
        for (const QVariantMap &t : contadas) {
            // A code that comes back written differently from the class list, in another letter
            // case for instance, finds no line and its counts are left out.
            const auto onde = linhaDaTurma.constFind(t.value(QStringLiteral("turma")).toString());
            if (onde == linhaDaTurma.cend())
                continue;
            QVariantMap &l = c.linhas[*onde];
            const int m = t.value(QStringLiteral("qtmasc")).toInt(), f = t.value(QStringLiteral("qtfemi")).toInt();
            l.insert(QStringLiteral("qtmasc"), m);
            l.insert(QStringLiteral("qtfemi"), f);
            // The total is the sum of the two columns and not the number of enrolments, so each
            // row adds up as printed.
            l.insert(QStringLiteral("total"), m + f);
        }
    }
    informa(progresso, QStringLiteral("Aguarde, contando os alunos das turmas..."), int(n), int(n));
    // Being stable, the sort leaves classes with equal descriptions in the order in which they
    // were read.
    std::stable_sort(c.linhas.begin(), c.linhas.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return OrdemNomes::menor(a.value(QStringLiteral("descricao")).toString(),
                                 b.value(QStringLiteral("descricao")).toString());
    });
    return c;
}

std::unique_ptr<Relatorio> Resumo(const QList<QVariantMap> &linhas, const Relatorio::Escola &escola, int ano)
{
    // Added up from the lines being printed, so the totals agree with the rows whatever selection
    // the lines were counted with.
    int masculino = 0, feminino = 0;
    for (const QVariantMap &l : linhas) {
        masculino += l.value(QStringLiteral("qtmasc")).toInt();
        feminino += l.value(QStringLiteral("qtfemi")).toInt();
    }
    auto r = ListasDoHub::nova(escola, QStringLiteral("RESUMO DE QUANTIDADE DE ALUNOS POR SEXO"),
                               QStringLiteral("ppLabel10"), QString::number(ano));
    r->semRegistrosImprime();
    // The widths 100, 30, 30 and 30 come back in the totals as the positions 100, 130 and 160.
    // Changing a column means moving its total as well.
    r->coluna(QStringLiteral("TURMA"), QStringLiteral("descricao"), 100);
    r->coluna(QStringLiteral("MASCULINO"), QStringLiteral("qtmasc"), 30, Qt::AlignRight);
    r->coluna(QStringLiteral("FEMININO"), QStringLiteral("qtfemi"), 30, Qt::AlignRight);
    r->coluna(QStringLiteral("TOTAL"), QStringLiteral("total"), 30, Qt::AlignRight);
    auto &s = r->sumario();
    s.linha(QStringLiteral("lnTotais"), {0, 1, r->larguraUtil(), 0});
    s.texto(QStringLiteral("lbTotais"), QStringLiteral("Totais..................."), {0, 2, 100, 5}).negrito();
    s.texto(QStringLiteral("ppLabel73"), QString::number(masculino), {100, 2, 30, 5})
        .negrito()
        .alinha(Qt::AlignRight | Qt::AlignVCenter);
    s.texto(QStringLiteral("ppLabel75"), QString::number(feminino), {130, 2, 30, 5})
        .negrito()
        .alinha(Qt::AlignRight | Qt::AlignVCenter);
    s.texto(QStringLiteral("ppLabel76"), QString::number(masculino + feminino), {160, 2, 30, 5})
        .negrito()
        .alinha(Qt::AlignRight | Qt::AlignVCenter);
    r->dados(linhas);
    return r;
}

} // namespace ResumoSexo
