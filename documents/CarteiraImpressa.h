#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class QSqlDatabase;
class Relatorio;

// The student cards: one card per enrolment row of the year, each two framed panels of 91 x 57
// mm side by side (front on the left, back on the right), the cards one under another down the
// page in the order of the rows.
namespace CarteiraImpressa {

// Whose cards: the enrolments of one student or of one class in the year.
enum class Escolha { Aluno, Turma };

// The enrolment rows of the cards, with the student's register (Codigo, Aluno as the student's
// name, DataNasc, Endereco, Bairro, Cidade, Cep, Telefone, Pai, Mae, Estado, MatriculaEscola,
// Foto, Naturalidade) and the enrolment's (AlunoMatricula, Aluno1, Turma, Turma1,
// DataMatricula, Ano, Matricula); by name, then in the order enrolled. Empty on a failed read
// (*erro says why).
QList<QVariantMap> matriculas(const QSqlDatabase &db, Escolha escolha, const QString &codigo, int ano, QString *erro);

// The cards of the rows; the school's name and header lines from the school record. A photo
// that cannot be read leaves its box empty.
std::unique_ptr<Relatorio> cartoes(const QSqlDatabase &db, const QList<QVariantMap> &linhas);

// Sizes of a card, in millimetres.
inline constexpr double LarguraPainel = 91, AlturaPainel = 57, EntrePaineis = 4, EntreCartoes = 4;

} // namespace CarteiraImpressa
