#pragma once
#include <QList>
#include <QString>

// The status letters of a student (tsituacao.Ativo) and the texts the student windows show for
// them: the option of the register ("Situação Ano Base", also the status column of its grid) and
// the text of the history view. A letter outside the table has empty texts.
namespace TextosSituacao {

struct Situacao
{
    QString letra;
    QString opcao;       // "Ativo", "Transferido", ...
    QString historico;   // "Ativo(a)", "Transferido(a)", "Conclusão de curso", ...
};

// The seven statuses, in the order of the register's options.
inline const QList<Situacao> &todas()
{
    static const QList<Situacao> lista = {
        {QStringLiteral("A"), QStringLiteral("Ativo"), QStringLiteral("Ativo(a)")},
        {QStringLiteral("T"), QStringLiteral("Transferido"), QStringLiteral("Transferido(a)")},
        {QStringLiteral("C"), QStringLiteral("Concluinte"), QStringLiteral("Conclusão de curso")},
        {QStringLiteral("S"), QStringLiteral("Suspenso"), QStringLiteral("Suspenso(a)")},
        {QStringLiteral("E"), QStringLiteral("Desistente"), QStringLiteral("Desistente")},
        {QStringLiteral("D"), QStringLiteral("Desligado"), QStringLiteral("Desligado(a)")},
        {QStringLiteral("F"), QStringLiteral("Falecido"), QStringLiteral("Falecido(a)")},
    };
    return lista;
}

// The text of the history view for a letter; empty outside the table.
inline QString historico(const QString &letra)
{
    for (const Situacao &s : todas())
        if (s.letra == letra)
            return s.historico;
    return {};
}

} // namespace TextosSituacao
