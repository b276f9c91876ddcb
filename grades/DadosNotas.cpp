/*
 * Reads and writes the school's grade data through SQL: grade rows (tnota), class curricula,
 * absence counts, final results and class-council decisions. Most functions build one statement,
 * bind named values and run it through Comando, either directly or by way of the helpers executa
 * and le. Failures come back as false, -1, nullopt or an ok flag, with a message where the caller
 * passes erro; some look-ups just return an empty or default value. Apart from
 * gravaDecisaoConselho, no routine opens a transaction, so a caller that needs several steps to
 * stand or fall together has to open one around them. The class steps build on each other: rows
 * outside the curriculum or in other classes are deleted before missing ones are created.
 */
#include "DadosNotas.h"

#include "Banco.h"
#include "Comando.h"
#include "MarcasChamada.h"
#include "Numeros.h"
#include "Transacao.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace DadosNotas {

namespace {

// An invalid date is bound as a typed NULL. In SQL a comparison with NULL is not true, so a period
// with such a limit selects no day; recontaDaChamada relies on this.
QVariant data(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

} // namespace

namespace {

// Shared path of the writing statements. On failure afetadas keeps its old value, so callers that
// add it up must check the result first; a null erro means the caller ignores the message.
bool executa(const QSqlDatabase &db, const QString &sql, const QVariantMap &valores, QString *erro,
             int *afetadas = nullptr)
{
    Comando c(db);
    if (!c.executa(sql, valores))
        return c.passaErro(erro);
    if (afetadas)
        *afetadas = c.afetadas();
    return true;
}

// Codes are compared in memory trimmed and in upper case, so " mat1" and "MAT1 " meet in the same
// hash entry. Both the filling and the reading of a hash must go through here, or equal codes
// would miss each other.
QString chave(const QVariant &v) { return v.toString().trimmed().toUpper(); }

// Student " a12", year 2024 and subject "mat" give "A12|2024|MAT". The order is student, year,
// subject, and ConsultasLote::para writes the same form by hand, so the two must change together.
QString chaveConselho(const QVariant &aluno, const QVariant &ano, const QVariant &disciplina)
{
    return chave(aluno) + u'|' + QString::number(ano.toInt()) + u'|' + chave(disciplina);
}

// The condition on the grade rows of a routine's scope.
QString filtro(Escopo escopo, const QVariant &chaveEscopo, const QString &prefixo = QString())
{
    // A class scope with no key has to become "Turma is null", because "Turma = NULL" matches
    // nothing. That text has no :chave, and valoresEscopo leaves the value out in the same case.
    // The student scope has no such branch and needs a valid key.
    switch (escopo) {
    case Escopo::Aluno: return prefixo + QStringLiteral("Aluno = :chave and ") + prefixo + QStringLiteral("Ano = :ano");
    case Escopo::Turma:
        return (chaveEscopo.isValid() ? prefixo + QStringLiteral("Turma = :chave") : prefixo + QStringLiteral("Turma is null"))
               + QStringLiteral(" and ") + prefixo + QStringLiteral("Ano = :ano");
    case Escopo::Todos: break;
    }
    return prefixo + QStringLiteral("Ano = :ano");
}

QVariantMap valoresEscopo(Escopo escopo, const QVariant &chaveEscopo, int ano)
{
    // Must bind just what filtro wrote: the year in every scope, and chave only when the condition
    // has that placeholder.
    QVariantMap v{{QStringLiteral("ano"), ano}};
    if (escopo != Escopo::Todos && chaveEscopo.isValid())
        v.insert(QStringLiteral("chave"), chaveEscopo);
    return v;
}

} // namespace

// --- year settings and look-ups ------------------------------------------------------

ParametrosNotas parametrosAno(const QSqlDatabase &db, int ano)
{
    // Without a row for the year the default settings come back with temLinha false. A failed read
    // looks the same, so callers test temLinha before using the marks or dates.
    ParametrosNotas p;
    p.ano = ano;
    Comando q(db);
    if (!q.linha(
            QStringLiteral("select Media, NotaProvaFinal, MediaFreq, DiasLetivos, Un1DE, Un2DE, Un3DE, Un4DE, Un5DE, "
                           "Un1AT, Un2AT, Un3AT, Un4AT, Un5AT, tipounidade from tanounidade where Ano = :ano"),
            {{QStringLiteral("ano"), ano}}))
        return p;
    p.temLinha = true;
    p.media = CalculoNotas::centesimosOuZero(q.valor(0));
    p.notaProvaFinal = CalculoNotas::centesimosOuZero(q.valor(1));
    p.mediaFreq = q.valor(2).toDouble();
    p.diasLetivos = q.valor(3).toInt();
    // The select lists five starts and then five ends, so period i is in columns 4 + i and 9 + i:
    // the third period (i = 2) reads Un3DE from 6 and Un3AT from 11. Adding a column before them
    // shifts these indexes and the 14 below.
    for (int i = 0; i < 5; ++i) {
        p.inicio[i] = q.valor(4 + i).toDate();
        p.fim[i] = q.valor(9 + i).toDate();
    }
    p.periodos = ParametrosNotas::periodosDe(q.valor(14).toString());
    return p;
}

// Answers for one grade row from the hashes that consultasLote filled, with no database access, so
// it can be called for each row of a large batch. Keys that were not in the batch look like
// unknown subjects or absent decisions.
ConsultasLinha ConsultasLote::para(const QVariant &aluno, const QVariant &ano, const QVariant &disciplina) const
{
    ConsultasLinha c;
    const QString disc = chave(disciplina), alu = chave(aluno);
    const auto d = m_reprova.constFind(disc);
    c.disciplinaCadastrada = d != m_reprova.constEnd();
    // The iterator may be read only when the subject was found; the && keeps the order of the two
    // tests.
    c.reprova = c.disciplinaCadastrada && *d;
    if (!m_conselho.isEmpty()) {
        const auto k = m_conselho.constFind(alu + u'|' + QString::number(ano.toInt()) + u'|' + disc);
        // A stored decision with a null mark counts as 0, whereas no decision at all leaves the
        // field at its default. The two cases must stay apart.
        if (k != m_conselho.constEnd())
            c.conselho = k->value_or(0);
    }
    // A row without a subject code is never exempt. The hash is empty when the batch was read
    // without exemptions, and then the look-up is skipped.
    if (!disc.isEmpty() && !m_dispensas.isEmpty()) {
        const auto e = m_dispensas.constFind(alu);
        c.dispensado = e != m_dispensas.constEnd() && e->contains(disc);
    }
    return c;
}

// Reads in a few statements what para needs for many grade rows. Students and years are matched as
// two separate lists, so decisions for pairs that no row has may be loaded too; they do no harm,
// since para looks up the exact key.
ConsultasLote consultasLote(const QSqlDatabase &db, const QVariantList &alunos, const QVariantList &anos,
                            const QVariantList &disciplinas, bool comDispensas)
{
    // the three look-ups, each reading its keys in parts: subjects, council decisions of the
    // years, exemptions
    ConsultasLote r;
    LeEmLotes(db, QStringLiteral("select Codigo, Reprova from tdisciplina where Codigo in ({lista})"), disciplinas,
              [&](const QSqlQuery &q) {
                  // Only a capital "S", once trimmed, marks the subject as one that can fail a
                  // student; null, blank or any other text gives false.
                  r.m_reprova.insert(chave(q.value(0)), q.value(1).toString().trimmed() == QLatin1String("S"));
              });
    // With no years the condition would read "Ano in ()", which is not valid SQL, so the council
    // read is left out and m_conselho stays empty.
    if (!anos.isEmpty())
        LeEmLotes(db,
                  QStringLiteral("select Aluno, Disciplina, Ano, Conceito1 from tconceitos where Aluno in ({lista}) "
                                 "and Ano in (")
                      + Marcadores(int(anos.size())) + u')',
                  alunos,
                  [&](const QSqlQuery &q) {
                      // The select returns student, subject, year, but the key wants the year
                      // second, hence columns 0, 2, 1. A null mark is stored as an empty optional,
                      // which para turns into 0.
                      r.m_conselho.insert(chaveConselho(q.value(0), q.value(2), q.value(1)), CalculoNotas::centesimos(q.value(3)));
                  },
                  anos);
    if (comDispensas)
        LeEmLotes(db, QStringLiteral("select codigo, dispensa01, dispensa02, dispensa03 from taluno where codigo in ({lista})"),
                  alunos, [&](const QSqlQuery &q) {
                      // The three exemption columns become one list. Blank ones are dropped so
                      // that the list holds real codes only, in the same trimmed upper case that
                      // para searches for.
                      QStringList d;
                      for (int i = 1; i <= 3; ++i)
                          if (!chave(q.value(i)).isEmpty())
                              d << chave(q.value(i));
                      r.m_dispensas.insert(chave(q.value(0)), d);
                  });
    return r;
}

// --- grade-book processing -----------------------------------------------------------

bool turmaExiste(const QSqlDatabase &db, const QString &turma)
{
    // False covers both an unknown class and a failed read; a caller that must tell them apart
    // needs another query.
    Comando q(db);
    return q.linha(QStringLiteral("select Codigo from tturma where Codigo = :turma"),
                   {{QStringLiteral("turma"), turma}});
}

// Returns -1 when the read fails and 0 for a class with an empty curriculum, so test for a
// negative value before treating the result as a count.
int disciplinasNaGrade(const QSqlDatabase &db, const QString &turma, QString *erro)
{
    Comando q(db);
    if (!q.linha(QStringLiteral("select count(*) from titemturma where turma = :turma"),
                 {{QStringLiteral("turma"), turma}})) {
        q.passaErro(erro);
        return -1;
    }
    return q.valor(0).toInt();
}

// The statements of a class read only its rows: its enrolments through AnoTurma, its students'
// grade rows of the year through Aluno, its own grade rows through TurmaAno. The hints keep the
// server from reading the year's or the table's rows instead when its estimates change as the
// year's rows grow class after class.
const QString MatriculadosDaTurma = QStringLiteral(
    "(select distinct aluno from tmatricula1 force index (AnoTurma) where ano = :ano and turma = :turma) m ");

// Deletes the class's grade rows of the year whose subject is not in its curriculum. "not in" over
// an empty list is true, so a class with no curriculum would lose all its rows of the year;
// disciplinasNaGrade lets the caller find that out first.
bool apagaDisciplinasForaDaGrade(const QSqlDatabase &db, int ano, const QString &turma, QString *erro)
{
    return executa(db,
                   QStringLiteral("delete n from tnota n force index (TurmaAno) where n.turma = :turma and n.ano = :ano "
                                  "and n.diciplina not in (select disciplina from titemturma where turma = :turma) "),
                   {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}}, erro);
}

// For the students enrolled in this class, deletes the year's grade rows kept under another class.
// A row with a null class stays, since "<>" against NULL is not true. Grades in the deleted rows
// are lost, not moved.
bool apagaNotasDeOutrasTurmas(const QSqlDatabase &db, int ano, const QString &turma, QString *erro)
{
    return executa(db,
                   QStringLiteral("delete n from ") + MatriculadosDaTurma
                       + QStringLiteral("straight_join tnota n force index (Aluno) on n.aluno = m.aluno and n.ano = :ano "
                                        "where n.turma <> :turma"),
                   {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}}, erro);
}

// Pairs each enrolled student with each curriculum subject and inserts the pairs that have no row
// yet: 30 students and 10 subjects make 300 pairs, and if 290 exist, 10 are created. The check
// ignores the class, so a row left under another class blocks the new one;
// apagaNotasDeOutrasTurmas has to run before. A subject missing from tdisciplina gets no row,
// while a student missing from taluno gets one with a null name.
bool criaNotasDaTurma(const QSqlDatabase &db, int ano, const QString &turma, int *criadas, QString *erro)
{
    // the new rows get their copies at once; atualizaCopiasDaTurma then finds them current
    return executa(db,
                   QStringLiteral("insert into tnota (ano, aluno, turma, diciplina, Aluno1, Turma1, Serie, Grau, "
                                  "Diciplina1, Sequencia) "
                                  "select :ano, m.aluno, :turma, d.codigo, left(a.Aluno, 50), left(t.Turma, 40), "
                                  "left(t.Serie, 10), t.Grau, d.Disciplina, d.Sequencia from ")
                       + MatriculadosDaTurma
                       + QStringLiteral("straight_join (select distinct disciplina from titemturma where turma = :turma) i "
                                        "straight_join tdisciplina d on d.codigo = i.disciplina "
                                        "straight_join tturma t on t.codigo = :turma "
                                        "left join taluno a on a.codigo = m.aluno "
                                        "where not exists (select 1 from tnota n force index (AnoAlunoDiciplina) "
                                        "where n.ano = :ano and n.aluno = m.aluno and n.diciplina = d.codigo)"),
                   {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}}, erro, criadas);
}

// Brings the copied names, series, level and sequence up to date. The comparison uses <=>, which
// treats two nulls as equal and a null and a value as different; with plain "=" the whole test
// would turn null and a row with an empty copy would not be corrected. A student without a record
// in taluno keeps the name already copied.
bool atualizaCopiasDaTurma(const QSqlDatabase &db, int ano, const QString &turma, QString *erro)
{
    // only rows whose copies differ are written
    return executa(db,
                   QStringLiteral("update ") + MatriculadosDaTurma
                       + QStringLiteral("straight_join tnota n force index (Aluno) on n.aluno = m.aluno and n.ano = :ano "
                                        "join tdisciplina d on d.codigo = n.diciplina "
                                        "join tturma t on t.codigo = :turma "
                                        "left join taluno a on a.codigo = n.aluno "
                                        "set n.Aluno1 = if(a.codigo is null, n.Aluno1, left(a.Aluno, 50)), "
                                        "n.Turma1 = left(t.Turma, 40), n.Serie = left(t.Serie, 10), n.Grau = t.Grau, "
                                        "n.Diciplina1 = d.Disciplina, n.Sequencia = d.Sequencia "
                                        "where n.diciplina in (select disciplina from titemturma where turma = :turma) "
                                        "and not (n.Aluno1 <=> if(a.codigo is null, n.Aluno1, left(a.Aluno, 50)) "
                                        "and n.Turma1 <=> left(t.Turma, 40) and n.Serie <=> left(t.Serie, 10) "
                                        "and n.Grau <=> t.Grau and n.Diciplina1 <=> d.Disciplina "
                                        "and n.Sequencia <=> d.Sequencia)"),
                   {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}}, erro);
}

bool apagaNotasSemGrade(const QSqlDatabase &db, int ano, int *apagadas, QString *erro)
{
    // The subject codes of the grade book, one index step each (a school has a few dozen),
    // those in no curriculum, and of each the year's rows through the subject's key: never
    // the year's rows of every subject.
    *apagadas = 0;
    // One command is reused for the whole walk; its values are read before the next query replaces
    // them.
    Comando q(db);
    QVariantList codigos;
    QVariant ultimo;
    // Each turn asks for the smallest code above the last one. With codes A, B and C the answers
    // are A, B, C and then null, because min() over no rows still returns a row. The strict ">"
    // makes the code grow each time, so the loop ends.
    for (;;) {
        const bool lido = ultimo.isValid()
                              ? q.linha(QStringLiteral("select min(Diciplina) from tnota where Diciplina > :d"),
                                        {{QStringLiteral("d"), ultimo}})
                              : q.linha(QStringLiteral("select min(Diciplina) from tnota"));
        // Tested before the end of the walk, so that a failed read is reported and not mistaken
        // for "no more codes".
        if (!q.ok())
            return q.passaErro(erro);
        if (!lido || q.valor(0).isNull())
            break;
        ultimo = q.valor(0);
        codigos << ultimo;
    }
    // The delete list is built from what is missing in this set. If its read failed and the
    // routine went on, valid subjects would look like orphans and their grades would be deleted;
    // hence the return on failure.
    QSet<QString> naGrade;
    if (!LeEmLotes(db,
                   QStringLiteral("select Codigo from tdisciplina where Codigo in ({lista}) and exists "
                                  "(select 1 from titemturma where disciplina = tdisciplina.Codigo)"),
                   codigos, [&](const QSqlQuery &l) { naGrade.insert(chave(l.value(0))); }, {}, erro))
        return false;
    QVariantList orfas;
    // Compared through chave because the code in tnota may differ in case or spaces from the one
    // in tdisciplina. The original value is what goes into orfas, since the delete must match the
    // stored text.
    for (const QVariant &c : std::as_const(codigos))
        if (!naGrade.contains(chave(c)))
            orfas << c;
    // Rows with a null subject need their own delete: min() skips nulls, so the walk does not find
    // them, and "Diciplina = :disciplina" would not match them either.
    int n = 0;
    if (!executa(db, QStringLiteral("delete from tnota where Diciplina is null and Ano = :ano"),
                 {{QStringLiteral("ano"), ano}}, erro, &n))
        return false;
    *apagadas += n;
    for (const QVariant &d : std::as_const(orfas)) {
        // One delete per code, limited to the given year. The total grows after each, so on a
        // failure halfway it tells how many rows were already removed.
        if (!executa(db, QStringLiteral("delete from tnota where Diciplina = :disciplina and Ano = :ano"),
                     {{QStringLiteral("ano"), ano}, {QStringLiteral("disciplina"), d}}, erro, &n))
            return false;
        *apagadas += n;
    }
    return true;
}

// --- absence totals ----------------------------------------------------------------------

void apagaMatriculasSemTurma(const QSqlDatabase &db)
{
    // The result is ignored on purpose of the signature: no message and no return value. As long
    // as tturma has rows, an enrolment with a null class stays, because "null not in (...)" is not
    // true.
    executa(db, QStringLiteral("Delete From tmatricula1 where Turma not in (Select Codigo From tturma)"), {}, nullptr);
}

// Takes the school-wide period dates and the source of absences from the first tempresa row. The
// roll call is the source only when tipofalta is "C"; without a row, or when the read fails, the
// defaults of OrigemFaltas stand.
OrigemFaltas origemFaltas(const QSqlDatabase &db)
{
    OrigemFaltas o;
    Comando q(db);
    if (!q.linha(
            QStringLiteral("select tipofalta, Un1DE, Un2DE, Un3DE, Un4DE, Un5DE, Un1AT, Un2AT, Un3AT, Un4AT, Un5AT "
                           "from tempresa order by Codigo limit 1")))
        return o;
    o.chamada = q.valor(0).toString().trimmed() == QLatin1String("C");
    // Column 0 is the type, so starts are in 1 to 5 and ends in 6 to 10. A null date becomes an
    // invalid QDate, which recontaDaChamada handles for each limit in its own way.
    for (int i = 0; i < 5; ++i) {
        o.inicio[i] = q.valor(1 + i).toDate();
        o.fim[i] = q.valor(6 + i).toDate();
    }
    return o;
}

// With several enrolments in the year the one with the lowest Codigo decides, the same choice
// alunosPorTurma makes. An enrolment without a class gives an empty string; nullopt means no
// enrolment, or a failed read.
std::optional<QString> turmaDoAluno(const QSqlDatabase &db, const QString &aluno, int ano)
{
    Comando q(db);
    if (!q.linha(
            QStringLiteral("select Turma From tmatricula1 where Aluno = :aluno and ano = :ano order by Codigo limit 1"),
            {{QStringLiteral("aluno"), aluno}, {QStringLiteral("ano"), ano}}))
        return std::nullopt;
    return q.valor(0).toString();
}

// Groups the year's students by class, each student once. An empty list is a valid answer, so only
// the ok flag tells a failure.
QList<AlunosDaTurma> alunosPorTurma(const QSqlDatabase &db, int ano, QString *erro, bool *ok)
{
    QList<AlunosDaTurma> r;
    Comando q(db);
    *ok = q.executa(QStringLiteral("select m.Aluno, m.Turma, t.Descricao from tmatricula1 m left join tturma t on "
                                   "t.Codigo = m.Turma where m.Ano = :ano and m.Aluno is not null order by m.Codigo"),
                    {{QStringLiteral("ano"), ano}});
    if (!*ok) {
        q.passaErro(erro);
        return r;
    }
    QSet<QString> vistos;
    // Holds the index of each class in r rather than a pointer, as appending may move the list's
    // elements. It also keeps the groups in the order of their first enrolment, which a hash alone
    // would lose.
    QHash<QString, qsizetype> posicao;
    while (q.proxima()) {
        const QString aluno = q.valor(0).toString();
        // Later enrolments of a student are skipped, so a per-class recount handles each student
        // in one class only.
        if (vistos.contains(aluno))
            continue;
        vistos.insert(aluno);
        const QString turma = q.valor(1).toString();
        const auto p = posicao.constFind(turma);
        // Rows (A1, T2), (A2, T1), (A3, T2), (A1, T1) give T2 with A1 and A3, then T1 with A2; the
        // last row is dropped as a repeat. Enrolments with a null class gather in a group whose
        // code is empty.
        if (p == posicao.constEnd()) {
            posicao.insert(turma, r.size());
            r.append({turma, q.valor(2).toString(), {aluno}});
        } else {
            r[*p].alunos << aluno;
        }
    }
    return r;
}

// The achou flag tells an unknown student from one whose name is blank, as both return an empty
// string. A failed read also counts as not found.
QString nomeAluno(const QSqlDatabase &db, const QString &aluno, bool *achou)
{
    Comando q(db);
    const bool ok =
        q.linha(QStringLiteral("select Aluno from taluno where Codigo = :aluno"), {{QStringLiteral("aluno"), aluno}});
    if (achou)
        *achou = ok;
    return ok ? q.valor(0).toString() : QString();
}

namespace {

// ":a0,:a1,..." for the students, their values put into 'valores'.
QString listaAlunos(const QStringList &alunos, QVariantMap &valores)
{
    // Two students give ":a0,:a1" and the values a0 and a1. An empty list gives empty text, and
    // "in ()" is not valid SQL, so the recounts need at least one student. The letter followed by
    // a number keeps these names apart from ano and ate in the same map.
    QString s;
    for (qsizetype i = 0; i < alunos.size(); ++i) {
        const QString nome = QStringLiteral("a") + QString::number(i);
        valores.insert(nome, alunos[i]);
        s += (i ? QStringLiteral(",:") : QStringLiteral(":")) + nome;
    }
    return s;
}

// F1..F5 of the students' rows of the year from a query of counts (aluno, disciplina, f1..f5,
// turma): rows without counts get 0; subjects without a row get one. The counts are read once,
// into a temporary table of the connection, for the update and the insert.
bool gravaContagens(const QSqlDatabase &db, const QString &contagens, const QString &lista, const QVariantMap &valores,
                    bool mudaTurma, QString *erro)
{
    // The name is fixed, so the table can be used by one recount at a time on a connection. Other
    // connections do not see it.
    const QString tabela = QStringLiteral("tmp_contagem_faltas");
    // The left join keeps grade rows that have no count, and coalesce sets their five totals to 0;
    // the old totals are replaced, not added to. When mudaTurma is set, only rows with a count
    // take the new class: a null c.disciplina marks a row that found none.
    const QString atualiza =
        QStringLiteral("update tnota n left join ") + tabela
        + QStringLiteral(" c on c.aluno = n.Aluno and c.disciplina = n.Diciplina set n.F1 = coalesce(c.f1, 0), "
                         "n.F2 = coalesce(c.f2, 0), n.F3 = coalesce(c.f3, 0), n.F4 = coalesce(c.f4, 0), "
                         "n.F5 = coalesce(c.f5, 0)")
        + (mudaTurma ? QStringLiteral(", n.Turma = if(c.disciplina is null, n.Turma, c.turma)") : QString())
        + QStringLiteral(" where n.Ano = :ano and n.Aluno in (") + lista + u')';
    // Adds a grade row for each counted subject the student has none for in the year. These rows
    // carry only codes and absences; the name copies stay null until something such as acertaNotas
    // fills them.
    const QString insere =
        QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, F1, F2, F3, F4, F5) "
                       "select :ano, c.aluno, c.turma, c.disciplina, c.f1, c.f2, c.f3, c.f4, c.f5 from ")
        + tabela
        + QStringLiteral(" c where not exists (select 1 from tnota n where n.Ano = :ano and n.Aluno = c.aluno "
                         "and n.Diciplina = c.disciplina)");
    // The columns take their names from the query, so contagens must call them aluno, disciplina,
    // f1 to f5 and turma. The key serves the look-ups by student and subject. Being temporary, the
    // table can be created and dropped without committing a transaction the caller has open.
    const QString cria =
        QStringLiteral("create temporary table ") + tabela + QStringLiteral(" (key (aluno, disciplina)) as ") + contagens;
    const QString apaga = QStringLiteral("drop temporary table if exists ") + tabela;
    // The first drop clears a table left on the connection, which would make the create fail. The
    // chain stops at the first failure, so erro keeps that statement's message.
    const bool ok = executa(db, apaga, {}, erro) && executa(db, cria, valores, erro)
                    && executa(db, atualiza, valores, erro) && executa(db, insere, valores, erro);
    // Runs after success and failure alike, and passes no erro so that it cannot replace the
    // message of the step that failed.
    executa(db, apaga, {}, nullptr);
    return ok;
}

} // namespace

// Counts absences from the roll call and stores them as F1 to F5. Only days from de to ate are
// read, yet the totals are overwritten, so the range must cover all the periods to be kept. An
// invalid de or ate binds NULL, reads no day and so sets the students' totals to 0.
bool recontaDaChamada(const QSqlDatabase &db, const QStringList &alunos, int ano, const OrigemFaltas &origem,
                      const QDate &de, const QDate &ate, QString *erro)
{
    // a period with no start counts from the first day read; one with no end counts nothing
    QString soma;
    QVariantMap v{{QStringLiteral("ano"), ano}, {QStringLiteral("de"), data(de)}, {QStringLiteral("ate"), data(ate)}};
    // Builds one sum per period, each with its own limits: k = 0 gives :i1, :f1 and the column f1.
    // The periods are tested separately, so a day lying in two of them counts in both.
    for (int k = 0; k < 5; ++k) {
        const QString n = QString::number(k + 1);
        soma += QStringLiteral(", coalesce(sum(case when Data >= :i%1 and Data <= :f%1 then faltas end), 0) as f%1").arg(n);
        // A missing start is replaced by a very early date, leaving only the end as a limit. A
        // missing end stays NULL, so no day passes the test and coalesce turns the empty sum into
        // 0.
        v.insert(QStringLiteral("i") + n, data(origem.inicio[k].isValid() ? origem.inicio[k] : QDate(1000, 1, 1)));
        v.insert(QStringLiteral("f") + n, data(origem.fim[k]));
    }
    // Also adds the students' values to v, so it has to come before v is handed on.
    const QString lista = listaAlunos(alunos, v);
    // The class of a new row is that of the latest day: group_concat lists the classes by date,
    // newest first, and substring_index keeps the part before the first line break, so "T2\nT1"
    // gives T2.
    const QString contagens =
        QStringLiteral("select CodAluno as aluno, Disciplina as disciplina") + soma
        + QStringLiteral(", substring_index(group_concat(Turma order by Data desc separator '\\n'), '\\n', 1) as turma "
                         "from (select Data, Turma, Disciplina, CodAluno, ")
        + MarcasChamada::sqlFaltas()
        + QStringLiteral(" as faltas from chamada where Data >= :de and Data <= :ate and CodAluno in (")
        + lista + QStringLiteral(")) r group by CodAluno, Disciplina");
    // a grade row keeps its class: the roll call gives the class of new rows only
    return gravaContagens(db, contagens, lista, v, false, erro);
}

// Counts absences from the totals typed per period. Unlike the roll-call recount, it also moves
// the counted grade rows to the given class, so the students passed should all belong to it, as in
// a group from alunosPorTurma.
bool recontaPorPeriodo(const QSqlDatabase &db, const QStringList &alunos, int ano, const QString &turma, QString *erro)
{
    QString soma;
    for (int k = 1; k <= 5; ++k)
        soma += QStringLiteral(", coalesce(sum(case when unidade = %1 then faltas end), 0) as f%1").arg(k);
    // An empty class is bound as a typed NULL, so the rows get no class rather than an empty code.
    QVariantMap v{{QStringLiteral("ano"), ano},
                  {QStringLiteral("turma"), turma.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(turma)}};
    // The class is a constant column of the count query. Only periods 1 to 5 have a sum; absences
    // under another number are left out.
    const QString lista = listaAlunos(alunos, v);
    const QString contagens = QStringLiteral("select aluno, disciplina") + soma
                              + QStringLiteral(", :turma as turma from tfaltasgeral where ano = :ano and aluno in (")
                              + lista + QStringLiteral(") group by aluno, disciplina");
    return gravaContagens(db, contagens, lista, v, true, erro);
}

// Fills copies that are still null, in all years and classes, and leaves filled ones alone even
// when the source has changed. The four updates do not depend on each other, so a failure in one
// does not stop the rest; nothing is reported.
void acertaNotas(const QSqlDatabase &db)
{
    for (const QString &sql :
         {QStringLiteral("UPDATE tnota set Aluno1 = (select Aluno  from taluno where Codigo = tnota.aluno ) where Aluno1 is null "),
          QStringLiteral("UPDATE tnota set Turma1 = (select Descricao from tturma where Codigo = tnota.Turma) where Turma1 is null "),
          QStringLiteral("UPDATE tnota set Diciplina1 = (select Disciplina from tdisciplina where Codigo = tnota.Diciplina) "
                         "where Diciplina1 is null "),
          QStringLiteral("UPDATE tnota set Grau = (select Grau from tturma where Codigo = tnota.Turma) where Grau is null ")})
        executa(db, sql, {}, nullptr);
}

// --- partial averages and final results ---------------------------------------------

int contaNotas(const QSqlDatabase &db, Escopo escopo, const QString &chaveEscopo, int ano, QString *erro)
{
    // Returns -1 on failure, since 0 is a valid count for a scope without grade rows.
    Comando q(db);
    if (!q.linha(QStringLiteral("select count(*) from tnota where ") + filtro(escopo, chaveEscopo),
                 valoresEscopo(escopo, chaveEscopo, ano))) {
        q.passaErro(erro);
        return -1;
    }
    return q.valor(0).toInt();
}

// Averages the marks present: 7.50 and 8.00 with the other three null give 15.50 / 2 = 7.75. Each
// "is not null" counts as 1 or 0, so a mark of 0 does enter the divisor. The last condition leaves
// out rows without marks, where the divisor would be 0; their MediaParcial keeps its old value.
bool gravaMediaParcial(const QSqlDatabase &db, Escopo escopo, const QString &chaveEscopo, int ano, QString *erro)
{
    // the sum of the decimals is exact; its quotient is stored as it comes, not rounded
    return executa(db,
                   QStringLiteral("update tnota set MediaParcial = cast(coalesce(Nota1, 0) + coalesce(Nota2, 0) + "
                                  "coalesce(Nota3, 0) + coalesce(Nota4, 0) + coalesce(Nota5, 0) as double) / "
                                  "((Nota1 is not null) + (Nota2 is not null) + (Nota3 is not null) + "
                                  "(Nota4 is not null) + (Nota5 is not null)) where ")
                       + filtro(escopo, chaveEscopo)
                       + QStringLiteral(" and coalesce(Nota1, Nota2, Nota3, Nota4, Nota5) is not null"),
                   valoresEscopo(escopo, chaveEscopo, ano), erro);
}

// Marks in hundredths from the first tempresa row; without one, or on a failed read, the defaults
// of MarcasEscola are returned.
MarcasEscola marcasEscola(const QSqlDatabase &db)
{
    MarcasEscola m;
    Comando q(db);
    if (q.linha(QStringLiteral("select Media, NotaProvaFinal from tempresa order by Codigo limit 1"))) {
        m.media = CalculoNotas::centesimosOuZero(q.valor(0));
        m.notaProvaFinal = CalculoNotas::centesimosOuZero(q.valor(1));
    }
    return m;
}

// Lists the classes that have grade rows in the year, including the null one if some rows have no
// class. An empty list may also mean a failure, which only erro tells.
QVariantList turmasComNotas(const QSqlDatabase &db, int ano, QString *erro)
{
    QVariantList r;
    Comando q(db);
    if (!q.executa(QStringLiteral("select distinct Turma from tnota where Ano = :ano order by Turma"),
                   {{QStringLiteral("ano"), ano}})) {
        q.passaErro(erro);
        return r;
    }
    // A null class is passed on as an invalid QVariant, because that is what filtro tests to write
    // "Turma is null"; a typed null would be valid and be compared with "=".
    while (q.proxima())
        r << (q.valor(0).isNull() ? QVariant() : q.valor(0));
    return r;
}

// Gives the grade rows of a scope as maps, in the order of their Codigo. The left join keeps rows
// whose subject is not registered, with a null CodigoDisciplina to show it. The "n." prefix ties
// the scope's columns to the grade table.
QList<QVariantMap> notasParaResultado(const QSqlDatabase &db, Escopo escopo, const QVariant &chaveEscopo, int ano,
                                      QString *erro, bool *ok)
{
    QList<QVariantMap> r;
    Comando q(db);
    *ok = q.executa(
        QStringLiteral("select n.Ano, n.Aluno, n.Aluno1, n.Turma, n.Turma1, n.Serie, n.Grau, n.Diciplina, "
                       "n.Diciplina1, n.Nota1, n.Nota2, n.Nota3, n.Nota4, n.Nota5, n.CH1, n.CH2, n.CH3, n.CH4, "
                       "n.CH5, n.F1, n.F2, n.F3, n.F4, n.F5, n.ProvaFinal, n.MediaParcial, "
                       "d.Codigo as CodigoDisciplina, d.Reprova from tnota n "
                       "left join tdisciplina d on d.Codigo = n.Diciplina where ")
            + filtro(escopo, chaveEscopo, QStringLiteral("n.")) + QStringLiteral(" order by n.Codigo"),
        valoresEscopo(escopo, chaveEscopo, ano));
    if (!*ok) {
        q.passaErro(erro);
        return r;
    }
    while (q.proxima())
        r << q.registro();
    return r;
}

// Uses the same scope condition as notasParaResultado, so the results removed are those of the
// grade rows read for the new ones. It must run before insereResultados, which only adds rows.
bool apagaResultados(const QSqlDatabase &db, Escopo escopo, const QVariant &chaveEscopo, int ano, QString *erro)
{
    return executa(db, QStringLiteral("delete from tresultado where ") + filtro(escopo, chaveEscopo),
                   valoresEscopo(escopo, chaveEscopo, ano), erro);
}

// Removes results whose class has no grade rows left in the year. Results with a null class always
// go, even if grade rows without a class exist, so a run that writes such results has to call this
// first.
bool apagaResultadosSemNotas(const QSqlDatabase &db, int ano, QString *erro)
{
    return executa(db,
                   QStringLiteral("delete from tresultado where Ano = :ano and (Turma is null or not exists "
                                  "(select 1 from tnota n where n.Ano = :ano and n.Turma = tresultado.Turma))"),
                   {{QStringLiteral("ano"), ano}}, erro);
}

// Inserts the results in blocks. Each map is read by the column names below, and a missing key
// gives an invalid QVariant in that place. The subject key here is Disciplina, while tnota spells
// its column Diciplina, so maps made from grade rows need the other name.
bool insereResultados(const QSqlDatabase &db, const QList<QVariantMap> &linhas, QString *erro)
{
    static const QStringList colunas = {
        QStringLiteral("Ano"),        QStringLiteral("Aluno"),       QStringLiteral("Aluno1"),
        QStringLiteral("Turma"),      QStringLiteral("Turma1"),      QStringLiteral("Serie"),
        QStringLiteral("Grau"),       QStringLiteral("Disciplina"),  QStringLiteral("Disciplina1"),
        QStringLiteral("Nota1"),      QStringLiteral("Nota2"),       QStringLiteral("Nota3"),
        QStringLiteral("Nota4"),      QStringLiteral("Nota5"),       QStringLiteral("CH1"),
        QStringLiteral("CH2"),        QStringLiteral("CH3"),         QStringLiteral("CH4"),
        QStringLiteral("CH5"),        QStringLiteral("F1"),          QStringLiteral("F2"),
        QStringLiteral("F3"),         QStringLiteral("F4"),          QStringLiteral("F5"),
        QStringLiteral("MediaParcial"), QStringLiteral("ProvaFinal"), QStringLiteral("MediaFinal"),
        QStringLiteral("HorasAnual"), QStringLiteral("Faltas"),      QStringLiteral("Resultado")};
    // One group of placeholders per row, as many as there are columns; taking the number from the
    // list keeps both in step when a column is added.
    const QString umaLinha = u'(' + Marcadores(int(colunas.size())) + u')';
    const int porComando = 200;
    // Blocks of 200 rows with 30 columns bind 6000 values, well under MySQL's limit of 65535 per
    // prepared statement. 450 rows go as 200, 200 and 50, and an empty list runs nothing. If a
    // later block fails, the earlier ones are already inserted, so the caller needs a transaction
    // to undo them.
    for (qsizetype ini = 0; ini < linhas.size(); ini += porComando) {
        const qsizetype n = qMin<qsizetype>(porComando, linhas.size() - ini);
        QString sql = QStringLiteral("insert into tresultado (") + colunas.join(u',') + QStringLiteral(") values ");
        for (qsizetype i = 0; i < n; ++i)
            sql += (i ? QStringLiteral(",") : QString()) + umaLinha;
        QVariantList valores;
        // Placeholders are positional, so values must follow row by row in the order of colunas,
        // the same order as in the statement.
        for (qsizetype i = 0; i < n; ++i)
            for (const QString &c : colunas)
                valores << linhas[ini + i].value(c);
        QSqlQuery q(db);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        QSqlError e;
        if (!ExecutaReconectando(q, sql, valores, &e)) {
            if (erro)
                *erro = MensagemBanco(e);
            return false;
        }
    }
    return true;
}

// --- year result of a student ------------------------------------------------------

std::optional<QString> alespecial(const QSqlDatabase &db, const QString &aluno, QString *erro)
{
    // Nullopt means an unknown student or a failed read; a student whose field is null gives an
    // empty string instead.
    Comando q(db);
    if (!q.linha(QStringLiteral("Select alespecial From taluno where codigo = :codigo "),
                 {{QStringLiteral("codigo"), aluno}})) {
        q.passaErro(erro);
        return std::nullopt;
    }
    return q.valor(0).toString();
}

// One entry per council decision of the student in the year. An empty list means no decision was
// taken, while nullopt means the read failed.
std::optional<QStringList> situacoesConselho(const QSqlDatabase &db, const QString &aluno, int ano, QString *erro)
{
    Comando q(db);
    if (!q.executa(QStringLiteral("Select SITUACAO From tconceitos where Ano = :pano and Aluno = :paluno "),
                   {{QStringLiteral("pano"), ano}, {QStringLiteral("paluno"), aluno}})) {
        q.passaErro(erro);
        return std::nullopt;
    }
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

// --- class curriculum ------------------------------------------------------------------

bool insereItemGrade(const QSqlDatabase &db, const QString &turma, const QString &disciplina,
                     const QString &disciplina1, const QString &abreviatura, QString *erro)
{
    // Name and abbreviation are cut to 40 and 10 characters before binding, so longer texts are
    // shortened silently. There is no check for a subject already in the curriculum.
    return executa(db,
                   QStringLiteral("insert into titemturma (Turma, Disciplina, Disciplina1, Abreviatura) "
                                  "values (:turma, :disciplina, :nome, :abreviatura)"),
                   {{QStringLiteral("turma"), turma},
                    {QStringLiteral("disciplina"), disciplina},
                    {QStringLiteral("nome"), disciplina1.left(40)},
                    {QStringLiteral("abreviatura"), abreviatura.left(10)}},
                   erro);
}

// A caller that asks whether a subject has grades must treat -1 as "not known", not as none.
int contaNotasDaDisciplina(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                           QString *erro)
{
    Comando q(db);
    if (!q.linha(QStringLiteral(
                     "select count(*) from tnota where Ano = :ano and Turma = :turma and Diciplina = :disciplina"),
                 {{QStringLiteral("ano"), ano},
                  {QStringLiteral("turma"), turma},
                  {QStringLiteral("disciplina"), disciplina}})) {
        q.passaErro(erro);
        return -1;
    }
    return q.valor(0).toInt();
}

// The class is part of the condition, so an item number belonging to another class deletes
// nothing. Grade rows are not touched here; apagaNotasDaDisciplina is a separate step.
bool apagaItemGrade(const QSqlDatabase &db, int item, const QString &turma, QString *erro)
{
    int apagados = 0;
    if (!executa(db, QStringLiteral("delete from titemturma where Codigo = :item and Turma = :turma"),
                 {{QStringLiteral("item"), item}, {QStringLiteral("turma"), turma}}, erro, &apagados))
        return false;
    // The statement ran but found no row, for instance because the item was removed in the
    // meantime. This counts as a failure, with its own message, so that the caller does not go on
    // as if it had deleted something.
    if (apagados == 0 && erro)
        *erro = QStringLiteral("A disciplina já não está na grade da turma.");
    return apagados > 0;
}

// Removes the subject's grade rows for one class and one year; other years keep theirs. Having no
// rows to delete is also a success.
bool apagaNotasDaDisciplina(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                            QString *erro)
{
    return executa(db, QStringLiteral("delete from tnota where Ano = :ano and Turma = :turma and Diciplina = :disciplina"),
                   {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}, {QStringLiteral("disciplina"), disciplina}},
                   erro);
}

// --- class-council decisions ---------------------------------------------------------

namespace {

// The read, the insert and the delete of a decision share these three names, so a renamed one must
// change in all their statements.
QVariantMap chaveDecisao(int ano, const QString &aluno, const QString &disciplina)
{
    return {{QStringLiteral("ano"), ano}, {QStringLiteral("aluno"), aluno}, {QStringLiteral("disciplina"), disciplina}};
}

} // namespace

namespace {
// The decision of the year, student and subject, read by q (locked when 'trava').
std::optional<DecisaoConselho> leDecisao(Comando &q, int ano, const QString &aluno, const QString &disciplina,
                                         bool trava, bool *ok)
{
    // The lock of "for update" lasts until the transaction ends, so trava makes sense only with a
    // command on a connection where one is open.
    const bool lido = q.executa(QStringLiteral("select Situacao, Conceito1 from tconceitos "
                                               "where Ano = :ano and Aluno = :aluno and Disciplina = :disciplina")
                                    + (trava ? QStringLiteral(" for update") : QString()),
                                chaveDecisao(ano, aluno, disciplina));
    // Set apart from the result because nullopt alone does not tell "no decision" from "read
    // failed".
    if (ok)
        *ok = lido;
    if (!lido || !q.proxima())
        return std::nullopt;
    // The situation is trimmed here, so comparisons elsewhere must use trimmed text too. The mark
    // is in hundredths, and a null one stays empty instead of becoming 0.
    return DecisaoConselho{q.valor(0).toString().trimmed(), CalculoNotas::centesimos(q.valor(1))};
}
} // namespace

std::optional<DecisaoConselho> decisaoConselho(const QSqlDatabase &db, int ano, const QString &aluno,
                                               const QString &disciplina, bool *ok)
{
    Comando q(db);
    // Plain read without a lock. Its result can be kept and later given to gravaDecisaoConselho as
    // lida, to detect a change made in between.
    return leDecisao(q, ano, aluno, disciplina, false, ok);
}

// Writes or replaces a decision. A null lida skips the comparison; a pointer to an empty optional
// says that no decision existed when it was read. A conflict returns false with alterada true and
// leaves erro alone, so callers must look at alterada before showing an error.
bool gravaDecisaoConselho(const QSqlDatabase &db, int ano, const QString &aluno, const QString &disciplina,
                          qint64 conceito, const QString &situacao, QString *erro,
                          const std::optional<DecisaoConselho> *lida, bool *alterada,
                          std::optional<DecisaoConselho> *armazenada)
{
    if (alterada)
        *alterada = false;
    // Opened before the locked read, so that the stored decision cannot change between the
    // comparison and the write.
    Transacao t(db);
    if (!t.ok()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    // The command must use the transaction's own connection, or the read and the write would fall
    // outside it.
    Comando q(t.db());
    if (lida) {
        // what another user saved since the window read it is not overwritten unseen
        bool ok = true;
        const std::optional<DecisaoConselho> agora = leDecisao(q, ano, aluno, disciplina, true, &ok);
        if (!ok)
            return q.passaErro(erro);
        // Trimmed like the stored value that leDecisao returns; otherwise a trailing space would
        // make equal decisions look different.
        const std::optional<DecisaoConselho> nova = DecisaoConselho{situacao.trimmed(), int(conceito)};
        // With 6.00 read earlier, 6.50 stored now and 7.00 to write, the save is refused and
        // armazenada gets the 6.50. If the stored decision already equals the new one, it goes
        // ahead, as nothing of the other user's is lost.
        if (agora != *lida && agora != nova) {
            if (alterada)
                *alterada = true;
            if (armazenada)
                *armazenada = agora;
            return false;
        }
    }
    QVariantMap v = chaveDecisao(ano, aluno, disciplina);
    // the mark as the decimal it is, never through a double
    v.insert(QStringLiteral("conceito"), Numeros::textoCentesimos(conceito, 2, false));
    v.insert(QStringLiteral("situacao"), situacao);
    // The update branch depends on a unique key over year, student and subject; without one MySQL
    // would add a second row instead of replacing the first.
    if (!q.executa(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Conceito1, Situacao) "
                                  "values (:ano, :aluno, :disciplina, :conceito, :situacao) "
                                  "on duplicate key update Conceito1 = values(Conceito1), Situacao = values(Situacao)"),
                   v))
        return q.passaErro(erro);
    // The decision counts as saved only after the commit, so its failure is reported like that of
    // the insert.
    if (!t.commit()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    return true;
}

// Returns the number of rows deleted: 0 when there was no decision, -1 when the statement failed.
int apagaDecisaoConselho(const QSqlDatabase &db, int ano, const QString &aluno, const QString &disciplina,
                         QString *erro)
{
    int apagadas = 0;
    if (!executa(db, QStringLiteral("delete from tconceitos where Ano = :ano and Aluno = :aluno and Disciplina = :disciplina"),
                 chaveDecisao(ano, aluno, disciplina), erro, &apagadas))
        return -1;
    return apagadas;
}

// An empty name has two meanings, a blank field or no such subject; achou tells which.
QString nomeDisciplina(const QSqlDatabase &db, const QString &disciplina, bool *achou)
{
    Comando q(db);
    const bool ok = q.linha(QStringLiteral("select Disciplina from tdisciplina where Codigo = :codigo"),
                            {{QStringLiteral("codigo"), disciplina}});
    if (achou)
        *achou = ok;
    return ok ? q.valor(0).toString() : QString();
}

} // namespace DadosNotas

namespace DadosNotas {

// Lists the enrolments of a year, each with the student's latest situation. row_number numbers the
// situations of a student from the newest, and "n = 1" keeps one, so the join does not multiply
// enrolments. Students without a situation still appear, with null fields; enrolments without a
// student record do not.
QList<QVariantMap> matriculadosComSituacao(const QSqlDatabase &db, int ano, const QString &turma, bool *ok)
{
    QList<QVariantMap> r;
    QVariantMap valores{{QStringLiteral("ano"), ano}};
    QString sql = QStringLiteral(
        "select m.Aluno, a.Aluno, m.Turma1, s.data, s.Ativo, s.observa from tmatricula1 m "
        "join taluno a on a.Codigo = m.Aluno "
        "left join (select Aluno, data, Ativo, observa, row_number() over (partition by Aluno order by data desc) as n "
        "from tsituacao where Ano = :ano) s on s.Aluno = m.Aluno and s.n = 1 where m.Ano = :ano");
    // An empty class means the whole year. Condition and value are added together, so the text
    // never has a placeholder without its value.
    if (!turma.isEmpty()) {
        sql += QStringLiteral(" and m.Turma = :turma");
        valores.insert(QStringLiteral("turma"), turma);
    }
    sql += QStringLiteral(" order by m.Codigo");
    Comando q(db);
    *ok = q.executa(sql, valores);
    if (!*ok)
        return r;
    // The key "turma" holds the class text copied in the enrolment (Turma1), not the class code
    // used in the filter.
    while (q.proxima())
        r.append({{QStringLiteral("aluno"), q.valor(0)},
                  {QStringLiteral("nome"), q.valor(1)},
                  {QStringLiteral("turma"), q.valor(2)},
                  {QStringLiteral("data"), q.valor(3)},
                  {QStringLiteral("ativo"), q.valor(4)},
                  {QStringLiteral("observa"), q.valor(5)}});
    return r;
}

QString descricaoTurma(const QSqlDatabase &db, const QString &turma, bool *achou)
{
    Comando q(db);
    const bool ok = q.linha(QStringLiteral("select Descricao from tturma where Codigo = :turma"),
                            {{QStringLiteral("turma"), turma}});
    if (achou)
        *achou = ok;
    return ok ? q.valor(0).toString() : QString();
}

namespace {

// Runs a read and hands each row to 'linha'; false when it failed.
bool le(const QSqlDatabase &db, const QString &sql, const QVariantMap &valores,
        const std::function<void(const Comando &)> &linha)
{
    // The callback receives the command placed on the current row and must copy what it needs,
    // since the next step moves on. The error text is not handed out; callers learn only that the
    // read failed.
    Comando c(db);
    if (!c.executa(sql, valores))
        return false;
    while (c.proxima())
        linha(c);
    return true;
}

// A null column becomes an empty string, so the routines below cannot tell null from blank.
QString texto(const Comando &q, int i) { return q.valor(i).toString(); }

} // namespace

// The "exists" lists a class once even if tturmaano has several rows for it in the year.
QList<std::pair<QString, QString>> turmasDoAno(const QSqlDatabase &db, int ano, bool *ok)
{
    QList<std::pair<QString, QString>> r;
    *ok = le(db,
             QStringLiteral("select t.Codigo, t.Descricao from tturma t where exists (select 1 from tturmaano a "
                            "where a.turma = t.Codigo and a.ano = :ano) order by t.Descricao"),
             {{QStringLiteral("ano"), ano}}, [&](const Comando &q) {
                 r.append({texto(q, 0), texto(q, 1)});
             });
    return r;
}

// In order of Codigo, so the first pair of a student is the enrolment that turmaDoAluno would
// choose. A failed read returns what was gathered, usually an empty list, without a sign.
QList<std::pair<QString, QString>> matriculasDoAno(const QSqlDatabase &db, int ano)
{
    QList<std::pair<QString, QString>> r;
    le(db,
       QStringLiteral("select Turma, Aluno from tmatricula1 where Ano = :ano and Aluno is not null order by Codigo"),
       {{QStringLiteral("ano"), ano}}, [&](const Comando &q) {
           r.append({texto(q, 0), texto(q, 1)});
       });
    return r;
}

// A comparison is 1 or 0 in MySQL, so each sum counts enrolments. For 29 May, enrolments of 10
// March, 29 May and 2 June give {2, 1}: the day itself belongs to the first number. One without a
// date enters neither, and an invalid dia gives {0, 0}.
QHash<QString, std::pair<int, int>> matriculasAntesEDepois(const QSqlDatabase &db, int ano, const QDate &dia)
{
    QHash<QString, std::pair<int, int>> r;
    le(db,
       QStringLiteral("select Turma, coalesce(sum(DataMatricula <= :dia), 0), coalesce(sum(DataMatricula > :dia), 0) "
                      "from tmatricula1 where Ano = :ano group by Turma"),
       {{QStringLiteral("ano"), ano}, {QStringLiteral("dia"), data(dia)}}, [&](const Comando &q) {
           r.insert(texto(q, 0), {q.valor(1).toInt(), q.valor(2).toInt()});
       });
    return r;
}

// Keeps the most recent situation of each student in the year. A student without one has no entry,
// which differs from an entry with empty text.
QHash<QString, QString> situacoesDoAno(const QSqlDatabase &db, int ano)
{
    QHash<QString, QString> r;
    le(db,
       QStringLiteral("select Aluno, Ativo from (select Aluno, Ativo, row_number() over (partition by Aluno order by "
                      "data desc) as n from tsituacao where Ano = :ano) s where n = 1"),
       {{QStringLiteral("ano"), ano}}, [&](const Comando &q) { r.insert(texto(q, 0), texto(q, 1)); });
    return r;
}

QHash<QString, QStringList> conselhosDoAno(const QSqlDatabase &db, int ano)
{
    QHash<QString, QStringList> r;
    // The [] operator creates the list at the student's first decision, and later ones are
    // appended, so students without decisions are absent from the hash.
    le(db, QStringLiteral("select Aluno, Situacao from tconceitos where Ano = :ano"), {{QStringLiteral("ano"), ano}},
       [&](const Comando &q) { r[texto(q, 0)] << texto(q, 1); });
    return r;
}

// Situations of students who have no enrolment left in the year, with the class taken from the
// situation row itself. Each situation gives a pair, so one student may appear several times,
// oldest first.
QList<std::pair<QString, QString>> saidasSemMatricula(const QSqlDatabase &db, int ano)
{
    QList<std::pair<QString, QString>> r;
    le(db,
       QStringLiteral("select t.Descricao, s.Ativo from tsituacao s join tturma t on t.Codigo = s.turma "
                      "where s.Ano = :ano and not exists (select 1 from tmatricula1 m where m.Aluno = s.Aluno "
                      "and m.Ano = :ano) order by s.Aluno, s.data"),
       {{QStringLiteral("ano"), ano}}, [&](const Comando &q) {
           r.append({texto(q, 0), texto(q, 1)});
       });
    return r;
}

QDate dataCenso(const QSqlDatabase &db)
{
    // Stays an invalid date when the column is null, there is no row or the read fails.
    QDate r;
    le(db, QStringLiteral("select datacenso from tempresa limit 1"), {},
       [&](const Comando &q) { r = q.valor(0).toDate(); });
    return r;
}

// Loads in a few reads all that is needed for a year, to be looked up later in memory. The reads
// are joined by &&, so the first failure skips the rest and leaves r.ok false with only part of
// the data filled.
LeituraMontagem leituraMontagem(const QSqlDatabase &db, int ano)
{
    LeituraMontagem r;
    const QVariantMap v{{QStringLiteral("ano"), ano}};
    // Hides the function chave of this file inside the routine: it joins two columns as
    // "student|subject" without trimming or changing case. Look-ups in notas and conceitos must
    // build their key from the codes as stored.
    const auto chave = [](const Comando &q, int a, int b) -> QString { return texto(q, a) + u'|' + texto(q, b); };
    r.ok = le(db,
              QStringLiteral("select a.Codigo, a.Aluno, m.Turma, a.Localizacao, a.Dispensa01, a.Dispensa02, "
                             "a.Dispensa03, a.alespecial, t.Descricao from taluno a join tmatricula1 m on "
                             "a.Codigo = m.Aluno left join tturma t on t.Codigo = m.Turma where m.Ano = :ano "
                             "order by m.Codigo"),
              v,
              [&](const Comando &q) {
                  // The class description is the last column (8) but comes before the exemptions
                  // in the struct. The list starts empty and is filled just below from columns 4
                  // to 6.
                  LeituraMontagem::Matricula m{texto(q, 0), texto(q, 1), texto(q, 2), texto(q, 3), texto(q, 8), {},
                                               texto(q, 7).trimmed() == QLatin1String("S")};
                  for (int i = 4; i <= 6; ++i)
                      if (!texto(q, i).trimmed().isEmpty())
                          m.dispensas << texto(q, i).trimmed();
                  // Rows come by Codigo, so the first enrolment of the year decides; it keeps the
                  // description, not the code. All enrolments, later ones included, still go into
                  // matriculas.
                  if (!r.primeiraTurma.contains(m.aluno))
                      r.primeiraTurma.insert(m.aluno, m.descricaoTurma);
                  r.matriculas << m;
              })
           && le(db,
                 QStringLiteral(
                     "select i.Turma, i.Disciplina, d.Reprova from titemturma i join tdisciplina d on "
                     "d.Codigo = i.Disciplina where i.Turma in (select Turma from tmatricula1 where Ano = :ano) "
                     "order by i.Turma, d.Sequencia, d.Disciplina"),
                 v,
                 [&](const Comando &q) {
                     // Items arrive by sequence and then name, so each class's list is already in
                     // display order and must not be filled from an unordered read.
                     r.grades[texto(q, 0)] << LeituraMontagem::Disciplina{
                         texto(q, 1), texto(q, 2).trimmed() == QLatin1String("S")};
                 })
           && le(
               db,
               QStringLiteral("select Aluno, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5, ProvaFinal, "
                              "coalesce(F1, 0) + coalesce(F2, 0) + coalesce(F3, 0) + coalesce(F4, 0) + coalesce(F5, 0) "
                              "from tnota where Ano = :ano"),
               v,
               [&](const Comando &q) {
                   const QString k = chave(q, 0, 1);
                   // The first row of a student and subject is kept and further ones are ignored,
                   // so their marks and absences are not added up.
                   if (r.notas.contains(k))
                       return;
                   LeituraMontagem::Nota n;
                   // The marks are in columns 2 to 6. A null one stays empty, distinct from a mark
                   // of 0.
                   for (int i = 0; i < 5; ++i)
                       n.notas[size_t(i)] = CalculoNotas::centesimos(q.valor(2 + i));
                   n.provaFinal = CalculoNotas::centesimos(q.valor(7));
                   n.faltas = q.valor(8).toInt();
                   r.notas.insert(k, n);
               })
           && le(db, QStringLiteral("select Aluno, Disciplina, Conceito1, Situacao from tconceitos where Ano = :ano"),
                 v, [&](const Comando &q) {
                     // A null mark is stored as 0, so whether a decision exists is told by the
                     // presence of the key, not by its value.
                     r.conceitos.insert(chave(q, 0, 1), CalculoNotas::centesimos(q.valor(2)).value_or(0));
                     r.conselhos[texto(q, 0)] << texto(q, 3);
                 });
    // Read outside the chain, so r.ok speaks only for the four reads above.
    r.situacoes = situacoesDoAno(db, ano);
    return r;
}

} // namespace DadosNotas
