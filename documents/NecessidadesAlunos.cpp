/*
 * Builds a printable list of the students of a year marked as special, from one query over
 * enrolments and the student register. The result carries one of three things: an error text, a
 * notice that nobody was found, or the finished report.
 */
#include "NecessidadesAlunos.h"

#include "Comando.h"
#include "RestricaoProfessor.h"
#include "TextosDocumentos.h"

namespace NecessidadesAlunos {

ListasDoHub::Lista RelEspecial(const QSqlDatabase &db, int ano, const Relatorio::Escola &escola)
{
    ListasDoHub::Lista lista;
    // The condition is joined to the query right after the last test, so its text has to bring its
    // own "and"; the values of its placeholders are merged into the query's own below.
    const CondicaoSql professor = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tmatricula1.Turma"));
    Valores valores{{QStringLiteral("Tils"), ano}, {QStringLiteral("possui"), QStringLiteral("S")}};
    valores.insert(professor.valores);
    // the class description as the list shows it: empty when the class is not in the register
    const QList<QVariantMap> alunos =
        linhas(db,
               QStringLiteral("select taluno.Codigo as codigo, taluno.Aluno as aluno, tmatricula1.Turma as turma, "
                              "taluno.DataNasc as datanasc, taluno.cid, "
                              "(select tturma.Descricao from tturma where tturma.Codigo = tmatricula1.Turma limit 1) "
                              "as descricao from taluno, tmatricula1 where (taluno.Codigo = tmatricula1.Aluno) "
                              "and (tmatricula1.Ano = :Tils) AND (taluno.alespecial = :possui)")
                   + professor.sql + QStringLiteral(" order by taluno.Aluno, taluno.Codigo, tmatricula1.Codigo"),
               valores, &lista.erro);
    // Tested before the empty list, so that a failed query is not reported as a year without
    // students.
    if (!lista.erro.isEmpty())
        return lista;
    if (alunos.isEmpty()) {
        lista.aviso = TextosDocumentos::NenhumAlunoMatriculado;
        return lista;
    }
    auto r = ListasDoHub::nova(escola, QStringLiteral("RELAÇÃO DE ALUNOS MATRICULADOS - CONDIÇÃO ESPECIAL"));
    // The second argument names the result column, so it has to match the aliases of the select
    // above.
    r->coluna(QStringLiteral("MATRÍCULA"), QStringLiteral("codigo"), 25);
    r->coluna(QStringLiteral("ALUNO"), QStringLiteral("aluno"), 85);
    r->coluna(QStringLiteral("TURMA"), QStringLiteral("descricao"), 40);
    r->coluna(QStringLiteral("DATA NASC"), QStringLiteral("datanasc"), 22);
    r->coluna(QStringLiteral("CID"), QStringLiteral("cid"), 18);
    ListasDoHub::contagem(*r, QStringLiteral("ppLabel51"), int(alunos.size()));
    r->dados(alunos);
    lista.relatorio = std::move(r);
    return lista;
}

} // namespace NecessidadesAlunos
