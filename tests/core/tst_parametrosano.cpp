/*
 * Checks how the settings of a school year reach the shared working context and how the year
 * buttons move the working year. The tests fill the school record (tempresa) in a database of
 * their own, set AnoBase, call the loader or a year-button function by connection name, and
 * compare both the context and the tanounidade rows. Contexto() is shared by all of them, so
 * init() resets it before each run; without that, thresholds left by one data row could satisfy
 * the next.
 */
#include "BancoTeste.h"
#include "Contexto.h"
#include "ParametrosAno.h"

#include <QtTest/QTest>

namespace {

QString limiares()
{
    // The default number format of arg() drops trailing zeros, so 6.0 reads "6" and 7.5 reads
    // "7.5".
    const TContextoTrabalho &c = Contexto();
    return QStringLiteral("%1/%2/%3/%4").arg(c.MediaAno).arg(c.NotaProvaFinalAno).arg(c.MediaFreqAno).arg(c.DiasLetivosAno);
}

// The school record of these tests: thresholds 6/5/75/200 and period dates, Un5DE empty.
void empresaComDatas(const BancoTeste &b)
{
    QVERIFY(b.exec(QStringLiteral(
        "update tempresa set Media = 6.0, NotaProvaFinal = 5.0, MediaFreq = 75, DiasLetivos = 200, "
        "Un1DE = '2023-02-06', Un1AT = '2023-04-28', Un2DE = '2023-05-02', Un2AT = '2023-07-07', "
        "Un3DE = '2023-07-24', Un3AT = '2023-09-29', Un4DE = '2023-10-02', Un4AT = '2023-12-15', "
        "Un5DE = NULL, Un5AT = '2023-12-20'")));
}

QString datasDoAno(const BancoTeste &b, int ano)
{
    // concat_ws skips NULL columns: with Un5DE NULL the text has four dates, and with all five
    // NULL it is empty.
    return b.valor(QStringLiteral("select concat_ws(',', Un1DE, Un1AT, Un4AT, Un5DE, Un5AT) from tanounidade where Ano = %1")
                       .arg(ano))
        .toString();
}

} // namespace

class TesteParametrosAno : public QObject
{
    Q_OBJECT
private slots:
    void init() { Contexto().reinicia(); }
    void anoSemLinha_data();
    void anoSemLinha();
    void linhaExistente_data();
    void linhaExistente();
    void semLinhaPossivel_data();
    void semLinhaPossivel();
    void botoesDeAno();
};

void TesteParametrosAno::anoSemLinha_data()
{
    QTest::addColumn<bool>("comDatas");
    QTest::addColumn<QString>("datas");
    QTest::newRow("com datas dos períodos") << true << "2023-02-06,2023-04-28,2023-12-15,2023-12-20";
    QTest::newRow("sem datas dos períodos") << false << "";
}

void TesteParametrosAno::anoSemLinha()
{
    QFETCH(bool, comDatas);
    QFETCH(QString, datas);
    BancoTeste banco;
    empresaComDatas(banco);
    Contexto().AnoBase = 2023;

    // The flag decides about the period dates alone; the thresholds are copied with either value.
    CarregaParametrosAno(banco.nomeConexao(), comDatas);
    QCOMPARE(limiares(), QStringLiteral("6/5/75/200"));
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tanounidade")).toInt(), 1);
    QCOMPARE(datasDoAno(banco, 2023), datas);
    // Asked separately, because concat_ws leaves a NULL out and the text above cannot show which
    // column it was.
    QVERIFY(banco.valor(QStringLiteral("select Un5DE from tanounidade where Ano = 2023")).isNull());
    QCOMPARE(banco.valor(QStringLiteral("select remoto from tanounidade where Ano = 2023")).toString(),
             QStringLiteral("N"));
}

void TesteParametrosAno::linhaExistente_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("valores da linha") << "7.5, 4.0, 80, 190" << "7.5/4/80/190";
    // A NULL in the year's row loads as 0; it does not fall back to the school record's 6.
    QTest::newRow("Media nula dá 0") << "NULL, 4.0, 80, 190" << "0/4/80/190";
    QTest::newRow("tudo nulo") << "NULL, NULL, NULL, NULL" << "0/0/0/0";
}

void TesteParametrosAno::linhaExistente()
{
    QFETCH(QString, linha);
    QFETCH(QString, esperado);
    BancoTeste banco;
    empresaComDatas(banco);
    QVERIFY(banco.exec(QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos) "
                                      "values (2024, %1)").arg(linha)));
    Contexto().AnoBase = 2024;

    CarregaParametrosAno(banco.nomeConexao(), true);
    QCOMPARE(limiares(), esperado);
    // The row is the year's own: nothing of the school record is copied into it.
    QCOMPARE(datasDoAno(banco, 2024), QString());
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tanounidade")).toInt(), 1);
}

void TesteParametrosAno::semLinhaPossivel_data()
{
    QTest::addColumn<QString>("estrago");
    // The two cases fail at different points: without the table even the read fails, while the
    // trigger lets the read find no row and then rejects the insert.
    QTest::newRow("tabela ausente") << "DROP TABLE tanounidade";
    QTest::newRow("inclusão recusada") << "CREATE TRIGGER recusa BEFORE INSERT ON tanounidade FOR EACH ROW "
                                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusada'";
}

void TesteParametrosAno::semLinhaPossivel()
{
    QFETCH(QString, estrago);
    BancoTeste banco;
    empresaComDatas(banco);
    QVERIFY(banco.exec(estrago));
    TContextoTrabalho &c = Contexto();
    c.AnoBase = 2025;
    // Values 1 to 4 differ from the expected ones, so the loader must overwrite all four to pass.
    c.MediaAno = 1;
    c.NotaProvaFinalAno = 2;
    c.MediaFreqAno = 3;
    c.DiasLetivosAno = 4;

    CarregaParametrosAno(banco.nomeConexao(), true);
    // The Media of 5 is not the school record's 6, so this result is not a plain copy of that
    // record.
    QCOMPARE(limiares(), QStringLiteral("5/5/75/200"));
}

void TesteParametrosAno::botoesDeAno()
{
    BancoTeste banco;
    empresaComDatas(banco);
    QVERIFY(banco.exec(QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos) "
                                      "values (2022, 7.0, 6.0, 70, 180)")));
    const QString con = banco.nomeConexao();
    Contexto().AnoBase = 2021;

    // ">>" twice from 2021.
    int mostrado = AnoSeguinte(con, 2021);
    QCOMPARE(mostrado, 2022);
    QCOMPARE(limiares(), QStringLiteral("7/6/70/180"));
    mostrado = AnoSeguinte(con, mostrado);
    QCOMPARE(mostrado, 2023);
    QCOMPARE(Contexto().AnoBase, 2023);
    QCOMPARE(banco.valor(QStringLiteral("select Ano from tempresa")).toInt(), 2023);
    // The new 2023 row takes its thresholds from the school record, not from the 7/6/70/180 of
    // 2022.
    QCOMPARE(limiares(), QStringLiteral("6/5/75/200"));
    // A row made by the year buttons has no period dates.
    QCOMPARE(datasDoAno(banco, 2023), QString());

    // A print window moved the working year; "<<" starts from the year shown.
    Contexto().AnoBase = 1999;
    // 2023 - 1 gives 2022; counting from AnoBase would give 1998.
    mostrado = AnoAnterior(con, mostrado);
    QCOMPARE(mostrado, 2022);
    QCOMPARE(Contexto().AnoBase, 2022);
    QCOMPARE(banco.valor(QStringLiteral("select Ano from tempresa")).toInt(), 2022);
    QCOMPARE(limiares(), QStringLiteral("7/6/70/180"));
    // No row was left behind for 2021, 1999 or 1998.
    QCOMPARE(banco.valor(QStringLiteral("select group_concat(Ano order by Ano) from tanounidade")).toString(),
             QStringLiteral("2022,2023"));
}

QTEST_MAIN(TesteParametrosAno)
#include "tst_parametrosano.moc"
