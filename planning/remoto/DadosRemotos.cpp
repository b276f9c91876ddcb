/*
 * Holds the database reads and writes behind the remote-lesson windows: classes, students,
 * deliveries, weekly marks, curricula and internet use. The reads share a pattern: build the SQL
 * together with its bound values, run it through linhas, pass a failure on to the caller and turn
 * the rows into lists or hashes. The two grava functions run all their rows inside one
 * transaction, so a list is committed whole or not at all. Classes are tied to a year through
 * tturmaano. One read, seriesResumo, also writes: it copies the series of each class into the
 * enrolments, which matriculasMonitoradas then filters by.
 */
#include "DadosRemotos.h"

#include "Comando.h"
#include "Numeros.h"
#include "RestricaoProfessor.h"
#include "Transacao.h"

#include <QSet>

namespace DadosRemotos {

namespace {

const QString kAno = QStringLiteral("ano");

// Writes only on failure and accepts a null pointer. A caller can therefore pass one string
// through several reads and test it once at the end; when more than one fails, the last message
// remains.
void passa(const QString &falha, QString *erro)
{
    if (erro && !falha.isEmpty())
        *erro = falha;
}

// The classes of the year as a condition on a class column.
QString turmaDoAno(const QString &coluna)
{
    // Uses "exists" instead of a join, so a class listed twice for the year still comes once. The
    // column name is pasted into the SQL and must be a name fixed in the code, never input; the
    // statement must also bind :ano.
    return QStringLiteral("exists (select 1 from tturmaano ta where ta.turma = ") + coluna
           + QStringLiteral(" and ta.ano = :ano)");
}

} // namespace

QList<Turma> turmasDoAno(const QSqlDatabase &db, int ano, QString *erro)
{
    // Limits the classes to those the current user may see. Its SQL is appended straight after the
    // year condition, so it must be empty or start with its own "and", and its values have to be
    // merged into 'v' along with it.
    const CondicaoSql professor = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tturma.Codigo"));
    Valores v{{kAno, ano}};
    v.insert(professor.valores);
    QString falha;
    const QList<QVariantMap> l = linhas(db,
                                        QStringLiteral("select tturma.Codigo, tturma.Descricao from tturma where ")
                                            + turmaDoAno(QStringLiteral("tturma.Codigo")) + professor.sql
                                            + QStringLiteral(" order by tturma.Descricao, tturma.Codigo"),
                                        v, &falha);
    passa(falha, erro);
    QList<Turma> r;
    for (const QVariantMap &m : l)
        r.append({m.value(QStringLiteral("Codigo")).toString(), m.value(QStringLiteral("Descricao")).toString()});
    return r;
}

QString descricaoTurma(const QSqlDatabase &db, const QString &turma)
{
    Comando c(db);
    // An empty code skips the query; both that and an unknown class give an empty string.
    if (turma.isEmpty()
        || !c.linha(QStringLiteral("select Descricao from tturma where Codigo = :turma"),
                    {{QStringLiteral("turma"), turma}}))
        return {};
    return c.valor(0).toString();
}

// Reads the students through their enrolments, so someone enrolled in two of the classes comes
// once for each, with the class in "Turma". Ties between equal names are broken by code and then
// by enrolment, which keeps the order stable from one read to the next.
QList<QVariantMap> alunos(const QSqlDatabase &db, int ano, const QStringList &turmas, const QStringList &colunas,
                          QString *erro)
{
    // An empty list would produce "in ()", which MySQL rejects, so no query is run.
    if (turmas.isEmpty())
        return {};
    Valores v{{kAno, ano}};
    QString extra;
    for (const QString &c : colunas)
        extra += QStringLiteral(", taluno.") + c;
    QString falha;
    const QList<QVariantMap> r =
        linhas(db,
               QStringLiteral("select tmatricula1.Turma, taluno.Codigo, taluno.Aluno") + extra
                   + QStringLiteral(" from taluno join tmatricula1 on taluno.Codigo = tmatricula1.Aluno "
                                    "where tmatricula1.Ano = :ano and tmatricula1.Turma in (")
                   + ListaIn(QStringLiteral("turma"), turmas, v)
                   + QStringLiteral(") order by taluno.Aluno, taluno.Codigo, tmatricula1.Codigo"),
               v, &falha);
    passa(falha, erro);
    return r;
}

// Students with a row marked 'N' and students with no row at all look the same here: neither is in
// the set.
QSet<QString> recebidos(const QSqlDatabase &db, const QDate &data, const QString &turma, QString *erro)
{
    QString falha;
    const QList<QVariantMap> l = linhas(db,
                                        QStringLiteral("select aluno from distribui where data = :data and "
                                                       "turma = :turma and recebido = 'S'"),
                                        {{QStringLiteral("data"), data}, {QStringLiteral("turma"), turma}}, &falha);
    passa(falha, erro);
    QSet<QString> r;
    for (const QVariantMap &m : l)
        r.insert(m.value(QStringLiteral("aluno")).toString());
    return r;
}

// Saves one row per student within a transaction. Both output pointers are written without a null
// test and must be valid. 'alunoQueFalhou' is filled only when a row fails, not when the
// transaction cannot start or commit, so the caller can tell the cases apart.
bool gravaEntregas(const QSqlDatabase &db, const QDate &data, const QString &turma, const QList<Entrega> &entregas,
                   QString *alunoQueFalhou, QString *erro)
{
    Transacao t(db);
    if (!t.ok()) {
        *erro = t.erro();
        return false;
    }
    // Runs on the transaction's own connection, so that the rows belong to it.
    Comando c(t.db());
    for (const Entrega &e : entregas) {
        // the key (data, turma, aluno) keeps one row: a second save changes it
        if (!c.executa(QStringLiteral("insert into distribui (data, turma, aluno, recebido) values "
                                      "(:data, :turma, :aluno, :recebido) "
                                      "on duplicate key update recebido = values(recebido)"),
                       {{QStringLiteral("data"), data},
                        {QStringLiteral("turma"), turma},
                        {QStringLiteral("aluno"), e.aluno},
                        {QStringLiteral("recebido"), e.recebido ? QStringLiteral("S") : QStringLiteral("N")}})) {
            *alunoQueFalhou = e.nome;
            *erro = c.erro();
            return false;
        }
    }
    if (!t.commit()) {
        *erro = t.erro();
        return false;
    }
    return true;
}

// Counts the received deliveries per student and day, both end dates included. A student marked as
// received in two classes on the same day has 2 for that day; a day without deliveries has no
// entry.
QHash<QString, QHash<QDate, int>> entregasPorDia(const QSqlDatabase &db, const QStringList &alunos, const QDate &de,
                                                 const QDate &ate, QString *erro)
{
    QHash<QString, QHash<QDate, int>> r;
    // A range with a missing end is not read as open; it gives an empty result, and so does an
    // empty list of students.
    if (alunos.isEmpty() || !de.isValid() || !ate.isValid())
        return r;
    Valores v{{QStringLiteral("de"), de}, {QStringLiteral("ate"), ate}};
    QString falha;
    const QList<QVariantMap> l =
        linhas(db,
               QStringLiteral("select aluno, data, count(*) as total from distribui where recebido = 'S' and "
                              "data >= :de and data <= :ate and aluno in (")
                   + ListaIn(QStringLiteral("aluno"), QSet<QString>(alunos.begin(), alunos.end()).values(), v)
                   + QStringLiteral(") group by aluno, data"),
               v, &falha);
    passa(falha, erro);
    for (const QVariantMap &m : l)
        r[m.value(QStringLiteral("aluno")).toString()][m.value(QStringLiteral("data")).toDate()] =
            m.value(QStringLiteral("total")).toInt();
    return r;
}

// Gives the marks in hundredths by student and Monday. It builds a small table of the weeks, joins
// it with the enrolments and the marks, picks one row per student and week, and finally drops the
// marks that are not above zero.
QHash<QString, QHash<QDate, int>> notasSemanais(const QSqlDatabase &db, int ano, const QString &disciplina,
                                                const QStringList &turmas, const QList<QDate> &segundas, QString *erro)
{
    QHash<QString, QHash<QDate, int>> r;
    // Each of the three is needed to form the query, and without one of them there can be no
    // marks.
    if (disciplina.isEmpty() || turmas.isEmpty() || segundas.isEmpty())
        return r;
    Valores v{{kAno, ano}, {QStringLiteral("disciplina"), disciplina}};
    // the weeks as a table, so that each student's marks are found by the whole key of the
    // index (year, week, subject, student): the reads follow the students printed, not the school
    QStringList semanas;
    for (int i = 0; i < segundas.size(); ++i) {
        const QString nome = QStringLiteral("semana%1").arg(i);
        // Two weeks give "select cast(:semana0 as date) as semana union all select cast(:semana1
        // as date) as semana". The cast gives the bound value a date type, so that it compares
        // with p.semana as a date.
        semanas << QStringLiteral("select cast(:") + nome + QStringLiteral(" as date) as semana");
        v.insert(nome, segundas[i]);
    }
    QString falha;
    const QList<QVariantMap> l =
        linhas(db,
               QStringLiteral("select p.id, p.aluno, p.semana, p.nota from tmatricula1 m join (")
                   + semanas.join(QStringLiteral(" union all "))
                   + QStringLiteral(") w join taproveita p on p.ano = :ano and p.semana = w.semana and "
                                    "p.disciplina = :disciplina and p.aluno = m.Aluno "
                                    "where m.Ano = :ano and m.Turma in (")
                   + ListaIn(QStringLiteral("turma"), turmas, v) + u')',
               v, &falha);
    passa(falha, erro);
    // of two rows of a student's week the first kept decides (a student enrolled twice comes twice)
    QHash<std::pair<QString, QDate>, std::pair<qint64, QVariant>> primeiras;
    for (const QVariantMap &m : l) {
        const std::pair<QString, QDate> chave{m.value(QStringLiteral("aluno")).toString(),
                                              m.value(QStringLiteral("semana")).toDate()};
        const qint64 id = m.value(QStringLiteral("id")).toLongLong();
        const auto it = primeiras.constFind(chave);
        // The query has no order, so the lowest id decides, whatever order the rows arrive in: of
        // ids 40 and 12, 12 stays. The repeated row of a student enrolled twice has the same id
        // and changes nothing.
        if (it == primeiras.cend() || id < it->first)
            primeiras.insert(chave, {id, m.value(QStringLiteral("nota"))});
    }
    for (auto it = primeiras.cbegin(); it != primeiras.cend(); ++it) {
        const auto nota = Numeros::centesimos(it->second);
        // The test comes after the choice of the row. If id 12 holds 0 and id 40 holds 8, the week
        // has no mark, since id 12 was already chosen. Null and zero are both left out, so they do
        // not enter an average either.
        if (nota && *nota > 0)
            r[it.key().first][it.key().second] = int(*nota);
    }
    return r;
}

// Returns those of the given classes that have curriculum lines: of any subject when 'disciplina'
// is empty, otherwise of that subject. A class absent from the result lacks them, or the read
// failed, so 'erro' has to be looked at too.
QSet<QString> turmasComGrade(const QSqlDatabase &db, const QStringList &turmas, const QString &disciplina,
                             QString *erro)
{
    QSet<QString> r;
    if (turmas.isEmpty())
        return r;
    Valores v;
    QString sql = QStringLiteral("select distinct Turma from titemturma where Turma in (")
                  + ListaIn(QStringLiteral("turma"), turmas, v) + u')';
    // The condition and its value are added together; a placeholder without a value, or the
    // reverse, would break the statement.
    if (!disciplina.isEmpty()) {
        sql += QStringLiteral(" and Disciplina = :disciplina");
        v.insert(QStringLiteral("disciplina"), disciplina);
    }
    QString falha;
    for (const QVariantMap &m : linhas(db, sql, v, &falha))
        r.insert(m.value(QStringLiteral("Turma")).toString());
    passa(falha, erro);
    return r;
}

// Lists one entry per enrolment in the class, joining columns of the student with the enrolment's
// modality. The entry carries both keys because gravaUsoInternet writes back to both tables.
QList<UsoInternet> usoInternet(const QSqlDatabase &db, const QString &turma, int ano, QString *erro)
{
    QString falha;
    const QList<QVariantMap> l = linhas(
        db,
        QStringLiteral("select tmatricula1.Codigo as matricula, taluno.Codigo, taluno.Aluno, taluno.Telefone, "
                       "taluno.semapoio, taluno.tipointernet, taluno.teccomputador, taluno.teccelular, "
                       "tmatricula1.modalidade from taluno join tmatricula1 on taluno.Codigo = tmatricula1.Aluno "
                       "where tmatricula1.Turma = :turma and tmatricula1.Ano = :ano "
                       "order by taluno.Aluno, taluno.Codigo, tmatricula1.Codigo"),
        {{QStringLiteral("turma"), turma}, {kAno, ano}}, &falha);
    passa(falha, erro);
    QList<UsoInternet> r;
    for (const QVariantMap &m : l) {
        UsoInternet u;
        u.matricula = m.value(QStringLiteral("matricula")).toInt();
        u.aluno = m.value(QStringLiteral("Codigo")).toString();
        u.nome = m.value(QStringLiteral("Aluno")).toString();
        // The editable columns stay QVariant, so a null read here can be written back as null
        // instead of turning into an empty text or 0.
        u.teccomputador = m.value(QStringLiteral("teccomputador"));
        u.tipointernet = m.value(QStringLiteral("tipointernet"));
        u.semapoio = m.value(QStringLiteral("semapoio"));
        u.teccelular = m.value(QStringLiteral("teccelular"));
        u.telefone = m.value(QStringLiteral("Telefone"));
        u.modalidade = m.value(QStringLiteral("modalidade"));
        r << u;
    }
    return r;
}

// Stores each entry in two steps, the student by code and the modality by enrolment, all in one
// transaction. The output pointers must be valid, as in gravaEntregas. If a student appears twice,
// the later entry's student values stand, while each enrolment keeps its own modality.
bool gravaUsoInternet(const QSqlDatabase &db, const QList<UsoInternet> &linhas, QString *alunoQueFalhou, QString *erro)
{
    Transacao t(db);
    if (!t.ok()) {
        *erro = t.erro();
        return false;
    }
    Comando c(t.db());
    for (const UsoInternet &u : linhas) {
        // The second update runs only if the first succeeded, so c.erro() still holds the message
        // of the statement that failed.
        const bool ok =
            c.executa(QStringLiteral("update taluno set semapoio = :semapoio, tipointernet = :tipointernet, "
                                     "teccomputador = :teccomputador, teccelular = :teccelular, Telefone = :telefone "
                                     "where Codigo = :aluno"),
                      {{QStringLiteral("semapoio"), u.semapoio},
                       {QStringLiteral("tipointernet"), u.tipointernet},
                       {QStringLiteral("teccomputador"), u.teccomputador},
                       {QStringLiteral("teccelular"), u.teccelular},
                       {QStringLiteral("telefone"), u.telefone},
                       {QStringLiteral("aluno"), u.aluno}})
            && c.executa(QStringLiteral("update tmatricula1 set modalidade = :modalidade where Codigo = :matricula"),
                         {{QStringLiteral("modalidade"), u.modalidade}, {QStringLiteral("matricula"), u.matricula}});
        if (!ok) {
            *alunoQueFalhou = u.nome;
            *erro = c.erro();
            return false;
        }
    }
    // Until this succeeds nothing is permanent, so a failed commit is reported like a failed row,
    // but without a student's name.
    if (!t.commit()) {
        *erro = t.erro();
        return false;
    }
    return true;
}

// Lists the classes of the year, of one series or of all when 'serie' is empty. A failed read is
// not reported and looks like an empty list.
QList<LinhaResumo> turmasResumo(const QSqlDatabase &db, int ano, const QString &serie)
{
    Valores v{{kAno, ano}};
    QString sql =
        QStringLiteral("select Codigo, Descricao, Serie1 from tturma where ") + turmaDoAno(QStringLiteral("Codigo"));
    if (!serie.isEmpty()) {
        sql += QStringLiteral(" and Serie = :serie");
        v.insert(QStringLiteral("serie"), serie);
    }
    QList<LinhaResumo> r;
    for (const QVariantMap &m : linhas(db, sql + QStringLiteral(" order by Descricao, Codigo"), v))
        r.append({m.value(QStringLiteral("Codigo")).toString(), m.value(QStringLiteral("Serie1")).toString(),
                  m.value(QStringLiteral("Descricao")).toString()});
    return r;
}

// Lists the distinct series of the year's classes, then updates the enrolments of that year. A
// caller that only wants the list still causes the write.
QList<LinhaResumo> seriesResumo(const QSqlDatabase &db, int ano)
{
    QList<LinhaResumo> r;
    const Valores v{{kAno, ano}};
    const QList<QVariantMap> l = linhas(
        db,
        QStringLiteral("select s.Serie as codigo, (select tserie.Serie from tserie where tserie.Codigo = s.Serie "
                       "limit 1) as nome from (select distinct Serie from tturma where ")
            + turmaDoAno(QStringLiteral("tturma.Codigo")) + QStringLiteral(") s order by s.Serie"),
        v);
    for (const QVariantMap &m : l) {
        const QVariant nome = m.value(QStringLiteral("nome"));
        // a series without a name in the register shows neither label
        r.append({m.value(QStringLiteral("codigo")).toString(), nome.toString(),
                  nome.isNull() ? QString() : QStringLiteral("-")});
    }
    Comando c(db);
    // Copies the current series of each class into its enrolments. matriculasMonitoradas filters
    // by m.Serie, so after a class changes series its enrolments are counted under the new one
    // only once this has run.
    c.executa(QStringLiteral("update tmatricula1 m join tturma t on t.Codigo = m.Turma set m.Serie = t.Serie "
                             "where m.Ano = :ano"),
              v);
    return r;
}

// Returns one record per enrolment in the year's classes, with the student's data and the number
// of deliveries received. The values are only gathered here; nothing is classified.
QList<RegrasRemotas::Matricula> matriculasMonitoradas(const QSqlDatabase &db, int ano, const QString &serie,
                                                      const QDate &de, const QDate &ate, QString *erro)
{
    Valores v{{kAno, ano}, {QStringLiteral("ate"), ate}};
    QString periodo = QStringLiteral("data <= :ate and recebido = 'S'");
    // Without a valid start date the count has no lower limit and takes in everything up to 'ate'.
    if (de.isValid()) {
        periodo += QStringLiteral(" and data >= :de");
        v.insert(QStringLiteral("de"), de);
    }
    // Both left joins keep enrolments that lack a student record or deliveries. The period is
    // tested inside the grouped subquery; tested in the outer "where", it would drop the students
    // who received nothing. For them coalesce turns the missing total into 0.
    QString sql = QStringLiteral("select m.Turma, m.Serie, m.Aluno, a.Codigo as registro, a.tipointernet, a.semapoio, "
                                 "a.datamatricula, ")
                  + turmaDoAno(QStringLiteral("a.Turma"))
                  + QStringLiteral(" as atual, coalesce(d.total, 0) as entregas from tmatricula1 m "
                                   "left join taluno a on a.Codigo = m.Aluno "
                                   "left join (select aluno, count(*) as total from distribui where ")
                  + periodo + QStringLiteral(" group by aluno) d on d.aluno = m.Aluno where m.Ano = :ano and ")
                  + turmaDoAno(QStringLiteral("m.Turma"));
    if (!serie.isEmpty()) {
        sql += QStringLiteral(" and m.Serie = :serie");
        v.insert(QStringLiteral("serie"), serie);
    }
    QString falha;
    const QList<QVariantMap> l = linhas(db, sql, v, &falha);
    passa(falha, erro);
    QList<RegrasRemotas::Matricula> r;
    r.reserve(l.size());
    for (const QVariantMap &m : l) {
        RegrasRemotas::Matricula x;
        x.turma = m.value(QStringLiteral("Turma")).toString();
        x.serie = m.value(QStringLiteral("Serie")).toString();
        x.aluno = m.value(QStringLiteral("Aluno")).toString();
        // a.Codigo is null only when the join found no student, so this tells a missing record
        // from one whose columns are empty.
        x.temAluno = !m.value(QStringLiteral("registro")).isNull();
        x.tipointernet = m.value(QStringLiteral("tipointernet")).toString();
        x.semapoio = m.value(QStringLiteral("semapoio")).toString();
        x.datamatricula = m.value(QStringLiteral("datamatricula")).toDate();
        // Looks at the class in the student's own record, which can differ from the class of this
        // enrolment.
        x.turmaAtualDoAno = m.value(QStringLiteral("atual")).toInt() != 0;
        x.entregas = m.value(QStringLiteral("entregas")).toInt();
        r << x;
    }
    return r;
}

// Returns the rows as read, one per enrolment in the class. The deliveries are counted per student
// and not per class, so those received in another class count as well. Both dates are part of the
// condition here; there is no open start as in matriculasMonitoradas.
QList<QVariantMap> alunosMonitorados(const QSqlDatabase &db, int ano, const QString &turma, const QDate &de,
                                     const QDate &ate, QString *erro)
{
    QString falha;
    QList<QVariantMap> r = linhas(
        db,
        QStringLiteral("select taluno.Codigo as codigo, taluno.Aluno as aluno, taluno.datamatricula, "
                       "taluno.teccomputador, taluno.teccelular, taluno.semapoio, taluno.tipointernet, "
                       "(select count(*) from distribui d where d.aluno = taluno.Codigo and d.recebido = 'S' and "
                       "d.data >= :de and d.data <= :ate) as recebido "
                       "from taluno join tmatricula1 on taluno.Codigo = tmatricula1.Aluno "
                       "where tmatricula1.Turma = :turma and tmatricula1.Ano = :ano "
                       "order by taluno.Aluno, taluno.Codigo, tmatricula1.Codigo"),
        {{QStringLiteral("de"), de}, {QStringLiteral("ate"), ate}, {QStringLiteral("turma"), turma}, {kAno, ano}},
        &falha);
    passa(falha, erro);
    return r;
}

// Takes the date from the first tempresa row by code. Without a row, or with a null date in it,
// the result is an invalid date, which matriculasMonitoradas treats as no lower limit.
QDate inicioDistribuicao(const QSqlDatabase &db)
{
    Comando c(db);
    if (!c.linha(QStringLiteral("select dtdistribui from tempresa order by Codigo limit 1")))
        return {};
    return c.valor(0).toDate();
}

} // namespace DadosRemotos
