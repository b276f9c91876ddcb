/*
 * Drives the dataset classes Tabela, ConsultaSql and TabelaMemoria and compares what they report
 * with what plain SQL finds in the database. For each test, init builds a new BancoTeste and keeps
 * its connection name in m_con; the test fills tables with direct statements, opens datasets on
 * that name and walks, edits or filters them. Further connections opened with outraConexao play
 * other workstations or a whole program, and their handles must go out of scope before
 * removeDatabase. The row counters and the general read-only switch are static in Dataset, so
 * tests zero the counters before measuring and the switch is turned off around each test.
 */
#include "BancoTeste.h"
#include "Dataset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QTest>

// Cursor, editing, locks and read-only behaviour of the dataset layer on the real server.
class TesteDataset : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void navegacaoEmJanelas();
    void abrirNaoLeLinhas();
    void localizaSemLerATabela();
    void gravacaoQueFalhaMantemValores();
    void inclusaoPelaChaveEAutoIncremento();
    void edicaoDeRegistroPresoPorOutraConexao();
    void duasEdicoesNaMesmaConexao();
    void gravacaoDuranteEdicaoSobreviveAQueda();
    void registroPresoEValorQueOCampoNaoGuarda();
    void edicaoParteDoValorGuardado();
    void somenteLeituraRecusaTudo();
    void tabelaSemChaveAlteraUmaLinhaSo();
    void mestreDetalhe();
    void filtroDeLinhas();
    void calculadosELookupsPorLote();
    void consultaComParametros();
    void consultaAtualizavel();
    void tabelaMemoriaOrdenada();

private:
    void povoaMotoristas(int n);
    // Owns the test database for one test; init replaces it and cleanup destroys it, so rows and
    // auto-increment numbers do not carry over from one test to the next.
    std::unique_ptr<BancoTeste> m_banco;
    // Connection name handed to the datasets. They find the connection by this name, so it is
    // valid only while m_banco lives.
    QString m_con;
};

// Qt Test runs this before each test slot. The tests count rows from empty tables and expect the
// first trotas id to be 1, so they depend on the new BancoTeste made here.
void TesteDataset::init()
{
    m_banco = std::make_unique<BancoTeste>();
    m_con = m_banco->nomeConexao();
    Dataset::defineSomenteLeituraGeral(false);
}

// Runs after a failed test too. A failed QVERIFY leaves the test at once, so
// somenteLeituraRecusaTudo cannot be relied on to turn the static switch off itself; without this
// line later tests could find every write refused.
void TesteDataset::cleanup()
{
    Dataset::defineSomenteLeituraGeral(false);
    m_banco.reset();
}

// Inserts n drivers with codes 000001 to n. The number in the name is i * 37 modulo n, and since
// 37 shares no factor with the counts used here, the names are distinct and run from 0 to n - 1 in
// mixed order. With n = 3 the codes 1, 2, 3 get NOME 0001, NOME 0002, NOME 0000. Several tests
// rely on code 000001 being NOME 0001 for n = 2 and n = 3. n must be at least 1, because an INSERT
// without rows is a syntax error.
void TesteDataset::povoaMotoristas(int n)
{
    // names in an order different from the codes
    QStringList valores;
    // One statement for the whole set keeps filling 2000 rows to a single round trip.
    for (int i = 1; i <= n; ++i)
        valores << QStringLiteral("('%1','NOME %2')").arg(i, 6, 10, QLatin1Char('0')).arg((i * 37) % n, 4, 10, QLatin1Char('0'));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tmotoristas (Codigo, Nome) VALUES ") + valores.join(u',')));
}

void TesteDataset::navegacaoEmJanelas()
{
    povoaMotoristas(130);
    // names missing on some rows: NULL sorts first, also across windows
    QVERIFY(m_banco->exec(QStringLiteral("UPDATE tmotoristas SET Nome = NULL WHERE CAST(Codigo AS UNSIGNED) % 2 = 0 "
                                         "AND CAST(Codigo AS UNSIGNED) < 120")));
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    t.defineOrdem(QStringLiteral("Nome"));
    // 130 rows make windows of 50, 50 and 30. The 59 even codes below 120 have no name, so the run
    // of NULLs crosses the border between the first and second window, where a comparison with the
    // last name read could lose or repeat rows.
    t.setTamanhoJanela(50);
    QVERIFY(t.Open());
    QVERIFY(t.Active());

    QStringList esperado;
    QSqlQuery q(m_banco->db());
    // Codigo is named as the second order here though the dataset was given Nome alone: the 59
    // NULL names tie, and the dataset must break ties by the key for its windows to join up in a
    // fixed sequence.
    QVERIFY(q.exec(QStringLiteral("SELECT Codigo FROM tmotoristas ORDER BY Nome, Codigo")));
    while (q.next())
        esperado << q.value(0).toString();

    QStringList lidos;
    // The usual forward walk. Eof turns true when Next finds no further row, not on reaching the
    // last one, so the last record is still read inside the loop.
    for (t.First(); !t.Eof(); t.Next())
        lidos << t.FieldByName(QStringLiteral("Codigo")).AsString();
    QCOMPARE(lidos, esperado);
    QCOMPARE(t.RecordCount(), 130);
    QCOMPARE(t.RecNo(), 130);   // Next at the end does not move

    t.Last();
    QVERIFY(t.Eof());
    QCOMPARE(t.RecNo(), 130);
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), esperado.last());
    // read backwards from the end, window by window
    QStringList inverso;
    // Bof works the same way backwards: it turns true when Prior cannot move, so the first record
    // is still taken. Prepending restores ascending order, which lets the result be compared with
    // the same list.
    for (; !t.Bof(); t.Prior())
        inverso.prepend(t.FieldByName(QStringLiteral("Codigo")).AsString());
    QCOMPARE(inverso, esperado);
    t.Last();
    t.Prior();
    // Last sets Eof while standing on a record; moving back one row has to clear it, and leaves
    // the cursor on row 129, index 128 of the list.
    QVERIFY(!t.Eof());
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), esperado.at(128));
    t.First();
    QVERIFY(t.Bof());
    t.Prior();
    QVERIFY(t.Bof());
    QCOMPARE(t.RecNo(), 1);
    // Record numbers start at 1 and the list at 0, so record 77 is index 76. The row there is code
    // 000043, named NOME 0031.
    t.setRecNo(77);
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), esperado.at(76));
    // another order keeps the current record; so does a refresh after rows before it go
    const QString atual = esperado.at(76);
    t.defineOrdem(QStringLiteral("Codigo"));
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), atual);
    // In code order the record number equals the code while no code is missing: 000043 is record
    // 43.
    QCOMPARE(t.RecNo(), atual.toInt());
    // Takes away codes 1 to 10, all before the current record. Refresh must find the record again
    // by its key and work out its number anew, 43 - 10 = 33; keeping the old number would land on
    // another driver.
    QVERIFY(m_banco->exec(QStringLiteral("DELETE FROM tmotoristas WHERE Codigo < '000011'")));
    QVERIFY(t.Refresh());
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), atual);
    QCOMPARE(t.RecNo(), atual.toInt() - 10);
    // A row now comes back in front of the current one, and the order changes after the refresh.
    // The current code must survive both.
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tmotoristas (Codigo, Nome) VALUES ('000001','X')")));
    t.Refresh();
    t.defineOrdem(QStringLiteral("Nome"));
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), atual);

    // unknown fields give an invalid handle, not a crash
    QVERIFY(!t.FindField(QStringLiteral("NaoExiste")));
    QVERIFY(t.FindField(QStringLiteral("nome")));   // names without regard to case

    // A closed dataset reports Eof, so a loop written as while not Eof ends at once instead of
    // reading from nothing.
    t.Close();
    QVERIFY(!t.Active());
    QVERIFY(t.Eof());

    // an empty table is Bof and Eof at once
    QVERIFY(m_banco->exec(QStringLiteral("DELETE FROM tmotoristas")));
    QVERIFY(t.Open());
    QVERIFY(t.Eof());
    QVERIFY(t.Bof());
    QVERIFY(t.IsEmpty());
    QCOMPARE(t.RecNo(), 0);
    QCOMPARE(t.RecordCount(), 0);
}

// Rows read by the server for this session, from the Value column of SHOW STATUS, or -1 when the
// status cannot be read. The counter belongs to one connection, so db has to be the one the
// dataset under test uses; reads by other connections do not show up.
static qint64 linhasLidasServidor(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Rows_read'")) || !q.next())
        return -1;
    return q.value(1).toLongLong();
}

void TesteDataset::abrirNaoLeLinhas()
{
    povoaMotoristas(2000);
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    t.defineOrdem(QStringLiteral("Nome"));
    t.setTamanhoJanela(100);
    // The counters are shared by all datasets, so they are zeroed right before the step being
    // measured.
    Dataset::zeraContadores();
    const qint64 antes = linhasLidasServidor(m_banco->db());
    QVERIFY(antes >= 0);
    QVERIFY(t.Open());
    // neither the layer nor the server read rows of the table
    QCOMPARE(Dataset::contadores().linhasLidas, 0);
    // The limit of 100 is far below the 2000 rows of the table, so a scan or a sort done by the
    // server on opening would exceed it.
    QVERIFY2(linhasLidasServidor(m_banco->db()) - antes < 100, "o servidor leu as linhas da tabela ao abrir");

    // reading the first record reads one window, not the table
    QVERIFY(!t.Eof());
    QCOMPARE(Dataset::contadores().linhasLidas, 100);
    // A jump reads the window around the target alone. The count goes from 100 to 200; walking
    // there through the windows between would have read about 1500 rows.
    t.setRecNo(1500);
    QCOMPARE(Dataset::contadores().linhasLidas, 200);
}

void TesteDataset::localizaSemLerATabela()
{
    povoaMotoristas(1000);
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    t.defineOrdem(QStringLiteral("Nome"));
    t.setTamanhoJanela(50);
    QVERIFY(t.Open());
    Dataset::zeraContadores();
    // Locate on the key while the order is by name. The layer has to find the row on the server
    // and then compute its place in the order, without paging through the windows before it.
    QVERIFY(t.Locate(QStringLiteral("Codigo"), QStringLiteral("000500")));
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("000500"));
    const QString nome = t.FieldByName(QStringLiteral("Nome")).AsString();
    // Counts the rows that come before the found one in the order Nome, Codigo, so the record
    // number is that count plus 1. Code 500 gets 500 * 37 modulo 1000 = 500, so NOME 0500 has 500
    // names before it and is record 501.
    const int antes = m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tmotoristas WHERE Nome < '%1' OR (Nome = '%1' AND Codigo < '000500')").arg(nome)).toInt();
    QCOMPARE(t.RecNo(), antes + 1);
    // Leaves room for one window of 50 rows and one row more. It is checked after the fields and
    // the record number were read, so those reads are included.
    QVERIFY(Dataset::contadores().linhasLidas <= 51);

    // not found: the cursor stays
    QVERIFY(!t.Locate(QStringLiteral("Codigo"), QStringLiteral("999999")));
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("000500"));
    // partial text, several fields
    QVERIFY(t.Locate(QStringList{QStringLiteral("Nome")}, QVariantList{QStringLiteral("nome 099")}, Dataset::Parcial));
    QVERIFY(t.FieldByName(QStringLiteral("Nome")).AsString().startsWith(QStringLiteral("NOME 099")));
    // With several fields every pair has to match in the same row. Code 10 gets 10 * 37 = 370,
    // hence NOME 0370; the next search has the right code with a wrong name and must find nothing.
    QVERIFY(t.Locate(QStringList{QStringLiteral("Codigo"), QStringLiteral("Nome")},
                     QVariantList{QStringLiteral("000010"), QStringLiteral("NOME 0370")}));
    QVERIFY(!t.Locate(QStringList{QStringLiteral("Codigo"), QStringLiteral("Nome")},
                      QVariantList{QStringLiteral("000010"), QStringLiteral("OUTRO")}));
}

void TesteDataset::gravacaoQueFalhaMantemValores()
{
    povoaMotoristas(3);
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    t.defineOrdem(QStringLiteral("Codigo"));
    QVERIFY(t.Open());

    // insert with a key in use: refused with the server's message, values kept
    QVERIFY(t.Append());
    t.FieldByName(QStringLiteral("Codigo")).setAsString(QStringLiteral("000002"));
    t.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("NOVO"));
    QVERIFY(!t.Post());
    QVERIFY2(t.UltimoErro().contains(QStringLiteral("Duplicate"), Qt::CaseInsensitive), qPrintable(t.UltimoErro()));
    QCOMPARE(t.State(), Dataset::Inserindo);
    QCOMPARE(t.FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("NOVO"));
    t.FieldByName(QStringLiteral("Codigo")).setAsString(QStringLiteral("000009"));
    QVERIFY(t.Post());
    QCOMPARE(t.State(), Dataset::Navegando);
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("000009"));
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000009'")).toString(), QStringLiteral("NOVO"));

    // an edit the server refuses (too long) stays in edit with the typed value, the row unchanged
    QVERIFY(t.Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    QVERIFY(t.Edit());
    // 80 characters against a column that holds 50. The typed text has to stay in the field, while
    // the database keeps the old name until a Post succeeds.
    const QString longo(80, u'X');
    t.FieldByName(QStringLiteral("Nome")).setAsString(longo);
    QVERIFY(!t.Post());
    QVERIFY(!t.UltimoErro().isEmpty());
    QCOMPARE(t.State(), Dataset::Editando);
    QCOMPARE(t.FieldByName(QStringLiteral("Nome")).AsString(), longo);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000001'")).toString(),
             QStringLiteral("NOME 0001"));
    t.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("CURTO"));
    QVERIFY(t.Post());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000001'")).toString(),
             QStringLiteral("CURTO"));

    // setting a field outside editing changes nothing
    t.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("FORA"));
    QCOMPARE(t.FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("CURTO"));

    // delete
    QVERIFY(t.Locate(QStringLiteral("Codigo"), QStringLiteral("000003")));
    QVERIFY(t.Delete());
    // Three drivers at the start, plus 000009, minus 000003.
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tmotoristas")).toInt(), 3);
    QCOMPARE(t.RecordCount(), 3);
}

void TesteDataset::inclusaoPelaChaveEAutoIncremento()
{
    // trotas: auto-increment key; the new row gets its number and its place in the order
    Tabela t(m_con, QStringLiteral("trotas"));
    t.defineOrdem(QStringLiteral("RotaTransporte"));
    QVERIFY(t.Open());
    // Typed in the order C, A, B, so the ids are 1, 2 and 3 in that order, while the rows sort as
    // A, B, C. After each Post the cursor must be on the row just saved, at its sorted place, with
    // the id given by the server.
    for (const QString &r : {QStringLiteral("ROTA C"), QStringLiteral("ROTA A"), QStringLiteral("ROTA B")}) {
        QVERIFY(t.Append());
        t.FieldByName(QStringLiteral("RotaTransporte")).setAsString(r);
        QVERIFY2(t.Post(), qPrintable(t.UltimoErro()));
        QVERIFY(!t.FieldByName(QStringLiteral("id")).IsNull());
        QCOMPARE(t.FieldByName(QStringLiteral("RotaTransporte")).AsString(), r);
    }
    QCOMPARE(t.RecNo(), 2);   // ROTA B between A and C
    t.First();
    QCOMPARE(t.FieldByName(QStringLiteral("RotaTransporte")).AsString(), QStringLiteral("ROTA A"));
    // ROTA A was the second insert, so its id is 2 though it is the first row.
    QCOMPARE(t.FieldByName(QStringLiteral("id")).AsInteger(), 2);

    // Cancel of an insert leaves nothing
    QVERIFY(t.Insert());
    t.FieldByName(QStringLiteral("RotaTransporte")).setAsString(QStringLiteral("ROTA X"));
    t.Cancel();
    QCOMPARE(t.State(), Dataset::Navegando);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM trotas")).toInt(), 3);
}

void TesteDataset::edicaoDeRegistroPresoPorOutraConexao()
{
    povoaMotoristas(2);
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    QString recebida;
    // The handler receives the message by reference: it keeps what the layer said and writes its
    // own text over it, which is the text UltimoErro gives afterwards.
    t.OnEditError = [&recebida](Dataset &, QString &m) {
        recebida = m;
        m = QStringLiteral("registro preso");
    };
    QVERIFY(t.Open());
    QVERIFY(t.Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));

    {
        // The block ends the lives of outra and q before removeDatabase below. Qt requires that no
        // handle or query of a connection is left when it is removed.
        QSqlDatabase outra = m_banco->outraConexao(QStringLiteral("estacao2"));
        QSqlQuery q(outra);
        QVERIFY(q.exec(QStringLiteral("START TRANSACTION")));
        // FOR UPDATE locks the row until this transaction ends, just as an edit at another
        // workstation would.
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM tmotoristas WHERE Codigo='000001' FOR UPDATE")));

        QVERIFY(!t.Edit());
        QCOMPARE(t.State(), Dataset::Navegando);
        QVERIFY(!recebida.isEmpty());
        QCOMPARE(t.UltimoErro(), QStringLiteral("registro preso"));
        // another row is free
        QVERIFY(t.Locate(QStringLiteral("Codigo"), QStringLiteral("000002")));
        QVERIFY(t.Edit());
        t.Cancel();
        // Frees row 000001; without it the edit that follows would be refused again.
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));

        // our edit holds the row until Post: the other workstation cannot take it meanwhile
        QVERIFY(t.Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
        QVERIFY(t.Edit());
        QVERIFY(q.exec(QStringLiteral("START TRANSACTION")));
        // NOWAIT makes the server answer at once that the row is taken, instead of waiting for the
        // lock, so the test can check it without a delay.
        QVERIFY(!q.exec(QStringLiteral("SELECT * FROM tmotoristas WHERE Codigo='000001' FOR UPDATE NOWAIT")));
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        t.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("GRAVADO"));
        QVERIFY(t.Post());
        // A new transaction after Post. Getting the lock shows that Post released the row, and
        // reading GRAVADO shows that the change was committed and not merely written.
        QVERIFY(q.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY2(q.exec(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000001' FOR UPDATE NOWAIT")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("GRAVADO"));   // committed, seen by others
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
}

void TesteDataset::duasEdicoesNaMesmaConexao()
{
    povoaMotoristas(2);
    Tabela a(m_con, QStringLiteral("tmotoristas")), b(m_con, QStringLiteral("tmotoristas"));
    QVERIFY(a.Open());
    QVERIFY(b.Open());
    QVERIFY(a.Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    QVERIFY(b.Locate(QStringLiteral("Codigo"), QStringLiteral("000002")));
    // Both datasets use the same connection name, and a server connection holds one transaction at
    // a time. If both edits shared it, saving a would either stay uncommitted until b finished or
    // release b's row, and cancelling b would roll back what a saved.
    QVERIFY(a.Edit());
    QVERIFY(b.Edit());
    a.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("A"));
    QVERIFY(a.Post());
    {
        // a's save is seen by other workstations at once, while b still edits
        QSqlDatabase outra = m_banco->outraConexao(QStringLiteral("estacao3"));
        // These reads run outside a transaction, so each SELECT sees what is committed at that
        // moment and nothing older.
        QSqlQuery q(outra);
        QVERIFY(q.exec(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000001'")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("A"));
        b.Cancel();   // b's cancel must not undo a's saved change
        QVERIFY(q.exec(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000001'")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("A"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estacao3"));
}

// The program dies (every connection of it is killed by the server) while a window keeps a
// record in edit: what the other windows saved meanwhile is in the database.
void TesteDataset::gravacaoDuranteEdicaoSobreviveAQueda()
{
    povoaMotoristas(2);
    const QString programa = QStringLiteral("programa");
    {
        // The returned handle is dropped on purpose: the connection stays registered under its
        // name, and the datasets below look it up by that name.
        m_banco->outraConexao(programa);
        QSqlQuery id(QSqlDatabase::database(programa));
        QVERIFY(id.exec(QStringLiteral("SELECT CONNECTION_ID()")) && id.next());
        // The server's number for this connection, kept to prove later that it is among those
        // killed.
        const qlonglong principal = id.value(0).toLongLong();
        {
            // The three tables live in an inner block, so they are destroyed after the kill but
            // before the query id and the removal of the connection. Their destructors therefore
            // run on connections that are already dead.
            Tabela editada(programa, QStringLiteral("tmotoristas")), outra(programa, QStringLiteral("tmotoristas")),
                rotas(programa, QStringLiteral("trotas"));
            QVERIFY(editada.Open() && outra.Open() && rotas.Open());
            QVERIFY(editada.Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
            QVERIFY(editada.Edit());
            editada.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("EM EDICAO"));

            // meanwhile other windows save a new record, a change, a statement of their own
            QVERIFY(rotas.Append());
            rotas.FieldByName(QStringLiteral("RotaTransporte")).setAsString(QStringLiteral("ROTA NOVA"));
            QVERIFY2(rotas.Post(), qPrintable(rotas.UltimoErro()));
            QVERIFY(outra.Locate(QStringLiteral("Codigo"), QStringLiteral("000002")));
            QVERIFY(outra.Edit());
            outra.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("SALVO"));
            QVERIFY2(outra.Post(), qPrintable(outra.UltimoErro()));
            ConsultaSql veiculo(programa, QStringLiteral("INSERT INTO tveiculos (Placa, Descricao) VALUES ('CCC3333','VAN')"));
            QVERIFY2(veiculo.ExecSQL(), qPrintable(veiculo.UltimoErro()));

            // the program dies with the edit open: the server ends each of its connections
            QSqlQuery q(m_banco->db());
            // Looks for connections by database and not by the number kept above, so any further
            // connection opened for the edit is found as well. The test's own connection is left
            // out, since it has to issue the kills and check the result.
            QVERIFY(q.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                          "AND ID <> CONNECTION_ID()")));
            // The ids are collected first because the same query object then runs KILL, and a new
            // exec discards the rows of the previous one.
            QList<qlonglong> ids;
            while (q.next())
                ids << q.value(0).toLongLong();
            // Without this check the test could pass with the program's connection still alive.
            QVERIFY(ids.contains(principal));
            for (qlonglong i : std::as_const(ids))
                QVERIFY(q.exec(QStringLiteral("KILL %1").arg(i)));
        }
    }
    QSqlDatabase::removeDatabase(programa);

    // every save the windows reported as done is there, for every workstation
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM trotas WHERE RotaTransporte = 'ROTA NOVA'")).toInt(), 1);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo = '000002'")).toString(),
             QStringLiteral("SALVO"));
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tveiculos")).toInt(), 1);
    // the edit that was never saved is not
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo = '000001'")).toString(),
             QStringLiteral("NOME 0001"));
}

// A row held by another workstation fails in a few seconds with the program's own message;
// a value the column cannot hold names the field.
void TesteDataset::registroPresoEValorQueOCampoNaoGuarda()
{
    povoaMotoristas(2);
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    t.defineOrdem(QStringLiteral("Codigo"));
    QVERIFY(t.Open());
    {
        QSqlDatabase outra = m_banco->outraConexao(QStringLiteral("estacao4"));
        QSqlQuery q(outra);
        QVERIFY(q.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM tmotoristas WHERE Codigo='000001' FOR UPDATE")));
        QVERIFY(!t.Edit());
        // No OnEditError handler is set here, so this is the layer's own message, the same for
        // Edit and for a plain statement.
        QCOMPARE(t.UltimoErro(), QStringLiteral("Registro sendo editado por outro usuario."));
        // a statement that waits for the row gives up after the short wait, with the same message
        ConsultaSql altera(m_con, QStringLiteral("UPDATE tmotoristas SET Nome = 'X' WHERE Codigo = '000001'"));
        QVERIFY(!altera.ExecSQL());
        QCOMPARE(altera.UltimoErro(), QStringLiteral("Registro sendo editado por outro usuario."));
        // The lock wait of the session, in seconds. The UPDATE above waits this long for the row
        // before it fails.
        QCOMPARE(m_banco->valor(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt(), 5);
        // The cases below edit existing rows, so the lock has to be gone by then.
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estacao4"));

    struct Caso
    {
        QString valor, mensagem;
    };
    // One value fails because of a character and one because of its length. The emoji takes four
    // bytes in UTF-8, and the 80 plain letters exceed the 50 of the column.
    const QList<Caso> casos{
        {QStringLiteral("JOÃO 😀"),
         QStringLiteral(
             "O campo Nome não aceita um dos caracteres digitados (símbolos como emojis não podem ser gravados).")},
        {QString(80, u'X'),
         QStringLiteral("O valor digitado no campo Nome é maior que o tamanho do campo (até 50 caracteres).")},
    };
    // Each value is tried as an insert and as an edit, since both must give the same text. Cancel
    // between the two brings the dataset back to browsing; after the loop the table has to be as
    // it was.
    for (const Caso &c : casos) {
        QVERIFY(t.Append());
        t.FieldByName(QStringLiteral("Codigo")).setAsString(QStringLiteral("000009"));
        t.FieldByName(QStringLiteral("Nome")).setAsString(c.valor);
        QVERIFY(!t.Post());
        QCOMPARE(t.UltimoErro(), c.mensagem);
        QCOMPARE(t.State(), Dataset::Inserindo);
        t.Cancel();
        QVERIFY(t.Edit());
        t.FieldByName(QStringLiteral("Nome")).setAsString(c.valor);
        QVERIFY(!t.Post());
        QCOMPARE(t.UltimoErro(), c.mensagem);
        QCOMPARE(t.FieldByName(QStringLiteral("Nome")).AsString(), c.valor);
        t.Cancel();
    }
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tmotoristas")).toInt(), 2);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo = '000001'")).toString(),
             QStringLiteral("NOME 0001"));
}

void TesteDataset::edicaoParteDoValorGuardado()
{
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tveiculos (Placa, Descricao) VALUES ('AAA1111','ONIBUS')")));
    Tabela t(m_con, QStringLiteral("tveiculos"));
    QVERIFY(t.Open());
    // Reading the field loads the row, so the layer now holds the value ONIBUS that is about to
    // become old.
    QCOMPARE(t.FieldByName(QStringLiteral("Descricao")).AsString(), QStringLiteral("ONIBUS"));
    // another workstation changes the row after this one read it
    QVERIFY(m_banco->exec(QStringLiteral("UPDATE tveiculos SET Descricao = 'MICRO' WHERE Placa = 'AAA1111'")));
    // Edit reads the row again from the server, so the user starts from MICRO. Editing the copy
    // held since the first read could put ONIBUS back over the other workstation's change. Cancel
    // returns to the reread value, not to the first one.
    QVERIFY(t.Edit());
    QCOMPARE(t.FieldByName(QStringLiteral("Descricao")).AsString(), QStringLiteral("MICRO"));
    t.Cancel();
    QCOMPARE(t.FieldByName(QStringLiteral("Descricao")).AsString(), QStringLiteral("MICRO"));
}

void TesteDataset::somenteLeituraRecusaTudo()
{
    povoaMotoristas(2);
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    QVERIFY(t.Open());
    // Tries each switch alone: with geral = 0 the object's own flag is on and the general one off,
    // with geral = 1 the reverse. Either must be enough to refuse a write.
    for (int geral = 0; geral < 2; ++geral) {
        t.setSomenteLeitura(!geral);
        Dataset::defineSomenteLeituraGeral(geral);
        QVERIFY(!t.Edit());
        QCOMPARE(t.UltimoErro(), Dataset::mensagemSomenteLeitura());
        QVERIFY(!t.Insert());
        QVERIFY(!t.Append());
        QVERIFY(!t.Delete());
        QCOMPARE(t.State(), Dataset::Navegando);
        ConsultaSql c(m_con, QStringLiteral("DELETE FROM tmotoristas"));
        c.setSomenteLeitura(!geral);
        QVERIFY(!c.ExecSQL());
        ConsultaSql leitura(m_con, QStringLiteral("SELECT COUNT(*) FROM tmotoristas"));
        leitura.setSomenteLeitura(!geral);
        QVERIFY(leitura.Open());
        // Statements are judged by their text. Line breaks, spaces and an opening parenthesis
        // before SELECT must not make a read look like a change, and the leading space and lower
        // case of the update further down must not hide one.
        ConsultaSql semEfeito(m_con, QStringLiteral("\n (SELECT 1)"));
        semEfeito.setSomenteLeitura(!geral);
        QVERIFY(semEfeito.ExecSQL());
        ConsultaSql alteracao(m_con, QStringLiteral(" update tmotoristas set Nome = 'X'"));
        alteracao.setSomenteLeitura(!geral);
        QVERIFY(!alteracao.ExecSQL());
    }
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tmotoristas")).toInt(), 2);
    // browsing still works
    QCOMPARE(t.RecordCount(), 2);
    // The general switch is still on from the second round, so this moves through the rows in
    // read-only mode.
    t.Last();
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("000002"));
}

void TesteDataset::tabelaSemChaveAlteraUmaLinhaSo()
{
    // tferiados has no key: two equal rows, one of them changed and then deleted
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tferiados (data, descricao) VALUES ('2024-04-21','TIRADENTES'),"
                                         "('2024-04-21','TIRADENTES'),('2024-05-01',NULL)")));
    // With no key the layer can tell rows apart by their values alone, and here two rows have the
    // same values. A condition on the old values matches both, so the write must be limited to one
    // row.
    Tabela t(m_con, QStringLiteral("tferiados"));
    t.defineOrdem(QStringLiteral("data"));
    QVERIFY(t.Open());
    QCOMPARE(t.FieldByName(QStringLiteral("data")).AsDate(), QDate(2024, 4, 21));
    QVERIFY(t.Edit());
    t.FieldByName(QStringLiteral("descricao")).setAsString(QStringLiteral("OUTRO"));
    QVERIFY(t.Post());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tferiados WHERE descricao='TIRADENTES'")).toInt(), 1);
    // In SQL a comparison with NULL by = is never true, so an empty value needs its own kind of
    // condition. The edit below depends on the same rule, because the old value of descricao is
    // NULL.
    QVERIFY(t.Locate(QStringLiteral("descricao"), QVariant()));   // NULL found as NULL
    // AsString gives dates as day/month/year, so this is the first of May.
    QCOMPARE(t.FieldByName(QStringLiteral("data")).AsString(), QStringLiteral("01/05/2024"));
    QVERIFY(t.Edit());
    t.FieldByName(QStringLiteral("descricao")).setAsString(QStringLiteral("TRABALHO"));
    QVERIFY(t.Post());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT descricao FROM tferiados WHERE data='2024-05-01'")).toString(),
             QStringLiteral("TRABALHO"));
    QVERIFY(t.Locate(QStringLiteral("descricao"), QStringLiteral("TIRADENTES")));
    QVERIFY(t.Delete());
    // Three rows less the one deleted. The row changed to OUTRO is still there, though it was once
    // equal to it.
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tferiados")).toInt(), 2);
    // an empty date is NULL
    QVERIFY(t.Append());
    t.FieldByName(QStringLiteral("data")).setAsString(QString());
    t.FieldByName(QStringLiteral("descricao")).setAsString(QStringLiteral("SEM DATA"));
    QVERIFY(t.Post());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tferiados WHERE data IS NULL")).toInt(), 1);
}

void TesteDataset::mestreDetalhe()
{
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tturma (Codigo, Descricao) VALUES ('000001','A'),('000002','B'),('000003','C')")));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tturmaano (ano, turma, turno) VALUES (2023,'000001','Manhã'),"
                                         "(2024,'000001','Tarde'),(2024,'000002','Noite')")));
    Tabela mestre(m_con, QStringLiteral("tturma"));
    Tabela detalhe(m_con, QStringLiteral("tturmaano"));
    // Links Codigo of the master to turma of the detail. The master is passed by address and is
    // declared first, so it is destroyed after the detail.
    detalhe.defineMestre(&mestre, QStringLiteral("Codigo"), QStringLiteral("turma"));
    QVERIFY(mestre.Open());
    // Zeroed after the master is open, so the count below covers the opening of the detail:
    // binding it to a master must not make it read rows early.
    Dataset::zeraContadores();
    QVERIFY(detalhe.Open());
    QCOMPARE(Dataset::contadores().linhasLidas, 0);
    QCOMPARE(detalhe.RecordCount(), 2);
    QCOMPARE(detalhe.FieldByName(QStringLiteral("turno")).AsString(), QStringLiteral("Manhã"));
    // Moving the master is enough. The detail is not reopened or refreshed by the test, yet it
    // goes from two rows for 000001 to one for 000002 and none for 000003.
    mestre.Next();
    QCOMPARE(detalhe.RecordCount(), 1);
    QCOMPARE(detalhe.FieldByName(QStringLiteral("turno")).AsString(), QStringLiteral("Noite"));
    mestre.Next();
    QVERIFY(detalhe.IsEmpty());
    // a new detail row takes the master's key
    QVERIFY(detalhe.Append());
    QCOMPARE(detalhe.FieldByName(QStringLiteral("turma")).AsString(), QStringLiteral("000003"));
    detalhe.FieldByName(QStringLiteral("ano")).setAsInteger(2024);
    detalhe.FieldByName(QStringLiteral("turno")).setAsString(QStringLiteral("Integral"));
    QVERIFY(detalhe.Post());
    QCOMPARE(detalhe.RecordCount(), 1);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT turno FROM tturmaano WHERE turma='000003'")).toString(),
             QStringLiteral("Integral"));
}

void TesteDataset::filtroDeLinhas()
{
    povoaMotoristas(30);
    Tabela t(m_con, QStringLiteral("tmotoristas"));
    t.defineOrdem(QStringLiteral("Nome"));
    // Small windows make the 10 filtered rows span three of them, 4, 4 and 2, so the filter has to
    // hold when later windows are read too.
    t.setTamanhoJanela(4);
    QVERIFY(t.Open());
    QCOMPARE(t.RecordCount(), 30);
    // the codes divisible by 3, read across windows of 4 rows, in the table's order
    t.defineFiltro(QStringLiteral("CAST(Codigo AS UNSIGNED) % ? = 0"), {3});
    QStringList esperado;
    QSqlQuery q(m_banco->db());
    QVERIFY(q.exec(QStringLiteral("SELECT Codigo FROM tmotoristas WHERE CAST(Codigo AS UNSIGNED) % 3 = 0 ORDER BY Nome, Codigo")));
    while (q.next())
        esperado << q.value(0).toString();
    QCOMPARE(esperado.size(), 10);
    QStringList lidos;
    for (t.First(); !t.Eof(); t.Next())
        lidos << t.FieldByName(QStringLiteral("Codigo")).AsString();
    QCOMPARE(lidos, esperado);
    QCOMPARE(t.RecordCount(), 10);
    // a row outside the filter is not found; one inside is, at its place among the filtered rows
    QVERIFY(!t.Locate(QStringLiteral("Codigo"), QStringLiteral("000004")));
    QVERIFY(t.Locate(QStringLiteral("Codigo"), esperado.at(7)));
    // Index 7 is record 8 among the filtered rows; its record number in the whole table would be
    // different.
    QCOMPARE(t.RecNo(), 8);
    // a changed row stays at its place among the filtered rows
    QVERIFY(t.Edit());
    t.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("ZZZ"));
    QVERIFY(t.Post());
    // The name ZZZ sorts after every NOME, so the row moves from record 8 to record 10, the last
    // of the filter, and the cursor goes with it.
    QCOMPARE(t.RecNo(), 10);
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), esperado.at(7));
    // changing the filter drops a pending edit and goes back to the first row
    QVERIFY(t.Edit());
    t.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("PERDIDO"));
    // Finding exactly one ZZZ shows that PERDIDO was dropped and not saved on the way.
    t.defineFiltro(QStringLiteral("Nome = ?"), {QStringLiteral("ZZZ")});
    QCOMPARE(t.State(), Dataset::Navegando);
    QCOMPARE(t.RecordCount(), 1);
    QCOMPARE(t.FieldByName(QStringLiteral("Codigo")).AsString(), esperado.at(7));
    // a NULL value matches nothing
    t.defineFiltro(QStringLiteral("Nome = ?"), {QVariant(QMetaType::fromType<QString>())});
    QVERIFY(t.IsEmpty());
    // lifted: every row again
    t.defineFiltro(QString());
    QCOMPARE(t.RecordCount(), 30);
}

void TesteDataset::calculadosELookupsPorLote()
{
    povoaMotoristas(120);
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO tveiculos (Placa, Descricao) VALUES ('AAA1111','ONIBUS'),('BBB2222','VAN')")));
    QStringList linhas;
    // Plates follow i: multiples of 3 get ZZZ9999, other odd numbers AAA1111, other even numbers
    // BBB2222, 40 rows each. Dates repeat after 28 rows, but each row has its own driver, so no
    // two rows are equal.
    for (int i = 1; i <= 120; ++i)
        linhas << QStringLiteral("('2024-03-%1','%2','ROTA','%3')")
                      .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                      .arg(i % 3 == 0 ? QStringLiteral("ZZZ9999") : (i % 2 ? QStringLiteral("AAA1111") : QStringLiteral("BBB2222")))
                      .arg(i, 6, 10, QLatin1Char('0'));
    QVERIFY(m_banco->exec(QStringLiteral("INSERT INTO ttransporte (Data, Placa, RotaTransporte, Motorista) VALUES ") + linhas.join(u',')));

    Tabela t(m_con, QStringLiteral("ttransporte"));
    t.defineOrdem(QStringLiteral("Data;Placa;RotaTransporte;Motorista"));
    t.setTamanhoJanela(50);
    // Arguments are the new field, the field of this table that holds the key, the table to look
    // in, its key and the field to show.
    t.adicionaLookup(QStringLiteral("DescVeiculo"), QStringLiteral("Placa"), QStringLiteral("tveiculos"),
                     QStringLiteral("Placa"), QStringLiteral("Descricao"));
    t.adicionaLookup(QStringLiteral("NomeMotorista"), QStringLiteral("Motorista"), QStringLiteral("tmotoristas"),
                     QStringLiteral("Codigo"), QStringLiteral("Nome"));
    t.adicionaCalculado(QStringLiteral("Rotulo"));
    t.adicionaCalculado(QStringLiteral("Lote"), QMetaType::fromType<int>());
    // The counters show how often each handler runs. 120 rows in windows of 50 make batches of 50,
    // 50 and 20, so three calls for the batch handler and 120 for the row handler.
    int lotes = 0, porLinha = 0;
    // Stores the batch size in each row, which lets the test see later which batch a row came
    // from.
    t.OnCalcLote = [&lotes](Dataset &, LoteCalculo &l) {
        ++lotes;
        for (int i = 0; i < l.tamanho(); ++i)
            l.define(i, QStringLiteral("Lote"), l.tamanho());
    };
    t.OnCalcFields = [&porLinha](Dataset &ds) {
        ++porLinha;
        ds.FieldByName(QStringLiteral("Rotulo"))
            .setAsString(ds.FieldByName(QStringLiteral("Placa")).AsString() + u'/' + ds.FieldByName(QStringLiteral("Motorista")).AsString());
    };
    QVERIFY(t.Open());
    QCOMPARE(lotes, 0);
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        ++n;
        const QString placa = t.FieldByName(QStringLiteral("Placa")).AsString();
        const QString desc = t.FieldByName(QStringLiteral("DescVeiculo")).AsString();
        // ZZZ9999 has no row in tveiculos. Its description reads as empty text and the row still
        // appears in the walk, as in a left join.
        QCOMPARE(desc, placa == QLatin1String("AAA1111") ? QStringLiteral("ONIBUS")
                       : placa == QLatin1String("BBB2222") ? QStringLiteral("VAN") : QString());
        QVERIFY(t.FieldByName(QStringLiteral("NomeMotorista")).AsString().startsWith(QStringLiteral("NOME ")));
        QCOMPARE(t.FieldByName(QStringLiteral("Rotulo")).AsString(), placa + u'/' + t.FieldByName(QStringLiteral("Motorista")).AsString());
    }
    QCOMPARE(n, 120);
    QCOMPARE(lotes, 3);        // one batch per window of 50 rows
    QCOMPARE(porLinha, 120);
    t.First();
    // The first row belongs to a full window, so its batch held 50 rows.
    QCOMPARE(t.FieldByName(QStringLiteral("Lote")).AsInteger(), 50);

    // a change in edit recalculates; the saved row is calculated again
    QVERIFY(t.Edit());
    t.FieldByName(QStringLiteral("Placa")).setAsString(QStringLiteral("BBB2222"));
    QVERIFY(t.FieldByName(QStringLiteral("Rotulo")).AsString().startsWith(QStringLiteral("BBB2222/")));
    QVERIFY(t.Post());
    QCOMPARE(t.FieldByName(QStringLiteral("DescVeiculo")).AsString(), QStringLiteral("VAN"));
}

void TesteDataset::consultaComParametros()
{
    povoaMotoristas(10);
    ConsultaSql q(m_con, QStringLiteral("SELECT Codigo, Nome FROM tmotoristas WHERE Codigo >= :de AND Codigo <= :ate "
                                     "AND Nome <> ':naoEParametro' ORDER BY Codigo"));
    // Parameters are listed in the order they appear, without the colon. The one inside quotes is
    // plain text for the server and must not be taken for a parameter.
    QCOMPARE(q.nomesParametros(), (QStringList{QStringLiteral("de"), QStringLiteral("ate")}));
    q.ParamByName(QStringLiteral("de")).setAsString(QStringLiteral("000003"));
    // ATE finds the parameter written as :ate, so parameter names ignore case, as field names do.
    q.ParamByName(QStringLiteral("ATE")).setAsString(QStringLiteral("000005"));
    QVERIFY2(q.Open(), qPrintable(q.UltimoErro()));
    QCOMPARE(q.RecordCount(), 3);
    QCOMPARE(q.FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("000003"));
    q.Last();
    QCOMPARE(q.FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("000005"));
    // rows of a plain query are read-only
    QVERIFY(!q.Edit());

    // the same parameter twice, and a replaced text
    q.setSQL(QStringLiteral("SELECT COUNT(*) AS n FROM tmotoristas WHERE Codigo = :c OR Nome = :c"));
    QVERIFY(!q.Active());
    q.ParamByName(QStringLiteral("c")).setAsString(QStringLiteral("000007"));
    QVERIFY(q.Open());
    QCOMPARE(q.FieldByName(QStringLiteral("n")).AsInteger(), 1);

    // a value with quotes reaches the server as a value
    ConsultaSql ins(m_con, QStringLiteral("INSERT INTO tmotoristas (Codigo, Nome) VALUES (:c, :n)"));
    ins.ParamByName(QStringLiteral("c")).setAsString(QStringLiteral("000099"));
    // If the value were pasted into the statement, the quote would end the text early. The same
    // characters coming back from the table show that it was sent as a bound value.
    ins.ParamByName(QStringLiteral("n")).setAsString(QStringLiteral("O'BRIEN'); DROP TABLE tmotoristas; --"));
    QVERIFY(ins.ExecSQL());
    QCOMPARE(ins.RowsAffected(), 1);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000099'")).toString(),
             QStringLiteral("O'BRIEN'); DROP TABLE tmotoristas; --"));

    // an error is the server's message
    ConsultaSql ruim(m_con, QStringLiteral("SELECT * FROM tabela_que_nao_existe"));
    QVERIFY(!ruim.Open());
    QVERIFY(ruim.UltimoErro().contains(QStringLiteral("tabela_que_nao_existe")));
}

void TesteDataset::consultaAtualizavel()
{
    povoaMotoristas(5);
    ConsultaSql q(m_con, QStringLiteral("SELECT * FROM tmotoristas WHERE Codigo > :c ORDER BY Codigo"));
    // Names the table that Edit, Post and Delete write to. Without it the rows of a query refuse
    // Edit, as consultaComParametros checks.
    q.defineTabelaAtualizacao(QStringLiteral("tmotoristas"));
    q.ParamByName(QStringLiteral("c")).setAsString(QStringLiteral("000002"));
    QVERIFY(q.Open());
    QCOMPARE(q.RecordCount(), 3);
    QVERIFY(q.Edit());
    q.FieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("MUDADO"));
    QVERIFY(q.Post());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT Nome FROM tmotoristas WHERE Codigo='000003'")).toString(), QStringLiteral("MUDADO"));
    QCOMPARE(q.FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("MUDADO"));
    // The filter on c left codes 3, 4 and 5. The edit was on 3, so Next stands on 4, and after the
    // delete 3 and 5 remain.
    q.Next();
    QVERIFY(q.Delete());
    QCOMPARE(q.RecordCount(), 2);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM tmotoristas WHERE Codigo='000004'")).toInt(), 0);
}

void TesteDataset::tabelaMemoriaOrdenada()
{
    // Has no connection: fields, numbering and order are defined by hand, and this must happen
    // before Open.
    TabelaMemoria m;
    m.defineCampo(QStringLiteral("Codigo"), QMetaType::fromType<int>());
    m.defineCampo(QStringLiteral("Aluno1"), QMetaType::fromType<QString>());
    m.defineAutoIncremento(QStringLiteral("Codigo"));
    m.defineOrdem(QStringLiteral("Aluno1"));
    QVERIFY(m.Open());
    QVERIFY(m.IsEmpty());
    for (const QString &n : {QStringLiteral("CARLA"), QStringLiteral("ANA"), QStringLiteral("BRUNO")}) {
        QVERIFY(m.Append());
        m.FieldByName(QStringLiteral("Aluno1")).setAsString(n);
        QVERIFY(m.Post());
    }
    QStringList nomes;
    QList<int> codigos;
    for (m.First(); !m.Eof(); m.Next()) {
        nomes << m.FieldByName(QStringLiteral("Aluno1")).AsString();
        codigos << m.FieldByName(QStringLiteral("Codigo")).AsInteger();
    }
    QCOMPARE(nomes, (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO"), QStringLiteral("CARLA")}));
    // Numbers are given in the order of saving: CARLA 1, ANA 2, BRUNO 3. Sorted by name they read
    // 2, 3, 1.
    QCOMPARE(codigos, (QList<int>{2, 3, 1}));
    m.First();
    QVERIFY(m.Edit());
    m.FieldByName(QStringLiteral("Aluno1")).setAsString(QStringLiteral("ZECA"));
    QVERIFY(m.Post());
    // ANA was first; as ZECA it sorts after BRUNO and CARLA, so the saved row moves to place 3 and
    // the cursor follows it.
    QCOMPARE(m.RecNo(), 3);
    m.EmptyTable();
    QVERIFY(m.IsEmpty());
    QCOMPARE(m.RecordCount(), 0);
}

// Builds a main with a QCoreApplication and no window system, so the tests run on a machine
// without a display. The moc output is included after it because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TesteDataset)
#include "tst_dataset.moc"
