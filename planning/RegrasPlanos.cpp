/*
 * Decides, without touching a database, whether a plan may be stored or deleted: which values it
 * must carry, which of them is missing first, and whether a teacher user owns it. The functions
 * keep no state. The list from exigidos goes to faltando together with a function that reads a
 * value by its field name, and recusaDoDono judges ownership apart from that.
 */
#include "RegrasPlanos.h"

namespace RegrasPlanos {

bool caixaDefinida(const QVariant &chave)
{
    bool ok = false;
    const qlonglong n = chave.toString().trimmed().toLongLong(&ok);
    return ok && n > 0;
}

QList<Exigido> exigidos(TipoPlano tipo)
{
    QList<Exigido> r{
        {QStringLiteral("serie"), QStringLiteral("O Campo TURMA Precisa ser Preenchido")},
        {QStringLiteral("disciplina"), QStringLiteral("O Campo COMPONENTE CURRICULAR Precisa ser Preenchido")},
        {QStringLiteral("professor"), QStringLiteral("O Campo PROFESSOR Precisa ser Preenchido")},
    };
    if (tipo == TipoPlano::Aula)
        r << Exigido{QStringLiteral("datade"), QStringLiteral("O Campo PERÍODO (data inicial) Precisa ser Preenchido")};
    else
        r << Exigido{QStringLiteral("ano"), QStringLiteral("O Campo ANO Precisa ser Preenchido")};
    return r;
}

std::optional<Exigido> faltando(const QList<Exigido> &exigidos, const std::function<QVariant(const QString &)> &valor)
{
    for (const Exigido &e : exigidos) {
        const QVariant v = valor(e.campo);
        // Text and dates are missing only when blank; other types are also missing when they
        // convert to 0, so the number 0 is refused while the text "0" passes.
        const bool vazio = !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()
                           || (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QDate && v.toLongLong() == 0);
        if (vazio)
            return e;
    }
    return std::nullopt;
}

QString recusaDoDono(Operacao op, bool ehProfessor, const QString &vinculado, const std::optional<QString> &guardado,
                     const QString &novo)
{
    if (!ehProfessor)
        return {};
    const QString eu = vinculado.trimmed();
    if (eu.isEmpty())
        return QStringLiteral("Este usuário não tem professor vinculado: não pode gravar nem excluir planos.");
    // The stored teacher is compared before the new one, so nobody takes over another teacher's
    // plan by writing their own name into it. A new plan has no stored teacher and skips this
    // step.
    if (guardado && guardado->trimmed() != eu)
        return op == Operacao::Excluir ? QStringLiteral("Este plano é de outro professor e não pode ser excluído.")
                                       : QStringLiteral("Este plano é de outro professor e não pode ser alterado.");
    if (op == Operacao::Gravar && novo.trimmed() != eu)
        return QStringLiteral("Um professor só grava os seus próprios planos: escolha o seu nome em Professor.");
    return {};
}

} // namespace RegrasPlanos
