/*
 * Reads the status rows of one year that carry one of three letters and lays them out as a
 * printable list. TblAlunosSit runs the same query once per letter, joins the results and sorts
 * them by name; TF_AlunosSit binds such rows to its columns. The two functions meet only in the
 * key names of the rows, so a key renamed in one must be renamed in the other.
 */
#include "AlunosSituacao.h"

#include "Comando.h"
#include "ListasDoHub.h"
#include "OrdemNomes.h"
#include "RestricaoProfessor.h"
#include "TextosResultado.h"

#include <algorithm>

namespace AlunosSituacao {

QList<QVariantMap> TblAlunosSit(const QSqlDatabase &db, int ano, QString *erro)
{
    // a teacher: the students of his classes of the year
    const CondicaoSql turmas = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tmatricula1.Turma"));
    QString restricao;
    Valores valores{{QStringLiteral("bano"), ano}};
    // An empty condition leaves the query open to the whole school. The subselect shares :bano
    // with the outer query, so just the values of the class condition are added.
    if (!turmas.vazia()) {
        restricao = QStringLiteral(" and tsituacao.aluno in (select tmatricula1.Aluno from tmatricula1 "
                                   "where tmatricula1.Ano = :bano")
                    + turmas.sql + QStringLiteral(")");
        valores.insert(turmas.valores);
    }
    // The inner join drops a status row whose student has no taluno record. :vativo gets its value
    // later, in the loop.
    const QString sql =
        QStringLiteral("Select tsituacao.aluno, tsituacao.ativo, taluno.aluno as aluno1, tsituacao.data, "
                       "taluno.Turma as turma From taluno,tsituacao where tsituacao.Ano = :bano and "
                       "tsituacao.ativo = :vativo and taluno.codigo=tsituacao.aluno")
        + restricao;
    const std::pair<const char *, QString> passos[] = {{"T", TextosResultado::TransferidoLista},
                                                       {"E", TextosResultado::DesistenteLista},
                                                       {"S", TextosResultado::SuspensoLista}};
    QList<QVariantMap> r;
    for (const auto &[ativo, situacao] : passos) {
        // Overwrites the letter of the pass before, so one statement serves the three reads.
        valores.insert(QStringLiteral("vativo"), QLatin1String(ativo));
        QString falha;
        const QList<QVariantMap> lidas = linhas(db, sql, valores, &falha);
        // A failure on "S" also throws away the "T" and "E" lines already gathered in r.
        if (!falha.isEmpty()) {
            if (erro)
                *erro = falha;
            return {};
        }
        for (const QVariantMap &l : lidas)
            r << QVariantMap{{QStringLiteral("Aluno"), l.value(QStringLiteral("aluno"))},
                             {QStringLiteral("Aluno1"), l.value(QStringLiteral("aluno1"))},
                             {QStringLiteral("situacao"), situacao},
                             {QStringLiteral("data"), l.value(QStringLiteral("data"))},
                             {QStringLiteral("turma"), l.value(QStringLiteral("turma")).toString().left(15)}};
    }
    // The sort must be stable: a student with a "T" and an "S" row then shows the transfer first.
    std::stable_sort(r.begin(), r.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return OrdemNomes::menor(a.value(QStringLiteral("Aluno1")).toString(),
                                 b.value(QStringLiteral("Aluno1")).toString());
    });
    return r;
}

std::unique_ptr<Relatorio> TF_AlunosSit(const QList<QVariantMap> &linhas, const Relatorio::Escola &escola, int ano)
{
    // The headings and the right logo are emptied on a copy, so the caller's school data stays as
    // it was.
    Relatorio::Escola e = escola;
    e.Cabecalho1.clear();
    e.Cabecalho2.clear();
    e.Cabecalho3.clear();
    e.logodireita.clear();
    auto r = ListasDoHub::nova(e, QStringLiteral("RELAÇÃO DE ALUNOS - SITUAÇÃO NO ANO"), QStringLiteral("QRLabel6"),
                               QString::number(ano));
    r->semRegistrosImprime();
    r->coluna(QStringLiteral("CÓDIGO"), QStringLiteral("Aluno"), 22);
    r->coluna(QStringLiteral("ALUNO"), QStringLiteral("Aluno1"), 90);
    r->coluna(QStringLiteral("SITUAÇÃO"), QStringLiteral("situacao"), 32);
    r->coluna(QStringLiteral("TURMA"), QStringLiteral("turma"), 22);
    r->coluna(QStringLiteral("DATA"), QStringLiteral("data"), 24);
    r->dados(linhas);
    return r;
}

} // namespace AlunosSituacao
