#include "Banco.h"
#include "BancoTeste.h"
#include "Dataset.h"
#include "Transacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QTest>

// The transaction guard and the helpers beside it, on the real server.
class TesteTransacao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_banco->esvaziaTabelas(); }
    void cleanup() { QVERIFY(!Transacao::aberta(m_con)); }
    void desfazSemCommit();
    void pontoDeSalvamentoDentroDeOutra();
    void dentroDaTransacaoDaEdicao();
    void edicaoEExclusaoDentroDaGuarda();
    void leituraEmLotes();
    void valorMudou_data();
    void valorMudou();

private:
    int motoristas(const QString &onde = QString()) const;
    bool insere(const QSqlDatabase &db, const QString &codigo) const;
    std::unique_ptr<BancoTeste> m_banco;
    QString m_con;   // the program's connection; m_banco's own reads as another workstation
};

void TesteTransacao::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_con = QStringLiteral("programa_") + m_banco->nome();
    m_banco->outraConexao(m_con);
}

void TesteTransacao::cleanupTestCase()
{
    Conexao::fechaCompanheiras(m_con);
    QSqlDatabase::removeDatabase(m_con);
    m_banco.reset();
}

int TesteTransacao::motoristas(const QString &onde) const
{
    return m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tmotoristas") + (onde.isEmpty() ? QString() : u' ' + onde))
        .toInt();
}

bool TesteTransacao::insere(const QSqlDatabase &db, const QString &codigo) const
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO tmotoristas (Codigo, Nome) VALUES (?, 'NOME')"));
    q.addBindValue(codigo);
    return q.exec();
}

void TesteTransacao::desfazSemCommit()
{
    {
        Transacao t(m_con);
        QVERIFY(t.ok());
        QVERIFY(!t.aninhada());
        QVERIFY(Transacao::aberta(m_con));
        QVERIFY(insere(t.db(), QStringLiteral("000001")));
        QCOMPARE(motoristas(), 0);   // not seen by others before the commit
    }
    QVERIFY(!Transacao::aberta(m_con));
    QCOMPARE(motoristas(), 0);   // left without commit: undone

    Transacao t(m_con);
    QVERIFY(insere(t.db(), QStringLiteral("000002")));
    QVERIFY(t.commit());
    QCOMPARE(motoristas(), 1);
    QVERIFY(t.commit());   // a second commit changes nothing

    // a statement that fails inside leaves the guard's rollback to the caller
    Transacao falha(m_con);
    QVERIFY(insere(falha.db(), QStringLiteral("000003")));
    QVERIFY(!insere(falha.db(), QStringLiteral("000002")));
    falha.rollback();
    QVERIFY(!falha.commit());
    QCOMPARE(motoristas(), 1);

    // a connection that does not exist
    Transacao nenhuma(QStringLiteral("nao_existe"));
    QVERIFY(!nenhuma.ok());
    QVERIFY(!nenhuma.erro().isEmpty());
    QVERIFY(!nenhuma.commit());
}

void TesteTransacao::pontoDeSalvamentoDentroDeOutra()
{
    {
        Transacao fora(m_con);
        QVERIFY(insere(fora.db(), QStringLiteral("000001")));
        {
            Transacao dentro(m_con);
            QVERIFY(dentro.ok());
            QVERIFY(dentro.aninhada());
            QVERIFY(insere(dentro.db(), QStringLiteral("000002")));
        }   // only the inner part is undone
        {
            Transacao dentro(m_con);
            QVERIFY(insere(dentro.db(), QStringLiteral("000003")));
            QVERIFY(dentro.commit());
        }
        QCOMPARE(motoristas(), 0);
        QVERIFY(fora.commit());
    }
    QCOMPARE(motoristas(), 2);
    QCOMPARE(motoristas(QStringLiteral("WHERE Codigo = '000002'")), 0);

    // the outer one undone first: the inner one's work goes with it, and its commit says so
    Transacao fora(m_con);
    Transacao dentro(m_con);
    QVERIFY(insere(dentro.db(), QStringLiteral("000004")));
    fora.rollback();
    QVERIFY(!Transacao::aberta(m_con));
    QVERIFY(!dentro.commit());
    QVERIFY(!dentro.erro().isEmpty());
    QCOMPARE(motoristas(), 2);
}

// A record saved together with the rows that copy it: a guard on the edit's connection is a
// savepoint of the edit's own transaction; the Post commits both, a failed Post undoes the copy.
void TesteTransacao::dentroDaTransacaoDaEdicao()
{
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tmotoristas (Codigo, Nome) VALUES ('000001','ANA')")));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO ttransporte (Data, Placa, RotaTransporte, Motorista) VALUES ('2024-03-01','AAA1111','ROTA','000001')")));
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    QVERIFY(t.Open());
    QVERIFY(t.Edit());
    QVERIFY(t.dbGravacao().connectionName() != m_con);   // the edit's own connection
    QVERIFY(!Transacao::aberta(m_con));   // the shared connection stays free

    auto copia = [](const QSqlDatabase &db, const QString &placa) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE ttransporte SET Placa = ? WHERE Motorista = '000001'"));
        q.addBindValue(placa);
        return q.exec();
    };
    {
        Transacao g(t.dbGravacao());
        QVERIFY(g.ok());
        QVERIFY(g.aninhada());
        QVERIFY(copia(g.db(), QStringLiteral("BBB2222")));
        t.FieldByName(QStringLiteral("Nome")).setAsString(QString(80, u'X'));   // the server refuses it
        QVERIFY(!t.Post());
    }
    QCOMPARE(t.State(), Dataset::Editando);
    {
        Transacao g(t.dbGravacao());
        QVERIFY(g.aninhada());
        QVERIFY(copia(g.db(), QStringLiteral("CCC3333")));
        t.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("BIA"));
        QVERIFY(t.Post());
        QVERIFY(g.commit());   // already committed by the Post
    }
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas")).toString(), QStringLiteral("BIA"));
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Placa FROM ttransporte")).toString(), QStringLiteral("CCC3333"));

    // a cancelled edit undoes what a guard of it wrote
    QVERIFY(t.Edit());
    {
        Transacao g(t.dbGravacao());
        QVERIFY(copia(g.db(), QStringLiteral("DDD4444")));
        t.Cancel();
        QVERIFY(!g.commit());
    }
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Placa FROM ttransporte")).toString(), QStringLiteral("CCC3333"));
}

// Inside a guard of the shared connection a dataset's lock and write belong to the change.
void TesteTransacao::edicaoEExclusaoDentroDaGuarda()
{
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tmotoristas (Codigo, Nome) VALUES ('000001','ANA'),('000002','BIA')")));
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    t.defineOrdem(QStringLiteral("Codigo"));
    QVERIFY(t.Open());
    {
        Transacao g(m_con);
        QVERIFY(t.Delete());
        QVERIFY(t.Edit());
        QCOMPARE(t.dbGravacao().connectionName(), m_con);   // locked inside the change
        t.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("OUTRA"));
        QVERIFY(t.Post());
        QVERIFY(insere(g.db(), QStringLiteral("000003")));
        QCOMPARE(motoristas(), 2);   // nothing of it seen before the commit
    }
    QCOMPARE(motoristas(), 2);
    QCOMPARE(motoristas(QStringLiteral("WHERE Nome IN ('ANA', 'BIA')")), 2);
    t.Refresh();
    {
        Transacao g(m_con);
        QVERIFY(t.Delete());
        QVERIFY(g.commit());
    }
    QCOMPARE(motoristas(), 1);
}

void TesteTransacao::leituraEmLotes()
{
    QStringList valores;
    for (int i = 1; i <= 1201; ++i)
        valores << QStringLiteral("('%1','NOME %2')").arg(i, 6, 10, QLatin1Char('0')).arg(i % 7);
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tmotoristas (Codigo, Nome) VALUES ") + valores.join(u',')));
    QVariantList codigos;
    for (int i = 1; i <= 1300; ++i)   // 99 of them not in the table
        codigos << QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    QStringList achados;
    QString erro;
    // a fixed value before the list and one after it
    QVERIFY(LeEmLotes(QSqlDatabase::database(m_con),
                      QStringLiteral("SELECT Codigo FROM tmotoristas WHERE Nome <> ? AND Codigo IN ({lista}) AND Nome <> ?"),
                      codigos, [&](const QSqlQuery &q) { achados << q.value(0).toString(); },
                      {QStringLiteral("NOME 0"), QStringLiteral("NOME 1")}, &erro));
    QVERIFY(erro.isEmpty());
    int esperados = 0;
    for (int i = 1; i <= 1201; ++i)
        esperados += (i % 7 != 0 && i % 7 != 1);
    QCOMPARE(achados.size(), esperados);
    QCOMPARE(QSet<QString>(achados.cbegin(), achados.cend()).size(), esperados);

    // nothing runs for an empty list; a statement that fails says why
    QVERIFY(LeEmLotes(QSqlDatabase::database(m_con), QStringLiteral("SELECT x FROM nao_existe WHERE y IN ({lista})"), {},
                      [](const QSqlQuery &) {}));
    QVERIFY(!LeEmLotes(QSqlDatabase::database(m_con), QStringLiteral("SELECT x FROM nao_existe WHERE y IN ({lista})"),
                       {1}, [](const QSqlQuery &) {}, {}, &erro));
    QVERIFY2(erro.contains(QStringLiteral("nao_existe")), qPrintable(erro));
}

void TesteTransacao::valorMudou_data()
{
    QTest::addColumn<QVariant>("antes");
    QTest::addColumn<QVariant>("depois");
    QTest::addColumn<bool>("mudou");
    QTest::newRow("nulo e texto vazio") << QVariant() << QVariant(QString()) << false;
    QTest::newRow("nulo e brancos") << QVariant(QMetaType::fromType<QString>()) << QVariant(QStringLiteral("  ")) << false;
    QTest::newRow("nulo e texto") << QVariant() << QVariant(QStringLiteral("A")) << true;
    QTest::newRow("texto e vazio") << QVariant(QStringLiteral("A")) << QVariant(QString()) << true;
    QTest::newRow("maiúsculas contam") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("A")) << true;
    QTest::newRow("código com zeros") << QVariant(QStringLiteral("000042")) << QVariant(QStringLiteral("42")) << true;
    QTest::newRow("número lido e digitado") << QVariant(5.0) << QVariant(QStringLiteral("5")) << false;
    QTest::newRow("número diferente") << QVariant(5.5) << QVariant(QStringLiteral("5.4")) << true;
    QTest::newRow("inteiro e real") << QVariant(7) << QVariant(7.0) << false;
    QTest::newRow("soma de reais") << QVariant(0.1 + 0.2) << QVariant(0.3) << false;
    QTest::newRow("data igual") << QVariant(QDate(2024, 3, 1)) << QVariant(QDate(2024, 3, 1)) << false;
    QTest::newRow("data diferente") << QVariant(QDate(2024, 3, 1)) << QVariant(QDate(2024, 3, 2)) << true;
    QTest::newRow("bytes") << QVariant(QByteArray("\x01\x02", 2)) << QVariant(QByteArray("\x01\x03", 2)) << true;
    QTest::newRow("bytes iguais") << QVariant(QByteArray("\x01\x02", 2)) << QVariant(QByteArray("\x01\x02", 2)) << false;
}

void TesteTransacao::valorMudou()
{
    QFETCH(QVariant, antes);
    QFETCH(QVariant, depois);
    QFETCH(bool, mudou);
    QCOMPARE(ValorMudou(antes, depois), mudou);
    QCOMPARE(ValorMudou(depois, antes), mudou);
}

QTEST_MAIN(TesteTransacao)
#include "tst_transacao.moc"
