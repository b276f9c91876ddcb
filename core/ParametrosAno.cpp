/*
 * Loads and changes the settings of the working year, held in tanounidade and copied into the
 * shared context. CarregaParametrosAno() first has CriaAnoSeFaltar() supply a missing row from
 * tempresa, then reads the thresholds. MudaAnoBase() sets the new year in the context and in
 * tempresa before calling it, because the load takes its year from the context. The remaining
 * functions only read a year's row and derive its number of periods, without touching the context.
 */
#include "ParametrosAno.h"

#include "Comando.h"
#include "Contexto.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// These names serve as columns of both tempresa and tanounidade, and as placeholder names in the
// insert.
const char *const kDatas[] = {"Un1DE", "Un1AT", "Un2DE", "Un2AT", "Un3DE", "Un3AT",
                              "Un4DE", "Un4AT", "Un5DE", "Un5AT"};

} // namespace

void CriaAnoSeFaltar(const QString &conexao, int ano, bool comDatasPeriodo, bool copiaMediaFreq)
{
    const QSqlDatabase db = QSqlDatabase::database(conexao);
    {
        QSqlQuery existe(db);
        existe.prepare(QStringLiteral("select Ano from tanounidade where Ano = :ano"));
        existe.bindValue(QStringLiteral(":ano"), ano);
        // A failed lookup also returns, so an insert is tried only when the year is known to be
        // absent.
        if (!existe.exec() || existe.next())
            return;
    }

    QStringList colunas{QStringLiteral("DiasLetivos"), QStringLiteral("Media"), QStringLiteral("NotaProvaFinal")};
    if (copiaMediaFreq)
        colunas << QStringLiteral("MediaFreq");
    if (comDatasPeriodo)
        for (const char *d : kDatas)
            colunas << QString::fromLatin1(d);

    // The first row of the school record; without one the new row gets only its year.
    QSqlQuery empresa(db);
    const bool temEmpresa = empresa.exec(QStringLiteral("select ") + colunas.join(QStringLiteral(", "))
                                         + QStringLiteral(" from tempresa order by Codigo limit 1"))
                            && empresa.next();

    QSqlQuery insere(db);
    // One list builds both halves, keeping columns and placeholders in step: "(Ano, DiasLetivos,
    // Media...) values (:Ano, :DiasLetivos, :Media...)".
    insere.prepare(QStringLiteral("insert into tanounidade (Ano, ") + colunas.join(QStringLiteral(", "))
                   + QStringLiteral(") values (:Ano, :") + colunas.join(QStringLiteral(", :")) + u')');
    insere.bindValue(QStringLiteral(":Ano"), ano);
    for (const QString &c : std::as_const(colunas))
        insere.bindValue(u':' + c, temEmpresa ? empresa.value(c) : QVariant());
    insere.exec(); // an error is ignored: the row is looked for again by the caller
}

void CarregaParametrosAno(const QString &conexao, bool comDatasPeriodo)
{
    TContextoTrabalho &c = Contexto();
    // The year is copied once, so the row ensured and the row read below are the same.
    const int ano = c.AnoBase;
    CriaAnoSeFaltar(conexao, ano, comDatasPeriodo);

    QSqlQuery q(QSqlDatabase::database(conexao));
    q.prepare(QStringLiteral("select Media, NotaProvaFinal, MediaFreq, DiasLetivos from tanounidade where Ano = :ano"));
    q.bindValue(QStringLiteral(":ano"), ano);
    if (q.exec() && q.next()) {
        c.MediaAno = q.value(0).toDouble();
        c.NotaProvaFinalAno = q.value(1).toDouble();
        c.MediaFreqAno = q.value(2).toDouble();
        c.DiasLetivosAno = q.value(3).toInt();
        return;
    }
    // Reached when the query fails or finds no row; all four values are set, so none remains from
    // the year loaded before.
    c.MediaAno = 5.0;
    c.NotaProvaFinalAno = 5.0;
    c.MediaFreqAno = 75.0;
    c.DiasLetivosAno = 200;
}

int MudaAnoBase(const QString &conexao, int anoMostrado, int passo)
{
    const int novo = anoMostrado + passo;
    // This must precede the load below, which reads AnoBase. With 2024 shown and a step of -1 it
    // becomes 2023; a step of 0 writes and reloads the year given.
    Contexto().AnoBase = novo;
    {
        QSqlQuery q(QSqlDatabase::database(conexao));
        // The ordering picks the same tempresa row that CriaAnoSeFaltar() copies from.
        q.prepare(QStringLiteral("update tempresa set Ano = :ano order by Codigo limit 1"));
        q.bindValue(QStringLiteral(":ano"), novo);
        q.exec(); // an error is ignored
    }
    CarregaParametrosAno(conexao, false);
    return novo;
}

AnoLetivo anoLetivo(const QSqlDatabase &db, int ano)
{
    AnoLetivo a;
    Comando q(db);
    if (!q.linha(QStringLiteral("select tipounidade, remoto, Un1DE, Un2DE, Un3DE, Un4DE, Un5DE, Un1AT, Un2AT, Un3AT, "
                                "Un4AT, Un5AT from tanounidade where Ano = :ano"),
                 {{QStringLiteral("ano"), ano}}))
        return a;
    a.existe = true;
    a.tipounidade = q.valor(0).toString().trimmed();
    a.remoto = q.valor(1).toString().trimmed();
    // The select lists the five start dates at positions 2 to 6 and the five end dates at 7 to 11,
    // so period 3 (i = 2) reads 4 and 9. Changing the column order there means changing these
    // offsets.
    for (int i = 0; i < 5; ++i) {
        a.de[i] = q.valor(2 + i).toDate();
        a.ate[i] = q.valor(7 + i).toDate();
    }
    return a;
}

int periodosDoAno(const QSqlDatabase &db, int ano, int padrao)
{
    const AnoLetivo a = anoLetivo(db, ano);
    if (!a.existe)
        return padrao;
    const QString &t = a.tipounidade;
    // A result of 0 tells the caller that the row exists but its value is not recognised, which
    // 'padrao' keeps apart from a missing row.
    return t == QLatin1String("3") ? 3 : t == QLatin1String("4") ? 4 : t == QLatin1String("5") ? 5 : 0;
}

int periodosOferecidos(const AnoLetivo &a)
{
    const QString &t = a.tipounidade;
    // Unlike periodosDoAno(), this never gives 0: a tipounidade of "2" yields 5 here and 0 there.
    return !a.existe ? 5 : t == QLatin1String("3") ? 3 : t == QLatin1String("4") ? 4 : 5;
}
