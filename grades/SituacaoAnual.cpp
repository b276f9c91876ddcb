/*
 * Works out a student's year result as a text that later steps may replace. The grade rows give
 * the first text, then sobrepoe lays the status of the year, the special-needs flag and the
 * council over it, the last that applies winning. The public functions differ in which of these
 * steps they run and with what texts. The look-ups are made per student, or come from a
 * LeiturasSituacao that LeSituacoes has filled beforehand for a whole group.
 */
#include "SituacaoAnual.h"

#include "Banco.h"
#include "DadosNotas.h"
#include "SituacaoNoAno.h"
#include "TextosResultado.h"

#include <QSqlQuery>

namespace {

using namespace TextosResultado;

// Status of the year, special-needs flag and council, in this order, each replacing the text;
// read for the student, or taken from 'lidas'. A look-up that cannot be read leaves the result
// as it was; the first failure's message goes to *erro when given.
QString sobrepoe(const QSqlDatabase &db, const QString &aluno, int ano, QString resultado, bool desligado,
                 bool falecido, bool especial, const QString &aprovadoConselho, QString *erro,
                 const LeiturasSituacao *lidas = nullptr)
{
    // Errors of a batch read are known before the student is looked at, so they count as the first
    // failure for each student of that batch.
    QString falha = lidas ? lidas->erro : QString();
    const auto guarda = [&](const QString &e) {
        if (falha.isEmpty())
            falha = e;
    };
    SituacaoAno s;
    if (lidas) {
        s.temLinha = lidas->situacoes.letras.contains(aluno);
        s.letra = lidas->situacoes.letra(aluno);
    } else {
        s = SituacaoNoAno(db, aluno, ano);
        guarda(s.erro);
    }
    // A letter without a text, such as "F" when falecido is false, keeps the result that came in.
    if (s.temLinha) {
        const QString t = textoStatus(s.letra, desligado, falecido);
        if (!t.isEmpty())
            resultado = t;
    }
    QString e;
    if (especial) {
        const std::optional<QString> f = !lidas ? DadosNotas::alespecial(db, aluno, &e)
                                         : lidas->especial.contains(aluno)
                                             ? std::optional<QString>(lidas->especial.value(aluno))
                                             : std::nullopt;
        // A student missing from the register and a failed read both give no value here, and the
        // result stays. With "S", approval replaces even a status text: "T" followed by the flag
        // ends as approved.
        if (f && f->trimmed() == QLatin1String("S"))
            resultado = Aprovado;
        guarda(e);
    }
    const std::optional<QStringList> conselho = lidas ? std::optional<QStringList>(lidas->conselho.value(aluno))
                                                      : DadosNotas::situacoesConselho(db, aluno, ano, &e);
    // One failing decision outweighs any number of approvals. A student without decisions has an
    // empty list and keeps the result.
    if (conselho && !conselho->isEmpty())
        resultado = conselho->contains(ConselhoReprova) ? Reprovado : aprovadoConselho;
    guarda(e);
    // *erro is written on failure and otherwise left alone, so the caller must pass in an empty
    // string to be able to test it afterwards.
    if (erro && !falha.isEmpty())
        *erro = falha;
    return resultado;
}

} // namespace

// Makes the three reads one after the other, going on when one fails, and keeps the first message.
// The maps are keyed by the code as the database returns it, so the codes looked up later must
// match that text exactly.
LeiturasSituacao LeSituacoes(const QSqlDatabase &db, const QStringList &alunos, int ano)
{
    LeiturasSituacao r;
    r.situacoes = SituacoesNoAno(db, alunos, ano);
    r.erro = r.situacoes.erro;
    QVariantList codigos;
    for (const QString &a : alunos)
        codigos << a;
    QString e;
    LeEmLotes(
        db, QStringLiteral("select codigo, alespecial from taluno where codigo in ({lista})"), codigos,
        [&](const QSqlQuery &q) { r.especial.insert(q.value(0).toString(), q.value(1).toString()); }, {}, &e);
    if (r.erro.isEmpty())
        r.erro = e;
    e.clear();
    // A student may have several decisions in the year, so the rows are appended to a list,
    // whereas the flag above is one value per student.
    LeEmLotes(
        db, QStringLiteral("select Aluno, SITUACAO from tconceitos where Aluno in ({lista}) and Ano = ?"), codigos,
        [&](const QSqlQuery &q) { r.conselho[q.value(0).toString()] << q.value(1).toString(); }, {ano}, &e);
    if (r.erro.isEmpty())
        r.erro = e;
    return r;
}

// Spaces around the letter are dropped but case counts: " T " gives a text, "t" gives none.
QString textoStatus(const QString &letra, bool desligado, bool falecido)
{
    using namespace TextosResultado;
    const QString l = letra.trimmed();
    if (l == QLatin1String("T"))
        return Transferido;
    if (l == QLatin1String("E"))
        return Desistente;
    if (l == QLatin1String("S"))
        return Suspenso;
    if (l == QLatin1String("D") && desligado)
        return Desligado;
    if (l == QLatin1String("F") && falecido)
        return Falecido;
    return {};
}

// Returns no value just for a student without rows when the options ask for it; every other path
// gives a text.
std::optional<QString> SituacaoAnualAluno(const QSqlDatabase &db, const QString &aluno,
                                          const QList<LinhaSituacao> &linhas, const QStringList &dispensas, int ano,
                                          const OpcoesSituacao &opcoes, QString *erro, const LeiturasSituacao *lidas)
{
    // step 1: no rows
    if (linhas.isEmpty() && opcoes.semLinhasNaoDecide)
        return std::nullopt;
    // step 2: start from approval
    QString resultado = Aprovado;
    // Exemptions are compared trimmed and in upper case. Blank ones are dropped, or a row with a
    // blank subject would count as exempt.
    QStringList isentas;
    for (const QString &d : dispensas)
        if (!d.trimmed().isEmpty())
            isentas << d.trimmed().toUpper();
    const auto isenta = [&](const LinhaSituacao &l) { return isentas.contains(l.disciplina.trimmed().toUpper()); };
    if (opcoes.varreduraEmOrdem) {
        // steps 3 and 4 as one scan: the first row that meets a test decides
        if (linhas.isEmpty())
            resultado = TextosResultado::LinhaEmBranco;
        // Row order decides: a row with Reprova "S" and no average, followed by a failed one,
        // leaves the blank line; the other way round the student fails.
        for (const LinhaSituacao &l : linhas) {
            if (isenta(l))
                continue;
            // Reprova is not looked at here and a small "r" counts too, unlike in step 3 below.
            if (l.resultado.startsWith(u'R') || l.resultado.startsWith(u'r')) {
                resultado = Reprovado;
                break;
            }
            if (l.reprova == QLatin1String("S") && l.mediaFinal == TextosResultado::ValorVazio) {
                resultado = TextosResultado::LinhaEmBranco;
                break;
            }
        }
    } else {
        // step 3: the first failed subject that is not exempt and can fail the year
        for (const LinhaSituacao &l : linhas)
            if (!isenta(l) && l.reprova == QLatin1String("S") && l.resultado.startsWith(u'R')) {
                resultado = Reprovado;
                break;
            }
    }
    // step 4: a subject that can fail the year without final average
    if (opcoes.mediaFaltando && !opcoes.varreduraEmOrdem)
        for (const LinhaSituacao &l : linhas)
            if (l.reprova == QLatin1String("S") && l.mediaFinal == TextosResultado::ValorVazio) {
                resultado = Reprovado;
                break;
            }
    // steps 5 to 7
    if (!opcoes.sobrepoe)
        return resultado;
    // "F" is switched off here, so a death does not show in this result; callers that need it run
    // the adjustment afterwards.
    return sobrepoe(db, aluno, ano, resultado, opcoes.desligado, false, true, AprovadoConselhoDeClasse, erro, lidas);
}

// The letter "D" counts here whatever the options, which have no switch for it.
QString AjustaSituacaoAluno(const QSqlDatabase &db, const QString &aluno, int ano, const QString &resultado,
                            const OpcoesAjuste &opcoes, QString *erro, const LeiturasSituacao *lidas)
{
    // steps A1 to A3
    return sobrepoe(db, aluno, ano, resultado, true, opcoes.falecido, opcoes.especial, opcoes.aprovadoConselho, erro,
                    lidas);
}

// Runs the overriding steps twice. The second pass adds the letter "F" and changes the council
// wording: an approval set as AprovadoConselhoDeClasse in the first pass ends as
// AprovadoConselhoClasse.
QString SituacaoDocumentos(const QSqlDatabase &db, const QString &aluno, const QList<LinhaSituacao> &linhas,
                           const QStringList &dispensas, int ano, QString *erro, const LeiturasSituacao *lidas)
{
    QString falha;
    // steps 1, 2, 3, 5, 6 and 7: a student without rows starts empty
    const QString r =
        SituacaoAnualAluno(db, aluno, linhas, dispensas, ano, OpcoesSituacao::certificado(), &falha, lidas)
            .value_or(QString());
    // steps A1 to A3, always
    QString ajustado;
    // After a failure in the first pass the second is skipped, as its text would be thrown away.
    // The branch with lidas passes the same choices as OpcoesAjuste::completo(), so the two must
    // be changed together.
    if (falha.isEmpty())
        ajustado = lidas ? sobrepoe(db, aluno, ano, r, true, true, true, AprovadoConselhoClasse, &falha, lidas)
                         : AjustaSituacaoAluno(db, aluno, ano, r, OpcoesAjuste::completo(), &falha);
    if (falha.isEmpty())
        return ajustado;
    if (erro)
        *erro = falha;
    // An empty text can also be a valid answer, for a student without rows, status, flag or
    // council decision; *erro tells the two cases apart.
    return {};
}

QString SituacaoDeclaracao(const QSqlDatabase &db, const QString &aluno, const QList<LinhaSituacao> &linhas,
                           const QStringList &dispensas, int ano, QString *erro)
{
    // No error is asked for because these options return before any look-up; the adjustment below
    // makes them all and reports their failures.
    const QString r =
        SituacaoAnualAluno(db, aluno, linhas, dispensas, ano, OpcoesSituacao::declaracao()).value_or(QString());
    return AjustaSituacaoAluno(db, aluno, ano, r, OpcoesAjuste::declaracao(), erro);
}
