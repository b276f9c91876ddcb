/*
 * Runs the certificate listing as one statement, whose text and bound values grow together when a
 * teacher's restriction applies. The year decides the class shown for each student and the
 * enrolments a teacher is checked against; the certificates themselves are filtered by date only.
 */
#include "DadosAtestados.h"

#include "Comando.h"
#include "Dm_Base.h"
#include "RestricaoProfessor.h"

namespace DadosAtestados {

QList<QVariantMap> doPeriodo(const QSqlDatabase &db, const QDate &de, const QDate &ate, int anoClasse,
                             const RestricaoProfessor &restricao, QString *erro)
{
    QString sql = QStringLiteral(" select taluno.aluno as nome,atestados.*, ")
                  + SqlTurmaDoAno(QStringLiteral("atestados.aluno"), QStringLiteral(":bano"))
                  + QStringLiteral(" as turma from taluno,atestados where taluno.codigo=atestados.aluno ")
                  + QStringLiteral(" and atestados.data >= :datade and atestados.data <= :dataate ");
    Valores valores{
        {QStringLiteral("bano"), anoClasse}, {QStringLiteral("datade"), de}, {QStringLiteral("dataate"), ate}};
    if (restricao.ativa()) {
        // The subquery tests enrolment with "in" rather than a join, so a student with two
        // matching enrolments does not get each certificate twice.
        const CondicaoSql c = restricao.turma(QStringLiteral("m.Turma"));
        sql += QStringLiteral(" and atestados.aluno in (select m.Aluno from tmatricula1 m where m.Ano = :bano") + c.sql
               + QStringLiteral(") ");
        valores.insert(c.valores);
    }
    // two students of one name are not mixed
    sql += QStringLiteral(" order by nome, atestados.aluno, atestados.data asc, atestados.ano");
    return linhas(db, sql, valores, erro);
}

} // namespace DadosAtestados
