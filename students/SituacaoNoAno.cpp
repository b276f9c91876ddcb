#include "SituacaoNoAno.h"

#include <QSqlQuery>
#include <QVariant>

std::optional<QString> SituacaoNoAno(const QSqlDatabase &db, const QString &aluno, int ano)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("Select data,ATIVO From tsituacao where Aluno = :codigo and Ano = :bano "
                                  "order by data desc limit 1")))
        return std::nullopt;
    q.bindValue(QStringLiteral(":codigo"), aluno);
    q.bindValue(QStringLiteral(":bano"), ano);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(1).toString();
}
