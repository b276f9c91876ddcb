/*
 * Drives the TF_Feriados window as a user would, typing into its fields and pressing its buttons,
 * and then reads the tferiados table back with SQL. The fixture f is shared by the whole class: it
 * is opened once, its table is refilled before each test, and encerra() runs after each. Expected
 * positions and counts rest on the three rows put in by init(), two of them identical.
 * Mensagens::Gravador records the messages shown, and in the deletion test it also supplies the
 * answer.
 */
#include "../core/ApoioCadastro.h"
#include "EditData.h"
#include "Feriados.h"
#include "Mensagens.h"

#include <QLineEdit>

// The holidays register on the real server.
class TesteFeriados : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        // Rows saved by an earlier test would change the counts and positions expected by the next
        // one.
        f.banco->exec(QStringLiteral("delete from tferiados"));
        // Prepares only when nothing is prepared yet: visualizador() prepares f for another user
        // type and then calls init() again, which must keep that preparation.
        if (!f.dm)
            f.prepara();
        // Two rows equal in date and description, so that an edit or a deletion that finds its row
        // by these values alone would touch both and be noticed.
        QVERIFY(f.banco->exec(QStringLiteral("insert into tferiados (data, descricao) values ('2024-04-21', "
                                             "'TIRADENTES'), ('2024-04-21', 'TIRADENTES'), ('2024-05-01', 'TRABALHO')")));
    }
    void cleanup() { f.encerra(); }

    void novoEmMaiusculas();
    void dataExigida();
    void duasLinhasDeUmaData();
    void exclusao_data();
    void exclusao();
    void visualizador();
    void fecharDescartaNovo();

private:
    // Enabled state of field group, navigator, Editar, Novo, Gravar, Cancelar, Excluir, Fechar.
    static QString estados(const TF_Cadastro &w)
    {
        // One digit for each control in the order of the list below, 1 for enabled. isEnabled() is
        // also false when a parent widget is disabled.
        QString s;
        const QList<const QWidget *> controles{w.Grupo1, w.Navegador1, w.BtEditar, w.BtNovo,
                                               w.BtGravar, w.BtCancelar, w.BtExcluir, w.BtFechar};
        for (const QWidget *c : controles)
            s += c->isEnabled() ? u'1' : u'0';
        return s;
    }
    QString tabela() const
    {
        // A null date becomes '-' and a null description an empty text; otherwise concat would
        // give null and group_concat would silently skip the row. The year is not shown, but the
        // order follows the full date.
        return f.texto(QStringLiteral("select group_concat(concat(coalesce(date_format(data, '%d/%m'), '-'), ' ', "
                                      "coalesce(descricao, '')) order by data, descricao separator '|') from tferiados"));
    }
    BaseCadastro f;
};

void TesteFeriados::novoEmMaiusculas()
{
    TF_Feriados w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastramento de feriados "));
    QCOMPARE(w.LbCabecalho->text(), QStringLiteral("Cadastro de Feriados"));
    QCOMPARE(colunaDaLista(w, 1), QStringList({"TIRADENTES", "TIRADENTES", "TRABALHO"}));
    clica(w.BtNovo);
    QCOMPARE(estados(w), QStringLiteral("10101100")); // navigator, Novo, Excluir and Fechar off
    QVERIFY(w.EditData->hasFocus());
    // Only digits are typed, day first: this is 07/09/2024, and no separators are needed.
    QTest::keyClicks(w.EditData, QStringLiteral("07092024"));
    // longer than the column: stops at 30 characters
    QTest::keyClicks(w.EditDescricao, QStringLiteral("independencia do brasil e mais texto"));
    // The recorder must exist before the save, so that a message shown by it is caught; none is
    // expected.
    Mensagens::Gravador msgs;
    QVERIFY(w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // Typed in lower case and stored in capitals, cut after "MAIS", which ends at the 30th
    // character.
    QCOMPARE(f.texto(QStringLiteral("select descricao from tferiados where data = '2024-09-07'")),
             QStringLiteral("INDEPENDENCIA DO BRASIL E MAIS"));
    // Only the part after the slash is compared: the three rows of init() and the new one.
    QCOMPARE(w.LbRegistro->text().section(u'/', 1), QStringLiteral("4"));
}

void TesteFeriados::dataExigida()
{
    TF_Feriados w;
    QVERIFY(mostra(w));
    clica(w.BtNovo);
    QTest::keyClicks(w.EditDescricao, QStringLiteral("sem data"));
    Mensagens::Gravador msgs;
    // A refused save returns false and leaves everything as it was: still inserting, the
    // description kept, the focus where it was and no row written.
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Data Precisa ser Preenchido")});
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QVERIFY(w.EditDescricao->hasFocus());
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tferiados")), 3);
    // the date typed afterwards saves it
    w.EditData->setFocus();
    // Selects the whole field so that the typed digits replace its content.
    w.EditData->selectAll();
    QTest::keyClicks(w.EditData, QStringLiteral("15112024"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select descricao from tferiados where data = '2024-11-15'")),
             QStringLiteral("SEM DATA"));
}

void TesteFeriados::duasLinhasDeUmaData()
{
    TF_Feriados w;
    QVERIFY(mostra(w));
    // the second of the two equal rows
    w.BtProximo->click();
    QCOMPARE(w.LbRegistro->text(), QStringLiteral("2/3"));
    clica(w.BtEditar);
    w.EditDescricao->selectAll();
    QTest::keyClicks(w.EditDescricao, QStringLiteral("tiradentes bis"));
    QVERIFY(w.BtGravarClick());
    // Only the row on screen changes, although its twin had the same date and description.
    QCOMPARE(tabela(), QStringLiteral("21/04 TIRADENTES|21/04 TIRADENTES BIS|01/05 TRABALHO"));
    // the date of one moves, the other stays
    clica(w.BtEditar);
    // Nothing has moved the position since the save, so the window must still be on the row just
    // renamed; otherwise another row would get the new date.
    w.EditData->setFocus();
    w.EditData->selectAll();
    QTest::keyClicks(w.EditData, QStringLiteral("22042024"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(tabela(), QStringLiteral("21/04 TIRADENTES|22/04 TIRADENTES BIS|01/05 TRABALHO"));
}

void TesteFeriados::exclusao_data()
{
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QString>("resta");
    QTest::newRow("não") << false << "21/04 TIRADENTES|21/04 TIRADENTES|01/05 TRABALHO";
    // One of the two equal rows stays after Yes.
    QTest::newRow("sim") << true << "21/04 TIRADENTES|01/05 TRABALHO";
}

void TesteFeriados::exclusao()
{
    QFETCH(bool, resposta);
    QFETCH(QString, resta);
    TF_Feriados w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs(false);
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    msgs.responde({resposta});
    clica(w.BtExcluir);
    // the question only: No shows nothing more, Yes deletes the one row shown
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(tabela(), resta);
}

void TesteFeriados::visualizador()
{
    // init() has already run with the usual preparation, so that one is ended and f is prepared
    // again for "V". The second init() puts the three rows back, and the window is built only once
    // the user type is set.
    f.encerra();
    f.prepara(QStringLiteral("V"));
    init();
    Contexto().TipoUsuario = QStringLiteral("V");
    TF_Feriados w;
    QVERIFY(mostra(w));
    QCOMPARE(estados(w), QStringLiteral("01000001")); // browse and close only
    w.BtUltimo->click();
    QCOMPARE(w.LbRegistro->text(), QStringLiteral("3/3"));
    // F2 must leave this user in the list, and the clicks on the disabled Novo and Editar below
    // must not change the state.
    w.TeclaF2();
    QVERIFY(naLista(w));
    clica(w.BtNovo);
    clica(w.BtEditar);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QCOMPARE(estados(w), QStringLiteral("01000001"));
}

void TesteFeriados::fecharDescartaNovo()
{
    {
        TF_Feriados w;
        QVERIFY(mostra(w));
        clica(w.BtNovo);
        QTest::keyClicks(w.EditData, QStringLiteral("25122024"));
        QTest::keyClicks(w.EditDescricao, QStringLiteral("natal"));
        // Date and description are both filled in, so it is the closing that discards the row, not
        // the rule of the required date. The inner block also destroys the window before the rows
        // are counted.
        w.close();
    }
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tferiados")), 3);
}

QTEST_MAIN(TesteFeriados)
#include "tst_feriados.moc"
