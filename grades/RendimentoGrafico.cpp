/*
 * Counts, for each subject, how many marks reach a given average in one period or over all five.
 * The alunos function supplies the students, and rendimento reads the curricula of their classes
 * and their grade rows, then tallies with valorComparado. Marks are handled as integers on the
 * scale of CalculoNotas::centesimos, so the average passed in must use that scale too. An empty
 * list is told from a failed read by ok.
 */
#include "RendimentoGrafico.h"

#include "CalculoNotas.h"
#include "Comando.h"
#include "DadosNotas.h"

#include <algorithm>

namespace RendimentoGrafico {

// Periods count from zero: the value 0 gives "1º Unidade".
QString legenda(Periodo p)
{
    return p == Periodo::Todas ? QStringLiteral("Todas") : QStringLiteral("%1º Unidade").arg(int(p) + 1);
}

QString linhaPeriodo(Periodo p)
{
    return p == Periodo::Todas ? QStringLiteral("TODAS AS UNIDADES") : legenda(p);
}

// One period compares the mean of the marks up to it; "Todas" compares the mean of those five
// running means. With 600, 800, 700, 700, 700, the second period gives 1400 / 2 = 700, and "Todas"
// gives 204000 / 300 = 680, because early marks enter more of the means.
int valorComparado(const std::array<std::optional<int>, 5> &notas, Periodo p)
{
    std::array<qint64, 5> soma{};   // marks of periods 1 to k
    qint64 acumulado = 0;
    for (int k = 0; k < 5; ++k) {
        // A missing mark adds nothing but its period still counts in the divisor, so it acts as a
        // zero.
        acumulado += notas[size_t(k)].value_or(0);
        soma[size_t(k)] = acumulado;
    }
    if (p != Periodo::Todas)
        return CalculoNotas::divide(soma[size_t(p)], int(p) + 1);
    // (S1/1 + S2/2 + S3/3 + S4/4 + S5/5) / 5, over the common denominator 60 * 5
    return CalculoNotas::divide(60 * soma[0] + 30 * soma[1] + 20 * soma[2] + 15 * soma[3] + 12 * soma[4], 300);
}

namespace {

struct DisciplinaGrade
{
    Linha linha;               // code and, for a subject of the register, its name, abbreviation and letter
    bool ninguemReprova = false;   // Reprova "N"
};

// The separator keeps pairs apart that would join to the same text, such as "1" with "23" and "12"
// with "3".
QString chave(const QString &aluno, const QString &disciplina) { return aluno + u'|' + disciplina; }

} // namespace

QList<Aluno> alunos(const QSqlDatabase &db, int ano, const QString &turma, bool *ok)
{
    if (ok)
        *ok = false;
    const QVariantMap params{{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}};
    QList<Aluno> r;
    // Enrolments come first; the grade rows are asked only when no enrolment is found. The
    // grouping there folds a student's several subject rows into one.
    for (const char *sql :
         {"select Aluno, Aluno1, Turma, Turma1, Ano from tmatricula1 where Ano = :ano and Turma = :turma "
          "order by Aluno1, Codigo",
          "select Aluno, Aluno1, Turma, Turma1, Ano from tnota where Ano = :ano and Turma = :turma "
          "group by Aluno, Aluno1, Turma, Turma1, Ano order by Aluno1, Aluno"}) {
        Comando q(db);
        if (!q.executa(QString::fromUtf8(sql), params))
            return {};
        while (q.proxima())
            r << Aluno{q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toString(),
                       q.valor(4).toInt()};
        if (!r.isEmpty())
            break;
    }
    if (ok)
        *ok = true;
    return r;
}

QList<Linha> rendimento(const QSqlDatabase &db, int ano, const QList<Aluno> &alunos, Periodo p, int media, bool *ok)
{
    if (ok)
        *ok = false;
    QStringList codigos, turmas;
    for (const Aluno &a : alunos) {
        if (!codigos.contains(a.Aluno))
            codigos << a.Aluno;
        if (!turmas.contains(a.Turma))
            turmas << a.Turma;
    }
    // Answered before the queries, whose "in" lists need at least one value.
    if (alunos.isEmpty()) {
        if (ok)
            *ok = true;
        return {};
    }

    // the curricula of the students' classes, each subject with its register row
    QHash<QString, QList<DisciplinaGrade>> grades;
    {
        QVariantMap params;
        // The left join keeps a curriculum subject that has no register row; it then carries its
        // code alone.
        const QString sql =
            QStringLiteral("select i.Turma, i.Disciplina, d.Codigo, d.Disciplina, d.Abreviatura, d.Sequencia, "
                           "coalesce(trim(d.Reprova), '') = 'N' from titemturma i "
                           "left join tdisciplina d on d.Codigo = i.Disciplina where i.Turma in (%1) "
                           "order by i.Codigo")
                .arg(ListaIn(QStringLiteral("t"), turmas, params));
        Comando q(db);
        if (!q.executa(sql, params))
            return {};
        while (q.proxima()) {
            DisciplinaGrade d;
            d.linha.CodDisciplina = q.valor(1).toString();
            if (!q.valor(2).isNull()) {
                d.linha.Disciplina = q.valor(3).toString();
                d.linha.Abreviatura = q.valor(4).toString();
                d.linha.Sequencia = q.valor(5).toString();
                d.ninguemReprova = q.valor(6).toBool();
            }
            grades[q.valor(0).toString()] << d;
        }
    }

    // every grade row of the year of the students, by student and subject
    QHash<QString, QList<std::array<std::optional<int>, 5>>> notas;
    {
        QVariantMap params{{QStringLiteral("ano"), ano}};
        // The rows are not limited to the class, so marks of the same year under another class are
        // included.
        const QString sql = QStringLiteral("select Aluno, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5 from tnota "
                                           "where Ano = :ano and Aluno in (%1) order by Codigo")
                                .arg(ListaIn(QStringLiteral("a"), codigos, params));
        Comando q(db);
        if (!q.executa(sql, params))
            return {};
        while (q.proxima()) {
            std::array<std::optional<int>, 5> n;
            for (int k = 0; k < 5; ++k)
                n[size_t(k)] = CalculoNotas::centesimos(q.valor(2 + k));
            notas[chave(q.valor(0).toString(), q.valor(1).toString())] << n;
        }
    }

    QList<DisciplinaGrade> linhas;
    for (const Aluno &a : alunos) {
        for (const DisciplinaGrade &d : grades.value(a.Turma)) {
            // A subject shared by several classes gets one line, with the data of the first class
            // met.
            const bool existe = std::any_of(linhas.cbegin(), linhas.cend(), [&d](const DisciplinaGrade &l) {
                return l.linha.CodDisciplina == d.linha.CodDisciplina;
            });
            if (!existe)
                linhas << d;
        }
        // Subjects with the same letter keep their order. Those without a register row have an
        // empty letter and come first.
        std::stable_sort(linhas.begin(), linhas.end(), [](const DisciplinaGrade &x, const DisciplinaGrade &y) {
            return x.linha.Sequencia < y.linha.Sequencia;
        });
        for (DisciplinaGrade &d : linhas) {
            // These counts are set, not added to, so repeating this for each student leaves the
            // same result.
            if (d.ninguemReprova) {
                d.linha.Aprovados = int(alunos.size());
                d.linha.Reprovados = 0;
                continue;
            }
            // A student without a grade row in the subject is counted on neither side, while two
            // rows count twice. A value equal to the average passes: 600 against 600 is approved.
            for (const auto &n : notas.value(chave(a.Aluno, d.linha.CodDisciplina)))
                ++(valorComparado(n, p) >= media ? d.linha.Aprovados : d.linha.Reprovados);
        }
    }
    QList<Linha> r;
    for (const DisciplinaGrade &d : std::as_const(linhas))
        r << d.linha;
    if (ok)
        *ok = true;
    return r;
}

} // namespace RendimentoGrafico
