/*
 * Describes the list of students lacking a CPF or RG, as a query part plus printed columns, and
 * leaves reading and layout to ListasDoHub::lista.
 */
#include "AlunosSemDocumento.h"

namespace AlunosSemDocumento {

namespace {

// The lambda holds its own copy of the field name; a null value converts to an empty string, so
// null and blank both tick.
ListasDoHub::Marca falta(const char *titulo, const char *id, const char *campo)
{
    const QString c = QLatin1String(campo);
    return {QLatin1String(titulo), QLatin1String(id),
            [c](const QVariantMap &linha) { return linha.value(c).toString().trimmed().isEmpty(); }};
}

} // namespace

ListasDoHub::Lista SemCPF(const QSqlDatabase &db, const ListasDoHub::Pedido &pedido, const Relatorio::Escola &escola)
{
    ListasDoHub::ListaDaTurma l;
    l.titulo = QStringLiteral("RELAÇÃO DE ALUNOS MATRICULADOS - SEM CPF/RG");
    l.colunas = QStringLiteral("taluno.CPF as cpf, taluno.RG as rg");
    // Selects on null alone: a student with a CPF and a null RG is listed with just RG ticked.
    l.condicao = QStringLiteral(" and ((taluno.CPF is null) or (taluno.RG is null) )");
    l.idTurma = QStringLiteral("ppLabel67");
    l.idContagem = QStringLiteral("ppLabel74");
    l.colunasImpressas = [](Relatorio &r) {
        r.coluna(QStringLiteral("MATRÍCULA"), QStringLiteral("Codigo"), 25);
        r.coluna(QStringLiteral("ALUNO"), QStringLiteral("Aluno"), 120);
        ListasDoHub::colunasMarca(r, 150, QStringLiteral("lbFalta"), QStringLiteral("FALTA"),
                                  {falta("CPF", "Cpf", "cpf"), falta("RG", "Rg", "rg")});
    };
    return ListasDoHub::lista(db, pedido, l, escola);
}

} // namespace AlunosSemDocumento
