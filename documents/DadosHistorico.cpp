#include "DadosHistorico.h"

#include "Banco.h"
#include "DadosNotas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace DadosHistorico {

namespace {

using DadosNotas::roda;

QList<QVariantMap> leLinhas(const QSqlDatabase &db, const QString &sql, const QVariantMap &valores, QString *erro,
                            bool *ok)
{
    QList<QVariantMap> r;
    QSqlQuery q(db);
    *ok = roda(q, sql, valores, erro);
    while (*ok && q.next()) {
        const QSqlRecord rec = q.record();
        QVariantMap m;
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i), q.value(i));
        r << m;
    }
    return r;
}

} // namespace

bool apagaIncompletos(const QSqlDatabase &db)
{
    bool tudo = true;
    for (const char *sql : {"delete from thistorico1 where aluno is null",
                            "delete from thistorico1 where estabelecimento is null",
                            "delete from thistorico1 where ano = 0"}) {
        QSqlQuery q(db);
        tudo = roda(q, QString::fromLatin1(sql), {}) && tudo;
    }
    return tudo;
}

QList<QVariantMap> notasDoAno(const QSqlDatabase &db, const QString &aluno, int ano, QString *erro, bool *ok)
{
    return leLinhas(db,
                    QStringLiteral("select Codigo, Ano, Aluno, Aluno1, Turma, Turma1, Serie, Grau, Diciplina, Diciplina1, "
                                   "Nota1, Nota2, Nota3, Nota4, Nota5, CH1, CH2, CH3, CH4, CH5, F1, F2, F3, F4, F5, "
                                   "ProvaFinal from tnota where Aluno = :aluno and Ano = :ano order by Sequencia, Codigo"),
                    {{QStringLiteral("aluno"), aluno}, {QStringLiteral("ano"), ano}}, erro, ok);
}

QHash<QString, QString> nomesSeries(const QSqlDatabase &db, const QVariantList &codigos, QString *erro, bool *ok)
{
    QHash<QString, QString> r;
    *ok = LeEmLotes(
        db, QStringLiteral("select Codigo, Serie from tserie where Codigo in ({lista})"), codigos,
        [&](const QSqlQuery &q) { r.insert(q.value(0).toString().trimmed().toUpper(), q.value(1).toString()); }, {},
        erro);
    return r;
}

std::optional<int> modalidadeEnsino(const QSqlDatabase &db, const QString &aluno, QString *erro, bool *ok)
{
    QSqlQuery q(db);
    *ok = roda(q, QStringLiteral("select ModalidadeEnsino from taluno where Codigo = :aluno"),
               {{QStringLiteral("aluno"), aluno}}, erro);
    if (*ok && q.next())
        return q.value(0).toInt();
    return std::nullopt;
}

Escola escola(const QSqlDatabase &db, QString *erro, bool *ok)
{
    Escola e;
    QSqlQuery q(db);
    *ok = roda(q, QStringLiteral("select Empresa, Cidade, Estado, DiasLetivos from tempresa order by Codigo limit 1"), {},
               erro);
    if (*ok && q.next()) {
        e.empresa = q.value(0);
        e.cidade = q.value(1);
        e.estado = q.value(2);
        e.diasLetivos = q.value(3);
    }
    return e;
}

QList<LinhaAno> linhasDoAno(const QSqlDatabase &db, const QString &aluno, int ano, const QVariant &estabelecimento,
                            QString *erro, bool *ok)
{
    QList<LinhaAno> r;
    QSqlQuery q(db);
    *ok = roda(q,
               QStringLiteral("select codigo, Serie, Disciplina, Resultado from thistorico1 where Aluno = :aluno and "
                              "Ano = :ano and Estabelecimento = :estabelecimento order by codigo"),
               {{QStringLiteral("aluno"), aluno}, {QStringLiteral("ano"), ano},
                {QStringLiteral("estabelecimento"), estabelecimento}},
               erro);
    while (*ok && q.next())
        r << LinhaAno{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return r;
}

bool gravaLinha(const QSqlDatabase &db, int codigo, const QVariantMap &colunas, QString *erro, int *novo)
{
    QStringList nomes;
    QVariantMap valores;
    int i = 0;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i) {
        const QString p = QStringLiteral("v") + QString::number(i);
        nomes << u'`' + it.key() + u'`';
        valores.insert(p, it.value());
    }
    QString sql;
    if (codigo) {
        QStringList pares;
        for (int j = 0; j < nomes.size(); ++j)
            pares << nomes[j] + QStringLiteral(" = :v") + QString::number(j);
        sql = QStringLiteral("update thistorico1 set ") + pares.join(QStringLiteral(", "))
              + QStringLiteral(" where codigo = :codigo");
        valores.insert(QStringLiteral("codigo"), codigo);
    } else {
        QStringList marcas;
        for (int j = 0; j < nomes.size(); ++j)
            marcas << QStringLiteral(":v") + QString::number(j);
        sql = QStringLiteral("insert into thistorico1 (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") values (")
              + marcas.join(QStringLiteral(", ")) + u')';
    }
    QSqlQuery q(db);
    if (!roda(q, sql, valores, erro))
        return false;
    if (!codigo && novo)
        *novo = q.lastInsertId().toInt();
    return true;
}

} // namespace DadosHistorico
