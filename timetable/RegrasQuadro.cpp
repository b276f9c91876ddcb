/*
 * Keeps the load list in order and turns loads, ticked cells and typed text into plain values for
 * a caller to show or act on. One comparison, antes, defines the order: ordena sorts by it, and
 * duplica and montaPelaGrade insert through posicaoOrdenada, whose binary search needs a list
 * already sorted that way. Both ask localiza first, so neither adds a second row with the same
 * four codes. Nothing is remembered between calls.
 */
#include "RegrasQuadro.h"

#include "CelulasQuadro.h"

#include <algorithm>

namespace RegrasQuadro {

// Codes compare as text, not as numbers: class "10" comes before class "9". Equal rows must give
// false, because the sort and the binary search need a strict ordering.
bool antes(const LinhaCarga &a, const LinhaCarga &b)
{
    if (int c = a.turma.compare(b.turma))
        return c < 0;
    if (int c = a.professor.compare(b.professor))
        return c < 0;
    if (int c = a.disciplina.compare(b.disciplina))
        return c < 0;
    return a.turno.compare(b.turno) < 0;
}

void ordena(QList<LinhaCarga> &linhas) { std::stable_sort(linhas.begin(), linhas.end(), antes); }

qsizetype posicaoOrdenada(const QList<LinhaCarga> &linhas, const LinhaCarga &nova)
{
    return std::upper_bound(linhas.begin(), linhas.end(), nova, antes) - linhas.begin();
}

// Scans from the start, so it also works on an unsorted list.
qsizetype localiza(const QList<LinhaCarga> &linhas, const ChaveCarga &chave)
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).chave() == chave)
            return i;
    return -1;
}

// The results are positions in `linhas`, so inserting or sorting rows makes them stale.
QList<qsizetype> linhasDaPaleta(const QList<LinhaCarga> &linhas, const QString &turma, const QString &turno)
{
    QList<qsizetype> r;
    for (qsizetype i = 0; i < linhas.size() && r.size() < LinhasPaleta; ++i)
        if (linhas.at(i).turma == turma && linhas.at(i).turno == turno)
            r << i;
    return r;
}

// With a load of 3 and 2 lessons placed, buttons 1 to 3 are visible and 1 and 2 are red. The two
// flags are independent: without a load, a placed lesson still sets red on a hidden button.
std::array<BotaoPaleta, BotoesPorLinha> botoesPaleta(std::optional<int> naulas, int alocadas)
{
    std::array<BotaoPaleta, BotoesPorLinha> r{};
    const int carga = naulas.value_or(0);
    for (int k = 1; k <= BotoesPorLinha; ++k) {
        r[k - 1].visivel = carga >= k;
        r[k - 1].vermelho = alocadas >= k;
    }
    return r;
}

Folgas folgas(const std::array<QString, 5> &flags)
{
    Folgas f{};
    // Only an exact "S" counts; "s" or an empty flag means a working day.
    for (int i = 0; i < 5; ++i)
        f[i] = flags[i] == u"S";
    return f;
}

QList<PassoColocacao> planeja(const QSet<QString> &marcadas, const Folgas &folga)
{
    using namespace CelulasQuadro;
    QList<PassoColocacao> p;
    // Walking days and periods, not the set, gives a fixed order, since a QSet has none. Ticks
    // whose code is not of this week are dropped.
    for (int d = PrimeiroDia; d <= UltimoDia; ++d) {
        QStringList doDia;
        for (int t = 1; t <= Tempos; ++t)
            if (marcadas.contains(codigo(d, t)))
                doDia << codigo(d, t);
        if (doDia.isEmpty())
            continue;
        if (folga[d - PrimeiroDia]) {
            p << PassoColocacao{d, {}};
            continue;
        }
        for (const QString &c : std::as_const(doDia))
            p << PassoColocacao{0, c};
    }
    return p;
}

// A row without a load is complete even with nothing placed, as 0 >= 0.
bool cargaCompleta(int alocadas, std::optional<int> naulas) { return alocadas >= naulas.value_or(0); }

CargaDigitada leCargaDigitada(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {true, std::nullopt};
    // digits only: no sign, no decimal point, no blank inside
    if (t.size() > 2 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    // At most two ASCII digits reach this point, so the conversion cannot fail or overflow. "05"
    // gives 5, "26" is refused by the limit, and "005" was already refused for its length.
    const int n = t.toInt();
    if (n > AulasSemana)
        return {};
    return {true, n};
}

const QStringList &turnosDoProfessor()
{
    static const QStringList t{QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("N")};
    return t;
}

int indiceQuadroProfessor(const QString &turno, const QString &celula)
{
    const int linha = int(turnosDoProfessor().indexOf(turno));
    const int d = CelulasQuadro::dia(celula), t = CelulasQuadro::tempo(celula);
    if (linha < 0 || d == 0)
        return -1;
    // Tuesday (digit 3), shift "T", period 2: ((3 - 2) * 3 + 1) * 5 + 1 = 21, counting from 0.
    return ((d - CelulasQuadro::PrimeiroDia) * TurnosProfessor + linha) * CelulasQuadro::Tempos + (t - 1);
}

QSet<QString> celulasEmFolga(const QList<std::pair<QString, QString>> &professores,
                             const QHash<QString, Folgas> &folgas)
{
    QSet<QString> r;
    for (const auto &[celula, professor] : professores) {
        const int d = CelulasQuadro::dia(celula);
        // Day 0 marks a code outside the week and must be skipped, or the index below would be
        // negative.
        if (d == 0 || professor.isEmpty())
            continue;
        const auto f = folgas.constFind(professor);
        if (f != folgas.cend() && (*f)[d - CelulasQuadro::PrimeiroDia])
            r.insert(celula);
    }
    return r;
}

QString letraDoItemTurno(int item) { return item >= 0 && item < ItensTurno ? turnosDoProfessor().at(item) : QString(); }

QString tituloQuadroTurno(const QString &letra)
{
    const QString base = QStringLiteral("HORÁRIO DE AULAS - TURNO");
    if (letra == u"M")
        return base + QStringLiteral(" MANHÃ");
    if (letra == u"T")
        return base + QStringLiteral(" TARDE");
    if (letra == u"N")
        return base + QStringLiteral(" NOITE");
    return base;
}

QString nomeCurto(const QString &apelido, const QString &professor)
{
    // Only the register's name is cut; a longer `apelido` is returned whole.
    return apelido.isEmpty() ? professor.left(18) : apelido;
}

QString textoCelulaTurno(const QString &abreviatura, const QString &nomeCurto)
{
    return abreviatura.trimmed() + u'-' + nomeCurto.trimmed();
}

int duplica(QList<LinhaCarga> &linhas, const QString &origem, const QString &destino, const QString &turnoDestino)
{
    // Copies are gathered first because inserting into `linhas` while looping over it would
    // invalidate the loop's iterators. Their `lida` stays empty, as they were not read from the
    // database.
    QList<LinhaCarga> provisorias;
    for (const LinhaCarga &l : std::as_const(linhas))
        if (l.turma == origem) {
            LinhaCarga p;
            p.turma = destino;
            p.professor = l.professor;
            p.disciplina = l.disciplina;
            p.naulas = l.naulas;
            p.auladupla = l.auladupla;
            p.turno = turnoDestino;
            provisorias << p;
        }
    int novas = 0;
    for (const LinhaCarga &p : std::as_const(provisorias)) {
        // The search sees rows added in earlier passes. If the source has the same teacher and
        // subject in "M" and "T", both copies get one key, and only the first, with its load, goes
        // in.
        if (localiza(linhas, p.chave()) >= 0)
            continue;
        linhas.insert(posicaoOrdenada(linhas, p), p);
        ++novas;
    }
    return novas;
}

EscolhaDuplicacao escolhaDuplicacao(const QString &origem, const QString &destino)
{
    if (origem == destino)
        return EscolhaDuplicacao::MesmaTurma; // also when neither is chosen
    if (origem.isEmpty() || destino.isEmpty())
        return EscolhaDuplicacao::Incompleta;
    return EscolhaDuplicacao::Permitida;
}

// `linhas` must already be ordered. A subject repeated in `grade` with the same class and teacher
// is added once.
int montaPelaGrade(QList<LinhaCarga> &linhas, const QList<DisciplinaDaGrade> &grade, const QString &turno)
{
    int novas = 0;
    for (const DisciplinaDaGrade &g : grade) {
        if (g.professor.isEmpty())
            continue;
        LinhaCarga p;
        p.turma = g.turma;
        p.professor = g.professor;
        p.disciplina = g.disciplina;
        p.turno = turno;
        if (localiza(linhas, p.chave()) >= 0)
            continue;
        linhas.insert(posicaoOrdenada(linhas, p), p);
        ++novas;
    }
    return novas;
}

QString turnoOuManha(const std::optional<QString> &turnoDaTurma)
{
    // Only a missing value becomes "M"; a letter that is present but empty is returned as it is.
    return turnoDaTurma ? *turnoDaTurma : QStringLiteral("M");
}

QString mensagemCargaMaxima(const QString &rotuloLinha)
{
    return QStringLiteral("Alocação máxima para a disciplina ") + rotuloLinha + QStringLiteral(" na turma");
}

QString mensagemFolga(int dia)
{
    static const char *const nomes[] = {"segunda", "terça", "quarta", "quinta", "sexta"};
    // The range check protects the array index: 2 gives "segunda", 6 gives "sexta", and other
    // values give an empty text.
    if (dia < CelulasQuadro::PrimeiroDia || dia > CelulasQuadro::UltimoDia)
        return {};
    return QStringLiteral("Professor com folga na ") + QString::fromUtf8(nomes[dia - CelulasQuadro::PrimeiroDia])
           + QStringLiteral("-feira!");
}

QString mensagemChoque(const QString &nomeTurma) { return QStringLiteral("Professor alocado na turma ") + nomeTurma; }

QString mensagemCargaInvalida()
{
    return QStringLiteral("O número de aulas semanais deve ser um número inteiro de 0 a %1.").arg(AulasSemana);
}

QString mensagemLinhaIncompleta()
{
    return QStringLiteral("Esta linha não tem professor e disciplina: escolha-os na aba "
                          "\"Turma x Professor x Disciplina\".");
}

QString mensagemProfessorAusente(const QString &professor)
{
    return QStringLiteral("O professor de código %1 não está mais cadastrado.").arg(professor);
}

QString mensagemDisciplinaAusente(const QString &disciplina)
{
    return QStringLiteral("A disciplina de código %1 não está mais cadastrada.").arg(disciplina);
}

} // namespace RegrasQuadro
