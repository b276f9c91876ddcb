/*
 * Enrols students in a school year's classes, moves, transfers, removes and numbers them, and
 * lists or counts them, with SQL over tmatricula1, taluno, tsituacao, tnota and ttransferido. Each
 * of these changes first asks podeAlterar, then hands its statements as a lambda to emTransacao,
 * directly or through numaTransacao; the lambda returns false to have its work undone and its
 * message passed on. The two list moves go through porAluno, with one transaction per student, so
 * one failure leaves the others' moves in place; rematricula first tries the full list in a single
 * transaction. The caller supplies the connection, and the outcome comes back in a result
 * structure.
 */
#include "DadosMatricula.h"

#include "Banco.h"
#include "Comando.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Transacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Matriculas {

namespace {

// Runs the steps as one unit of work under the transaction guard: either all of them are
// kept, or, when a step or the commit fails, none; *erro has the step's message or the
// database's.
bool emTransacao(Comando &p, const std::function<bool(Comando &)> &passos, QString *erro)
{
    Transacao t(p.db());
    // When the transaction could not be started, no step runs, so nothing is written outside one.
    if (!t.ok()) {
        *erro = t.erro();
        return false;
    }
    // porAluno uses the same Comando for a whole list, so the message left by one student's
    // failure has to go before the next unit starts.
    p.limpaErro();
    // A step signals failure only by returning false; by then p must hold the reason, from a
    // failed statement or from recusa.
    if (!passos(p)) {
        *erro = p.erro();
        return false;   // the guard undoes what the steps wrote
    }
    // Once the steps have passed, a failure can only come from the commit, so the message is taken
    // from the transaction and not from p.
    if (t.commit())
        return true;
    *erro = t.erro();
    return false;
}

// For callers with a single unit of work: it creates the Comando that the steps share.
bool numaTransacao(const QSqlDatabase &db, const std::function<bool(Comando &)> &passos, QString *erro)
{
    Comando p(db);
    return emTransacao(p, passos, erro);
}

// An invalid date becomes a null that still has the date type, so the column is set to NULL
// instead of receiving an invalid value.
QVariant dataOuNula(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

// Shared by the list and the count, so that both select the same students: with a name, not
// enrolled in :ano, and either absent from tsituacao in every year or marked 'A' in :ano. A
// student whose only row there is 'A' for 2023 is therefore left out for 2024. The "aluno is not
// null" inside the first subquery is needed because one null in a "not in" list would keep the
// test from ever being true.
const QString CondicaoNaoMatriculados = QStringLiteral(
    " from taluno where aluno is not null "
    "and codigo not in (select aluno from tmatricula1 where ano = :ano and aluno is not null) "
    "and (codigo not in (select aluno from tsituacao) "
    "or codigo in (select aluno from tsituacao where ano = :ano and ativo = 'A')) "
    "and upper(aluno) like :nomealuno");

// The text goes to upper case because the condition compares it with upper(aluno); spaces typed
// around it are dropped so that they take no part in the match.
QString padraoNome(const QString &texto) { return padraoContem(texto.trimmed().toUpper()); }

QString semCadastro(const QString &aluno)
{
    return QStringLiteral("Aluno %1 não encontrado no cadastro de alunos.").arg(aluno);
}

// Locks the student's register row for the unit of work (two workstations moving one student
// take turns) and reads the name; false when the student is not in the register (the work
// fails with naoEncontrado, or with the usual sentence) or the row could not be read.
bool travaAluno(Comando &p, const QString &aluno, QString *nome, const QString &naoEncontrado = QString())
{
    if (p.linha(QStringLiteral("select Aluno from taluno where Codigo = :aluno for update"), {{":aluno", aluno}})) {
        *nome = p.valor(0).toString();
        return true;
    }
    // linha gives false both for a missing row and for a failed statement, and p.ok() separates
    // them: a database error keeps its own message, and only a missing student gets the refusal.
    return p.ok() && p.recusa(naoEncontrado.isEmpty() ? semCadastro(aluno) : naoEncontrado);
}

QString naoAberta(const DadosTurma &t, int ano)
{
    return QStringLiteral("A turma %1 não está aberta no ano letivo %2.").arg(t.descricao).arg(ano);
}

} // namespace

// The gate before changes: three kinds of user and the general read-only mode are refused with one
// and the same message. *erro is written only on refusal.
bool podeAlterar(QString *erro)
{
    const TContextoTrabalho &c = Contexto();
    if (c.ehProfessor() || c.ehDiretor() || c.ehVisualizador() || Dataset::somenteLeituraGeral()) {
        *erro = Dataset::mensagemSomenteLeitura();
        return false;
    }
    return true;
}

// The caller has to bind :ano and :nomealuno; only the order depends on the argument, so the rows
// agree with sqlContaNaoMatriculados for the same values.
QString sqlNaoMatriculados(bool ordemPorCodigo)
{
    return QStringLiteral("select codigo, aluno") + CondicaoNaoMatriculados
           + (ordemPorCodigo ? QStringLiteral(" order by codigo") : QStringLiteral(" order by aluno"));
}

QString sqlContaNaoMatriculados() { return QStringLiteral("select count(*) as total") + CondicaoNaoMatriculados; }

// A query that fails gives 0, the same as no match.
int contaNaoMatriculados(const QSqlDatabase &db, int ano, const QString &texto)
{
    Comando p(db);
    if (!p.linha(sqlContaNaoMatriculados(), {{":ano", ano}, {":nomealuno", padraoNome(texto)}}))
        return 0;
    return p.valor(0).toInt();
}

// Covers all years, not just the current one. Where such a row is still present, grava fills it in
// for the same student and year instead of inserting another.
void limpaMatriculasSemTurma(const QSqlDatabase &db)
{
    Comando(db).executa(QStringLiteral("delete from tmatricula1 where Turma is null"));
}

// A class is open in a year when tturmaano has a row for the pair. False means that the class was
// not found or could not be read; *turma and *aberta are then left as they were, which grava
// relies on for its message.
bool turmaDoAno(const QSqlDatabase &db, const QString &codigo, int ano, DadosTurma *turma, bool *aberta)
{
    Comando p(db);
    if (!p.linha(QStringLiteral("select t.Codigo, t.Descricao, t.Serie, t.Grau, exists(select 1 from tturmaano a where "
                                "a.turma = t.Codigo and a.ano = :ano) from tturma t where t.Codigo = :codigo"),
                 {{":codigo", codigo}, {":ano", ano}}))
        return false;
    *turma = {p.valor(0).toString(), p.valor(1).toString(), p.valor(2).toString(), p.valor(3).toString()};
    *aberta = p.valor(4).toBool();
    return true;
}

// A g.codigo of 0 asks for a new enrolment; any other value names the row to change. Enrolment,
// register and grade rows are written together or not at all.
Resultado grava(const QSqlDatabase &db, const Gravacao &g)
{
    Resultado r;
    if (!podeAlterar(&r.mensagem))
        return r;
    if (g.turma.isEmpty()) {
        r.mensagem = QStringLiteral("Selecione a Turma para o Aluno.");
        return r;
    }
    DadosTurma t;
    bool aberta = false;
    // If the class could not be read, t is still empty and the message shows the code in place of
    // the description: for class 12 it begins "A turma 12 não está aberta".
    if (!turmaDoAno(db, g.turma, g.ano, &t, &aberta) || !aberta) {
        r.mensagem = naoAberta(t.codigo.isEmpty() ? DadosTurma{g.turma, g.turma, {}, {}} : t, g.ano);
        return r;
    }
    // A working copy captured by reference: for a new enrolment the steps replace 0 with the code
    // of the row they reuse or insert.
    int codigo = g.codigo;
    r.ok = numaTransacao(
        db,
        [&](Comando &p) {
            QString nome;
            // This lock comes before the enrolments are read because a student who is not yet
            // enrolled may have no enrolment row to lock. Without it two workstations could both
            // find none and both insert one.
            if (!travaAluno(p, g.aluno, &nome))
                return false;
            // the student's rows of the year, as they are now (another workstation may have
            // enrolled or removed meanwhile)
            if (!p.executa(QStringLiteral("select Codigo, Turma from tmatricula1 where Ano = :ano and Aluno = :aluno "
                                          "order by Codigo for update"),
                           {{":ano", g.ano}, {":aluno", g.aluno}}))
                return false;
            // Sorts the rows into the one being changed, the first one without a class and any
            // other with a class. For a new enrolment with rows 7 and 9 without class, semTurma
            // stays 7, the lowest code, and row 7 is reused; a further row 12 with a class sets
            // outra and the enrolment is refused.
            int semTurma = 0;
            bool existe = false, outra = false;
            while (p.proxima()) {
                const int c = p.valor(0).toInt();
                if (c == codigo)
                    existe = true;
                else if (p.valor(1).isNull())
                    semTurma = semTurma ? semTurma : c;
                else
                    outra = true;
            }
            // The code must still belong to this student and year. Otherwise the update below
            // would match no enrolment and the call would go on to change the register as if it
            // had.
            if (codigo && !existe)
                return p.recusa(QStringLiteral("Esta matrícula não existe mais: foi excluída em outra estação."));
            // Applies only to new enrolments; changing an existing row is not stopped by another
            // row of the same year.
            if (!codigo && outra)
                return p.recusa(QStringLiteral("Aluno já está matriculado no ano letivo %1.").arg(g.ano));
            // The class's description, series and grade are copied into the enrolment, so the row
            // carries them by itself. An empty modalidade is stored as P.
            QVariantMap v{{":aluno", g.aluno}, {":ano", g.ano}, {":turma", t.codigo}, {":turma1", t.descricao},
                          {":serie", t.serie}, {":grau", t.grau}, {":data", dataOuNula(g.data)},
                          {":modalidade", g.modalidade.isEmpty() ? QStringLiteral("P") : g.modalidade}};
            if (!codigo && !semTurma) {
                v.insert(QStringLiteral(":nome"), nome);
                // last_insert_id belongs to the connection, so it is read on the same one straight
                // after the insert, and only if the insert succeeded.
                if (!p.executa(
                        QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Serie, Grau, "
                                       "DataMatricula, Ano, Matricula, modalidade) values (:aluno, :nome, :turma, "
                                       ":turma1, :serie, :grau, :data, :ano, 1, :modalidade)"),
                        v)
                    || !p.linha(QStringLiteral("select last_insert_id()")))
                    return false;
                codigo = p.valor(0).toInt();
            } else {
                if (!codigo) {
                    // The row without class takes the place of an insert: it gets the class data
                    // and also the name now in the register.
                    codigo = semTurma;
                    v.insert(QStringLiteral(":nome"), nome);
                } else {
                    // A null name makes coalesce keep the Aluno1 already stored, so changing an
                    // enrolment does not alter the name recorded on it.
                    v.insert(QStringLiteral(":nome"), QVariant());
                }
                v.insert(QStringLiteral(":codigo"), codigo);
                if (!p.executa(
                        QStringLiteral("update tmatricula1 set Aluno1 = coalesce(:nome, Aluno1), Turma = :turma, "
                                       "Turma1 = :turma1, Serie = :serie, Grau = :grau, DataMatricula = :data, "
                                       "Matricula = 1, modalidade = :modalidade where Codigo = :codigo"),
                        v))
                    return false;
            }
            // Keeps the register's current class in step with the enrolment just written.
            if (!p.executa(QStringLiteral("UPDATE taluno Set Turma= :vTurma where (Codigo = :PAluno)"),
                           {{":vTurma", t.codigo}, {":PAluno", g.aluno}}))
                return false;
            // The register has its own enrolment date, which changes only when the caller asks for
            // it.
            if (g.dataNoCadastro
                && !p.executa(QStringLiteral("UPDATE taluno Set datamatricula= :vdata where (Codigo = :PAluno)"),
                              {{":vdata", dataOuNula(g.data)}, {":PAluno", g.aluno}}))
                return false;
            // Grades follow only when the caller names a previous class that differs. With
            // previous class 3 and new class 5, the year's grade rows in class 3 go to 5, and rows
            // in other classes stay put.
            if (g.turmaAnterior.isEmpty() || g.turmaAnterior == t.codigo)
                return true;
            return p.executa(
                QStringLiteral("UPDATE tnota Set Turma= :vTurma where (Aluno = :PAluno) AND (Ano= :PAnoa) "
                               "and (Turma = :pTurmaa) "),
                {{":vTurma", t.codigo}, {":PAluno", g.aluno}, {":PAnoa", g.ano}, {":pTurmaa", g.turmaAnterior}});
        },
        &r.mensagem);
    // A later step or the commit may fail after codigo was set, so the code is given out only once
    // the row is really stored.
    if (r.ok)
        r.codigo = codigo;
    return r;
}

// Removes one enrolment by its own code. A code that matches no row still counts as success, and
// the register and grade rows are not touched.
Resultado exclui(const QSqlDatabase &db, int codigo)
{
    Resultado r;
    if (!podeAlterar(&r.mensagem))
        return r;
    r.ok = numaTransacao(
        db,
        [&](Comando &p) {
            return p.executa(QStringLiteral("delete from tmatricula1 where Codigo = :codigo"), {{":codigo", codigo}});
        },
        &r.mensagem);
    return r;
}

// Removes the student's enrolments in the year, whatever the class; the grade rows and the
// register's class stay as they are.
Resultado desmatricula(const QSqlDatabase &db, const QString &aluno, int ano)
{
    Resultado r;
    if (!podeAlterar(&r.mensagem))
        return r;
    r.ok = numaTransacao(
        db,
        [&](Comando &p) {
            if (!p.executa(QStringLiteral("Delete From tmatricula1 where aluno = :codigo and ano = :ano "),
                           {{":codigo", aluno}, {":ano", ano}}))
                return false;
            // A delete that matches nothing is no error to the database, so the row count is what
            // turns it into a refusal.
            return p.afetadas() > 0 || p.recusa(QStringLiteral("Aluno não está matriculado!"));
        },
        &r.mensagem);
    return r;
}

// Builds the text in a fixed order: the interruption, then the general error or a heading, then
// one line per failed student.
QString ResultadoLote::relatorio() const
{
    QStringList l;
    if (interrompida)
        l << QStringLiteral("Processo interrompido! Foram processados %1 de %2 alunos; os demais ficaram como estavam.")
                 .arg(processados)
                 .arg(total);
    // The second line is left out only for an interrupted run with neither error nor failures:
    // stopped after 3 of 10 with nothing failed, the report is just the first sentence.
    if (!erro.isEmpty() || !falhas.isEmpty() || !interrompida)
        l << (erro.isEmpty() ? QStringLiteral("Alunos não processados:") : erro);
    for (const FalhaAluno &f : falhas)
        l << QStringLiteral("%1 %2: %3").arg(f.aluno, f.nome, f.motivo);
    return l.join(u'\n');
}

namespace {

// Runs one unit of work per student, reporting progress; a student whose unit fails is
// listed with the reason and the run goes on.
// The names of the students that failed, for the report (read after their units ended).
void nomeiaFalhas(const QSqlDatabase &db, ResultadoLote &r)
{
    for (FalhaAluno &f : r.falhas) {
        // Names that the move had read before it failed are kept, which saves a query; a student
        // missing from the register ends with an empty name.
        if (!f.nome.isEmpty())
            continue;
        Comando p(db);
        if (p.linha(QStringLiteral("select Aluno from taluno where Codigo = :aluno"), {{":aluno", f.aluno}}))
            f.nome = p.valor(0).toString();
    }
}

// mover does the work for one student inside that student's transaction, fills in the name when it
// reads it, and returns false to have the work undone.
template <class Mover>
void porAluno(const QSqlDatabase &db, const QStringList &alunos, const Progresso &progresso, const Interrupcao &parar,
              ResultadoLote &r, Mover mover)
{
    Comando p(db);
    QString erro;
    r.total = int(alunos.size());
    for (int i = 0; i < alunos.size(); ++i) {
        // Asked only between students, so the one in progress is finished and those already moved
        // stay moved.
        if (interrompe(parar)) {
            r.interrompida = true;
            break;
        }
        // Counts finished students: while the third is being worked on it is 2, and stopping
        // before the third also reports 2.
        r.processados = i;
        informa(progresso, QStringLiteral("Processando aluno %1 de %2").arg(i + 1).arg(alunos.size()), i,
                int(alunos.size()));
        QString nome;
        // On failure the name may still be empty, if the move stopped before reading it;
        // nomeiaFalhas looks it up after the loop.
        if (emTransacao(
                p, [&](Comando &p) { return mover(p, alunos[i], &nome); }, &erro))
            ++r.movidos;
        else
            r.falhas.append({alunos[i], nome, erro});
        // A failed student counts as processed too; movidos and falhas tell the two outcomes
        // apart.
        r.processados = i + 1;
    }
    if (!r.interrompida)
        informa(progresso, QString(), int(alunos.size()), int(alunos.size()));
    nomeiaFalhas(db, r);
}

// Checks once what holds for the full list, so that a bad destination gives one general error in
// r.erro instead of the same failure for each student.
bool preparaDestino(const QSqlDatabase &db, const QString &destino, int ano, DadosTurma *t, ResultadoLote &r)
{
    if (!podeAlterar(&r.erro))
        return false;
    bool aberta = false;
    if (!turmaDoAno(db, destino, ano, t, &aberta))
        r.erro = QStringLiteral("Escola destino não definida");
    else if (!aberta)
        r.erro = naoAberta(*t, ano);
    return r.erro.isEmpty();
}

} // namespace

// Moves students between two classes of the same year, each in a transaction of their own, so
// those who cannot move are reported while the rest go on.
ResultadoLote mudaTurma(const QSqlDatabase &db, int ano, const QString &origem, const QString &destino,
                        const QStringList &alunos, const Progresso &progresso, const Interrupcao &parar)
{
    ResultadoLote r;
    DadosTurma t;
    // With equal origin and destination there is nothing to do, and the result comes back with no
    // error and nobody moved.
    if (!preparaDestino(db, destino, ano, &t, r) || origem == destino)
        return r;
    porAluno(db, alunos, progresso, parar, r, [&](Comando &p, const QString &aluno, QString *nome) {
        const QVariantMap v{{":pTurma", t.codigo}, {":pTurma1", t.descricao}, {":pSerie", t.serie}, {":PGrau", t.grau},
                            {":PAnoa", ano},       {":pTurmaa", origem},      {":PAluno", aluno}};
        // the enrolment (unless transferred out) and the register's current class in one
        // statement, which locks both rows; then the grade rows
        if (!p.executa(QStringLiteral("UPDATE tmatricula1 m join taluno a on a.Codigo = m.Aluno Set m.Turma= :pTurma, "
                                      "m.Turma1= :pTurma1, m.Serie= :pSerie, m.Grau = :PGrau, a.Turma = :pTurma, "
                                      "a.Turma1 = :pTurma1 Where (m.Ano= :PAnoa) and (m.Turma = :pTurmaa) and "
                                      "(m.Aluno = :PAluno) and (m.Ativo is null or m.Ativo <> 'N')"),
                       v))
            return false;
        // Origin and destination differ here, so a matching row would really change and be
        // counted; zero therefore means that no enrolment met the conditions, not that it already
        // had these values.
        if (p.afetadas() == 0) {
            // nothing moved: say why
            if (!p.executa(QStringLiteral("select a.Aluno, m.Ativo from taluno a left join tmatricula1 m on m.Aluno = "
                                          "a.Codigo and m.Ano = :ano and m.Turma = :origem where a.Codigo = :aluno"),
                           {{":ano", ano}, {":origem", origem}, {":aluno", aluno}}))
                return false;
            // The left join returns the register row even without an enrolment, so no row at all
            // means that the student is not in the register.
            if (!p.proxima())
                return p.recusa(semCadastro(aluno));
            *nome = p.valor(0).toString();
            // The update skips enrolments marked 'N', so a transferred student shows up here. If
            // the join found no enrolment in the origin class, Ativo is null and the second
            // refusal applies.
            if (p.valor(1).toString() == QLatin1String("N"))
                return p.recusa(QStringLiteral("aluno transferido; continua na turma de origem."));
            return p.recusa(QStringLiteral("aluno não está mais matriculado na turma de origem."));
        }
        // Limited to the origin class and this year, so the student's grades from other classes or
        // years keep theirs.
        return p.executa(QStringLiteral("UPDATE tnota Set Turma= :vTurma,Turma1= :vTurma1 where (Aluno = :PAluno) "
                                        "AND (Ano= :PAnoa) and (Turma = :pTurmaa) "),
                         {{":vTurma", t.codigo},
                          {":vTurma1", t.descricao},
                          {":PAluno", aluno},
                          {":PAnoa", ano},
                          {":pTurmaa", origem}});
    });
    return r;
}

namespace {

// ":a0, :a1, ..." bound to the codes, for an "in (...)" list.
QString lista(const QString &prefixo, const QStringList &codigos, QVariantMap *valores)
{
    // For prefix "c" and codes 12 and 40 it returns ":c0, :c1" and adds :c0 = 12 and :c1 = 40 to
    // *valores, keeping what was there. The prefix must not produce a name already in the map, and
    // the callers make sure the list has entries, since "in ()" is not valid SQL.
    QStringList nomes;
    for (int i = 0; i < codigos.size(); ++i) {
        nomes << QStringLiteral(":%1%2").arg(prefixo).arg(i);
        valores->insert(nomes.last(), codigos[i]);
    }
    return nomes.join(QStringLiteral(", "));
}

// The re-enrolment of a whole list at once, in one transaction, with the outcome of one
// transaction per student: a student missing from the register or transferred out in the
// destination year is left alone and reported; the others get their enrolment (new, or moved
// with its year's grade rows) and their current class. False when any statement fails: then
// nothing was written and the caller moves the students one by one.
bool rematriculaDeUmaVez(const QSqlDatabase &db, int ano, const DadosTurma &t, const QStringList &alunos,
                         ResultadoLote &r)
{
    Comando p(db);
    QString erro;
    // Results gather here and reach r only after the commit. Written straight to r, the failures
    // would still be there when the caller falls back to porAluno, and would be listed twice.
    ResultadoLote feito;
    const bool ok = emTransacao(
        p,
        [&](Comando &p) {
            QVariantMap v{{":ano", ano}};
            const QString todos = lista(QStringLiteral("a"), alunos, &v);
            // Reads all the students and their enrolments of the year with one query and locks
            // them, so what is decided below still holds when the writes run.
            if (!p.executa(
                    QStringLiteral("select a.Codigo, a.Aluno, m.Codigo, m.Turma, m.Ativo from taluno a left join "
                                   "tmatricula1 m on m.Aluno = a.Codigo and m.Ano = :ano where a.Codigo in (%1) "
                                   "order by a.Codigo, m.Codigo for update")
                        .arg(todos),
                    v))
                return false;
            struct Lido
            {
                // An empty turma or ativo stands for a null column, and a codigo of 0 for a
                // student with no enrolment in the year.
                QString nome, turma, ativo;
                int codigo = 0;
            };
            QHash<QString, Lido> lidos;
            while (p.proxima()) {
                const QString aluno = p.valor(0).toString();
                // With several enrolments in the year, the first row wins, which is the lowest
                // code because of the order; the student by student path also looks only at that
                // one.
                if (!lidos.contains(aluno))
                    lidos.insert(aluno, {p.valor(1).toString(), p.valor(3).toString(), p.valor(4).toString(),
                                         p.valor(2).toInt()});
            }
            // movidos has everyone who gets the new class. Each of them is either in novos, with
            // the name at the same index of nomesNovos, or has an enrolment code in
            // moverMatricula; moverNotas is the part of those codes whose grades move as well.
            QStringList novos, nomesNovos, moverMatricula, moverNotas, movidos;
            for (const QString &aluno : alunos) {
                const auto it = lidos.constFind(aluno);
                if (it == lidos.cend())
                    feito.falhas.append({aluno, QString(), semCadastro(aluno)});
                else if (it->ativo == QLatin1String("N"))
                    feito.falhas.append(
                        {aluno, it->nome, QStringLiteral("aluno transferido no ano letivo %1; matrícula mantida.").arg(ano)});
                else if (movidos.contains(aluno))
                    continue;
                else {
                    // Remembering the code here lets the test above skip a repeated one, so a
                    // student listed twice gets one enrolment.
                    movidos << aluno;
                    if (!it->codigo) {
                        novos << aluno;
                        nomesNovos << it->nome;
                    } else {
                        moverMatricula << QString::number(it->codigo);
                        // An enrolment with no class, or already in the destination, has no old
                        // class for its grades to leave.
                        if (!it->turma.isEmpty() && it->turma != t.codigo)
                            moverNotas << QString::number(it->codigo);
                    }
                }
            }
            // Values common to the statements below; each works on its own copy, so the names
            // added for one do not reach the next.
            const QVariantMap turma{{":turma", t.codigo}, {":turma1", t.descricao}, {":serie", t.serie},
                                    {":grau", t.grau},    {":ano", ano},            {":data", QDate::currentDate()}};
            if (!novos.isEmpty()) {
                QVariantMap vi = turma;
                QStringList linhas;
                for (int i = 0; i < novos.size(); ++i) {
                    // Each new student gets a numbered pair of names while the class values are
                    // shared: two students give "(:n0, :m0, :turma, ...), (:n1, :m1, :turma,
                    // ...)".
                    linhas << QStringLiteral("(:n%1, :m%1, :turma, :turma1, :data, :ano, :serie, :grau, 1)").arg(i);
                    vi.insert(QStringLiteral(":n%1").arg(i), novos[i]);
                    vi.insert(QStringLiteral(":m%1").arg(i), nomesNovos[i]);
                }
                if (!p.executa(
                        QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, DataMatricula, Ano, "
                                       "Serie, Grau, Matricula) values ")
                            + linhas.join(QStringLiteral(", ")),
                        vi))
                    return false;
            }
            // Must run before the enrolments are updated: the join finds the grade rows through
            // the class still stored in tmatricula1. Once that holds the new class, the rows of
            // the old one would no longer match.
            if (!moverNotas.isEmpty()) {
                QVariantMap vn = turma;
                const QString codigos = lista(QStringLiteral("c"), moverNotas, &vn);
                if (!p.executa(
                        QStringLiteral("update tnota n join tmatricula1 m on m.Aluno = n.Aluno and m.Ano = n.Ano and "
                                       "n.Turma = m.Turma set n.Turma = :turma, n.Turma1 = :turma1 "
                                       "where m.Codigo in (%1)")
                            .arg(codigos),
                        vn))
                    return false;
            }
            // Existing enrolments keep their DataMatricula; only new ones get today's date.
            if (!moverMatricula.isEmpty()) {
                QVariantMap vm = turma;
                const QString codigos = lista(QStringLiteral("c"), moverMatricula, &vm);
                if (!p.executa(
                        QStringLiteral("update tmatricula1 set Turma = :turma, Turma1 = :turma1, Serie = :serie, "
                                       "Grau = :grau where Codigo in (%1)")
                            .arg(codigos),
                        vm))
                    return false;
            }
            // When everyone was refused this is still a success: the failures are reported, and
            // the update below is not built with an empty list.
            if (movidos.isEmpty())
                return true;
            QVariantMap va = turma;
            const QString codigos = lista(QStringLiteral("c"), movidos, &va);
            feito.movidos = int(movidos.size());
            return p.executa(
                QStringLiteral("UPDATE taluno Set Turma= :turma, Turma1= :turma1 where Codigo in (%1)").arg(codigos),
                va);
        },
        &erro);
    // On failure r is left untouched, ready for the caller's second attempt.
    if (ok) {
        r.movidos = feito.movidos;
        r.falhas = feito.falhas;
    }
    return ok;
}

} // namespace

// Gives each student an enrolment in the destination class and year: a new one, or the year's
// existing one moved there. An enrolment marked 'N' in that year is left as it is and reported.
ResultadoLote rematricula(const QSqlDatabase &db, int anoOrigem, int anoDestino, const QString &destino,
                          const QStringList &alunos, const Progresso &progresso, const Interrupcao &parar)
{
    // Only the destination year decides what happens, so the origin year takes no part in the
    // queries.
    Q_UNUSED(anoOrigem)
    ResultadoLote r;
    DadosTurma t;
    if (!preparaDestino(db, destino, anoDestino, &t, r))
        return r;
    // a list at once, when every statement goes through; otherwise student by student
    informa(progresso, QString(), 0, int(alunos.size()));
    // When the single transaction fails it has been undone in full, so the loop below starts from
    // the same data and can name the student who causes the failure. A list of one goes straight
    // to the loop. parar is consulted only there.
    if (alunos.size() > 1 && rematriculaDeUmaVez(db, anoDestino, t, alunos, r)) {
        informa(progresso, QString(), int(alunos.size()), int(alunos.size()));
        return r;
    }
    // Taken once, so all the new enrolments of a run have the same date even if it passes
    // midnight.
    const QDate hoje = QDate::currentDate();
    porAluno(db, alunos, progresso, parar, r, [&](Comando &p, const QString &aluno, QString *nome) {
        // the register row and the enrolment of the destination year, locked for the move
        if (!p.executa(
                QStringLiteral("select a.Aluno, m.Codigo, m.Turma, m.Ativo from taluno a left join tmatricula1 m on "
                               "m.Aluno = a.Codigo and m.Ano = :ano where a.Codigo = :aluno order by m.Codigo "
                               "for update"),
                {{":aluno", aluno}, {":ano", anoDestino}}))
            return false;
        if (!p.proxima())
            return p.recusa(semCadastro(aluno));
        *nome = p.valor(0).toString();
        if (p.valor(3).toString() == QLatin1String("N"))
            return p.recusa(QStringLiteral("aluno transferido no ano letivo %1; matrícula mantida.").arg(anoDestino));
        // A null code, from the left join finding no enrolment, reads as 0 and leads to the
        // insert.
        const int codigo = p.valor(1).toInt();
        // Kept from before the update: the grade rows are looked up by this old class after the
        // enrolment has already changed.
        const QString anterior = p.valor(2).toString();
        const QVariantMap turma{{":turma", t.codigo}, {":turma1", t.descricao}, {":serie", t.serie},
                                {":grau", t.grau},    {":aluno", aluno},        {":ano", anoDestino}};
        if (!codigo) {
            QVariantMap v = turma;
            v.insert(QStringLiteral(":data"), hoje);
            v.insert(QStringLiteral(":nome"), *nome);
            if (!p.executa(
                    QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, DataMatricula, Ano, Serie, "
                                   "Grau, Matricula) values (:aluno, :nome, :turma, :turma1, :data, :ano, :serie, "
                                   ":grau, 1)"),
                    v))
                return false;
        } else {
            // the enrolment and the register's current class in one statement; the year's grade
            // rows go with the enrolment to its new class
            QVariantMap v = turma;
            v.insert(QStringLiteral(":codigo"), codigo);
            // The grades are touched only if this update succeeded and there was a different class
            // before; otherwise the step ends here with success.
            return p.executa(QStringLiteral(
                                 "update tmatricula1 m join taluno a on a.Codigo = m.Aluno set m.Turma = :turma, "
                                 "m.Turma1 = :turma1, m.Serie = :serie, m.Grau = :grau, a.Turma = :turma, "
                                 "a.Turma1 = :turma1 where m.Codigo = :codigo and m.Aluno = :aluno and m.Ano = :ano"),
                             v)
                   && (anterior.isEmpty() || anterior == t.codigo
                       || p.executa(
                           QStringLiteral("UPDATE tnota Set Turma= :vTurma,Turma1= :vTurma1 where (Aluno = :PAluno) "
                                          "AND (Ano= :PAnoa) and (Turma = :pTurmaa) "),
                           {{":vTurma", t.codigo},
                            {":vTurma1", t.descricao},
                            {":PAluno", aluno},
                            {":PAnoa", anoDestino},
                            {":pTurmaa", anterior}}));
        }
        // Reached only after an insert; the other branch has already set the register's class in
        // its joined update.
        return p.executa(QStringLiteral("UPDATE taluno Set Turma= :vTurma,Turma1= :vTurma1 where (Codigo = :PAluno)"),
                         {{":vTurma", t.codigo}, {":vTurma1", t.descricao}, {":PAluno", aluno}});
    });
    return r;
}

// A row without a letter still counts as a row in tsituacao: it would keep its student out of the
// active and not enrolled counts, which want either no row at all or an 'A' in the year.
void limpaSituacoesSemLetra(const QSqlDatabase &db)
{
    Comando(db).executa(QStringLiteral("delete from tsituacao where Ativo is null"));
}

Contagens contaSituacoes(const QSqlDatabase &db, int ano)
{
    Contagens c;
    // A query that fails counts as 0, so one failure does not stop the other totals.
    auto conta = [&](const QString &sql, const QVariantMap &v = {}) {
        Comando p(db);
        return p.linha(sql, v) ? p.valor(0).toInt() : 0;
    };
    // Counts students and not tsituacao rows, so one with the same letter twice in a year counts
    // once.
    auto situacao = [&](const char *letra) {
        return conta(QStringLiteral("Select count(*) as TOTAL From taluno where codigo in (Select aluno from tsituacao "
                                    "where ano = :bano and ativo = :ativo) "),
                     {{":bano", ano}, {":ativo", QString::fromLatin1(letra)}});
    };
    c.cadastrados = conta(QStringLiteral("select count(*) from taluno"));
    // The letters count only in their own year, but a row from any year ends the "no situation"
    // case. A student whose only row is 'T' for 2023 is neither active nor transferred in 2024, so
    // these totals need not add up to cadastrados.
    c.ativos = conta(QStringLiteral("select count(*) from taluno where codigo not in (select aluno from tsituacao) "
                                    "or codigo in (select aluno from tsituacao where ano = :bano and ativo = 'A')"),
                     {{":bano", ano}});
    c.transferidos = situacao("T");
    c.concluintes = situacao("C");
    c.suspensos = situacao("S");
    c.desistentes = situacao("E");
    c.desligados = situacao("D");
    // Counts enrolment rows of the year, including those marked 'N' by a transfer.
    c.matriculados = conta(QStringLiteral("select count(*) from tmatricula1 where Ano = :bano"), {{":bano", ano}});
    c.naoMatriculados = contaNaoMatriculados(db, ano);
    return c;
}

// Records a transfer in three places at once: the enrolment, the list in ttransferido and the
// register.
Resultado transfere(const QSqlDatabase &db, const Transferencia &t)
{
    Resultado r;
    if (!podeAlterar(&r.mensagem))
        return r;
    // Cut to 250 characters once, so the three tables receive the same text.
    const QString motivo = t.motivo.left(250);
    r.ok = numaTransacao(
        db,
        [&](Comando &p) {
            // The enrolment comes first because it supplies the student's code, which is then
            // needed to lock the register row.
            if (!p.linha(QStringLiteral("select Aluno, Aluno1 from tmatricula1 where Codigo = :codigo for update"),
                         {{":codigo", t.matricula}}))
                return p.ok() && p.recusa(QStringLiteral("Selecione um Aluno para a Transferência."));
            const QString aluno = p.valor(0).toString();
            // Kept as a variant so that a null name is passed on as null and does not turn into an
            // empty string.
            const QVariant nome = p.valor(1);
            QString cadastro;
            if (!travaAluno(p, aluno, &cadastro,
                            QStringLiteral("Impossivel realizar a Transferência. Aluno não Localizado.")))
                return false;
            const QVariantMap v{{":data", dataOuNula(t.data)}, {":motivo", motivo}, {":codigo", t.matricula},
                                {":aluno", aluno}, {":nome", nome}};
            // Each statement runs only if the one before it succeeded. The 'N' set here is what
            // mudaTurma and rematricula look for when they leave a transferred student alone. The
            // date column is spelled TransfereciaData in tmatricula1 and TransferenciaData in the
            // other two tables.
            return p.executa(
                       QStringLiteral("update tmatricula1 set TransfereciaData = :data, TransferenciaMotivo = :motivo, "
                                      "Ativo = 'N' where Codigo = :codigo"),
                       v)
                   && p.executa(QStringLiteral("insert into ttransferido (Aluno, Aluno1, TransferenciaData, "
                                               "TransferenciaMotivo) values (:aluno, :nome, :data, :motivo)"),
                                v)
                   && p.executa(
                       QStringLiteral("update taluno set TransferenciaData = :data, TransferenciaMotivo = :motivo "
                                      "where Codigo = :aluno"),
                       v);
        },
        &r.mensagem);
    // The refusals above are complete sentences and are shown as they are; other failures, such as
    // database errors, get the introductory line. They are told apart by their first word, so
    // rewording a refusal means changing this test too.
    if (!r.ok && !r.mensagem.startsWith(QLatin1String("Impossivel")) && !r.mensagem.startsWith(QLatin1String("Selecione"))
        && r.mensagem != Dataset::mensagemSomenteLeitura())
        r.mensagem = QStringLiteral("Não foi possivel realizar a operação. Operação Cancelada\n") + r.mensagem;
    return r;
}

QList<QVariantMap> notasTransferencia(const QSqlDatabase &db, int ano, const QString &aluno, QString *erro)
{
    QList<QVariantMap> linhas;
    // Asks the driver to deliver decimal columns as double instead of as text.
    Comando p(db, QSql::LowPrecisionDouble);
    if (!p.executa(
            QStringLiteral("SELECT taluno.Codigo, taluno.Aluno, taluno.Sexo, taluno.DataNasc, taluno.Naturalidade, "
                           "taluno.Nacionalidade, taluno.Pai, taluno.Mae, tnota.Ano, tnota.Serie, tnota.Grau, "
                           "tnota.Diciplina1, tnota.Nota1, tnota.Nota2, tnota.Nota3, tnota.Nota4, tnota.Nota5, "
                           "tnota.CH1, tnota.CH2, tnota.CH3, tnota.CH4, tnota.CH5, tnota.F1, tnota.F2, tnota.F3, "
                           "tnota.F4, tnota.F5, tnota.Resultado, tnota.Faltas, tnota.HorasAnual, tnota.MediaFinal, "
                           "tnota.ProvaFinal, tnota.MediaParcial "
                           "FROM taluno, tnota WHERE  (tnota.Ano = :pAno) "
                           "AND  (tnota.Aluno = taluno.Codigo) AND (tnota.Aluno = :pAluno) "
                           "order by tnota.Sequencia, tnota.Diciplina1, tnota.Codigo"),
            {{":pAno", ano}, {":pAluno", aluno}})) {
        // The pointer may be null. A student without grades also gives an empty list, so only the
        // message tells the two cases apart.
        if (erro)
            *erro = p.erro();
        return linhas;
    }
    // Keys for the columns by position: the order must match the select above exactly, and a
    // column added there needs its name at the same place here.
    static const QStringList nomes{
        "Codigo", "Aluno", "Sexo", "DataNasc", "Naturalidade", "Nacionalidade", "Pai", "Mae", "Ano", "Serie", "Grau",
        "Diciplina1", "Nota1", "Nota2", "Nota3", "Nota4", "Nota5", "CH1", "CH2", "CH3", "CH4", "CH5", "F1", "F2", "F3",
        "F4", "F5", "Resultado", "Faltas", "HorasAnual", "MediaFinal", "ProvaFinal", "MediaParcial"};
    while (p.proxima()) {
        QVariantMap l;
        for (int i = 0; i < nomes.size(); ++i)
            l.insert(nomes[i], p.valor(i));
        linhas << l;
    }
    return linhas;
}

// Numbers a class's enrolments from 1 in order of name, replacing any earlier numbers.
ResultadoNumeracao numeraChamada(const QSqlDatabase &db, int ano, const QString &turma)
{
    ResultadoNumeracao r;
    if (!podeAlterar(&r.mensagem))
        return r;
    int n = 0;
    r.ok = numaTransacao(
        db,
        [&](Comando &p) {
            const QVariantMap v{{":ano", ano}, {":turma", turma}};
            // The inner select locks the rows while they are counted, so the total can serve as
            // the expected result of the check at the end.
            if (!p.linha(QStringLiteral("select count(*) from (select Codigo from tmatricula1 where Ano = :ano and "
                                        "Turma = :turma for update) m"),
                         v))
                return false;
            // For an empty class n is 0, the update changes nothing and the final check compares 0
            // with 0, so the call succeeds with numerados at 0.
            n = p.valor(0).toInt();
            // Equal names are ordered by code, so repeating the call gives the same numbers: Ana
            // with code 9 and two Brunos with codes 4 and 7 become 1, 2 and 3. The numbers are
            // worked out in a derived table and joined back by code.
            if (!p.executa(
                    QStringLiteral("update tmatricula1 m join (select Codigo, row_number() over (order by Aluno1, "
                                   "Codigo) as n from tmatricula1 where Ano = :ano and Turma = :turma) o "
                                   "on o.Codigo = m.Codigo set m.ChamadaN = o.n, m.ChamadaAtivo = 'T'"),
                    v))
                return false;
            // every row must now carry its number
            return p.linha(QStringLiteral("select count(*) from tmatricula1 where Ano = :ano and Turma = :turma "
                                          "and ChamadaAtivo = 'T' and ChamadaN between 1 and :n"),
                           {{":ano", ano}, {":turma", turma}, {":n", n}})
                   && (p.valor(0).toInt() == n
                       || p.recusa(QStringLiteral("A numeração não foi gravada em todos os alunos da turma.")));
        },
        &r.mensagem);
    if (r.ok)
        r.numerados = n;
    return r;
}

} // namespace Matriculas
