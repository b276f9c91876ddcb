#include "SituacaoAnual.h"

#include "DadosNotas.h"
#include "SituacaoNoAno.h"
#include "TextosResultado.h"

namespace {

using namespace TextosResultado;

// Status of the year, special-needs flag and council, in this order, each replacing the text.
QString sobrepoe(const QSqlDatabase &db, const QString &aluno, int ano, QString resultado, bool desligado,
                 bool falecido, bool especial, const QString &aprovadoConselho)
{
    // a status that cannot be read leaves the result as it was
    if (const SituacaoAno s = SituacaoNoAno(db, aluno, ano); s.temLinha) {
        const QString t = textoStatus(s.letra, desligado, falecido);
        if (!t.isEmpty())
            resultado = t;
    }
    if (especial)
        if (const std::optional<QString> e = DadosNotas::alespecial(db, aluno); e && e->trimmed() == QLatin1String("S"))
            resultado = Aprovado;
    if (const std::optional<QStringList> conselho = DadosNotas::situacoesConselho(db, aluno, ano); conselho && !conselho->isEmpty())
        resultado = conselho->contains(ConselhoReprova) ? Reprovado : aprovadoConselho;
    return resultado;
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
                                          const OpcoesSituacao &opcoes)
{
    if (linhas.isEmpty() && opcoes.semLinhasNaoDecide)
        return std::nullopt;
    QString resultado = Aprovado;
    QStringList isentas;
    for (const QString &d : dispensas)
        if (!d.trimmed().isEmpty())
            isentas << d.trimmed().toUpper();
    for (const LinhaSituacao &l : linhas)
        if (!isentas.contains(l.disciplina.trimmed().toUpper()) && l.reprova == QLatin1String("S")
            && l.resultado.startsWith(u'R')) {
            resultado = Reprovado;
            break;
        }
    if (opcoes.mediaFaltando)
        for (const LinhaSituacao &l : linhas)
            if (l.reprova == QLatin1String("S") && l.mediaFinal == ValorVazio) {
                resultado = Reprovado;
                break;
            }
    return sobrepoe(db, aluno, ano, resultado, opcoes.desligado, false, true, AprovadoConselhoDeClasse);
}

QString AjustaSituacaoAluno(const QSqlDatabase &db, const QString &aluno, int ano, const QString &resultado,
                            const OpcoesAjuste &opcoes)
{
    return sobrepoe(db, aluno, ano, resultado, true, opcoes.falecido, opcoes.especial, AprovadoConselhoClasse);
}
