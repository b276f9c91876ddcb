#pragma once
#include "MontaPlanejamento.h"
#include "Relatorio.h"

#include <memory>

// What the heads of the plan query's prints show: the texts of the series, subject and teacher
// boxes (empty when a box holds none), the working year, the bimester and the period as typed.
struct CabecalhoPlanejamento
{
    QString serie, disciplina, professor;
    int ano = 0;
    int bimestre = 0;
    QString de, ate;
};

// Landscape prints of the listed plans, each under the school header with a title, the school
// and series row and the subject and teacher row; every memo grows with its text. With no plan
// listed, each one has no rows (the engine's empty-list message).

// "PLANEJAMENTO ANUAL": one row per annual plan, its own specific competences, its theme and
// its objects of knowledge.
std::unique_ptr<Relatorio> PlanoAnual(const Relatorio::Escola &escola, const CabecalhoPlanejamento &cab,
                                      const Planejamento &planos);
// "PLANEJAMENTO MENSAL": one row per bimonthly plan of the chosen bimester: its theme, the
// objects of the annual plan of the same year, series, teacher, subject and theme, its skills.
std::unique_ptr<Relatorio> PlanoBimestre(const Relatorio::Escola &escola, const CabecalhoPlanejamento &cab,
                                         const Planejamento &planos);
// "PLANEJAMENTO SEMANAL": one sheet gathering the listed lesson plans: skills, general
// competences (ticked from the last plan listed), lessons, methodologies and resources,
// assessment items, and ruled lines for remarks.
std::unique_ptr<Relatorio> PlanoSemanal(const Relatorio::Escola &escola, const CabecalhoPlanejamento &cab,
                                        const Planejamento &planos);
