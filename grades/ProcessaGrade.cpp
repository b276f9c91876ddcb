/*
 * Runs the grade-book processing of one class as a fixed sequence of DadosNotas steps inside one
 * Transacao. An empty or unknown class is answered before the transaction opens. A failing step
 * leaves through the falhou lambda without a commit, and progress is told between steps.
 */
#include "ProcessaGrade.h"

#include "DadosNotas.h"
#include "Transacao.h"

ResultadoProcessamento ProcessaGradeTurma(const QSqlDatabase &db, int ano, const QString &turma,
                                          const Progresso &progresso)
{
    ResultadoProcessamento r;
    if (turma.trimmed().isEmpty()) {
        r.situacao = ResultadoProcessamento::SemTurma;
        r.mensagem = QStringLiteral("Selecione uma turma.");
        return r;
    }
    if (!DadosNotas::turmaExiste(db, turma)) {
        r.situacao = ResultadoProcessamento::TurmaNaoEncontrada;
        r.mensagem = QStringLiteral("Turma não encontrada!");
        return r;
    }
    // The counters go back to zero because the rows they counted are not kept without the commit.
    auto falhou = [&r](const QString &erro) {
        r.situacao = ResultadoProcessamento::Falhou;
        r.mensagem = QStringLiteral("Aconteceu algum problema durante a operação. Operação Cancelada.");
        r.erro = erro;
        r.criadas = r.apagadas = 0;
        return r;
    };

    const int passos = 5;
    Transacao transacao(db);
    if (!transacao.ok())
        return falhou(transacao.erro());
    QString erro;
    informa(progresso, QString(), 0, passos);
    if (!DadosNotas::apagaDisciplinasForaDaGrade(db, ano, turma, &erro)
        || !DadosNotas::apagaNotasDeOutrasTurmas(db, ano, turma, &erro))
        return falhou(erro);
    informa(progresso, QString(), 1, passos);
    // A negative count means the read failed; zero is a valid answer, a class without a
    // curriculum, and is handled apart.
    const int disciplinas = DadosNotas::disciplinasNaGrade(db, turma, &erro);
    if (disciplinas < 0)
        return falhou(erro);
    if (disciplinas == 0) {
        // the removals above stand, as they do for a class with a curriculum
        if (!transacao.commit())
            return falhou(transacao.erro());
        r.situacao = ResultadoProcessamento::SemGrade;
        r.mensagem = QStringLiteral("Turma não possui grade escolar.");
        return r;
    }
    if (!DadosNotas::criaNotasDaTurma(db, ano, turma, &r.criadas, &erro))
        return falhou(erro);
    informa(progresso, QString(), 2, passos);
    if (!DadosNotas::atualizaCopiasDaTurma(db, ano, turma, &erro))
        return falhou(erro);
    informa(progresso, QString(), 3, passos);
    // This step takes the year but no class, so it reaches beyond the class being processed. Its
    // count alone goes into apagadas; the two removals at the start are not counted.
    if (!DadosNotas::apagaNotasSemGrade(db, ano, &r.apagadas, &erro))
        return falhou(erro);
    informa(progresso, QString(), 4, passos);
    if (!transacao.commit())
        return falhou(transacao.erro());
    // Full progress, 5 of 5, is told after the commit has succeeded.
    informa(progresso, QString(), passos, passos);
    r.mensagem = QStringLiteral("Operação Realizada com sucesso.");
    return r;
}
