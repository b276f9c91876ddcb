// A server that restarts under a running program: the next statement reconnects once and the
// program says so; a list opened while the server is down shows why; a change inside an open
// transaction is never run again on a new connection; the end of a session is written when the
// server is back, or at the next login.
#include "BancoTeste.h"
#include "Banco.h"
#include "Conexao.h"
#include "Dataset.h"
#include "Mensagens.h"
#include "Principal.h"
#include "SessaoAberta.h"
#include "Transacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QTest>

namespace {
const QString kConexao = QStringLiteral("reconexao");
const QString kBanco = QStringLiteral("reconexao");
} // namespace

class TesteReconexao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void leituraEAlteracaoAposReinicio();
    void listaComServidorParadoMostraOErro();
    void tabelaSemServidorLembraAFalha();
    void transacaoAbertaNaoERepetida();
    void saidaGravadaNaVoltaOuNoProximoLogin();
    void programaMostraAsMensagens();

private:
    bool reinicia();
    QVariant valor(const QString &sql);

    std::unique_ptr<ServidorPrivado> m_servidor;
    std::unique_ptr<PastaProgramaTeste> m_programa;
    int m_avisos = 0;
};

void TesteReconexao::initTestCase()
{
    m_servidor = std::make_unique<ServidorPrivado>(QStringLiteral("127.0.0.3"));
    QVERIFY(m_servidor->inicia());
    QVERIFY(m_servidor->exec(QStringLiteral("CREATE DATABASE ") + kBanco));
    QVERIFY(m_servidor->exec(QStringLiteral("CREATE TABLE reconexao.tlinha (codigo INT PRIMARY KEY, nome VARCHAR(40))")));
    QVERIFY(m_servidor->exec(QStringLiteral("INSERT INTO reconexao.tlinha VALUES (1, 'Ana'), (2, 'Conceição')")));
    QVERIFY(m_servidor->exec(QStringLiteral(
        "CREATE TABLE reconexao.tsenha (Codigo VARCHAR(10), Usuario VARCHAR(30), Conectado CHAR(1), DataLogado DATE, "
        "HoraLogado VARCHAR(5), UData_I DATE, UHora_I VARCHAR(5), UData_F DATE, UHora_F VARCHAR(5))")));
    m_programa = std::make_unique<PastaProgramaTeste>();

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kConexao);
    Conexao::configura(db, m_servidor->parametrosRoot(kBanco));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    Conexao::defineAvisoReconexao([this](const QString &conexao) {
        if (conexao == kConexao)
            ++m_avisos;
    });
}

void TesteReconexao::init()
{
    QVERIFY(m_servidor->exec(QStringLiteral("UPDATE reconexao.tlinha SET nome = IF(codigo = 1, 'Ana', 'Conceição')")));
    m_avisos = 0;
}

void TesteReconexao::cleanupTestCase()
{
    Conexao::defineAvisoReconexao({});
    Dataset::defineAvisoFalhaAbertura({});
    QSqlDatabase::database(kConexao, false).close();
    QSqlDatabase::removeDatabase(kConexao);
    m_servidor.reset();
    m_programa.reset();
}

bool TesteReconexao::reinicia()
{
    m_servidor->para();
    return m_servidor->inicia();
}

QVariant TesteReconexao::valor(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(kConexao, false));
    if (!ExecutaReconectando(q, sql) || !q.next())
        return {};
    return q.value(0);
}

void TesteReconexao::leituraEAlteracaoAposReinicio()
{
    // a list read through the dataset layer
    QVERIFY(reinicia());
    ConsultaSql c(kConexao, QStringLiteral("select codigo, nome from tlinha order by codigo"));
    QVERIFY2(c.Open(), qPrintable(c.UltimoErro()));
    QCOMPARE(c.RecordCount(), 2);
    c.Last();
    QCOMPARE(c.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Conceição"));
    QCOMPARE(m_avisos, 1);

    // a change: the statement that found the connection gone had not reached the server
    QVERIFY(reinicia());
    ConsultaSql u(kConexao, QStringLiteral("update tlinha set nome = :nome where codigo = 1"));
    u.ParamByName(QStringLiteral("nome")).setValue(QStringLiteral("Ana Maria"));
    QVERIFY2(u.ExecSQL(), qPrintable(u.UltimoErro()));
    QCOMPARE(u.RowsAffected(), 1);
    QCOMPARE(m_avisos, 2);
    QCOMPARE(valor(QStringLiteral("select nome from tlinha where codigo = 1")).toString(), QStringLiteral("Ana Maria"));
    // the connection made again is prepared as every connection of the program
    QCOMPARE(valor(QStringLiteral("select @@session.innodb_lock_wait_timeout")).toInt(), Conexao::EsperaTravaSegundos);
    QCOMPARE(m_avisos, 2);
}

void TesteReconexao::listaComServidorParadoMostraOErro()
{
    QStringList mostrados;
    Dataset::defineAvisoFalhaAbertura([&mostrados](const QString &m) { mostrados << m; });
    m_servidor->para();
    ConsultaSql c(kConexao, QStringLiteral("select codigo, nome from tlinha"));
    const bool abriu = c.Open();
    QVERIFY(m_servidor->inicia());
    Dataset::defineAvisoFalhaAbertura({});

    QVERIFY(!abriu);
    QVERIFY(!c.Active());
    QCOMPARE(mostrados.size(), 1);
    QVERIFY2(mostrados.first().startsWith(QStringLiteral("Sem conexão com o servidor de banco de dados")),
             qPrintable(mostrados.first()));
    QCOMPARE(c.UltimoErro(), mostrados.first());
    QCOMPARE(m_avisos, 0);

    // the server is back: the same list opens with its rows
    QVERIFY2(c.Open(), qPrintable(c.UltimoErro()));
    QCOMPARE(c.RecordCount(), 2);
    QCOMPARE(m_avisos, 1);
}

// A register whose table opens (its columns known) but whose rows cannot be read: the message
// is shown once, where a failed open is, and the view's later questions do not go back to the
// server until the table is opened again.
void TesteReconexao::tabelaSemServidorLembraAFalha()
{
    Tabela t(kConexao, QStringLiteral("tlinha"));
    QVERIFY2(t.Open(), qPrintable(t.UltimoErro()));
    QCOMPARE(t.RecordCount(), 2);
    t.Close();

    QStringList mostrados;
    Dataset::defineAvisoFalhaAbertura([&mostrados](const QString &m) { mostrados << m; });
    m_servidor->para();
    QVERIFY(t.Open());
    QCOMPARE(t.RecordCount(), 0);
    QVERIFY(t.Eof());
    QCoreApplication::processEvents();
    QCOMPARE(mostrados.size(), 1);
    QVERIFY2(mostrados.first().startsWith(QStringLiteral("Sem conexão com o servidor de banco de dados")),
             qPrintable(mostrados.first()));
    QCOMPARE(t.UltimoErro(), mostrados.first());

    // the server is back: the open table still holds nothing read and says nothing again
    QVERIFY(m_servidor->inicia());
    QCOMPARE(t.RecordCount(), 0);
    QVERIFY(t.FieldByName(QStringLiteral("nome")).AsString().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(mostrados.size(), 1);
    Dataset::defineAvisoFalhaAbertura({});

    // opened again, it reads its rows
    t.Close();
    QVERIFY2(t.Open(), qPrintable(t.UltimoErro()));
    QCOMPARE(t.RecordCount(), 2);
    QCOMPARE(t.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Ana"));
}

void TesteReconexao::transacaoAbertaNaoERepetida()
{
    {
        Transacao t(kConexao);
        QVERIFY2(t.ok(), qPrintable(t.erro()));
        QSqlQuery q(t.db());
        QVERIFY(ExecutaReconectando(q, QStringLiteral("update tlinha set nome = 'antes' where codigo = 1")));
        QVERIFY(reinicia());
        // the first half of the change died with the connection: the second never runs alone
        QSqlQuery q2(t.db());
        QVERIFY(!ExecutaReconectando(q2, QStringLiteral("update tlinha set nome = 'depois' where codigo = 2")));
        QVERIFY(Conexao::conexaoPerdida(q2.lastError()));
        QVERIFY(MensagemBanco(q2.lastError()).contains(QStringLiteral("conexão com o servidor")));
        QVERIFY(!t.commit());
        QCOMPARE(m_avisos, 0);
    }
    // outside the transaction the next statement reconnects, and nothing of the change is there
    QCOMPARE(valor(QStringLiteral("select group_concat(nome order by codigo) from tlinha")).toString(),
             QStringLiteral("Ana,Conceição"));
    QCOMPARE(m_avisos, 1);
}

void TesteReconexao::saidaGravadaNaVoltaOuNoProximoLogin()
{
    QSqlDatabase db = QSqlDatabase::database(kConexao, false);
    QVERIFY(m_servidor->exec(QStringLiteral("DELETE FROM reconexao.tsenha")));
    QVERIFY(m_servidor->exec(QStringLiteral(
        "INSERT INTO reconexao.tsenha (Codigo, Usuario, Conectado, DataLogado, HoraLogado) VALUES "
        "('1', 'SECRETARIA', 'S', '2026-12-10', '08:00'), ('2', 'DIRETOR', 'S', '2026-12-11', '07:30')")));
    const QString estado = QStringLiteral(
        "select concat_ws('|', Conectado, ifnull(DataLogado, '-'), UData_I, UHora_I, UData_F, UHora_F) "
        "from tsenha where Usuario = '%1'");

    // the program closes after the server restarted: the end is written on a new connection
    SessaoAberta::marca(db, QStringLiteral("SECRETARIA"), QStringLiteral("1"));
    QVERIFY(reinicia());
    const QDateTime fim(QDate(2026, 12, 10), QTime(11, 45));
    QVERIFY(SessaoAberta::registraSaida(db, QStringLiteral("SECRETARIA"), QStringLiteral("1"), fim));
    SessaoAberta::desmarca(db);
    QCOMPARE(valor(estado.arg(QStringLiteral("SECRETARIA"))).toString(),
             QStringLiteral("N|-|2026-12-10|08:00|2026-12-10|11:45"));
    QVERIFY(SessaoAberta::encerraPendente(db));   // nothing left to end

    // the program falls while the server is down: the next login ends the session at the
    // last moment this workstation saw it alive
    SessaoAberta::marca(db, QStringLiteral("DIRETOR"), QStringLiteral("2"));
    SessaoAberta::confirma(db);
    const QDateTime visto = QDateTime::currentDateTime();
    m_servidor->para();
    QString erro;
    QVERIFY(!SessaoAberta::registraSaida(db, QStringLiteral("DIRETOR"), QStringLiteral("2"), visto, &erro));
    QVERIFY2(erro.startsWith(QStringLiteral("Sem conexão")), qPrintable(erro));
    QVERIFY(!SessaoAberta::encerraPendente(db));   // still down: kept for later
    QVERIFY(m_servidor->inicia());
    QVERIFY(SessaoAberta::encerraPendente(db));
    const QStringList campos = valor(estado.arg(QStringLiteral("DIRETOR"))).toString().split(u'|');
    QCOMPARE(campos.mid(0, 4), (QStringList{QStringLiteral("N"), QStringLiteral("-"), QStringLiteral("2026-12-11"),
                                            QStringLiteral("07:30")}));
    const QDateTime escrito = QDateTime(QDate::fromString(campos.value(4), Qt::ISODate),
                                        QTime::fromString(campos.value(5), QStringLiteral("hh:mm")));
    QVERIFY2(qAbs(escrito.secsTo(visto)) <= 60, qPrintable(campos.join(u'|')));
    // the mark is gone: a second login writes nothing
    QVERIFY(m_servidor->exec(QStringLiteral("UPDATE reconexao.tsenha SET Conectado = 'S' WHERE Usuario = 'DIRETOR'")));
    QVERIFY(SessaoAberta::encerraPendente(db));
    QCOMPARE(valor(QStringLiteral("select Conectado from tsenha where Usuario = 'DIRETOR'")).toString(),
             QStringLiteral("S"));
}

void TesteReconexao::programaMostraAsMensagens()
{
    Mensagens::Gravador g;
    InstalaAvisosBanco();
    m_servidor->para();
    ConsultaSql c(kConexao, QStringLiteral("select codigo from tlinha"));
    QVERIFY(!c.Open());
    QVERIFY(m_servidor->inicia());
    QCOMPARE(g.tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Erro});
    QVERIFY(g.ultimo().startsWith(QStringLiteral("Sem conexão com o servidor de banco de dados")));

    // the user acts again once the wait after the failed attempt is over: the list opens on a
    // connection made again, and the user is told once, after the statement
    g.limpa();
    QTest::qWait(Conexao::esperaAposFalhas(1) * 1000 + 100);
    Conexao::novaAcao();
    QVERIFY(c.Open());
    ConsultaSql d(kConexao, QStringLiteral("select nome from tlinha"));
    QVERIFY(d.Open());
    QVERIFY(g.textos().isEmpty());
    QTRY_COMPARE(g.textos(), QStringList{QString::fromUtf8(Conexao::TextoReconexao)});
    QCOMPARE(g.tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Informacao});

    Dataset::defineAvisoFalhaAbertura({});
    Conexao::defineAvisoReconexao([this](const QString &conexao) {
        if (conexao == kConexao)
            ++m_avisos;
    });
}

QTEST_MAIN(TesteReconexao)
#include "tst_reconexao.moc"
