/*
 * Runs the roll-call queries behind the absence lists and shapes their rows for printing. For the
 * synthesis, the grading periods bound the per-student counts, which sintese then joins to the
 * enrolments by student code. The summary goes from resumo to bandasResumo, which relies on its
 * class order, and participantes turns counts of days into attendance. Nothing is kept between
 * calls: each query fills a map of named values while its SQL is put together, so a restriction
 * brings its condition and its values in one step. Failures are told only through ok and erro.
 */
#include "ContagemFaltas.h"

#include "Banco.h"
#include "Comando.h"
#include "MarcasChamada.h"
#include "Numeros.h"
#include "RestricaoProfessor.h"

#include <QSqlDatabase>
#include <cmath>

namespace ContagemFaltas {

namespace {

// Reports a query's outcome through two optional pointers; an empty falha means success. On
// success erro is left as it was, so a caller must go by ok and not by whether the text is empty.
void informa(bool *ok, QString *erro, const QString &falha)
{
    if (ok)
        *ok = falha.isEmpty();
    if (erro && !falha.isEmpty())
        *erro = falha;
}

// The enrolments of the year (of one class) the restriction lets through, as an SQL condition on
// tmatricula1 aliased "m", with its values.
QString condicaoMatriculas(int ano, const QString &turma, const RestricaoProfessor &r, Valores &v)
{
    QString sql = QStringLiteral("m.Ano = :ano");
    v.insert(QStringLiteral("ano"), ano);
    if (!turma.isEmpty()) {
        sql += QStringLiteral(" and m.Turma = :turma");
        v.insert(QStringLiteral("turma"), turma);
    }
    // The restriction's condition is appended with no joining word, so it has to bring its own "
    // and". Its values go into the same map, since the statement holds its placeholders.
    const CondicaoSql c = r.turma(QStringLiteral("m.Turma"));
    v.insert(c.valores);
    return sql + c.sql;
}

// " and <coluna> in (students enrolled in the teacher's classes of the year)", empty for a user
// left free.
QString alunosDoProfessor(const QString &coluna, const RestricaoProfessor &r, int ano, Valores &v)
{
    // Without an active restriction neither text nor values are added, and the statement runs for
    // all students. The text starts with " and", so it can only follow a where that already has a
    // condition.
    if (!r.ativa())
        return {};
    const CondicaoSql c = r.turma(QStringLiteral("m.Turma"));
    v.insert(c.valores);
    // The year has its own placeholder here, apart from the "ano" of condicaoMatriculas, so the
    // two conditions could stand in one statement without sharing a value.
    v.insert(QStringLiteral("ano_r"), ano);
    return QStringLiteral(" and ") + coluna
           + QStringLiteral(" in (select m.Aluno from tmatricula1 m where m.Ano = :ano_r") + c.sql + u')';
}

} // namespace

// --- grading periods ---------------------------------------------------------------------------

QDate dataZero() { return QDate(1899, 12, 30); }

// Both ends count, and the index 0 to 3 becomes the period number 1 to 4. With period 1 ending and
// period 2 starting on the same day, that day gives {1, 2}; a day in a gap gives an empty list.
QList<int> Periodos::contem(const QDate &data) const
{
    QList<int> r;
    for (int k = 0; k < 4; ++k)
        if (data >= de[size_t(k)] && data <= ate[size_t(k)])
            r << k + 1;
    return r;
}

Periodos periodosDaEscola(const QSqlDatabase &db, bool *ok, QString *erro)
{
    Periodos p;
    // Every date is set before the query, so a failed query or an empty tempresa still returns
    // eight valid dates that can be bound and compared.
    p.de.fill(dataZero());
    p.ate.fill(dataZero());
    QString falha;
    const QList<QVariantMap> l = linhas(
        db, QStringLiteral("select Un1DE, Un1AT, Un2DE, Un2AT, Un3DE, Un3AT, Un4DE, Un4AT from tempresa limit 1"), {},
        &falha);
    // Told before the empty check: a table without rows is a success with all periods unset, while
    // a failed query sets ok to false with the same dates.
    informa(ok, erro, falha);
    if (l.isEmpty())
        return p;
    for (int k = 0; k < 4; ++k) {
        const QDate de = l.first().value(QStringLiteral("Un%1DE").arg(k + 1)).toDate();
        const QDate ate = l.first().value(QStringLiteral("Un%1AT").arg(k + 1)).toDate();
        // A null or unreadable date becomes the zero date, one date at a time, so a period may
        // have one end set and the other not.
        p.de[size_t(k)] = de.isValid() ? de : dataZero();
        p.ate[size_t(k)] = ate.isValid() ? ate : dataZero();
    }
    return p;
}

// --- synthesis ---------------------------------------------------------------------------------

QList<MatriculaSintese> matriculasSintese(const QSqlDatabase &db, int ano, const QString &turma,
                                          const RestricaoProfessor &r, bool porNome, bool *ok, QString *erro)
{
    Valores v;
    // The student code and the enrolment code break ties, so namesakes stay apart and a student's
    // several enrolments stay together in both orders.
    const QString sql = QStringLiteral("select m.Aluno, m.Aluno1, m.Turma1 from tmatricula1 m where ")
                        + condicaoMatriculas(ano, turma, r, v)
                        + (porNome ? QStringLiteral(" order by m.Aluno1, m.Aluno, m.Codigo")
                                   : QStringLiteral(" order by m.Aluno, m.Codigo"));
    QString falha;
    const QList<QVariantMap> l = linhas(db, sql, v, &falha);
    informa(ok, erro, falha);
    QList<MatriculaSintese> r2;
    r2.reserve(l.size());
    for (const QVariantMap &m : l)
        r2.append({m.value(QStringLiteral("Aluno")).toString(), m.value(QStringLiteral("Aluno1")).toString(),
                   m.value(QStringLiteral("Turma1")).toString()});
    return r2;
}

// One pass over the roll call yields four conditional sums per student. Each sum tests its own
// dates, so a mark on a day shared by two overlapping periods counts in both. The enrolments are a
// subselect and not a join: a student enrolled twice would otherwise have every mark counted
// twice.
QHash<QString, std::array<int, 4>> faltasPorPeriodo(const QSqlDatabase &db, int ano, const QString &turma,
                                                    const RestricaoProfessor &r, const Periodos &p, bool *ok,
                                                    QString *erro)
{
    Valores v;
    QString somas;
    for (int k = 0; k < 4; ++k) {
        // For k = 0 the names are de1 and ate1, up to de4 and ate4; the SQL text and the value map
        // must use the same ones.
        const QString de = QStringLiteral("de%1").arg(k + 1), ate = QStringLiteral("ate%1").arg(k + 1);
        v.insert(de, p.de[size_t(k)]);
        v.insert(ate, p.ate[size_t(k)]);
        somas += QStringLiteral(", sum(if(c.Data >= :%1 and c.Data <= :%2, ").arg(de, ate)
                 + MarcasChamada::sqlFaltasExatas(QStringLiteral("c.")) + QStringLiteral(", 0))");
    }
    // The outer window goes from the start of period 1 to the end of period 4, whatever the dates
    // between; a mark outside it is counted in no period.
    v.insert(QStringLiteral("inicio"), p.de[0]);
    v.insert(QStringLiteral("fim"), p.ate[3]);
    const QString sql = QStringLiteral("select c.CodAluno") + somas
                        + QStringLiteral(" from chamada c where c.Data >= :inicio and c.Data <= :fim and c.CodAluno in "
                                         "(select m.Aluno from tmatricula1 m where ")
                        + condicaoMatriculas(ano, turma, r, v) + QStringLiteral(") group by c.CodAluno");
    QHash<QString, std::array<int, 4>> contagens;
    Comando c(db);
    // Column 0 is the student code and columns 1 to 4 follow the order in which the sums were
    // appended. A failed statement leaves the hash empty, which looks like no absences unless ok
    // is read.
    if (c.executa(sql, v))
        while (c.proxima())
            contagens.insert(c.valor(0).toString(),
                             {c.valor(1).toInt(), c.valor(2).toInt(), c.valor(3).toInt(), c.valor(4).toInt()});
    informa(ok, erro, c.erro());
    return contagens;
}

// Serves both absences and attended days. Zero school days give no value, as the division would
// yield infinity or NaN; 5 of 200 gives 2.5.
std::optional<double> percentual(int total, int diasLetivos)
{
    if (diasLetivos == 0)
        return std::nullopt;
    return double(total) * 100.0 / double(diasLetivos);
}

// No value gives an empty text without the sign, which keeps "cannot be calculated" apart from a
// share of zero.
QString textoPercentual(const std::optional<double> &valor)
{
    if (!valor)
        return {};
    return Numeros::formata(*valor, 0, false) + u'%';
}

// A student missing from the hash gets four zeros. One enrolled twice has the same full counts on
// both lines, so adding up the lines would count that student twice. Counts 2, 0, 3 and 1 over 200
// days give a total of 6 and 3 percent.
QList<LinhaSintese> sintese(const QList<MatriculaSintese> &matriculas, const QHash<QString, std::array<int, 4>> &faltas,
                            int diasLetivos)
{
    QList<LinhaSintese> r;
    r.reserve(matriculas.size());
    for (const MatriculaSintese &m : matriculas) {
        LinhaSintese l;
        l.codigo = m.aluno;
        l.aluno = m.nome;
        l.turma = m.turma.left(6);
        l.f = faltas.value(m.aluno, std::array<int, 4>{});
        for (int n : l.f)
            l.total += n;
        l.percentual = percentual(l.total, diasLetivos);
        r.append(l);
    }
    return r;
}

// --- summary -----------------------------------------------------------------------------------

QList<LinhaResumo> resumo(const QSqlDatabase &db, const QDate &de, const QDate &ate, const RestricaoProfessor &r,
                          int anoRestricao, bool *ok, QString *erro)
{
    // The restriction adds its own values to this map while the SQL below is built, so the map is
    // complete only after that expression. It filters by student and not by the class of the
    // roll-call row.
    Valores v{{QStringLiteral("de"), de}, {QStringLiteral("ate"), ate}};
    const QString sql =
        QStringLiteral("select g.Turma, g.Disciplina, g.falta, t.Descricao, d.Disciplina as NomeDisciplina from "
                       "(select c.Turma, c.Disciplina, sum(")
        + MarcasChamada::sqlFaltasExatas(QStringLiteral("c."))
        + QStringLiteral(") as falta from chamada c where c.Data >= :de and c.Data <= :ate")
        + alunosDoProfessor(QStringLiteral("c.CodAluno"), r, anoRestricao, v)
        + QStringLiteral(" group by c.Turma, c.Disciplina) g"
                         " left join tturma t on t.Codigo = g.Turma"
                         " left join tdisciplina d on d.Codigo = g.Disciplina"
                         " order by g.Turma, g.Disciplina");
    QList<LinhaResumo> l;
    Comando c(db);
    // The columns are not read in order: falta is column 2 in the select but the last member of
    // LinhaResumo. A code without a match in the left joins gives a null name, read as an empty
    // text.
    if (c.executa(sql, v))
        while (c.proxima())
            l.append({c.valor(0).toString(), c.valor(1).toString(), c.valor(3).toString(), c.valor(4).toString(),
                      c.valor(2).toInt()});
    informa(ok, erro, c.erro());
    return l;
}

// Compares each line only with the one before, so the lines must come grouped by class. A class
// with 20 subjects gives bands of 9, 9 and 2, all in one shade.
QList<BandaResumo> bandasResumo(const QList<LinhaResumo> &linhas)
{
    QList<BandaResumo> bandas;
    // Starts grey because the first class flips it, which makes that class white.
    bool cinza = true;
    QString turmaAtual;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaResumo &l = linhas[i];
        // The test on i makes the first line open a band even when its class code is empty like
        // turmaAtual; without it, last() would be called on an empty list.
        const bool novaTurma = i == 0 || l.turma != turmaAtual;
        if (novaTurma) {
            cinza = !cinza;
            turmaAtual = l.turma;
        }
        if (novaTurma || bandas.last().pares.size() == ParesPorBanda)
            bandas.append({l.turma, l.dturma, {}, cinza});
        bandas.last().pares.append({l.ddisciplina, l.falta});
    }
    return bandas;
}

// --- social-programme attendance -------------------------------------------------------------

int diasUteis(const QDate &de, const QDate &ate)
{
    if (!de.isValid() || !ate.isValid() || de > ate)
        return 0;
    const qint64 dias = de.daysTo(ate) + 1;
    qint64 semanas = dias / 7, resto = dias % 7;
    qint64 uteis = semanas * 5;
    // Whole weeks later the weekday is the same as that of de, so the walk covers just the days
    // left over.
    QDate d = de.addDays(semanas * 7);
    for (qint64 i = 0; i < resto; ++i, d = d.addDays(1))
        if (d.dayOfWeek() < 6)
            ++uteis;
    return int(uteis);
}

// With 20 school days, 5 with an absence and 2 of those without transport, the result is 17 with
// the option and 15 without. Nothing is clamped: more absence days than school days give a
// negative number.
int diasFrequentes(int diasLetivos, int diasComFalta, int diasSemTransporte, bool transporteComoFrequencia)
{
    return diasLetivos - diasComFalta + (transporteComoFrequencia ? diasSemTransporte : 0);
}

QList<LinhaParticipa> participantes(const QSqlDatabase &db, const QDate &de, const QDate &ate, int diasLetivos,
                                    bool transporteComoFrequencia, const RestricaoProfessor &r, int anoRestricao,
                                    bool *ok, QString *erro)
{
    Valores v{
        {QStringLiteral("de"), de}, {QStringLiteral("ate"), ate}, {QStringLiteral("participa"), QStringLiteral("S")}};
    // The fragment opens with " and", so it is joined after the ParticipaPSl condition below.
    const QString professor = alunosDoProfessor(QStringLiteral("a.Codigo"), r, anoRestricao, v);
    const QString alunos = QStringLiteral(" from taluno a where a.ParticipaPSl = :participa") + professor;
    // Used in two subselects that must agree on what an absence is: the days without transport are
    // then a subset of the days with an absence, and adding them back cannot exceed what was taken
    // off. Days are counted distinct, since one day may have rows for several subjects. The test
    // for an empty route keeps students without one from matching trips that have none either.
    const QString faltou = MarcasChamada::sqlDiaComFaltaExata(QStringLiteral("c."));
    // Per student: the days with an absence; the trips of his route not made; the days with an
    // absence on which a trip of his route was not made.
    const QString sql =
        QStringLiteral("select a.Codigo, a.Aluno,"
                       " (select count(distinct c.Data) from chamada c where c.CodAluno = a.Codigo"
                       " and c.Data >= :de and c.Data <= :ate and ")
        + faltou
        + QStringLiteral(
            ") as DiasFalta,"
            " (select count(t.Placa) from ttransporte t where t.RotaTransporte = a.RotaTransporte"
            " and a.RotaTransporte <> '' and t.Data >= :de and t.Data <= :ate and t.Situacao = 0) as Viagens,"
            " (select count(distinct c.Data) from chamada c where c.CodAluno = a.Codigo"
            " and c.Data >= :de and c.Data <= :ate and ")
        + faltou
        + QStringLiteral(" and exists (select 1 from ttransporte t where t.RotaTransporte = a.RotaTransporte"
                         " and a.RotaTransporte <> '' and t.Data = c.Data and t.Situacao = 0)) as DiasSemTransporte")
        + alunos + QStringLiteral(" order by a.Aluno, a.Codigo");
    QList<LinhaParticipa> l;
    Comando c(db);
    if (c.executa(sql, v))
        while (c.proxima()) {
            LinhaParticipa p;
            p.aluno = c.valor(0).toString();
            p.nome = c.valor(1).toString();
            // Counts trips and not days, so two trips not made on one day add 2 here but at most 1
            // to the days given back.
            p.faltaTransporte = c.valor(3).toInt();
            p.diasFrequente =
                diasFrequentes(diasLetivos, c.valor(2).toInt(), c.valor(4).toInt(), transporteComoFrequencia);
            p.frequencia = percentual(p.diasFrequente, diasLetivos);
            l.append(p);
        }
    informa(ok, erro, c.erro());
    return l;
}

} // namespace ContagemFaltas
