/*
 * Checks ModeloDataset over a Tabela on a 3000-row table that init() fills before each test and
 * cleanup() releases. One test shows the model in a real grid and counts the rows read. Another
 * binds a line edit through the mapper and follows a value from cursor to editor and back to the
 * database. The last turns on the global read-only switch and expects edits to be refused. Writes
 * and refusals are confirmed by a SELECT through BancoTeste.
 */
#include "BancoTeste.h"
#include "Dataset.h"
#include "ModeloDataset.h"

#include <QDataWidgetMapper>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QtTest/QTest>

// The model adapter: a grid reads only what it shows; widgets bound through the mapper
// follow the current record and write into it.
class TesteDatasetModelo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gradeLeSoOQueMostra();
    void mapeadorSegueERegistra();
    void somenteLeituraNaoEdita();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteDatasetModelo::init()
{
    m_banco = std::make_unique<BancoTeste>();
    QStringList valores;
    // Codes are padded to six digits, so i = 42 gives ('000042','NOME 000042'); row index n
    // therefore holds code n + 1, which the far-row check relies on.
    for (int i = 1; i <= 3000; ++i)
        valores << QStringLiteral("('%1','NOME %1')").arg(i, 6, 10, QLatin1Char('0'));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tmotoristas (Codigo, Nome) VALUES ") + valores.join(u',')));
}

void TesteDatasetModelo::cleanup()
{
    // The switch is static and outlives a test. Resetting it here, which runs even after a failed
    // check, keeps later tests able to write.
    Dataset::defineSomenteLeituraGeral(false);
    m_banco.reset();
}

void TesteDatasetModelo::gradeLeSoOQueMostra()
{
    Tabela t(m_banco->nomeConexao(), QStringLiteral("tmotoristas"));
    // The read limits below follow from this window: one window of 100 for the top of the grid,
    // three at most once it has jumped to the end.
    t.setTamanhoJanela(100);
    QVERIFY(t.Open());
    ModeloDataset modelo(&t, {QStringLiteral("Codigo"), QStringLiteral("Nome")});
    // Zeroed after Open() and the model's construction, so the count covers just what showing and
    // querying the grid reads.
    Dataset::zeraContadores();
    QTableView grade;
    grade.resize(400, 300);
    grade.setModel(&modelo);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));
    QCOMPARE(modelo.rowCount(), 3000);
    QCOMPARE(modelo.columnCount(), 2);
    QCOMPARE(modelo.data(modelo.index(0, 1)).toString(), QStringLiteral("NOME 000001"));
    QVERIFY(Dataset::contadores().linhasLidas <= 100);
    grade.scrollToBottom();
    // Scrolling repaints through posted events; they must run before the count is taken.
    QCoreApplication::processEvents();
    QCOMPARE(modelo.data(modelo.index(2999, 0)).toString(), QStringLiteral("003000"));
    QVERIFY2(Dataset::contadores().linhasLidas <= 300, "a grade leu a tabela inteira");
    // reading a far row did not move the cursor
    QCOMPARE(t.RecNo(), 1);
}

void TesteDatasetModelo::mapeadorSegueERegistra()
{
    Tabela t(m_banco->nomeConexao(), QStringLiteral("tmotoristas"));
    QVERIFY(t.Open());
    ModeloDataset modelo(&t);
    QDataWidgetMapper mapa;
    QLineEdit nome;
    modelo.ligaMapeador(&mapa);
    mapa.addMapping(&nome, modelo.coluna(QStringLiteral("Nome")));
    mapa.setCurrentIndex(modelo.rowCount() ? 0 : -1);
    QCOMPARE(nome.text(), QStringLiteral("NOME 000001"));
    // Nothing touches the mapper here: moving the dataset's cursor alone must refresh the editor.
    QVERIFY(t.Locate(QStringLiteral("Codigo"), QStringLiteral("000042")));
    QCOMPARE(nome.text(), QStringLiteral("NOME 000042"));

    // typing and submitting puts the record in edit with the value; Post saves it
    nome.setText(QStringLiteral("MOTORISTA NOVO"));
    QVERIFY(mapa.submit());
    QCOMPARE(t.State(), Dataset::Editando);
    QCOMPARE(t.FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("MOTORISTA NOVO"));
    QVERIFY(t.Post());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000042'")).toString(),
             QStringLiteral("MOTORISTA NOVO"));
    QCOMPARE(nome.text(), QStringLiteral("MOTORISTA NOVO"));

    // an inserted record is shown and bound while it is inserted
    QVERIFY(t.Append());
    QCOMPARE(modelo.rowCount(), 3001);
    QCOMPARE(nome.text(), QString());
    t.FieldByName(QStringLiteral("Codigo")).setAsString(QStringLiteral("009999"));
    nome.setText(QStringLiteral("INCLUIDO"));
    QVERIFY(mapa.submit());
    QVERIFY(t.Post());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='009999'")).toString(),
             QStringLiteral("INCLUIDO"));
    // The pending record was already counted at Append(), so posting it must not add another row.
    QCOMPARE(modelo.rowCount(), 3001);
}

void TesteDatasetModelo::somenteLeituraNaoEdita()
{
    Tabela t(m_banco->nomeConexao(), QStringLiteral("tmotoristas"));
    QVERIFY(t.Open());
    ModeloDataset modelo(&t);
    Dataset::defineSomenteLeituraGeral(true);
    const QModelIndex i = modelo.index(0, modelo.coluna(QStringLiteral("Nome")));
    // Views consult the flags, but code can call setData() directly, so both paths are checked.
    QVERIFY(!(modelo.flags(i) & Qt::ItemIsEditable));
    QVERIFY(!modelo.setData(i, QStringLiteral("X")));
    QCOMPARE(t.State(), Dataset::Navegando);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000001'")).toString(),
             QStringLiteral("NOME 000001"));
}

QTEST_MAIN(TesteDatasetModelo)
#include "tst_datasetmodelo.moc"
