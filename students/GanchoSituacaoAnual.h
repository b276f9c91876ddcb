#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class Dataset;

// One subject of a student's year, as the year result reads it.
struct LinhaSituacao
{
    QString aluno;        // student code
    int ano = 0;
    QString disciplina;   // subject code
    QString reprova;      // "S": the subject can fail a student
    QString resultado;    // the subject's result text
    QString mediaFinal;   // final average as text; "-" when there is none
};

// What the student history takes from the grades subsystem, which registers it at start-up
// (as windows are registered), so that the student records never depend on the grades:
// the calculated fields of a grade row (for a dataset of tnota rows) and the year result of a
// student as the history shows it. While nothing is registered the history's result column
// stays empty.
struct GanchoSituacaoAnual
{
    // Declares the grade-row calculated fields (MediaFinal, Resultado, ...) on a dataset of tnota
    // rows, before it opens.
    std::function<void(Dataset &notas)> camposNota;
    // The year result of a student for the history, from the subjects of the year.
    std::function<QString(const QSqlDatabase &db, const QString &aluno, const QList<LinhaSituacao> &linhas,
                          const QStringList &dispensas, int ano)>
        situacaoAnual;

    bool registrado() const { return camposNota && situacaoAnual; }
};

// The registered functions (empty until the grades subsystem registers them).
GanchoSituacaoAnual &SituacaoAnualDoHistorico();
