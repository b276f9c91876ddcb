/*
 * Exercises the lookup box TXDBLookUp, which holds a key, finds that key's row in a list model and
 * shows one of the row's fields. The tests drive it by setKeyValue, by keys and mouse, and through
 * a QDataWidgetMapper, then compare the key, the shown text and the signals. Throughout, the key
 * is the lasting value: changing the shown field or loading the list later must not alter it. The
 * fixture builds a fresh list, window and box for each run, and the window has to be on screen
 * before visibility, focus or popup positions mean anything.
 */
#include "ComboPesquisa.h"

#include <QDataWidgetMapper>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

namespace {
// List source of series: key "Codigo", name "Descricao".
void povoa(QStandardItemModel &m)
{
    // The keys jump from 003 to 010, so a test that mixed up row number and key would fail. The
    // model takes ownership of the items.
    m.setColumnCount(2);
    m.setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descricao")});
    const QList<std::pair<QString, QString>> linhas = {
        {"001", "1º Ano"}, {"002", "2º Ano"}, {"003", "3º Ano"}, {"010", "Maternal"}, {"011", "Pré-escola"}};
    for (const auto &[codigo, nome] : linhas)
        m.appendRow({new QStandardItem(codigo), new QStandardItem(nome)});
}
} // namespace

// The three pointers are filled by init and freed by cleanup around each test and each data row,
// so no test sees the settings of another.
class TesteXLookUp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void novoControle();
    void botaoSoComMaisDeUmCampo_data();
    void botaoSoComMaisDeUmCampo();
    void giraCampos_data();
    void giraCampos();
    void botaoDeOrdemGiraEAbreALista();
    void ordenacaoAntesDeDropDownEmCadaAbertura();
    void alinhamentoDaLista_data();
    void alinhamentoDaLista();
    void campoMostradoPeloIndice();
    void keyValueMostraALinha();
    void keyValueIgualNaoDisparaNada();
    void teclasMudamAChave();
    void buscaPeloCampoMostrado_data();
    void buscaPeloCampoMostrado();
    void somenteLeituraNaoMuda();
    void ligadoAoModeloPeloMapeador();
    void listaCarregadaDepoisDaChave();
    void colunasQueChegamComALista();

private:
    QStandardItemModel *m_fonte = nullptr;
    QWidget *m_janela = nullptr;
    TXDBLookUp *m_look = nullptr;
};

void TesteXLookUp::init()
{
    m_fonte = new QStandardItemModel;
    povoa(*m_fonte);
    m_janela = new QWidget;
    m_look = new TXDBLookUp(m_janela);
    // The common start for the tests: the box is keyed by Codigo and shows Descricao, the first of
    // its two list fields.
    m_look->setListSource(m_fonte);
    m_look->setKeyField(QStringLiteral("Codigo"));
    m_look->setListField(QStringLiteral("Descricao;Codigo"));
    m_janela->resize(300, 100);
    m_janela->show();
    // Child widgets report themselves visible, and popups get real positions, only once the window
    // is shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_janela));
}

void TesteXLookUp::cleanup()
{
    // The window goes first and takes its child m_look along, so the box is gone before the model
    // it reads.
    delete m_janela;
    delete m_fonte;
}

void TesteXLookUp::novoControle()
{
    TXDBLookUp novo;
    QCOMPARE(novo.DropDownRows(), 14);
    QCOMPARE(novo.width(), 145);
    // 0 means as wide as the control, as the popup below shows.
    QCOMPARE(novo.DropDownWidth(), 0);
    QVERIFY(!novo.KeyValue().isValid());
    // QDataWidgetMapper writes to the user property when no property is named, so binding depends
    // on this.
    QCOMPARE(TXDBLookUp::staticMetaObject.userProperty().name(), "KeyValue");
    // The list drops down 14 rows.
    m_fonte->clear();
    // Thirty rows, more than fit, so that the row limit and not the amount of data sets the
    // height.
    for (int i = 0; i < 30; ++i)
        m_fonte->appendRow({new QStandardItem(QString::number(i)), new QStandardItem(QStringLiteral("S%1").arg(i))});
    // clear also removed the headers, by which the box finds its key and list fields.
    m_fonte->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descricao")});
    m_look->showPopup();
    QVERIFY(m_look->ListVisible());
    QTableView *lista = m_look->Lista();
    // Last visible row minus first, plus one: rows 0 to 13 give 14.
    QCOMPARE(lista->rowAt(lista->viewport()->height() - 1) - lista->rowAt(0) + 1, 14);
    // Under the control, as wide as it.
    QCOMPARE(lista->window()->width(), m_look->width());
    QCOMPARE(lista->window()->y(), m_look->mapToGlobal(QPoint(0, m_look->height())).y());
    m_look->hidePopup();
    // New limits take effect at the next opening; the same list view is reused, so the pointer
    // stays valid.
    m_look->setDropDownRows(7);
    m_look->setDropDownWidth(250);
    m_look->showPopup();
    QCOMPARE(lista->rowAt(lista->viewport()->height() - 1) - lista->rowAt(0) + 1, 7);
    QCOMPARE(lista->window()->width(), 250);
}

void TesteXLookUp::botaoSoComMaisDeUmCampo_data()
{
    QTest::addColumn<QString>("campos");
    QTest::addColumn<bool>("visivel");
    QTest::newRow("um campo") << "Descricao" << false;
    QTest::newRow("dois campos") << "Descricao;Codigo" << true;
}

void TesteXLookUp::botaoSoComMaisDeUmCampo()
{
    QFETCH(QString, campos);
    QFETCH(bool, visivel);
    m_look->setListField(campos);
    QCOMPARE(m_look->BotaoOrdenacao()->isVisible(), visivel);
    if (visivel) {
        const QRect r = m_look->BotaoOrdenacao()->geometry();
        QCOMPARE(r.width(), 15);
        // The button is 15 wide and starts 35 from the right edge, which leaves 20 pixels beside
        // it. In a control 145 wide it starts at 110.
        QCOMPARE(r.x(), m_look->width() - 35);
        QCOMPARE(r.height(), m_look->height() - 4);
    }
}

void TesteXLookUp::giraCampos_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    QTest::newRow("nome e codigo") << "Nome;Codigo" << "Codigo;Nome";
    // The first field moves to the end and the others keep their order, so as many turns as there
    // are fields restore the start.
    QTest::newRow("tres campos") << "A;B;C" << "B;C;A";
    QTest::newRow("um campo") << "Nome" << "Nome";
}

void TesteXLookUp::giraCampos()
{
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QCOMPARE(TXDBLookUp::GiraCampos(antes), depois);
}

void TesteXLookUp::botaoDeOrdemGiraEAbreALista()
{
    m_look->setKeyValue(QStringLiteral("002"));
    QCOMPARE(m_look->currentText(), QStringLiteral("2º Ano"));
    QTest::mouseClick(m_look->BotaoOrdenacao(), Qt::LeftButton);
    QCOMPARE(m_look->ListField(), QStringLiteral("Codigo;Descricao"));
    QVERIFY(m_look->ListVisible());
    // The list shows the code first.
    QTableView *lista = m_look->Lista();
    // Asks which model column stands first on screen. Codigo is model column 0; after the second
    // click Descricao, column 1, stands there. Only the header order changes, the model does not.
    QCOMPARE(lista->horizontalHeader()->logicalIndex(0), 0);
    QVERIFY(!lista->isColumnHidden(0) && !lista->isColumnHidden(1));
    m_look->hidePopup();
    // The shown text follows the new first field while the key stays 002.
    QCOMPARE(m_look->currentText(), QStringLiteral("002"));
    QCOMPARE(m_look->KeyValue().toString(), QStringLiteral("002"));

    QTest::mouseClick(m_look->BotaoOrdenacao(), Qt::LeftButton);
    QCOMPARE(m_look->ListField(), QStringLiteral("Descricao;Codigo"));
    QCOMPARE(lista->horizontalHeader()->logicalIndex(0), 1);
    m_look->hidePopup();
    QCOMPARE(m_look->currentText(), QStringLiteral("2º Ano"));
}

void TesteXLookUp::ordenacaoAntesDeDropDownEmCadaAbertura()
{
    QStringList eventos;
    // Receiver for the three connections. The list is still open when the test ends, and contexto
    // is destroyed before eventos, so closing it later cannot write to a list that no longer
    // exists.
    QObject contexto;
    connect(m_look, &TXDBLookUp::OnClickOrdenacao, &contexto, [&] { eventos << "ordenacao"; });
    connect(m_look, &TXDBLookUp::OnDropDown, &contexto, [&] { eventos << "dropdown"; });
    connect(m_look, &TXDBLookUp::OnCloseUp, &contexto, [&] { eventos << "closeup"; });
    // Opening from code also announces the ordering, not just a click on the button.
    m_look->showPopup();
    m_look->showPopup(); // already shown: nothing
    m_look->hidePopup();
    QTest::mouseClick(m_look->BotaoOrdenacao(), Qt::LeftButton);
    m_look->hidePopup();
    m_look->setFocus();
    // Alt+Down is the keyboard way to open the list and must give the same two events in the same
    // order.
    QTest::keyClick(m_look, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(m_look->ListVisible());
    QCOMPARE(eventos, QStringList({"ordenacao", "dropdown", "closeup", "ordenacao", "dropdown", "closeup",
                                   "ordenacao", "dropdown"}));
}

void TesteXLookUp::alinhamentoDaLista_data()
{
    QTest::addColumn<int>("alinhamento");
    QTest::addColumn<int>("direcao");
    QTest::addColumn<int>("deslocamento"); // of the list's left edge from the control's, control 145 and list 245 wide
    QTest::newRow("esquerda") << int(TXDBLookUp::Esquerda) << int(Qt::LeftToRight) << 0;
    // Right edges meet: 145 - 245 = -100. Centring takes half of that, -50.
    QTest::newRow("direita") << int(TXDBLookUp::Direita) << int(Qt::LeftToRight) << -100;
    QTest::newRow("centro") << int(TXDBLookUp::Centro) << int(Qt::LeftToRight) << -50;
    // In a right-to-left layout Esquerda acts as the right side, so the offset equals that of
    // Direita.
    QTest::newRow("esquerda espelhada") << int(TXDBLookUp::Esquerda) << int(Qt::RightToLeft) << -100;
}

void TesteXLookUp::alinhamentoDaLista()
{
    QFETCH(int, alinhamento);
    QFETCH(int, direcao);
    QFETCH(int, deslocamento);
    // Window and control are moved right so that a list starting 100 pixels further left still
    // fits on the screen.
    m_janela->move(200, 50);
    m_look->move(100, 10);
    m_look->resize(145, m_look->height());
    m_look->setLayoutDirection(Qt::LayoutDirection(direcao));
    m_look->setDropDownAlign(TXDBLookUp::Alinhamento(alinhamento));
    m_look->setDropDownWidth(245);
    m_look->showPopup();
    QWidget *lista = m_look->Lista()->window();
    QCOMPARE(lista->width(), 245);
    QCOMPARE(lista->x() - m_look->mapToGlobal(QPoint(0, 0)).x(), deslocamento);
}

void TesteXLookUp::campoMostradoPeloIndice()
{
    m_look->setKeyValue(QStringLiteral("003"));
    QCOMPARE(m_look->currentText(), QStringLiteral("3º Ano"));
    // Index 1 of "Descricao;Codigo" is Codigo. The field order itself is not turned, only the
    // field shown.
    m_look->setListFieldIndex(1);
    QCOMPARE(m_look->currentText(), QStringLiteral("003"));
    QCOMPARE(m_look->KeyValue().toString(), QStringLiteral("003"));
}

void TesteXLookUp::keyValueMostraALinha()
{
    QSignalSpy mudou(m_look, &TXDBLookUp::KeyValueChanged);
    m_look->setKeyValue(QStringLiteral("010"));
    QCOMPARE(m_look->currentText(), QStringLiteral("Maternal"));
    QCOMPARE(mudou.count(), 1);
    // A key that no row has shows nothing and is kept.
    m_look->setKeyValue(QStringLiteral("999"));
    QCOMPARE(m_look->currentIndex(), -1);
    QCOMPARE(m_look->currentText(), QString());
    QCOMPARE(m_look->KeyValue().toString(), QStringLiteral("999"));
    QCOMPARE(mudou.count(), 2);
    // The index was already -1, so the third signal shows that the notice follows the key and not
    // the row.
    m_look->setKeyValue(QVariant());
    QCOMPARE(m_look->currentIndex(), -1);
    QCOMPARE(mudou.count(), 3);
}

void TesteXLookUp::keyValueIgualNaoDisparaNada()
{
    m_look->setKeyValue(QStringLiteral("003"));
    // Both spies start after the first assignment, so they count only what the repeated key
    // causes.
    QSignalSpy mudou(m_look, &TXDBLookUp::KeyValueChanged);
    QSignalSpy indice(m_look, &QComboBox::currentIndexChanged);
    m_look->setKeyValue(QStringLiteral("003"));
    QCOMPARE(mudou.count(), 0);
    QCOMPARE(indice.count(), 0);
}

void TesteXLookUp::teclasMudamAChave()
{
    m_look->setKeyValue(QStringLiteral("001"));
    QSignalSpy mudou(m_look, &TXDBLookUp::KeyValueChanged);
    m_look->setFocus();
    QTest::keyClick(m_look, Qt::Key_Down);
    QCOMPARE(m_look->KeyValue().toString(), QStringLiteral("002"));
    QTest::keyClick(m_look, Qt::Key_Down);
    QTest::keyClick(m_look, Qt::Key_Up);
    QCOMPARE(m_look->KeyValue().toString(), QStringLiteral("002"));
    // Down to 002, down to 003, up to 002: one signal for each step, carrying the new key.
    QCOMPARE(mudou.count(), 3);
    QCOMPARE(mudou.last().first().toString(), QStringLiteral("002"));
}

void TesteXLookUp::buscaPeloCampoMostrado_data()
{
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("chave");
    QTest::newRow("pelo nome") << "Descricao;Codigo" << "Ma" << "010";
    // The typed characters must add up: 01 still fits 010, and only the third one leads to 011.
    QTest::newRow("pelo codigo depois de girar") << "Codigo;Descricao" << "011" << "011";
    // No name starts with Z, so the key set before typing remains.
    QTest::newRow("nome inexistente nao muda") << "Descricao;Codigo" << "Zz" << "001";
}

void TesteXLookUp::buscaPeloCampoMostrado()
{
    QFETCH(QString, campos);
    QFETCH(QString, digitado);
    QFETCH(QString, chave);
    m_look->setListField(campos);
    m_look->setKeyValue(QStringLiteral("001"));
    m_look->setFocus();
    QTest::keyClicks(m_look, digitado);
    QCOMPARE(m_look->KeyValue().toString(), chave);
}

void TesteXLookUp::somenteLeituraNaoMuda()
{
    m_look->setKeyValue(QStringLiteral("001"));
    m_look->setReadOnly(true);
    QSignalSpy mudou(m_look, &TXDBLookUp::KeyValueChanged);
    m_look->setFocus();
    // Stepping and searching are separate ways to change the key, so both are tried against the
    // read-only box.
    QTest::keyClick(m_look, Qt::Key_Down);
    QTest::keyClicks(m_look, QStringLiteral("Ma"));
    QCOMPARE(m_look->KeyValue().toString(), QStringLiteral("001"));
    QCOMPARE(m_look->currentText(), QStringLiteral("1º Ano"));
    QCOMPARE(mudou.count(), 0);
}

void TesteXLookUp::ligadoAoModeloPeloMapeador()
{
    // The bound record: a class with its series code.
    QStandardItemModel turmas(2, 2);
    turmas.setData(turmas.index(0, 1), QStringLiteral("003"));
    turmas.setData(turmas.index(1, 1), QStringLiteral("011"));
    QDataWidgetMapper mapa;
    mapa.setModel(&turmas);
    // The new key reaches the model only on submit, so the test decides when the record is
    // written.
    mapa.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    // No property is named, so the mapper uses the user property KeyValue. The record therefore
    // receives the key, not the shown text.
    mapa.addMapping(m_look, 1);
    mapa.toFirst();
    QCOMPARE(m_look->currentText(), QStringLiteral("3º Ano"));
    mapa.toNext();
    QCOMPARE(m_look->currentText(), QStringLiteral("Pré-escola"));
    m_look->setFocus();
    // One row up from 011 is 010. Only the current record may change, which the check on row 0
    // confirms.
    QTest::keyClick(m_look, Qt::Key_Up);
    QVERIFY(mapa.submit());
    QCOMPARE(turmas.data(turmas.index(1, 1)).toString(), QStringLiteral("010"));
    QCOMPARE(turmas.data(turmas.index(0, 1)).toString(), QStringLiteral("003"));
}

void TesteXLookUp::listaCarregadaDepoisDaChave()
{
    // The record's key arrives before the list rows (the list is read when shown).
    QStandardItemModel vazia;
    vazia.setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descricao")});
    m_look->setListSource(&vazia);
    m_look->setKeyValue(QStringLiteral("002"));
    // The key is kept although no row has it yet.
    QCOMPARE(m_look->currentIndex(), -1);
    QSignalSpy mudou(m_look, &TXDBLookUp::KeyValueChanged);
    vazia.appendRow({new QStandardItem(QStringLiteral("001")), new QStandardItem(QStringLiteral("1º Ano"))});
    vazia.appendRow({new QStandardItem(QStringLiteral("002")), new QStandardItem(QStringLiteral("2º Ano"))});
    QCOMPARE(m_look->currentText(), QStringLiteral("2º Ano"));
    QCOMPARE(m_look->KeyValue().toString(), QStringLiteral("002"));
    // Finding the row changes the text but not the key, so a bound record must not see this as an
    // edit.
    QCOMPARE(mudou.count(), 0);
    // vazia is destroyed at the end of this test, before cleanup deletes the box, so the box goes
    // back to the fixture's model first.
    m_look->setListSource(m_fonte);
}

void TesteXLookUp::colunasQueChegamComALista()
{
    // A list with no columns until it is read, as a query opened after the box was made: once it
    // is read, the box shows the list field of the key's row, not its first column.
    class Consulta : public QAbstractTableModel
    {
    public:
        void le()
        {
            // The reset is the only notice the box gets that rows and columns have appeared. It
            // must enclose the change of m_aberta, on which both counts depend.
            beginResetModel();
            m_aberta = true;
            endResetModel();
        }
        int rowCount(const QModelIndex &) const override { return m_aberta ? 1 : 0; }
        int columnCount(const QModelIndex &) const override { return m_aberta ? 2 : 0; }
        QVariant data(const QModelIndex &i, int papel) const override
        {
            // Both roles answer alike, so the value is found whether it is read for display or for
            // editing.
            if (papel != Qt::DisplayRole && papel != Qt::EditRole)
                return {};
            return i.column() == 0 ? QStringLiteral("010") : QStringLiteral("Maternal");
        }
        QVariant headerData(int s, Qt::Orientation, int papel) const override
        {
            return papel == Qt::DisplayRole ? QVariant(s == 0 ? QStringLiteral("Codigo") : QStringLiteral("Descricao"))
                                            : QVariant();
        }

    private:
        bool m_aberta = false;
    } consulta;
    // Declared after consulta and so destroyed before it; as a local it also leaves its parent
    // before cleanup deletes the window.
    TXDBLookUp caixa(m_janela);
    caixa.setListSource(&consulta);
    // At this point the model reports no columns, so the field names must be remembered and looked
    // up again after the reset.
    caixa.setKeyField(QStringLiteral("Codigo"));
    caixa.setListField(QStringLiteral("Descricao"));
    caixa.setKeyValue(QStringLiteral("010"));
    QSignalSpy mudou(&caixa, &TXDBLookUp::KeyValueChanged);
    consulta.le();
    QCOMPARE(caixa.currentText(), QStringLiteral("Maternal"));
    // The key was set before the reading and is still the same, so showing its row gives no
    // signal.
    QCOMPARE(mudou.count(), 0);
}

QTEST_MAIN(TesteXLookUp)
#include "tst_combopesquisa.moc"
