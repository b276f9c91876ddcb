/*
 * Builds a student's history by merging enrolments and status rows into one sorted list.
 * MontaHistoricoAluno reads the exemptions once, then has MontaNotasHistorico gather the subjects
 * of each enrolment's year and passes them to the registered situacaoAnual function, which returns
 * the result text. Both functions test the hook before calling it.
 */
#include "HistoricoAluno.h"

#include "DadosAlunos.h"
#include "Dataset.h"
#include "Numeros.h"
#include "TextosSituacao.h"

#include <algorithm>

namespace {

const QString kDispensado = QStringLiteral("DISPENSADO(A)");
const int kLarguraSituacao = 60;

// Codes are compared trimmed and in upper case, so " mat" and "MAT" meet; the sets and hashes from
// DadosAlunos have to be keyed in the same form.
QString chave(const QString &s) { return s.trimmed().toUpper(); }

} // namespace

QList<LinhaSituacao> MontaNotasHistorico(const QString &conexao, const QString &aluno, int ano,
                                         const QStringList &dispensas)
{
    const GanchoSituacaoAnual &gancho = SituacaoAnualDoHistorico();
    if (!gancho.registrado())
        return {};
    ConsultaSql notas(conexao, QStringLiteral("Select * From tnota where Aluno=:Tilsar And Ano=:Ano1 "));
    // Has to precede Open, because the second pass below reads the calculated Resultado and
    // MediaFinal from each row.
    gancho.camposNota(notas);
    notas.ParamByName(QStringLiteral("Tilsar")).setAsString(aluno);
    notas.ParamByName(QStringLiteral("Ano1")).setAsInteger(ano);
    if (!notas.Open() || notas.IsEmpty())
        return {};

    // A first pass only gathers the distinct classes and subjects, so that the curriculum and the
    // Reprova values take one call each instead of one per row.
    QStringList turmas, disciplinas;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        turmas << notas.FieldByName(QStringLiteral("Turma")).AsString();
        disciplinas << notas.FieldByName(QStringLiteral("Diciplina")).AsString();
    }
    turmas.removeDuplicates();
    disciplinas.removeDuplicates();
    const std::optional<QSet<QString>> curriculo = DadosAlunos::disciplinasDasTurmas(notas.db(), turmas);
    const QHash<QString, QString> reprova = DadosAlunos::reprova(notas.db(), disciplinas);
    QSet<QString> isentas;
    // A blank exemption would become an empty key and exempt any row that has no subject code.
    for (const QString &d : dispensas)
        if (!d.trimmed().isEmpty())
            isentas.insert(chave(d));

    QList<LinhaSituacao> linhas;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        const QString disciplina = notas.FieldByName(QStringLiteral("Diciplina")).AsString();
        const QString turma = notas.FieldByName(QStringLiteral("Turma")).AsString();
        // The key is class, bar, subject: class "5a" with subject "mat" looks up "5A|MAT". Without
        // a curriculum at all, no row is dropped.
        if (curriculo && !curriculo->contains(chave(turma) + u'|' + chave(disciplina)))
            continue;
        LinhaSituacao l;
        l.aluno = notas.FieldByName(QStringLiteral("Aluno")).AsString();
        l.ano = notas.FieldByName(QStringLiteral("Ano")).AsInteger();
        l.disciplina = disciplina;
        const auto r = reprova.constFind(chave(disciplina));
        // A subject that was not found stays empty, which keeps it distinct from "N", the value
        // given to anything found other than "S".
        l.reprova = r == reprova.constEnd() ? QString() : *r == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        const bool isenta = isentas.contains(chave(disciplina));
        l.resultado = isenta ? kDispensado : notas.FieldByName(QStringLiteral("Resultado")).AsString();
        const double media = notas.FieldByName(QStringLiteral("MediaFinal")).AsFloat();
        // An average of 0 counts as none and becomes "-", while an exempt subject gets no text at
        // all.
        l.mediaFinal = isenta ? QString() : media > 0 ? Numeros::formata(media, 1, false) : QStringLiteral("-");
        linhas << l;
    }
    return linhas;
}

QList<LinhaHistorico> MontaHistoricoAluno(const QString &conexao, const QString &aluno)
{
    // The false asks for the connection as it stands, without opening it here.
    const QSqlDatabase db = QSqlDatabase::database(conexao, false);
    const GanchoSituacaoAnual &gancho = SituacaoAnualDoHistorico();
    QList<LinhaHistorico> r;

    const QStringList dispensas = gancho.registrado() ? DadosAlunos::dispensas(db, aluno) : QStringList();
    for (const DadosAlunos::LinhaTurma &m : DadosAlunos::matriculas(db, aluno).value_or(QList<DadosAlunos::LinhaTurma>())) {
        LinhaHistorico l{m.ano, m.data, m.descricao, m.turno, QString()};
        if (gancho.registrado())
            l.situacao = gancho.situacaoAnual(db, aluno, MontaNotasHistorico(conexao, aluno, m.ano, dispensas), dispensas,
                                              m.ano)
                             .left(kLarguraSituacao);
        r << l;
    }
    // These rows are added after the enrolments, and the sort below is stable, so an enrolment
    // stays ahead of a status row with the same year and date.
    for (const DadosAlunos::LinhaTurma &s : DadosAlunos::situacoes(db, aluno).value_or(QList<DadosAlunos::LinhaTurma>()))
        r << LinhaHistorico{s.ano, s.data, s.descricao, s.turno,
                            QString(TextosSituacao::historico(s.ativo) + QStringLiteral("  ") + s.observa).left(kLarguraSituacao)};

    // shown by year, then by date (a row without a date first)
    std::stable_sort(r.begin(), r.end(), [](const LinhaHistorico &a, const LinhaHistorico &b) {
        if (a.ano != b.ano)
            return a.ano < b.ano;
        if (a.data.isValid() != b.data.isValid())
            return !a.data.isValid();
        return a.data < b.data;
    });
    return r;
}
