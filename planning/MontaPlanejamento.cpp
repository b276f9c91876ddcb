/*
 * Runs the plan query and gathers from its rows the texts that the prints show. Id lists stored in
 * the plans are merged first and then resolved to names in one query per list, so the number of
 * statements does not grow with the number of plans. A single error text is shared by the steps
 * and checked once near the end.
 */
#include "MontaPlanejamento.h"

#include "Comando.h"
#include "ListaIds.h"
#include "RestricaoProfessor.h"

#include <algorithm>

namespace {

using DadosPlanos::ListaReferencia;

// The keys of the id list stored in one column of every plan, each once, in order of first
// appearance.
QList<qint64> unidos(const QList<QVariantMap> &planos, const QString &coluna)
{
    QList<qint64> r;
    for (const QVariantMap &p : planos)
        for (qint64 id : ListaIds::le(p.value(coluna)))
            if (!r.contains(id))
                r << id;
    return r;
}

// Order comes from 'ids', because a hash has none. A key without a name is dropped: 7, 3, 12 with
// names for 3 and 12 only gives the names of 3 and 12.
QStringList emOrdem(const QList<qint64> &ids, const QHash<qint64, QString> &nomes)
{
    QStringList r;
    for (qint64 id : ids)
        if (nomes.contains(id))
            r << nomes.value(id);
    return r;
}

} // namespace

bool MontaPlanejamento(const QSqlDatabase &db, const DadosPlanos::FiltroPlanos &filtro,
                       const RestricaoProfessor &restricao, Planejamento &res, QString *erro)
{
    res = Planejamento{};
    res.tipo = filtro.tipo;
    // Returns success with an empty result before any statement is run.
    if (filtro.tipo == TipoPlano::Aula && filtro.de.isValid() && filtro.ate.isValid() && filtro.de > filtro.ate)
        return true;
    const DadosPlanos::Instrucao c = DadosPlanos::ConsultaPlanos(filtro, restricao);
    QString e;
    QList<QVariantMap> planos = linhas(db, c.sql, c.valores, &e);
    // each list of names is read once for every listed plan
    auto porChave = [&](ListaReferencia lista, const QList<qint64> &ids) {
        // Once a step has failed no further names are queried, so 'e' keeps the first error and
        // the steps below run on empty hashes.
        return e.isEmpty() ? DadosPlanos::NomesPorChave(db, lista, ids, &e) : QHash<qint64, QString>{};
    };
    if (filtro.tipo != TipoPlano::Bimestral) {
        QList<qint64> ids = unidos(planos, QStringLiteral("competeesp"));
        std::sort(ids.begin(), ids.end());
        const QHash<qint64, QString> nomes = porChave(ListaReferencia::Competencias, ids);
        res.competencias = emOrdem(ids, nomes);
        for (QVariantMap &p : planos) {
            QList<qint64> proprios = ListaIds::le(p.value(QStringLiteral("competeesp")));
            std::sort(proprios.begin(), proprios.end());
            // unique removes only neighbouring repeats, hence the sort before it: a stored
            // "12,3,3" becomes 3, 12.
            proprios.erase(std::unique(proprios.begin(), proprios.end()), proprios.end());
            p.insert(QStringLiteral("competencias"), emOrdem(proprios, nomes).join(u'\n'));
        }
    }
    if (filtro.tipo == TipoPlano::Aula) {
        const struct
        {
            ListaReferencia lista;
            const char *coluna;
            // A reference to a list inside 'res', so assigning to 'destino' in the loop fills the
            // result directly.
            QStringList &destino;
        } listas[] = {{ListaReferencia::Recursos, "recursos", res.recursos},
                      {ListaReferencia::Metodologias, "metodologia", res.metodologias},
                      {ListaReferencia::Avaliacoes, "avaliacao", res.avaliacoes}};
        for (const auto &l : listas) {
            const QList<qint64> ids = unidos(planos, QLatin1String(l.coluna));
            l.destino = emOrdem(ids, porChave(l.lista, ids));
        }
        for (const QVariantMap &p : planos)
            res.objetos << p.value(QStringLiteral("aulas")).toString();
    }
    if (filtro.tipo != TipoPlano::Anual)
        for (const QVariantMap &p : planos)
            res.habilidades << p.value(QStringLiteral("habilidades")).toString();
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        // Drops whatever was gathered before the failure, so that no caller sees half a result;
        // only the type is kept.
        res = Planejamento{};
        res.tipo = filtro.tipo;
        return false;
    }
    res.planos = planos;
    return true;
}
