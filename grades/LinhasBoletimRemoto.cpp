/*
 * Groups the stored remote-teaching rows into one list of subject lines per student, and works out
 * bimester sums, total and mean from those lines on demand.
 */
#include "LinhasBoletimRemoto.h"

std::optional<qint64> LinhaRendimento::rb(int k) const
{
    if (k < 1 || k > 5 || !bimestres[k - 1])
        return std::nullopt;
    qint64 s = 0;
    for (const auto &v : *bimestres[k - 1])
        s += v.value_or(0);
    return s;
}

qint64 LinhaRendimento::tp() const
{
    qint64 t = 0;
    for (int k = 1; k <= 5; ++k)
        t += rb(k).value_or(0);
    return t;
}

qint64 LinhaRendimento::mfDecimos() const
{
    // hundredths / 5 = tenths * 2 / 100
    const qint64 t = tp();
    // Example: t = 3725 gives (7450 + 50) / 100 = 75 tenths, shown as 7.5. Integer division
    // truncates toward zero, so a negative total is rounded by its magnitude.
    return t >= 0 ? (2 * t + 50) / 100 : -((-2 * t + 50) / 100);
}

QHash<QString, QList<LinhaRendimento>> LinhasRendimento(const DadosLancamento::LeituraRendimento &lido)
{
    QHash<QString, int> posicao;   // subject code -> line
    QList<LinhaRendimento> vazias;
    for (const auto &[codigo, nome] : lido.disciplinas) {
        posicao.insert(codigo, int(vazias.size()));
        LinhaRendimento l;
        l.disciplina = nome;
        vazias << l;
    }
    QHash<QString, QList<LinhaRendimento>> r;
    for (const auto &[codigo, nome] : lido.alunos)
        r.insert(codigo, vazias);
    for (const auto &d : lido.registros) {
        auto aluno = r.find(d.aluno);
        const auto p = posicao.constFind(d.disciplina);
        // A row is dropped when its student or subject is not in the lists read, or its bimester
        // has no slot.
        if (aluno == r.end() || p == posicao.constEnd() || d.bimestre < 1 || d.bimestre > 5)
            continue;
        auto &b = (*aluno)[*p].bimestres[d.bimestre - 1];
        if (!b)   // rows come in id order: the first one of a bimester counts
            b = d.valor;
    }
    return r;
}
