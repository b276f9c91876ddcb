/*
 * Reads and saves the marks typed for a class: the grade rows of the year in tnota, the components
 * of a period in ttestes and the remote-teaching marks in tdiagnostico. Marks travel as optional
 * whole hundredths, so a blank stays apart from a 0. The grid saves compare the rows as read with
 * the rows as edited, then check the teacher's reach, lock the stored rows and write inside one
 * transaction. Sums of components end in the Nota1 to Nota5 column of their period in tnota.
 * Statements that embed kMatriculados must bind both :mano and :mturma.
 */
#include "DadosLancamento.h"

#include "Banco.h"
#include "Comando.h"
#include "GravaColunas.h"
#include "NotaDigitada.h"
#include "Numeros.h"
#include "Transacao.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace DadosLancamento {

namespace {

// Joins a restriction to a statement under construction, text and bound values together, so that
// neither is forgotten. It has to run after the where clause has begun and before any order by is
// added, and the names of its parameters must not clash with those already in 'valores'.
void anexa(QString &sql, Valores &valores, const CondicaoSql &c)
{
    sql += c.sql;
    valores.insert(c.valores);
}

// A mark as whole hundredths, so 7.5 is 750. The conflict checks below compare marks for equality,
// which is exact on integers and would not be on fractions.
std::optional<qint64> marca(const QVariant &v) { return Numeros::centesimos(v); }
// Keeps a null column apart from a stored 0, which toInt alone would merge: null gives no value, 0
// gives 0.
std::optional<int> inteiro(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? std::nullopt : std::optional<int>(v.toInt());
}
// The way back from inteiro: no value becomes a null of integer type, so a blank field is stored
// as null and not as 0.
QVariant inteiroOuNulo(std::optional<int> v) { return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>()); }
QString texto(const QVariant &v) { return v.toString(); }

// The order is that of Componentes::valor and of the select lists that read ttestes by position.
// The names also serve as parameter names in the insert of gravaComponentes, so a change here has
// to be made in those statements too.
const QStringList kColunasComponentes{QStringLiteral("atividade"), QStringLiteral("teste"), QStringLiteral("teste2"),
                                      QStringLiteral("prova")};
// The order is that of Diagnostico::valor. leDiagnostico and somasDiagnostico spell the same order
// out in their own select lists, while gravaDiagnostico builds its list from this one; a
// reordering must reach all of them or marks land in the wrong component.
const QStringList kColunasDiagnostico{QStringLiteral("entregaativ"), QStringLiteral("atividade"),
                                      QStringLiteral("trabalho"), QStringLiteral("teste"), QStringLiteral("prova")};

// The students of (year, class): the enrolled ones, in a sub-select.
const QString kMatriculados = QStringLiteral("(select Aluno from tmatricula1 where Ano = :mano and Turma = :mturma)");

} // namespace

// The refusal shown when a teacher has no assignment for what is being saved. The savers return it
// before their commit, which is what makes its last sentence true.
QString MensagemSemAtribuicao()
{
    return RestricaoProfessor::mensagemSemAtribuicao() + QStringLiteral(" Nenhuma nota foi lida ou gravada.");
}

// --- grade entry ---------------------------------------------------------------

QList<LinhaEntrada> leEntrada(const QSqlDatabase &db, const FiltroEntrada &f, const RestricaoProfessor &r, bool *ok,
                              QString *erro, ParametrosNotas *ano)
{
    // Reads in one statement the grade rows together with everything calcula needs for them, so no
    // further query is run per row. The left joins keep a grade row even when its subject,
    // student, class or year settings are missing. The columns are read by position below, so a
    // column added in the middle of the select shifts all the later indexes.
    QList<LinhaEntrada> linhas;
    // the row, its subject (Reprova, name), its class's name, the student's exemptions, the
    // council decision (one at most per year, student and subject: the key of tconceitos) and
    // the year's settings row
    QString sql = QStringLiteral(
        "select n.Codigo, n.Ano, n.Aluno, n.Aluno1, n.Turma, n.Diciplina, n.Diciplina1, n.Sequencia, n.Nota1, n.Nota2, "
        "n.Nota3, n.Nota4, n.Nota5, n.CH1, n.CH2, n.CH3, n.CH4, n.CH5, n.F1, n.F2, n.F3, n.F4, n.F5, n.ProvaFinal, "
        "d.Codigo, d.Reprova, a.dispensa01, a.dispensa02, a.dispensa03, c.Ano, c.Conceito1, u.Ano, u.Un1DE, u.Un2DE, "
        "u.Un3DE, u.Un4DE, u.Un5DE, d.Disciplina, t.Descricao, u.tipounidade "
        "from tnota n left join tdisciplina d on d.Codigo = n.Diciplina left join taluno a on a.Codigo = n.Aluno "
        "left join tconceitos c on c.Ano = n.Ano and c.Aluno = n.Aluno and c.Disciplina = n.Diciplina "
        "left join tanounidade u on u.Ano = n.Ano left join tturma t on t.Codigo = n.Turma "
        "where n.Ano = :ano and n.Turma = :turma");
    Valores v{{QStringLiteral(":ano"), f.ano}, {QStringLiteral(":turma"), f.turma}};
    // With a student given and no subject, all the student's subjects in the class are read. With
    // neither given the subject condition is still added, comparing with the empty code, so an
    // unfilled filter does not bring the whole class.
    if (!f.disciplina.isEmpty() || f.aluno.isEmpty()) {
        sql += QStringLiteral(" and n.Diciplina = :disciplina");
        v.insert(QStringLiteral(":disciplina"), QVariant(f.disciplina));
    }
    if (!f.aluno.isEmpty()) {
        sql += QStringLiteral(" and n.Aluno = :aluno");
        v.insert(QStringLiteral(":aluno"), QVariant(f.aluno));
    }
    // The teacher's restriction must come before the order by added next, since it extends the
    // where clause.
    anexa(sql, v, r.disciplina(QStringLiteral("n.Diciplina"), QStringLiteral("n.Turma")));
    // Codigo closes each of these orders, so rows with equal names or sequences come back in the
    // same order on every read. The savers pair the read and the edited rows by position.
    switch (f.ordem) {
    case FiltroEntrada::PorAluno: sql += QStringLiteral(" order by n.Aluno1, n.Codigo"); break;
    case FiltroEntrada::PorNomeDisciplina: sql += QStringLiteral(" order by n.Diciplina1, n.Codigo"); break;
    case FiltroEntrada::PorCodigoDisciplina: sql += QStringLiteral(" order by n.Diciplina, n.Codigo"); break;
    case FiltroEntrada::PorSequencia: sql += QStringLiteral(" order by n.Sequencia, n.Codigo"); break;
    }
    Comando q(db);
    // passaErro is reached only when the statement fails, and hands over its message; the loop
    // below is then skipped and the list comes back empty.
    const bool lido = q.executa(sql, v) || q.passaErro(erro);
    if (ok)
        *ok = lido;
    // The settings are reset before any row is seen, so the caller does not keep those of a former
    // year when this read finds nothing or fails. The year itself is filled in either way.
    if (ano) {
        *ano = ParametrosNotas();
        ano->ano = f.ano;
    }
    // Codes are compared trimmed and in upper case, so an exemption stored as " mat" matches the
    // subject "MAT".
    auto chave = [](const QVariant &x) { return x.toString().trimmed().toUpper(); };
    while (lido && q.proxima()) {
        LinhaEntrada l;
        l.codigo = q.valor(0);
        l.ano = q.valor(1).toInt();
        l.aluno = texto(q.valor(2));
        l.aluno1 = texto(q.valor(3));
        l.turma = texto(q.valor(4));
        l.diciplina = texto(q.valor(5));
        l.diciplina1 = texto(q.valor(6));
        l.sequencia = texto(q.valor(7));
        // Three runs of five columns, one per period: marks from column 8, CH from 13 and F from
        // 18. For the third period, k = 2, these are columns 10, 15 and 20.
        for (int k = 0; k < 5; ++k) {
            l.nota[k] = marca(q.valor(8 + k));
            l.ch[k] = inteiro(q.valor(13 + k));
            l.f[k] = inteiro(q.valor(18 + k));
        }
        l.provaFinal = marca(q.valor(23));
        ConsultasLinha &c = l.consultas;
        // The subject's own key is null when the left join found no register row. Without a
        // register row 'reprova' stays false, whatever column 25 holds.
        c.disciplinaCadastrada = !q.valor(24).isNull();
        c.reprova = c.disciplinaCadastrada && q.valor(25).toString().trimmed() == QLatin1String("S");
        const QString disciplina = chave(l.diciplina);
        // Columns 26 to 28 are the three exemptions of the student. The test for an empty subject
        // is needed because an empty exemption would otherwise equal an empty subject code and
        // mark the row as exempt.
        for (int i = 26; i <= 28; ++i)
            if (!disciplina.isEmpty() && chave(q.valor(i)) == disciplina)
                c.dispensado = true;
        // The joined key tells whether a council decision exists; its mark alone would not,
        // because it can be null. A decision with a null mark counts as 0, while no decision
        // leaves the field without a value.
        if (!q.valor(29).isNull())
            c.conselho = int(marca(q.valor(30)).value_or(0));
        l.nomeDisciplina = texto(q.valor(37));
        l.descricaoTurma = texto(q.valor(38));
        // The settings come joined to each grade row, so every pass writes the same values again.
        // They are known only when at least one grade row was read: a class without rows leaves
        // temLinha as it was reset, even if the year has settings.
        if (ano && !q.valor(31).isNull()) {
            ano->temLinha = true;
            for (int k = 0; k < 5; ++k)
                ano->inicio[k] = q.valor(32 + k).toDate();
            ano->periodos = ParametrosNotas::periodosDe(q.valor(39).toString());
        }
        linhas << l;
    }
    return linhas;
}

// Turns a grid row into the input of the grade calculation. Blank marks stay blank, because the
// calculation receives them as optional, while blank CH and F become 0. Nothing is read from the
// database: the row must carry the lookups that leEntrada filled in, and 'ano' the settings of the
// same year.
CamposNota calcula(const LinhaEntrada &l, const ParametrosNotas &ano)
{
    LinhaNota n;
    for (int k = 0; k < 5; ++k) {
        n.nota[k] = l.nota[k] ? std::optional<int>(int(*l.nota[k])) : std::nullopt;
        n.ch[k] = l.ch[k].value_or(0);
        n.f[k] = l.f[k].value_or(0);
    }
    n.provaFinal = l.provaFinal ? std::optional<int>(int(*l.provaFinal)) : std::nullopt;
    return CalculoNotas::entrada(n, l.consultas, ano);
}

namespace {

// The editable values of a row keyed by their tnota column. gravaEntrada compares two such maps
// and uses the difference directly as the columns to update, so the keys must be the real column
// names.
QVariantMap colunasEntrada(const LinhaEntrada &l)
{
    QVariantMap m;
    for (int k = 0; k < 5; ++k) {
        m.insert(QStringLiteral("Nota%1").arg(k + 1), NotaDigitada::valor(l.nota[k]));
        m.insert(QStringLiteral("CH%1").arg(k + 1), inteiroOuNulo(l.ch[k]));
        m.insert(QStringLiteral("F%1").arg(k + 1), inteiroOuNulo(l.f[k]));
    }
    m.insert(QStringLiteral("ProvaFinal"), NotaDigitada::valor(l.provaFinal));
    return m;
}

// The order matters, since gravaEntrada reads these columns by position after Codigo: marks at 1
// to 5, CH at 6 to 10, F at 11 to 15 and ProvaFinal at 16.
const QStringList kColunasEntrada{
    QStringLiteral("Nota1"), QStringLiteral("Nota2"), QStringLiteral("Nota3"), QStringLiteral("Nota4"),
    QStringLiteral("Nota5"), QStringLiteral("CH1"),   QStringLiteral("CH2"),   QStringLiteral("CH3"),
    QStringLiteral("CH4"),   QStringLiteral("CH5"),   QStringLiteral("F1"),    QStringLiteral("F2"),
    QStringLiteral("F3"),    QStringLiteral("F4"),    QStringLiteral("F5"),    QStringLiteral("ProvaFinal")};

} // namespace

// The question for one conflict, showing the value now stored. With 'nota' true the value is in
// hundredths and goes through the mark format; otherwise it is a plain count such as CH or F and
// is printed as it is.
QString PerguntaNotaAlterada(std::optional<qint64> armazenado, bool nota)
{
    const QString valor = !armazenado ? QStringLiteral("(em branco)")
                          : nota      ? NotaDigitada::mostra(armazenado)
                                      : QString::number(*armazenado);
    return QStringLiteral("A nota foi alterada por outro usuário: %1. Deseja substituir?").arg(valor);
}

// Tells whether writing 'novo' would hide a change made by someone else since the read. Read 700,
// typed 800 and stored 750 is a conflict. Stored 700 is not, as nobody touched it; stored 800 is
// not, as both wrote the same; and a value left at 700 is not, as the user typed nothing there.
// Blank counts as a value of its own, so a mark cleared by another user is noticed too.
bool alteradoPorOutro(const std::optional<qint64> &lido, const std::optional<qint64> &novo,
                      const std::optional<qint64> &agora)
{
    return lido != novo && agora != lido && agora != novo;
}

// Tells marks from counts by position in the row: 0 to 4 are the period marks, 5 to 9 CH, 10 to 14
// F and 15 the final exam. It must stay in step with valorEntrada.
bool posicaoDeNota(int posicao) { return posicao < 5 || posicao == 15; }

// Gives the sixteen values of a row one numbering, so that the conflict search can walk them in a
// single loop. Position 7 is ch[2], position 12 is f[2], and anything from 15 on is the final
// exam. Counts are widened to the type of the marks, keeping blank as blank.
std::optional<qint64> valorEntrada(const LinhaEntrada &l, int p)
{
    if (p < 5)
        return l.nota[p];
    if (p < 15) {
        const std::optional<int> v = p < 10 ? l.ch[p - 5] : l.f[p - 10];
        return v ? std::optional<qint64>(*v) : std::nullopt;
    }
    return l.provaFinal;
}

// Saves the edited cells of the grid, all or none. 'lidas' and 'novas' must hold the same rows in
// the same order, since they are paired by index, and rows beyond the shorter list are ignored.
// When conflicts are found and 'conflitos' is given, the result is false and 'erro' is left alone,
// so the caller has to look at the list before showing an error.
bool gravaEntrada(const QSqlDatabase &db, int ano, const QList<LinhaEntrada> &lidas, const QList<LinhaEntrada> &novas,
                  const RestricaoProfessor &r, QString *erro, QList<ConflitoEntrada> *conflitos)
{
    if (conflitos)
        conflitos->clear();
    QList<std::pair<QVariant, QVariantMap>> alteradas;
    // Only the columns that differ are kept for each row. Cells the user did not touch are
    // therefore left out of the update, and what another user stored in them survives.
    for (int i = 0; i < novas.size() && i < lidas.size(); ++i) {
        const QVariantMap a = ColunasAlteradas(colunasEntrada(lidas[i]), colunasEntrada(novas[i]));
        if (!a.isEmpty())
            alteradas << std::pair{novas[i].codigo, a};
    }
    // Nothing typed counts as success, without opening a transaction. It also keeps the lists of
    // codes below from being empty, which would give an invalid "in ()".
    if (alteradas.isEmpty())
        return true;
    // The check of reach, the locked read and the updates share this transaction, so the rows
    // cannot be changed by another save between the comparison and the write.
    Transacao t(db);
    if (!t.ok()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    // every row of the save must be of the year and within the teacher's reach at this moment
    {
        QString sql = QStringLiteral("select count(*) from tnota where Ano = :ano and Codigo in (");
        Valores v{{QStringLiteral(":ano"), ano}};
        QVariantList codigos;
        for (const auto &[codigo, colunas] : std::as_const(alteradas))
            codigos << codigo;
        sql += ListaIn(QStringLiteral("c"), codigos, v) + u')';
        anexa(sql, v, r.disciplina(QStringLiteral("Diciplina"), QStringLiteral("Turma")));
        Comando q(t.db());
        if (!q.linha(sql, v))
            return q.passaErro(erro);
        // The count falls short when a row is of another year, outside the teacher's reach or no
        // longer there. With three changed rows and a count of two, the whole save is refused, not
        // just the one row. Row codes must not repeat in the list, as a repeated one is counted
        // once.
        if (q.valor(0).toInt() != alteradas.size()) {
            if (erro)
                *erro = MensagemSemAtribuicao();
            return false;
        }
    }
    // what another user saved since the grid read the rows is not overwritten unseen: the rows
    // are read again, locked until the commit, and every changed value compared with the read one
    {
        QHash<QString, LinhaEntrada> armazenadas;
        Valores v;
        QVariantList codigos;
        for (const auto &[codigo, colunas] : std::as_const(alteradas))
            codigos << codigo;
        Comando q(t.db());
        if (!q.executa(QStringLiteral("select Codigo, ") + kColunasEntrada.join(QStringLiteral(", "))
                           + QStringLiteral(" from tnota where Codigo in (") + ListaIn(QStringLiteral("c"), codigos, v)
                           + QStringLiteral(") for update"),
                       v))
            return q.passaErro(erro);
        while (q.proxima()) {
            LinhaEntrada l;
            for (int k = 0; k < 5; ++k) {
                l.nota[k] = marca(q.valor(1 + k));
                l.ch[k] = inteiro(q.valor(6 + k));
                l.f[k] = inteiro(q.valor(11 + k));
            }
            l.provaFinal = marca(q.valor(16));
            // Keyed by the text of the code, because the rows come back in no promised order and
            // have to be matched with the grid's rows again.
            armazenadas.insert(q.valor(0).toString(), l);
        }
        QList<ConflitoEntrada> achados;
        for (int i = 0; i < novas.size() && i < lidas.size(); ++i) {
            const auto a = armazenadas.constFind(novas[i].codigo.toString());
            // Rows without a change were not read again, so they are passed over here.
            if (a == armazenadas.cend())
                continue;
            for (int p = 0; p < NumValoresEntrada; ++p) {
                const std::optional<qint64> agora = valorEntrada(*a, p);
                if (alteradoPorOutro(valorEntrada(lidas[i], p), valorEntrada(novas[i], p), agora))
                    achados << ConflitoEntrada{i, p, agora};
            }
        }
        // All the conflicts are gathered before giving up, so the user can be asked about each
        // cell. A save repeated with the stored value in place of the read one passes the
        // comparison, unless the cell has changed once more.
        if (!achados.isEmpty()) {
            if (conflitos)
                *conflitos = achados;
            else if (erro)
                *erro = QStringLiteral("A nota foi alterada por outro usuário.");
            return false;
        }
    }
    // one statement per set of columns changed, prepared once (a column typed down the class is one)
    Comando q(t.db());
    for (const auto &[codigo, colunas] : std::as_const(alteradas)) {
        QStringList sets;
        Valores v{{QStringLiteral(":codigo"), codigo}};
        int i = 0;
        // The map is walked in key order, so two rows with the same changed columns produce the
        // same statement text with the same parameter names. Only the values differ between them.
        for (auto c = colunas.cbegin(); c != colunas.cend(); ++c, ++i) {
            const QString nome = QStringLiteral(":v%1").arg(i);
            sets << c.key() + QStringLiteral(" = ") + nome;
            // A cleared cell is bound as null, so it is stored as blank and does not turn into an
            // empty text or a 0.
            v.insert(nome, ValorVazio(c.value()) ? QVariant(QMetaType::fromType<QString>()) : c.value());
        }
        if (!q.executa(QStringLiteral("update tnota set ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" where Codigo = :codigo"),
                       v))
            return q.passaErro(erro);
    }
    if (!t.commit()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    return true;
}

// Puts the same CH in all the rows read, for the periods that have a value in 'ch', and leaves the
// saving to gravaEntrada with its checks. A period without a value is left untouched, so this
// cannot blank a CH. Conflicts come back with positions 5 to 9.
bool gravaCargaHoraria(const QSqlDatabase &db, int ano, const std::array<std::optional<int>, 5> &ch,
                       const QList<LinhaEntrada> &lidas, const RestricaoProfessor &r, QString *erro,
                       QList<ConflitoEntrada> *conflitos)
{
    QList<LinhaEntrada> novas = lidas;
    for (LinhaEntrada &l : novas)
        for (int k = 0; k < 5; ++k)
            if (ch[k])
                l.ch[k] = ch[k];
    return gravaEntrada(db, ano, lidas, novas, r, erro, conflitos);
}

// Finds the class of the student's enrolment in the year, the first by Codigo when there are
// several. Enrolments of all years are read so that 'temMatricula' can tell a student never
// enrolled from one enrolled only in other years. An empty result with 'temMatricula' true is the
// second case; a failed read looks like the first.
QString turmaDaMatricula(const QSqlDatabase &db, const QString &aluno, int ano, bool *temMatricula)
{
    Comando q(db);
    QString turma;
    bool tem = false;
    if (q.executa(QStringLiteral("select Ano, Turma from tmatricula1 where Aluno = :aluno order by Codigo"),
                  {{QStringLiteral(":aluno"), aluno}}))
        while (q.proxima()) {
            tem = true;
            if (q.valor(0).toInt() == ano) {
                turma = texto(q.valor(1));
                break;
            }
        }
    if (temMatricula)
        *temMatricula = tem;
    return turma;
}

namespace {
// Reads the first column of the first row of a statement whose single parameter must be called :c.
// 'achou' is false both when there is no row and when the read fails; a row holding null is found
// and gives an empty text.
QString umValor(const QSqlDatabase &db, const QString &sql, const QVariant &chave, bool *achou = nullptr)
{
    Comando q(db);
    const bool ok = q.executa(sql, {{QStringLiteral(":c"), chave}}) && q.proxima();
    if (achou)
        *achou = ok;
    return ok ? texto(q.valor(0)) : QString();
}
} // namespace

QString descricaoTurma(const QSqlDatabase &db, const QString &turma)
{
    return umValor(db, QStringLiteral("select Descricao from tturma where Codigo = :c"), turma);
}
QString nomeDisciplina(const QSqlDatabase &db, const QString &disciplina)
{
    return umValor(db, QStringLiteral("select Disciplina from tdisciplina where Codigo = :c"), disciplina);
}
// Both names in one trip to the server. The outer select has no table, so it gives one row even
// when a code is unknown, and the missing name alone comes back empty.
std::pair<QString, QString> nomesTurmaDisciplina(const QSqlDatabase &db, const QString &turma, const QString &disciplina)
{
    Comando q(db);
    if (!q.linha(QStringLiteral("select (select Descricao from tturma where Codigo = :t), "
                                "(select Disciplina from tdisciplina where Codigo = :d)"),
                 {{QStringLiteral(":t"), turma}, {QStringLiteral(":d"), disciplina}}))
        return {};
    return {texto(q.valor(0)), texto(q.valor(1))};
}

QString nomeAluno(const QSqlDatabase &db, const QString &aluno)
{
    return umValor(db, QStringLiteral("select Aluno from taluno where Codigo = :c"), aluno);
}

// A false result has two meanings, and 'ok' separates them: the subject is not in the class's
// curriculum, or the read failed.
bool disciplinaNaGrade(const QSqlDatabase &db, const QString &turma, const QString &disciplina, bool *ok)
{
    Comando q(db);
    const bool lido = q.linha(QStringLiteral("select count(*) from titemturma where Turma = :t and Disciplina = :d"),
                              {{QStringLiteral(":t"), turma}, {QStringLiteral(":d"), disciplina}});
    if (ok)
        *ok = lido;
    return lido && q.valor(0).toInt() > 0;
}

// Asks about enrolments of any year, not of a given one. The limit of one row is enough because
// only the existence matters, and the value read is dropped.
bool turmaComMatricula(const QSqlDatabase &db, const QString &turma)
{
    bool achou = false;
    umValor(db, QStringLiteral("select Aluno from tmatricula1 where Turma = :c limit 1"), turma, &achou);
    return achou;
}

// --- students of a class ---------------------------------------------------------

bool AlunoTurma::inativo() const
{
    // The status is compared as alunosDaTurma stores it, trimmed and in its original case. A
    // student without a status row has an empty one and so is not inactive.
    return situacao == QLatin1String("T") || situacao == QLatin1String("E") || situacao == QLatin1String("D");
}

// Lists the students enrolled in the class by name, then fills in their status with a second
// statement. Selecting from taluno with a sub-select gives each student once, even with two
// enrolments in the class.
QList<AlunoTurma> alunosDaTurma(const QSqlDatabase &db, int ano, const QString &turma, bool *ok, QString *erro)
{
    QList<AlunoTurma> r;
    Comando q(db);
    // :ano is for the second statement
    const Valores v{{QStringLiteral(":mano"), ano}, {QStringLiteral(":mturma"), turma}, {QStringLiteral(":ano"), ano}};
    const bool lido =
        q.executa(
            QStringLiteral("select Codigo, Aluno, dispensa01, dispensa02, dispensa03 from taluno where Codigo in ")
                + kMatriculados + QStringLiteral(" order by Aluno, Codigo"),
            v)
        || q.passaErro(erro);
    // Student code to position in the list, so that the status rows can be placed without
    // searching the list for each one.
    QHash<QString, int> indice;
    while (lido && q.proxima()) {
        AlunoTurma a;
        a.codigo = texto(q.valor(0));
        a.nome = texto(q.valor(1));
        for (int i = 2; i <= 4; ++i)
            if (!q.valor(i).toString().trimmed().isEmpty())
                a.dispensas << q.valor(i).toString().trimmed();
        indice.insert(a.codigo, int(r.size()));
        r << a;
    }
    // the latest status row of the year of each student
    Comando s(db);
    if (lido && !r.isEmpty()
        && s.executa(QStringLiteral("select Aluno, Ativo from tsituacao where Ano = :ano and Aluno in ") + kMatriculados
                         + QStringLiteral(" order by Aluno, data desc"),
                     v)) {
        QString anterior;
        while (s.proxima()) {
            const QString aluno = texto(s.valor(0));
            // Rows arrive grouped by student with the newest first, so the first of each group is
            // the current status and the others are skipped. The order by of the statement is what
            // makes this work.
            if (aluno == anterior)
                continue;
            anterior = aluno;
            if (const auto it = indice.constFind(aluno); it != indice.constEnd())
                r[*it].situacao = s.valor(1).toString().trimmed();
        }
    }
    if (ok)
        *ok = lido;
    return r;
}

// --- grade components (ttestes) ----------------------------------------------------

namespace {
// The sum of the marks that hold a value (0 when none), and whether any does.
template <std::size_t N>
qint64 somaDe(const std::array<std::optional<qint64>, N> &valores)
{
    qint64 s = 0;
    for (const auto &v : valores)
        s += v.value_or(0);
    return s;
}
// Needed next to the sum because a sum of 0 is ambiguous: it comes from components that are all
// blank as well as from a typed 0.
template <std::size_t N>
bool algumDe(const std::array<std::optional<qint64>, N> &valores)
{
    for (const auto &v : valores)
        if (v)
            return true;
    return false;
}
} // namespace

qint64 Componentes::soma() const { return somaDe(valor); }
bool Componentes::algum() const { return algumDe(valor); }

// Reads the components of the given students in batches, which keeps a long list of students from
// making one huge statement. Students without a stored row are simply absent from the result, and
// the order is not that of 'alunos', so callers must match by student code.
QList<Componentes> leComponentes(const QSqlDatabase &db, int ano, int unidade, const QString &disciplina,
                                 const QStringList &alunos, bool *ok, QString *erro)
{
    QList<Componentes> r;
    bool lido = true;
    QString e;
    LeEmLotes(
        db,
        QStringLiteral("select aluno, atividade, teste, teste2, prova from ttestes where aluno in ({lista}) "
                       "and ano = ? and unidade = ? and disciplina = ?"),
        QVariantList(alunos.cbegin(), alunos.cend()),
        [&](const QSqlQuery &q) {
            Componentes c;
            c.aluno = texto(q.value(0));
            c.existe = true;
            for (int i = 0; i < 4; ++i)
                c.valor[i] = marca(q.value(1 + i));
            r << c;
        },
        {ano, unidade, disciplina}, &e);
    // Success is deduced from the empty message. Rows of batches read before a failure may already
    // be in the result, so it should be used only when 'ok' is true.
    lido = e.isEmpty();
    if (!lido && erro)
        *erro = e;
    if (ok)
        *ok = lido;
    return r;
}

bool apagaComponentes(const QSqlDatabase &db, int ano, int unidade, const QString &disciplina,
                      const QStringList &alunos, QString *erro)
{
    // An empty list would produce "in ()", which the server rejects; having nothing to delete is a
    // success.
    if (alunos.isEmpty())
        return true;
    Valores v{{QStringLiteral(":ano"), ano}, {QStringLiteral(":unidade"), unidade},
              {QStringLiteral(":disciplina"), disciplina}};
    const QString lista = ListaIn(QStringLiteral("a"), alunos, v);
    Comando q(db);
    return q.executa(QStringLiteral(
                         "delete from ttestes where ano = :ano and unidade = :unidade and disciplina = :disciplina "
                         "and aluno in (")
                         + lista + u')',
                     v)
           || q.passaErro(erro);
}

// Saves the typed components of one subject and period for several students, all or none. With
// 'lidas' the rows are merged with what is stored and checked for conflicts; without it the four
// components of each row are written just as given. 'lidas' must follow the order of 'linhas', as
// the two are paired by index.
bool gravaComponentes(const QSqlDatabase &db, int ano, int unidade, const QString &turma, const QString &disciplina,
                      const QList<Componentes> &linhas, const RestricaoProfessor &r, QString *erro,
                      const QList<Componentes> *lidas, QList<ConflitoEntrada> *conflitos)
{
    if (conflitos)
        conflitos->clear();
    if (unidade < 1 || unidade > 5) {
        if (erro)
            *erro = MensagemPeriodoForaDoAno();
        return false;
    }
    if (linhas.isEmpty())
        return true;
    Transacao t(db);
    if (!t.ok()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    bool ok = true;
    // 'ok' stays true when the check ran and the answer was no, and only then is the missing
    // assignment reported. When the check itself failed, 'erro' already holds its message and must
    // not be replaced.
    if (!r.alcanca(t.db(), turma, disciplina, &ok, erro)) {
        if (ok && erro)
            *erro = MensagemSemAtribuicao();
        return false;
    }
    // what another user saved since the grid read the rows is not overwritten unseen: the rows
    // are read again, locked until the commit; a component not typed here keeps what is stored
    QList<Componentes> gravadas = linhas;
    if (lidas) {
        QHash<QString, Componentes> armazenados;
        {
            Valores v{{QStringLiteral(":ano"), ano},
                      {QStringLiteral(":unidade"), unidade},
                      {QStringLiteral(":disciplina"), disciplina}};
            QStringList alunos;
            for (const Componentes &c : linhas)
                alunos << c.aluno;
            Comando q(t.db());
            if (!q.executa(QStringLiteral("select aluno, atividade, teste, teste2, prova from ttestes where ano = :ano "
                                          "and unidade = :unidade and disciplina = :disciplina and aluno in (")
                               + ListaIn(QStringLiteral("a"), alunos, v) + QStringLiteral(") for update"),
                           v))
                return q.passaErro(erro);
            while (q.proxima()) {
                Componentes c;
                for (int k = 0; k < 4; ++k)
                    c.valor[k] = marca(q.valor(1 + k));
                armazenados.insert(texto(q.valor(0)), c);
            }
        }
        QList<ConflitoEntrada> achados;
        for (int i = 0; i < gravadas.size(); ++i) {
            // A student with no stored row gets an empty one here, as does a position missing from
            // 'lidas', so all their components count as blank in the comparison.
            const Componentes lido = lidas->value(i), agora = armazenados.value(gravadas[i].aluno);
            for (int k = 0; k < 4; ++k) {
                // The insert below writes all four components, so an untouched one must take the
                // stored value or it would undo another user's work. If teste was read as 500, not
                // edited, and is now stored as 650, then 650 is written. An edited component goes
                // through the conflict test instead.
                if (lido.valor[k] == gravadas[i].valor[k])
                    gravadas[i].valor[k] = agora.valor[k];
                else if (alteradoPorOutro(lido.valor[k], gravadas[i].valor[k], agora.valor[k]))
                    achados << ConflitoEntrada{i, k, agora.valor[k]};
            }
        }
        if (!achados.isEmpty()) {
            if (conflitos)
                *conflitos = achados;
            else if (erro)
                *erro = QStringLiteral("A nota foi alterada por outro usuário.");
            return false;
        }
    }
    Comando q(t.db());
    for (const Componentes &c : std::as_const(gravadas)) {
        Valores v{{QStringLiteral(":ano"), ano}, {QStringLiteral(":aluno"), c.aluno},
                  {QStringLiteral(":unidade"), unidade}, {QStringLiteral(":disciplina"), disciplina}};
        for (int i = 0; i < 4; ++i)
            v.insert(u':' + kColunasComponentes[i], NotaDigitada::valor(c.valor[i]));
        // Writes a new row or replaces the components of the existing one in a single statement.
        // It depends on a unique key of ttestes covering year, student, period and subject; that
        // key is what turns the insert into an update.
        if (!q.executa(
                QStringLiteral("insert into ttestes (ano, aluno, unidade, disciplina, atividade, teste, teste2, prova) "
                               "values (:ano, :aluno, :unidade, :disciplina, :atividade, :teste, :teste2, :prova) "
                               "on duplicate key update atividade = values(atividade), teste = values(teste), "
                               "teste2 = values(teste2), prova = values(prova)"),
                v))
            return q.passaErro(erro);
    }
    if (!t.commit()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    return true;
}

// Prepares blank component rows for all the students of a class. Rows that exist already are
// skipped by the ignore and keep their marks, so it can be run again. The distinct is there for a
// student with more than one enrolment in the class.
bool criaComponentesDaTurma(const QSqlDatabase &db, int ano, int unidade, const QString &turma,
                            const QString &disciplina, QString *erro)
{
    Comando q(db);
    return q.executa(QStringLiteral(
                         "insert ignore into ttestes (ano, aluno, unidade, disciplina) select distinct :ano, Aluno, "
                         ":unidade, :disciplina from tmatricula1 where Ano = :mano and Turma = :mturma "
                         "and Aluno is not null"),
                     {{QStringLiteral(":ano"), ano},
                      {QStringLiteral(":unidade"), unidade},
                      {QStringLiteral(":disciplina"), disciplina},
                      {QStringLiteral(":mano"), ano},
                      {QStringLiteral(":mturma"), turma}})
           || q.passaErro(erro);
}

// Reads the components of a subject over all the periods of the year. One entry is produced per
// stored row, so a period without a row has no entry, and the order by keeps the periods of a
// student together.
QList<ComponentesPeriodo> componentesDoAno(const QSqlDatabase &db, int ano, const QString &turma,
                                           const QString &disciplina, bool *ok, QString *erro)
{
    QList<ComponentesPeriodo> r;
    Comando q(db);
    const bool lido = q.executa(QStringLiteral("select aluno, unidade, atividade, teste, teste2, prova from ttestes "
                                               "where ano = :ano and disciplina = :disciplina and aluno in ")
                                    + kMatriculados + QStringLiteral(" order by aluno, unidade"),
                                {{QStringLiteral(":ano"), ano},
                                 {QStringLiteral(":disciplina"), disciplina},
                                 {QStringLiteral(":mano"), ano},
                                 {QStringLiteral(":mturma"), turma}})
                      || q.passaErro(erro);
    while (lido && q.proxima()) {
        ComponentesPeriodo p;
        p.c.aluno = texto(q.valor(0));
        p.unidade = q.valor(1).toInt();
        p.c.existe = true;
        for (int i = 0; i < 4; ++i)
            p.c.valor[i] = marca(q.valor(2 + i));
        r << p;
    }
    if (ok)
        *ok = lido;
    return r;
}

// Lists the component rows of a class that registraComponentes turns into period marks. An empty
// 'disciplina' brings all the subjects the teacher reaches. Students or subjects missing from
// their registers stay in the list, with "N/C" as the name.
QList<LancamentoListado> listaParaRegistro(const QSqlDatabase &db, int ano, int unidade, const QString &turma,
                                           const QString &disciplina, const RestricaoProfessor &r, bool *ok,
                                           QString *erro)
{
    QList<LancamentoListado> lista;
    QString sql = QStringLiteral(
        "select t.aluno, t.disciplina, coalesce(a.Aluno, 'N/C'), coalesce(d.Disciplina, 'N/C'), t.atividade, t.teste, "
        "t.teste2, t.prova from ttestes t left join taluno a on a.Codigo = t.aluno left join tdisciplina d on "
        "d.Codigo = t.disciplina where t.ano = :ano and t.unidade = :unidade and t.aluno in ")
                  + kMatriculados;
    Valores v{{QStringLiteral(":ano"), ano},
              {QStringLiteral(":unidade"), unidade},
              {QStringLiteral(":mano"), ano},
              {QStringLiteral(":mturma"), turma}};
    if (!disciplina.isEmpty()) {
        sql += QStringLiteral(" and t.disciplina = :disciplina");
        v.insert(QStringLiteral(":disciplina"), QVariant(disciplina));
    }
    // The component rows carry no class, so the restriction is given the parameter :rturma where
    // other statements give a class column. It is bound to the class being listed.
    if (r.ativa()) {
        v.insert(QStringLiteral(":rturma"), QVariant(turma));
        anexa(sql, v, r.disciplina(QStringLiteral("t.disciplina"), QStringLiteral(":rturma")));
    }
    sql += QStringLiteral(" order by a.Aluno, t.aluno, d.Disciplina, t.disciplina");
    Comando q(db);
    const bool lido = q.executa(sql, v) || q.passaErro(erro);
    while (lido && q.proxima()) {
        LancamentoListado l;
        l.aluno = texto(q.valor(0));
        l.disciplina = texto(q.valor(1));
        l.nomeAluno = texto(q.valor(2));
        l.nomeDisciplina = texto(q.valor(3));
        l.c.aluno = l.aluno;
        l.c.existe = true;
        for (int i = 0; i < 4; ++i)
            l.c.valor[i] = marca(q.valor(4 + i));
        lista << l;
    }
    if (ok)
        *ok = lido;
    return lista;
}

// Copies the sum of each row's components into the period mark of the student's grade row,
// creating that row when there is none. Everything happens in one transaction, so one refused
// subject or failed write undoes the rows before it. 'gravadas' is raised before the commit and is
// meaningful only when the result is true.
bool registraComponentes(const QSqlDatabase &db, int ano, int unidade, const QString &turma,
                         const QList<LancamentoListado> &lista, const OpcoesRegistro &opcoes,
                         const RestricaoProfessor &r, int *gravadas, QString *erro)
{
    if (gravadas)
        *gravadas = 0;
    // The number becomes part of a column name below, so it must be one of the five that exist:
    // period 3 gives Nota3.
    if (unidade < 1 || unidade > 5) {
        if (erro)
            *erro = MensagemPeriodoForaDoAno();
        return false;
    }
    Transacao t(db);
    if (!t.ok()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    const QString nota = QStringLiteral("Nota%1").arg(unidade);
    for (const LancamentoListado &l : lista) {
        // a row where nothing was typed never becomes a mark of 0
        if (!l.c.algum())
            continue;
        // Reached only by rows with something typed, so a sum of 0 here is a real zero. The option
        // decides whether such a zero is registered.
        if (opcoes.naoGravarZero && l.c.soma() == 0)
            continue;
        bool ok = true;
        // Checked for each row, since a list read without a subject filter can mix subjects with
        // different assignments.
        if (!r.alcanca(t.db(), turma, l.disciplina, &ok, erro)) {
            if (ok && erro)
                *erro = MensagemSemAtribuicao();
            return false;
        }
        Comando q(t.db());
        if (!q.executa(
                QStringLiteral("select Codigo from tnota where Ano = :ano and Aluno = :aluno and Turma = :turma and "
                               "Diciplina = :disciplina order by Codigo limit 1 for update"),
                {{QStringLiteral(":ano"), ano},
                 {QStringLiteral(":aluno"), l.aluno},
                 {QStringLiteral(":turma"), turma},
                 {QStringLiteral(":disciplina"), l.disciplina}}))
            return q.passaErro(erro);
        // Components of 200 and 350 with two blanks add up to 550, which is registered as 5.5.
        const QVariant valor = NotaDigitada::valor(l.c.soma());
        if (q.proxima()) {
            // Without 'sobrepor' a grade row that exists is left alone as a whole. The test is on
            // the row and not on its mark, so a row whose mark is still blank is skipped as well,
            // and it is not counted in 'gravadas'.
            if (!opcoes.sobrepor)
                continue;
            if (!AtualizaColunas(t.db(), QStringLiteral("tnota"), QStringLiteral("Codigo"), q.valor(0), {{nota, valor}},
                                 erro))
                return false;
        } else if (!InsereColunas(t.db(), QStringLiteral("tnota"),
                                  {{QStringLiteral("Ano"), ano},
                                   {QStringLiteral("Aluno"), l.aluno},
                                   {QStringLiteral("Turma"), turma},
                                   {QStringLiteral("Diciplina"), l.disciplina},
                                   {nota, valor}},
                                  erro)) {
            return false;
        }
        if (gravadas)
            ++*gravadas;
    }
    if (!t.commit()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    return true;
}

// --- remote-teaching marks ------------------------------------------------------

qint64 Diagnostico::resultado() const { return somaDe(valor); }
bool Diagnostico::algum() const { return algumDe(valor); }

// Gives one entry per student of the class, with or without marks. The join picks the row with the
// lowest id when the bimester has several, the same row that gravaDiagnostico updates, so what is
// shown is what gets saved.
QList<Diagnostico> leDiagnostico(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                                 int bimestre, bool *ok, QString *erro)
{
    QList<Diagnostico> r;
    Comando q(db);
    // the students of the class, each once, with the first row of the bimester (the table
    // does not hold the combination unique by itself)
    const bool lido =
        q.executa(QStringLiteral(
                      "select a.Codigo, a.Aluno, d.conceito, d.entregaativ, d.atividade, d.trabalho, d.teste, d.prova, "
                      "d.provao, d.id from taluno a left join tdiagnostico d on d.id = (select min(x.id) from "
                      "tdiagnostico x where x.ano = :ano and x.disciplina = :disciplina and x.aluno = a.Codigo and "
                      "x.bimestre = :bimestre) where a.Codigo in ")
                      + kMatriculados + QStringLiteral(" order by a.Aluno, a.Codigo"),
                  {{QStringLiteral(":ano"), ano},
                   {QStringLiteral(":disciplina"), disciplina},
                   {QStringLiteral(":bimestre"), bimestre},
                   {QStringLiteral(":mano"), ano},
                   {QStringLiteral(":mturma"), turma}})
        || q.passaErro(erro);
    while (lido && q.proxima()) {
        Diagnostico d;
        d.aluno = texto(q.valor(0));
        d.nome = texto(q.valor(1));
        d.conceito = texto(q.valor(2));
        for (int i = 0; i < 5; ++i)
            d.valor[i] = marca(q.valor(3 + i));
        const auto provao = marca(q.valor(8));
        // A stored 0 is shown as blank, so a 'provao' counts as taken only when it is above zero.
        d.provao = provao && *provao > 0 ? provao : std::nullopt;
        // The id is null only when the left join found no row, so it tells a stored row with blank
        // marks from no row at all.
        d.existe = !q.valor(9).isNull();
        r << d;
    }
    if (ok)
        *ok = lido;
    return r;
}

// Adds up the components of each bimester for the students of a class. Entry b - 1 of the array
// belongs to bimester b. A student without any row is missing from the result.
QHash<QString, std::array<std::optional<qint64>, 5>> somasDiagnostico(const QSqlDatabase &db, int ano,
                                                                      const QString &turma,
                                                                      const QString &disciplina, bool *ok,
                                                                      QString *erro)
{
    QHash<QString, std::array<std::optional<qint64>, 5>> r;
    Comando q(db);
    const bool lido =
        q.executa(QStringLiteral("select aluno, bimestre, entregaativ, atividade, trabalho, teste, prova from "
                                 "tdiagnostico where ano = :ano and disciplina = :disciplina and bimestre "
                                 "between 1 and 5 and aluno in ")
                      + kMatriculados + QStringLiteral(" order by id"),
                  {{QStringLiteral(":ano"), ano},
                   {QStringLiteral(":disciplina"), disciplina},
                   {QStringLiteral(":mano"), ano},
                   {QStringLiteral(":mturma"), turma}})
        || q.passaErro(erro);
    QSet<QString> vistos;
    while (lido && q.proxima()) {
        const QString aluno = texto(q.valor(0));
        const int b = q.valor(1).toInt();
        const QString chave = aluno + u'|' + QString::number(b);
        if (vistos.contains(chave))
            continue;   // the first row of a bimester, as the window reads it
        vistos.insert(chave);
        // Starting without a value keeps blank apart from zero: 200, blank and 300 give 500, while
        // five blanks leave the bimester blank.
        std::optional<qint64> soma;
        for (int i = 2; i <= 6; ++i)
            if (const auto v = marca(q.valor(i)))
                soma = soma.value_or(0) + *v;
        // The index is within the array because the statement reads only bimesters 1 to 5.
        r[aluno][b - 1] = soma;
    }
    if (ok)
        *ok = lido;
    return r;
}

// The three output pointers are written without a test, so none may be null. They are left
// untouched when the class is not found or the read fails.
bool dadosTurma(const QSqlDatabase &db, const QString &turma, QString *descricao, QString *serie, QString *grau)
{
    Comando q(db);
    if (!q.linha(QStringLiteral("select Descricao, Serie, Grau from tturma where Codigo = :c"),
                 {{QStringLiteral(":c"), turma}}))
        return false;
    *descricao = texto(q.valor(0));
    *serie = texto(q.valor(1));
    *grau = texto(q.valor(2));
    return true;
}

// Asks the question for a named teacher, building a restriction for that teacher and year on the
// spot. As in the other checks, 'ok' separates a real no from a failed read.
bool professorAtribuido(const QSqlDatabase &db, const QString &professor, int ano, const QString &turma,
                        const QString &disciplina, bool *ok)
{
    return RestricaoProfessor(professor, ano).alcanca(db, turma, disciplina, ok);
}

namespace {

// The values of a row keyed by their tdiagnostico column. The same map serves to find out whether
// a row was edited and to write it, so a new editable column belongs here to take part in both.
QVariantMap colunasDiagnostico(const Diagnostico &d)
{
    QVariantMap m{{QStringLiteral("conceito"), d.conceito},
                  {QStringLiteral("provao"), NotaDigitada::valor(d.provao)}};
    for (int i = 0; i < 5; ++i)
        m.insert(kColunasDiagnostico[i], NotaDigitada::valor(d.valor[i]));
    return m;
}

} // namespace

// Saves the edited remote-teaching rows of a class and carries their result into tnota, all in one
// transaction. It picks the rows that changed, locks and compares the stored ones, and only then
// writes, so a conflict in the last student stops the save before the first is written.
bool gravaDiagnostico(const QSqlDatabase &db, const DestinoDiagnostico &d, const QList<Diagnostico> &lidas,
                      const QList<Diagnostico> &novas, QString *erro, QList<ConflitoEntrada> *conflitos)
{
    if (conflitos)
        conflitos->clear();
    // Bimester 6 is accepted here, unlike in the component savers. It has no period mark, so the
    // sum is not copied to tnota for it, as the condition further down shows.
    if (d.bimestre < 1 || d.bimestre > 6) {
        if (erro)
            *erro = MensagemPeriodoForaDoAno();
        return false;
    }
    Transacao t(db);
    if (!t.ok()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    bool ok = true;
    if (d.verificaAtribuicao && !professorAtribuido(t.db(), d.professor, d.ano, d.turma, d.disciplina, &ok)) {
        if (erro)
            *erro = ok ? MensagemSemAtribuicao() : QStringLiteral("Não foi possível verificar a atribuição do professor.");
        return false;
    }
    // the rows that changed from what was read, each with the row as read (when it was)
    QList<std::pair<int, const Diagnostico *>> alteradas;
    for (int i = 0; i < novas.size(); ++i) {
        const Diagnostico &n = novas[i];
        // The read row counts only when it is at the same position and of the same student. The
        // pointer refers into 'lidas', which must stay unchanged until the save ends.
        const Diagnostico *antes = i < lidas.size() && lidas[i].aluno == n.aluno ? &lidas[i] : nullptr;
        if (antes && ColunasAlteradas(colunasDiagnostico(*antes), colunasDiagnostico(n)).isEmpty())
            continue;   // nothing changed on this row
        // Keeps students left blank from getting an empty row. A row that is already stored goes
        // on even when everything was cleared, since the clearing has to be saved.
        if (!n.existe && !n.algum() && !n.provao && n.conceito.isEmpty())
            continue;   // nothing typed and nothing stored
        alteradas << std::pair{i, antes};
    }
    if (alteradas.isEmpty())
        return true;
    // what another user saved since the grid read the rows is not overwritten unseen: the rows
    // are read again, locked until the commit; a mark not typed here keeps what is stored
    QHash<QString, std::pair<QVariant, Diagnostico>> armazenadas;   // student -> id, row
    {
        Valores v{{QStringLiteral(":ano"), d.ano},
                  {QStringLiteral(":disciplina"), d.disciplina},
                  {QStringLiteral(":bimestre"), d.bimestre}};
        QStringList alunos;
        for (const auto &[i, antes] : std::as_const(alteradas))
            alunos << novas[i].aluno;
        Comando q(t.db());
        if (!q.executa(QStringLiteral("select id, aluno, ") + kColunasDiagnostico.join(QStringLiteral(", "))
                           + QStringLiteral(", provao, conceito from tdiagnostico where ano = :ano and disciplina = "
                                            ":disciplina and bimestre = :bimestre and aluno in (")
                           + ListaIn(QStringLiteral("a"), alunos, v) + QStringLiteral(") order by id for update"),
                       v))
            return q.passaErro(erro);
        while (q.proxima()) {
            const QString aluno = texto(q.valor(1));
            // The statement returns the rows by id and the first one wins, which matches the row
            // leDiagnostico showed. Further rows of the same student are locked but not changed.
            if (armazenadas.contains(aluno))
                continue;   // the first row of the student is the one written
            Diagnostico x;
            x.aluno = aluno;
            for (int k = 0; k < 5; ++k)
                x.valor[k] = marca(q.valor(2 + k));
            x.provao = marca(q.valor(7));
            x.conceito = texto(q.valor(8));
            x.existe = true;
            armazenadas.insert(aluno, {q.valor(0), x});
        }
    }
    QList<Diagnostico> gravadas;
    QList<ConflitoEntrada> achados;
    for (const auto &[indice, antes] : std::as_const(alteradas)) {
        const int i = indice;
        Diagnostico n = novas[i];
        if (antes) {
            const Diagnostico agora = armazenadas.value(n.aluno).second;
            // Handles one mark: an untouched one takes the stored value, because the whole row is
            // written later, and a typed one is tested for a conflict. 'novo' is a reference into
            // the copy of the row, so the merge happens in place.
            auto confere = [&achados, i](const std::optional<qint64> &lido, std::optional<qint64> &novo,
                                         const std::optional<qint64> &guardado, int posicao) {
                if (lido == novo)
                    novo = guardado;
                else if (alteradoPorOutro(lido, novo, guardado))
                    achados << ConflitoEntrada{i, posicao, guardado};
            };
            for (int k = 0; k < 5; ++k)
                confere(antes->valor[k], n.valor[k], agora.valor[k], k);
            confere(antes->provao, n.provao, agora.provao, 5);
            // A concept left as it was read also takes the stored text, but only when a row
            // exists; otherwise there is nothing to take it from and the read text stays.
            if (antes->conceito == n.conceito && agora.existe)
                n.conceito = agora.conceito;
        }
        // Added once for each entry of 'alteradas' and in the same order, which lets the write
        // loop use one index for both lists.
        gravadas << n;
    }
    if (!achados.isEmpty()) {
        if (conflitos)
            *conflitos = achados;
        else if (erro)
            *erro = QStringLiteral("A nota foi alterada por outro usuário.");
        return false;
    }
    for (int g = 0; g < gravadas.size(); ++g) {
        const Diagnostico &n = gravadas[g];
        const Diagnostico *antes = alteradas[g].second;
        QVariantMap linha = colunasDiagnostico(n);
        linha.insert(QStringLiteral("professor"), d.professor);
        // Replaces the concept put in by colunasDiagnostico with one of at most 15 characters.
        linha.insert(QStringLiteral("conceito"), n.conceito.left(15));
        const auto armazenada = armazenadas.constFind(n.aluno);
        // An existing row is updated by its id. The columns that identify a row are added only for
        // a new one, so an update cannot move a row to another student, subject or bimester.
        if (armazenada != armazenadas.cend()) {
            if (!AtualizaColunas(t.db(), QStringLiteral("tdiagnostico"), QStringLiteral("id"), armazenada->first, linha,
                                 erro))
                return false;
        } else {
            linha.insert(QStringLiteral("ano"), d.ano);
            linha.insert(QStringLiteral("bimestre"), d.bimestre);
            linha.insert(QStringLiteral("disciplina"), d.disciplina);
            linha.insert(QStringLiteral("aluno"), n.aluno);
            if (!InsereColunas(t.db(), QStringLiteral("tdiagnostico"), linha, erro))
                return false;
        }
        // the grade row of the student and subject in the year, moved to the class shown
        Comando g2(t.db());
        // The class is left out of this search on purpose of the update that follows: a grade row
        // of the subject in another class is found and moved, where a search by class would miss
        // it and add a second row.
        if (!g2.executa(QStringLiteral(
                            "select Codigo from tnota where Ano = :ano and Aluno = :aluno and Diciplina = :disciplina "
                            "order by Codigo limit 1 for update"),
                        {{QStringLiteral(":ano"), d.ano},
                         {QStringLiteral(":aluno"), n.aluno},
                         {QStringLiteral(":disciplina"), d.disciplina}}))
            return g2.passaErro(erro);
        QVariantMap nota{{QStringLiteral("Ano"), d.ano},
                         {QStringLiteral("Aluno"), n.aluno},
                         {QStringLiteral("Diciplina"), d.disciplina},
                         {QStringLiteral("Turma"), d.turma},
                         {QStringLiteral("Turma1"), d.turmaDescricao.left(40)},
                         {QStringLiteral("Serie"), d.serie.left(10)},
                         {QStringLiteral("Grau"), d.grau.left(6)},
                         {QStringLiteral("Diciplina1"), d.disciplinaNome.left(40)},
                         {QStringLiteral("Aluno1"), n.nome.left(50)},
                         {QStringLiteral("Sequencia"), d.sequencia.left(1)}};
        // the period mark follows what was typed: the sum, or cleared when every component
        // was cleared; a row that never held a component leaves the mark as it is
        if (d.bimestre >= 1 && d.bimestre <= 5 && (n.algum() || (antes && antes->algum())))
            nota.insert(QStringLiteral("Nota%1").arg(d.bimestre),
                        n.algum() ? NotaDigitada::valor(n.resultado()) : QVariant(QMetaType::fromType<QString>()));
        // Only a 'provao' above zero reaches the final exam. A blank or zero one leaves out the
        // column, so a final exam already in the grade row stays.
        if (n.provao && *n.provao > 0)
            nota.insert(QStringLiteral("ProvaFinal"), NotaDigitada::valor(n.provao));
        // The grade row is updated when the locked read found one and inserted otherwise. The
        // columns missing from 'nota', such as the marks of other periods, are not touched by the
        // update.
        const bool gravou = g2.proxima() ? AtualizaColunas(t.db(), QStringLiteral("tnota"), QStringLiteral("Codigo"),
                                                           g2.valor(0), nota, erro)
                                         : InsereColunas(t.db(), QStringLiteral("tnota"), nota, erro);
        if (!gravou)
            return false;
    }
    if (!t.commit()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    return true;
}

// --- remote-teaching report card and pending entries ----------------------------------

namespace {

// The rows of (year, class's students), bimesters 1 to 5, in id order; 'filtro' narrows them.
QList<RegistroDiagnostico> leRegistros(const QSqlDatabase &db, int ano, const QString &turma, QString filtro,
                                       Valores valores, bool *ok, QString *erro)
{
    // 'filtro' is added after the student condition, so it must start with " and " and name the
    // columns through the alias d. The parameters :ano, :mano and :mturma are set here; the caller
    // supplies only those of its filter. 'ok' is written and read without a test and must not be
    // null.
    QList<RegistroDiagnostico> r;
    Comando q(db);
    valores.insert(QStringLiteral(":ano"), ano);
    valores.insert(QStringLiteral(":mano"), ano);
    valores.insert(QStringLiteral(":mturma"), turma);
    *ok = q.executa(QStringLiteral("select d.aluno, d.disciplina, d.professor, d.bimestre, d.entregaativ, d.atividade, "
                                   "d.trabalho, d.teste, d.prova from tdiagnostico d where d.ano = :ano and d.bimestre "
                                   "between 1 and 5 and d.aluno in ")
                        + kMatriculados + filtro + QStringLiteral(" order by d.id"),
                    valores)
          || q.passaErro(erro);
    while (*ok && q.proxima()) {
        RegistroDiagnostico d;
        d.aluno = texto(q.valor(0));
        d.disciplina = texto(q.valor(1));
        d.professor = texto(q.valor(2));
        d.bimestre = q.valor(3).toInt();
        for (int i = 0; i < 5; ++i)
            d.valor[i] = marca(q.valor(4 + i));
        r << d;
    }
    return r;
}

// Code -> name of a whole small register (errors leave it empty: names show "N/C").
QHash<QString, QString> nomes(const QSqlDatabase &db, const QString &sql)
{
    // 'sql' must select the code first and the name second. When a code repeats, the last row read
    // stays.
    QHash<QString, QString> r;
    Comando q(db);
    if (q.executa(sql))
        while (q.proxima())
            r.insert(texto(q.valor(0)), texto(q.valor(1)));
    return r;
}

} // namespace

// Gathers what is needed to tell which marks are still to be entered: the students, the subjects
// of the curriculum within the teacher's reach, and the rows already stored. It compares nothing
// itself. Each read runs only if the former one worked, so 'erro' holds the message of the first
// failure.
LeituraPendencias lePendencias(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina,
                               int bimestre, const RestricaoProfessor &r, bool *ok, QString *erro)
{
    LeituraPendencias l;
    bool lido = false;
    l.alunos = alunosDaTurma(db, ano, turma, &lido, erro);
    if (lido) {
        QString sql = QStringLiteral("select distinct i.Disciplina from titemturma i where i.Turma = :turma");
        Valores v{{QStringLiteral(":turma"), turma}};
        if (!disciplina.isEmpty()) {
            sql += QStringLiteral(" and i.Disciplina = :disciplina");
            v.insert(QStringLiteral(":disciplina"), QVariant(disciplina));
        }
        anexa(sql, v, r.disciplina(QStringLiteral("i.Disciplina"), QStringLiteral("i.Turma")));
        Comando q(db);
        lido = q.executa(sql, v) || q.passaErro(erro);
        while (lido && q.proxima())
            l.disciplinas << texto(q.valor(0));
    }
    if (lido) {
        QString filtro;
        Valores v;
        if (!disciplina.isEmpty()) {
            filtro += QStringLiteral(" and d.disciplina = :disciplina");
            v.insert(QStringLiteral(":disciplina"), QVariant(disciplina));
        }
        // A bimester of 0 or less means all of them, which leaves the range 1 to 5 fixed in
        // leRegistros.
        if (bimestre > 0) {
            filtro += QStringLiteral(" and d.bimestre = :bimestre");
            v.insert(QStringLiteral(":bimestre"), QVariant(bimestre));
        }
        // The stored rows have no class either, so the restriction works on the parameter :rturma,
        // bound to the class asked for.
        anexa(filtro, v, r.disciplina(QStringLiteral("d.disciplina"), QStringLiteral(":rturma")));
        if (r.ativa())
            v.insert(QStringLiteral(":rturma"), turma);
        l.registros = leRegistros(db, ano, turma, filtro, v, &lido, erro);
    }
    if (lido) {
        l.nomesDisciplinas = nomes(db, QStringLiteral("select Codigo, Disciplina from tdisciplina"));
        l.nomesProfessores = nomes(db, QStringLiteral("select Codigo, Professor from tprofessor"));
    }
    if (ok)
        *ok = lido;
    return l;
}

// Reads the data of a class's remote-teaching report card: subjects in print order, students by
// name and the stored rows. A class without subjects or without students ends early with 'ok' true
// and the remaining lists empty, which is a valid result and not a failure.
LeituraRendimento leRendimento(const QSqlDatabase &db, int ano, const QString &turma, bool *ok, QString *erro)
{
    LeituraRendimento l;
    Comando q(db);
    bool lido = q.executa(QStringLiteral("select d.Codigo, d.Disciplina from tdisciplina d where d.Codigo in (select "
                                         "i.Disciplina from titemturma i where i.Turma = :turma) order by d.Sequencia, "
                                         "d.Disciplina, d.Codigo"),
                          {{QStringLiteral(":turma"), turma}})
                || q.passaErro(erro);
    while (lido && q.proxima())
        l.disciplinas.append({texto(q.valor(0)), texto(q.valor(1))});
    if (lido && !l.disciplinas.isEmpty()) {
        Comando a(db);
        lido = a.executa(QStringLiteral("select Codigo, Aluno from taluno where Codigo in ") + kMatriculados
                             + QStringLiteral(" order by Aluno, Codigo"),
                         {{QStringLiteral(":mano"), ano}, {QStringLiteral(":mturma"), turma}})
               || a.passaErro(erro);
        while (lido && a.proxima())
            l.alunos.append({texto(a.valor(0)), texto(a.valor(1))});
        if (lido && !l.alunos.isEmpty())
            l.registros = leRegistros(db, ano, turma, {}, {}, &lido, erro);
    }
    if (ok)
        *ok = lido;
    return l;
}

// Shared by the savers that receive a period number. Each applies its own range before opening a
// transaction: 1 to 5 for the components and 1 to 6 for the remote-teaching marks.
QString MensagemPeriodoForaDoAno() { return QStringLiteral("A unidade escolhida não é um dos períodos do ano!"); }

} // namespace DadosLancamento
