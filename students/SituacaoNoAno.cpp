#include "SituacaoNoAno.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const int kLote = 500;

QString mensagem(const QSqlError &e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); }

} // namespace

SituacoesAno SituacoesNoAno(const QSqlDatabase &db, const QStringList &alunos, int ano)
{
    SituacoesAno r;
    for (qsizetype ini = 0; ini < alunos.size(); ini += kLote) {
        const QStringList parte = alunos.mid(ini, kLote);
        QStringList marcas;
        for (qsizetype i = 0; i < parte.size(); ++i)
            marcas << QStringLiteral("?");
        // the latest row of the year of each student
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("select Aluno, ATIVO from (select Aluno, ATIVO, row_number() over "
                                      "(partition by Aluno order by data desc) as ordem from tsituacao "
                                      "where Ano = ? and Aluno in (")
                       + marcas.join(u',') + QStringLiteral(")) s where ordem = 1"))) {
            r.erro = mensagem(q.lastError());
            r.letras.clear();
            return r;
        }
        q.addBindValue(ano);
        for (const QString &a : parte)
            q.addBindValue(a);
        if (!q.exec()) {
            r.erro = mensagem(q.lastError());
            r.letras.clear();
            return r;
        }
        while (q.next())
            r.letras.insert(q.value(0).toString(), q.value(1).toString());
    }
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
