/*
 * Lists and changes a student's late arrivals in tatrasado, and finds the name and class for the
 * letter. The list runs on a query object the caller owns; the other functions use a command of
 * their own and pass the database's message on when it fails. Ano is taken from the date itself
 * both in writing and in listing, so the two agree.
 */
#include "DadosAtrasados.h"

#include "Comando.h"
#include "Dataset.h"

namespace DadosAtrasados {

bool abreMes(ConsultaSql &consulta, const QString &aluno, const QDate &data)
{
    // The query may still be open on another student or month, so it is closed before its SQL and
    // parameters change.
    consulta.Close();
    consulta.setSQL(
        QStringLiteral(" Select * From tatrasado  Where  (Ano = :P00) And  (Aluno = :P01)  And Month(Data) = "
                       ":P02  Order By Data, Controle "));
    consulta.ParamByName(QStringLiteral("P00")).setAsInteger(data.year());
    consulta.ParamByName(QStringLiteral("P01")).setAsString(aluno);
    consulta.ParamByName(QStringLiteral("P02")).setAsInteger(data.month());
    return consulta.Open();
}

bool adiciona(const QSqlDatabase &db, const QString &aluno, const QDate &data, bool *novo, QString *erro)
{
    Comando c(db);
    // one statement: the day is written only when it is not there yet
    if (!c.executa(
            QStringLiteral("insert into tatrasado (Aluno, Ano, Data) select :aluno, :ano, :data from dual "
                           "where not exists (select 1 from tatrasado where Aluno = :aluno and Ano = :ano and "
                           "Data = :data)"),
            {{QStringLiteral("aluno"), aluno}, {QStringLiteral("ano"), data.year()}, {QStringLiteral("data"), data}}))
        return c.passaErro(erro);
    // No affected row means the day was there already, which still counts as success.
    if (novo)
        *novo = c.afetadas() > 0;
    return true;
}

bool exclui(const QSqlDatabase &db, int controle, QString *erro)
{
    Comando c(db);
    if (!c.executa(QStringLiteral("delete from tatrasado where Controle = :controle"),
                   {{QStringLiteral("controle"), controle}}))
        return c.passaErro(erro);
    return true;
}

Aluno alunoDoAno(const QSqlDatabase &db, const QString &aluno, int ano, QString *erro)
{
    Comando c(db);
    if (c.linha(QStringLiteral("Select m.Aluno1, m.Turma1, a.Aluno From tmatricula1 m left join taluno a on a.Codigo = "
                               "m.Aluno Where m.Ano = :ano And m.Aluno = :aluno order by m.Codigo limit 1"),
                {{QStringLiteral("ano"), ano}, {QStringLiteral("aluno"), aluno}})) {
        // The register's name steps in when the enrolment's copy is empty.
        const QString copia = c.valor(0).toString();
        return {copia.isEmpty() ? c.valor(2).toString() : copia, c.valor(1).toString()};
    }
    // ok() separates a year without enrolment from a failed query; only the first goes on to the
    // register.
    if (c.ok()
        && c.linha(QStringLiteral("select Aluno from taluno where Codigo = :aluno"),
                   {{QStringLiteral("aluno"), aluno}}))
        return {c.valor(0).toString(), QString()};
    c.passaErro(erro);
    return {};
}

} // namespace DadosAtrasados
