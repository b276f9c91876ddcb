/*
 * Gathers the header values of the diary sheets from the choices of the window and two reads: the
 * school's record, then one select over the class, year, subject, teacher and student registers. A
 * failed read does not stop the work: the values that were found are still returned, and the
 * others stay empty.
 */
#include "ValoresDiario.h"

#include "Comando.h"
#include "Dm_Base.h"
#include "FolhasDiario.h"
#include "ListaImpressa.h"

#include <QDate>

namespace ValoresDiario {

CabecalhoDiario cabecalho(const QSqlDatabase &db, const Escolhas &escolhas, QString *erro)
{
    CabecalhoDiario c;
    c.ano = escolhas.ano;
    c.mes = Diario::mesImpresso(escolhas.itemMes);

    QString falha;
    const ListaImpressa::Escola escola = ListaImpressa::escola(db, &falha);
    // the diary's headers show the school's name and its two logos only
    c.escola.Empresa = escola.Empresa;
    c.escola.logo = escola.logo;
    c.escola.logodireita = escola.logodireita;

    // An empty code finds nothing, whatever the registers hold.
    const QString sql =
        QStringLiteral("select "
                       "(select t.Descricao from tturma t where :turma <> '' and t.Codigo = :turma limit 1) as turma, "
                       "(select a.turno from tturmaano a where :turma <> '' and a.ano = :ano and a.turma = :turma "
                       "limit 1) as turno, "
                       "(select d.Disciplina from tdisciplina d where :disciplina <> '' and d.Codigo = :disciplina "
                       "limit 1) as disciplina, "
                       "(select p.Professor from tprofessor p where :professor <> '' and p.Codigo = :professor "
                       "limit 1) as professor, "
                       "al.Aluno as aluno, al.Telefone as telefone, al.DataNasc as datanasc, "
                       "case when al.Codigo is null then null else ")
        + SqlTurmaDoAno(QStringLiteral("al.Codigo"), QStringLiteral(":ano"))
        + QStringLiteral(" end as turmaaluno "
                         "from (select 1 as um) u left join taluno al on :aluno <> '' and al.Codigo = :aluno "
                         "limit 1");
    // The row made by u is there whatever the codes are, so the left join still gives one row when
    // no student matches, and the four subselects keep their class, shift, subject and teacher.
    // After a failed read the list is empty, and value(0) gives an empty map, so each text below
    // comes out empty.
    const QVariantMap l = linhas(db, sql,
                                 {{QStringLiteral("turma"), escolhas.turma},
                                  {QStringLiteral("ano"), escolhas.ano},
                                  {QStringLiteral("disciplina"), escolhas.disciplina},
                                  {QStringLiteral("professor"), escolhas.professor},
                                  {QStringLiteral("aluno"), escolhas.aluno}},
                                 &falha)
                              .value(0);
    const auto texto = [&l](const char *coluna) { return l.value(QLatin1String(coluna)).toString(); };
    c.turma = texto("turma");
    c.turno = texto("turno");
    c.disciplina = texto("disciplina");
    c.professor = texto("professor");
    c.aluno = texto("aluno");
    c.turmaAluno = texto("turmaaluno");
    c.telefone = texto("telefone");
    const QDate nascimento = l.value(QStringLiteral("datanasc")).toDate();
    // A null date turns into an invalid QDate and prints as nothing; 2010-03-05 prints as
    // 05/03/2010.
    c.dataNascimento = nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // The caller's text is written only on failure, so after good reads it keeps what it held
    // before.
    if (erro && !falha.isEmpty())
        *erro = falha;
    return c;
}

} // namespace ValoresDiario
