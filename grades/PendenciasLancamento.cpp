/*
 * Works out, from data already read, which of the five components are missing per student,
 * bimester and subject, and sums them up per teacher and subject. MontaPendencias first goes
 * through the stored rows, then through the students to find combinations with no row at all. Both
 * passes fill the same two maps, whose contents are finally moved into the lists of the result.
 */
#include "PendenciasLancamento.h"

#include "OrdemNomes.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace {

const QString NaoCadastrado = QStringLiteral("N/C");

// Only a code absent from the register gives "N/C"; a code registered with an empty name gives
// that empty name.
QString nomeOuNC(const QHash<QString, QString> &nomes, const QString &codigo)
{
    const auto it = nomes.constFind(codigo);
    return it == nomes.constEnd() ? NaoCadastrado : *it;
}

} // namespace

bool ComponenteFalta(const std::optional<qint64> &valor) { return !valor || *valor == 0; }

bool LinhaPendente::todasFaltam() const
{
    // A stored row with five zeros counts as wholly missing too, since ComponenteFalta treats 0
    // like an empty value.
    return std::all_of(falta.begin(), falta.end(), [](bool f) { return f; });
}

double LinhaResumoPendencias::margem() const
{
    // Avoids dividing by zero. With 3 missing of 10 expected the result is 100 - 3 * 100.0 / 10 =
    // 70; the 100.0 keeps the division from truncating.
    if (nprevista <= 0)
        return 0;
    return 100.0 - npublica * 100.0 / nprevista;
}

Pendencias MontaPendencias(const DadosLancamento::LeituraPendencias &lido, const OpcoesPendencias &opcoes,
                           const Progresso &progresso)
{
    using Chave = std::tuple<QString, int, QString>;   // student, bimester, subject
    std::map<Chave, LinhaPendente> linhas;
    std::map<std::pair<QString, QString>, LinhaResumoPendencias> resumo;
    // try_emplace creates the entry on first use only, so codes and names are filled in once. The
    // reference returned stays valid while others are added, as std::map does not move its nodes.
    auto linhaResumo = [&](const QString &professor, const QString &disciplina) -> LinhaResumoPendencias & {
        auto [it, nova] = resumo.try_emplace({professor, disciplina});
        if (nova) {
            it->second.professor = professor;
            it->second.disciplina = disciplina;
            it->second.nprofessor = nomeOuNC(lido.nomesProfessores, professor);
            it->second.ndisciplina = nomeOuNC(lido.nomesDisciplinas, disciplina);
        }
        return it->second;
    };
    auto linhaPendente = [&](const DadosLancamento::AlunoTurma &a, int bimestre,
                             const QString &disciplina) -> LinhaPendente & {
        auto [it, nova] = linhas.try_emplace({a.codigo, bimestre, disciplina});
        if (nova) {
            it->second.aluno = a.codigo;
            it->second.nomealuno = a.nome;
            it->second.bimestre = bimestre;
            it->second.disciplina = disciplina;
            it->second.ndisciplina = nomeOuNC(lido.nomesDisciplinas, disciplina);
        }
        return it->second;
    };
    // The pointers lead into lido.alunos, which is not changed while they are in use.
    QHash<QString, const DadosLancamento::AlunoTurma *> alunos;
    for (const auto &a : lido.alunos)
        alunos.insert(a.codigo, &a);

    const int total = int(lido.registros.size() + lido.alunos.size());
    int feito = 0;
    // the stored rows
    QSet<QString> existentes;   // student|bimester|subject
    for (const auto &r : lido.registros) {
        informa(progresso, {}, ++feito, total);
        // Noted before the filter below, so a skipped row still counts as existing and the second
        // pass does not report it as missing. The separator keeps the parts of the key from
        // running together.
        existentes.insert(r.aluno + u'|' + QString::number(r.bimestre) + u'|' + r.disciplina);
        const auto a = alunos.value(r.aluno);
        if (!a || a->dispensado(r.disciplina) || a->inativo())
            continue;
        // A complete row gets a line as well, without any mark, and still adds 5 to the components
        // expected.
        LinhaPendente &l = linhaPendente(*a, r.bimestre, r.disciplina);
        int faltam = 0;
        for (int i = 0; i < 5; ++i)
            if (ComponenteFalta(r.valor[i])) {
                l.falta[i] = true;
                ++faltam;
            }
        LinhaResumoPendencias &s = linhaResumo(r.professor, r.disciplina);
        s.npublica += faltam;
        s.nprevista += 5;
    }
    // the students without a row in a bimester covered
    const QList<int> bimestres = opcoes.bimestre > 0 ? QList<int>{opcoes.bimestre} : opcoes.cobertos;
    for (const auto &a : lido.alunos) {
        informa(progresso, {}, ++feito, total);
        for (const QString &d : lido.disciplinas) {
            if (a.dispensado(d))
                continue;
            for (int k : bimestres) {
                if (existentes.contains(a.codigo + u'|' + QString::number(k) + u'|' + d))
                    continue;
                linhaPendente(a, k, d).falta.fill(true);
                // Without a stored row there is no teacher to name, so these go under an empty
                // teacher code, one summary row per subject.
                LinhaResumoPendencias &s = linhaResumo(QString(), d);
                s.npublica += 5;
                s.nprevista += 5;
            }
        }
    }

    Pendencias p;
    // The filter drops lines only; the summary keeps counting every row. The entries are moved
    // out, so the maps are not to be read afterwards.
    for (auto &[chave, l] : linhas)
        if (!opcoes.soSemLancamento || l.todasFaltam())
            p.linhas << std::move(l);
    // The student code follows the name so that the lines of two students with the same name do
    // not mix.
    std::stable_sort(p.linhas.begin(), p.linhas.end(), [](const LinhaPendente &a, const LinhaPendente &b) {
        if (const int c = OrdemNomes::compara(a.nomealuno, b.nomealuno))
            return c < 0;
        if (a.aluno != b.aluno)
            return a.aluno < b.aluno;
        if (a.bimestre != b.bimestre)
            return a.bimestre < b.bimestre;
        return a.disciplina < b.disciplina;
    });
    for (auto &[chave, s] : resumo)
        p.resumo << std::move(s);
    return p;
}
