#include "SituacaoAnual.h"

#include "DadosNotas.h"
#include "SituacaoNoAno.h"
#include "TextosResultado.h"

namespace {

using namespace TextosResultado;

// Status of the year, special-needs flag and council, in this order, each replacing the text
// (steps 5 to 7, or A1 to A3). False when a look-up failed and the caller asked for failures
// (*erro then holds the message); the result is then left as the steps before made it.
bool sobrepoe(const QSqlDatabase &db, const QString &aluno, int ano, QString &resultado, bool desligado,
              bool falecido, bool especial, const QString &aprovadoConselho, QString *erro)
{
    // step 5 / A1: the latest status row of the year
    const SituacaoAno s = SituacaoNoAno(db, aluno, ano);
    if (!s.ok() && erro) {
        *erro = s.erro;
        return false;
    }
    if (s.temLinha) {
        const QString t = textoStatus(s.letra, desligado, falecido);
        if (!t.isEmpty())
            resultado = t;
    }
    // step 6 / A2: the special-needs flag
    if (especial) {
        QString falha;
        const std::optional<QString> e = DadosNotas::alespecial(db, aluno, &falha);
        if (!falha.isEmpty() && erro) {
            *erro = falha;
            return false;
        }
        if (e && e->trimmed() == QLatin1String("S"))
            resultado = Aprovado;
    }
    // step 7 / A3: the class council, every subject of the year
    QString falha;
    const std::optional<QStringList> conselho = DadosNotas::situacoesConselho(db, aluno, ano, &falha);
    if (!falha.isEmpty() && erro) {
        *erro = falha;
        return false;
    }
    if (conselho && !conselho->isEmpty())
        resultado = conselho->contains(ConselhoReprova) ? Reprovado : aprovadoConselho;
    return true;
}

} // namespace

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

std::optional<QString> SituacaoAnualAluno(const QSqlDatabase &db, const QString &aluno,
                                          const QList<LinhaSituacao> &linhas, const QStringList &dispensas, int ano,
                                          const OpcoesSituacao &opcoes, QString *erro)
{
    // step 1: no rows
    if (linhas.isEmpty() && opcoes.semLinhasNaoDecide)
        return std::nullopt;
    // step 2: start from approval
    QString resultado = Aprovado;
    QStringList isentas;
    for (const QString &d : dispensas)
        if (!d.trimmed().isEmpty())
            isentas << d.trimmed().toUpper();
    // step 3: the first failed subject that is not exempt and can fail the year
    for (const LinhaSituacao &l : linhas)
        if (!isentas.contains(l.disciplina.trimmed().toUpper()) && l.reprova == QLatin1String("S")
            && l.resultado.startsWith(u'R')) {
            resultado = Reprovado;
            break;
        }
    // step 4: a subject that can fail the year without final average
    if (opcoes.mediaFaltando)
        for (const LinhaSituacao &l : linhas)
            if (l.reprova == QLatin1String("S") && l.mediaFinal == ValorVazio) {
                resultado = Reprovado;
                break;
            }
    // steps 5 to 7
    if (!sobrepoe(db, aluno, ano, resultado, opcoes.desligado, false, true, AprovadoConselhoDeClasse, erro))
        return std::nullopt;
    return resultado;
}

QString AjustaSituacaoAluno(const QSqlDatabase &db, const QString &aluno, int ano, const QString &resultado,
                            const OpcoesAjuste &opcoes, QString *erro)
{
    // steps A1 to A3
    QString r = resultado;
    sobrepoe(db, aluno, ano, r, true, opcoes.falecido, opcoes.especial, AprovadoConselhoClasse, erro);
    return r;
}

QString SituacaoDocumentos(const QSqlDatabase &db, const QString &aluno, const QList<LinhaSituacao> &linhas,
                           const QStringList &dispensas, int ano, QString *erro)
{
    QString falha;
    QString *f = erro ? &falha : nullptr;
    // steps 1, 2, 3, 5, 6, 7: a student without rows starts empty
    const QString r =
        SituacaoAnualAluno(db, aluno, linhas, dispensas, ano, OpcoesSituacao::certificado(), f).value_or(QString());
    if (falha.isEmpty()) {
        // steps A1 to A3, always
        const QString ajustado = AjustaSituacaoAluno(db, aluno, ano, r, OpcoesAjuste::completo(), f);
        if (falha.isEmpty())
            return ajustado;
    }
    *erro = falha;
    return {};
}
