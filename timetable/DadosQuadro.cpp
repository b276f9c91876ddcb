/*
 * Turns the rows of the timetable tables into plain structs and writes cells and lesson loads
 * back. The row-list reads end in le, where an empty error text means success; celulasDasTurmas
 * steps through its rows with a Comando instead and reports in the same way. Writes pass
 * podeAlterar before they touch the database. Those of several statements then work inside a
 * Transacao and must reach its commit for anything to stay, while the two that free cells are one
 * statement each. The state kept between calls is the Comando inside a Colocador, which
 * consecutive placings share.
 */
#include "DadosQuadro.h"

#include "CelulasQuadro.h"
#include "Comando.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Transacao.h"

namespace DadosQuadro {

using RegrasQuadro::ChaveCarga;
using RegrasQuadro::LinhaCarga;

namespace {

// A read: its rows, and *ok whether it ran.
QList<QVariantMap> le(const QSqlDatabase &db, const QString &sql, const Valores &valores, bool *ok, QString *erro)
{
    // The message is always collected here, so *ok comes out right even when the caller passes no
    // erro.
    QString e;
    QList<QVariantMap> r = linhas(db, sql, valores, &e);
    // An empty list with *ok true means that no row matched; with *ok false it means the read
    // failed. The list alone cannot tell the two apart.
    if (ok)
        *ok = e.isEmpty();
    // *erro is left untouched on success, so a text from an earlier call may still be in it: test
    // *ok, not the message.
    if (!e.isEmpty() && erro)
        *erro = e;
    return r;
}

// A text column: null stays null (a free cell's subject), anything else as text.
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The null carries its type, so the driver binds an integer NULL. A stored 0 and no value stay
// different: 0 gives 0, nullopt gives NULL.
QVariant inteiroOuNulo(std::optional<int> v) { return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>()); }

// The counterpart of cod for a column that accepts null: here both a null and an empty text become
// NULL.
QVariant textoOuNulo(const QString &s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

// A code of a NOT NULL column: an empty one is stored as the empty text, never as null (the
// driver binds a null QString as NULL).
QString cod(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

} // namespace

// Gate of the writes in this namespace. A null erro is accepted here, though gravaCargas and
// criaCelulas go on to write through the pointer and so need a real one.
bool podeAlterar(QString *erro)
{
    const TContextoTrabalho &c = Contexto();
    // One reason is enough to refuse, and all of them give the same message, so a caller cannot
    // tell from it which one applied.
    if (c.ehProfessor() || c.ehDiretor() || c.ehVisualizador() || Dataset::somenteLeituraGeral()) {
        if (erro)
            *erro = Dataset::mensagemSomenteLeitura();
        return false;
    }
    return true;
}

// --- the lists of the working year -----------------------------------------------------

QList<Professor> professoresDoAno(const QSqlDatabase &db, int ano, bool *ok, QString *erro)
{
    QList<Professor> r;
    const auto rows =
        le(db,
           QStringLiteral("select p.Codigo, p.Professor, p.Apelido, p.segunda, p.terca, p.quarta, p.quinta, p.sexta "
                          "from tprofessor p where exists (select 1 from tprofessorturmas a "
                          "where a.CodProfessor = p.Codigo and a.ano = :ano) order by p.Professor, p.Codigo"),
           {{QStringLiteral("ano"), ano}}, ok, erro);
    // The order fixes the index in folgas: 0 is segunda, 4 is sexta. The names must also match the
    // columns of the select, since a name not found in the row would give an empty text, which
    // reads as no day off.
    static const char *const dias[] = {"segunda", "terca", "quarta", "quinta", "sexta"};
    for (const QVariantMap &l : rows) {
        Professor p{l.value(QStringLiteral("Codigo")).toString(),
                    l.value(QStringLiteral("Professor")).toString(),
                    l.value(QStringLiteral("Apelido")).toString(),
                    {}};
        for (int i = 0; i < 5; ++i)
            p.folgas[i] = l.value(QString::fromLatin1(dias[i])).toString();
        r << p;
    }
    return r;
}

QList<Disciplina> disciplinas(const QSqlDatabase &db, bool *ok, QString *erro)
{
    QList<Disciplina> r;
    for (const QVariantMap &l :
         le(db, QStringLiteral("select Codigo, Disciplina, Abreviatura from tdisciplina order by Disciplina, Codigo"),
            {}, ok, erro))
        r << Disciplina{l.value(QStringLiteral("Codigo")).toString(), l.value(QStringLiteral("Disciplina")).toString(),
                        l.value(QStringLiteral("Abreviatura")).toString()};
    return r;
}

// The inner join leaves out a class with no tturmaano row for the year. The stored shift is
// reduced to its letter here, and that letter is what criaCelulas writes and the board reads
// filter by.
QList<Turma> turmasDoAno(const QSqlDatabase &db, int ano, bool *ok, QString *erro)
{
    QList<Turma> r;
    for (const QVariantMap &l : le(db,
                                   QStringLiteral("select t.Codigo, t.Descricao, a.turno from tturma t "
                                                  "join tturmaano a on a.turma = t.Codigo and a.ano = :ano "
                                                  "order by t.Descricao, t.Codigo"),
                                   {{QStringLiteral("ano"), ano}}, ok, erro))
        r << Turma{l.value(QStringLiteral("Codigo")).toString(), l.value(QStringLiteral("Descricao")).toString(),
                   CelulasQuadro::letraTurno(l.value(QStringLiteral("turno")).toString())};
    return r;
}

QList<LinhaCarga> cargasDoAno(const QSqlDatabase &db, int ano, bool *ok, QString *erro)
{
    QList<LinhaCarga> r;
    for (const QVariantMap &x : le(db,
                                   QStringLiteral("select p.turma, p.professor, p.disciplina, p.naulas, p.auladupla, "
                                                  "p.turno from profdisc p where p.ano = :ano and exists (select 1 "
                                                  "from tprofessorturmas a where a.CodProfessor = p.professor "
                                                  "and a.ano = :ano) order by p.turma, p.professor, p.disciplina, "
                                                  "p.turno"),
                                   {{QStringLiteral("ano"), ano}}, ok, erro)) {
        LinhaCarga l;
        l.turma = x.value(QStringLiteral("turma")).toString();
        l.professor = x.value(QStringLiteral("professor")).toString();
        l.disciplina = x.value(QStringLiteral("disciplina")).toString();
        // A null count leaves naulas as a new row has it, instead of turning into the 0 that toInt
        // gives for a null.
        if (const QVariant n = x.value(QStringLiteral("naulas")); !n.isNull())
            l.naulas = n.toInt();
        l.auladupla = x.value(QStringLiteral("auladupla")).toString();
        l.turno = x.value(QStringLiteral("turno")).toString();
        // Has to follow the assignments above, as the key is built from the row's fields.
        // gravaCargas later compares this copy with the key of that moment to find the rows whose
        // key was edited.
        l.lida = l.chave();
        r << l;
    }
    // the list's own order, the one every later insertion keeps
    RegrasQuadro::ordena(r);
    return r;
}

// The deletes run before the inserts because one row may take over a key another has just left.
// Say A moves from K1 to K2 and B from K2 to K3: K1 and K2 are deleted, then K2 is written for A
// and K3 for B. In the other order, deleting K2 would remove the row just written for A.
bool gravaCargas(const QSqlDatabase &db, int ano, const QList<LinhaCarga> &linhas, const QList<ChaveCarga> &excluidas,
                 QString *erro)
{
    if (!podeAlterar(erro))
        return false;
    // stored rows that go: those deleted, and those a row was read under and no longer has
    QList<ChaveCarga> saem = excluidas;
    // A row added in the window has no lida, so it has nothing stored to remove. A row with an
    // unchanged key is not deleted either; the upsert below refreshes it in place.
    for (const LinhaCarga &l : linhas)
        if (l.lida && !(*l.lida == l.chave()))
            saem << *l.lida;

    Transacao t(db);
    if (!t.ok()) {
        *erro = t.erro();
        return false;
    }
    // Runs on the transaction's own connection. The delete loop does not test each result: a
    // failure stays in the helper, so the loop condition of the batches skips the inserts and the
    // test after them returns the error before the commit.
    Comando c(t.db());
    for (const ChaveCarga &k : std::as_const(saem))
        c.executa(QStringLiteral("delete from profdisc where turma = :turma and professor = :professor "
                                 "and disciplina = :disciplina and turno = :turno and ano = :ano"),
                  {{QStringLiteral("turma"), cod(k.turma)},
                   {QStringLiteral("professor"), cod(k.professor)},
                   {QStringLiteral("disciplina"), cod(k.disciplina)},
                   {QStringLiteral("turno"), cod(k.turno)},
                   {QStringLiteral("ano"), ano}});
    // in batches; within one statement a later row with the same key updates the earlier one
    constexpr int Lote = 200;
    // With 450 rows the batches are 0 to 199, 200 to 399 and 400 to 449. With no rows nothing is
    // inserted, but the deletes above are still committed.
    for (qsizetype inicio = 0; c.ok() && inicio < linhas.size(); inicio += Lote) {
        const qsizetype fim = std::min(linhas.size(), inicio + Lote);
        QStringList marcas;
        // The year is bound once and named by each row of the batch.
        Valores v{{QStringLiteral("ano"), ano}};
        for (qsizetype i = inicio; i < fim; ++i) {
            const LinhaCarga &l = linhas.at(i);
            // Numbered from the start of the batch, not of the list, so the names begin at 0 again
            // and full batches share one SQL text.
            const QString n = QString::number(i - inicio);
            // arg replaces each %1 with the same number: the fourth row of a batch becomes
            // (:t3,:p3,:d3,:n3,:a3,:s3,:ano). The order must match the column list of the insert.
            marcas << QStringLiteral("(:t%1,:p%1,:d%1,:n%1,:a%1,:s%1,:ano)").arg(n);
            v.insert(u":t" + n, cod(l.turma));
            v.insert(u":p" + n, cod(l.professor));
            v.insert(u":d" + n, cod(l.disciplina));
            v.insert(u":n" + n, inteiroOuNulo(l.naulas));
            v.insert(u":a" + n, textoOuNulo(l.auladupla));
            v.insert(u":s" + n, cod(l.turno));
        }
        // When the key is already stored, just the two columns outside it change.
        c.executa(QStringLiteral("insert into profdisc (turma, professor, disciplina, naulas, auladupla, turno, ano) "
                                 "values ")
                      + marcas.join(u',')
                      + QStringLiteral(" on duplicate key update naulas = values(naulas), "
                                       "auladupla = values(auladupla)"),
                  v);
    }
    if (!c.ok())
        return c.passaErro(erro);
    if (!t.commit()) {
        *erro = t.erro();
        return false;
    }
    return true;
}

// --- cells ---------------------------------------------------------------------------------

bool criaCelulas(const QSqlDatabase &db, const QList<Turma> &turmas, int ano, QString *erro)
{
    // Nothing to create counts as success even for a user who may not change the timetable,
    // because this comes before the permission check.
    if (turmas.isEmpty())
        return true;
    if (!podeAlterar(erro))
        return false;
    Transacao t(db);
    if (!t.ok()) {
        *erro = t.erro();
        return false;
    }
    Comando c(t.db());
    // a batch of classes per statement; an existing cell is left as it is
    constexpr int Lote = 40;
    // Each class brings 25 rows, so a full batch has 1000. With 90 classes the statements carry
    // 1000, 1000 and 250 rows.
    for (qsizetype inicio = 0; c.ok() && inicio < turmas.size(); inicio += Lote) {
        const qsizetype fim = std::min(turmas.size(), inicio + Lote);
        QStringList marcas;
        Valores v{{QStringLiteral("ano"), ano}};
        for (qsizetype i = inicio; i < fim; ++i) {
            const QString n = QString::number(i - inicio);
            // The class and its letter are bound once and shared by its 25 rows, which keeps a
            // full batch to 81 names (40 times 2, plus the year) instead of thousands.
            v.insert(u":t" + n, cod(turmas.at(i).codigo));
            v.insert(u":s" + n, cod(turmas.at(i).turno));
            for (const QString &celula : CelulasQuadro::codigos())
                marcas << QStringLiteral("('%1',:t%2,:s%2,:ano)").arg(celula, n); // the 25 codes are ours
        }
        // Assigning ano to itself keeps an existing cell with its lesson. Unlike insert ignore,
        // this form still lets other errors fail the statement.
        c.executa(QStringLiteral("insert into quadro (diatempo, turma, turno, ano) values ") + marcas.join(u',')
                      + QStringLiteral(" on duplicate key update ano = ano"),
                  v);
    }
    if (!c.ok())
        return c.passaErro(erro);
    if (!t.commit()) {
        *erro = t.erro();
        return false;
    }
    return true;
}

// The registers are left-joined so that free cells, and cells whose teacher or subject code is no
// longer registered, still come back, with empty names.
QHash<QString, Celula> celulasDaTurma(const QSqlDatabase &db, const QString &turma, const QString &turno, int ano,
                                      bool *ok, QString *erro)
{
    QHash<QString, Celula> r;
    for (const QVariantMap &l :
         le(db,
            QStringLiteral("select q.diatempo, q.professor, q.disciplina, p.Professor as nprofessor, "
                           "d.Disciplina as ndisciplina from quadro q "
                           "left join tprofessor p on p.Codigo = q.professor "
                           "left join tdisciplina d on d.Codigo = q.disciplina "
                           "where q.turma = :turma and q.turno = :turno and q.ano = :ano"),
            {{QStringLiteral("turma"), cod(turma)},
             {QStringLiteral("turno"), cod(turno)},
             {QStringLiteral("ano"), ano}},
            ok, erro)) {
        // Celula::livre tests the subject for null, not for empty, which is why the two codes go
        // through texto.
        Celula c{l.value(QStringLiteral("diatempo")).toString(), texto(l.value(QStringLiteral("professor"))),
                 texto(l.value(QStringLiteral("disciplina"))), l.value(QStringLiteral("nprofessor")).toString(),
                 l.value(QStringLiteral("ndisciplina")).toString()};
        // A row with a code outside the board's set is dropped, so a lookup by code finds board
        // cells alone.
        if (CelulasQuadro::valido(c.codigo))
            r.insert(c.codigo, c);
    }
    return r;
}

QList<AulaProfessor> aulasDoProfessor(const QSqlDatabase &db, const QString &professor, int ano, bool *ok,
                                      QString *erro)
{
    QList<AulaProfessor> r;
    if (professor.isEmpty()) {
        // No read runs on this path, so *ok has to be set here or the caller would see whatever it
        // held before.
        if (ok)
            *ok = true;
        return r;
    }
    // one range of the teacher's index; the class's shift of the year beside each cell
    for (const QVariantMap &l :
         le(db,
            QStringLiteral("select q.diatempo, q.turma, q.turno, (select a.turno from tturmaano a where a.turma = "
                           "q.turma and a.ano = q.ano limit 1) as turnoano from quadro q force index (ProfessorAno) "
                           "where q.professor = :professor and q.ano = :ano order by q.diatempo, q.turma"),
            {{QStringLiteral("professor"), professor}, {QStringLiteral("ano"), ano}}, ok, erro)) {
        const QString turno = l.value(QStringLiteral("turno")).toString();
        // turnoano is passed as the raw value because a null, from a class with no row for the
        // year, has to stay distinct from a text: such a class keeps its cells. A join on
        // tturmaano would have dropped them before this test.
        if (!CelulasQuadro::celulaDoTurnoAtual(turno, l.value(QStringLiteral("turnoano"))))
            continue;
        r << AulaProfessor{l.value(QStringLiteral("diatempo")).toString(), l.value(QStringLiteral("turma")).toString(),
                           turno};
    }
    return r;
}

QList<CelulaTurma> celulasDasTurmas(const QSqlDatabase &db, const QStringList &turmas, const QString &turno, int ano,
                                    bool *ok, QString *erro)
{
    QList<CelulaTurma> r;
    // An empty list would produce "in ()", which the database rejects as a syntax error.
    if (turmas.isEmpty()) {
        if (ok)
            *ok = true;
        return r;
    }
    Valores v{{QStringLiteral("turno"), cod(turno)}, {QStringLiteral("ano"), ano}};
    // Gives the placeholders for the in list and adds the class codes to v, so it must run before
    // v is handed to executa.
    const QString lista = ListaIn(QStringLiteral("turma"), turmas, v);
    // a whole shift of a large school: read by position, row after row
    Comando c(db);
    if (c.executa(QStringLiteral("select turma, diatempo, professor, disciplina from quadro "
                                 "where ano = :ano and turno = :turno and turma in (")
                      + lista + u')',
                  v)) {
        while (c.proxima()) {
            // The positions follow the select: class, cell, teacher, subject. Changing the order
            // of its columns means changing these indexes too.
            CelulaTurma x{c.valor(0).toString(), c.valor(1).toString(), texto(c.valor(2)), texto(c.valor(3))};
            if (CelulasQuadro::valido(x.celula))
                r << x;
        }
    }
    if (ok)
        *ok = c.ok();
    if (!c.ok() && erro)
        *erro = c.erro();
    return r;
}

QString Alocadas::chave(const ChaveCarga &c)
{
    // The separator keeps different codes from running together: "1" with "23" and "12" with "3"
    // would both read "123" without it. define and de both build their key here, so the field
    // order matters to neither.
    return c.turma + u'\x1f' + c.turno + u'\x1f' + c.professor + u'\x1f' + c.disciplina;
}

Alocadas alocadas(const QSqlDatabase &db, int ano, const QString &turma, bool *ok, QString *erro)
{
    // A load with no placed lesson has no group in the result, and Alocadas::de then answers 0 for
    // it, the default of the hash lookup.
    Alocadas r;
    QString sql = QStringLiteral("select turma, turno, professor, disciplina, count(*) as n from quadro "
                                 "where ano = :ano and disciplina is not null");
    Valores v{{QStringLiteral("ano"), ano}};
    if (!turma.isEmpty()) {
        sql += QStringLiteral(" and turma = :turma");
        v.insert(QStringLiteral("turma"), turma);
    }
    // The key built in the loop below is filled by position, in the order class, teacher, subject,
    // shift. That is not the order of the select, so the values are fetched by name.
    sql += QStringLiteral(" group by turma, turno, professor, disciplina");
    for (const QVariantMap &l : le(db, sql, v, ok, erro))
        r.define({l.value(QStringLiteral("turma")).toString(), l.value(QStringLiteral("professor")).toString(),
                  l.value(QStringLiteral("disciplina")).toString(), l.value(QStringLiteral("turno")).toString()},
                 l.value(QStringLiteral("n")).toInt());
    return r;
}

// Builds a helper for a single lesson. A loop should keep one Colocador instead, or the statements
// are prepared anew for each cell.
ResultadoColocacao colocaAula(const QSqlDatabase &db, const Colocacao &c) { return Colocador(db).coloca(c); }

Colocador::Colocador(const QSqlDatabase &db) : m_db(db) {}

// Defined here because the header merely declares Comando, and unique_ptr needs the complete type
// to destroy it.
Colocador::~Colocador() = default;

// Writes first and checks afterwards: the update claims the cell and the lock, then the checks
// look at the year with the new lesson in it. Each refusal returns before the commit, and that is
// what takes the lesson out of the cell again.
ResultadoColocacao Colocador::coloca(const Colocacao &c)
{
    // The type starts as Falha, so the error paths below fill in the message and return.
    ResultadoColocacao r;
    if (!podeAlterar(&r.erro))
        return r;
    Transacao t(m_db);
    if (!t.ok()) {
        r.erro = t.erro();
        return r;
    }
    // a statement that failed keeps its failure in the helper: the next lesson starts afresh
    if (!m_comando || !m_comando->ok())
        m_comando = std::make_unique<Comando>(t.db());
    // The helper remains in the member after this transaction ends, and the next call reuses its
    // statements. This works because each call opens its transaction from the same m_db.
    Comando &k = *m_comando;
    // One set of values serves the update and the two selects after it, which name just some of
    // them. The clash query has its own set because its list of classes varies.
    const Valores v{{QStringLiteral("ano"), c.ano},
                    {QStringLiteral("turma"), cod(c.turma)},
                    {QStringLiteral("turno"), cod(c.turno)},
                    {QStringLiteral("celula"), cod(c.celula)},
                    {QStringLiteral("professor"), cod(c.professor)},
                    {QStringLiteral("disciplina"), cod(c.disciplina)}};
    // The lesson goes into the cell only while the cell is free and the teacher and the subject
    // are registered. The statement also holds the teacher's record (the no-op assignment makes
    // it a row of the update), so every placing of one teacher waits for the one under way:
    // two of them never check at the same time. The check below is the transaction's first
    // plain read: it sees everything committed before the lock was granted.
    if (!k.executa(QStringLiteral("update quadro q join tprofessor p on p.Codigo = :professor "
                                  "join tdisciplina d on d.Codigo = :disciplina "
                                  "set q.professor = :professor, q.disciplina = :disciplina, p.Codigo = p.Codigo "
                                  "where q.diatempo = :celula and q.turma = :turma and q.turno = :turno "
                                  "and q.ano = :ano and q.disciplina is null"),
                   v)) {
        r.erro = k.erro();
        return r;
    }
    // A matched cell always counts as affected, even where the database counts changed rows alone,
    // since its subject goes from null to a value. Zero therefore means that the joins or the
    // conditions found nothing.
    if (k.afetadas() < 1) {
        // what was missing: the teacher, the subject, or a free cell (taken meanwhile, or none)
        if (!k.linha(QStringLiteral("select (select count(*) from tprofessor where Codigo = :professor), "
                                    "(select count(*) from tdisciplina where Codigo = :disciplina)"),
                     v)) {
            // No row and no error is still a failure: without the two counts the reason cannot be
            // told.
            r.erro = k.ok() ? QStringLiteral("A verificação da alocação não devolveu resultado.") : k.erro();
            return r;
        }
        // The teacher is tested first, so when both codes are missing the answer is
        // ProfessorAusente. With both present, the cell is what remains.
        r.tipo = k.valor(0).toInt() == 0   ? ResultadoColocacao::ProfessorAusente
                 : k.valor(1).toInt() == 0 ? ResultadoColocacao::DisciplinaAusente
                                           : ResultadoColocacao::CelulaIndisponivel;
        return r;
    }
    // The teacher's lessons of the year, this one included: the load's placed lessons, and the
    // other classes that hold the teacher at this cell code in this shift letter. One range of
    // the teacher's index, whatever the school's size.
    if (!k.executa(QStringLiteral("select turma, turno, diatempo, disciplina from quadro force index (ProfessorAno) "
                                  "where professor = :professor and ano = :ano"),
                   v)) {
        r.erro = k.erro();
        return r;
    }
    QStringList outras;
    while (k.proxima()) {
        const QString turma = k.valor(0).toString();
        // Lessons under another letter count neither towards this load nor as a clash.
        if (k.valor(1).toString() != c.turno)
            continue;
        // In the same class a lesson counts towards the load if the subject matches. In another
        // class it matters only at the same cell code, and is then just a candidate until that
        // class's shift of the year is known.
        if (turma == c.turma) {
            if (k.valor(3).toString() == c.disciplina)
                ++r.alocadas;
        } else if (k.valor(2).toString() == c.celula) {
            outras << turma;
        }
    }
    // A clash is a class among them whose shift of the year has this letter (one not open in
    // the year, or whose shift is now another, has no board with this cell); the first by name.
    if (!outras.isEmpty()) {
        Valores vt{{QStringLiteral("ano"), c.ano}};
        const QString lista = ListaIn(QStringLiteral("turma"), outras, vt);
        if (!k.executa(QStringLiteral("select a.turno, t.Descricao from tturmaano a "
                                      "left join tturma t on t.Codigo = a.turma "
                                      "where a.ano = :ano and a.turma in (")
                           + lista + QStringLiteral(") order by t.Descricao, a.turma"),
                       vt)) {
            r.erro = k.erro();
            return r;
        }
        // A null name means none found yet. A class missing from the register has no name, so it
        // is stored as an empty, non-null text; otherwise the loop would go on and the clash would
        // be lost.
        while (r.turmaChoque.isNull() && k.proxima())
            if (CelulasQuadro::letraTurno(k.valor(0).toString()) == c.turno)
                r.turmaChoque = k.valor(1).toString().isNull() ? QStringLiteral("") : k.valor(1).toString();
    }
    const bool choque = !r.turmaChoque.isNull();
    // The count includes the lesson just written, hence greater than and not equal. With a load of
    // 4 and 3 placed before, it is 4 and passes; with 4 placed before, it is 5 and is refused. A
    // load of 0 refuses any lesson. This test precedes the clash, so when both hold the answer is
    // CargaCompleta, with turmaChoque still filled.
    if (r.alocadas > c.naulas) {
        r.tipo = ResultadoColocacao::CargaCompleta;
        return r;
    }
    if (choque) {
        r.tipo = ResultadoColocacao::Choque;
        return r;
    }
    // A failed commit leaves the type at Falha, although all the checks passed.
    if (!t.commit()) {
        r.erro = t.erro();
        return r;
    }
    // Set after the commit, so Colocada is reported just for a lesson that is stored.
    r.tipo = ResultadoColocacao::Colocada;
    return r;
}

bool limpaCelulas(const QSqlDatabase &db, const QString &turma, const QString &turno, int ano,
                  const QStringList &celulas, QString *erro)
{
    // As in criaCelulas, an empty request succeeds before the permission check; it also avoids an
    // empty in list.
    if (celulas.isEmpty())
        return true;
    if (!podeAlterar(erro))
        return false;
    Comando c(db);
    Valores v{
        {QStringLiteral("turma"), cod(turma)}, {QStringLiteral("turno"), cod(turno)}, {QStringLiteral("ano"), ano}};
    const QString lista = ListaIn(QStringLiteral("celula"), celulas, v);
    // Both columns are cleared together: a cell is free by its null subject, and a teacher left
    // behind would still be found by the reads that search by teacher.
    if (!c.executa(QStringLiteral("update quadro set professor = null, disciplina = null "
                                  "where turma = :turma and turno = :turno and ano = :ano and diatempo in (")
                       + lista + u')',
                   v))
        return c.passaErro(erro);
    // The number of rows touched is not examined, so codes with no cell, or cells already free,
    // also give true.
    return true;
}

bool limpaAno(const QSqlDatabase &db, int ano, QString *erro)
{
    if (!podeAlterar(erro))
        return false;
    Comando c(db);
    // The rows stay and just lose their lessons, so the boards need no new criaCelulas afterwards.
    if (!c.executa(QStringLiteral("update quadro set professor = null, disciplina = null where ano = :ano"),
                   {{QStringLiteral("ano"), ano}}))
        return c.passaErro(erro);
    return true;
}

// --- the curriculum ------------------------------------------------------------------------

QList<RegrasQuadro::DisciplinaDaGrade> gradeComProfessores(const QSqlDatabase &db, const QString &turma, int ano,
                                                           bool *ok, QString *erro)
{
    QList<RegrasQuadro::DisciplinaDaGrade> r;
    // The teacher comes from a subquery limited to one row, so a subject with several teachers
    // still appears once; a join would repeat it for each of them.
    for (const QVariantMap &l :
         le(db,
            QStringLiteral("select i.Turma, i.Disciplina, (select a.CodProfessor from tprofessorturmas a "
                           "where a.CodTurma = i.Turma and a.CodDisciplina = i.Disciplina and a.ano = :ano "
                           "order by a.CodProfessor limit 1) as professor from titemturma i where i.Turma = :turma "
                           "order by i.Codigo"),
            {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), cod(turma)}}, ok, erro))
        r << RegrasQuadro::DisciplinaDaGrade{l.value(QStringLiteral("Turma")).toString(),
                                             l.value(QStringLiteral("Disciplina")).toString(),
                                             l.value(QStringLiteral("professor")).toString()};
    return r;
}

} // namespace DadosQuadro
