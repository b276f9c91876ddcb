#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The kinds of plan: each has its table, its list and its editor.
enum class TipoPlano { Anual, Bimestral, Aula };

// Rules of the plans that need no database.
namespace RegrasPlanos {

// A filter or choice box holds a value when its key, a code of digits, is a number above 0:
// an empty box, or one whose key was set to 0 by its "L" button, holds none.
bool caixaDefinida(const QVariant &chave);

// A value a plan must have before it is saved, and the message that names it.
struct Exigido
{
    QString campo;
    QString mensagem;
};
// The values a plan of this kind must have, in the order of the window.
QList<Exigido> exigidos(TipoPlano tipo);
// The first value that is missing (empty, blanks, or a number 0), if any.
std::optional<Exigido> faltando(const QList<Exigido> &exigidos,
                                const std::function<QVariant(const QString &campo)> &valor);

// What a teacher user may do to a plan. Users of other types are never refused. A teacher
// (linked to 'vinculado') changes and deletes only plans stored with the linked teacher, and
// saves only plans that name the linked teacher. 'guardado' is the teacher the stored plan
// holds (nullopt: a new plan, or one no longer stored); 'novo' the teacher of the plan as it
// would be saved. Returns the refusal's message, or "".
enum class Operacao { Gravar, Excluir };
QString recusaDoDono(Operacao op, bool ehProfessor, const QString &vinculado, const std::optional<QString> &guardado,
                     const QString &novo);

} // namespace RegrasPlanos
