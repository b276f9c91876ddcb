/*
 * Reads and positions the records of taught content in tconteudoprog and fills the lists of
 * classes, subjects and teachers. Editing goes through a table cursor: localiza looks for the key,
 * and editaOuAcrescenta then opens that row for editing or appends a new one with its key filled
 * in. Printing goes through a query object that the caller passes in, which abre closes, gives its
 * statement and parameters, and opens again. Filter values reach the SQL as named parameters, and
 * the teacher's restriction adds its own condition and values.
 */
#include "DadosConteudo.h"

#include "Comando.h"
#include "Dataset.h"
#include "RestricaoProfessor.h"

namespace DadosConteudo {

bool naGrade(const QSqlDatabase &db, const QString &turma, const QString &disciplina, bool *ok, QString *erro)
{
    Comando c(db);
    const bool achou = c.linha(
        QStringLiteral("Select count(*) as Total from titemturma where Turma = :turma and Disciplina = :disciplina"),
        {{QStringLiteral("turma"), turma}, {QStringLiteral("disciplina"), disciplina}});
    if (ok)
        *ok = c.ok();
    if (!c.ok()) {
        c.passaErro(erro);
        return false;
    }
    // A count gives a row even when nothing matches, so the number decides and not the presence of
    // a row.
    return achou && c.valor(0).toInt() > 0;
}

namespace {

bool abre(ConsultaSql &consulta, const QString &sql, const Valores &valores)
{
    // The same query object may still be open from an earlier print, so its result is closed
    // before the statement is replaced.
    consulta.Close();
    consulta.setSQL(sql);
    // A key may come with or without its colon: ":data" and "data" both reach the parameter data.
    for (auto v = valores.cbegin(); v != valores.cend(); ++v)
        consulta.ParamByName(v.key().startsWith(u':') ? v.key().mid(1) : v.key()).setValue(v.value());
    return consulta.Open();
}

// A date as a bound value: an empty date is NULL, which no row matches.
QVariant data(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

// The statement has to name its columns Codigo and Nome. Rows keep the order they arrive in, so
// each caller's order by is the order of its list.
Itens itens(const QSqlDatabase &db, const QString &sql, const Valores &valores, QString *erro)
{
    Itens r;
    for (const QVariantMap &l : linhas(db, sql, valores, erro))
        r.append({l.value(QStringLiteral("Codigo")).toString(), l.value(QStringLiteral("Nome")).toString()});
    return r;
}

} // namespace

// An empty date gives false before the cursor is asked to move.
bool localiza(Tabela &registros, const Aula &aula)
{
    return aula.data.isValid()
           && registros.Locate({QStringLiteral("Data"), QStringLiteral("Turma"), QStringLiteral("Disciplina"),
                                QStringLiteral("Professor")},
                               {aula.data, aula.turma, aula.disciplina, aula.professor});
}

bool editaOuAcrescenta(Tabela &registros, const Aula &aula, QString *erro)
{
    const bool achou = localiza(registros, aula);
    // erro is written without a test, so the caller has to pass a valid pointer.
    if (achou ? !registros.Edit() : !registros.Append()) {
        *erro = registros.UltimoErro();
        return false;
    }
    // A row that was found already holds these four values, so only a new one gets them. Nothing
    // is posted here: the row is left open for the caller to fill in and save.
    if (!achou) {
        registros.FieldByName(QStringLiteral("Data")).setAsDate(aula.data);
        registros.FieldByName(QStringLiteral("Turma")).setAsString(aula.turma);
        registros.FieldByName(QStringLiteral("Disciplina")).setAsString(aula.disciplina);
        registros.FieldByName(QStringLiteral("Professor")).setAsString(aula.professor);
    }
    return true;
}

bool abreRegistro(ConsultaSql &consulta, const Aula &aula)
{
    return abre(
        consulta,
        QStringLiteral("Select * From tconteudoprog Where Data=:data And Turma=:Turma and Disciplina=:disciplina "
                       "and Professor=:Professor "),
        {{QStringLiteral("data"), data(aula.data)},
         {QStringLiteral("Turma"), aula.turma},
         {QStringLiteral("disciplina"), aula.disciplina},
         {QStringLiteral("Professor"), aula.professor}});
}

bool abreRelacao(ConsultaSql &consulta, const Filtro &filtro, const RestricaoProfessor &restricao)
{
    // A period with an empty day binds NULL there; a comparison with NULL is not true, so no
    // record comes back.
    QString sql = QStringLiteral("Select * From tconteudoprog Where Data>=:vdat and Data<=:vdet ");
    Valores valores{{QStringLiteral("vdat"), data(filtro.de)}, {QStringLiteral("vdet"), data(filtro.ate)}};
    if (!filtro.turma.isEmpty()) {
        sql += QStringLiteral(" And Turma=:Turma ");
        valores.insert(QStringLiteral("Turma"), filtro.turma);
    }
    if (!filtro.disciplina.isEmpty()) {
        sql += QStringLiteral(" and Disciplina=:disciplina ");
        valores.insert(QStringLiteral("disciplina"), filtro.disciplina);
    }
    if (!filtro.professor.isEmpty()) {
        sql += QStringLiteral(" and Professor=:Professor ");
        valores.insert(QStringLiteral("Professor"), filtro.professor);
    }
    // The restriction's text is joined to the where clause as it stands, so it has to bring its
    // own "and" or be empty. Its parameter names must differ from the ones above.
    const CondicaoSql c = restricao.turma(QStringLiteral("Turma"));
    sql += c.sql;
    valores.insert(c.valores);
    return abre(consulta, sql, valores);
}

Itens turmas(const QSqlDatabase &db, const RestricaoProfessor &restricao, QString *erro)
{
    const CondicaoSql c = restricao.turma(QStringLiteral("Codigo"));
    // The condition 1 = 1 gives the restriction's text something to continue, so the statement is
    // valid with or without it.
    return itens(db,
                 QStringLiteral("select Codigo, Descricao as Nome From tturma where 1 = 1") + c.sql
                     + QStringLiteral(" order By Descricao, Codigo"),
                 c.valores, erro);
}

Itens disciplinas(const QSqlDatabase &db, QString *erro)
{
    return itens(db, QStringLiteral("select Codigo, Disciplina as Nome From tdisciplina order By Disciplina, Codigo"),
                 {}, erro);
}

Itens professores(const QSqlDatabase &db, QString *erro)
{
    return itens(db, QStringLiteral("select Codigo, Professor as Nome From tprofessor order By Professor, Codigo"), {},
                 erro);
}

} // namespace DadosConteudo
