// The subjects register, its list print and the main window's entries of the core registers.
#include "ApoioCadastro.h"
#include "ApoioImpressao.h"
#include "Disciplina.h"
#include "Ganchos.h"
#include "Grau.h"
#include "JanelasCore.h"
#include "Ligacoes.h"
#include "Mensagens.h"
#include "Principal.h"
#include "RegistroJanelas.h"
#include "ComboPesquisa.h"

#include <QAction>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// The three rows are built so that each order gives a different list: by code 000001, 000002,
// 000003; by name ARTES, BIOLOGIA, CIENCIAS, which is 3, 2, 1; by letter A, B, C, which is 1, 3,
// 2. The insert order, 3, 1, 2, matches none of them, so a list left unsorted shows up.
const char *const tresDisciplinas =
    "insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
    "('000003', 'ARTES', 'ART', 'S', 'B'), ('000001', 'CIENCIAS', 'CIE', 'S', 'A'), "
    "('000002', 'BIOLOGIA', 'BIO', 'N', 'C')";

// Reads back the letters held by the grade rows of one subject as year and letter run together,
// such as "2025B,2026B". Rows of the same year have no order among themselves, so a test that
// mixes letters within one year could not rely on the result. A row with a null letter drops out
// of the group_concat. The code goes into the statement as plain text, so pass fixed codes only.
QString linhasNota(const BaseCadastro &f, const char *disciplina)
{
    return f.texto(QStringLiteral("select group_concat(Ano, Sequencia order by Ano) from tnota where Diciplina = '%1'")
                       .arg(QLatin1String(disciplina)));
}

} // namespace

// All tests share one database fixture, opened once for the class. Qt Test runs init and cleanup
// around each test function and also around each row of a data-driven one, so the rows of
// exclusaoGuardada do not see one another's records or triggers.
class TesteCadastroDisciplina : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init() { f.prepara(); }
    void cleanup() { f.encerra(); }

    void incluiAlteraEExclui();
    void ordemCopiadaAsNotas();
    void ordemNaoCopiadaSemGravacao_data();
    void ordemNaoCopiadaSemGravacao();
    void exclusaoGuardada_data();
    void exclusaoGuardada();
    void fecharTravadoEFecharCancela();
    void registroPresoPorOutraEstacao();
    void ordenarPor();
    void listaImpressa();
    void listaVazia();
    void menusAbremAsJanelas();

private:
    // The tests insert the same codes again and compare exact counts, and listaVazia expects no
    // subject at all, so they depend on init leaving tdisciplina empty.
    BaseCadastro f;
};

// Follows two subjects through insert, edit and delete, comparing what the form shows with what
// reaches the table.
void TesteCadastroDisciplina::incluiAlteraEExclui()
{
    // The counter holds the last number given, so 9 makes the first saved subject 000010 and the
    // second 000011.
    QVERIFY(f.banco->exec(QStringLiteral("update tconf set UltimoDisciplina = 9")));
    TF_Disciplina w;
    QVERIFY(mostra(w));
    QCOMPARE(F_Disciplina, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Disciplinas"));
    QVERIFY(w.RbSequencia->isChecked());

    clica(w.BtNovo);
    // A new record shows 000000 here, while the row read back further down carries its real
    // number.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
    QCOMPARE(w.RadioGroup1->Valor(), QStringLiteral("S"));
    // Typed in lower case on purpose: the rows are expected back as MATEMATICA, MAT and MA.
    QTest::keyClicks(w.Edit1, QStringLiteral("matematica"));
    QTest::keyClicks(w.Edit2, QStringLiteral("mat"));
    w.RadioGroup1->findChildren<QRadioButton *>().at(1)->click();   // "Não Reprova"
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("C")));
    QTest::keyClicks(w.Edit3, QStringLiteral("ma"));
    // The lookup works by key: 2 is what the area column receives, while the combo shows the
    // matching name.
    w.DBLookup1->setKeyValue(2);
    QCOMPARE(w.DBLookup1->currentText(), QStringLiteral("Matemática"));
    QVERIFY(w.BtGravarClick());
    // a second one keeps the default "Reprova"
    clica(w.BtNovo);
    QTest::keyClicks(w.Edit1, QStringLiteral("historia"));
    QVERIFY(w.BtGravarClick());
    // concat_ws leaves out null arguments, which would shift the columns, so the nullable ones
    // become '-'. The second row then tells empty from null: its short name and componente are
    // empty strings, while its letter and area, never chosen, are null.
    QCOMPARE(f.texto(QStringLiteral("select group_concat(concat_ws('|', Codigo, Disciplina, Abreviatura, Reprova, "
                                    "ifnull(Sequencia, '-'), ifnull(componente, '-'), ifnull(area, '-')) order by Codigo) "
                                    "from tdisciplina")),
             QStringLiteral("000010|MATEMATICA|MAT|N|C|MA|2,000011|HISTORIA||S|-||-"));

    // edit the first one: the form shows it, the change is saved without a message
    w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000010"));
    clica(w.BtEditar);
    QCOMPARE(w.Edit1->text(), QStringLiteral("MATEMATICA"));
    QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("C"));
    // The keys are added to the text already there, so MAT plus "e" is saved as MATE.
    QTest::keyClicks(w.Edit2, QStringLiteral("e"));
    Mensagens::Gravador msgs;
    QVERIFY(w.BtGravarClick());
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(f.texto(QStringLiteral("select Abreviatura from tdisciplina where Codigo = '000010'")), QStringLiteral("MATE"));

    // delete it
    msgs.responde({true});
    // The queued answer confirms the deletion. The recorder was empty until now, so the list
    // compared next holds this question alone.
    clica(w.BtExcluir);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(f.texto(QStringLiteral("select group_concat(Codigo) from tdisciplina")), QStringLiteral("000011"));
}

// A subject's letter is repeated in its tnota rows. Changing it in the register must rewrite those
// rows in every year, and a save that leaves the letter alone must not touch them.
void TesteCadastroDisciplina::ordemCopiadaAsNotas()
{
    QVERIFY(f.banco->exec(QString::fromLatin1(tresDisciplinas)));
    // the grade rows of ARTES (000003) in two years carry its letter; BIOLOGIA's rows carry one
    // that differs from its own, so a needless rewrite would show
    QVERIFY(f.banco->exec(QStringLiteral("insert into tnota (Codigo, Ano, Aluno, Diciplina, Sequencia) values "
                                         "(1, 2025, '000001', '000003', 'B'), (2, 2026, '000001', '000003', 'B'), "
                                         "(3, 2026, '000002', '000003', 'B'), (4, 2026, '000001', '000002', 'X')")));
    TF_Disciplina w;
    QVERIFY(mostra(w));
    // The record is chosen by code because the edit acts on the current row of the dataset,
    // whatever the list order happens to be.
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000003")));
    clica(w.BtEditar);
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("D")));
    QVERIFY(w.BtGravarClick());
    // The three ARTES rows go from B to D, one in 2025 and two in 2026. The BIOLOGIA row keeps its
    // X, which shows that the copy is limited to the subject being saved.
    QCOMPARE(linhasNota(f, "000003"), QStringLiteral("2025D,2026D,2026D"));
    QCOMPARE(linhasNota(f, "000002"), QStringLiteral("2026X"));
    // saving another subject without touching its letter rewrites nothing
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000002")));
    // BIOLOGIA's own letter is C. If this save copied letters regardless of a change, its grade
    // row would turn from X into C.
    clica(w.BtEditar);
    QTest::keyClicks(w.Edit2, QStringLiteral("L"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select Abreviatura from tdisciplina where Codigo = '000002'")), QStringLiteral("BIOL"));
    QCOMPARE(linhasNota(f, "000002"), QStringLiteral("2026X"));
}

// Two ways for a changed letter not to be saved: the database refuses the update, or the user
// cancels. The flag selects the extra steps of the first case; both then go through Cancel.
void TesteCadastroDisciplina::ordemNaoCopiadaSemGravacao_data()
{
    QTest::addColumn<bool>("falhaGravacao");
    QTest::newRow("gravação recusada pelo banco") << true;
    QTest::newRow("Cancelar") << false;
}

// The letter may reach tnota only together with a successful save of the subject. A copy made
// earlier, say when the combo changes, would leave grades with a D that the register never stored.
void TesteCadastroDisciplina::ordemNaoCopiadaSemGravacao()
{
    QFETCH(bool, falhaGravacao);
    QVERIFY(f.banco->exec(QString::fromLatin1(tresDisciplinas)));
    QVERIFY(f.banco->exec(QStringLiteral("insert into tnota (Codigo, Ano, Aluno, Diciplina, Sequencia) values "
                                         "(1, 2025, '000001', '000003', 'B'), (2, 2026, '000001', '000003', 'B')")));
    // The trigger refuses just the update that would store ERRO as the short name. The last save
    // of this test, with the short name back to ART, therefore passes although the trigger is
    // still in place.
    QVERIFY(f.banco->exec(QStringLiteral(
        "create trigger recusa_disciplina before update on tdisciplina for each row "
        "if new.Abreviatura = 'ERRO' then signal sqlstate '45000' set message_text = 'Abreviatura recusada'; end if")));
    TF_Disciplina w;
    QVERIFY(mostra(w));
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000003")));
    clica(w.BtEditar);
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("D")));
    // Cleared first because typed keys are added to the existing ART, and the trigger compares the
    // whole value.
    w.Edit2->clear();
    QTest::keyClicks(w.Edit2, QStringLiteral("ERRO"));
    Mensagens::Gravador msgs;
    // A refused save reports once, returns false and leaves the form in edit state with the typed
    // values, so the user can correct them or cancel. The grade rows must still read B at this
    // point, before Cancel could have undone anything.
    if (falhaGravacao) {
        QVERIFY(!w.BtGravarClick());
        QCOMPARE(msgs.textos().size(), 1);
        QVERIFY2(msgs.ultimo().contains(QStringLiteral("Abreviatura recusada")), qPrintable(msgs.ultimo()));
        QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("D"));
        QCOMPARE(w.Edit2->text(), QStringLiteral("ERRO"));
        QCOMPARE(linhasNota(f, "000003"), QStringLiteral("2025B,2026B"));
    }
    clica(w.BtCancelar);
    QCOMPARE(linhasNota(f, "000003"), QStringLiteral("2025B,2026B"));
    // Letter and short name joined: B and ART give "BART", so one comparison shows that neither
    // change was stored.
    QCOMPARE(f.texto(QStringLiteral("select concat(Sequencia, Abreviatura) from tdisciplina where Codigo = '000003'")),
             QStringLiteral("BART"));
    QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("B"));
    // the same change, saved, is copied
    clica(w.BtEditar);
    // Counterpart of the steps above: the same change from B to D does reach both years once the
    // save succeeds, so the unchanged rows before were not due to a copy that never happens.
    w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("D")));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(linhasNota(f, "000003"), QStringLiteral("2025D,2026D"));
}

// Each row gives a statement to run beforehand, the message expected after the confirmation, and
// whether the subject is gone at the end. An empty statement means no preparation, and an empty
// message means that only the question appears.
void TesteCadastroDisciplina::exclusaoGuardada_data()
{
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("excluida");
    // The same text serves both refusals, so a subject used only in a curriculum, with no grades,
    // also gets the message about grades.
    const QString emUso = QStringLiteral("Impossivel Excluir essa Disciplina, existem notas cadastradas \nna tabela de "
                                         "notas para essa disciplina");
    QTest::newRow("numa grade curricular")
        << "insert into titemturma (Codigo, Turma, Disciplina) values (1, '000007', '000003')" << emUso << false;
    QTest::newRow("com notas") << "insert into tnota (Codigo, Ano, Diciplina) values (1, 2019, '000003')" << emUso
                               << false;
    // Nothing refers to the subject here, so the deletion gets past the usage checks and fails in
    // the database itself, which has a message of its own.
    QTest::newRow("exclusão que falha")
        << "create trigger recusa_exclusao before delete on tdisciplina for each row "
           "signal sqlstate '45000' set message_text = 'nao pode'"
        << "Aconteceu algum problema ao tentar excluir disciplina" << false;
    QTest::newRow("livre") << "" << "" << true;
}

// Runs one deletion of ARTES per data row and checks messages, table and form state together.
void TesteCadastroDisciplina::exclusaoGuardada()
{
    QFETCH(QString, preparo);
    QFETCH(QString, mensagem);
    QFETCH(bool, excluida);
    QVERIFY(f.banco->exec(QString::fromLatin1(tresDisciplinas)));
    if (!preparo.isEmpty())
        QVERIFY(f.banco->exec(preparo));
    TF_Disciplina w;
    QVERIFY(mostra(w));
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000003")));
    // F2 turns to the list page first, so that the check at the end can tell whether the form came
    // back from it.
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    // No answer is queued, yet the row named "livre" must be deleted, so this test relies on the
    // recorder answering a question with yes by default.
    Mensagens::Gravador msgs;
    clica(w.BtExcluir);
    QStringList esperado{QStringLiteral("Confirma a eliminação do Registro?")};
    if (!mensagem.isEmpty())
        esperado << mensagem;
    // The question comes first even for a subject in use; the refusal follows the confirmation.
    QCOMPARE(msgs.textos(), esperado);
    // The first count follows ARTES itself, the second the whole table, so deleting the wrong
    // record fails as well: 2 of 3 remain after a deletion, 3 after a refusal.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tdisciplina where Codigo = '000003'")), excluida ? 0 : 1);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tdisciplina")), excluida ? 2 : 3);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QVERIFY(w.DBZeros1->isEnabled());
    // The list is expected to be left after a deletion and after one that failed in the database.
    // For a subject in use the page is not checked.
    if (excluida || mensagem.startsWith(QLatin1String("Aconteceu")))
        QVERIFY(!naLista(w));
}

// While a record is being edited the close button is disabled, but the window's own close box
// still works. Closing that way must drop the change and release the record.
void TesteCadastroDisciplina::fecharTravadoEFecharCancela()
{
    QVERIFY(f.banco->exec(QString::fromLatin1(tresDisciplinas)));
    // Created with new because WA_DeleteOnClose makes the window delete itself; a window on the
    // stack would be destroyed twice.
    auto *w = new TF_Disciplina;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY(mostra(*w));
    clica(w->BtEditar);
    QVERIFY(!w->BtFechar->isEnabled());
    QTest::keyClicks(w->Edit1, QStringLiteral(" NOVA"));
    // Taken before closing, since w is no longer valid afterwards. The dataset outlives the
    // window, so its state can still be read.
    Dataset *ds = w->dataset();
    QVERIFY(w->close());   // the close box
    // The deletion is only posted by close, and no event loop is running here, so it is carried
    // out by hand before F_Disciplina is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!F_Disciplina);
    QCOMPARE(ds->State(), Dataset::Navegando);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tdisciplina where Disciplina like '%NOVA'")), 0);
    // the row is free again: another workstation can edit it
    QSqlDatabase outra = f.banco->outraConexao(QStringLiteral("outra1_") + f.banco->nome());
    QSqlQuery q(outra);
    // With a one-second limit, a lock left behind makes the update fail quickly instead of holding
    // the test for the server's much longer default wait.
    QVERIFY(q.exec(QStringLiteral("set innodb_lock_wait_timeout = 1")));
    QVERIFY2(q.exec(QStringLiteral("update tdisciplina set Abreviatura = 'X' where Codigo = '000001'")),
             qPrintable(q.lastError().text()));
}

// A second connection plays the other workstation: it holds the row, and this window has to refuse
// the edit and stay in browse state.
void TesteCadastroDisciplina::registroPresoPorOutraEstacao()
{
    QVERIFY(f.banco->exec(QString::fromLatin1(tresDisciplinas)));
    QSqlDatabase outra = f.banco->outraConexao(QStringLiteral("outra2_") + f.banco->nome());
    QSqlQuery q(outra);
    QVERIFY(q.exec(QStringLiteral("start transaction")));
    // The for update lock lasts only as long as the transaction, so the transaction stays open
    // until the rollback further down.
    QVERIFY(q.exec(QStringLiteral("select * from tdisciplina where Codigo = '000001' for update")));
    TF_Disciplina w;
    QVERIFY(mostra(w));
    QVERIFY(w.dataset()->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    Mensagens::Gravador msgs;
    QTest::keyClick(w.DBZeros1, Qt::Key_Return);
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Impossivel Editar o Registro atual, Registro sendo editado por outro usuario.")});
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QCOMPARE(w.dataset()->State(), Dataset::Navegando);
    QVERIFY(!w.Grupo1->isEnabled());
    // once the other workstation lets go, the same key edits
    QVERIFY(q.exec(QStringLiteral("rollback")));
    // Empties the recorder, otherwise the refusal already recorded would break the check that the
    // second attempt is silent.
    msgs.limpa();
    QTest::keyClick(w.DBZeros1, Qt::Key_Return);
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
}

// Each choice is checked on its own sorted column. The fixture gives the three orders different
// sequences, so a button that does nothing fails the comparison after it.
void TesteCadastroDisciplina::ordenarPor()
{
    QVERIFY(f.banco->exec(QString::fromLatin1(tresDisciplinas)));
    TF_Disciplina w;
    QVERIFY(mostra(w));
    QCOMPARE(w.Grade1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("CC"));
    QCOMPARE(w.Grade1->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Sequência"));
    // the code field's focus orders by code
    QCOMPARE(colunaDaLista(w, 0), (QStringList{"000001", "000002", "000003"}));
    w.RbAlfabetica->click();
    QCOMPARE(colunaDaLista(w, 1), (QStringList{"ARTES", "BIOLOGIA", "CIENCIAS"}));
    w.RbSequencia->click();
    QCOMPARE(colunaDaLista(w, 4), (QStringList{"A", "B", "C"}));
    w.RbCodigo->click();
    QCOMPARE(colunaDaLista(w, 0), (QStringList{"000001", "000002", "000003"}));
}

// Checks the list three times over: as report items, as text taken from the PDF, and as the
// preview window that the menu opens.
void TesteCadastroDisciplina::listaImpressa()
{
    QVERIFY(f.banco->exec(QString::fromLatin1(tresDisciplinas)));
    // The third heading line is filled in so that its absence from the print means something; with
    // an empty value the check would pass in any case.
    QVERIFY(f.banco->exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL ARACI', "
                                         "Cabecalho1 = 'SECRETARIA DE EDUCACAO', Cabecalho2 = 'RUA DAS FLORES 100', "
                                         "Cabecalho3 = 'LINHA QUE ESTA LISTA NAO MOSTRA'")));
    std::unique_ptr<Relatorio> r4 = TF_R4::Lista(Dm_Base->QryDisciplina);
    // Groups the printed texts by item id. Headings and totals give one entry, while a column
    // gives one per record in print order: names ascending, hence the codes 000003, 000002,
    // 000001.
    const QHash<QString, QStringList> porId = ApoioImpressao::porId(r4->itens());
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem das Disciplinas")});
    QCOMPARE(porId.value(QStringLiteral("cab_Codigo")), QStringList{QStringLiteral("Cód.")});
    QCOMPARE(porId.value(QStringLiteral("cab_Disciplina")), QStringList{QStringLiteral("Descrição da Disciplina")});
    QCOMPARE(porId.value(QStringLiteral("cab_Abreviatura")), QStringList{QStringLiteral("Abreviatura")});
    QCOMPARE(porId.value(QStringLiteral("Disciplina")), (QStringList{"ARTES", "BIOLOGIA", "CIENCIAS"}));
    QCOMPARE(porId.value(QStringLiteral("Codigo")), (QStringList{"000003", "000002", "000001"}));
    QCOMPARE(porId.value(QStringLiteral("Abreviatura")), (QStringList{"ART", "BIO", "CIE"}));
    QCOMPARE(porId.value(QStringLiteral("lbQuantidade")), QStringList{QStringLiteral("Quantidade de Registros:")});
    QCOMPARE(porId.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("3")});
    QCOMPARE(porId.value(QStringLiteral("lbPagina")), QStringList{QStringLiteral("Página:")});
    QCOMPARE(porId.value(QStringLiteral("lbNumPagina")), QStringList{QStringLiteral("1")});
    QCOMPARE(porId.value(QStringLiteral("Empresa")), QStringList{QStringLiteral("ESCOLA MUNICIPAL ARACI")});
    QCOMPARE(porId.value(QStringLiteral("Cabecalho1")), QStringList{QStringLiteral("SECRETARIA DE EDUCACAO")});
    QVERIFY(!porId.contains(QStringLiteral("Cabecalho3")));

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("disciplinas.pdf"));
    QVERIFY(r4->pdf(arquivo));
    const QString texto = ApoioImpressao::textoPdf(arquivo);
    for (const char *t : {"ESCOLA MUNICIPAL ARACI", "SECRETARIA DE EDUCACAO", "RUA DAS FLORES 100",
                          "Listagem das Disciplinas", "Cód.", "Descrição da Disciplina", "ARTES", "BIOLOGIA", "CIENCIAS"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QVERIFY(!texto.contains(QStringLiteral("LINHA QUE ESTA LISTA NAO MOSTRA")));
    // The pattern allows any run of white space, because the gap between two texts in the
    // extracted PDF depends on their position on the page.
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Quantidade de Registros:\\s+3"))));
    // ARTES before BIOLOGIA before CIENCIAS, each with its code
    QVERIFY(texto.indexOf(QRegularExpression(QStringLiteral("000003\\s+ARTES\\s+ART")))
            < texto.indexOf(QRegularExpression(QStringLiteral("000001\\s+CIENCIAS\\s+CIE"))));

    // the menu's preview
    Mensagens::Gravador msgs;
    // The caller owns the preview, so it is held in a unique_ptr and released at the end of the
    // test.
    std::unique_ptr<QWidget> previa(TF_R4::Visualiza(nullptr));
    QVERIFY(qobject_cast<QPrintPreviewDialog *>(previa.get()));
    QCOMPARE(previa->windowTitle(), QStringLiteral("Listagem das Disciplinas"));
    QVERIFY(previa->windowState() & Qt::WindowMaximized);   // large enough to read
    QVERIFY(msgs.textos().isEmpty());
}

// With no subject in the table, Visualiza gives the message and returns null instead of a preview,
// so callers have to expect a null pointer.
void TesteCadastroDisciplina::listaVazia()
{
    Mensagens::Gravador msgs;
    QVERIFY(!TF_R4::Visualiza(nullptr));
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não existe Registros para serem exibidos.")});
}

// Follows each menu entry, the toolbar button and the registry to the window it opens, and checks
// that the window's global pointer is null again after closing.
void TesteCadastroDisciplina::menusAbremAsJanelas()
{
    // The registry and the hooks are global. They are emptied first and then filled by the two
    // registration calls, all before the main window exists, and emptied again at the end so that
    // nothing carries over.
    RegistroJanelas::limpa();
    GanchosPrincipal() = TGanchosPrincipal();
    LigaModulosPrincipais();
    RegistraJanelasCore();
    // The subjects are needed for the report entry: with an empty table it would show a message
    // and no preview.
    QVERIFY(f.banco->exec(QString::fromLatin1(tresDisciplinas)));
    TF_Principal principal;
    Contexto().TipoUsuario = QStringLiteral("A");
    // The user type has to be set before this call, which applies the rights; the entries are
    // checked as enabled afterwards.
    principal.AplicaDireitosUsuario();

    // Each entry opens its window modally; the window is released when it closes.
    auto abre = [&](const std::function<void()> &aciona) {
        // Returns what was opened. The timer is started before the action because a modal window
        // blocks inside aciona; its event loop then fires the timer, which notes the window and
        // closes it, and only then does aciona return.
        QString aberta;
        QTimer::singleShot(0, this, [&aberta] {
            QWidget *w = QApplication::activeModalWidget();
            // With no modal window the result stays empty, so the comparison fails with a clear
            // difference.
            if (!w)
                return;
            // Registers are told apart by class name; other windows, such as the print preview, by
            // their title.
            aberta = qobject_cast<TF_Cadastro *>(w) ? w->metaObject()->className() : w->windowTitle();
            w->close();
        });
        aciona();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return aberta;
    };
    QAction *disciplinas = principal.acao({QStringLiteral("Cadastros"), QStringLiteral("Disciplinas")});
    QAction *series = principal.acao({QStringLiteral("Cadastros"), QStringLiteral("Tabelas"), QStringLiteral("Séries")});
    QAction *lista = principal.acao({QStringLiteral("Relatórios"), QStringLiteral("Disciplinas")});
    QVERIFY(disciplinas && series && lista);
    QVERIFY(disciplinas->isEnabled() && series->isEnabled() && lista->isEnabled());
    QCOMPARE(abre([&] { disciplinas->trigger(); }), QStringLiteral("TF_Disciplina"));
    QVERIFY(!F_Disciplina);
    QCOMPARE(abre([&] { series->trigger(); }), QStringLiteral("TF_Series"));
    QVERIFY(!F_Series);
    QToolButton *botao = principal.botao(QStringLiteral("Disciplinas"));
    QVERIFY(botao->isEnabled());
    QCOMPARE(abre([&] { botao->click(); }), QStringLiteral("TF_Disciplina"));
    QCOMPARE(abre([&] { lista->trigger(); }), QStringLiteral("Listagem das Disciplinas"));
    // the levels register is opened by the classes register through the registry
    QCOMPARE(abre([&] { RegistroJanelas::abre(QStringLiteral("TF_Grau"), &principal); }), QStringLiteral("TF_Grau"));
    QVERIFY(!F_Grau);
    RegistroJanelas::limpa();
    GanchosPrincipal() = TGanchosPrincipal();
}

// Provides a main with a QApplication, which the windows need. The moc file is included below it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TesteCadastroDisciplina)
#include "tst_cadastro_disciplina.moc"
