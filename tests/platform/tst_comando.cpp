// The statement helper and the rows reader on the real server: values by name, the first
// failure kept as the user reads it, a text prepared once, the school row, and a server that
// restarts between two statements.
#include "Banco.h"
#include "BancoTeste.h"
#include "Comando.h"
#include "Conexao.h"
#include "ListaImpressa.h"
#include "Transacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QTest>

namespace {
const QString kReinicio = QStringLiteral("comando_reinicio");
} // namespace

class TesteComando : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void valoresPorNome();
    void primeiraFalhaFica();
    void textoPreparadoUmaVez();
    void escolaDaEmpresa();
    void servidorReiniciadoEntreDoisComandos();
    void reconexaoFeitaPorOutraLeitura();
    void curingasDigitadosAchadosComoEscritos_data();
    void curingasDigitadosAchadosComoEscritos();
    void emojiNomeiaOCampo_data();
    void emojiNomeiaOCampo();
    void valorQueNaoCabeNomeiaOCampo_data();
    void valorQueNaoCabeNomeiaOCampo();

private:
    int preparacoes() const;
    bool reinicia();

    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<ServidorPrivado> m_servidor;
    int m_avisos = 0;
};

void TesteComando::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(m_banco->exec(QStringLiteral("CREATE TABLE tcomando (codigo INT PRIMARY KEY, nome VARCHAR(12) UNIQUE, "
                                         "nota DECIMAL(5,2), data DATE)")));

    m_servidor = std::make_unique<ServidorPrivado>(QStringLiteral("127.0.0.4"));
    QVERIFY(m_servidor->inicia());
    QVERIFY(m_servidor->exec(QStringLiteral("CREATE DATABASE reinicio")));
    QVERIFY(
        m_servidor->exec(QStringLiteral("CREATE TABLE reinicio.tlinha (codigo INT PRIMARY KEY, nome VARCHAR(40))")));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kReinicio);
    Conexao::configura(db, m_servidor->parametrosRoot(QStringLiteral("reinicio")));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    Conexao::defineAvisoReconexao([this](const QString &conexao) {
        if (conexao == kReinicio)
            ++m_avisos;
    });
}

void TesteComando::cleanupTestCase()
{
    Conexao::defineAvisoReconexao({});
    QSqlDatabase::database(kReinicio, false).close();
    QSqlDatabase::removeDatabase(kReinicio);
    m_servidor.reset();
    m_banco.reset();
}

void TesteComando::init()
{
    QVERIFY(m_banco->exec(QStringLiteral("DELETE FROM tcomando")));
    QVERIFY(m_servidor->exec(QStringLiteral("DELETE FROM reinicio.tlinha")));
    QVERIFY(m_servidor->exec(QStringLiteral("INSERT INTO reinicio.tlinha VALUES (1, 'Ana'), (2, 'Conceição')")));
    m_avisos = 0;
}

// Statements the server prepared on the test's connection so far.
int TesteComando::preparacoes() const
{
    QSqlQuery q(m_banco->db());
    if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'")) || !q.next())
        return -1;
    return q.value(1).toInt();
}

bool TesteComando::reinicia()
{
    m_servidor->para();
    return m_servidor->inicia();
}

void TesteComando::valoresPorNome()
{
    Comando c(m_banco->db());
    const QString insere =
        QStringLiteral("insert into tcomando (codigo, nome, nota, data) values (:codigo, :nome, :nota, :data)");
    // the name with or without its colon; a value with a quote and a colon stays a value
    QVERIFY2(c.executa(insere, {{QStringLiteral("codigo"), 1},
                                {QStringLiteral(":nome"), QStringLiteral("O'Neil :nota")},
                                {QStringLiteral("nota"), QStringLiteral("7.5")},
                                {QStringLiteral("data"), QDate(2024, 2, 29)}}),
             qPrintable(c.erro()));
    QCOMPARE(c.afetadas(), 1);
    QVERIFY(c.executa(insere, {{QStringLiteral("codigo"), 2},
                               {QStringLiteral("nome"), QStringLiteral("Conceição")},
                               {QStringLiteral("nota"), QVariant(QMetaType::fromType<double>())},
                               {QStringLiteral("data"), QVariant(QMetaType::fromType<QDate>())}}));
    QVERIFY(c.executa(insere, {{QStringLiteral("codigo"), 3},
                               {QStringLiteral("nome"), QStringLiteral("Bia")},
                               {QStringLiteral("nota"), 10},
                               {QStringLiteral("data"), QDate(2024, 3, 1)}}));
    QVERIFY(c.ok());

    // a name that stands twice; rows by column name; decimals exact, dates as dates, nulls as nulls
    QString erro;
    const QList<QVariantMap> r = linhas(
        m_banco->db(),
        QStringLiteral("select codigo, nome, nota, data as quando from tcomando where codigo >= :min or nome = :min "
                       "order by codigo"),
        {{QStringLiteral("min"), 2}}, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[0].keys(), (QStringList{"codigo", "nome", "nota", "quando"}));
    QCOMPARE(r[0].value(QStringLiteral("nome")).toString(), QStringLiteral("Conceição"));
    QVERIFY(r[0].value(QStringLiteral("nota")).isNull());
    QVERIFY(r[0].value(QStringLiteral("quando")).isNull());
    QCOMPARE(r[1].value(QStringLiteral("nota")).toString(), QStringLiteral("10.00"));
    QCOMPARE(r[1].value(QStringLiteral("quando")).toDate(), QDate(2024, 3, 1));

    // one row, and an IN list of named values
    QVERIFY(c.linha(QStringLiteral("select nome, nota from tcomando where codigo = :c"), {{QStringLiteral("c"), 1}}));
    QCOMPARE(c.valor(0).toString(), QStringLiteral("O'Neil :nota"));
    QCOMPARE(c.valor(QStringLiteral("nota")).toString(), QStringLiteral("7.50"));
    QVERIFY(!c.proxima());
    // read as the datasets read numbers
    Comando d(m_banco->db(), QSql::LowPrecisionDouble);
    QVERIFY(d.linha(QStringLiteral("select nota from tcomando where codigo = :c"), {{QStringLiteral("c"), 1}}));
    QCOMPARE(d.valor(0).typeId(), QMetaType::Double);
    QCOMPARE(d.valor(0).toDouble(), 7.5);
    Valores v{{QStringLiteral("ano"), 2024}};
    const QString sql = QStringLiteral("select codigo from tcomando where year(data) = :ano and codigo in (")
                        + ListaIn(QStringLiteral("c"), {1, 2, 3, 4}, v) + QStringLiteral(") order by codigo");
    QCOMPARE(v.size(), 5);
    QStringList achados;
    for (const QVariantMap &l : linhas(m_banco->db(), sql, v))
        achados << l.value(QStringLiteral("codigo")).toString();
    QCOMPARE(achados, (QStringList{"1", "3"}));
    // a statement that finds nothing is no failure
    QVERIFY(!c.linha(QStringLiteral("select nome from tcomando where codigo = :c"), {{QStringLiteral("c"), 99}}));
    QVERIFY(c.ok());
}

void TesteComando::primeiraFalhaFica()
{
    Comando c(m_banco->db());
    const QString insere = QStringLiteral("insert into tcomando (codigo, nome) values (:codigo, :nome)");
    QVERIFY(c.executa(insere, {{QStringLiteral("codigo"), 1}, {QStringLiteral("nome"), QStringLiteral("Conceição")}}));
    // a repeated name: the server's message as the user reads it, accents and all
    QVERIFY(!c.executa(insere, {{QStringLiteral("codigo"), 2}, {QStringLiteral("nome"), QStringLiteral("Conceição")}}));
    QVERIFY(!c.ok());
    const QString primeira = c.erro();
    QVERIFY2(primeira.contains(QStringLiteral("Duplicate entry 'Conceição'")), qPrintable(primeira));
    // later failures and refusals keep the first; a statement that works still runs
    QVERIFY(!c.executa(QStringLiteral("select nada from tabela_que_nao_existe")));
    QVERIFY(!c.recusa(QStringLiteral("outra")));
    QVERIFY(c.executa(insere, {{QStringLiteral("codigo"), 3}, {QStringLiteral("nome"), QStringLiteral("Bia")}}));
    QCOMPARE(c.erro(), primeira);
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from tcomando")).toInt(), 2);
    // the next piece of work on the same statements starts clean
    c.limpaErro();
    QVERIFY(c.ok());
    QVERIFY(!c.executa(insere, {{QStringLiteral("codigo"), 3}, {QStringLiteral("nome"), QStringLiteral("Outro")}}));
    QVERIFY2(c.erro().contains(QStringLiteral("Duplicate entry '3'")), qPrintable(c.erro()));

    // a refusal of the caller's own is the first failure of a fresh piece of work
    Comando d(m_banco->db());
    QVERIFY(!d.recusa(QStringLiteral("Aluno já matriculado.")));
    QVERIFY(!d.executa(QStringLiteral("select nada from tabela_que_nao_existe")));
    QCOMPARE(d.erro(), QStringLiteral("Aluno já matriculado."));

    // the rows reader: no rows and the message, or the rows and the message left alone
    QString erro = QStringLiteral("antes");
    QVERIFY(!linhas(m_banco->db(), QStringLiteral("select codigo from tcomando")).isEmpty());
    QCOMPARE(linhas(m_banco->db(), QStringLiteral("select codigo from tcomando"), {}, &erro).size(), 2);
    QCOMPARE(erro, QStringLiteral("antes"));
    QVERIFY(linhas(m_banco->db(), QStringLiteral("select nada from tabela_que_nao_existe"), {}, &erro).isEmpty());
    QVERIFY2(erro.contains(QStringLiteral("tabela_que_nao_existe")), qPrintable(erro));
}

void TesteComando::textoPreparadoUmaVez()
{
    const int antes = preparacoes();
    QVERIFY(antes >= 0);
    {
        Comando c(m_banco->db());
        const QString insere = QStringLiteral("insert into tcomando (codigo, nome) values (:codigo, :nome)");
        const QString conta = QStringLiteral("select count(*) from tcomando where codigo <= :ate");
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(c.executa(insere, {{QStringLiteral("codigo"), i}, {QStringLiteral("nome"), QString::number(i)}}));
            QVERIFY(c.linha(conta, {{QStringLiteral("ate"), i}}));
            QCOMPARE(c.valor(0).toInt(), i); // each run with its own values
        }
        QVERIFY(c.ok());
    }
    QCOMPARE(preparacoes() - antes, 2);
}

void TesteComando::escolaDaEmpresa()
{
    QVERIFY(m_banco->exec(QStringLiteral(
        "update tempresa set Empresa = 'Escola Municipal São José', Cabecalho1 = 'Prefeitura', Cabecalho3 = 'Linha 3', "
        "Secretario = 'Maria da Glória', inep = '12345678', logo = x'89504E47', logodireita = null")));
    QString erro;
    const ListaImpressa::Escola e = ListaImpressa::escola(m_banco->db(), &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(e.Empresa, QStringLiteral("Escola Municipal São José"));
    QCOMPARE(e.Cabecalho1, QStringLiteral("Prefeitura"));
    QCOMPARE(e.Cabecalho3, QStringLiteral("Linha 3"));
    QCOMPARE(e.logo, QByteArray::fromHex("89504E47"));
    QVERIFY(e.logodireita.isEmpty());
    QCOMPARE(e.valor(QStringLiteral("Secretario")).toString(), QStringLiteral("Maria da Glória"));
    QCOMPARE(e.valor(QStringLiteral("inep")).toString(), QStringLiteral("12345678"));

    // a database without the school record: empty, and why
    const ListaImpressa::Escola nenhuma = ListaImpressa::escola(QSqlDatabase::database(kReinicio, false), &erro);
    QVERIFY(nenhuma.Empresa.isEmpty());
    QVERIFY(nenhuma.linha.isEmpty());
    QVERIFY2(erro.contains(QStringLiteral("tempresa")), qPrintable(erro));
}

void TesteComando::servidorReiniciadoEntreDoisComandos()
{
    const QSqlDatabase db = QSqlDatabase::database(kReinicio, false);
    Comando c(db);
    const QString nome = QStringLiteral("select nome from tlinha where codigo = :codigo");
    const QString troca = QStringLiteral("update tlinha set nome = :nome where codigo = :codigo");
    QVERIFY(c.linha(nome, {{QStringLiteral("codigo"), 1}}));
    QCOMPARE(c.valor(0).toString(), QStringLiteral("Ana"));
    QVERIFY(c.executa(troca, {{QStringLiteral("nome"), QStringLiteral("Ana Maria")}, {QStringLiteral("codigo"), 1}}));

    // a read prepared before the restart: reconnected once, and it runs
    QVERIFY(reinicia());
    QVERIFY2(c.linha(nome, {{QStringLiteral("codigo"), 2}}), qPrintable(c.erro()));
    QCOMPARE(c.valor(0).toString(), QStringLiteral("Conceição"));
    QCOMPARE(m_avisos, 1);
    QVERIFY(c.linha(nome, {{QStringLiteral("codigo"), 1}}));
    QCOMPARE(c.valor(0).toString(), QStringLiteral("Ana Maria"));
    QCOMPARE(m_avisos, 1);

    // a change prepared before the restart never reached the server: it runs on the new connection
    QVERIFY(reinicia());
    QVERIFY2(c.executa(troca, {{QStringLiteral("nome"), QStringLiteral("Ana Paula")}, {QStringLiteral("codigo"), 1}}),
             qPrintable(c.erro()));
    QCOMPARE(c.afetadas(), 1);
    QCOMPARE(m_avisos, 2);

    // the rows reader
    QVERIFY(reinicia());
    QString erro;
    const QList<QVariantMap> r = linhas(db, QStringLiteral("select nome from tlinha order by codigo"), {}, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[0].value(QStringLiteral("nome")).toString(), QStringLiteral("Ana Paula"));
    QCOMPARE(m_avisos, 3);
    QVERIFY(c.ok());

    // inside a transaction nothing is run again on a new connection
    {
        Transacao t(db);
        QVERIFY2(t.ok(), qPrintable(t.erro()));
        Comando w(t.db());
        QVERIFY(w.executa(troca, {{QStringLiteral("nome"), QStringLiteral("meio")}, {QStringLiteral("codigo"), 1}}));
        QVERIFY(reinicia());
        QVERIFY(!w.executa(troca, {{QStringLiteral("nome"), QStringLiteral("fim")}, {QStringLiteral("codigo"), 2}}));
        QVERIFY2(w.erro().contains(QStringLiteral("conexão com o servidor")), qPrintable(w.erro()));
        QVERIFY(!t.commit());
    }
    QCOMPARE(m_avisos, 3);
    QCOMPARE(
        linhas(db, QStringLiteral("select group_concat(nome order by codigo) as n from tlinha")).value(0).value("n"),
        QVariant(QStringLiteral("Ana Paula,Conceição")));
    QCOMPARE(m_avisos, 4);
}

void TesteComando::reconexaoFeitaPorOutraLeitura()
{
    QSqlDatabase db = QSqlDatabase::database(kReinicio, false);
    Comando c(db);
    const QString nome = QStringLiteral("select nome from tlinha where codigo = :codigo");
    QVERIFY(c.linha(nome, {{QStringLiteral("codigo"), 1}}));
    QVERIFY(reinicia());
    // another reader finds the connection gone and makes it again
    QSqlQuery q(db);
    QVERIFY(ExecutaReconectando(q, QStringLiteral("select 1")));
    QCOMPARE(m_avisos, 1);
    // the statement prepared on the old connection is prepared again, without a second reconnection
    QVERIFY2(c.linha(nome, {{QStringLiteral("codigo"), 2}}), qPrintable(c.erro()));
    QCOMPARE(c.valor(0).toString(), QStringLiteral("Conceição"));
    QCOMPARE(m_avisos, 1);
}

QTEST_GUILESS_MAIN(TesteComando)
// "\", "%" and "_" typed in a search are letters of the name, not wildcards of LIKE.
void TesteComando::curingasDigitadosAchadosComoEscritos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QList<int>>("achados");
    QTest::newRow("por cento") << QStringLiteral("50%") << QList<int>{1};
    QTest::newRow("sublinhado") << QStringLiteral("A_B") << QList<int>{3};
    QTest::newRow("barra") << QStringLiteral("A\\B") << QList<int>{4};
    QTest::newRow("barra dupla") << QStringLiteral("C\\\\D") << QList<int>{6};
    QTest::newRow("barra antes de por cento") << QStringLiteral("\\%") << QList<int>{7};
    QTest::newRow("letras comuns") << QStringLiteral("AXB") << QList<int>{2};
    QTest::newRow("vazio acha todos") << QString() << QList<int>{1, 2, 3, 4, 5, 6, 7};
}

void TesteComando::curingasDigitadosAchadosComoEscritos()
{
    QFETCH(QString, digitado);
    QFETCH(QList<int>, achados);
    QVERIFY(m_banco->exec(QStringLiteral(
        "INSERT INTO tcomando (codigo, nome) VALUES (1, 'DESC 50%'), (2, 'AXB'), (3, 'A_B'), (4, 'A\\\\B'), "
        "(5, '500 DESC'), (6, 'C\\\\\\\\D'), (7, 'X\\\\%Y')")));
    QString erro;
    const QList<QVariantMap> rs = linhas(m_banco->db(),
                                         QStringLiteral("select codigo from tcomando where nome like :nome order by codigo"),
                                         {{QStringLiteral("nome"), padraoContem(digitado)}}, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QList<int> codigos;
    for (const QVariantMap &r : rs)
        codigos << r.value(QStringLiteral("codigo")).toInt();
    QCOMPARE(codigos, achados);
}

// An emoji typed in a name, on a column of three-byte characters: compared in a WHERE or
// written, the message is Portuguese and names the column, and nothing is written.
void TesteComando::emojiNomeiaOCampo_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("campo");
    QTest::newRow("igual") << QStringLiteral("select codigo from tcomando where nome = :valor and codigo <> :exceto")
                           << QStringLiteral("nome");
    QTest::newRow("com função e tabela")
        << QStringLiteral("select codigo from tcomando t where upper(t.nome) = upper(:valor) and codigo <> :exceto")
        << QStringLiteral("nome");
    QTest::newRow("valor à esquerda")
        << QStringLiteral("select codigo from tcomando where :valor = nome and codigo <> :exceto") << QStringLiteral("nome");
    QTest::newRow("gravado") << QStringLiteral("insert into tcomando (codigo, nome) values (:exceto, :valor)")
                             << QStringLiteral("nome");
}

void TesteComando::emojiNomeiaOCampo()
{
    QFETCH(QString, sql);
    QFETCH(QString, campo);
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tcomando (codigo, nome) VALUES (1, 'ANA')")));
    Comando c(m_banco->db());
    QVERIFY(!c.executa(sql, {{QStringLiteral("valor"), QStringLiteral("JOÃO 😀")}, {QStringLiteral("exceto"), 9}}));
    QCOMPARE(c.erro(), QStringLiteral("O campo %1 não aceita um dos caracteres digitados (símbolos como emojis não "
                                      "podem ser gravados).")
                           .arg(campo));
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from tcomando")).toInt(), 1);
}

// A value the column cannot hold is refused with the column's name (and, for a text, how long
// it may be), also on a connection whose server mode would cut it without a word: each
// connection's session is made strict.
void TesteComando::valorQueNaoCabeNomeiaOCampo_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mensagem");
    const QString longo =
        QStringLiteral("O valor digitado no campo nome é maior que o tamanho do campo (até 12 caracteres).");
    QTest::newRow("inclusao") << QStringLiteral("insert into tcomando (codigo, nome) values (2, :texto)") << longo;
    QTest::newRow("inclusao entre crases")
        << QStringLiteral("INSERT INTO `tcomando` (codigo, nome) VALUES (2, :texto)") << longo;
    QTest::newRow("alteracao") << QStringLiteral("update tcomando set nome = :texto where codigo = 1") << longo;
    QTest::newRow("numero fora dos limites")
        << QStringLiteral("update tcomando set nota = :numero where codigo = 1")
        << QStringLiteral("O valor digitado no campo nota está fora dos limites do campo.");
}

void TesteComando::valorQueNaoCabeNomeiaOCampo()
{
    QFETCH(QString, sql);
    QFETCH(QString, mensagem);
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tcomando (codigo, nome, nota) VALUES (1, 'ANA', 5)")));
    const Valores valores{{QStringLiteral("texto"), QStringLiteral("MARIA DA CONCEIÇÃO")},
                          {QStringLiteral("numero"), 12345.5}};
    for (const bool modoLivre : {false, true}) {
        const QString nome = QStringLiteral("modo_livre");
        {
            QSqlDatabase db = m_banco->outraConexao(nome);
            if (modoLivre) {
                // a server that cuts values: the session settings make it refuse them again
                QVERIFY(QSqlQuery(db).exec(QStringLiteral("SET SESSION sql_mode = ''")));
                Conexao::preparaSessao(db, true);
            }
            Comando c(db);
            QVERIFY(!c.executa(sql, valores));
            QCOMPARE(c.erro(), mensagem);
        }
        QSqlDatabase::removeDatabase(nome);
        QCOMPARE(m_banco->valor(QStringLiteral("select concat_ws('/', count(*), max(nome), max(nota)) from tcomando"))
                     .toString(),
                 QStringLiteral("1/ANA/5.00"));
    }
}

#include "tst_comando.moc"
