#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QSqlDatabase;
class Relatorio;

// The blank monthly attendance sheet of a class: one line per student enrolled in the year,
// one column per school day of the month (every day but Sunday) headed by its number, one
// sheet per subject. A band holds 26 days; the days after the 26th continue on a further band
// under the first.
namespace FrequenciaMensal {

inline constexpr int DiasPorFaixa = 26;

// The numbers of the month's days that are not Sundays, in order ("1", "2", ...); none for a
// month outside 1..12.
QStringList diasLetivos(int ano, int mes);

// What the sheets print: the class (code and name as shown, its shift in the year), the month
// (1..12; 0 when none is chosen), the year, the names of the subjects ticked, in list order.
struct Pedido
{
    QString turma, nomeTurma, turno;
    int mes = 0;
    int ano = 0;
    QStringList disciplinas;
};

// One sheet per subject of the request. None, with *mensagem set, when the class or the month
// is missing ("Selecione uma Turma", "Selecione um mês"), when the class has no student in the
// year ("Nenhum aluno matriculado.") or the students cannot be read (why); none and no message
// when no subject is ticked.
std::vector<std::unique_ptr<Relatorio>> folhas(const QSqlDatabase &db, const Pedido &pedido, QString *mensagem);

} // namespace FrequenciaMensal
