/*
 * Stores partial averages and year results in the database and reports back through
 * ResultadoCalculo. The final results are rebuilt, not updated: refazResultados reads the grade
 * rows of one student or class, deletes the old result rows and inserts new ones built by
 * linhaResultado, inside one transaction. For every student the same routine runs class by class,
 * so a stop or a failure midway leaves the earlier classes committed. Failures leave through
 * falha, which keeps the text for the user apart from the database's message.
 */
#include "ResultadosNotas.h"

#include "CalculoNotas.h"
#include "Transacao.h"

namespace {

// linhas stays 0 in a failure, even when earlier classes of the same run have already been
// committed.
ResultadoCalculo falha(const QString &mensagem, const QString &erro = QString())
{
    ResultadoCalculo r;
    r.ok = false;
    r.mensagem = mensagem;
    r.erro = erro;
    return r;
}

ResultadoCalculo escolhaFaltando(Escopo escopo)
{
    return falha(EscolhaFaltando(escopo));
}

QString semNotas(Escopo escopo)
{
    return escopo == Escopo::Aluno ? QStringLiteral("Aluno não possui notas cadastradas para este ano.")
                                   : QStringLiteral("Turma não possui notas cadastradas para este ano.");
}

const QString ProblemaResultado = QStringLiteral("Aconteceu algum erro durante o processo.");

// A copied text cut to its column's width in tresultado.
QVariant corta(const QVariant &v, int largura)
{
    // A null stays null instead of turning into an empty string.
    return v.isNull() ? QVariant() : QVariant(v.toString().left(largura));
}

// A missing mark becomes 0, so the result row no longer tells it from a real 0.
QVariant marca(const QVariant &v) { return CalculoNotas::real(CalculoNotas::centesimosOuZero(v)); }

// The result row of a grade row.
QVariantMap linhaResultado(const QVariantMap &n, CalculoNotas::RegraResultado regra, int media, int provaFinal)
{
    QVariantMap r;
    r[QStringLiteral("Ano")] = n.value(QStringLiteral("Ano"));
    r[QStringLiteral("Aluno")] = n.value(QStringLiteral("Aluno"));
    r[QStringLiteral("Aluno1")] = corta(n.value(QStringLiteral("Aluno1")), 40);
    r[QStringLiteral("Turma")] = n.value(QStringLiteral("Turma"));
    r[QStringLiteral("Turma1")] = corta(n.value(QStringLiteral("Turma1")), 35);
    r[QStringLiteral("Serie")] = corta(n.value(QStringLiteral("Serie")), 6);
    r[QStringLiteral("Grau")] = n.value(QStringLiteral("Grau"));
    // The grade row spells the key "Diciplina" and the result row "Disciplina"; the two spellings
    // must not be unified here alone.
    r[QStringLiteral("Disciplina")] = n.value(QStringLiteral("Diciplina"));
    r[QStringLiteral("Disciplina1")] = corta(n.value(QStringLiteral("Diciplina1")), 35);
    int horas = 0, faltas = 0;
    for (int i = 1; i <= 5; ++i) {
        const QString k = QString::number(i);
        r[QStringLiteral("Nota") + k] = marca(n.value(QStringLiteral("Nota") + k));
        // toInt turns a null or non-numeric value into 0, so a period without hours or absences
        // adds nothing to the year's totals.
        const int ch = n.value(QStringLiteral("CH") + k).toInt(), f = n.value(QStringLiteral("F") + k).toInt();
        r[QStringLiteral("CH") + k] = ch;
        r[QStringLiteral("F") + k] = f;
        horas += ch;
        faltas += f;
    }
    const QVariant mp = n.value(QStringLiteral("MediaParcial"));
    const QVariant pf = n.value(QStringLiteral("ProvaFinal"));
    // The partial average is copied as it is, unrounded, while the marks above pass through
    // hundredths.
    r[QStringLiteral("MediaParcial")] = mp.isNull() ? QVariant(0.0) : QVariant(mp.toDouble());
    r[QStringLiteral("ProvaFinal")] = marca(pf);

    // The subject code is null when the grade row's subject was not found, and that is told to the
    // rule apart from the "S" that lets a subject fail a student.
    ConsultasLinha c;
    c.disciplinaCadastrada = !n.value(QStringLiteral("CodigoDisciplina")).isNull();
    c.reprova = n.value(QStringLiteral("Reprova")).toString().trimmed() == QLatin1String("S");
    // The exam goes in through centesimos, not through centesimosOuZero as in the stored column,
    // so a missing exam is not turned into a 0 before the rule sees it.
    const CalculoNotas::ResultadoFinal f =
        CalculoNotas::resultadoFinal(CalculoNotas::centesimosOuZero(mp), CalculoNotas::centesimos(pf), c, regra, media, provaFinal);
    // Without an average or a result the column gets a null that still carries its type, double
    // here and string below, not a 0 or an empty text.
    r[QStringLiteral("MediaFinal")] =
        f.mediaFinal ? QVariant(CalculoNotas::real(*f.mediaFinal)) : QVariant(QMetaType::fromType<double>());
    r[QStringLiteral("Resultado")] = f.resultado.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(f.resultado);
    r[QStringLiteral("HorasAnual")] = horas;
    r[QStringLiteral("Faltas")] = faltas;
    return r;
}

// Replaces the result rows of one scope (a student, a class) in one transaction.
bool refazResultados(const QSqlDatabase &db, Escopo escopo, const QVariant &chave, int ano,
                     CalculoNotas::RegraResultado regra, int media, int provaFinal, int *linhas, QString *erro)
{
    // The delete and the insert share this transaction, and the early returns below leave before
    // the commit, so old rows are not given up without their replacements.
    Transacao transacao(db);
    if (!transacao.ok()) {
        *erro = transacao.erro();
        return false;
    }
    bool ok = false;
    const QList<QVariantMap> notas = DadosNotas::notasParaResultado(db, escopo, chave, ano, erro, &ok);
    if (!ok || !DadosNotas::apagaResultados(db, escopo, chave, ano, erro))
        return false;
    QList<QVariantMap> resultados;
    resultados.reserve(notas.size());
    for (const QVariantMap &n : notas)
        resultados << linhaResultado(n, regra, media, provaFinal);
    if (!DadosNotas::insereResultados(db, resultados, erro))
        return false;
    // The caller's count is written after the commit succeeds; on a failure it keeps its former
    // value.
    if (!transacao.commit()) {
        *erro = transacao.erro();
        return false;
    }
    *linhas = int(notas.size());
    return true;
}

} // namespace

QString EscolhaFaltando(Escopo escopo)
{
    return escopo == Escopo::Aluno ? QStringLiteral("Selecione um Aluno") : QStringLiteral("Selecione uma Turma");
}

ResultadoCalculo CalculaMediaParcial(const QSqlDatabase &db, Escopo escopo, const QString &chave, int ano,
                                     const Progresso &progresso)
{
    // The default result has ok true, no message and 0 rows, so the caller sees neither an error
    // nor any work done.
    if (escopo == Escopo::Todos)
        return {};
    if (chave.trimmed().isEmpty())
        return escolhaFaltando(escopo);
    ResultadoCalculo r;
    Transacao transacao(db);
    if (!transacao.ok())
        return falha(ProblemaResultado, transacao.erro());
    r.linhas = DadosNotas::contaNotas(db, escopo, chave, ano, &r.erro);
    // A negative count means the read failed, while 0 is a valid answer with its own message.
    if (r.linhas < 0)
        return falha(ProblemaResultado, r.erro);
    if (r.linhas == 0)
        return falha(semNotas(escopo));
    informa(progresso, QString(), 0, r.linhas);
    // When the update fails its own text is in r.erro; when the commit fails r.erro is still empty
    // and the transaction's text is used.
    if (!DadosNotas::gravaMediaParcial(db, escopo, chave, ano, &r.erro) || !transacao.commit())
        return falha(ProblemaResultado, r.erro.isEmpty() ? transacao.erro() : r.erro);
    informa(progresso, QString(), r.linhas, r.linhas);
    return r;
}

ResultadoCalculo CalculaResultadoFinal(const QSqlDatabase &db, Escopo escopo, const QString &chave, int ano,
                                       const Progresso &progresso, const Interrupcao &parar)
{
    if (escopo != Escopo::Todos && chave.trimmed().isEmpty())
        return escolhaFaltando(escopo);
    ResultadoCalculo r;
    int media = 0, provaFinal = 0;
    CalculoNotas::RegraResultado regra = CalculoNotas::RegraResultado::MarcasEscola;
    // The rule and its two marks are chosen together and must stay a pair: the year's parameters
    // for a class, the school record for one student or every student.
    if (escopo == Escopo::Turma) {
        const ParametrosNotas p = DadosNotas::parametrosAno(db, ano);
        regra = CalculoNotas::RegraResultado::MarcasAno;
        media = p.media;
        provaFinal = p.notaProvaFinal;
    } else {
        const DadosNotas::MarcasEscola m = DadosNotas::marcasEscola(db);
        media = m.media;
        provaFinal = m.notaProvaFinal;
    }

    if (escopo != Escopo::Todos) {
        if (!refazResultados(db, escopo, chave, ano, regra, media, provaFinal, &r.linhas, &r.erro))
            return falha(ProblemaResultado, r.erro);
        informa(progresso, QString(), r.linhas, r.linhas);
        // The transaction is already committed here, so with no grade rows the scope's old result
        // rows are gone although a failure message is returned.
        if (r.linhas == 0)
            return falha(semNotas(escopo));
        return r;
    }

    // every student: result rows of classes without grade rows go first, then one class at a time
    {
        // The inner block ends this transaction object before refazResultados opens its own for
        // the first class.
        Transacao transacao(db);
        if (!transacao.ok() || !DadosNotas::apagaResultadosSemNotas(db, ano, &r.erro) || !transacao.commit())
            return falha(ProblemaResultado, r.erro.isEmpty() ? transacao.erro() : r.erro);
    }
    const QVariantList turmas = DadosNotas::turmasComNotas(db, ano, &r.erro);
    // An empty list can also mean a year without grade rows, so the failure is told by the error
    // text.
    if (!r.erro.isEmpty())
        return falha(ProblemaResultado, r.erro);
    for (int i = 0; i < turmas.size(); ++i) {
        // Asked before a class starts, never inside its transaction. Stopped with i = 3 of 10, the
        // classes 0 to 2 are stored and the message says 3 of 10; ok stays true and linhas holds
        // the rows of those three.
        if (interrompe(parar)) {
            r.interrompida = true;
            r.mensagem = QStringLiteral("Cálculo interrompido! Foram calculados os resultados de %1 de %2 turmas; "
                                        "as demais ficaram como estavam.")
                             .arg(i)
                             .arg(turmas.size());
            return r;
        }
        informa(progresso, QStringLiteral("Processando: ") + turmas[i].toString(), i, int(turmas.size()));
        int linhas = 0;
        if (!refazResultados(db, Escopo::Turma, turmas[i], ano, regra, media, provaFinal, &linhas, &r.erro))
            return falha(ProblemaResultado, r.erro);
        r.linhas += linhas;
    }
    informa(progresso, QString(), int(turmas.size()), int(turmas.size()));
    if (r.linhas == 0)
        return falha(semNotas(Escopo::Turma));
    return r;
}

ResultadoCalculo LimpaResultadoFinal(const QSqlDatabase &db, int ano, const Progresso &progresso)
{
    informa(progresso, QStringLiteral("Desativando Controles..."));
    informa(progresso, QStringLiteral("Filtrando Tabelas de Resultados..."));
    Transacao transacao(db);
    QString erro;
    informa(progresso, QStringLiteral("Limpando Tabelas. Aguarde..."));
    // The deletion is not tried when the transaction did not start; erro is then empty and the
    // transaction's text is reported below.
    const bool ok = transacao.ok() && DadosNotas::apagaResultados(db, Escopo::Todos, QVariant(), ano, &erro);
    // Sent before ok is checked, so that this step's text also appears after a failure.
    informa(progresso, QStringLiteral("Ativando Controles..."));
    if (!ok)
        return falha(ProblemaResultado, erro.isEmpty() ? transacao.erro() : erro);
    informa(progresso, QStringLiteral("Efetivando alterações..."));
    if (!transacao.commit())
        return falha(ProblemaResultado, transacao.erro());
    informa(progresso, QStringLiteral("Finalizando..."));
    ResultadoCalculo r;
    // A success carries a message too, so callers must judge by ok and not by whether mensagem is
    // empty.
    r.mensagem = QStringLiteral("Operação realizada com sucesso.");
    return r;
}
