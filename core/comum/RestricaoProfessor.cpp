/*
 * Turns a teacher's assignments in tprofessorturmas into SQL conditions with bound values, or into
 * a direct yes or no for one class. An inactive restriction gives empty conditions and reaches
 * everything, so callers can append the result without testing the user's type first.
 */
#include "RestricaoProfessor.h"

#include "Banco.h"
#include "Comando.h"
#include "Contexto.h"

namespace {
// The rp_ prefix keeps these names apart from a caller's own, such as the :ano that alcanca binds
// beside them.
const QString kProfessor = QStringLiteral(":rp_professor");
const QString kAno = QStringLiteral(":rp_ano");
} // namespace

RestricaoProfessor RestricaoProfessor::doUsuario(int ano)
{
    const TContextoTrabalho &ctx = Contexto();
    if (!ctx.ehProfessor())
        return RestricaoProfessor();
    return RestricaoProfessor(ctx.ProfessorVinculado, ano);
}

RestricaoProfessor::RestricaoProfessor(const QString &professor, int ano) : m_ativa(true), m_professor(professor), m_ano(ano) {}

// An empty code binds NULL, which no row equals: assignments still without a teacher (an
// empty CodProfessor) are never taken for the user's.
QVariant RestricaoProfessor::codigo() const
{
    return m_professor.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(m_professor);
}

CondicaoSql RestricaoProfessor::vinculo(const QString &expressao, const QString &coluna, const QString &extra) const
{
    if (!m_ativa)
        return {};
    // For turma("tturma.Codigo") this gives " and tturma.Codigo in (select CodTurma from
    // tprofessorturmas where CodProfessor = :rp_professor and ano = :rp_ano)". The extra text goes
    // inside the parentheses, so it narrows the subquery.
    return {QStringLiteral(" and ") + expressao + QStringLiteral(" in (select ") + coluna
                + QStringLiteral(" from tprofessorturmas where CodProfessor = ") + kProfessor + QStringLiteral(" and ano = ")
                + kAno + extra + QStringLiteral(")"),
            {{kProfessor, codigo()}, {kAno, m_ano}}};
}

CondicaoSql RestricaoProfessor::turma(const QString &expressaoTurma) const
{
    return vinculo(expressaoTurma, QStringLiteral("CodTurma"), {});
}

CondicaoSql RestricaoProfessor::disciplina(const QString &expressaoDisciplina, const QString &expressaoTurma) const
{
    // The class expression is read inside the subquery, so a column must carry its table name: a
    // bare CodTurma would mean the subquery's own column and restrict nothing.
    return vinculo(expressaoDisciplina, QStringLiteral("CodDisciplina"),
                   expressaoTurma.isEmpty() ? QString() : QStringLiteral(" and CodTurma = ") + expressaoTurma);
}

CondicaoSql RestricaoProfessor::professor(const QString &expressaoProfessor) const
{
    if (!m_ativa)
        return {};
    return {QStringLiteral(" and ") + expressaoProfessor + QStringLiteral(" = ") + kProfessor, {{kProfessor, codigo()}}};
}

bool RestricaoProfessor::alcanca(const QSqlDatabase &db, const QString &turma, const QString &disciplina, bool *ok,
                                 QString *erro) const
{
    // Set before the early return, so an inactive restriction also reports a good check.
    if (ok)
        *ok = true;
    if (!m_ativa)
        return true;
    QString sql = QStringLiteral("select count(*) from tprofessorturmas p where p.ano = :ano and p.CodTurma = :turma");
    Valores v{{QStringLiteral(":ano"), m_ano}, {QStringLiteral(":turma"), turma}};
    if (!disciplina.isEmpty()) {
        sql += QStringLiteral(" and p.CodDisciplina = :disciplina");
        v.insert(QStringLiteral(":disciplina"), disciplina);
    }
    const CondicaoSql c = professor(QStringLiteral("p.CodProfessor"));
    v.insert(c.valores);
    Comando q(db);
    // A count returns one row even when it is zero, so a missing row means the check failed, not
    // that the class is out of reach.
    if (!q.linha(sql + c.sql, v)) {
        if (ok)
            *ok = false;
        if (erro)
            *erro = q.ok() ? QStringLiteral("Não foi possível verificar a atribuição do professor.") : q.erro();
        return false;
    }
    return q.valor(0).toInt() > 0;
}

QString RestricaoProfessor::mensagemSemAtribuicao()
{
    return QStringLiteral("A turma ou a disciplina não está atribuída a este professor.");
}
