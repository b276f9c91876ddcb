/*
 * Reads from the database what the printed documents need: lists of students and classes,
 * curricula, grade rows and council decisions. Most functions run one statement and return its
 * rows. leNotas instead gathers the data of many students in batches into a NotasAlunos, whose
 * methods then look up exemptions, curriculum and grades in it. Codes are brought to one form by
 * codigo both when such a table is filled and when it is searched, and a new lookup has to do the
 * same. Reads that report failure do so through a flag that lidas can only lower.
 */
#include "DadosImpressao.h"

#include "Banco.h"
#include "Comando.h"

#include <algorithm>

#include <QSet>

namespace DadosImpressao {

namespace {

// Trims and upper-cases, so " 7a " and "7A" meet under one key. A null value becomes an empty
// text.
QString codigo(const QVariant &v) { return v.toString().trimmed().toUpper(); }

// The rows of a statement; *ok (when given) becomes false when it failed, and is left alone
// otherwise, so one flag can gather several reads; *primeiroErro (when given and still empty)
// gets the failure's message.
QList<QVariantMap> lidas(const QSqlDatabase &db, const QString &sql, const Valores &valores = {}, bool *ok = nullptr,
                         QString *primeiroErro = nullptr)
{
    // Failure is told by the message and not by the rows, since an empty result is also a valid
    // answer.
    QString erro;
    QList<QVariantMap> r = linhas(db, sql, valores, &erro);
    if (ok && !erro.isEmpty())
        *ok = false;
    // A later failure does not replace the first message. After a successful read this merely
    // copies one empty text over another.
    if (primeiroErro && primeiroErro->isEmpty())
        *primeiroErro = erro;
    return r;
}

// The list of the report-card windows, or its fallback on the grade book when the list
// fails or is empty.
QList<QVariantMap> listaComReserva(const QSqlDatabase &db, const QString &sql, const QString &reserva,
                                   const QVariantMap &valores)
{
    // The fallback receives the same values, so both statements must use the same parameter names.
    // Its own failure is not reported: the caller then gets whatever rows came back.
    bool ok = true;
    QList<QVariantMap> r = lidas(db, sql, valores, &ok);
    if (!ok || r.isEmpty())
        r = lidas(db, reserva, valores);
    return r;
}

} // namespace

// "N/D" stands for a class with no row in that year; a row whose turno is null gives an empty text
// instead.
QString turno(const QSqlDatabase &db, int ano, const QString &turma)
{
    const QList<QVariantMap> r = linhas(db, QStringLiteral("select turno from tturmaano where ano = :ano and turma = :turma "),
                                        {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}});
    return r.isEmpty() ? QStringLiteral("N/D") : r.first().value(QStringLiteral("turno")).toString();
}

// Keeps an unknown class (no value) apart from a class whose description is empty (an empty text).
std::optional<QString> descricaoTurma(const QSqlDatabase &db, const QString &turma)
{
    const QList<QVariantMap> r = linhas(db, QStringLiteral("select Descricao from tturma where Codigo = :codigo"),
                                        {{QStringLiteral("codigo"), turma}});
    if (r.isEmpty())
        return std::nullopt;
    return r.first().value(QStringLiteral("Descricao")).toString();
}

// Students of the year whose name contains the filter, compared in upper case on both sides. An
// empty class means every class.
QList<QVariantMap> alunosBoletim(const QSqlDatabase &db, int ano, const QString &filtroNome, const QString &turma)
{
    QVariantMap v{{QStringLiteral("vano"), ano},
                  {QStringLiteral("valuno"), padraoContem(filtroNome.toUpper())}};
    QString condTurma;
    // The condition and its value are added together, so the statement never has a parameter
    // without a value or the reverse.
    if (!turma.isEmpty()) {
        condTurma = QStringLiteral(" and (Turma = :vturma) ");
        v.insert(QStringLiteral("vturma"), turma);
    }
    // the student's current name from the register, for every row at once
    const QString nome = QStringLiteral("(select a.Aluno from taluno a where a.Codigo = x.Aluno limit 1) as Aluno1");
    // The inner select filters on the name stored with the enrolment or grade row, and the outer
    // one returns the register's name as Aluno1. Sorting uses x.Aluno1, the stored name, so a
    // student renamed in the register keeps the old place in the list. In the fallback the
    // grouping folds a student's many grade rows into one per name, class and year.
    return listaComReserva(
        db,
        QStringLiteral("select x.Aluno, x.Turma, x.Turma1, x.Ano, ") + nome
            + QStringLiteral(" from (Select Aluno, Aluno1, Turma, Turma1, Ano From tmatricula1  where Ano = :vano "
                             " and (upper(Aluno1) LIKE :valuno) ")
            + condTurma + QStringLiteral(") x order By x.Aluno1 "),
        QStringLiteral("select x.Aluno, x.Turma, x.Turma1, x.Ano, ") + nome
            + QStringLiteral(" from (Select distinct(Aluno) as Aluno, Aluno1, Turma, Turma1, Ano From tnota  where Ano = "
                             ":vano  and (upper(Aluno1) LIKE :valuno) ")
            + condTurma + QStringLiteral(" Group By Aluno, Aluno1, Turma, Turma1, Ano) x order By x.Aluno1 "),
        v);
}

// The same two sources for one class, but here Aluno1 is returned as stored, without a look at the
// register.
QList<QVariantMap> alunosBoletimTurma(const QSqlDatabase &db, int ano, const QString &turma)
{
    return listaComReserva(db,
                           QStringLiteral("Select Aluno, Aluno1, Turma, Turma1, Ano From tmatricula1  where Ano = :vano "
                                          " and (Turma = :vturma)  order By Aluno1 "),
                           QStringLiteral("Select distinct(Aluno) as Aluno, Aluno1, Turma, Turma1, Ano From tnota  where "
                                          "Ano = :vano  and (Turma = :vturma)  Group By Aluno, Aluno1, Turma, Turma1, Ano "
                                          "order By Aluno1 "),
                           {{QStringLiteral("vano"), ano}, {QStringLiteral("vturma"), turma}});
}

// Subjects of a class in printing sequence. A curriculum entry whose subject is not registered
// drops out through the join.
QList<QVariantMap> disciplinasDaGrade(const QSqlDatabase &db, const QString &turma, bool *ok)
{
    // Has to be set here, because lidas leaves the flag alone on success.
    if (ok)
        *ok = true;
    return lidas(db,
                 QStringLiteral("select tdisciplina.codigo,tdisciplina.abreviatura,tdisciplina.sequencia from "
                                "tdisciplina,titemturma where tdisciplina.codigo=titemturma.disciplina and "
                                "titemturma.turma= :turma order by sequencia "),
                 {{QStringLiteral("turma"), turma}}, ok);
}

// Students come in the order of their enrolment codes, not by name; one without a register row is
// left out by the join.
QList<QVariantMap> matriculadosDaTurma(const QSqlDatabase &db, int ano, const QString &turma, bool *ok)
{
    if (ok)
        *ok = true;
    return lidas(db,
                 QStringLiteral("Select taluno.Codigo, taluno.Aluno, taluno.Dispensa01, taluno.Dispensa02, "
                                "taluno.Dispensa03 From tmatricula1, taluno Where  tmatricula1.Aluno=taluno.Codigo and "
                                "tmatricula1.Ano=:PAno And tmatricula1.Turma=:PTurma order by tmatricula1.Codigo"),
                 {{QStringLiteral("PAno"), ano}, {QStringLiteral("PTurma"), turma}}, ok);
}

// Returns the filled exemption fields in field order and in normalised form, skipping blank ones.
QStringList NotasAlunos::dispensas(const QString &codigo) const
{
    const QVariantMap a = aluno(codigo);
    QStringList r;
    for (const char *c : {"Dispensa01", "Dispensa02", "Dispensa03"}) {
        // The qualified name is needed because the parameter codigo hides the function.
        const QString d = DadosImpressao::codigo(a.value(QLatin1String(c)));
        if (!d.isEmpty())
            r << d;
    }
    return r;
}

// A class without a curriculum read gives an empty list, and so false.
bool NotasAlunos::naGrade(const QString &turma, const QString &disciplina) const
{
    return grade.value(codigo(turma)).contains(codigo(disciplina));
}

// Answers from the batch loaded by leNotas, for the year that batch was made for.
std::optional<int> NotasAlunos::conselho(const QString &aluno, const QString &disciplina) const
{
    return consultas.para(aluno, ano, disciplina).conselho;
}

// Goes through the student's rows only and returns the first one of the subject, so with
// duplicates the order of notas decides. The pointer leads into notas: it holds only while this
// object lives and the list is not changed. Null means no such row.
const QVariantMap *NotasAlunos::nota(const QString &aluno, const QString &disciplina) const
{
    const QString d = codigo(disciplina);
    for (int i : notasDoAluno.value(codigo(aluno)))
        if (codigo(notas[i].value(QStringLiteral("Diciplina"))) == d)
            return &notas[i];
    return nullptr;
}

// The steps build on each other: the students give the grade rows, these give the classes, rows
// and curricula give the subjects, and students and subjects together give the final batch. With
// no students the curricula of the classes asked for are still read.
NotasAlunos leNotas(const QSqlDatabase &db, int ano, const QStringList &alunos, const QStringList &turmas)
{
    NotasAlunos r;
    r.ano = ano;
    bool ok = true;
    QVariantList codigos;
    QSet<QString> vistos;
    // A code listed twice could fall into two parts of the list and bring the same grade rows in
    // twice.
    for (const QString &a : alunos)
        if (!vistos.contains(a)) {
            vistos.insert(a);
            codigos << a;
        }
    // grade rows and register rows of the students, a statement per part of the list
    for (qsizetype i = 0; i < codigos.size(); i += TamanhoLoteIn) {
        // Made anew for each part, so the values bound for the previous part do not pile up. Both
        // statements below share the list and its values.
        Valores v{{QStringLiteral("ano"), ano}};
        const QString lista = ListaIn(QStringLiteral("a"), codigos.mid(i, TamanhoLoteIn), v);
        r.notas += lidas(db,
                         QStringLiteral("select * from tnota where Ano = :ano and Aluno in (") + lista
                             + QStringLiteral(") order by Aluno1, Diciplina1, Codigo"),
                         v, &ok, &r.erro);
        // Keyed by normalised code; a student missing from the register simply has no entry.
        for (const QVariantMap &a : lidas(db,
                                          QStringLiteral("select Codigo, Aluno, Dispensa01, Dispensa02, Dispensa03 "
                                                         "from taluno where Codigo in (")
                                              + lista + u')',
                                          v, &ok, &r.erro))
            r.alunos.insert(codigo(a.value(QStringLiteral("Codigo"))), a);
    }
    // the rows of a student by name; a print of many students groups them by code
    std::stable_sort(r.notas.begin(), r.notas.end(), [](const QVariantMap &a, const QVariantMap &b) {
        // Compares codes as text, so "10" comes before "9". As the sort is stable, the rows of one
        // student keep the name, subject and Codigo order of the statement.
        return codigo(a.value(QStringLiteral("Aluno"))) < codigo(b.value(QStringLiteral("Aluno")));
    });
    // Stores positions in notas, so it must come after the sort; reordering the list later would
    // make them point at other students' rows.
    for (int i = 0; i < r.notas.size(); ++i)
        r.notasDoAluno[codigo(r.notas[i].value(QStringLiteral("Aluno")))] << i;

    // the curricula and names of the rows' classes (and of those asked for), then the subjects
    // of the rows and of those curricula: never the other classes of the school
    QStringList turmasLidas, disciplinasLidas;
    QSet<QString> turmasVistas, disciplinasVistas;
    // Adds a code once and skips blanks. The set answers whether it was seen, the list keeps the
    // order of arrival and can be cut into parts.
    const auto junta = [](const QVariant &v, QStringList &lista, QSet<QString> &vistos) {
        const QString c = codigo(v);
        if (!c.isEmpty() && !vistos.contains(c)) {
            vistos.insert(c);
            lista << c;
        }
    };
    // The classes asked for go in first, so their curricula are read even when no grade row
    // mentions them.
    for (const QString &t : turmas)
        junta(t, turmasLidas, turmasVistas);
    for (const QVariantMap &n : std::as_const(r.notas)) {
        junta(n.value(QStringLiteral("Turma")), turmasLidas, turmasVistas);
        junta(n.value(QStringLiteral("Diciplina")), disciplinasLidas, disciplinasVistas);
    }
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    for (qsizetype i = 0; i < turmasLidas.size(); i += TamanhoLoteIn) {
        Valores v;
        const QString lista = ListaIn(QStringLiteral("t"), turmasLidas.mid(i, TamanhoLoteIn), v);
        // One statement brings two kinds of row, told apart by k: 1 is a curriculum entry, 2 a
        // class name. Sorting by k and o delivers each curriculum in the order of its titemturma
        // codes.
        const QList<QVariantMap> cadastros =
            lidas(db,
                  QStringLiteral("select 1 as k, Turma as a, Disciplina as b, Codigo as o from titemturma where Turma in (")
                      + lista
                      + QStringLiteral(") union all select 2, Codigo, Descricao, 0 from tturma where Codigo in (") + lista
                      + QStringLiteral(") order by k, o"),
                  v, &ok, &r.erro);
        for (const QVariantMap &c : cadastros) {
            // A row (1, "7A", "MAT", 12) adds "MAT" to the curriculum of "7A" and to the subjects
            // still to read, while (2, "7A", "Turma A", 0) stores the name of "7A". Collecting the
            // subject here is what brings in those of the curriculum that have no grade row yet.
            if (c.value(QStringLiteral("k")).toInt() == 1) {
                r.grade[codigo(c.value(a))] << codigo(c.value(b));
                junta(c.value(b), disciplinasLidas, disciplinasVistas);
            } else {
                r.turmas.insert(codigo(c.value(a)), c.value(b).toString());
            }
        }
    }
    QVariantList todasDisciplinas;
    for (qsizetype i = 0; i < disciplinasLidas.size(); i += TamanhoLoteIn) {
        Valores v;
        const QString lista = ListaIn(QStringLiteral("d"), disciplinasLidas.mid(i, TamanhoLoteIn), v);
        for (const QVariantMap &d : lidas(db,
                                          QStringLiteral("select Codigo, Disciplina, Abreviatura, Reprova, Sequencia "
                                                         "from tdisciplina where Codigo in (")
                                              + lista + u')',
                                          v, &ok, &r.erro)) {
            // The table uses the normalised code, but the list for the batch below keeps the code
            // as the register has it. Only subjects found in the register get that far.
            r.disciplinas.insert(codigo(d.value(QStringLiteral("Codigo"))), d);
            todasDisciplinas << d.value(QStringLiteral("Codigo"));
        }
    }
    r.consultas = DadosNotas::consultasLote(db, codigos, {ano}, todasDisciplinas, false);
    // False when any of the lidas reads above failed; what the others brought stays in the result,
    // and erro holds the first message.
    r.ok = ok;
    return r;
}

// With no such row, value(0) yields an empty map and the name comes out empty.
QString nomeSerie(const QSqlDatabase &db, const QString &serie)
{
    return linhas(db, QStringLiteral("select Serie from tserie where Codigo = :codigo"), {{QStringLiteral("codigo"), serie}})
        .value(0)
        .value(QStringLiteral("Serie"))
        .toString();
}

// Only classes that have a row in tturmaano for the year, since that is where turno comes from.
QList<QVariantMap> turmasDoAno(const QSqlDatabase &db, int ano)
{
    return linhas(db,
                  QStringLiteral("select tturma.codigo,tturma.descricao,tturma.grau,tturma.serie,tturmaano.turno from "
                                 "tturma,tturmaano where tturma.codigo=tturmaano.turma  and tturmaano.ano = :ano order "
                                 "by descricao "),
                  {{QStringLiteral("ano"), ano}});
}

QList<QVariantMap> turmas(const QSqlDatabase &db)
{
    return linhas(db, QStringLiteral("select Codigo, Descricao from tturma order by Descricao"));
}

QList<QVariantMap> disciplinas(const QSqlDatabase &db)
{
    return linhas(db, QStringLiteral("select Codigo, Disciplina from tdisciplina order by Disciplina"));
}

// An empty class or subject leaves out its condition. With class "7A" and no subject, the
// statement filters on Ano and Turma only and binds two values.
QList<QVariantMap> notasDoAno(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina, bool *ok)
{
    QString sql = QStringLiteral("Select * From tnota where Ano = :ano ");
    QVariantMap v{{QStringLiteral("ano"), ano}};
    if (!turma.isEmpty()) {
        sql += QStringLiteral(" and Turma = :turma");
        v.insert(QStringLiteral("turma"), turma);
    }
    if (!disciplina.isEmpty()) {
        sql += QStringLiteral(" and Diciplina = :disciplina");
        v.insert(QStringLiteral("disciplina"), disciplina);
    }
    if (ok)
        *ok = true;
    return lidas(db, sql + QStringLiteral(" order by Codigo"), v, ok);
}

// provas has one row per grade row with a final exam, so a student with two such subjects appears
// twice. In conselhos the class comes from the student's enrolment with the lowest Codigo in that
// year, and is null when there is none.
ProvaFinalConselho provaFinalConselho(const QSqlDatabase &db, int ano)
{
    ProvaFinalConselho r;
    const QVariantMap v{{QStringLiteral("Tils"), ano}};
    r.provas = linhas(db,
                      QStringLiteral("SELECT taluno.Codigo, taluno.Aluno, tnota.Turma FROM taluno, tnota WHERE "
                                     "(tnota.Ano=:Tils) AND (taluno.Codigo = tnota.Aluno) and (tnota.provafinal is not "
                                     "null) order by tnota.Codigo"),
                      v);
    // the council decisions of a student, by subject: the last one read decides
    r.conselhos = linhas(db,
                         QStringLiteral("SELECT taluno.Codigo, taluno.Aluno, tconceitos.situacao, (select m.Turma from "
                                        "tmatricula1 m where m.Ano = tconceitos.Ano and m.Aluno = tconceitos.Aluno order "
                                        "by m.Codigo limit 1) as TurmaMatricula FROM taluno, tconceitos WHERE "
                                        "(tconceitos.Ano=:Tils) AND (taluno.Codigo = tconceitos.Aluno) order by "
                                        "taluno.Codigo, tconceitos.Disciplina"),
                         v);
    // Class names by normalised code, so the codes in both lists must pass through codigo before
    // they are looked up here.
    for (const QVariantMap &t : turmas(db))
        r.turmas.insert(codigo(t.value(QStringLiteral("Codigo"))), t.value(QStringLiteral("Descricao")).toString());
    return r;
}

} // namespace DadosImpressao
