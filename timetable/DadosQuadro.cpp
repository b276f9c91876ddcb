#include "DadosQuadro.h"

#include "Banco.h"
#include "CelulasQuadro.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Transacao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace DadosQuadro {

using RegrasQuadro::ChaveCarga;
using RegrasQuadro::LinhaCarga;

namespace {

// Runs a statement with its values bound in order; false with the message in *erro.
bool roda(QSqlQuery &q, const QString &sql, const QVariantList &valores, QString *erro)
{
    q.setForwardOnly(true);
    QSqlError e;
    if (ExecutaReconectando(q, sql, valores, &e))
        return true;
    if (erro)
        *erro = MensagemBanco(e);
    return false;
}

// A read: *ok tells whether it ran.
bool le(QSqlQuery &q, const QString &sql, const QVariantList &valores, bool *ok, QString *erro)
{
    const bool r = roda(q, sql, valores, erro);
    if (ok)
        *ok = r;
    return r;
}

// A text column: null stays null (a free cell's subject), anything else as text.
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

QVariant inteiroOuNulo(std::optional<int> v) { return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>()); }

QVariant textoOuNulo(const QString &s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

// A code of a NOT NULL column: an empty one is stored as the empty text, never as null (the
// driver binds a null QString as NULL).
QString cod(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

} // namespace

bool podeAlterar(QString *erro)
{
    const TContextoTrabalho &c = Contexto();
    if (c.ehProfessor() || c.ehDiretor() || c.ehVisualizador() || Dataset::somenteLeituraGeral()) {
        if (erro)
            *erro = Dataset::mensagemSomenteLeitura();
        return false;
    }
    return true;
}

// --- the lists of the working year -----------------------------------------------------

QList<Professor> professoresDoAno(const QSqlDatabase &db, int ano, bool *ok, QString *erro)
{
    QList<Professor> r;
    QSqlQuery q(db);
    if (!le(q,
            QStringLiteral("select p.Codigo, p.Professor, p.Apelido, p.segunda, p.terca, p.quarta, p.quinta, p.sexta "
                           "from tprofessor p where exists (select 1 from tprofessorturmas a "
                           "where a.CodProfessor = p.Codigo and a.ano = ?) order by p.Professor, p.Codigo"),
            {ano}, ok, erro))
        return r;
    while (q.next()) {
        Professor p{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), {}};
        for (int i = 0; i < 5; ++i)
            p.folgas[i] = q.value(3 + i).toString();
        r << p;
    }
    return r;
}

QList<Disciplina> disciplinas(const QSqlDatabase &db, bool *ok, QString *erro)
{
    QList<Disciplina> r;
    QSqlQuery q(db);
    if (!le(q, QStringLiteral("select Codigo, Disciplina, Abreviatura from tdisciplina order by Disciplina, Codigo"),
            {}, ok, erro))
        return r;
    while (q.next())
        r << Disciplina{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return r;
}

QList<Turma> turmasDoAno(const QSqlDatabase &db, int ano, bool *ok, QString *erro)
{
    QList<Turma> r;
    QSqlQuery q(db);
    if (!le(q,
            QStringLiteral("select t.Codigo, t.Descricao, a.turno from tturma t "
                           "join tturmaano a on a.turma = t.Codigo and a.ano = ? order by t.Descricao, t.Codigo"),
            {ano}, ok, erro))
        return r;
    while (q.next())
        r << Turma{q.value(0).toString(), q.value(1).toString(), CelulasQuadro::letraTurno(q.value(2).toString())};
    return r;
}

QList<LinhaCarga> cargasDoAno(const QSqlDatabase &db, int ano, bool *ok, QString *erro)
{
    QList<LinhaCarga> r;
    QSqlQuery q(db);
    if (!le(q,
            QStringLiteral("select p.turma, p.professor, p.disciplina, p.naulas, p.auladupla, p.turno from profdisc p "
                           "where p.ano = ? and exists (select 1 from tprofessorturmas a "
                           "where a.CodProfessor = p.professor and a.ano = ?) "
                           "order by p.turma, p.professor, p.disciplina, p.turno"),
            {ano, ano}, ok, erro))
        return r;
    while (q.next()) {
        LinhaCarga l;
        l.turma = q.value(0).toString();
        l.professor = q.value(1).toString();
        l.disciplina = q.value(2).toString();
        if (!q.value(3).isNull())
            l.naulas = q.value(3).toInt();
        l.auladupla = q.value(4).toString();
        l.turno = q.value(5).toString();
        l.lida = l.chave();
        r << l;
    }
    // the list's own order, the one every later insertion keeps
    RegrasQuadro::ordena(r);
    return r;
}

bool gravaCargas(const QSqlDatabase &db, int ano, const QList<LinhaCarga> &linhas, const QList<ChaveCarga> &excluidas,
                 QString *erro)
{
    if (!podeAlterar(erro))
        return false;
    // stored rows that go: those deleted, and those a row was read under and no longer has
    QList<ChaveCarga> saem = excluidas;
    for (const LinhaCarga &l : linhas)
        if (l.lida && !(*l.lida == l.chave()))
            saem << *l.lida;

    Transacao t(db);
    if (!t.ok()) {
        *erro = t.erro();
        return false;
    }
    QSqlQuery q(t.db());
    for (const ChaveCarga &k : std::as_const(saem))
        if (!roda(q,
                  QStringLiteral("delete from profdisc where turma = ? and professor = ? and disciplina = ? "
                                 "and turno = ? and ano = ?"),
                  {cod(k.turma), cod(k.professor), cod(k.disciplina), cod(k.turno), ano}, erro))
            return false;
    // in batches; within one statement a later row with the same key updates the earlier one
    constexpr int Lote = 200;
    for (qsizetype inicio = 0; inicio < linhas.size(); inicio += Lote) {
        const qsizetype fim = std::min(linhas.size(), inicio + Lote);
        QStringList marcas;
        QVariantList valores;
        for (qsizetype i = inicio; i < fim; ++i) {
            const LinhaCarga &l = linhas.at(i);
            marcas << QStringLiteral("(?,?,?,?,?,?,?)");
            valores << cod(l.turma) << cod(l.professor) << cod(l.disciplina) << inteiroOuNulo(l.naulas)
                    << textoOuNulo(l.auladupla) << cod(l.turno) << ano;
        }
        if (!roda(q,
                  QStringLiteral("insert into profdisc (turma, professor, disciplina, naulas, auladupla, turno, ano) "
                                 "values ")
                      + marcas.join(u',')
                      + QStringLiteral(" on duplicate key update naulas = values(naulas), "
                                       "auladupla = values(auladupla)"),
                  valores, erro))
            return false;
    }
    if (!t.commit()) {
        *erro = t.erro();
        return false;
    }
    return true;
}

// --- cells ---------------------------------------------------------------------------------

bool criaCelulas(const QSqlDatabase &db, const QList<Turma> &turmas, int ano, QString *erro)
{
    if (turmas.isEmpty())
        return true;
    if (!podeAlterar(erro))
        return false;
    Transacao t(db);
    if (!t.ok()) {
        *erro = t.erro();
        return false;
    }
    QSqlQuery q(t.db());
    // a batch of classes per statement; an existing cell is left as it is
    constexpr int Lote = 40;
    for (qsizetype inicio = 0; inicio < turmas.size(); inicio += Lote) {
        const qsizetype fim = std::min(turmas.size(), inicio + Lote);
        QStringList marcas;
        QVariantList valores;
        for (qsizetype i = inicio; i < fim; ++i)
            for (const QString &c : CelulasQuadro::codigos()) {
                marcas << QStringLiteral("(?,?,?,?)");
                valores << c << cod(turmas.at(i).codigo) << cod(turmas.at(i).turno) << ano;
            }
        if (!roda(q,
                  QStringLiteral("insert into quadro (diatempo, turma, turno, ano) values ") + marcas.join(u',')
                      + QStringLiteral(" on duplicate key update ano = ano"),
                  valores, erro))
            return false;
    }
    if (!t.commit()) {
        *erro = t.erro();
        return false;
    }
    return true;
}

QHash<QString, Celula> celulasDaTurma(const QSqlDatabase &db, const QString &turma, const QString &turno, int ano,
                                      bool *ok, QString *erro)
{
    QHash<QString, Celula> r;
    QSqlQuery q(db);
    if (!le(q,
            QStringLiteral("select q.diatempo, q.professor, q.disciplina, p.Professor, d.Disciplina from quadro q "
                           "left join tprofessor p on p.Codigo = q.professor "
                           "left join tdisciplina d on d.Codigo = q.disciplina "
                           "where q.turma = ? and q.turno = ? and q.ano = ?"),
            {cod(turma), cod(turno), ano}, ok, erro))
        return r;
    while (q.next()) {
        Celula c{q.value(0).toString(), texto(q.value(1)), texto(q.value(2)), q.value(3).toString(),
                 q.value(4).toString()};
        if (CelulasQuadro::valido(c.codigo))
            r.insert(c.codigo, c);
    }
    return r;
}

QString Alocadas::chave(const ChaveCarga &c)
{
    return c.turma + u'\x1f' + c.turno + u'\x1f' + c.professor + u'\x1f' + c.disciplina;
}

Alocadas alocadas(const QSqlDatabase &db, int ano, const QString &turma, bool *ok, QString *erro)
{
    Alocadas r;
    QSqlQuery q(db);
    QString sql = QStringLiteral("select turma, turno, professor, disciplina, count(*) from quadro "
                                 "where ano = ? and disciplina is not null");
    QVariantList valores{ano};
    if (!turma.isEmpty()) {
        sql += QStringLiteral(" and turma = ?");
        valores << cod(turma);
    }
    sql += QStringLiteral(" group by turma, turno, professor, disciplina");
    if (!le(q, sql, valores, ok, erro))
        return r;
    while (q.next())
        r.define({q.value(0).toString(), q.value(2).toString(), q.value(3).toString(), q.value(1).toString()},
                 q.value(4).toInt());
    return r;
}

ResultadoColocacao colocaAula(const QSqlDatabase &db, const Colocacao &c)
{
    ResultadoColocacao r;
    if (!podeAlterar(&r.erro))
        return r;
    Transacao t(db);
    if (!t.ok()) {
        r.erro = t.erro();
        return r;
    }
    QSqlQuery q(t.db());
    // Every placing of this teacher takes the teacher's record first and holds it to the end,
    // so two of them never check at the same time. The checks below are the transaction's
    // first plain reads: they see everything committed before the lock was granted.
    if (!roda(q, QStringLiteral("select Codigo from tprofessor where Codigo = ? for update"), {cod(c.professor)},
              &r.erro))
        return r;
    if (!q.next()) {
        r.tipo = ResultadoColocacao::ProfessorAusente;
        return r;
    }
    // only a free cell takes the lesson; a cell taken meanwhile by another workstation stays
    if (!roda(q,
              QStringLiteral("update quadro set professor = ?, disciplina = ? where diatempo = ? and turma = ? "
                             "and turno = ? and ano = ? and disciplina is null"),
              {cod(c.professor), cod(c.disciplina), cod(c.celula), cod(c.turma), cod(c.turno), c.ano}, &r.erro))
        return r;
    if (q.numRowsAffected() < 1) {
        r.tipo = ResultadoColocacao::CelulaIndisponivel;
        return r;
    }
    // the load's lessons with this one, the subject, and the teacher's other classes at this
    // cell code in this shift letter and year, with each class's shift of the year
    if (!roda(
            q,
            QStringLiteral("select c.alocadas, c.disciplinas, q.turma, t.Descricao, a.turno from "
                           "(select (select count(*) from quadro where turma = ? and turno = ? and professor = ? "
                           "and disciplina = ? and ano = ?) as alocadas, "
                           "(select count(*) from tdisciplina where Codigo = ?) as disciplinas) c "
                           "left join quadro q on q.professor = ? and q.turma <> ? and q.turno = ? and q.diatempo = ? "
                           "and q.ano = ? "
                           "left join tturmaano a on a.turma = q.turma and a.ano = q.ano "
                           "left join tturma t on t.Codigo = q.turma "
                           "order by t.Descricao, q.turma"),
            {cod(c.turma), cod(c.turno), cod(c.professor), cod(c.disciplina), c.ano, cod(c.disciplina),
             cod(c.professor), cod(c.turma), cod(c.turno), cod(c.celula), c.ano},
            &r.erro))
        return r;
    bool primeira = true;
    bool choque = false;
    while (q.next()) {
        if (primeira) {
            primeira = false;
            r.alocadas = q.value(0).toInt();
            if (q.value(1).toInt() == 0) {
                r.tipo = ResultadoColocacao::DisciplinaAusente;
                return r;
            }
        }
        // a class not open in the year, or whose shift is now another, has no board here
        if (q.value(2).isNull() || q.value(4).isNull() || CelulasQuadro::letraTurno(q.value(4).toString()) != c.turno)
            continue;
        if (!choque) {
            choque = true;
            r.turmaChoque = q.value(3).toString();
        }
    }
    if (primeira)
        return r; // no row at all: cannot happen, nothing is kept
    if (r.alocadas > c.naulas) {
        r.tipo = ResultadoColocacao::CargaCompleta;
        return r;
    }
    if (choque) {
        r.tipo = ResultadoColocacao::Choque;
        return r;
    }
    if (!t.commit()) {
        r.erro = t.erro();
        return r;
    }
    r.tipo = ResultadoColocacao::Colocada;
    return r;
}

bool limpaCelulas(const QSqlDatabase &db, const QString &turma, const QString &turno, int ano,
                  const QStringList &celulas, QString *erro)
{
    if (celulas.isEmpty())
        return true;
    if (!podeAlterar(erro))
        return false;
    QSqlQuery q(db);
    QVariantList valores{cod(turma), cod(turno), ano};
    for (const QString &c : celulas)
        valores << c;
    return roda(q,
                QStringLiteral("update quadro set professor = null, disciplina = null "
                               "where turma = ? and turno = ? and ano = ? and diatempo in (")
                    + Marcadores(int(celulas.size())) + u')',
                valores, erro);
}

bool limpaAno(const QSqlDatabase &db, int ano, QString *erro)
{
    if (!podeAlterar(erro))
        return false;
    QSqlQuery q(db);
    return roda(q, QStringLiteral("update quadro set professor = null, disciplina = null where ano = ?"), {ano}, erro);
}

// --- the curriculum ------------------------------------------------------------------------

QList<RegrasQuadro::DisciplinaDaGrade> gradeComProfessores(const QSqlDatabase &db, const QString &turma, int ano,
                                                           bool *ok, QString *erro)
{
    QList<RegrasQuadro::DisciplinaDaGrade> r;
    QSqlQuery q(db);
    if (!le(q,
            QStringLiteral("select i.Turma, i.Disciplina, (select a.CodProfessor from tprofessorturmas a "
                           "where a.CodTurma = i.Turma and a.CodDisciplina = i.Disciplina and a.ano = ? "
                           "order by a.CodProfessor limit 1) from titemturma i where i.Turma = ? order by i.Codigo"),
            {ano, cod(turma)}, ok, erro))
        return r;
    while (q.next())
        r << RegrasQuadro::DisciplinaDaGrade{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return r;
}

} // namespace DadosQuadro
