#include "SituacaoNoAno.h"

#include "Banco.h"

#include <QSqlQuery>
#include <QVariant>

SituacoesAno SituacoesNoAno(const QSqlDatabase &db, const QStringList &alunos, int ano)
{
    SituacoesAno r;
    // the latest row of the year of each student
    if (!LeEmLotes(
            db,
            QStringLiteral(
                "select Aluno, ATIVO from (select Aluno, ATIVO, row_number() over (partition by Aluno order "
                "by data desc) as ordem from tsituacao where Ano = ? and Aluno in ({lista})) s where ordem = 1"),
            QVariantList(alunos.cbegin(), alunos.cend()),
            [&r](const QSqlQuery &q) { r.letras.insert(q.value(0).toString(), q.value(1).toString()); }, {ano},
            &r.erro))
        r.letras.clear();
    return r;
}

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
