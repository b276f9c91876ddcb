/*
 * Finds the letter of the latest tsituacao row of each student, in one year or over every year.
 * The list functions differ only in the year they hand to one shared query, and the single-student
 * function goes through the list form, so they agree on which row counts.
 */
#include "SituacaoNoAno.h"

#include "Banco.h"

#include <QSqlQuery>
#include <optional>
#include <QVariant>

namespace {

// The latest row of each student, of one year (ano) or of every year.
SituacoesAno ultimas(const QSqlDatabase &db, const QStringList &alunos, std::optional<int> ano)
{
    SituacoesAno r;
    const QString sql =
        QStringLiteral("select Aluno, ATIVO from (select Aluno, ATIVO, row_number() over (partition by Aluno order "
                       "by data desc) as ordem from tsituacao where ")
        + (ano ? QStringLiteral("Ano = ? and ") : QString())
        + QStringLiteral("Aluno in ({lista})) s where ordem = 1");
    // The year's value is passed only when "Ano = ?" is in the text, so placeholders and values
    // stay in step. A failure clears the letters already inserted, so a partial read is not taken
    // for a complete one.
    if (!LeEmLotes(
            db, sql, QVariantList(alunos.cbegin(), alunos.cend()),
            [&r](const QSqlQuery &q) { r.letras.insert(q.value(0).toString(), q.value(1).toString()); },
            ano ? QVariantList{*ano} : QVariantList{}, &r.erro))
        r.letras.clear();
    return r;
}

} // namespace

SituacoesAno SituacoesNoAno(const QSqlDatabase &db, const QStringList &alunos, int ano)
{
    return ultimas(db, alunos, ano);
}

SituacoesAno SituacoesAtuais(const QSqlDatabase &db, const QStringList &alunos) { return ultimas(db, alunos, {}); }

SituacaoAno SituacaoNoAno(const QSqlDatabase &db, const QString &aluno, int ano)
{
    const SituacoesAno lidas = SituacoesNoAno(db, {aluno}, ano);
    SituacaoAno r;
    r.erro = lidas.erro;
    const auto it = lidas.letras.constFind(aluno);
    if (it != lidas.letras.constEnd()) {
        r.temLinha = true;
        r.letra = *it;
    }
    return r;
}
