/*
 * Builds the SQL of the planning windows and runs the short reads they need. Statements for lists
 * are returned as an Instrucao, text and values together, and reach a window's query through
 * prepara, while single reads go straight to the database with the connection given. The plan list
 * and the plan query share one builder, filtra, which differs between them only in the columns and
 * in how the end date is compared. Functions that take a RestricaoProfessor add its condition to
 * the statement, so the narrowing is done by the database.
 */
#include "DadosPlanos.h"

#include "Contexto.h"
#include "Comando.h"
#include "Dataset.h"
#include "ListaIds.h"
#include "RestricaoProfessor.h"

namespace DadosPlanos {

namespace {

// The first column of the first row, nullopt when there is none (or the statement failed).
std::optional<QString> primeiroTexto(const QSqlDatabase &db, const QString &sql, const Valores &valores, QString *erro)
{
    Comando c(db);
    // A row whose column is null is still a row: it gives an empty text, not nullopt. Callers can
    // so tell "stored but empty" from "no such plan".
    if (!c.linha(sql, valores)) {
        c.passaErro(erro);
        return std::nullopt;
    }
    return c.valor(0).toString();
}

void acrescenta(Instrucao &c, const CondicaoSql &cond)
{
    // The condition is appended as it stands, so it must bring its own " and" and the statement
    // must already have a where. Values go in by name: one with a name already present replaces
    // the earlier value.
    c.sql += cond.sql;
    c.valores.insert(cond.valores);
}

// A code of a box as the text the column holds.
QString codigo(const QVariant &chave) { return chave.toString().trimmed(); }

} // namespace

void prepara(ConsultaSql &q, const Instrucao &c)
{
    q.Close();
    // The text goes in before the values, because the parameters looked up below are those of the
    // new statement.
    q.setSQL(c.sql);
    // Names may come with or without the colon, but ParamByName gets them without it: ":ano" is
    // looked up as "ano".
    for (auto it = c.valores.cbegin(); it != c.valores.cend(); ++it)
        q.ParamByName(it.key().startsWith(u':') ? it.key().mid(1) : it.key()).setValue(it.value());
}

void abreListasDasCaixas(ConsultaSql &series, ConsultaSql &disciplinas, ConsultaSql &professores)
{
    // One restriction, built for the working year, serves both the subject and the teacher list,
    // so the two boxes are narrowed for the same user and year. The series list takes none.
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(Contexto().AnoBase);
    const struct
    {
        ConsultaSql *q;
        Instrucao sql;
    } listas[] = {{&series, ListaSeries()}, {&disciplinas, ListaDisciplinas(r)}, {&professores, ListaProfessores(r)}};
    for (const auto &l : listas) {
        prepara(*l.q, l.sql);
        l.q->Open();
    }
}

QString tabela(TipoPlano tipo)
{
    // There is no default, so a compiler that checks enum switches can point at a kind added
    // later. Aula leaves the switch and takes the return below, which gives every path a value.
    switch (tipo) {
    case TipoPlano::Anual: return QStringLiteral("tplanoanual");
    case TipoPlano::Bimestral: return QStringLiteral("tplanobimestre");
    case TipoPlano::Aula: break;
    }
    return QStringLiteral("tplanoaula");
}

QString colunasLista(TipoPlano tipo)
{
    // the columns that find a plan and show it in a list; its texts (objects, skills, remarks,
    // lists of items, of any length) are read by the window that shows the plan
    switch (tipo) {
    case TipoPlano::Anual: return QStringLiteral("p.id, p.ano, p.serie, p.disciplina, p.professor, p.tema");
    case TipoPlano::Bimestral: return QStringLiteral("p.id, p.ano, p.bimestre, p.serie, p.disciplina, p.professor, p.tema");
    case TipoPlano::Aula: break;
    }
    return QStringLiteral("p.id, p.serie, p.disciplina, p.professor, p.tema, p.duracao, p.datade, p.dataate");
}

namespace {
// The names of a plan list beside the codes, each register joined on its primary key (one row
// at most: no plan is listed twice).
QString nomesLista(TipoPlano tipo)
{
    // Begins with a comma because it follows the plan's own columns. The d_ aliases keep the names
    // apart from the plan's code columns: "disciplina" remains the code and "d_disciplina" is the
    // name.
    return QStringLiteral(", d.disciplina as d_disciplina")
           + (tipo == TipoPlano::Aula ? QStringLiteral(", d.componente as d_componente") : QString())
           + QStringLiteral(", s.serie as d_serie, t.tema as d_tema, pr.professor as d_professor");
}
// Left joins keep a plan in the list when one of its codes has no row in the register; an inner
// join would drop the whole plan.
const QString kJuncoesLista = QStringLiteral(" left join tdisciplina d on d.codigo = p.disciplina"
                                             " left join tserie s on s.codigo = p.serie"
                                             " left join ttemas t on t.id = p.tema"
                                             " left join tprofessor pr on pr.codigo = p.professor");
} // namespace

namespace {
// Chooses the date that the upper bound is compared with. For a plan from 10 to 20 March and a
// bound of 15 March, Inicio keeps the plan, as it starts in time, and Inteiro leaves it out, as it
// ends later.
enum class Periodo { Inicio, Inteiro };
// Builds the statement in a fixed order: columns and joins, a first where, the teacher
// restriction, the conditions of the filled boxes, the dates, and the ordering last. Each
// condition adds its text and its value in the same step, so no parameter is left without a value.
Instrucao filtra(const FiltroPlanos &f, const RestricaoProfessor &restricao, const QString &colunas, Periodo periodo)
{
    Instrucao c;
    c.sql = QStringLiteral("select ") + colunas + nomesLista(f.tipo) + QStringLiteral(" from ")
            + tabela(f.tipo) + QStringLiteral(" p") + kJuncoesLista;
    if (f.tipo == TipoPlano::Aula) {
        // A condition that only supplies the where, so that what follows can begin with " and".
        // The filter's year is not used for lesson plans; their dates bound the list instead.
        c.sql += QStringLiteral(" where p.id > 0");
    } else {
        c.sql += QStringLiteral(" where p.ano = :ano");
        c.valores.insert(QStringLiteral(":ano"), f.ano);
    }
    acrescenta(c, restricao.professor(QStringLiteral("p.professor")));
    if (f.tipo == TipoPlano::Bimestral && f.bimestre > 0) {
        c.sql += QStringLiteral(" and p.bimestre = :bimestre");
        c.valores.insert(QStringLiteral(":bimestre"), f.bimestre);
    }
    // The entries refer to the filter's own values without copying them, which holds because 'f'
    // outlives the loop.
    const struct
    {
        const QVariant &chave;
        QString coluna;
    } caixas[] = {{f.serie, QStringLiteral("serie")},
                  {f.disciplina, QStringLiteral("disciplina")},
                  {f.professor, QStringLiteral("professor")}};
    for (const auto &cx : caixas) {
        if (!RegrasPlanos::caixaDefinida(cx.chave))
            continue;
        // The column name also serves as the parameter name: a series box on 3 adds " and p.serie
        // = :serie" with the value "3" under ":serie". The column names come from the table above,
        // so no text of the user enters the statement.
        c.sql += QStringLiteral(" and p.") + cx.coluna + QStringLiteral(" = :") + cx.coluna;
        c.valores.insert(u':' + cx.coluna, codigo(cx.chave));
    }
    if (f.tipo == TipoPlano::Aula) {
        if (f.de.isValid()) {
            c.sql += QStringLiteral(" and p.datade >= :datade");
            c.valores.insert(QStringLiteral(":datade"), f.de);
        }
        if (f.ate.isValid()) {
            c.sql += periodo == Periodo::Inteiro ? QStringLiteral(" and p.dataate <= :dataate")
                                                 : QStringLiteral(" and p.datade <= :dataate");
            c.valores.insert(QStringLiteral(":dataate"), f.ate);
        }
        // The id breaks ties, so plans that start on the same day keep the same order at each
        // reading.
        c.sql += QStringLiteral(" order by p.datade, p.id");
    } else {
        c.sql += QStringLiteral(" order by p.tema, p.id");
    }
    return c;
}
} // namespace

Instrucao FiltraPlanos(const FiltroPlanos &f, const RestricaoProfessor &restricao)
{
    return filtra(f, restricao, colunasLista(f.tipo), Periodo::Inicio);
}

Instrucao ConsultaPlanos(const FiltroPlanos &f, const RestricaoProfessor &restricao)
{
    QString colunas = QStringLiteral("p.*");
    // The annual text comes from a subquery in the column list, which may give one value at most;
    // "limit 1" ensures that when several annual plans match. With no match the column is null and
    // the bimonthly plan is still listed.
    if (f.tipo == TipoPlano::Bimestral)
        colunas += QStringLiteral(", (select a.objeto from tplanoanual a where a.ano = p.ano and a.serie = p.serie"
                                  " and a.professor = p.professor and a.disciplina = p.disciplina"
                                  " and a.tema = p.tema order by a.id limit 1) as objeto_anual");
    return filtra(f, restricao, colunas, Periodo::Inteiro);
}

Instrucao ListaSeries() { return {QStringLiteral("select codigo, serie from tserie order by serie, codigo"), {}}; }

Instrucao ListaDisciplinas(const RestricaoProfessor &restricao)
{
    // "1 = 1" gives the statement a where, so the restriction can be appended whether or not it
    // holds a condition.
    Instrucao c{QStringLiteral("select codigo, disciplina from tdisciplina where 1 = 1"), {}};
    acrescenta(c, restricao.disciplina(QStringLiteral("codigo")));
    c.sql += QStringLiteral(" order by disciplina, codigo");
    return c;
}

Instrucao ListaProfessores(const RestricaoProfessor &restricao)
{
    Instrucao c{QStringLiteral("select codigo, professor from tprofessor where 1 = 1"), {}};
    acrescenta(c, restricao.professor(QStringLiteral("codigo")));
    c.sql += QStringLiteral(" order by professor, codigo");
    return c;
}

Instrucao ListaTemas(FormaTemas forma, const QVariant &serie, const QVariant &disciplina, const QString &texto)
{
    // The search text is put in capitals because the statements compare it with upper(tema); in
    // small letters it would miss.
    const QString padrao = padraoContem(texto.toUpper());
    // Here the boxes are not tested first: whatever they hold is bound, and the three conditions
    // stay in the statement.
    if (forma == FormaTemas::TodasAsCondicoes)
        return {QStringLiteral("select id, tema from ttemas where serie = :serie and disciplina = :disciplina"
                               " and upper(tema) like :texto order by tema, id"),
                {{QStringLiteral(":serie"), codigo(serie)},
                 {QStringLiteral(":disciplina"), codigo(disciplina)},
                 {QStringLiteral(":texto"), padrao}}};
    // Starts from a condition that lets the filled boxes and the text add theirs. With both boxes
    // empty and a text that begins with a blank, every theme with an id above 0 is listed.
    Instrucao c{QStringLiteral("select id, tema from ttemas where id > 0"), {}};
    if (RegrasPlanos::caixaDefinida(serie)) {
        c.sql += QStringLiteral(" and serie = :serie");
        c.valores.insert(QStringLiteral(":serie"), codigo(serie));
    }
    if (RegrasPlanos::caixaDefinida(disciplina)) {
        c.sql += QStringLiteral(" and disciplina = :disciplina");
        c.valores.insert(QStringLiteral(":disciplina"), codigo(disciplina));
    }
    // a search text that begins with a blank compares no text
    if (!texto.startsWith(u' ')) {
        c.sql += QStringLiteral(" and upper(tema) like :texto");
        c.valores.insert(QStringLiteral(":texto"), padrao);
    }
    c.sql += QStringLiteral(" order by tema, id");
    return c;
}

QList<Competencia> Competencias(const QSqlDatabase &db, const QString &disciplina, QString *erro)
{
    // The area is compared as a number, as the competences store it in text.
    QList<Competencia> r;
    // An aggregate without grouping returns one row even when no subject matches; max is null then
    // and coalesce turns it into 0. The outer comparison so has a number in each case.
    const QList<QVariantMap> lidas =
        linhas(db,
               QStringLiteral("select id, competencia from tcompeteesp where disciplina = "
                              "(select coalesce(max(area), 0) from tdisciplina where codigo = :disciplina) order by id"),
               {{QStringLiteral("disciplina"), disciplina.trimmed()}}, erro);
    for (const QVariantMap &l : lidas)
        r << Competencia{l.value(QStringLiteral("id")).toLongLong(), l.value(QStringLiteral("competencia")).toString()};
    return r;
}

namespace {
// The names here must be those in kCondicaoChave, as the two are used together by both lookups
// below.
Valores valoresChave(const ChavePlano &k)
{
    return {{QStringLiteral("ano"), k.ano},
            {QStringLiteral("serie"), k.serie},
            {QStringLiteral("professor"), k.professor},
            {QStringLiteral("disciplina"), k.disciplina},
            {QStringLiteral("tema"), k.tema}};
}
// In SQL a comparison with null is not true, so a key with one of its five values null matches no
// plan, not even one that stores null there.
const QString kCondicaoChave = QStringLiteral(
    " where ano = :ano and serie = :serie and professor = :professor and disciplina = :disciplina and tema = :tema");
} // namespace

std::optional<QString> ObjetoDoAnual(const QSqlDatabase &db, const ChavePlano &chave, QString *erro)
{
    return primeiroTexto(db, QStringLiteral("select objeto from tplanoanual") + kCondicaoChave
                                 + QStringLiteral(" order by id limit 1"),
                         valoresChave(chave), erro);
}

std::optional<QString> HabilidadesDoBimestre(const QSqlDatabase &db, const ChavePlano &chave, int bimestre,
                                             QString *erro)
{
    // Starts from the common key and adds the bimester to text and values together, so both stay
    // in step when the condition is left out.
    Valores valores = valoresChave(chave);
    QString sql = QStringLiteral("select habilidades from tplanobimestre") + kCondicaoChave;
    if (bimestre > 0) {
        sql += QStringLiteral(" and bimestre = :bimestre");
        valores.insert(QStringLiteral("bimestre"), bimestre);
    }
    return primeiroTexto(db, sql + QStringLiteral(" order by id limit 1"), valores, erro);
}

bool ProfessorGuardado(const QSqlDatabase &db, TipoPlano tipo, const QVariant &id, std::optional<QString> &professor,
                       QString *erro)
{
    // Emptied first, so a value left from an earlier call cannot pass for the stored teacher when
    // no row is found.
    professor.reset();
    Comando c(db);
    if (c.linha(QStringLiteral("select professor from ") + tabela(tipo) + QStringLiteral(" where id = :id"),
                {{QStringLiteral("id"), id}}))
        professor = c.valor(0).toString();
    // linha is false both for no row and for a failure, and ok() tells them apart. A missing plan
    // therefore returns true with 'professor' empty, and only a failure passes the error on.
    return c.ok() || c.passaErro(erro);
}

namespace {
struct Registro
{
    // They point at string literals, which live as long as the program, so a Registro can be
    // copied and returned freely.
    const char *tabela, *chave, *nome;
};
// The one place that ties a list to its table and columns. Evaluations differ from the rest in
// being keyed by "codigo", so callers must read the key column's name from here and not assume
// "id".
Registro registro(ListaReferencia lista)
{
    switch (lista) {
    case ListaReferencia::Recursos: return {"trecursos", "id", "recurso"};
    case ListaReferencia::Metodologias: return {"tmetodologia", "id", "metodologia"};
    case ListaReferencia::Competencias: return {"tcompeteesp", "id", "competencia"};
    case ListaReferencia::Avaliacoes: break;
    }
    return {"tavaliacao", "codigo", "avaliacao"};
}
} // namespace

QList<Competencia> ItensReferencia(const QSqlDatabase &db, ListaReferencia lista, QString *erro)
{
    const Registro r = registro(lista);
    const QString chave = QLatin1String(r.chave), nome = QLatin1String(r.nome);
    QList<Competencia> itens;
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come from the fixed entries of registro. The same names are then used to read the columns
    // from each row.
    const QList<QVariantMap> lidas =
        linhas(db,
               QStringLiteral("select %1, %2 from %3 order by %2, %1").arg(chave, nome, QLatin1String(r.tabela)), {},
               erro);
    for (const QVariantMap &l : lidas)
        itens << Competencia{l.value(chave).toLongLong(), l.value(nome).toString()};
    return itens;
}

QHash<qint64, QString> NomesPorChave(const QSqlDatabase &db, ListaReferencia lista, const QList<qint64> &ids,
                                     QString *erro)
{
    QHash<qint64, QString> nomes;
    // An empty list would give "in ()", which is not valid in common SQL databases, so no
    // statement is run for it.
    if (ids.isEmpty())
        return nomes;
    const Registro r = registro(lista);
    const QString chave = QLatin1String(r.chave), nome = QLatin1String(r.nome);
    QVariantList chaves;
    for (qint64 id : ids)
        chaves << id;
    Valores valores;
    // ListaIn is given 'valores' while the text is built, so the statement must be complete before
    // the values are passed to linhas below.
    const QString sql = QStringLiteral("select %1, %2 from %3 where %1 in (").arg(chave, nome, QLatin1String(r.tabela))
                        + ListaIn(QStringLiteral("item"), chaves, valores) + u')';
    for (const QVariantMap &l : linhas(db, sql, valores, erro))
        nomes.insert(l.value(chave).toLongLong(), l.value(nome).toString());
    return nomes;
}

QStringList NomesDaLista(const QSqlDatabase &db, ListaReferencia lista, const QVariant &guardado, QString *erro)
{
    const QList<qint64> ids = ListaIds::le(guardado);
    const QHash<qint64, QString> nomes = NomesPorChave(db, lista, ids, erro);
    QStringList r2;
    // The rows arrive in whatever order the database gives, so the stored ids lead the loop.
    // Stored 5, 2, 9 with item 9 deleted gives the names of 5 and 2, in that order; an id stored
    // twice gives its name twice.
    for (qint64 id : ids)
        if (nomes.contains(id))
            r2 << nomes.value(id);
    return r2;
}

QString NomesJuntos(const QStringList &nomes) { return nomes.join(QStringLiteral("; ")); }

} // namespace DadosPlanos
