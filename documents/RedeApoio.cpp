/*
 * Describes one class list, its title, extra column, line ids and printed columns, and leaves the
 * reading and building to ListasDoHub::lista.
 */
#include "RedeApoio.h"

namespace RedeApoio {

namespace {

// The letter is copied into the test, which compares it exactly: "t" or an empty field ticks
// nothing.
ListasDoHub::Marca marca(const char *titulo, const char *id, const char *letra)
{
    const QString l = QLatin1String(letra);
    return {QString::fromUtf8(titulo), QLatin1String(id),
            [l](const QVariantMap &linha) { return linha.value(QStringLiteral("semapoio")).toString() == l; }};
}

} // namespace

ListasDoHub::Lista Apoio(const QSqlDatabase &db, const ListasDoHub::Pedido &pedido, const Relatorio::Escola &escola)
{
    ListasDoHub::ListaDaTurma l;
    l.titulo = QStringLiteral("RELAÇÃO DE ALUNOS MATRICULADOS - REDE APOIO");
    // The tests made by marca read this column from the row; without it no box would be ticked.
    l.colunas = QStringLiteral("taluno.semapoio");
    l.idTurma = QStringLiteral("ppLabel58");
    l.idContagem = QStringLiteral("ppLabel64");
    l.colunasImpressas = [](Relatorio &r) {
        r.coluna(QStringLiteral("MATRÍCULA"), QStringLiteral("Codigo"), 25);
        r.coluna(QStringLiteral("ALUNO"), QStringLiteral("Aluno"), 100);
        ListasDoHub::colunasMarca(
            r, 130, QStringLiteral("lbRedeApoio"), QStringLiteral("REDE DE APOIO"),
            {marca("TOTAL", "Total", "T"), marca("POUCA", "Pouca", "P"), marca("NENHUMA", "Nenhuma", "N")});
    };
    return ListasDoHub::lista(db, pedido, l, escola);
}

} // namespace RedeApoio
