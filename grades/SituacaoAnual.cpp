#include "SituacaoAnual.h"

#include "DadosNotas.h"
#include "SituacaoNoAno.h"
#include "TextosResultado.h"

namespace {

using namespace TextosResultado;

// Status of the year, special-needs flag and council, in this order, each replacing the text.
// A look-up that cannot be read leaves the result as it was; the first failure's message goes
// to *erro when given.
QString sobrepoe(const QSqlDatabase &db, const QString &aluno, int ano, QString resultado, bool desligado,
                 bool falecido, bool especial, const QString &aprovadoConselho, QString *erro)
{
    QString falha;
    const auto guarda = [&](const QString &e) {
        if (falha.isEmpty())
            falha = e;
    };
    const SituacaoAno s = SituacaoNoAno(db, aluno, ano);
    guarda(s.erro);
    if (s.temLinha) {
        const QString t = textoStatus(s.letra, desligado, falecido);
        if (!t.isEmpty())
            resultado = t;
    }
    QString e;
    if (especial) {
        if (const std::optional<QString> f = DadosNotas::alespecial(db, aluno, &e); f && f->trimmed() == QLatin1String("S"))
            resultado = Aprovado;
        guarda(e);
    }
    if (const std::optional<QStringList> conselho = DadosNotas::situacoesConselho(db, aluno, ano, &e); conselho && !conselho->isEmpty())
        resultado = conselho->contains(ConselhoReprova) ? Reprovado : aprovadoConselho;
    guarda(e);
    if (erro && !falha.isEmpty())
        *erro = falha;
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
                                          const OpcoesSituacao &opcoes, QString *erro)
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
    return sobrepoe(db, aluno, ano, resultado, opcoes.desligado, false, true, AprovadoConselhoDeClasse, erro);
}

QString AjustaSituacaoAluno(const QSqlDatabase &db, const QString &aluno, int ano, const QString &resultado,
                            const OpcoesAjuste &opcoes, QString *erro)
{
    return sobrepoe(db, aluno, ano, resultado, true, opcoes.falecido, opcoes.especial, AprovadoConselhoClasse, erro);
}
