#include "SituacaoNoAno.h"

#include <QSqlError>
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

SituacoesAno SituacoesNoAno(const QSqlDatabase &db, const QStringList &alunos, int ano)
{
    const int lote = 500;
    SituacoesAno r;
    for (qsizetype ini = 0; ini < alunos.size(); ini += lote) {
        const QStringList parte = alunos.mid(ini, lote);
        QString marcas;
        for (qsizetype i = 0; i < parte.size(); ++i)
            marcas += i ? QStringLiteral(",?") : QStringLiteral("?");
        // the row of the year with the latest date, for each student of the part
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const bool ok = q.prepare(QStringLiteral("select Aluno, Ativo from (select Aluno, Ativo, row_number() over "
                                                 "(partition by Aluno order by data desc) as ordem from tsituacao "
                                                 "where Ano = ? and Aluno in (")
                                  + marcas + QStringLiteral(")) s where ordem = 1"));
        if (ok) {
            q.addBindValue(ano);
            for (const QString &a : parte)
                q.addBindValue(a);
        }
        if (!ok || !q.exec()) {
            const QSqlError e = q.lastError();
            r.erro = e.databaseText().isEmpty() ? e.text() : e.databaseText();
            r.letras.clear();
            return r;
        }
        while (q.next())
            r.letras.insert(q.value(0).toString(), q.value(1).toString());
    }
    return r;
}
