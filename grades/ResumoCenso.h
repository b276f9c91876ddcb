#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The rules of the enrolment census summary: the census result of a student, the counts of a
// class and their percentages. No database, no widgets.
namespace ResumoCenso {

// The census result of a student of the year: from the result texts of the student's kept
// grade rows in order (a failure decides at once, an empty result leaves it unresolved,
// otherwise the last row decides: "APROVADO(A)" or unresolved "N/R"), then the status letter
// of the year ("T", "S", "E", "D"; others and none leave it), then the council: decisions
// of the year without a "REP" approve, whatever came before. 'conselho' empty: no decision
// (or the read failed).
QString resultado(const QStringList &resultadosDasNotas, const QString &letraSituacao, const QStringList &conselho);

// A class's line of the summary.
struct Linha
{
    QString turma;   // the class's name
    int matrinicial = 0, admitidos = 0, desistentes = 0, transferidos = 0, aprovados = 0, reprovados = 0;

    int matrfinal() const { return aprovados + reprovados; }
    // The final enrolment does not balance with the others (it prints in red).
    bool desequilibrada() const { return matrfinal() != matrinicial + admitidos - desistentes - transferidos; }
    bool vazia() const
    {
        return !matrinicial && !admitidos && !aprovados && !reprovados && !desistentes && !transferidos;
    }
    // Counts a census result in its column ("SUSPENSO(A)", "DESLIGADO(A)", "N/R": none).
    void conta(const QString &resultado);
    Linha &operator+=(const Linha &outra);
};

// parte x 100 / todo with one decimal and "%" ("12.5%"); empty when todo is 0 or less.
QString porcentagem(int parte, int todo);

} // namespace ResumoCenso
