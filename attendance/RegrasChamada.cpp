/*
 * Builds, sorts and counts roll-call rows in memory, and decides what a bulk run writes. `monta`
 * crosses the days of a range with the enrolments and lays the stored marks over the result;
 * `ordena` and `conta` then work on such rows. Comparisons and counts go through `marcas()`, so a
 * null mark and an empty one are the same there. Nothing is kept between calls.
 */
#include "RegrasChamada.h"

#include "OrdemNomes.h"

#include <QStringList>
#include <algorithm>
#include <vector>

MarcasChamada::Marcas LinhaChamada::marcas() const
{
    MarcasChamada::Marcas m;
    for (int i = 0; i < MarcasChamada::Periodos; ++i)
        m[i] = MarcasChamada::normaliza(ch[i]);
    return m;
}

bool LinhaChamada::vazia() const { return MarcasChamada::vazias(marcas()) && observacao.isEmpty(); }

bool LinhaChamada::mesmoConteudo(const LinhaChamada &outra) const
{
    return marcas() == outra.marcas() && observacao == outra.observacao;
}

namespace RegrasChamada {

// Qt counts Monday 1 to Sunday 7. The remainder makes Sunday 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1
// = 7; 0 is left for an invalid date.
int diaDaSemana(const QDate &data) { return data.isValid() ? data.dayOfWeek() % 7 + 1 : 0; }

QString nomeDiaSemana(const QDate &data)
{
    static const char16_t *const nomes[] = {u"Domingo",      u"Segunda-feira", u"Terça-feira", u"Quarta-feira",
                                            u"Quinta-feira", u"Sexta-feira",   u"Sábado"};
    const int dia = diaDaSemana(data);
    return dia == 0 ? QString() : QString::fromUtf16(nomes[dia - 1]);
}

bool listadoNoDia(const QDate &dataAte, const QDate &dia) { return !dataAte.isValid() || dia <= dataAte; }

namespace {
using Chave = std::pair<qint64, QString>; // day and student
Chave chave(const QDate &data, const QString &aluno) { return {data.toJulianDay(), aluno}; }
} // namespace

QList<LinhaChamada> monta(const QString &turma, const QString &disciplina, const QDate &de, const QDate &ate,
                          const QList<MatriculaChamada> &matriculas, const QHash<QString, QDate> &transferencias,
                          const QList<LinhaChamada> &gravadas)
{
    // Holds pointers into `gravadas`, so that list must not change while the map is in use. The
    // key is day and student only: the stored rows are expected to be of this one class and
    // subject.
    QHash<Chave, const LinhaChamada *> porChave;
    porChave.reserve(gravadas.size());
    for (const LinhaChamada &g : gravadas)
        porChave.insert(chave(g.data, g.codAluno), &g);

    QList<LinhaChamada> linhas;
    if (!de.isValid() || !ate.isValid())
        return linhas;
    // Three days and 30 students reserve 90 rows; a reversed range is brought up to 0 instead of
    // going negative.
    linhas.reserve(int(qMax<qint64>(0, de.daysTo(ate) + 1)) * int(matriculas.size()));
    for (QDate dia = de; dia <= ate; dia = dia.addDays(1)) {
        QHash<QString, qsizetype> doDia; // student -> row of the day
        for (const MatriculaChamada &m : matriculas) {
            // A student without a transfer gets an invalid date from `value`, which counts as
            // listed.
            if (!listadoNoDia(transferencias.value(m.aluno), dia))
                continue;
            auto achada = doDia.constFind(m.aluno);
            if (achada == doDia.constEnd()) {
                LinhaChamada l;
                l.data = dia;
                l.turma = turma;
                l.disciplina = disciplina;
                l.codAluno = m.aluno;
                if (const LinhaChamada *g = porChave.value(chave(dia, m.aluno))) {
                    l.ch = g->ch;
                    l.observacao = g->observacao;
                    l.gravada = true;
                }
                // The size before the append is the index the new row will have. An index stays
                // good while the list grows, where a pointer would not.
                achada = doDia.insert(m.aluno, linhas.size());
                linhas << std::move(l);
            }
            LinhaChamada &l = linhas[*achada];
            // Runs for a repeated enrolment too: the row keeps its first place but takes the later
            // name and number.
            l.aluno = m.nome;
            l.chamadaN = m.chamadaN;
        }
    }
    return linhas;
}

void ordena(QList<LinhaChamada> &linhas, bool porMatricula)
{
    // the rank of each row's key among the distinct keys, so a roll call of many days
    // compares a few dozen names once, not every pair of rows
    QStringList chaves;
    QHash<QString, int> rank;
    for (const LinhaChamada &l : std::as_const(linhas)) {
        const QString &k = porMatricula ? l.codAluno : l.aluno;
        if (!rank.contains(k)) {
            rank.insert(k, 0);
            chaves << k;
        }
    }
    if (porMatricula) {
        std::sort(chaves.begin(), chaves.end());
    } else {
        // names as the server orders them: "ÁLVARO" before "BRUNO", accents and case aside
        std::stable_sort(chaves.begin(), chaves.end(), OrdemNomes::menor);
    }
    // Different spellings that compare as equal still get ranks of their own, so their rows are
    // not mixed together.
    for (int i = 0; i < chaves.size(); ++i)
        rank[chaves[i]] = i;
    std::vector<std::pair<int, qsizetype>> ordem;
    ordem.reserve(linhas.size());
    for (qsizetype i = 0; i < linhas.size(); ++i)
        ordem.emplace_back(rank.value(porMatricula ? linhas[i].codAluno : linhas[i].aluno), i);
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<LinhaChamada> r;
    r.reserve(linhas.size());
    // Each index occurs once in `ordem`, so no row is moved out twice.
    for (const auto &[k, i] : ordem)
        r << std::move(linhas[i]);
    linhas = std::move(r);
}

Contagem conta(const QList<LinhaChamada> &linhas)
{
    Contagem c;
    for (const LinhaChamada &l : linhas) {
        const MarcasChamada::Marcas m = l.marcas();
        c.presencas += MarcasChamada::conta(m, u"P");
        c.faltas += MarcasChamada::faltas(m);
    }
    return c;
}

} // namespace RegrasChamada

namespace RegrasChamada {

QString marcaGerada(const QString &atual, AcaoLote acao, bool naoSobrescreve)
{
    const QString v = MarcasChamada::normaliza(atual);
    if (acao == AcaoLote::Nenhuma)
        return v;
    // A presence is written as an empty mark, not "P". With `naoSobrescreve` and Falta, a stored
    // "P" becomes "F" while an empty mark stays empty.
    const QString escrita = acao == AcaoLote::Falta ? QStringLiteral("F") : QStringLiteral("");
    // protected: an absence or a presence stands
    if (naoSobrescreve && (v.isEmpty() || MarcasChamada::falta(v)))
        return v;
    return escrita;
}

QList<QDate> diasDeAula(const QDate &de, const QDate &ate, bool excetoSabado, bool excetoDomingo)
{
    QList<QDate> dias;
    if (!de.isValid() || !ate.isValid())
        return dias;
    for (QDate d = de; d <= ate; d = d.addDays(1)) {
        const int dia = diaDaSemana(d);
        if ((dia == 7 && excetoSabado) || (dia == 1 && excetoDomingo))
            continue;
        dias << d;
    }
    return dias;
}

} // namespace RegrasChamada
