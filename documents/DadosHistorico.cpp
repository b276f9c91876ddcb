/*
 * Reads and writes the transcript rows of thistorico1 and its related tables through plain
 * functions over a connection the caller passes in; no state is kept between calls. Reads return
 * rows as maps, structs or, for the editor's views, lists by position. Writes end in passa, which
 * turns the outcome of a Comando into the bool result and the *erro message. Physical education,
 * transfer and transfer marks are saved through gravaPorChave, which finds the row by its key
 * columns, while transcript rows are addressed by their codigo. SQL text is assembled from table
 * and column names, with the values bound under placeholder names gathered in a Valores map.
 */
#include "DadosHistorico.h"

#include "Banco.h"
#include "Dm_Base.h"

#include <QSqlQuery>

namespace DadosHistorico {

namespace {

// Name of the :aluno placeholder, without the colon, for the statements that bind it. It is not
// the column name: the key maps given to gravaPorChave spell the column "Aluno".
const QString Aluno = QStringLiteral("aluno");

// Hands a Comando's first failure to *erro; false when there was one.
bool passa(const Comando &c, QString *erro)
{
    c.passaErro(erro);
    return c.ok();
}

// "a = :a, b = :b" or "a = :a and b = :b" over the names of a map; the values go to 'valores'
// under names of their own.
QString pares(const QVariantMap &m, const QString &prefixo, const QString &juncao, Valores &valores)
{
    // The map iterates in key order, so the numbering follows the sorted names: the key
    // {Disciplina, Aluno} with prefix "k" gives "`Aluno` = :k0 and `Disciplina` = :k1". Two calls
    // may fill the same 'valores' as long as their prefixes differ. An empty map gives an empty
    // text, which the caller has to rule out.
    QStringList p;
    int i = 0;
    for (auto it = m.cbegin(); it != m.cend(); ++it, ++i) {
        const QString nome = prefixo + QString::number(i);
        p << u'`' + it.key() + QStringLiteral("` = :") + nome;
        valores.insert(nome, it.value());
    }
    return p.join(juncao);
}

// The row of a table found by its key columns: edited when there is one, else added with the
// key and the values (a table without a key of its own in an older database is served the same).
bool gravaPorChave(const QSqlDatabase &db, const QString &tabela, const QVariantMap &chave, const QVariantMap &valores,
                   QString *erro)
{
    Comando c(db);
    Valores v;
    // The condition serves both the probe and the update, so its values stay in v under k0, k1...
    // and the new values join them as v0, v1...
    const QString onde = pares(chave, QStringLiteral("k"), QStringLiteral(" and "), v);
    if (c.linha(QStringLiteral("select 1 from ") + tabela + QStringLiteral(" where ") + onde
                    + QStringLiteral(" limit 1"),
                v)) {
        // A row that exists with nothing to set counts as saved; an update with an empty "set"
        // would be a syntax error. The update has no limit, so it changes every row that matches
        // the key.
        if (!valores.isEmpty())
            c.executa(QStringLiteral("update ") + tabela + QStringLiteral(" set ")
                          + pares(valores, QStringLiteral("v"), QStringLiteral(", "), v) + QStringLiteral(" where ")
                          + onde,
                      v);
        return passa(c, erro);
    }
    // linha() gives false both for no row and for a failed read. Only the first may go on to the
    // insert; otherwise a read error could add a second row for the same key.
    if (!c.ok())
        return passa(c, erro);
    QVariantMap todos = valores;
    // The key goes in last, so on an insert it replaces a value of the same column name. On an
    // update, a key column present in 'valores' is written as given and would move the row to
    // another key.
    todos.insert(chave);
    QStringList nomes, marcas;
    Valores vi;
    int i = 0;
    // Names and markers are built in one pass over the same map, which keeps the n-th column
    // paired with the n-th value.
    for (auto it = todos.cbegin(); it != todos.cend(); ++it, ++i) {
        nomes << u'`' + it.key() + u'`';
        marcas << QStringLiteral(":c") + QString::number(i);
        vi.insert(QStringLiteral("c") + QString::number(i), it.value());
    }
    c.executa(QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", "))
                  + QStringLiteral(") values (") + marcas.join(QStringLiteral(", ")) + u')',
              vi);
    return passa(c, erro);
}

// Runs one statement that returns no rows. Matching no row is no failure: a delete that finds
// nothing still gives true.
bool executa(const QSqlDatabase &db, const QString &sql, const Valores &valores, QString *erro)
{
    Comando c(db);
    c.executa(sql, valores);
    return passa(c, erro);
}

} // namespace

// --- clean-up ------------------------------------------------------------------------------

bool apagaIncompletos(const QSqlDatabase &db)
{
    // Starts true and stays true only if the three deletes succeed. A null ano is not matched by
    // "ano = 0", so such a row stays unless its aluno or estabelecimento is null.
    bool tudo = true;
    for (const char *sql :
         {"delete from thistorico1 where aluno is null", "delete from thistorico1 where estabelecimento is null",
          "delete from thistorico1 where ano = 0"}) {
        // no values: sent as text, one round trip each
        QSqlQuery q(db);
        // The call stands left of && on purpose: with 'tudo' first, one failure would
        // short-circuit and the remaining deletes would not run.
        tudo = ExecutaReconectando(q, QString::fromLatin1(sql)) && tudo;
    }
    return tudo;
}

// --- year builder --------------------------------------------------------------------------

QList<QVariantMap> notasDoAno(const QSqlDatabase &db, const QString &aluno, int ano, QString *erro)
{
    return linhas(
        db,
        QStringLiteral("select Codigo, Ano, Aluno, Aluno1, Turma, Turma1, Serie, Grau, Diciplina, Diciplina1, "
                       "Nota1, Nota2, Nota3, Nota4, Nota5, CH1, CH2, CH3, CH4, CH5, F1, F2, F3, F4, F5, "
                       "ProvaFinal from tnota where Aluno = :aluno and Ano = :ano order by Sequencia, Codigo"),
        {{Aluno, aluno}, {QStringLiteral("ano"), ano}}, erro);
}

// Callers must trim and upper-case a code before looking it up, as the keys are: " 1a" is stored
// under "1A". When two codes become the same key, the row read last wins. An empty list returns at
// once, because "in ()" is not valid SQL.
QHash<QString, QString> nomesSeries(const QSqlDatabase &db, const QVariantList &codigos, QString *erro)
{
    QHash<QString, QString> r;
    if (codigos.isEmpty())
        return r;
    Valores v;
    const QString lista = ListaIn(QStringLiteral("serie"), codigos, v);
    for (const QVariantMap &l :
         linhas(db, QStringLiteral("select Codigo, Serie from tserie where Codigo in (") + lista + u')', v, erro))
        r.insert(l.value(QStringLiteral("Codigo")).toString().trimmed().toUpper(),
                 l.value(QStringLiteral("Serie")).toString());
    return r;
}

// An empty result means no such student or a failed read; only *erro tells them apart. A null
// column gives 0 here, whereas aluno() keeps it as an empty optional.
std::optional<int> modalidadeEnsino(const QSqlDatabase &db, const QString &aluno, QString *erro)
{
    Comando c(db);
    if (c.linha(QStringLiteral("select ModalidadeEnsino from taluno where Codigo = :aluno"), {{Aluno, aluno}}))
        return c.valor(0).toInt();
    c.passaErro(erro);
    return std::nullopt;
}

// Takes the school row with the lowest Codigo. Without a row, or after a failed read, the four
// fields stay invalid QVariants.
Escola escola(const QSqlDatabase &db, QString *erro)
{
    Escola e;
    Comando c(db);
    if (c.linha(QStringLiteral("select Empresa, Cidade, Estado, DiasLetivos from tempresa order by Codigo limit 1"))) {
        e.empresa = c.valor(0);
        e.cidade = c.valor(1);
        e.estado = c.valor(2);
        e.diasLetivos = c.valor(3);
    }
    c.passaErro(erro);
    return e;
}

// The school is compared with "=", so a null 'estabelecimento' finds no rows, unlike in
// apagaAnoDaSerie. Null text columns come back as empty strings.
QList<LinhaAno> linhasDoAno(const QSqlDatabase &db, const QString &aluno, int ano, const QVariant &estabelecimento,
                            QString *erro)
{
    QList<LinhaAno> r;
    for (const QVariantMap &l :
         linhas(db,
                QStringLiteral("select codigo, Serie, Disciplina, Resultado from thistorico1 where Aluno = :aluno and "
                               "Ano = :ano and Estabelecimento = :estabelecimento order by codigo"),
                {{Aluno, aluno}, {QStringLiteral("ano"), ano}, {QStringLiteral("estabelecimento"), estabelecimento}},
                erro))
        r << LinhaAno{l.value(QStringLiteral("codigo")).toInt(), l.value(QStringLiteral("Serie")).toString(),
                      l.value(QStringLiteral("Disciplina")).toString(),
                      l.value(QStringLiteral("Resultado")).toString()};
    return r;
}

// A codigo other than 0 updates that row, and 'colunas' must then hold at least one column, since
// "set" needs something after it. Updating a codigo that is not in the table changes nothing and
// still gives true.
bool gravaLinha(const QSqlDatabase &db, int codigo, const QVariantMap &colunas, QString *erro, int *novo)
{
    Comando c(db);
    // The columns are bound as v0, v1..., which leaves the name "codigo" free for the key even
    // when a column is called that.
    Valores v;
    if (codigo) {
        v.insert(QStringLiteral("codigo"), codigo);
        c.executa(QStringLiteral("update thistorico1 set ")
                      + pares(colunas, QStringLiteral("v"), QStringLiteral(", "), v)
                      + QStringLiteral(" where codigo = :codigo"),
                  v);
        return passa(c, erro);
    }
    QStringList nomes, marcas;
    int i = 0;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it, ++i) {
        nomes << u'`' + it.key() + u'`';
        marcas << QStringLiteral(":v") + QString::number(i);
        v.insert(QStringLiteral("v") + QString::number(i), it.value());
    }
    // *novo is set only after an insert that succeeded; after an update or a failure it keeps the
    // caller's value.
    if (c.executa(QStringLiteral("insert into thistorico1 (") + nomes.join(QStringLiteral(", "))
                      + QStringLiteral(") values (") + marcas.join(QStringLiteral(", ")) + u')',
                  v)
        && novo)
        *novo = c.ultimoId().toInt();
    return passa(c, erro);
}

// --- the editor ------------------------------------------------------------------------------

std::optional<AlunoHistorico> aluno(const QSqlDatabase &db, const QString &codigo, int anoBase, QString *erro)
{
    // The columns are read by position, so the class of the year, built by SqlTurmaDoAno, must
    // stay fifth (index 4). Its year is bound from anoBase as :ano.
    Comando c(db);
    if (!c.linha(QStringLiteral("select Codigo, Aluno, ModalidadeEnsino, ObsHistorico1, ")
                     + SqlTurmaDoAno(QStringLiteral("taluno.Codigo"), QStringLiteral(":ano"))
                     + QStringLiteral(" from taluno where Codigo = :aluno"),
                 {{Aluno, codigo}, {QStringLiteral("ano"), anoBase}})) {
        c.passaErro(erro);
        return std::nullopt;
    }
    AlunoHistorico a;
    a.codigo = c.valor(0).toString();
    a.nome = c.valor(1).toString();
    // toInt() of a null would give 0 and look like a course system of that number; leaving the
    // optional empty keeps "not set" apart from 0.
    if (!c.valor(2).isNull())
        a.modalidade = c.valor(2).toInt();
    a.observacao = c.valor(3).toString();
    a.turmaDoAno = c.valor(4).toString();
    return a;
}

bool gravaObservacao(const QSqlDatabase &db, const QString &aluno, const QString &observacao, QString *erro)
{
    return executa(db, QStringLiteral("update taluno set ObsHistorico1 = :obs where Codigo = :aluno"),
                   {{Aluno, aluno}, {QStringLiteral("obs"), observacao}}, erro);
}

// The order is a contract: linhasDaVisao selects these columns last and its callers find them by
// position. Adding or moving a name shifts the positions that follow it.
const QStringList ColunasCabecalhoVisao{
    QStringLiteral("Ano"),       QStringLiteral("Estabelecimento"), QStringLiteral("Cidade"), QStringLiteral("Estado"),
    QStringLiteral("Resultado"), QStringLiteral("DiasLetivos"),     QStringLiteral("Aluno"),  QStringLiteral("Serie")};

// 'colunas' needs at least one name, because an empty list would leave an empty pair of backticks
// in the select. 'sistema' counts only when 'colunaSistema' is given. An empty 'serie' means no
// filter, not rows with an empty Serie.
QList<QVariantList> linhasDaVisao(const QSqlDatabase &db, const QString &aluno, const QStringList &colunas,
                                  const QString &serie, const QString &colunaSistema, int sistema, QString *erro)
{
    QString sql = QStringLiteral("select codigo, `") + colunas.join(QStringLiteral("`, `")) + QStringLiteral("`, ")
                  + ColunasCabecalhoVisao.join(QStringLiteral(", "))
                  + QStringLiteral(" from thistorico1 where Aluno = :aluno");
    Valores v{{Aluno, aluno}};
    if (!serie.isEmpty()) {
        sql += QStringLiteral(" and Serie = :serie");
        v.insert(QStringLiteral("serie"), serie);
    }
    if (!colunaSistema.isEmpty()) {
        sql += QStringLiteral(" and `") + colunaSistema + QStringLiteral("` = :sistema");
        v.insert(QStringLiteral("sistema"), sistema);
    }
    // Ending on codigo gives rows that tie on the other columns a fixed order from one read to the
    // next.
    sql += QStringLiteral(" order by Aluno, Serie, Ano, Disciplina, Estabelecimento, codigo");
    // read by position: a view of nine years is a few hundred rows of a dozen columns
    QList<QVariantList> r;
    Comando c(db);
    if (!c.executa(sql, v)) {
        c.passaErro(erro);
        return r;
    }
    // codigo, the given columns and the eight header columns: with 3 given columns n is 12, the
    // given ones sit at 1 to 3, Ano at 4 and Serie at 11.
    const qsizetype n = 1 + colunas.size() + ColunasCabecalhoVisao.size();
    while (c.proxima()) {
        QVariantList linha;
        linha.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            linha << c.valor(int(i));
        r << linha;
    }
    return r;
}

bool apagaLinha(const QSqlDatabase &db, int codigo, QString *erro)
{
    return executa(db, QStringLiteral("delete from thistorico1 where codigo = :codigo"),
                   {{QStringLiteral("codigo"), codigo}}, erro);
}

// "<=>" is MySQL's null-safe comparison: rows whose year or school is null are deleted when the
// view passes null for it, where "=" would match none. Without 'colunaSistema' the rows of every
// course system in that year go.
bool apagaAnoDaSerie(const QSqlDatabase &db, const QString &aluno, const QString &serie, const QVariant &ano,
                     const QVariant &estabelecimento, const QString &colunaSistema, int sistema, QString *erro)
{
    QString sql = QStringLiteral("delete from thistorico1 where Aluno = :aluno and Serie = :serie and Ano <=> :ano and "
                                 "Estabelecimento <=> :estabelecimento");
    Valores v{{Aluno, aluno},
              {QStringLiteral("serie"), serie},
              {QStringLiteral("ano"), ano},
              {QStringLiteral("estabelecimento"), estabelecimento}};
    if (!colunaSistema.isEmpty()) {
        sql += QStringLiteral(" and `") + colunaSistema + QStringLiteral("` = :sistema");
        v.insert(QStringLiteral("sistema"), sistema);
    }
    return executa(db, sql, v, erro);
}

// The whole header is written on all the given rows, so 0 for the year or the school days replaces
// what was stored. No rows is a success that sends nothing, which also avoids an empty "in ()".
bool gravaCabecalho(const QSqlDatabase &db, const QList<int> &codigos, const Cabecalho &c, QString *erro)
{
    if (codigos.isEmpty())
        return true;
    // An empty result is stored as null rather than as empty text; the typed null QVariant does
    // that. The code list is added to this same map, so its placeholder names must not repeat
    // these.
    Valores v{
        {QStringLiteral("estabelecimento"), c.estabelecimento},
        {QStringLiteral("cidade"), c.cidade},
        {QStringLiteral("estado"), c.estado},
        {QStringLiteral("resultado"), c.resultado.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : c.resultado},
        {QStringLiteral("ano"), c.ano},
        {QStringLiteral("dias"), c.diasLetivos}};
    QVariantList lista;
    for (int k : codigos)
        lista << k;
    const QString in = ListaIn(QStringLiteral("codigo"), lista, v);
    return executa(db,
                   QStringLiteral("update thistorico1 set Estabelecimento = :estabelecimento, Cidade = :cidade, "
                                  "Estado = :estado, Resultado = :resultado, Ano = :ano, DiasLetivos = :dias "
                                  "where codigo in (")
                       + in + u')',
                   v, erro);
}

// --- physical education and transfer -------------------------------------------------------

QList<QVariantMap> educacaoFisica(const QSqlDatabase &db, const QString &aluno, QString *erro)
{
    return linhas(db,
                  QStringLiteral("select Aluno, Ano, Serie, aulas, frequencia, Observacao from teducacaofisica "
                                 "where Aluno = :aluno order by Aluno, Ano"),
                  {{Aluno, aluno}}, erro);
}

// Student and year form the key, so saving the same year again edits its row. Empty 'valores' for
// a new year adds a row with the key alone.
bool gravaEducacaoFisica(const QSqlDatabase &db, const QString &aluno, int ano, const QVariantMap &valores,
                         QString *erro)
{
    return gravaPorChave(db, QStringLiteral("teducacaofisica"),
                         {{QStringLiteral("Aluno"), aluno}, {QStringLiteral("Ano"), ano}}, valores, erro);
}

// A null year matches no row under "=", and the call still gives true.
bool apagaEducacaoFisica(const QSqlDatabase &db, const QString &aluno, const QVariant &ano, QString *erro)
{
    return executa(db, QStringLiteral("delete from teducacaofisica where Aluno = :aluno and Ano = :ano"),
                   {{Aluno, aluno}, {QStringLiteral("ano"), ano}}, erro);
}

std::optional<QVariantMap> transferencia(const QSqlDatabase &db, const QString &aluno, QString *erro)
{
    const QList<QVariantMap> r =
        linhas(db,
               QStringLiteral("select Aluno, DataAte, Tipo, Turno, Serie, Turma, Numero, Ano from ttransferencia "
                              "where Aluno = :aluno limit 1"),
               {{Aluno, aluno}}, erro);
    return r.isEmpty() ? std::nullopt : std::optional<QVariantMap>(r.first());
}

// The student alone is the key: a second transfer for the same student overwrites the given
// columns of the first, and columns not in 'valores' keep their content.
bool gravaTransferencia(const QSqlDatabase &db, const QString &aluno, const QVariantMap &valores, QString *erro)
{
    return gravaPorChave(db, QStringLiteral("ttransferencia"), {{QStringLiteral("Aluno"), aluno}}, valores, erro);
}

// The statement touches ttransferencia only; the subject marks in titenstransferencia are deleted
// one subject at a time by apagaItemTransferencia.
bool apagaTransferencia(const QSqlDatabase &db, const QString &aluno, QString *erro)
{
    return executa(db, QStringLiteral("delete from ttransferencia where Aluno = :aluno"), {{Aluno, aluno}}, erro);
}

QList<QVariantMap> itensTransferencia(const QSqlDatabase &db, const QString &aluno, QString *erro)
{
    return linhas(db,
                  QStringLiteral("select Aluno, Disciplina, Disciplina1, Aulasdadas, Faltas, Unidade1, Unidade2, "
                                 "Unidade3, Unidade4, Unidade5, Observacao from titenstransferencia "
                                 "where Aluno = :aluno order by Aluno, Disciplina"),
                  {{Aluno, aluno}}, erro);
}

// Keyed by student and subject, so a new 'disciplina' adds a row beside the old one. To rename a
// subject, the row under the former name has to be deleted as well.
bool gravaItemTransferencia(const QSqlDatabase &db, const QString &aluno, const QString &disciplina,
                            const QVariantMap &valores, QString *erro)
{
    return gravaPorChave(db, QStringLiteral("titenstransferencia"),
                         {{QStringLiteral("Aluno"), aluno}, {QStringLiteral("Disciplina"), disciplina}}, valores, erro);
}

bool apagaItemTransferencia(const QSqlDatabase &db, const QString &aluno, const QVariant &disciplina, QString *erro)
{
    return executa(db,
                   QStringLiteral("delete from titenstransferencia where Aluno = :aluno and Disciplina = :disciplina"),
                   {{Aluno, aluno}, {QStringLiteral("disciplina"), disciplina}}, erro);
}

} // namespace DadosHistorico
