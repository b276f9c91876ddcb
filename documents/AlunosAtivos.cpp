/*
 * Decides which year results count as active, builds the optional zone condition and lays out the
 * printed list. Relato does not filter: it prints the students it is given, so listado has to be
 * applied beforehand.
 */
#include "AlunosAtivos.h"

#include "ListasDoHub.h"
#include "OrdemNomes.h"
#include "TextosResultado.h"

#include <algorithm>

namespace AlunosAtivos {

bool listado(const QString &resultado)
{
    return resultado == TextosResultado::Aprovado || resultado == TextosResultado::Reprovado
           || resultado == TextosResultado::AprovadoConselhoClasse;
}

QString zona(int escolha)
{
    switch (escolha) {
    case 1: return QStringLiteral("U");
    case 2: return QStringLiteral("R");
    default: return QString();
    }
}

QString condicaoZona(int escolha, Valores &valores)
{
    // Choice 2 binds "R" and returns the condition; 0 or any unknown number leaves valores
    // untouched and adds no condition.
    const QString letra = zona(escolha);
    if (letra.isEmpty())
        return QString();
    valores.insert(QStringLiteral("localiza"), letra);
    return QStringLiteral(" AND (taluno.localizacao = :localiza) ");
}

std::unique_ptr<Relatorio> Relato(QList<QVariantMap> alunos, const QString &linhaTurma, int lidos,
                                  const Relatorio::Escola &escola)
{
    // Sorts its own copy of the list; students with equal names keep the order they came in.
    std::stable_sort(alunos.begin(), alunos.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return OrdemNomes::menor(a.value(QStringLiteral("Aluno1")).toString(),
                                 b.value(QStringLiteral("Aluno1")).toString());
    });
    auto r =
        ListasDoHub::nova(escola, QStringLiteral("RELAÇÃO DE ALUNOS ATIVOS"), QStringLiteral("ppLabel2"), linhaTurma);
    r->semRegistrosImprime();
    r->coluna(QStringLiteral("CÓDIGO"), QStringLiteral("Aluno"), 25);
    r->coluna(QStringLiteral("ALUNO"), QStringLiteral("Aluno1"), 120);
    // Prints the number read, not the rows shown: 30 read and 24 listed still prints 30.
    ListasDoHub::contagem(*r, QStringLiteral("ppLabel12"), lidos);
    r->dados(alunos);
    return r;
}

} // namespace AlunosAtivos
