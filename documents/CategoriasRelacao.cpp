/*
 * Sorts year results into ten categories, counts them and keeps the rows of the class list. The
 * position in the table of categorias() ties it together: linhaDoResultado turns a text into a
 * position, Contadores counts there and Relacao looks up the tick there. A Relacao is filled by
 * adicionaAluno, corrected by aplicaSituacoes, trimmed by limpa and read by ordenada; limpa works
 * on the results that aplicaSituacoes wrote, so it has to come after it.
 */
#include "CategoriasRelacao.h"

#include "Numeros.h"
#include "OrdemNomes.h"
#include "TextosResultado.h"

#include <algorithm>

namespace CategoriasRelacao {

// The entries stand in the order of the enum Linha, which serves as their index. A category added
// or moved in only one of the two would be counted and ticked under another's line.
const std::array<Categoria, Quantidade> &categorias()
{
    // "Falta computar nota" and "Ativos" carry texts that no year result of the hub takes
    static const std::array<Categoria, Quantidade> lista{{
        {QStringLiteral("Aprovados"), TextosResultado::Aprovado, QStringLiteral("QRLabel9"),
         QStringLiteral("APROVADOS(AS)..............................................................")},
        {QStringLiteral("Reprovados"), TextosResultado::Reprovado, QStringLiteral("QRLabel10"),
         QStringLiteral("REPROVADOS(AS)............................................................")},
        {QStringLiteral("Aprovados por conceito de classe"), TextosResultado::AprovadoConselhoClasse,
         QStringLiteral("QRLabel11"), QStringLiteral("APROVADOS(AS) POR CONSELHO DE CLASSE..............")},
        {QStringLiteral("Falta computar nota"), QStringLiteral("FALTA COMPUTAR NOTA"), QStringLiteral("QRLabel12"),
         QStringLiteral("FALTA COMPUTAR NOTA(S).............................................")},
        {QStringLiteral("Transferidos"), TextosResultado::Transferido, QStringLiteral("QRLabel15"),
         QStringLiteral("TRANSFERIDOS(AS)..........................................................")},
        {QStringLiteral("Suspensos"), TextosResultado::Suspenso, QStringLiteral("QRLabel21"),
         QStringLiteral("SUSPENSO(A)....................................................................")},
        {QStringLiteral("Desistentes"), TextosResultado::Desistente, QStringLiteral("QRLabel22"),
         QStringLiteral("DESISTENTES.....................................................................")},
        {QStringLiteral("Desligados"), TextosResultado::Desligado, QStringLiteral("QRLabel23"),
         QStringLiteral("DESLIGADOS(AS)..............................................................")},
        {QStringLiteral("Ativos"), QStringLiteral("ATIVO(A)"), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("Falecido"), TextosResultado::Falecido, QStringLiteral("QRLabel27"),
         QStringLiteral("FALECIDOS(AS).................................................................")},
    }};
    return lista;
}

int linhaDoResultado(const QString &resultado)
{
    // "ATIVO(A)" gives -1 too, because that line is skipped by position before its text is
    // compared.
    for (int i = 0; i < Quantidade; ++i)
        if (i != Ativos && categorias()[i].resultado == resultado)
            return i;
    return -1;
}

Selecao todas()
{
    // The array starts without defined values, so it is filled before it is returned.
    Selecao s;
    s.fill(true);
    return s;
}

void Contadores::conta(const QString &resultado)
{
    const int i = linhaDoResultado(resultado);
    if (i >= 0)
        ++m_n[i];
}

int Contadores::total() const
{
    int t = 0;
    // The counter of Ativos stays at 0, since linhaDoResultado does not return that line.
    for (int i = 0; i < Quantidade; ++i)
        if (i != Ativos)
            t += m_n[i];
    return t;
}

int Contadores::ativos() const
{
    // This equals the total less the transferred, dropped-out, dismissed and deceased.
    return m_n[Aprovados] + m_n[Reprovados] + m_n[AprovadosConselho] + m_n[FaltaComputarNota] + m_n[Suspensos];
}

QString comPercentual(int quantidade, int total)
{
    // The test for 0 avoids a division that would put a non-number in the summary. For 1 of 3 the
    // value is 33.33 after rounding.
    const double percentual = total == 0 ? 0.0 : double(quantidade) * 100.0 / double(total);
    return QString::number(quantidade) + QStringLiteral(" (") + Numeros::formata(percentual, 2) + QStringLiteral("%)");
}

Aluno &Relacao::linhaDo(const QString &codigo, const QString &nome)
{
    // A known student keeps his row and place and only takes the new name. The reference returned
    // points into the list, so use it before the next append or removal.
    for (Aluno &a : m_alunos)
        if (a.codigo == codigo) {
            a.nome = nome;
            return a;
        }
    m_alunos.append(Aluno{codigo, nome, QString()});
    return m_alunos.last();
}

void Relacao::adicionaAluno(const QString &codigo, const QString &nome, const QString &resultado)
{
    const int i = linhaDoResultado(resultado);
    // The test for -1 must come first, as it guards the index into the selection.
    if (i >= 0 && m_selecao[i])
        linhaDo(codigo, nome).resultado = resultado;
    m_contadores.conta(resultado);
}

void Relacao::aplicaSituacoes(const QList<Situacao> &situacoes)
{
    for (qsizetype i = 0; i < situacoes.size(); ++i) {
        const Situacao &s = situacoes[i];
        // Only neighbouring rows are compared, so the rows of a student must stand together. With
        // "E" followed by "A", the "E" row is skipped and the "A" row matches no letter below, so
        // his year result stays.
        if (i + 1 < situacoes.size() && situacoes[i + 1].codigo == s.codigo)
            continue; // a later row of the student decides
        const QString l = s.letra.trimmed();
        if (l == QLatin1String("E"))
            linhaDo(s.codigo, s.nome).resultado = TextosResultado::Desistente;
        else if (l == QLatin1String("T"))
            linhaDo(s.codigo, s.nome).resultado = TextosResultado::Transferido;
        else if (l == QLatin1String("F"))
            linhaDo(s.codigo, s.nome).resultado = TextosResultado::Falecido;
    }
}

void Relacao::limpa()
{
    // aplicaSituacoes writes these three results without looking at the ticks; the other results
    // were already filtered by adicionaAluno.
    for (const Linha linha : {Desistentes, Transferidos, Falecidos})
        if (!m_selecao[linha])
            m_alunos.removeIf([&](const Aluno &a) { return a.resultado == categorias()[linha].resultado; });
}

QList<Aluno> Relacao::ordenada(bool porCodigo) const
{
    QList<Aluno> r = m_alunos;
    // Codes compare as text, so "10" comes before "9".
    std::stable_sort(r.begin(), r.end(), [porCodigo](const Aluno &a, const Aluno &b) {
        if (porCodigo)
            return a.codigo < b.codigo;
        const int c = OrdemNomes::compara(a.nome, b.nome);
        return c != 0 ? c < 0 : a.codigo < b.codigo;
    });
    return r;
}

} // namespace CategoriasRelacao
