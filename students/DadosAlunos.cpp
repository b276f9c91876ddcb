#include "DadosAlunos.h"

#include <QSqlError>
#include <QSqlQuery>

namespace DadosAlunos {

namespace {

const int kLote = 500;

QString mensagem(const QSqlError &e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); }

// Runs a statement with its values bound in order; false with the message in *erro.
bool executa(QSqlQuery &q, const QString &sql, const QVariantList &valores, QString *erro = nullptr)
{
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant &v : valores)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok && erro)
        *erro = mensagem(q.lastError());
    return ok;
}

QString marcas(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(u',');
}

std::optional<QList<LinhaTurma>> linhasComTurma(const QSqlDatabase &db, const QString &sql, const QString &aluno,
                                                bool comSituacao)
{
    QSqlQuery q(db);
    if (!executa(q, sql, {aluno}))
        return std::nullopt;
    QList<LinhaTurma> r;
    while (q.next()) {
        LinhaTurma l;
        l.turma = q.value(0).toString();
        l.data = q.value(1).toDate();
        l.ano = q.value(2).toInt();
        l.descricao = q.value(3).toString();
        l.turno = q.value(4).toString();
        if (comSituacao) {
            l.ativo = q.value(5).toString();
            l.observa = q.value(6).toString();
        }
        r << l;
    }
    return r;
}

} // namespace

std::optional<QList<LinhaTurma>> matriculas(const QSqlDatabase &db, const QString &aluno)
{
    return linhasComTurma(db,
                          QStringLiteral("select m.Turma, m.DataMatricula, m.Ano, t.Descricao, t.Turno from tmatricula1 m "
                                         "left join tturma t on t.Codigo = m.Turma where m.Aluno = ? order by m.Codigo"),
                          aluno, false);
}

std::optional<QList<LinhaTurma>> situacoes(const QSqlDatabase &db, const QString &aluno)
{
    return linhasComTurma(db,
                          QStringLiteral("select s.turma, s.data, s.Ano, t.Descricao, t.Turno, s.Ativo, s.observa "
                                         "from tsituacao s left join tturma t on t.Codigo = s.turma where s.Aluno = ?"),
                          aluno, true);
}

QStringList dispensas(const QSqlDatabase &db, const QString &aluno)
{
    QSqlQuery q(db);
    if (!executa(q, QStringLiteral("select Dispensa01, Dispensa02, Dispensa03 from taluno where Codigo = ?"), {aluno})
        || !q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

std::optional<QSet<QString>> disciplinasDasTurmas(const QSqlDatabase &db, const QStringList &turmas)
{
    QSet<QString> r;
    for (qsizetype ini = 0; ini < turmas.size(); ini += kLote) {
        const QStringList parte = turmas.mid(ini, kLote);
        QSqlQuery q(db);
        if (!executa(q, QStringLiteral("select turma, disciplina from titemturma where turma in (") + marcas(parte.size())
                            + u')',
                     QVariantList(parte.cbegin(), parte.cend())))
            return std::nullopt;
        while (q.next())
            r.insert(q.value(0).toString().trimmed().toUpper() + u'|' + q.value(1).toString().trimmed().toUpper());
    }
    return r;
}

QHash<QString, QString> reprova(const QSqlDatabase &db, const QStringList &disciplinas)
{
    QHash<QString, QString> r;
    for (qsizetype ini = 0; ini < disciplinas.size(); ini += kLote) {
        const QStringList parte = disciplinas.mid(ini, kLote);
        QSqlQuery q(db);
        if (!executa(q, QStringLiteral("select Codigo, Reprova from tdisciplina where Codigo in (") + marcas(parte.size())
                            + u')',
                     QVariantList(parte.cbegin(), parte.cend())))
            continue;
        while (q.next())
            r.insert(q.value(0).toString().trimmed().toUpper(), q.value(1).toString());
    }
    return r;
}

QString turmaMatriculada(const QSqlDatabase &db, const QString &aluno, int ano)
{
    QSqlQuery q(db);
    if (!executa(q, QStringLiteral("select Turma from tmatricula1 where Aluno = ? and Ano = ? order by Codigo limit 1"),
                 {aluno, ano})
        || !q.next())
        return {};
    return q.value(0).toString();
}

std::optional<bool> temDadosEmOutrasTabelas(const QSqlDatabase &db, const QString &aluno, QString *erro)
{
    QSqlQuery q(db);
    if (!executa(q,
                 QStringLiteral("select exists(select 1 from thistorico1 where Aluno = ?) "
                                "or exists(select 1 from tnota where Aluno = ?) "
                                "or exists(select 1 from tmatricula1 where Aluno = ?)"),
                 {aluno, aluno, aluno}, erro)
        || !q.next())
        return std::nullopt;
    return q.value(0).toInt() != 0;
}

std::optional<bool> nomeCadastrado(const QSqlDatabase &db, const QString &nome, const QString &exceto, QString *erro)
{
    // the server's comparison finds the candidates (by the name's index); the accents decide here
    QSqlQuery q(db);
    if (!executa(q, QStringLiteral("select Aluno from taluno where Aluno = ? and Codigo <> ?"), {nome.trimmed(), exceto},
                 erro))
        return std::nullopt;
    while (q.next())
        if (q.value(0).toString().trimmed().compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<QStringList> semValidacao(const QSqlDatabase &db, QString *erro)
{
    QSqlQuery q(db);
    if (!executa(q, QStringLiteral("select Codigo from taluno where validacao is null or validacao = ''"), {}, erro))
        return std::nullopt;
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

bool gravaValidacoes(const QSqlDatabase &db, const QHash<QString, QString> &codigos, QString *erro)
{
    const QStringList alunos = codigos.keys();
    for (qsizetype ini = 0; ini < alunos.size(); ini += kLote) {
        const QStringList parte = alunos.mid(ini, kLote);
        QString caso;
        QVariantList valores;
        for (const QString &a : parte) {
            caso += QStringLiteral(" when ? then ?");
            valores << a << codigos.value(a);
        }
        valores += QVariantList(parte.cbegin(), parte.cend());
        // a code written meanwhile by another workstation is kept
        QSqlQuery q(db);
        if (!executa(q,
                     QStringLiteral("update taluno set validacao = case Codigo") + caso
                         + QStringLiteral(" end where Codigo in (") + marcas(parte.size())
                         + QStringLiteral(") and (validacao is null or validacao = '')"),
                     valores, erro))
            return false;
    }
    return true;
}

QStringList seriesAntigos(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!executa(q, QStringLiteral("Select distinct(turma) as turma From tantigos_alunos order by turma "), {}))
        return {};
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

std::optional<QString> nomePorCodigo(const QSqlDatabase &db, const QString &tabela, const QString &colunaNome,
                                     const QString &codigo)
{
    if (codigo.isEmpty())
        return std::nullopt;
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("select %1 from %2 where Codigo = ?").arg(colunaNome, tabela)))
        return std::nullopt;
    q.addBindValue(codigo);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QString alunoNaoCadastrado(const QString &codigo)
{
    return QStringLiteral("O aluno de código %1 não está mais cadastrado. Escolha o aluno novamente.").arg(codigo);
}

} // namespace DadosAlunos
