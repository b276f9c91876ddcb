#pragma once
#include "DadosPlanos.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

class RestricaoProfessor;

// The plans the plan query lists and prints, and the texts its prints gather from them.
struct Planejamento
{
    TipoPlano tipo = TipoPlano::Anual;
    // One row per listed plan: every column of the plan, the names d_disciplina, d_serie,
    // d_professor, d_tema (lesson plans also d_componente; bimonthly plans objeto_anual), and
    // "competencias": the names of the plan's own specific competences, one a line, in key order.
    QList<QVariantMap> planos;
    // Each name once however many listed plans name it: competences in key order; resources,
    // methodologies and assessment items in the order of first appearance.
    QStringList competencias, recursos, metodologias, avaliacoes;
    // One entry per listed plan, in list order: its skills (bimonthly and lesson plans) and its
    // lessons text (lesson plans).
    QStringList habilidades, objetos;
};

// The plans of the filter (a teacher user: only the linked teacher's) with their texts. A first
// date after the last finds nothing. One statement for the plans and one per list of names,
// whatever the number of plans; false when one failed (*erro), the result then empty.
bool MontaPlanejamento(const QSqlDatabase &db, const DadosPlanos::FiltroPlanos &filtro,
                       const RestricaoProfessor &restricao, Planejamento &resultado, QString *erro = nullptr);
