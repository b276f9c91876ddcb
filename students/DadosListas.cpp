/*
 * Opens the queries of the student lists, adds status texts to them and handles the rows of memory
 * tables. For a query, consulta binds the values, lets the caller declare calculated fields and
 * only then opens it; situacaoNoAno and situacaoAtual are meant for that middle step. For memory
 * tables, reordena is built on the other two helpers: linhas copies the rows out and acrescenta
 * puts them back in sorted order.
 */
#include "DadosListas.h"

#include "OrdemNomes.h"
#include "SituacaoNoAno.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace DadosListas {

std::unique_ptr<ConsultaSql> consulta(const QString &conexao, const QString &sql, const QVariantMap &valores,
                                      const std::function<void(ConsultaSql &)> &antes)
{
    auto q = std::make_unique<ConsultaSql>(conexao, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q->ParamByName(it.key()).setValue(it.value());
    // Calculated fields have to be declared before Open. The query is returned even if opening
    // fails, so the caller checks it and not the pointer.
    if (antes)
        antes(*q);
    q->Open();
    return q;
}

QVariantMap valores(const CondicaoSql &condicao)
{
    QVariantMap m;
    // Brings names to the form consulta expects: ":prof" becomes "prof", and a name without the
    // colon stays as it is.
    for (auto it = condicao.valores.cbegin(); it != condicao.valores.cend(); ++it)
        m.insert(it.key().startsWith(u':') ? it.key().mid(1) : it.key(), it.value());
    return m;
}

namespace {

void situacao(ConsultaSql &q, const QString &campoAluno, std::optional<int> ano, QString (*texto)(const QString &letra),
              const QString &campo)
{
    q.adicionaCalculado(campo);
    // The handler is stored in the query and runs after this function has returned, so it captures
    // copies and no references.
    q.OnCalcLote = [campoAluno, ano, texto, campo](Dataset &ds, LoteCalculo &lote) {
        QStringList alunos;
        // Each student is asked for once and the letters are then spread over the rows: three rows
        // of two students read two codes and fill three texts. If the status read fails, the texts
        // stay empty.
        for (const QVariant &v : lote.distintos(campoAluno))
            alunos << v.toString();
        const SituacoesAno s = ano ? SituacoesNoAno(ds.db(), alunos, *ano) : SituacoesAtuais(ds.db(), alunos);
        for (int i = 0; i < lote.tamanho(); ++i)
            lote.define(i, campo, s.ok() ? texto(s.letra(lote.valor(i, campoAluno).toString())) : QString());
    };
}

} // namespace

void situacaoNoAno(ConsultaSql &q, const QString &campoAluno, int ano, QString (*texto)(const QString &letra),
                   const QString &campo)
{
    situacao(q, campoAluno, ano, texto, campo);
}

void situacaoAtual(ConsultaSql &q, const QString &campoAluno, QString (*texto)(const QString &letra), const QString &campo)
{
    // The empty optional, which is not a year 0, selects the status over all years.
    situacao(q, campoAluno, {}, texto, campo);
}

// Opens a closed table first. Names in the map that the table does not have are skipped, so a row
// may carry more values than there are columns.
bool acrescenta(TabelaMemoria &t, const QVariantMap &linha)
{
    if (!t.Active() && !t.Open())
        return false;
    if (!t.Append())
        return false;
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        if (Campo c = t.FindField(it.key()))
            c.setValue(it.value());
    return t.Post();
}

// Moves the dataset's own cursor and leaves it at the end; a closed dataset gives an empty list.
QList<QVariantMap> linhas(Dataset &ds)
{
    QList<QVariantMap> r;
    if (!ds.Active())
        return r;
    const QStringList campos = ds.nomesCampos();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QVariantMap m;
        for (int i = 0; i < campos.size(); ++i)
            m.insert(campos[i], ds.Fields(i).Value());
        r.append(m);
    }
    return r;
}

void reordena(TabelaMemoria &t, const QStringList &campos)
{
    QList<QVariantMap> r = linhas(t);
    // The first field that differs decides: with Turma and Aluno, names matter only within one
    // class. Rows equal in every field keep their earlier order, because the sort is stable. Field
    // names must be spelt as nomesCampos gives them, since a name not in the map has no effect.
    std::stable_sort(r.begin(), r.end(), [&campos](const QVariantMap &a, const QVariantMap &b) {
        for (const QString &c : campos) {
            const QVariant va = a.value(c), vb = b.value(c);
            int k;
            if (va.typeId() == QMetaType::QString || vb.typeId() == QMetaType::QString)
                k = OrdemNomes::compara(va.toString(), vb.toString());
            else {
                const QPartialOrdering o = QVariant::compare(va, vb);
                // Values that cannot be ordered count as equal, and the next field decides.
                k = o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
            }
            if (k != 0)
                return k < 0;
        }
        return false;
    });
    // The table is emptied only after its rows have been copied to r; they are then added again
    // one by one, and the cursor ends on the first.
    t.EmptyTable();
    for (const QVariantMap &l : std::as_const(r))
        acrescenta(t, l);
    t.First();
}

} // namespace DadosListas
