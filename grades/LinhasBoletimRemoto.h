#pragma once
#include "DadosLancamento.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The lines of the remote-teaching report card: per subject, the five components and the sum
// of each bimester, the total of points and the final mean.

struct LinhaRendimento
{
    using Componentes = std::array<std::optional<qint64>, 5>;   // DA, AA, TR, T, P (hundredths)
    QString disciplina;                                         // the subject's name
    std::array<std::optional<Componentes>, 5> bimestres;        // the stored row of each bimester

    // The sum of bimester k (1 to 5), an empty component counting 0; empty without a row.
    std::optional<qint64> rb(int k) const;
    // The total of points: the sums of the bimesters.
    qint64 tp() const;
    // The final mean, TP divided by 5 whatever the number of bimesters, in tenths rounded
    // half away from zero (as it prints).
    qint64 mfDecimos() const;
};

// The lines of every student of the class, by student code: one per subject of the class in
// its order, each bimester from the first stored row of it (as the entry window reads it).
QHash<QString, QList<LinhaRendimento>> LinhasRendimento(const DadosLancamento::LeituraRendimento &lido);
