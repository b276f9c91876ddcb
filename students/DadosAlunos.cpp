/*
 * Runs the student windows' SQL and turns the rows into plain Qt values. The functions share no
 * state: each takes the connection, binds its values and returns a complete result. Reads whose
 * failure matters return an empty optional, which callers must tell apart from an empty list or
 * set. Access codes take two calls: semValidacao finds the students without one, and
 * gravaValidacoes writes codes for them, checking again in the statement itself.
 */
#include "DadosAlunos.h"

#include "Banco.h"
#include "Comando.h"

#include <QSqlQuery>

namespace DadosAlunos {

namespace {

// Reads both kinds of history row by column position: class, date, year, description and shift in
// columns 0 to 4, then letter and remark in 5 and 6 when comSituacao is true. A statement passed
// here must keep that order. A student without rows gives an empty list, a failed statement an
// empty optional.
std::optional<QList<LinhaTurma>> linhasComTurma(const QSqlDatabase &db, const QString &sql, const QString &aluno,
                                                bool comSituacao)
{
    Comando q(db);
    if (!q.executa(sql, {{QStringLiteral("aluno"), aluno}}))
        return std::nullopt;
    QList<LinhaTurma> r;
    while (q.proxima()) {
        LinhaTurma l;
        l.turma = q.valor(0).toString();
        l.data = q.valor(1).toDate();
        l.ano = q.valor(2).toInt();
        l.descricao = q.valor(3).toString();
        l.turno = q.valor(4).toString();
        if (comSituacao) {
            l.ativo = q.valor(5).toString();
            l.observa = q.valor(6).toString();
        }
        r << l;
    }
    return r;
}

} // namespace

std::optional<QList<LinhaTurma>> matriculas(const QSqlDatabase &db, const QString &aluno)
{
    // The left join keeps an enrolment whose class is no longer registered; its description and
    // shift are then empty.
    return linhasComTurma(
        db,
        QStringLiteral("select m.Turma, m.DataMatricula, m.Ano, t.Descricao, t.Turno from tmatricula1 m "
                       "left join tturma t on t.Codigo = m.Turma where m.Aluno = :aluno order by m.Codigo"),
        aluno, false);
}

// The statement sets no order, so a caller that needs the rows by date or year has to sort them.
std::optional<QList<LinhaTurma>> situacoes(const QSqlDatabase &db, const QString &aluno)
{
    return linhasComTurma(
        db,
        QStringLiteral("select s.turma, s.data, s.Ano, t.Descricao, t.Turno, s.Ativo, s.observa "
                       "from tsituacao s left join tturma t on t.Codigo = s.turma where s.Aluno = :aluno"),
        aluno, true);
}

// Gives three entries when the student is found and an empty list otherwise, so check the size
// before using an index.
QStringList dispensas(const QSqlDatabase &db, const QString &aluno)
{
    Comando q(db);
    if (!q.linha(QStringLiteral("select Dispensa01, Dispensa02, Dispensa03 from taluno where Codigo = :aluno"),
                 {{QStringLiteral("aluno"), aluno}}))
        return {};
    return {q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString()};
}

std::optional<QSet<QString>> disciplinasDasTurmas(const QSqlDatabase &db, const QStringList &turmas)
{
    QSet<QString> r;
    if (!LeEmLotes(db, QStringLiteral("select turma, disciplina from titemturma where turma in ({lista})"),
                   QVariantList(turmas.cbegin(), turmas.cend()), [&r](const QSqlQuery &q) {
                       // Both halves are trimmed and put in upper case: class "1a " with subject
                       // "mat" is stored as "1A|MAT". A lookup has to build its key the same way.
                       r.insert(q.value(0).toString().trimmed().toUpper() + u'|'
                                + q.value(1).toString().trimmed().toUpper());
                   }))
        return std::nullopt;
    return r;
}

// Keys are trimmed, upper-case subject codes, while the value stays as stored; look a subject up
// with its code in that form.
QHash<QString, QString> reprova(const QSqlDatabase &db, const QStringList &disciplinas)
{
    QHash<QString, QString> r;
    LeEmLotes(db, QStringLiteral("select Codigo, Reprova from tdisciplina where Codigo in ({lista})"),
              QVariantList(disciplinas.cbegin(), disciplinas.cend()),
              [&r](const QSqlQuery &q) { r.insert(q.value(0).toString().trimmed().toUpper(), q.value(1).toString()); });
    return r;
}

// If the student has several enrolments in the year, the one with the lowest Codigo counts.
QString turmaMatriculada(const QSqlDatabase &db, const QString &aluno, int ano)
{
    Comando q(db);
    if (!q.linha(
            QStringLiteral("select Turma from tmatricula1 where Aluno = :aluno and Ano = :ano order by Codigo limit 1"),
            {{QStringLiteral("aluno"), aluno}, {QStringLiteral("ano"), ano}}))
        return {};
    return q.valor(0).toString();
}

std::optional<bool> temDadosEmOutrasTabelas(const QSqlDatabase &db, const QString &aluno, QString *erro)
{
    Comando q(db);
    // The select gives one row whether or not data exists, so a missing row here means that the
    // read failed.
    if (!q.linha(QStringLiteral("select exists(select 1 from thistorico1 where Aluno = :aluno) "
                                "or exists(select 1 from tnota where Aluno = :aluno) "
                                "or exists(select 1 from tmatricula1 where Aluno = :aluno)"),
                 {{QStringLiteral("aluno"), aluno}})) {
        q.passaErro(erro);
        return std::nullopt;
    }
    return q.valor(0).toInt() != 0;
}

std::optional<bool> nomeCadastrado(const QSqlDatabase &db, const QString &nome, const QString &exceto, QString *erro)
{
    // the server's comparison finds the candidates (by the name's index); the accents decide here
    Comando q(db);
    if (!q.executa(QStringLiteral("select Aluno from taluno where Aluno = :nome and Codigo <> :exceto"),
                   {{QStringLiteral("nome"), nome.trimmed()}, {QStringLiteral("exceto"), exceto}})) {
        q.passaErro(erro);
        return std::nullopt;
    }
    // Trimmed names are compared without letter case but with accents: "José " equals "JOSÉ",
    // while "Jose" is a different name even if the server returned it as a match.
    while (q.proxima())
        if (q.valor(0).toString().trimmed().compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<QStringList> semValidacao(const QSqlDatabase &db, QString *erro)
{
    QString falha;
    const QList<QVariantMap> lidas =
        linhas(db, QStringLiteral("select Codigo from taluno where validacao is null or validacao = ''"), {}, &falha);
    // An empty list is a valid answer (every student has a code), so only the error text shows a
    // failure.
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return std::nullopt;
    }
    QStringList r;
    for (const QVariantMap &l : lidas)
        r << l.value(QStringLiteral("Codigo")).toString();
    return r;
}

// Updates many students per statement through a CASE on the code. It stops at the first statement
// that fails and does not undo earlier ones itself; an empty map succeeds without touching the
// database.
bool gravaValidacoes(const QSqlDatabase &db, const QHash<QString, QString> &codigos, QString *erro)
{
    const QStringList alunos = codigos.keys();
    Comando q(db);
    // With batches of 500, 1200 students take three statements, of 500, 500 and 200.
    for (qsizetype ini = 0; ini < alunos.size(); ini += TamanhoLoteIn) {
        const QStringList parte = alunos.mid(ini, TamanhoLoteIn);
        QString caso;
        Valores valores;
        for (qsizetype i = 0; i < parte.size(); ++i) {
            // Two students give " when :a0 then :v0 when :a1 then :v1". Numbering restarts in each
            // batch, which has its own set of values.
            caso += QStringLiteral(" when :a%1 then :v%1").arg(i);
            valores.insert(QStringLiteral("a%1").arg(i), parte[i]);
            valores.insert(QStringLiteral("v%1").arg(i), codigos.value(parte[i]));
        }
        // a code written meanwhile by another workstation is kept
        if (!q.executa(QStringLiteral("update taluno set validacao = case Codigo") + caso
                           + QStringLiteral(" end where Codigo in (") + ListaIn(QStringLiteral("a"), parte, valores)
                           + QStringLiteral(") and (validacao is null or validacao = '')"),
                       valores))
            return q.passaErro(erro);
    }
    return true;
}

QStringList seriesAntigos(const QSqlDatabase &db)
{
    Comando q(db);
    if (!q.executa(QStringLiteral("Select distinct(turma) as turma From tantigos_alunos order by turma ")))
        return {};
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

std::optional<QString> nomePorCodigo(const QSqlDatabase &db, const QString &tabela, const QString &colunaNome,
                                     const QString &codigo)
{
    // An empty code means that nothing was chosen; it is answered without a query.
    if (codigo.isEmpty())
        return std::nullopt;
    Comando q(db);
    // Table and column names cannot be bound parameters, so they are put into the text; the code
    // itself is bound.
    if (!q.linha(QStringLiteral("select %1 from %2 where Codigo = :codigo").arg(colunaNome, tabela),
                 {{QStringLiteral("codigo"), codigo}}))
        return std::nullopt;
    return q.valor(0).toString();
}

QString alunoNaoCadastrado(const QString &codigo)
{
    return QStringLiteral("O aluno de código %1 não está mais cadastrado. Escolha o aluno novamente.").arg(codigo);
}

} // namespace DadosAlunos
