// The teachers register: new teachers, assignments of the working year, delete with
// assignments, photo through the saved record, e-mail export, list search and the teacher lists.
#include "ApoioImpressao.h"
#include "ApoioRegistros.h"
#include "Captura.h"
#include "LinhaFoto.h"
#include "Mensagens.h"
#include "PainelDetalhe.h"
#include "Professor.h"
#include "ComboPesquisa.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// These rows are the starting point of the tests, and the expected counts and names below are
// taken from them. UltimoProfessor is 40, so the first teacher saved gets code 000041. Class
// 000001 is open in both 2025 and 2026 with different shifts, and ANA and BRUNO each have one
// assignment per year, which lets a test catch a query that forgets the year. Teacher 000004 has
// no birth date, e-mail or assignment, for the empty cases.
const char *const preparo[] = {
    "insert into tturma (Codigo, Descricao, Grau, Serie) values ('000001', '1 ANO A', '000001', '001'), "
    "('000002', '2 ANO B', '000001', '002'), ('000003', '3 ANO C', '000001', '001')",
    "insert into tgrau (Codigo, Grau) values ('000001', 'FUNDAMENTAL')",
    "insert into tserie (Codigo, Serie) values ('001', '1 ANO'), ('002', '2 ANO')",
    "insert into tturmaano (ano, turma, turno) values (2026, '000001', 'Manhã'), (2025, '000002', 'Tarde'), "
    "(2026, '000003', 'Tarde'), (2025, '000001', 'Noite')",
    "insert into tdisciplina (Codigo, Disciplina) values ('000001', 'MATEMATICA'), ('000002', 'HISTORIA')",
    "insert into tprofessor (Codigo, Professor, Tipo, Situacao, DataNasc, Email, CPF) values "
    "('000001', 'ANA LIMA', 'E', 'A', '1980-05-02', 'ana@escola.br', '111'), "
    "('000002', 'BRUNO SOUZA', 'C', 'A', '1990-01-15', 'bruno@escola.br', '222'), "
    "('000003', 'CARLA DIAS', 'C', 'E', '1975-12-31', 'carla@escola.br', '333'), "
    "('000004', 'DANIEL REIS', 'C', 'A', NULL, NULL, '444')",
    "insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, CargaHoraria, ano) values "
    "('000001', '000001', '000001', 4, 2026), ('000001', '000002', '000002', 2, 2025), "
    "('000002', '000003', '000002', 3, 2026), ('000002', '000001', '000001', 5, 2025)",
    "update tseg set UltimoProfessor = 40",
};

// Returns the display text in the order of the view's model, so a comparison with a list checks
// the sorting as well as the content.
QStringList colunaGrade(QTableView *g, int coluna)
{
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i)
        r << g->model()->index(i, coluna).data().toString();
    return r;
}

// The result is a hash held by value, so a call such as porId(*w.ListProf()) may use a temporary
// report: the report lives until the end of the expression and the hash outlasts it.
QHash<QString, QStringList> porId(Relatorio &r) { return ApoioImpressao::porId(r.itens()); }

// Moves the window's dataset to the teacher with this code and tells whether it was found. Callers
// wrap it in QVERIFY, because going on after a failed search would edit or delete whichever
// teacher happened to be current.
bool localiza(TF_Professor &w, const char *codigo)
{
    return w.dataset()->Locate(QStringLiteral("Codigo"), QString::fromLatin1(codigo));
}

} // namespace

// The connection in f is opened once and shared by the tests, while init and cleanup renew the
// records around each of them. A test may therefore delete teachers or use up numbers without
// changing what the next one finds. When a statement of preparo fails, init fails and Qt Test does
// not run that test's body.
class TesteProfessor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { abreRegistros(f); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        // preparaRegistros has to come before the inserts, which add to the state it leaves. The
        // statements of preparo then run in array order.
        preparaRegistros(f);
        for (const char *sql : preparo)
            QVERIFY2(f.banco->exec(QString::fromUtf8(sql)), sql);
    }
    void cleanup() { f.encerra(); }

    void novoProfessor();
    void atribuicoesDoAno();
    void exclusaoComAtribuicoes_data();
    void exclusaoComAtribuicoes();
    void listaMostraOsNovos();
    void fotoGravaAntesPeloGravar();
    void fecharGravaPelasRegras();
    void exportaEmail();
    void pesquisaNaLista();
    void relacaoDeProfessores();
    void turmasEProfessores();
    void listaLongaDeProfessores();
    void visualizadorNaoAltera();

private:
    BaseCadastro f;
};

void TesteProfessor::novoProfessor()
{
    TF_Professor w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de professores"));
    // Leaves the first tab on purpose, so that the index 0 checked after BtNovo shows that the
    // button itself brought the tab back.
    w.PageControl2->setCurrentIndex(2);
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    QCOMPARE(w.PageControl2->currentIndex(), 0);
    // A new record shows 000000 until it is saved. The real number is taken from tseg during the
    // save, which is why the refused attempts below use none.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
    QCOMPARE(w.RadioSexo->Valor(), QStringLiteral("M"));
    QCOMPARE(w.RadioSituacao->Valor(), QStringLiteral("A"));
    QCOMPARE(w.RadioTipo->Valor(), QStringLiteral("E"));
    QVERIFY(w.Grupo2->isEnabled());
    clica(w.BtGravar);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Nome do Professor Precisa ser Preenchido")});
    // The name is typed in lower case and expected in upper case in the table, while the e-mail
    // typed with a capital goes the other way, to lower case.
    QTest::keyClicks(w.Edit1, QStringLiteral("eva rocha"));
    w.Folga[2]->setChecked(true);
    w.EditEmail->setFocus();
    QTest::keyClicks(w.EditEmail, QStringLiteral("Eva@Escola.br"));
    clica(w.BtGravar);
    // The recorder keeps adding texts, so a size still at 1 means that this save gave no message
    // beyond the earlier one about the missing name.
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QVERIFY(!w.Grupo2->isEnabled());
    // Code 000041 is UltimoProfessor 40 plus one. Folga[2] is stored in quarta as S, and segunda,
    // which was not ticked, is stored as N.
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', Professor, Sexo, Situacao, Tipo, segunda, quarta, Email) from "
                                    "tprofessor where Codigo = '000041'")),
             QStringLiteral("EVA ROCHA|M|A|E|N|S|eva@escola.br"));
    // the same name again is refused and takes no number
    clica(w.BtNovo);
    QTest::keyClicks(w.Edit1, QStringLiteral("ana lima"));
    clica(w.BtGravar);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Já existe um Professor cadastrado com esse Nome"));
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
    // The counter is at 41 from the first save. A value of 42 would mean that the number was taken
    // before the repeated name was checked.
    QCOMPARE(f.numero(QStringLiteral("select UltimoProfessor from tseg")), 41);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tprofessor where Professor = 'ANA LIMA'")), 1);
}

void TesteProfessor::atribuicoesDoAno()
{
    TF_Professor w;
    QVERIFY(mostra(w));
    QVERIFY(localiza(w, "000001"));
    // this year's assignments only; the class list offers the classes open this year
    QCOMPARE(colunaGrade(w.GradeTurmas, 1), QStringList{QStringLiteral("1 ANO A")});
    QCOMPARE(colunaGrade(w.GradeTurmas, 2), QStringList{QStringLiteral("MATEMATICA")});
    auto *turmas = qobject_cast<QSqlQueryModel *>(w.LookTurma->ListSource());
    // Classes 000001 and 000003 have a tturmaano row for 2026. Class 000002 has one for 2025
    // alone, so it must not be offered.
    QCOMPARE(turmas->rowCount(), 2);
    QCOMPARE(turmas->index(0, 1).data().toString(), QStringLiteral("1 ANO A"));
    QCOMPARE(turmas->index(1, 1).data().toString(), QStringLiteral("3 ANO C"));
    QCOMPARE(w.LbNomeTurmas->text(), QStringLiteral("ANA LIMA"));

    Mensagens::Gravador msgs;
    clica(w.BtNovoT);
    QVERIFY(w.LookTurma->isEnabled());
    QVERIFY(!w.BtNovoT->isEnabled());
    QCOMPARE(w.EditAnoTurma->text(), QStringLiteral("2026"));
    // BRUNO already has this class and discipline in 2026, so the save also shows that two
    // teachers may share them. The repetition refused further down is one within the same teacher.
    w.LookTurma->setKeyValue(QStringLiteral("000003"));
    w.LookDisciplina->setKeyValue(QStringLiteral("000002"));
    w.EditCargaTurma->setValue(3);
    QVERIFY(w.BoxTurmas->grava());
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(f.texto(QStringLiteral("select concat_ws('|', CodTurma, CodDisciplina, CargaHoraria, ano) from tprofessorturmas "
                                    "where CodProfessor = '000001' and CodTurma = '000003'")),
             QStringLiteral("000003|000002|3|2026"));
    QCOMPARE(colunaGrade(w.GradeTurmas, 1).size(), 2);

    // a repeated assignment is reported and stays in the box
    clica(w.BtNovoT);
    w.LookTurma->setKeyValue(QStringLiteral("000003"));
    w.LookDisciplina->setKeyValue(QStringLiteral("000002"));
    QVERIFY(!w.BoxTurmas->grava());
    QCOMPARE(msgs.textos().size(), 1);
    // An enabled save button shows that the box is still in edit after the refusal, so the user
    // can correct the values instead of typing them again.
    QVERIFY(w.BtGravarT->isEnabled());
    w.BoxTurmas->leDoRegistro();
    // The count has no year filter: ANA's 2026 and 2025 rows from preparo plus the one saved above
    // make 3. A fourth would mean that the repeated row reached the table.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tprofessorturmas where CodProfessor = '000001'")), 3);

    // another working year shows that year's assignments and classes
    w.close();
    // The year is changed between two windows, and the second one is opened under the new value.
    // The test does not set it back, so later tests that expect 2026 depend on the set-up done
    // around each test.
    Contexto().AnoBase = 2025;
    TF_Professor w2;
    QVERIFY(mostra(w2));
    QVERIFY(localiza(w2, "000001"));
    QCOMPARE(colunaGrade(w2.GradeTurmas, 1), QStringList{QStringLiteral("2 ANO B")});
    QCOMPARE(qobject_cast<QSqlQueryModel *>(w2.LookTurma->ListSource())->rowCount(), 2);
}

// The two refused cases cover both tables. Whichever is deleted from first, one of the cases
// refuses the second delete after the first has succeeded, and that is where a missing rollback
// would show.
void TesteProfessor::exclusaoComAtribuicoes_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<QString>("recusa");   // table whose delete the database refuses
    QTest::newRow("nao") << false << QString();
    QTest::newRow("sim") << true << QString();
    QTest::newRow("atribuições recusadas") << true << QStringLiteral("tprofessorturmas");
    QTest::newRow("professor recusado") << true << QStringLiteral("tprofessor");
}

void TesteProfessor::exclusaoComAtribuicoes()
{
    QFETCH(bool, confirma);
    QFETCH(QString, recusa);
    // The trigger makes the database fail the delete on the one table named by the case. Its text
    // is distinctive, so the check below can tell that the message shown comes from this failure.
    if (!recusa.isEmpty())
        QVERIFY(f.banco->exec(QStringLiteral("create trigger recusa_exclusao before delete on %1 for each row "
                                             "signal sqlstate '45000' set message_text = 'exclusao recusada'")
                                  .arg(recusa)));
    TF_Professor w;
    QVERIFY(mostra(w));
    QVERIFY(localiza(w, "000001"));
    Mensagens::Gravador msgs;
    // The answers are given in the order of the questions: yes to the general confirmation, then
    // the case's own answer to the question about assignments.
    msgs.responde({true, confirma});
    clica(w.BtExcluir);
    QCOMPARE(msgs.textos().mid(0, 2), (QStringList{QStringLiteral("Confirma a eliminação do Registro?"),
                                                   QStringLiteral("Professor está alocado em turma. Deseja excluir?")}));
    // the teacher and its assignments of the year go together, or neither does
    const bool excluido = confirma && recusa.isEmpty();
    // Two questions are always asked here. A confirmed delete that the database refuses adds the
    // error, giving 3, while a plain no or a successful delete stays at 2.
    QCOMPARE(msgs.textos().size(), confirma && !excluido ? 3 : 2);
    if (!recusa.isEmpty())
        QVERIFY2(msgs.ultimo().contains(QStringLiteral("exclusao recusada")), qPrintable(msgs.ultimo()));
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tprofessor where Codigo = '000001'")), excluido ? 0 : 1);
    // The delete reaches the working year alone: after success the 2025 row remains although the
    // teacher is gone. After a no or a refusal both years must still be there.
    QCOMPARE(f.texto(QStringLiteral("select group_concat(ano order by ano) from tprofessorturmas where CodProfessor = '000001'")),
             excluido ? QStringLiteral("2025") : QStringLiteral("2025,2026"));
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QCOMPARE(w.dataset()->State(), Dataset::Navegando);
    if (!recusa.isEmpty()) {
        // nothing stays held: another connection deletes the assignment at once
        QVERIFY(f.banco->exec(QStringLiteral("drop trigger recusa_exclusao")));
        // The trigger has to be dropped first, or it would refuse this delete in the case set on
        // tprofessorturmas. If the window still held a transaction with locks on the row, the
        // statement would wait and then fail.
        QVERIFY(f.banco->exec(QStringLiteral("delete from tprofessorturmas where CodProfessor = '000001' and ano = 2026")));
        return;
    }
    // a teacher without assignments this year goes after the one confirmation
    QVERIFY(localiza(w, "000004"));
    msgs.limpa();
    clica(w.BtExcluir);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tprofessor where Codigo = '000004'")), 0);
}

void TesteProfessor::listaMostraOsNovos()
{
    TF_Professor w;
    QVERIFY(mostra(w));
    // The list is opened once before the new teacher exists. It has then already been filled with
    // 4 rows, and the later opening shows whether it is read again.
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    QCOMPARE(colunaDaLista(w, 1).size(), 4);
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    QTest::keyClicks(w.Edit1, QStringLiteral("helena paz"));
    clica(w.BtGravar);
    QVERIFY(msgs.textos().isEmpty());
    // The label has the form position/total, and the part after the slash is the total: the 4
    // teachers of preparo plus the new one.
    QCOMPARE(w.LbRegistro->text().section(u'/', 1), QStringLiteral("5"));
    // the list shows what the table holds, the teacher just saved too
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    QVERIFY(naLista(w));
    QCOMPARE(colunaDaLista(w, 1).size(), 5);
    QVERIFY(colunaDaLista(w, 1).contains(QStringLiteral("HELENA PAZ")));
    // and without it after it is deleted
    QVERIFY(localiza(w, "000041"));
    msgs.responde({true});
    clica(w.BtExcluir);
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    QCOMPARE(colunaDaLista(w, 1).size(), 4);
    QVERIFY(!colunaDaLista(w, 1).contains(QStringLiteral("HELENA PAZ")));
}

void TesteProfessor::fotoGravaAntesPeloGravar()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("retrato.png"));
    // The picture is exactly twice 92 x 116 in both directions, so the size checked at the end is
    // reached without distorting or cropping it.
    QImage img(184, 232, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QVERIFY(img.save(arquivo));

    TF_Professor w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    // a new teacher without a name: Gravar's check, no photo window
    clica(w.BtNovo);
    int janelas = 0;
    // The timer is set before the click because the click does not return while the photo window
    // is open. The lambda then runs inside that window's event loop, and f_Captura tells whether
    // there is a window at all.
    QTimer::singleShot(0, [&] {
        if (f_Captura) {
            ++janelas;
            f_Captura->close();
        }
    });
    clica(w.BtFoto);
    // With no window there is no event loop to run the timer, so it is run here. Left pending, it
    // could fire in the window opened later in this test and close it too early.
    QCoreApplication::processEvents();
    QCOMPARE(janelas, 0);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O Campo Nome do Professor Precisa ser Preenchido")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tprofessor where Codigo = '000000'")), 0);

    // with a name: saved with its number first, then the photo is stored with it
    QTest::keyClicks(w.Edit1, QStringLiteral("fabio nunes"));
    QString codigoNaJanela;
    // A failed QCOMPARE in here leaves the lambda and not the test. The count is therefore raised
    // last, and the check of janelas after the click shows that the lambda got to its end.
    QTimer::singleShot(0, [&] {
        if (!f_Captura)
            return;
        QCOMPARE(Contexto().OrigemFoto, QStringLiteral("P"));
        f_Captura->CarregaArquivo(arquivo);
        f_Captura->close();
        ++janelas;
    });
    clica(w.BtFoto);
    QCOMPARE(janelas, 1);
    // No record may have been stored under the provisional code. The photo must be found under
    // 000041, the number given by the save that came before the window.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tprofessor where Codigo = '000000'")), 0);
    QCOMPARE(f.texto(QStringLiteral("select Professor from tprofessor where Codigo = '000041'")), QStringLiteral("FABIO NUNES"));
    QVERIFY(f.numero(QStringLiteral("select length(foto) from tprofessor where Codigo = '000041'")) > 0);
    // After the photo the record is in edit and no longer an insertion, so the Gravar further down
    // updates teacher 000041 instead of adding another.
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000041"));
    QVERIFY(!w.ImageFoto->pixmap().isNull());
    QCOMPARE(w.ImageFoto->pixmap().size(), QSize(92, 116));

    // clearing the photo is saved with Gravar
    clica(w.BtLimpaFoto);
    QVERIFY(w.ImageFoto->pixmap().isNull());
    clica(w.BtGravar);
    QCOMPARE(f.numero(QStringLiteral("select foto is null from tprofessor where Codigo = '000041'")), 1);
}

void TesteProfessor::fecharGravaPelasRegras()
{
    // WA_DeleteOnClose makes the window delete itself, so it must be on the heap; a local variable
    // would be destroyed twice. The QPointer turns null when the window goes, which gives the test
    // a way to see it.
    auto *w = new TF_Professor;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TF_Professor> janela(w);
    QVERIFY(mostra(*w));
    Mensagens::Gravador msgs;
    clica(w->BtNovo);
    QTest::keyClicks(w->Edit1, QStringLiteral("ana lima"));
    clica(w->BtFechar);   // the repeated name is refused: nothing saved, the window stays
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Já existe um Professor cadastrado com esse Nome")});
    QVERIFY(janela);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tprofessor")), 4);
    // Selecting the text makes the typing replace the refused name. Otherwise the new name would
    // be added to it.
    w->Edit1->selectAll();
    QTest::keyClicks(w->Edit1, QStringLiteral("gil prado"));
    clica(w->BtFechar);
    // Qt deletes a closed window later, from the event loop, so the check has to wait for it. From
    // here on w must not be used.
    QTRY_VERIFY(!janela);
    QCOMPARE(f.texto(QStringLiteral("select Codigo from tprofessor where Professor = 'GIL PRADO'")), QStringLiteral("000041"));
}

void TesteProfessor::exportaEmail()
{
    // The list of addresses belongs to the shared context and not to the window, so entries left
    // there would change the comparison at the end.
    Contexto().ListBox2.clear();
    TF_Professor w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    QVERIFY(localiza(w, "000002"));
    // The first click adds the address and the second finds it already there, so there are two
    // different messages but a single entry.
    clica(w.BtExportaEmail);
    clica(w.BtExportaEmail);
    QVERIFY(localiza(w, "000004"));   // no e-mail: nothing
    clica(w.BtExportaEmail);
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Exportado para a lista de e-mails!"), QStringLiteral("E-mail já importado!")}));
    QCOMPARE(Contexto().ListBox2, QStringList{QStringLiteral("bruno@escola.br")});
}

void TesteProfessor::pesquisaNaLista()
{
    TF_Professor w;
    QVERIFY(mostra(w));
    QTest::keyClick(w.DBZeros1, Qt::Key_F2);
    QVERIFY(naLista(w));
    QVERIFY(w.EditPesquisa->hasFocus());
    const QString codigo = QStringLiteral("Codigo");
    QTest::keyClicks(w.EditPesquisa, QStringLiteral("b"));
    QCOMPARE(w.EditPesquisa->text(), QStringLiteral("B"));
    QCOMPARE(Dm_Base->TProfessor1->FieldByName(codigo).AsString(), QStringLiteral("000002"));
    // The search text is now BZ, which no name begins with. In name order it falls between BRUNO
    // SOUZA and CARLA DIAS, so the search is expected to stop at the next name, CARLA, code
    // 000003.
    QTest::keyClicks(w.EditPesquisa, QStringLiteral("z"));
    QCOMPARE(Dm_Base->TProfessor1->FieldByName(codigo).AsString(), QStringLiteral("000003"));
    // Enter in the list opens the teacher on its "Pessoal" tab
    w.Grade1->setFocus();
    QTest::keyClick(w.Grade1, Qt::Key_Return);
    QVERIFY(!naLista(w));
    QCOMPARE(w.PageControl2->currentIndex(), 0);
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000003"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("CARLA DIAS"));
}

void TesteProfessor::relacaoDeProfessores()
{
    QVERIFY(f.banco->exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL ARACI'")));
    TF_RelProfessores w(f.con);
    QCOMPARE(w.windowTitle(), QStringLiteral("Relatórios de Professores"));
    w.OpcoesTipo[2]->setChecked(true);       // Contratados
    w.OpcoesSituacao[1]->setChecked(true);   // Ativos
    std::unique_ptr<Relatorio> r = w.ListProf();
    QVERIFY(r->paginaLayout().orientation() == QPageLayout::Landscape);
    QHash<QString, QStringList> itens = porId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem de Professores")});
    QCOMPARE(itens.value(QStringLiteral("lbTipo")), QStringList{QStringLiteral("Tipo: Professores Contratados")});
    QCOMPARE(itens.value(QStringLiteral("lbSituacao")), QStringList{QStringLiteral("Situação: Professores Ativos")});
    // Both filters count: CARLA is type C but her situation is E, and ANA is active but of type E.
    // BRUNO and DANIEL are the ones who meet both.
    QCOMPARE(itens.value(QStringLiteral("Professor")), (QStringList{"BRUNO SOUZA", "DANIEL REIS"}));
    // An empty birth date or e-mail still yields an item with empty text, so the values of the
    // different columns stay paired by position.
    QCOMPARE(itens.value(QStringLiteral("DataNasc")), (QStringList{"15/01/1990", ""}));
    QCOMPARE(itens.value(QStringLiteral("Email")), (QStringList{"bruno@escola.br", ""}));
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("2")});

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("professores.pdf"));
    QVERIFY(r->pdf(arquivo));
    const QString texto = ApoioImpressao::textoPdf(arquivo);
    QVERIFY(texto.contains(QStringLiteral("ESCOLA MUNICIPAL ARACI")));
    QVERIFY(texto.contains(QStringLiteral("Tipo: Professores Contratados")));
    // Matches a whole row of the PDF in column order. The spacing between columns is left open,
    // because text taken from a PDF does not keep it exactly.
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("BRUNO SOUZA\\s+000002\\s+15/01/1990\\s+222\\s+bruno@escola.br"))));
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Quantidade de Registros:\\s+2"))));
    QVERIFY(!texto.contains(QStringLiteral("CARLA DIAS")));
    QVERIFY(!texto.contains(QStringLiteral("ANA LIMA")));

    // all types and situations; the birth-date list shows the same teachers
    w.OpcoesTipo[0]->setChecked(true);
    w.OpcoesSituacao[0]->setChecked(true);
    QCOMPARE(porId(*w.ListProf()).value(QStringLiteral("Professor")).size(), 4);
    // The dates follow the teachers' names, ANA to DANIEL, and not the calendar: 1975 comes third,
    // after 1990.
    QCOMPARE(porId(*w.ListaDN()).value(QStringLiteral("DataNasc")), (QStringList{"02/05/1980", "15/01/1990", "31/12/1975", ""}));
}

void TesteProfessor::turmasEProfessores()
{
    TF_RelProfessores w(f.con);
    QHash<QString, QStringList> itens = porId(*w.R6());
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem das Turmas x Professores")});
    // the assignments of 2026 with the class's shift of 2026
    QCOMPARE(itens.value(QStringLiteral("Professor")), (QStringList{"ANA LIMA", "BRUNO SOUZA"}));
    QCOMPARE(itens.value(QStringLiteral("Descricao")), (QStringList{"1 ANO A", "3 ANO C"}));
    // Class 000001 is Manhã in 2026 and Noite in 2025. A join on the class without the year would
    // bring the wrong shift or an extra row.
    QCOMPARE(itens.value(QStringLiteral("turno")), (QStringList{"Manhã", "Tarde"}));
    // Class 000003 is called 3 ANO C but its Serie is 001, so the 1 ANO expected for it must come
    // from tserie and not from the description.
    QCOMPARE(itens.value(QStringLiteral("Serie")), (QStringList{"1 ANO", "1 ANO"}));
    QCOMPARE(itens.value(QStringLiteral("Grau")), (QStringList{"FUNDAMENTAL", "FUNDAMENTAL"}));
    QCOMPARE(itens.value(QStringLiteral("Disciplina")), (QStringList{"MATEMATICA", "HISTORIA"}));
    QCOMPARE(itens.value(QStringLiteral("ano")), (QStringList{"2026", "2026"}));
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("2")});
    // a class open in two years is listed once per assignment
    Contexto().AnoBase = 2025;
    itens = porId(*w.R6());
    // The order follows the teachers, ANA with 2 ANO B and then BRUNO with 1 ANO A, and not the
    // class names.
    QCOMPARE(itens.value(QStringLiteral("Descricao")), (QStringList{"2 ANO B", "1 ANO A"}));
    QCOMPARE(itens.value(QStringLiteral("turno")), (QStringList{"Tarde", "Noite"}));
}

void TesteProfessor::listaLongaDeProfessores()
{
    // 130 teachers with photos over several landscape pages: the list reads no photo, the
    // school's logo drawn on every page is one picture in the PDF, and the pages hold what
    // the reviewed reference list holds.
    QSqlQuery q(f.banco->db());
    QVERIFY(q.prepare(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL ARACI', "
                                     "Cabecalho1 = 'SECRETARIA MUNICIPAL DE EDUCAÇÃO', Cabecalho2 = 'RUA DAS FLORES, 100', "
                                     "logo = :logo")));
    q.bindValue(QStringLiteral(":logo"), ApoioImpressao::png(60, 60));
    QVERIFY(q.exec());
    QVERIFY(q.prepare(QStringLiteral("insert into tprofessor (Codigo, Professor, Tipo, Situacao, DataNasc, Email, CPF, foto) "
                                     "values (:c, :p, 'E', 'A', :d, :e, :cpf, :foto)")));
    const QByteArray foto = ApoioImpressao::png(300, 400, Qt::darkRed);
    // Starts at 5 because preparo has already filled codes 1 to 4. The values are calculated from
    // i, so they are the same in every run and can be compared with a stored list: for i = 5 the
    // date is 1960-01-01 plus 485 days, 30/04/1961, and the CPF is 39595 padded to 00000039595.
    // Changing a formula means changing the reference as well.
    for (int i = 5; i <= 130; ++i) {
        q.bindValue(QStringLiteral(":c"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        q.bindValue(QStringLiteral(":p"), QStringLiteral("PROFESSOR %1 DA REDE MUNICIPAL").arg(i, 3, 10, QLatin1Char('0')));
        q.bindValue(QStringLiteral(":d"), QDate(1960, 1, 1).addDays(i * 97));
        q.bindValue(QStringLiteral(":e"), QStringLiteral("professor%1@escola.br").arg(i));
        q.bindValue(QStringLiteral(":cpf"), QStringLiteral("%1").arg(i * 7919, 11, 10, QLatin1Char('0')));
        q.bindValue(QStringLiteral(":foto"), foto);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    TF_RelProfessores w(f.con);
    // The check is made on the fields of the query itself. A photo that was read and not printed
    // would cost memory for 126 teachers and leave no trace in the pages.
    const QStringList lidos = w.Professores()->nomesCampos();
    QVERIFY2(!lidos.contains(QStringLiteral("foto"), Qt::CaseInsensitive), qPrintable(lidos.join(u',')));
    std::unique_ptr<Relatorio> r = w.ListProf();
    const auto itens = r->itens();
    QCOMPARE(ApoioImpressao::porId(itens).value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("130")});
    // The result describes the differences found, so an empty text means a match and a failure
    // prints what has changed.
    const QString diferencas = ApoioImpressao::confereReferencia(itens, QStringLiteral("core/referencias/lista_professores.txt"));
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("professores.pdf"));
    QVERIFY(r->pdf(arquivo));
    const int paginas = r->paginas();
    QVERIFY(paginas >= 3);
    QCOMPARE(ApoioImpressao::paginasPdf(arquivo).size(), paginas);
    int desenhos = 0;
    // The return value counts the pictures stored in the PDF and desenhos counts how often they
    // are drawn. With 3 pages the expected result is 1 picture and 3 drawings; teachers' photos in
    // the list would raise the first number.
    QCOMPARE(ApoioImpressao::imagensPdf(arquivo, &desenhos), 1);
    QCOMPARE(desenhos, paginas);
}

void TesteProfessor::visualizadorNaoAltera()
{
    // init has already prepared the records with the default user, so that session is ended and
    // everything is set up again with V. The rows of preparo must be inserted once more for the
    // counts at the end.
    f.encerra();
    preparaRegistros(f, QStringLiteral("V"));
    for (const char *sql : preparo)
        QVERIFY2(f.banco->exec(QString::fromUtf8(sql)), sql);
    TF_Professor w;
    QVERIFY(mostra(w));
    QVERIFY(localiza(w, "000001"));
    for (QPushButton *b : {w.BtNovoT, w.BtEditarT, w.BtGravarT, w.BtExcluirT, w.BtFoto, w.BtLimpaFoto})
        QVERIFY(!b->isEnabled());
    int janelas = 0;
    QTimer::singleShot(0, [&] {
        if (f_Captura) {
            ++janelas;
            f_Captura->close();
        }
    });
    Mensagens::Gravador msgs;
    // The handlers are called directly because a disabled button ignores clicks. This shows that
    // they refuse by themselves and do not depend on the buttons being disabled.
    w.LinhaFoto->BtFotoClick();
    w.LinhaFoto->BtLimpaFotoClick();
    w.BoxTurmas->aciona(TPainelDetalhe::Novo);
    w.BtExcluirClick();
    // Runs the timer set above when no window has opened, so that a window left open by a handler
    // would be counted and closed.
    QCoreApplication::processEvents();
    QCOMPARE(janelas, 0);
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    // Both counts are those of preparo, so neither the new assignment nor the delete reached the
    // database. The empty message list shows that the delete did not even ask for confirmation.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tprofessorturmas")), 4);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tprofessor")), 4);
}

// QTEST_MAIN creates the application object that the widgets need and runs the private slots in
// the order they are declared. Because the Q_OBJECT class is defined in this .cpp, the moc file
// has to be included after it or the program would not link.
QTEST_MAIN(TesteProfessor)
#include "tst_professor.moc"
