#include "FaltasNotas.h"

#include "DadosNotas.h"
#include "Transacao.h"

namespace {

// The last day read from the roll call: the end of the last period with an end date.
QDate ultimoDia(const DadosNotas::OrigemFaltas &o)
{
    QDate d;
    for (const QDate &f : o.fim)
        if (f.isValid() && (!d.isValid() || f > d))
            d = f;
    return d;
}

ResultadoFaltas reconta(const QSqlDatabase &db, const QString &aluno, int ano, const DadosNotas::OrigemFaltas &origem)
{
    ResultadoFaltas r;
    QString turma;
    if (!origem.chamada) {
        const std::optional<QString> t = DadosNotas::turmaDoAluno(db, aluno, ano);
        if (!t) {
            r.situacao = ResultadoFaltas::SemMatricula;
            return r;
        }
        turma = *t;
    }
    Transacao transacao(db);
    QString erro;
    const bool ok = transacao.ok()
                    && (origem.chamada
                            ? DadosNotas::recontaDaChamada(db, aluno, ano, origem, origem.inicio[0], ultimoDia(origem), &erro)
                            : DadosNotas::recontaPorPeriodo(db, aluno, ano, turma, &erro))
                    && transacao.commit();
    if (!ok) {
        r.situacao = ResultadoFaltas::Falhou;
        r.erro = erro.isEmpty() ? transacao.erro() : erro;
    }
    return r;
}

} // namespace

QString MensagemSemPeriodo()
{
    return QStringLiteral("Informações sobre período das unidades para o ano deve ser configurado.");
}

ResultadoFaltas AtualizaFaltasAluno(const QSqlDatabase &db, const QString &aluno, int ano)
{
    DadosNotas::apagaMatriculasSemTurma(db);
    const DadosNotas::OrigemFaltas origem = DadosNotas::origemFaltas(db);
    if (!origem.inicio[0].isValid()) {
        ResultadoFaltas r;
        r.situacao = ResultadoFaltas::SemDataPeriodo;
        r.mensagem = MensagemSemPeriodo();
        return r;
    }
    return reconta(db, aluno, ano, origem);
}

ResultadoAtualizaFaltas AtualizaFaltas(const QSqlDatabase &db, int ano, const Progresso &progresso)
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
    const QStringList alunos = DadosNotas::alunosMatriculados(db, ano, &r.erro);
    if (!r.erro.isEmpty()) {
        r.ok = false;
        r.mensagem = QStringLiteral("Não foi possível ler as matrículas do ano.");
        return r;
    }
    for (int i = 0; i < alunos.size(); ++i) {
        const QString &aluno = alunos[i];
        informa(progresso, QStringLiteral("Aguarde, verificando faltas do aluno ") + aluno, i, int(alunos.size()));
        const ResultadoFaltas f = reconta(db, aluno, ano, origem);
        if (f.situacao == ResultadoFaltas::SemMatricula) {
            r.semMatricula << aluno + QStringLiteral(" - ") + DadosNotas::nomeAluno(db, aluno);
        } else if (f.situacao == ResultadoFaltas::Falhou) {
            r.ok = false;
            r.erro = f.erro;
            r.mensagem = QStringLiteral("Não foi possível atualizar as faltas do aluno ") + aluno + u'.';
            return r;
        } else {
            ++r.alunos;
        }
    }
    informa(progresso, QString(), int(alunos.size()), int(alunos.size()));
    return r;
}

void AcertaNotas(const QSqlDatabase &db)
{
    DadosNotas::acertaNotas(db);
}
