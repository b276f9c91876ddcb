/*
 * Recounts absence totals for one student or for a whole year, class by class. Both public
 * recounts call apagaMatriculasSemTurma, read the source of the absences once, and stop with a
 * message if period 1 has no start date. The work then goes through reconta, where each call is a
 * transaction of its own. A yearly run that fails or is stopped therefore keeps the classes it has
 * already committed.
 */
#include "FaltasNotas.h"

#include "DadosNotas.h"
#include "Transacao.h"

namespace {

// The last day read from the roll call: the end of the last period with an end date.
QDate ultimoDia(const DadosNotas::OrigemFaltas &o)
{
    // Stays invalid when no period has an end date. The order of the periods does not matter: ends
    // of 30 April, none and 31 July give 31 July.
    QDate d;
    for (const QDate &f : o.fim)
        if (f.isValid() && (!d.isValid() || f > d))
            d = f;
    return d;
}

// Recounts the students (of one class, or one student) in one transaction.
bool reconta(const QSqlDatabase &db, const QStringList &alunos, int ano, const QString &turma,
             const DadosNotas::OrigemFaltas &origem, QString *erro)
{
    Transacao transacao(db);
    // The chain stops at the first failure, so nothing is recounted without an open transaction
    // and commit is reached only after a successful recount. turma matters only to the count per
    // period.
    const bool ok = transacao.ok()
                    && (origem.chamada
                            ? DadosNotas::recontaDaChamada(db, alunos, ano, origem, origem.inicio[0], ultimoDia(origem), erro)
                            : DadosNotas::recontaPorPeriodo(db, alunos, ano, turma, erro))
                    && transacao.commit();
    // A message already set by the recount is kept; the transaction's own error is used only when
    // there is none.
    if (!ok && erro->isEmpty())
        *erro = transacao.erro();
    return ok;
}

} // namespace

QString MensagemSemPeriodo()
{
    return QStringLiteral("Informações sobre período das unidades para o ano deve ser configurado.");
}

ResultadoFaltas AtualizaFaltasAluno(const QSqlDatabase &db, const QString &aluno, int ano)
{
    ResultadoFaltas r;
    DadosNotas::apagaMatriculasSemTurma(db);
    const DadosNotas::OrigemFaltas origem = DadosNotas::origemFaltas(db);
    if (!origem.inicio[0].isValid()) {
        r.situacao = ResultadoFaltas::SemDataPeriodo;
        r.mensagem = MensagemSemPeriodo();
        return r;
    }
    QString turma;
    if (!origem.chamada) {
        const std::optional<QString> t = DadosNotas::turmaDoAluno(db, aluno, ano);
        if (!t) {
            r.situacao = ResultadoFaltas::SemMatricula;
            return r;
        }
        turma = *t;
    }
    if (!reconta(db, {aluno}, ano, turma, origem, &r.erro))
        r.situacao = ResultadoFaltas::Falhou;
    return r;
}

ResultadoAtualizaFaltas AtualizaFaltas(const QSqlDatabase &db, int ano, const Progresso &progresso,
                                       const Interrupcao &parar)
{
    ResultadoAtualizaFaltas r;
    informa(progresso, QStringLiteral("Aguarde, atualizando faltas..."));
    DadosNotas::apagaMatriculasSemTurma(db);
    const DadosNotas::OrigemFaltas origem = DadosNotas::origemFaltas(db);
    if (!origem.inicio[0].isValid()) {
        r.ok = false;
        r.mensagem = MensagemSemPeriodo();
        return r;
    }
    bool lido = false;
    const QList<DadosNotas::AlunosDaTurma> turmas = DadosNotas::alunosPorTurma(db, ano, &r.erro, &lido);
    // The flag decides, not the list: with lido true and no classes, the run ends ok with zero
    // counts.
    if (!lido) {
        r.ok = false;
        r.mensagem = QStringLiteral("Não foi possível ler as matrículas do ano.");
        return r;
    }
    int total = 0;
    for (const DadosNotas::AlunosDaTurma &t : turmas)
        total += int(t.alunos.size());
    r.totalTurmas = int(turmas.size());
    for (const DadosNotas::AlunosDaTurma &t : turmas) {
        // Asked between transactions, so no class is left half recounted. Stopping before the
        // third of 8 classes reports 2 of 8.
        if (interrompe(parar)) {
            r.interrompida = true;
            r.mensagem = QStringLiteral("Atualização de faltas interrompida! Foram atualizadas %1 de %2 turmas; "
                                        "as demais ficaram como estavam.")
                             .arg(r.turmas)
                             .arg(r.totalTurmas);
            return r;
        }
        // Progress counts students already done: classes of 30 and 25 report 0 and then 30 of 55.
        informa(progresso, QStringLiteral("Aguarde, verificando faltas da turma ") + t.descricao, r.alunos, total);
        if (!reconta(db, t.alunos, ano, t.turma, origem, &r.erro)) {
            r.ok = false;
            r.mensagem = QStringLiteral("Não foi possível atualizar as faltas da turma ") + t.descricao
                         + QStringLiteral(". As turmas anteriores foram atualizadas.");
            return r;
        }
        r.alunos += int(t.alunos.size());
        // last() needs a non-empty list, so each class must come with at least one student.
        r.ultimoAluno = t.alunos.last();
        ++r.turmas;
    }
    informa(progresso, QString(), total, total);
    return r;
}

void AcertaNotas(const QSqlDatabase &db)
{
    DadosNotas::acertaNotas(db);
}
