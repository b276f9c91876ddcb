/*
 * Keeps the roll call in two tables: tcontchamada holds the lesson days of a class and subject,
 * chamada a student's marks and remark for such a day. A chamada row without marks and remark
 * means the same as no row, so it is deleted rather than kept. Before the roll call is written,
 * the teacher's reach for the class is checked; the listings that take a restriction append it to
 * their SQL instead. Marks are normalized on reading and on writing. Writes of several statements
 * share one transaction, which an early return leaves uncommitted.
 */
#include "DadosChamada.h"

#include "Banco.h"
#include "Comando.h"
#include "Transacao.h"

#include <QSqlQuery>

namespace DadosChamada {

namespace {

// Widths of the columns that the roll call cuts before writing.
constexpr int LarguraAluno = 100;
constexpr int LarguraObservacao = 200;
// Lesson days written by one statement.
constexpr int DiasPorComando = 500;

// The order matters: leConteudo reads these columns by position with Observacao right after them,
// and insere lists :ch1 to :ch5 in the same order.
const QString kColunasMarcas = QStringLiteral("Ch1, Ch2, Ch3, Ch4, Ch5");

// The condition of a teacher's reach, with its values.
void anexa(QString &sql, Valores &valores, const CondicaoSql &c)
{
    // The condition brings its own leading "and", so the SQL before it must already have a where
    // clause; umaAula starts from "where 1 = 1" for that reason.
    sql += c.sql;
    valores.insert(c.valores);
}

// A bound null equals nothing in SQL, so an empty code matches no row at all.
QVariant textoOuNulo(const QString &s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

// The teacher's reach for the class and subject; the message in *erro when out of reach.
bool alcancada(const QSqlDatabase &db, const RestricaoProfessor &r, const QString &turma, const QString &disciplina,
               QString *erro)
{
    // ok tells two refusals apart: when the check itself failed, the database's message is passed
    // on; when it ran and said no, the fixed message about the missing assignment is used.
    bool ok = true;
    QString e;
    if (r.alcanca(db, turma, disciplina, &ok, &e))
        return true;
    if (erro)
        *erro = ok ? MensagemSemAtribuicao() : e;
    return false;
}

// Marks and remark of a row read with the columns Ch1..Ch5, Observacao from `primeira` on.
void leConteudo(const Comando &c, int primeira, LinhaChamada &l)
{
    // With primeira = 2 the marks come from columns 2 to 6 and the remark from column 7.
    for (int i = 0; i < MarcasChamada::Periodos; ++i)
        l.ch[i] = MarcasChamada::normaliza(c.valor(primeira + i));
    l.observacao = c.valor(primeira + MarcasChamada::Periodos).toString();
}

// The row as the store writes it: stored marks, copies cut to their columns.
LinhaChamada normalizada(const LinhaChamada &l)
{
    // grava compares this form with the stored row. A remark of 230 characters is stored as its
    // first 200, so it has to be cut before the comparison to be found equal.
    LinhaChamada n = l;
    for (int i = 0; i < MarcasChamada::Periodos; ++i)
        n.ch[i] = MarcasChamada::normaliza(l.ch[i]);
    n.observacao = l.observacao.left(LarguraObservacao);
    n.aluno = l.aluno.left(LarguraAluno);
    return n;
}

// Two rows hold the same for the roll call: a row not stored holds no mark and no remark.
bool equivalentes(const LinhaChamada &a, const LinhaChamada &b)
{
    // va and vb mean that the row has nothing to keep. If either is true the rows match only when
    // both are, so a stored row with blank marks and remark equals one that was never stored.
    // mesmoConteudo decides only between two rows with content.
    const bool va = !a.gravada || a.vazia(), vb = !b.gravada || b.vazia();
    if (va || vb)
        return va && vb;
    return a.mesmoConteudo(b);
}

Valores valoresChave(const LinhaChamada &l)
{
    // The names must match the placeholders in kOndeChave. insere uses them too, which is why
    // :aluno is the student's code there and the name goes in as :nome.
    return {{QStringLiteral("data"), l.data},
            {QStringLiteral("turma"), l.turma},
            {QStringLiteral("disciplina"), l.disciplina},
            {QStringLiteral("aluno"), l.codAluno}};
}

const QString kOndeChave =
    QStringLiteral(" where Data = :data and Turma = :turma and Disciplina = :disciplina and CodAluno = :aluno");

// The stored row of the key of `l` (locked until the transaction ends with paraAtualizar).
LinhaChamada armazenada(Comando &c, const LinhaChamada &l, bool paraAtualizar)
{
    // The result carries the key even when no row is found, and gravada is set only when one is. A
    // failed read looks like a missing row, so callers must look at c.ok() to tell them apart.
    LinhaChamada r;
    r.data = l.data;
    r.turma = l.turma;
    r.disciplina = l.disciplina;
    r.codAluno = l.codAluno;
    if (c.linha(QStringLiteral("select Aluno, ChamadaN, ") + kColunasMarcas
                    + QStringLiteral(", Observacao from chamada") + kOndeChave
                    + (paraAtualizar ? QStringLiteral(" for update") : QString()),
                valoresChave(l))) {
        r.gravada = true;
        r.aluno = c.valor(0).toString();
        r.chamadaN = c.valor(1);
        leConteudo(c, 2, r);
    }
    return r;
}

// Inserts the row; an existing row of its key is updated (`atualiza`) or left as it is.
bool insere(Comando &c, const LinhaChamada &l, bool atualiza)
{
    Valores v = valoresChave(l);
    v.insert(QStringLiteral("nome"), l.aluno);
    v.insert(QStringLiteral("obs"), l.observacao);
    // A missing ChamadaN is written as a null of integer type; toInt() alone would turn it into 0.
    v.insert(QStringLiteral("numero"),
             l.chamadaN.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(l.chamadaN.toInt()));
    for (int i = 0; i < MarcasChamada::Periodos; ++i)
        v.insert(QStringLiteral("ch%1").arg(i + 1), l.ch[i]);
    // values(X) is the value the insert tried to write, so with atualiza an existing row takes all
    // the new contents. "Data = Data" changes nothing, and the count of affected rows then lets
    // grava tell a fresh insert from a row that was already there.
    return c.executa(
        QStringLiteral("insert into chamada (Data, Turma, Disciplina, CodAluno, Aluno, Observacao, ") + kColunasMarcas
            + QStringLiteral(", ChamadaN) values (:data, :turma, :disciplina, :aluno, :nome, :obs, :ch1, :ch2, :ch3, "
                             ":ch4, :ch5, :numero) on duplicate key update ")
            + (atualiza ? QStringLiteral("Aluno = values(Aluno), Observacao = values(Observacao), Ch1 = values(Ch1), "
                                         "Ch2 = values(Ch2), Ch3 = values(Ch3), Ch4 = values(Ch4), Ch5 = values(Ch5), "
                                         "ChamadaN = values(ChamadaN)")
                        : QStringLiteral("Data = Data")),
        v);
}

// Takes the first or the last row of a single order: descending on all three columns is the exact
// reverse of the ascending query, so both ends stay consistent when a day has several classes or
// subjects. No row and a failed query both give nullopt.
std::optional<AulaChamada> umaAula(const QSqlDatabase &db, const RestricaoProfessor &r, bool ultima)
{
    QString sql = QStringLiteral("select Data, Turma, Disciplina from tcontchamada where 1 = 1");
    Valores v;
    anexa(sql, v, r.disciplina(QStringLiteral("Disciplina"), QStringLiteral("Turma")));
    sql += ultima ? QStringLiteral(" order by Data desc, Turma desc, Disciplina desc limit 1")
                  : QStringLiteral(" order by Data, Turma, Disciplina limit 1");
    Comando c(db);
    if (!c.linha(sql, v))
        return std::nullopt;
    return AulaChamada{c.valor(0).toDate(), c.valor(1).toString(), c.valor(2).toString()};
}

} // namespace

QString MensagemSemAtribuicao() { return QStringLiteral("Professor não está cadastrado nesta turma!"); }

// --- lesson days -----------------------------------------------------------------------

QList<LinhaChamada> montaChamada(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                                 const QDate &de, const QDate &ate, const RestricaoProfessor &r, bool *ok,
                                 QString *erro, bool registraAulas)
{
    *ok = false;
    // ok must point to a bool, since it is written without a null test. It stays false except on
    // the two paths that end with a result, the empty range and the finished list.
    if (!alcancada(db, r, turma, disciplina, erro))
        return {};
    // A missing or reversed range counts as an empty roll call, not as an error, and registers no
    // lesson day.
    if (!de.isValid() || !ate.isValid() || de > ate) {
        *ok = true;
        return {};
    }

    // the lesson days, a few hundred to a statement
    if (registraAulas) {
        // The lesson days are committed before the roll call is read, so they stay registered even
        // if one of the later queries fails.
        Transacao t(db);
        if (!t.ok()) {
            if (erro)
                *erro = t.erro();
            return {};
        }
        Comando c(t.db());
        // A batch runs from inicio to inicio + 499, so 1200 days make statements of 500, 500 and
        // 200 rows. Every calendar day of the range is registered, weekends included, and "Data =
        // Data" lets days that exist already pass without a duplicate-key error.
        for (QDate inicio = de; inicio <= ate; inicio = inicio.addDays(DiasPorComando)) {
            const QDate fim = qMin(ate, inicio.addDays(DiasPorComando - 1));
            QStringList linhas;
            Valores v{{QStringLiteral("turma"), turma}, {QStringLiteral("disciplina"), disciplina}};
            int n = 0;
            for (QDate d = inicio; d <= fim; d = d.addDays(1), ++n) {
                linhas << QStringLiteral("(:d%1, :turma, :disciplina)").arg(n);
                v.insert(QStringLiteral("d%1").arg(n), d);
            }
            if (!c.executa(QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ")
                               + linhas.join(QStringLiteral(", "))
                               + QStringLiteral(" on duplicate key update Data = Data"),
                           v))
                return c.passaErro(erro), QList<LinhaChamada>();
        }
        if (!t.commit()) {
            if (erro)
                *erro = t.erro();
            return {};
        }
    }

    QList<MatriculaChamada> matriculas;
    QHash<QString, QDate> transferencias;
    if (!matriculasDaTurma(db, ano, turma, &matriculas, &transferencias, erro))
        return {};

    Comando c(db);
    // the stored rows of the range
    QList<LinhaChamada> gravadas;
    // The rows are chosen by class, subject and date but not by enrolment, so those of students
    // who are no longer in matriculas are read as well. monta receives both lists.
    if (!c.executa(QStringLiteral("select Data, CodAluno, ") + kColunasMarcas
                       + QStringLiteral(", Observacao from chamada where Turma = :turma and Disciplina = :disciplina "
                                        "and Data >= :de and Data <= :ate"),
                   {{QStringLiteral("turma"), turma},
                    {QStringLiteral("disciplina"), disciplina},
                    {QStringLiteral("de"), de},
                    {QStringLiteral("ate"), ate}}))
        return c.passaErro(erro), QList<LinhaChamada>();
    while (c.proxima()) {
        LinhaChamada l;
        l.data = c.valor(0).toDate();
        l.codAluno = c.valor(1).toString();
        leConteudo(c, 2, l);
        l.gravada = true;
        gravadas << l;
    }

    *ok = true;
    return RegrasChamada::monta(turma, disciplina, de, ate, matriculas, transferencias, gravadas);
}

// The marks and the lesson day go in one transaction, so neither can be left without the other.
// The && skips the second delete when the first one failed, and c.ok() then covers both.
bool apagaAula(const QSqlDatabase &db, const AulaChamada &aula, const RestricaoProfessor &r, QString *erro)
{
    if (!alcancada(db, r, aula.turma, aula.disciplina, erro))
        return false;
    Transacao t(db);
    if (!t.ok()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    const Valores v{{QStringLiteral("data"), aula.data},
                    {QStringLiteral("turma"), aula.turma},
                    {QStringLiteral("disciplina"), aula.disciplina}};
    Comando c(t.db());
    c.executa(QStringLiteral("delete from chamada where Data = :data and Turma = :turma and Disciplina = :disciplina"),
              v)
        && c.executa(QStringLiteral("delete from tcontchamada where Data = :data and Turma = :turma and "
                                    "Disciplina = :disciplina"),
                     v);
    if (!c.ok())
        return c.passaErro(erro);
    if (!t.commit()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    return true;
}

bool existeAula(const QSqlDatabase &db, const AulaChamada &aula)
{
    // A failed query gives false too, the same as a day that is not registered.
    Comando c(db);
    return c.linha(QStringLiteral("select 1 from tcontchamada where Data = :data and Turma = :turma and "
                                  "Disciplina = :disciplina"),
                   {{QStringLiteral("data"), aula.data},
                    {QStringLiteral("turma"), aula.turma},
                    {QStringLiteral("disciplina"), aula.disciplina}});
}

std::optional<AulaChamada> primeiraAula(const QSqlDatabase &db, const RestricaoProfessor &r)
{
    return umaAula(db, r, false);
}

std::optional<AulaChamada> ultimaAula(const QSqlDatabase &db, const RestricaoProfessor &r)
{
    return umaAula(db, r, true);
}

// Appends to both containers without clearing them, so callers pass them empty. A student with two
// enrolments in the class comes twice; geraChamadas drops the repeats itself. Only a failed
// enrolment query makes the result false.
bool matriculasDaTurma(const QSqlDatabase &db, int ano, const QString &turma, QList<MatriculaChamada> *matriculas,
                       QHash<QString, QDate> *transferencias, QString *erro)
{
    Comando c(db);
    if (!c.executa(QStringLiteral("select Aluno, Aluno1, ChamadaN from tmatricula1 where Ano = :ano and Turma = :turma "
                                  "order by Aluno1, Codigo"),
                   {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}}))
        return c.passaErro(erro);
    while (c.proxima())
        *matriculas << MatriculaChamada{c.valor(0).toString(), c.valor(1).toString(), c.valor(2)};

    // their transfer records of the year; when they cannot be read every student is listed
    Comando t(db);
    // Transfers are looked up by student and year, whatever class they were filed for. A student
    // without one gets no entry in the hash.
    if (t.executa(QStringLiteral("select t.Aluno, t.DataAte from ttransferencia t where t.Ano = :ano and t.Aluno in "
                                 "(select m.Aluno from tmatricula1 m where m.Ano = :ano and m.Turma = :turma)"),
                  {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}}))
        while (t.proxima())
            transferencias->insert(t.valor(0).toString(), t.valor(1).toDate());
    return true;
}

// --- bulk generation -------------------------------------------------------------------

ResultadoGeracao geraChamadas(const QSqlDatabase &db, const PedidoGeracao &p, const RestricaoProfessor &r,
                              const Progresso &progresso, const Interrupcao &parar)
{
    using RegrasChamada::marcaGerada;
    // registros and ok are filled in only after the commit. disciplinas is filled earlier, so it
    // may already list subjects when a run fails or is interrupted.
    ResultadoGeracao res;
    // Without a subject only the class is checked here; the query below then narrows the subjects
    // to those the teacher reaches.
    if (!(p.disciplina.isEmpty() ? alcancada(db, r, p.turma, {}, &res.erro)
                                 : alcancada(db, r, p.turma, p.disciplina, &res.erro)))
        return res;

    // the subjects: the curriculum rows of the class, in their order
    {
        QString sql = QStringLiteral("select Disciplina from titemturma where Turma = :turma");
        Valores v{{QStringLiteral("turma"), p.turma}};
        if (!p.disciplina.isEmpty()) {
            sql += QStringLiteral(" and Disciplina = :disciplina");
            v.insert(QStringLiteral("disciplina"), p.disciplina);
        } else {
            anexa(sql, v, r.disciplina(QStringLiteral("Disciplina"), QStringLiteral("Turma")));
        }
        // Grouping gives each subject once, and min(Codigo) places it by its first curriculum row:
        // rows 10 MAT, 11 POR and 14 MAT give MAT, POR.
        sql += QStringLiteral(" group by Disciplina order by min(Codigo)");
        Comando c(db);
        if (!c.executa(sql, v))
            return c.passaErro(&res.erro), res;
        while (c.proxima())
            res.disciplinas << c.valor(0).toString();
    }

    QList<MatriculaChamada> matriculas;
    QHash<QString, QDate> transferencias;
    if (!matriculasDaTurma(db, p.ano, p.turma, &matriculas, &transferencias, &res.erro))
        return res;
    QStringList alunos; // each student once
    for (const MatriculaChamada &m : std::as_const(matriculas))
        if (!alunos.contains(m.aluno))
            alunos << m.aluno;

    // what each ticked period becomes, by what it holds: "F", empty, another mark
    const QString rF = marcaGerada(QStringLiteral("F"), p.acao, p.naoSobrescreve);
    // All marks other than "F" and empty are treated alike, so "P" represents them and three calls
    // settle the rule for the whole run.
    const QString rE = marcaGerada(QString(), p.acao, p.naoSobrescreve);
    const QString rO = marcaGerada(QStringLiteral("P"), p.acao, p.naoSobrescreve);
    bool algumPeriodo = false;
    for (bool t : p.periodos)
        algumPeriodo = algumPeriodo || t;
    // With no ticked period or no action, the run still registers the lesson days and removes
    // empty rows, but applies no rule to the marks.
    const bool aplica = algumPeriodo && p.acao != RegrasChamada::AcaoLote::Nenhuma;
    // the rule writes an absence where nothing is stored: every listed student gets a row
    const bool criaLinhas = aplica && !rE.isEmpty();
    QStringList atribuicoes;
    // Builds one assignment per column. A ticked second period gives "Ch2 = case <mark of Ch2>
    // when 'F' then :rF when '' then :rE else :rO end"; an unticked one is written back as the
    // mark sqlMarca reads in it. Each assignment depends on its own column only, so their order
    // does not matter.
    for (int i = 0; i < MarcasChamada::Periodos; ++i) {
        const QString col = QStringLiteral("Ch%1").arg(i + 1);
        const QString atual = MarcasChamada::sqlMarca(col);
        atribuicoes << (aplica && p.periodos[i]
                            ? QStringLiteral("%1 = case %2 when 'F' then :rF when '' then :rE else :rO end").arg(col, atual)
                            : QStringLiteral("%1 = %2").arg(col, atual));
    }
    const Valores regra{{QStringLiteral("rF"), rF}, {QStringLiteral("rE"), rE}, {QStringLiteral("rO"), rO}};

    const QList<QDate> dias = RegrasChamada::diasDeAula(p.de, p.ate, p.excetoSabado, p.excetoDomingo);
    // The transaction spans all the days: an error on day 20 also undoes days 1 to 19.
    Transacao t(db);
    if (!t.ok()) {
        res.erro = t.erro();
        return res;
    }
    Comando c(t.db());
    int registros = 0;
    for (int k = 0; k < dias.size(); ++k) {
        // The stop is asked for once per day, so a day in progress is finished before the run
        // gives up.
        if (interrompe(parar)) {
            // the run is one transaction: what it wrote goes with it
            res.interrompida = true;
            return res;
        }
        const QDate d = dias[k];
        informa(progresso, QStringLiteral("Gerando a chamada de %1").arg(d.toString(QStringLiteral("dd/MM/yyyy"))), k,
                int(dias.size()));
        // Without subjects the insert would have no rows to list and would be invalid SQL, so the
        // loop goes on for the progress messages alone.
        if (res.disciplinas.isEmpty())
            continue;
        // the lesson days
        {
            // All rows share :data and :turma; only the subject varies, as :s0, :s1 and so on.
            // This comes before the students are filtered, so a day with nobody listed is still
            // registered as a lesson day.
            Valores v{{QStringLiteral("data"), d}, {QStringLiteral("turma"), p.turma}};
            QStringList linhas;
            for (int i = 0; i < res.disciplinas.size(); ++i) {
                linhas << QStringLiteral("(:data, :turma, :s%1)").arg(i);
                v.insert(QStringLiteral("s%1").arg(i), res.disciplinas[i]);
            }
            if (!c.executa(QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ")
                               + linhas.join(QStringLiteral(", "))
                               + QStringLiteral(" on duplicate key update Data = Data"),
                           v))
                return c.passaErro(&res.erro), res;
        }
        // Rebuilt for each day, because a transfer date can make a student listed on one day and
        // not on the next. value() gives an invalid date for a student without a transfer.
        QStringList listados;
        for (const QString &a : std::as_const(alunos))
            if (RegrasChamada::listadoNoDia(transferencias.value(a), d))
                listados << a;
        if (listados.isEmpty())
            continue;
        // Counts subjects times listed students, whether or not a row changes: 6 subjects and 30
        // students add 180 for the day.
        registros += int(res.disciplinas.size() * listados.size());

        Valores v = regra;
        v.insert(QStringLiteral("data"), d);
        v.insert(QStringLiteral("turma"), p.turma);
        if (criaLinhas) {
            // new rows hold the absences; stored rows take the rule
            QStringList novas;
            for (int i = 0; i < res.disciplinas.size(); ++i)
                v.insert(QStringLiteral("s%1").arg(i), res.disciplinas[i]);
            for (int j = 0; j < listados.size(); ++j)
                v.insert(QStringLiteral("a%1").arg(j), listados[j]);
            // In a new row the ticked periods get the absence and the others start empty.
            QStringList marcas;
            for (int i = 0; i < MarcasChamada::Periodos; ++i)
                marcas << (p.periodos[i] ? QStringLiteral(":rE") : QStringLiteral("''"));
            const QString resto = marcas.join(QStringLiteral(", "));
            // The tuples reuse the bound codes: 6 subjects and 30 students make 180 tuples out of
            // only 36 subject and student values.
            for (int i = 0; i < res.disciplinas.size(); ++i)
                for (int j = 0; j < listados.size(); ++j)
                    novas << QStringLiteral("(:data, :turma, :s%1, :a%2, %3)").arg(i).arg(j).arg(resto);
            // A row that exists already takes the assignments instead of the tuple's marks, so
            // each period follows the rule by what it held, and the remark, which is not assigned,
            // stays.
            if (!c.executa(QStringLiteral("insert into chamada (Data, Turma, Disciplina, CodAluno, ") + kColunasMarcas
                               + QStringLiteral(") values ") + novas.join(QStringLiteral(", "))
                               + QStringLiteral(" on duplicate key update ") + atribuicoes.join(QStringLiteral(", ")),
                           v))
                return c.passaErro(&res.erro), res;
            // every listed row now holds an absence: none is left empty
            continue;
        }
        // ListaIn gets v as well because the codes in both lists need bound values. The update and
        // the delete share this condition and these values, so they work on the same rows.
        const QString onde = QStringLiteral(" where Data = :data and Turma = :turma and Disciplina in (")
                             + ListaIn(QStringLiteral("s"), res.disciplinas, v) + QStringLiteral(") and CodAluno in (")
                             + ListaIn(QStringLiteral("a"), listados, v) + u')';
        // No row has to be created on this path: an empty period stays empty, so a student without
        // a row needs none.
        if (!c.executa(QStringLiteral("update chamada set ") + atribuicoes.join(QStringLiteral(", ")) + onde, v))
            return c.passaErro(&res.erro), res;
        // Has to come after the update, which may have emptied the last mark of a row. A row with
        // a remark is kept even when all its marks are gone.
        if (!c.executa(QStringLiteral("delete from chamada") + onde
                           + QStringLiteral(" and Ch1 = '' and Ch2 = '' and Ch3 = '' and Ch4 = '' and Ch5 = '' and "
                                            "coalesce(Observacao, '') = ''"),
                       v))
            return c.passaErro(&res.erro), res;
    }
    if (!t.commit()) {
        res.erro = t.erro();
        return res;
    }
    // The loop reported 0 up to size - 1, so this call brings the progress to its full count, and
    // only once the commit has succeeded.
    informa(progresso, QString(), int(dias.size()), int(dias.size()));
    res.registros = registros;
    res.ok = true;
    return res;
}

// --- rows ------------------------------------------------------------------------------

LinhaChamada leLinha(const QSqlDatabase &db, const QDate &data, const QString &turma, const QString &disciplina,
                     const QString &aluno, bool *ok, QString *erro)
{
    // Only the key is filled in, which is all that armazenada needs. The row is read without a
    // lock, so it may change before the user saves; grava therefore compares it again.
    LinhaChamada chave;
    chave.data = data;
    chave.turma = turma;
    chave.disciplina = disciplina;
    chave.codAluno = aluno;
    Comando c(db);
    LinhaChamada r = armazenada(c, chave, false);
    if (ok)
        *ok = c.ok();
    c.passaErro(erro);
    return r;
}

// Saves one row unless somebody changed it since the caller read it: lida is the row as read, and
// the write goes ahead only while the store still matches it. substitui skips that comparison and
// overwrites. The state is Gravada when the store holds the wanted content and Alterada when it
// holds something else, with that row in armazenada; on the other paths erro carries the message.
ResultadoEscrita grava(const QSqlDatabase &db, const LinhaChamada &linha, const LinhaChamada &lida, bool substitui,
                       const RestricaoProfessor &r)
{
    ResultadoEscrita res;
    LinhaChamada nova = normalizada(linha);
    nova.gravada = true; // what the store is to hold
    if (!nova.data.isValid() || nova.turma.isEmpty() || nova.disciplina.isEmpty() || nova.codAluno.isEmpty()) {
        res.erro = QStringLiteral("A linha da chamada não tem data, turma, disciplina ou aluno.");
        return res;
    }
    if (!alcancada(db, r, nova.turma, nova.disciplina, &res.erro))
        return res;

    // nothing was stored when the row was read: insert it, unless a row of the key came meanwhile
    if (!substitui && !lida.gravada) {
        // Nothing was stored and nothing is to be kept, so no statement is needed.
        if (nova.vazia()) {
            res.estado = Escrita::Gravada;
            return res;
        }
        Comando c(db);
        if (!insere(c, nova, false)) {
            res.erro = c.erro();
            return res;
        }
        // One affected row means that the insert took place. If a row of the key arrived in the
        // meantime it was left untouched, and control falls through to the comparison under lock.
        if (c.afetadas() == 1) {
            res.estado = Escrita::Gravada;
            return res;
        }
    }

    // the stored row, held until written, must still be the one read
    Transacao t(db);
    if (!t.ok()) {
        res.erro = t.erro();
        return res;
    }
    Comando c(t.db());
    if (!substitui) {
        // The lock on a row found here lasts until the transaction ends, so another workstation
        // cannot change it between this comparison and the write below.
        const LinhaChamada atual = armazenada(c, nova, true);
        if (!c.ok()) {
            res.erro = c.erro();
            return res;
        }
        // Say the row was read as missing and now holds "F" in Ch1. If nova holds just the same,
        // the work is already done; otherwise the caller gets the stored row back to decide. A
        // stored row that is blank still matches the missing one, and the write goes on.
        if (!equivalentes(atual, lida)) {
            if (equivalentes(atual, nova)) {
                res.estado = Escrita::Gravada; // the other workstation wrote the same
            } else {
                res.estado = Escrita::Alterada;
                res.armazenada = atual;
            }
            return res;
        }
    }
    // A row without content is deleted, in line with equivalentes, where blank and missing are the
    // same; the delete does no harm when there is no such row. insere with atualiza handles both a
    // present row and an absent one.
    const bool escrito = nova.vazia()
                             ? c.executa(QStringLiteral("delete from chamada") + kOndeChave, valoresChave(nova))
                             : insere(c, nova, true);
    if (!escrito) {
        res.erro = c.erro();
        return res;
    }
    if (!t.commit()) {
        res.erro = t.erro();
        return res;
    }
    res.estado = Escrita::Gravada;
    return res;
}

// --- counts ----------------------------------------------------------------------------

QHash<QString, int> faltas(const QSqlDatabase &db, const FiltroFaltas &f, bool *ok, QString *erro)
{
    QHash<QString, int> r;
    // The constant '' takes the place of the subject when the count is not split, so the sum stays
    // at index 2 in both forms.
    QString sql = QStringLiteral("select CodAluno, ")
                  + (f.porDisciplina ? QStringLiteral("Disciplina") : QStringLiteral("''")) + QStringLiteral(", sum(")
                  + MarcasChamada::sqlFaltas()
                  + QStringLiteral(") from chamada where CodAluno in ({lista}) and Data >= ? and Data <= ?");
    // The values are positional. {lista} comes first in the SQL and takes the student codes; the
    // dates, class and subject must join outros in the order in which their question marks appear.
    QVariantList outros{f.de, f.ate};
    if (!f.turma.isEmpty()) {
        sql += QStringLiteral(" and Turma = ?");
        outros << f.turma;
    }
    if (!f.disciplina.isEmpty()) {
        sql += QStringLiteral(" and Disciplina = ?");
        outros << f.disciplina;
    }
    sql += f.porDisciplina ? QStringLiteral(" group by CodAluno, Disciplina") : QStringLiteral(" group by CodAluno");
    QVariantList alunos;
    for (const QString &a : f.alunos) {
        alunos << a;
        // Gives students without any row a count of 0. Per subject this cannot be done, as the
        // subjects are not known beforehand, so there a missing key means that no row was found.
        if (!f.porDisciplina)
            r.insert(a, 0);
    }
    const bool lido = LeEmLotes(
        db, sql, alunos,
        [&](const QSqlQuery &q) {
            // The key is "123" for student 123, or "123/7" for that student in subject 7.
            const QString chave =
                f.porDisciplina ? q.value(0).toString() + u'/' + q.value(1).toString() : q.value(0).toString();
            r[chave] += q.value(2).toInt();
        },
        outros, erro);
    if (ok)
        *ok = lido;
    return r;
}

bool professorTemTurmas(const QSqlDatabase &db, const QString &professor, int ano, bool *ok)
{
    // count returns a row even when nothing matches, so lido is false only for a failed query. An
    // empty professor is bound as null and counts 0.
    Comando c(db);
    const bool lido = c.linha(QStringLiteral("select count(CodProfessor) from tprofessorturmas where CodProfessor = "
                                             ":professor and ano = :ano"),
                              {{QStringLiteral("professor"), textoOuNulo(professor)}, {QStringLiteral("ano"), ano}});
    if (ok)
        *ok = lido;
    return lido && c.valor(0).toInt() > 0;
}

// An empty turma counts the whole year within the teacher's reach. The result is 0 for a failed
// query as well as for no enrolment.
int matriculados(const QSqlDatabase &db, int ano, const QString &turma, const RestricaoProfessor &r)
{
    QString sql = QStringLiteral("select count(Aluno) from tmatricula1 where Ano = :ano");
    Valores v{{QStringLiteral("ano"), ano}};
    if (!turma.isEmpty()) {
        sql += QStringLiteral(" and Turma = :turma");
        v.insert(QStringLiteral("turma"), turma);
    }
    anexa(sql, v, r.turma(QStringLiteral("Turma")));
    Comando c(db);
    return c.linha(sql, v) ? c.valor(0).toInt() : 0;
}

// --- the student roll-call view --------------------------------------------------------

QList<AlunoDoAno> alunosDoAno(const QSqlDatabase &db, int ano, const QString &turma, const RestricaoProfessor &r,
                              bool *ok, QString *erro)
{
    // The rows are enrolments, not students: somebody enrolled in two classes of the year is
    // listed under each of them.
    QList<AlunoDoAno> alunos;
    QString sql = QStringLiteral("select Aluno, Aluno1, Turma, Turma1 from tmatricula1 where Ano = :ano");
    Valores v{{QStringLiteral("ano"), ano}};
    if (!turma.isEmpty()) {
        sql += QStringLiteral(" and Turma = :turma");
        v.insert(QStringLiteral("turma"), turma);
    }
    anexa(sql, v, r.turma(QStringLiteral("Turma")));
    sql += QStringLiteral(" order by Turma1, Aluno1");
    Comando c(db);
    const bool lido = c.executa(sql, v);
    while (lido && c.proxima())
        alunos << AlunoDoAno{c.valor(0).toString(), c.valor(1).toString(), c.valor(2).toString(),
                             c.valor(3).toString()};
    if (ok)
        *ok = lido;
    c.passaErro(erro);
    return alunos;
}

QList<LinhaAluno> linhasDoAluno(const QSqlDatabase &db, const QString &aluno, const QDate &de, const QDate &ate,
                                const QString &turma, const QString &disciplina, const RestricaoProfessor &r, bool *ok,
                                QString *erro)
{
    QList<LinhaAluno> linhas;
    // The left join keeps marks whose subject is missing from tdisciplina; its name then comes out
    // empty. Disciplina is the code in chamada but the name in tdisciplina, so the column needs
    // its table prefix throughout.
    QString sql = QStringLiteral("select c.Data, c.Turma, c.Disciplina, c.CodAluno, c.Aluno, c.ChamadaN, c.Ch1, c.Ch2, "
                                 "c.Ch3, c.Ch4, c.Ch5, c.Observacao, d.Disciplina from chamada c left join tdisciplina "
                                 "d on d.Codigo = c.Disciplina where c.CodAluno = :aluno and c.Data >= :de and "
                                 "c.Data <= :ate");
    Valores v{{QStringLiteral("aluno"), aluno}, {QStringLiteral("de"), de}, {QStringLiteral("ate"), ate}};
    if (!turma.isEmpty()) {
        sql += QStringLiteral(" and c.Turma = :turma");
        v.insert(QStringLiteral("turma"), turma);
    }
    if (!disciplina.isEmpty()) {
        sql += QStringLiteral(" and c.Disciplina = :disciplina");
        v.insert(QStringLiteral("disciplina"), disciplina);
    }
    anexa(sql, v, r.disciplina(QStringLiteral("c.Disciplina"), QStringLiteral("c.Turma")));
    sql += QStringLiteral(" order by c.Data, c.Turma, c.Disciplina");
    Comando c(db);
    const bool lido = c.executa(sql, v);
    while (lido && c.proxima()) {
        LinhaAluno l;
        l.linha.data = c.valor(0).toDate();
        l.linha.turma = c.valor(1).toString();
        l.linha.disciplina = c.valor(2).toString();
        l.linha.codAluno = c.valor(3).toString();
        l.linha.aluno = c.valor(4).toString();
        l.linha.chamadaN = c.valor(5);
        // Marks take columns 6 to 10 and the remark 11, which puts the subject's name at 12. A
        // column added to the select before them shifts all these positions.
        leConteudo(c, 6, l.linha);
        l.linha.gravada = true;
        l.nomeDisciplina = c.valor(12).toString();
        linhas << l;
    }
    if (ok)
        *ok = lido;
    c.passaErro(erro);
    return linhas;
}

} // namespace DadosChamada
