#pragma once
#include "Relatorio.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

// What the printed lesson plan shows: the names of its subject, teacher, series and theme, its
// duration and period, its texts, and the names of its chosen resources, methodologies and
// assessment items as the window shows them (joined by "; ").
struct PlanoAulaImpresso
{
    QString disciplina, professor, serie, tema;
    QVariant duracao;
    QDate de, ate;
    QString aulas, objeto, habilidades, observacoes;
    QString recursos, metodologias, avaliacoes;
};

// The lesson plan on one landscape page, "PLANO DE AULA", under the school header: a row of
// boxes (subject, teacher, series, duration, period), the theme, then two columns: the lessons
// and the objects of knowledge at the left; resources, activities and methodology, skills,
// assessment and remarks at the right. Every text wraps and grows with its length.
std::unique_ptr<Relatorio> ImpressaoPlanoAula(const Relatorio::Escola &escola, const PlanoAulaImpresso &plano);
