// Staff, inventory and staff medical certificates registers.
#include "ApoioRegistros.h"
#include "Captura.h"
#include "Funcionarios.h"
#include "Mensagens.h"
#include "EditData.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Reads the column through the model, as display text, one string per row from top to bottom.
// Comparing the result with a list therefore checks the order and the number of rows as well as
// their text.
QStringList colunaTabela(QTableView *g, int coluna)
{
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i)
        r << g->model()->index(i, coluna).data().toString();
    return r;
}

// A certificate of this year of the staff member RITA ALVES, for a user of the given type.
bool atestadoDeRita(BaseCadastro &f, const QString &tipoUsuario)
{
    // init() has already prepared the registers for its default user, so that preparation is ended
    // here and made again for the requested type. The cleanup() that follows the test ends this
    // second one.
    f.encerra();
    preparaRegistros(f, tipoUsuario);
    // The && stops at the first insert that fails, and the callers wrap the call in QVERIFY, so a
    // test does not go on with half of its data.
    return f.banco->exec(QStringLiteral("insert into tfuncionarios (codigo, nome) values ('000007', 'RITA ALVES')"))
           && f.banco->exec(QStringLiteral("insert into tatestados (ano, codigo, tipo, dataapresenta, ciddoenca) values "
                                           "(2026, '000007', 'F', '2026-03-02', 'J11')"));
}

} // namespace

// The tests drive the real windows and then read the tables with SQL, so they check what was
// stored and not only what the window shows. They share one database fixture: it is opened once
// for the class, and prepared and ended around each test. A test may rely only on rows it inserted
// itself.
class TesteFuncionarios : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { abreRegistros(f); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        // Qt Test calls init() before each data row too, so the three rows of codigoRecusado each
        // start from a fresh preparation.
        preparaRegistros(f);
    }
    // Runs after a failed test as well, so a QVERIFY that returns early does not leave its
    // preparation to the next test.
    void cleanup() { f.encerra(); }

    void funcionarioIncluiAlteraExclui();
    void codigoRecusado_data();
    void codigoRecusado();
    void fotoDoFuncionarioNovo();
    void inventario();
    void atestados();
    void atestadosConsulta();
    void atestadosRecusadosAoProfessor();
    void atestadosDoVisualizador();

private:
    BaseCadastro f;
};

// One employee goes through insert, edit and delete in the same window. The steps depend on each
// other: the edit and the delete act on the record the previous save left current.
void TesteFuncionarios::funcionarioIncluiAlteraExclui()
{
    TF_Funcionarios w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastramento de Funcionários"));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    QVERIFY(!w.BtFechar->isEnabled());
    QVERIFY(w.EditCodigo->hasFocus());
    QTest::keyClicks(w.EditCodigo, QStringLiteral("42"));
    QTest::keyClick(w.EditCodigo, Qt::Key_Return);   // Enter leaves the field: the code is filled
    // The code is padded with zeros on the left to six digits: "42" becomes "000042". The later
    // queries look for the padded form.
    QCOMPARE(w.EditCodigo->text(), QStringLiteral("000042"));
    QTest::keyClicks(w.EditNome, QStringLiteral("rita alves"));
    // setText sends no key events. The role keeps its mixed case in the stored row, while the name
    // typed in lower case is stored as "RITA ALVES".
    w.EditFuncao->setText(QStringLiteral("Merendeira"));
    w.EditDataNasc->setData(QDate(1985, 3, 4));
    clica(w.BtGravar);
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // concat_ws skips NULL values, so ifnull is what makes a missing CPF visible in the text. It
    // also tells NULL from an empty string: an untouched CPF has to be stored as NULL.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', codigo, nome, funcao, datanasc, ifnull(cpf, 'sem cpf')) from tfuncionarios")),
             QStringLiteral("000042|RITA ALVES|Merendeira|1985-03-04|sem cpf"));
    QCOMPARE(colunaDaLista(w, 0), QStringList{QStringLiteral("000042")});
    QCOMPARE(w.Grade1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cóodigo"));

    clica(w.BtEditar);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    w.EditTelefone->setText(QStringLiteral("3333-4444"));
    w.EditCPF->setFocus();
    // Puts the cursor at the start of the field, so the eleven digits fill it from its first
    // position. They are stored grouped, "12345678901" as "123-456-789-01".
    w.EditCPF->home(false);
    QTest::keyClicks(w.EditCPF, QStringLiteral("12345678901"));
    clica(w.BtGravar);
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', telefone, cpf) from tfuncionarios where codigo = '000042'")),
             QStringLiteral("3333-4444|123-456-789-01"));

    // Sets the answer for the confirmation before the click that asks for it. The refused delete
    // must leave the row, and the accepted one must remove it.
    msgs.responde({false});
    clica(w.BtExcluir);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tfuncionarios")), 1);
    msgs.responde({true});
    clica(w.BtExcluir);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tfuncionarios")), 0);
}

void TesteFuncionarios::codigoRecusado_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::newRow("vazio") << QString() << QStringLiteral("RITA");
    // A code of zeros counts as not filled in, although the field is not empty. The last row has a
    // good code and lacks only the name.
    QTest::newRow("zeros") << QStringLiteral("0") << QStringLiteral("RITA");
    QTest::newRow("sem nome") << QStringLiteral("7") << QString();
}

void TesteFuncionarios::codigoRecusado()
{
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    TF_Funcionarios w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    QTest::keyClicks(w.EditCodigo, codigo);
    QTest::keyClicks(w.EditNome, nome);
    clica(w.BtGravar);
    // Comparing the whole list also proves that a single message was shown, the same one whichever
    // of the two fields is at fault.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Código/Item Precisam ser Preenchidos")});
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tfuncionarios")), 0);
}

void TesteFuncionarios::fotoDoFuncionarioNovo()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("retrato.png"));
    QImage img(92, 116, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(arquivo));
    TF_Funcionarios w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    int janelas = 0;
    // Must be called before the click on BtFoto. The test looks at the counter right after that
    // click, so the timer has to fire while the click is still being handled, with the capture
    // window open.
    auto fechaCaptura = [&](bool carrega) {
        // carrega is captured by value because it is a parameter of the outer lambda and is gone
        // when the timer fires. The other captures refer to variables of the test, which outlive
        // it.
        QTimer::singleShot(0, [&, carrega] {
            // When the click opened no capture window there is nothing to close, and janelas stays
            // as it was.
            if (!f_Captura)
                return;
            ++janelas;
            QCOMPARE(Contexto().OrigemFoto, QStringLiteral("F"));
            if (carrega)
                f_Captura->CarregaArquivo(arquivo);
            f_Captura->close();
        });
    };
    // a new employee without a code is never saved as "000000" through the photo button
    clica(w.BtNovo);
    QTest::keyClicks(w.EditNome, QStringLiteral("rui"));
    fechaCaptura(false);
    clica(w.BtFoto);
    // Lets the pending timer run now. Otherwise the zero below would prove nothing, and this timer
    // could still fire during the second click.
    QCoreApplication::processEvents();
    QCOMPARE(janelas, 0);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Código/Item Precisam ser Preenchidos")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tfuncionarios")), 0);
    // with its code: saved first, then the photo is stored with it
    QTest::keyClicks(w.EditCodigo, QStringLiteral("15"));
    fechaCaptura(true);
    clica(w.BtFoto);
    QCOMPARE(janelas, 1);
    QCOMPARE(f.texto(QStringLiteral("select nome from tfuncionarios where codigo = '000015'")), QStringLiteral("RUI"));
    QVERIFY(f.numero(QStringLiteral("select length(foto) from tfuncionarios where codigo = '000015'")) > 0);
    QVERIFY(!w.ImageFoto->pixmap().isNull());
    // The record was saved on the way to the photo, so the window is now editing an existing row
    // and no longer inserting.
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    clica(w.BtCancelar);
}

void TesteFuncionarios::inventario()
{
    TF_Inventario w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Inventário"));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    clica(w.BtGravar);
    // Nothing was typed after Novo, so the missing item alone stops the save.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Código/Item Precisam ser Preenchidos")});
    QTest::keyClicks(w.EditItem, QStringLiteral("cadeira"));
    QTest::keyClicks(w.EditPatrimonio, QStringLiteral("pt-10"));
    w.EditQuantidade->setValue(30);
    w.MemoObs->setFocus();
    QTest::keyClicks(w.MemoObs, QStringLiteral("azul"));
    QTest::keyClick(w.MemoObs, Qt::Key_Return);   // a line break inside the notes
    QTest::keyClicks(w.MemoObs, QStringLiteral("madeira"));
    clica(w.BtGravar);
    // Still the one message of the refused save: the second Gravar added none.
    QCOMPARE(msgs.textos().size(), 1);
    // The item and the asset number are stored in upper case, while the notes keep their case and
    // their line break.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', nome, patrimonio, quantidade, observacoes) from tinventario")),
             QStringLiteral("CADEIRA|PT-10|30|azul\nmadeira"));
    // The id is read back from the table rather than assumed, then compared with the code the
    // window shows after saving.
    const QString id = f.texto(QStringLiteral("select id from tinventario"));
    QCOMPARE(w.EditCodigo->text(), id);
    clica(w.BtNovo);
    QTest::keyClicks(w.EditItem, QStringLiteral("mesa"));
    clica(w.BtGravar);
    QCOMPARE(colunaDaLista(w, 1), (QStringList{QStringLiteral("CADEIRA"), QStringLiteral("MESA")}));
    // MESA, the record just saved, is the current one, so the edit and the delete below apply to
    // it and CADEIRA must remain.
    clica(w.BtEditar);
    w.EditQuantidade->setValue(2);
    clica(w.BtGravar);
    QCOMPARE(f.texto(QStringLiteral("select quantidade from tinventario where nome = 'MESA'")), QStringLiteral("2"));
    clica(w.BtExcluir);
    QCOMPARE(f.texto(QStringLiteral("select group_concat(nome) from tinventario")), QStringLiteral("CADEIRA"));
}

// The staff member and the teacher share the code 000007 on purpose: only the type, F or P, tells
// their certificates apart. The seeded rows, the teacher's of 2026 and the staff member's of 2025,
// must stay out of the staff member's list for 2026.
void TesteFuncionarios::atestados()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tfuncionarios (codigo, nome) values ('000007', 'RITA ALVES')")));
    QVERIFY(f.banco->exec(QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000007', 'ANA LIMA')")));
    QVERIFY(f.banco->exec(QStringLiteral("insert into tatestados (ano, codigo, tipo, dataapresenta, ciddoenca) values "
                                         "(2026, '000007', 'P', '2026-03-02', 'J11'), (2025, '000007', 'F', '2025-03-02', 'OLD')")));
    TF_RegAtestados w(f.con);
    QVERIFY(mostra(w));
    QCOMPARE(w.LbAno->text(), QStringLiteral("2026"));
    QVERIFY(w.RbFuncionario->isChecked());
    QVERIFY(!w.PanelAtestados->isVisible());
    Mensagens::Gravador msgs;
    // The checks come in order: first the holder is missing, and once there is one, the date.
    clica(w.BtGravar);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Titular não informado!"));

    QVERIFY(w.DefineTitular(QStringLiteral("F"), QStringLiteral("000007")));
    QCOMPARE(w.EditNome->text(), QStringLiteral("RITA ALVES"));
    QCOMPARE(Contexto().CodigoFuncionarioTitular, QStringLiteral("000007"));
    QVERIFY(w.PanelAtestados->isVisible());
    QCOMPARE(w.GradeTitular->model()->rowCount(), 0);   // the certificate of 2025 is not this year's
    clica(w.BtGravar);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Data não informada!"));

    clica(w.BtNovo);
    // Novo proposes today's date. The test replaces it with fixed dates so that the stored values
    // do not depend on the day it runs.
    QCOMPARE(w.EditApresenta->Data(), QDate::currentDate());
    w.EditApresenta->setData(QDate(2026, 4, 10));
    w.EditCID->setText(QStringLiteral("A09"));
    w.EditDe->setData(QDate(2026, 4, 10));
    w.EditAte->setData(QDate(2026, 4, 12));
    // Called directly instead of through a click because its return value tells whether the
    // certificate was saved.
    QVERIFY(w.BtGravarClick());
    // Novo must also empty the period: the second certificate sets no start date and is expected
    // with NULL there, shown as "-", not with the 10 April of the first.
    clica(w.BtNovo);
    w.EditApresenta->setData(QDate(2026, 5, 20));
    w.EditCID->setText(QStringLiteral("B01"));
    QVERIFY(w.BtGravarClick());
    // the earlier certificate stays unchanged
    QCOMPARE(f.texto(QStringLiteral("select group_concat(concat_ws('/', ciddoenca, dataapresenta, ifnull(datade, '-'), ano, tipo) "
                                    "order by id) from tatestados where codigo = '000007' and tipo = 'F' and ano = 2026")),
             QStringLiteral("A09/2026-04-10/2026-04-10/2026/F,B01/2026-05-20/-/2026/F"));
    QCOMPARE(colunaTabela(w.GradeTitular, 2), (QStringList{QStringLiteral("A09"), QStringLiteral("B01")}));

    // Gravar without Novo rewrites the selected certificate
    w.GradeTitular->setCurrentIndex(w.GradeTitular->model()->index(0, 0));
    QCOMPARE(w.EditCID->text(), QStringLiteral("A09"));
    w.EditCID->setText(QStringLiteral("A09.1"));
    QVERIFY(w.BtGravarClick());
    // Still two rows for the staff member, one of them now A09.1: the save updated the row and did
    // not insert a third.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tatestados where ano = 2026 and tipo = 'F'")), 2);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tatestados where ciddoenca = 'A09.1'")), 1);

    // Excluir deletes the selected certificate and no other
    w.GradeTitular->setCurrentIndex(w.GradeTitular->model()->index(1, 0));
    msgs.responde({false});
    clica(w.BtExcluir);
    // Four rows are the two seeded ones and the two saved here. After the accepted delete, B01 is
    // the one missing.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tatestados")), 4);
    msgs.responde({true});
    clica(w.BtExcluir);
    QCOMPARE(f.texto(QStringLiteral("select group_concat(ciddoenca order by id) from tatestados")), QStringLiteral("J11,OLD,A09.1"));
}

void TesteFuncionarios::atestadosConsulta()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tfuncionarios (codigo, nome) values ('000007', 'RITA ALVES'), ('000008', 'PEDRO ALMEIDA')")));
    QVERIFY(f.banco->exec(QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000007', 'ANA LIMA'), ('000009', 'JOAO DALVA')")));
    QVERIFY(f.banco->exec(QStringLiteral(
        "insert into tatestados (ano, codigo, tipo, dataapresenta, ciddoenca) values (2026, '000007', 'P', '2026-03-02', 'J11'), "
        "(2026, '000007', 'F', '2026-03-05', 'K20'), (2026, '000008', 'F', '2026-02-01', 'M54'), "
        "(2026, '000009', 'P', '2026-06-01', 'R51'), (2025, '000008', 'F', '2025-01-01', 'OLD')")));
    TF_RegAtestados w(f.con);
    QVERIFY(mostra(w));
    // The list is ordered by name, with teachers and staff mixed. PEDRO ALMEIDA appears once, as
    // his other certificate is of 2025.
    QCOMPARE(colunaTabela(w.Grade1, 1),
             (QStringList{QStringLiteral("ANA LIMA"), QStringLiteral("JOAO DALVA"), QStringLiteral("PEDRO ALMEIDA"),
                          QStringLiteral("RITA ALVES")}));
    // The search ignores case: "alv" is found in "DALVA" and in "ALVES", but not in "ALMEIDA".
    w.EditPesquisa->setText(QStringLiteral("alv"));
    // names containing the text anywhere, teachers and staff, this year only
    QCOMPARE(colunaTabela(w.Grade1, 1), (QStringList{QStringLiteral("JOAO DALVA"), QStringLiteral("RITA ALVES")}));
    QCOMPARE(colunaTabela(w.Grade1, 2), (QStringList{QStringLiteral("P"), QStringLiteral("F")}));

    // a certificate chosen in the list is saved again under its own holder, whatever "Titular" shows
    w.RbFuncionario->setChecked(true);
    w.ConsultaDblClick(0);
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    QCOMPARE(w.tipoTitular(), QStringLiteral("P"));
    QCOMPARE(w.EditNome->text(), QStringLiteral("JOAO DALVA"));
    QCOMPARE(w.EditCID->text(), QStringLiteral("R51"));
    w.EditCID->setText(QStringLiteral("R51.9"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', codigo, tipo, ano) from tatestados where ciddoenca = 'R51.9'")),
             QStringLiteral("000009|P|2026"));
    // The same five rows as at the start, so the certificate was rewritten and not copied.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tatestados")), 5);
}

void TesteFuncionarios::atestadosRecusadosAoProfessor()
{
    // Here "P" is the type of the user, a teacher. In the certificates the same letter marks the
    // type of the holder, and this one belongs to staff, F.
    QVERIFY(atestadoDeRita(f, QStringLiteral("P")));
    const QString recusa = MensagemRestritoSecretaria();
    Mensagens::Gravador msgs;
    {
        // the window says why and closes, having shown nothing
        TF_RegAtestados w(f.con);
        w.show();
        // The window closes by itself, possibly only after events run, so the check is repeated
        // until it is hidden or the wait runs out.
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(msgs.textos(), QStringList{recusa});
        QCOMPARE(w.Grade1->model()->rowCount(), 0);
        QVERIFY(!w.DefineTitular(QStringLiteral("F"), QStringLiteral("000007")));
        QCOMPARE(w.GradeTitular->model()->rowCount(), 0);
        // The slots are called directly, so the refusal does not depend on the buttons being
        // disabled or the window being hidden.
        w.BtNovoClick();
        w.EditApresenta->setData(QDate(2026, 4, 1));
        QVERIFY(!w.BtGravarClick());
    }
    // nor do the data module's datasets on the table read or write it for a teacher
    Tabela *t = Dm_Base->tregatestados;
    // For a teacher the dataset opens without error but holds no rows. Reading gives an empty
    // table, and only the attempt to write reports the refusal.
    QVERIFY(t->Open());
    t->First();
    QVERIFY(t->IsEmpty());
    QVERIFY(!t->Locate(QStringLiteral("ciddoenca"), QStringLiteral("J11")));
    QVERIFY(!t->Append());
    QCOMPARE(t->UltimoErro(), recusa);
    // Read through the test's own connection: the row is in the table, so the empty dataset above
    // comes from the user's type and not from missing data.
    QCOMPARE(f.texto(QStringLiteral("select group_concat(ciddoenca) from tatestados")), QStringLiteral("J11"));
    // the office reads them
    Contexto().TipoUsuario = QStringLiteral("A");
    QVERIFY(t->Refresh());
    QVERIFY(t->Locate(QStringLiteral("ciddoenca"), QStringLiteral("J11")));
}

void TesteFuncionarios::atestadosDoVisualizador()
{
    QVERIFY(atestadoDeRita(f, QStringLiteral("V")));
    TF_RegAtestados w(f.con);
    QVERIFY(mostra(w));
    for (QPushButton *b : {w.BtNovo, w.BtGravar, w.BtExcluir})
        QVERIFY(!b->isEnabled());
    // a viewer reads the certificates and changes none
    QVERIFY(w.DefineTitular(QStringLiteral("F"), QStringLiteral("000007")));
    QCOMPARE(w.EditCID->text(), QStringLiteral("J11"));
    QVERIFY(!w.Grupo1->isEnabled());
    Mensagens::Gravador msgs;
    // A yes is ready in case the delete asks, so a delete that got as far as its question would go
    // through and show in the final query.
    msgs.responde({true});
    w.EditCID->setText(QStringLiteral("X99"));
    QVERIFY(!w.BtGravarClick());
    w.BtExcluirClick();
    w.BtNovoClick();
    // The three calls end silently, without a refusal or a question.
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(f.texto(QStringLiteral("select group_concat(ciddoenca) from tatestados")), QStringLiteral("J11"));
}

// Generates main() with the application object that the windows need. The .moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TesteFuncionarios)
#include "tst_funcionarios.moc"
