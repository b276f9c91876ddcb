/*
 * Reads from the database what the yearly attendance sheets need for a class and a subject. alunos
 * gives the enrolments, base gives what all the students share (periods, holidays and lessons per
 * weekday), and marcas gives the roll-call rows grouped by student code. The codes from alunos are
 * the keys by which the lists of marcas are found. alunos and marcas report a failed read, while
 * base leaves the part concerned empty.
 */
#include "DadosFicha.h"

#include "Banco.h"
#include "Comando.h"
#include "MarcasChamada.h"

#include <QSqlQuery>

namespace DadosFicha {

QList<AlunoFicha> alunos(const QSqlDatabase &db, int ano, const QString &turma, const QString &aluno, bool *ok,
                         QString *erro)
{
    QList<AlunoFicha> r;
    // The left join keeps an enrolment whose student has no row in taluno; the name, parents and
    // birth date are then empty.
    QString sql = QStringLiteral("select m.Turma, m.Aluno, m.Aluno1, a.Aluno, a.Pai, a.Mae, a.DataNasc from tmatricula1 "
                                 "m left join taluno a on a.Codigo = m.Aluno where m.Turma = :turma and m.Ano = :ano");
    Valores v{{QStringLiteral("turma"), turma}, {QStringLiteral("ano"), ano}};
    if (!aluno.isEmpty()) {
        sql += QStringLiteral(" and m.Aluno = :aluno");
        v.insert(QStringLiteral("aluno"), aluno);
    }
    sql += QStringLiteral(" order by m.Aluno, m.Aluno1, m.Codigo");
    Comando c(db);
    const bool lido = c.executa(sql, v);
    while (lido && c.proxima())
        r << AlunoFicha{turma,
                        c.valor(1).toString(),
                        c.valor(2).toString(),
                        c.valor(3).toString(),
                        c.valor(4).toString(),
                        c.valor(5).toString(),
                        c.valor(6).toDate()};
    *ok = lido;
    c.passaErro(erro);
    return r;
}

Base base(const QSqlDatabase &db, int ano, const QString &turma, const QString &disciplina)
{
    Base b;
    Comando c(db);
    // The eight columns are read in pairs: i = 2 takes columns 4 and 5, which are Un3DE and Un3AT.
    // Without a row in tempresa the list of periods stays empty.
    if (c.linha(QStringLiteral("select Un1DE, Un1AT, Un2DE, Un2AT, Un3DE, Un3AT, Un4DE, Un4AT from tempresa order by Codigo limit 1")))
        for (int i = 0; i < 4; ++i)
            b.periodos << DiasFicha::Periodo{c.valor(2 * i).toDate(), c.valor(2 * i + 1).toDate()};
    if (c.executa(QStringLiteral("select data from tferiados where data >= :de and data <= :ate"),
                  {{QStringLiteral("de"), QDate(ano, 1, 1)}, {QStringLiteral("ate"), QDate(ano, 12, 31)}}))
        while (c.proxima())
            b.feriados.insert(c.valor(0).toDate());
    // the weekday is the first digit of the cell (2 Monday .. 6 Friday)
    if (c.executa(QStringLiteral("select left(diatempo, 1), count(*) from quadro where disciplina = :disciplina and "
                                 "turma = :turma and ano = :ano group by left(diatempo, 1)"),
                  {{QStringLiteral("disciplina"), disciplina},
                   {QStringLiteral("turma"), turma},
                   {QStringLiteral("ano"), ano}}))
        while (c.proxima()) {
            const int dia = c.valor(0).toInt();
            // The weekday is an index into aulas, so values outside 1 to 7 are dropped; text that
            // is no number converts to 0 and goes the same way. Cells 21, 22 and 24 give aulas[2]
            // = 3.
            if (dia >= 1 && dia <= 7)
                b.aulas[size_t(dia)] = c.valor(1).toInt();
        }
    return b;
}

QHash<QString, QList<DiasFicha::Marca>> marcas(const QSqlDatabase &db, int ano, const QString &disciplina,
                                                const QStringList &alunos, bool *ok, QString *erro)
{
    QHash<QString, QList<DiasFicha::Marca>> r;
    // LeEmLotes puts a batch of codes in place of {lista}; the three question marks after it take
    // the two dates and the subject, in that order.
    const QString sql = QStringLiteral("select CodAluno, Data, ") + MarcasChamada::sqlFaltas()
                        + QStringLiteral(", Observacao from chamada where CodAluno in ({lista}) and Data >= ? and "
                                         "Data <= ? and Disciplina = ? order by CodAluno, Data");
    QVariantList lista;
    // Each student gets an empty list first, so one without rows is still in the result. The same
    // test keeps a repeated code out of the batches, so a student's rows come from one batch and
    // stay in date order.
    for (const QString &a : alunos)
        if (!r.contains(a)) {
            r.insert(a, {});
            lista << a;
        }
    *ok = LeEmLotes(
        db, sql, lista,
        [&](const QSqlQuery &q) {
            // The positions rely on sqlFaltas giving a single column: the absences are at 2 and
            // the remark at 3.
            r[q.value(0).toString()] << DiasFicha::Marca{q.value(1).toDate(), q.value(2).toInt(), q.value(3).toString()};
        },
        {QDate(ano, 1, 1), QDate(ano, 12, 31), disciplina}, erro);
    return r;
}

} // namespace DadosFicha
