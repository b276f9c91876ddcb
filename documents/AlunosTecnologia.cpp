/*
 * Describes a class list, with its title, extra columns, filter and printed layout, and hands the
 * description to ListasDoHub::lista, which makes the list.
 */
#include "AlunosTecnologia.h"

namespace AlunosTecnologia {

ListasDoHub::Lista Relatar(const QSqlDatabase &db, const ListasDoHub::Pedido &pedido, Filtro filtro,
                           const Relatorio::Escola &escola)
{
    ListasDoHub::ListaDaTurma l;
    l.titulo = QStringLiteral("RELAÇÃO DE ALUNOS MATRICULADOS - TECNOLOGIA");
    l.colunas = QStringLiteral("taluno.Telefone as telefone, taluno.teccelular, taluno.teccomputador");
    // In SQL the two filters are not exact opposites: with teccelular "N" and teccomputador null,
    // the second comparison gives null, so neither condition holds.
    if (filtro == Filtro::ComTecnologia)
        l.condicao = QStringLiteral(" AND ((taluno.teccelular = :possui) OR (taluno.teccomputador = :possui)) ");
    else if (filtro == Filtro::SemTecnologia)
        l.condicao = QStringLiteral(" AND (taluno.teccelular <> :possui) and (taluno.teccomputador <> :possui) ");
    if (!l.condicao.isEmpty())
        l.valores.insert(QStringLiteral("possui"), QStringLiteral("S"));
    l.idTurma = QStringLiteral("ppLabel42");
    l.idContagem = QStringLiteral("ppLabel43");
    // The keys must match the names the query gives, such as the alias telefone.
    l.colunasImpressas = [](Relatorio &r) {
        r.coluna(QStringLiteral("MATRÍCULA"), QStringLiteral("Codigo"), 25);
        r.coluna(QStringLiteral("ALUNO"), QStringLiteral("Aluno"), 95);
        r.coluna(QStringLiteral("TELEFONE"), QStringLiteral("telefone"), 36);
        r.coluna(QStringLiteral("TEC CEL"), QStringLiteral("teccelular"), 17, Qt::AlignCenter);
        r.coluna(QStringLiteral("TEC COMP"), QStringLiteral("teccomputador"), 17, Qt::AlignCenter);
    };
    return ListasDoHub::lista(db, pedido, l, escola);
}

} // namespace AlunosTecnologia
