// The content taught: the lesson chosen and its checks, the record found or written once per
// lesson, its editing window (save on close, delete, the assignment check, another workstation's
// lock), the print of one record and the report of a period with its filters and a teacher's reach.
#include "ApoioRegistrosAula.h"
#include "ConteudoProgramatico.h"
#include "EditData.h"
#include "EditorTextoRico.h"
#include "Escolhas.h"
#include "ImpressaoConteudo.h"
#include "RegistroProgramatico.h"
#include "RelacaoConteudo.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace ApoioRegistrosAula;

namespace {

// Runs `passo` on the editing window once "Registrar" opens it (the window must close in it);
// false when it did not open.
bool naEdicao(QPushButton *registrar, const std::function<void(TF_RegistroProgramatico &)> &passo)
{
    // Set from inside the timer callback and returned after the click, so it can only be true if
    // the click runs an event loop before it returns, as a modal window does.
    bool abriu = false;
    // a timer of this call: it goes with it when the window does not open
    QTimer espera;
    espera.setSingleShot(true);
    // Capturing by reference is sound here because the timer lives in this frame: when the
    // function returns, the timer and its connection go before the captured locals could be used
    // again.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        // A guarded pointer, because `passo` may close and destroy the window; it then reads as
        // null and the check after the step doesn't touch a dead object.
        QPointer<TF_RegistroProgramatico> e = F_RegistroProgramatico;
        if (!e)
            return;
        // Set before the step runs, so a step that fails still counts as an opened window and the
        // caller's QVERIFY doesn't report a second, misleading failure.
        abriu = true;
        passo(*e);
        // a step that failed leaves the window open: it goes without saving
        if (e && e->isVisible()) {
            // qFail records the failure without leaving the callback, so the lines after it still
            // take the window down; otherwise the click below would never return.
            QTest::qFail("a janela de edição ficou aberta", __FILE__, __LINE__);
            e->Conteudo->defineModificado(false);
            // hide() and not close(): closing goes through the window's own saving and can be
            // refused, as it is for an empty date, which would leave the test hanging.
            e->hide();
        }
    });
    // Started before the click because the click doesn't return while the window is open. An
    // interval of zero makes the callback run as soon as an event loop turns, which is the
    // window's own.
    espera.start(0);
    registrar->click();
    return abriu;
}

// Chooses a whole lesson in the order the checks need: the subject is checked against the class,
// and the teacher against the class and the subject. The results of the choices are not checked
// here, so a test that depends on them looks at the recorded messages or at what the window then
// does.
void escolheAula(TF_ConteudoProgramatico &w, const QString &turma, const QString &disciplina, const QString &professor,
                 const QDate &data = QDate(2026, 3, 10))
{
    w.Turma->escolhe(turma);
    w.Disciplina->escolhe(disciplina);
    w.Professor->escolhe(professor);
    w.EditData->setData(data);
}

// Every stored record as one string, so a test compares keys and number of records at once:
// columns are joined by '/', rows by ';', as in
// "2026-03-10/000001/000001/000001;2026-03-11/000001/000001/000001". The ordering covers all four
// columns, which keeps the result the same on every run.
QString registros(const Base &f)
{
    return f
        .linhas(QStringLiteral("select Data, Turma, Disciplina, Professor from tconteudoprog order by Data, Turma, "
                               "Disciplina, Professor"))
        .join(u';');
}

} // namespace

// Drives the two windows, the one that registers a lesson and the one that reports a period,
// against a real database shared by the tests. Qt Test calls `init` and `cleanup` around every
// test function and every data row, so each starts from the prepared base data and can count
// records from zero. Most checks are made twice over: on the messages recorded and on what the
// table holds afterwards.
class TesteConteudoProgramatico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    // A failure here makes Qt Test skip the test function, so no test runs on half-prepared data.
    // Tests that need another kind of user end this session and prepare the database again
    // themselves.
    void init() { QVERIFY(f.prepara()); }
    void cleanup() { f.encerra(); }

    void registrarUmaVezPorAula();
    void escolhasVerificadas_data();
    void escolhasVerificadas();
    void registrarPedeAulaCompleta_data();
    void registrarPedeAulaCompleta();
    void professorRegistraSoComoEle();
    void edicaoExclui();
    void edicaoSemAtribuicaoDescarta();
    void edicaoMudaData();
    void registroTravadoPorOutraEstacao();
    void visualizadorNaoRegistra();
    void impressaoDoRegistro();
    void relacaoFiltros_data();
    void relacaoFiltros();
    void relacaoImpressa();

private:
    // Opened once for the whole class and prepared again for each test; it also gives the tests
    // direct SQL access, past the windows, to set up and inspect records.
    Base f;
};

// The searches list the class's curriculum and the teachers of the class and subject; "Registrar"
// twice for one lesson edits its one record; another day writes a second one, saved on close even
// without text.
void TesteConteudoProgramatico::registrarUmaVezPorAula()
{
    TF_ConteudoProgramatico w;
    w.show();
    // Collects the messages shown from here on, and its list grows until `limpa` is called, so an
    // empty list at the end proves that no step in between complained.
    Mensagens::Gravador msgs;
    QCOMPARE(w.EditData->Data(), QDate::currentDate());
    // The helper answers the search with the code given and returns the codes that were offered,
    // in their order. The subjects come as 000002 then 000001, so that list is not ordered by
    // code. Each search depends on the choice made before it.
    QCOMPARE(ApoioConsulta::responde(w.Turma->BtBusca, QStringLiteral("000001")), (QStringList{"000001", "000002"}));
    QCOMPARE(ApoioConsulta::responde(w.Disciplina->BtBusca, QStringLiteral("000001")), (QStringList{"000002", "000001"}));
    QCOMPARE(ApoioConsulta::responde(w.Professor->BtBusca, QStringLiteral("000001")), QStringList{"000001"});
    QCOMPARE(w.Professor->texto(), QStringLiteral("ANA SOUZA"));
    w.EditData->setData(QDate(2026, 3, 10));

    QVERIFY(naEdicao(w.BtRegistrar, [](TF_RegistroProgramatico &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Registro de Conteúdo Programático - Edição"));
        QCOMPARE(e.LookupTurma->text(), QStringLiteral("6º ANO A"));
        QCOMPARE(e.LookupDisciplina->text(), QStringLiteral("MATEMÁTICA"));
        QCOMPARE(e.LookupProfessor->text(), QStringLiteral("ANA SOUZA"));
        QCOMPARE(e.EditData->Data(), QDate(2026, 3, 10));
        // Opening the window puts the cursor in the date, which is why the step moves the focus to
        // the text itself before typing.
        QCOMPARE(e.focusWidget(), e.EditData);
        e.Conteudo->Texto->setFocus();
        e.Conteudo->Texto->insertPlainText(QStringLiteral("Frações "));
        // Bold is switched on after the first word and before the second, so the stored HTML must
        // carry formatting inside the text and not just its characters.
        e.Conteudo->BtNegrito->click();
        QTest::keyClicks(e.Conteudo->Texto, QStringLiteral("equivalentes"));
        // Enter in the text breaks the line
        QTest::keyClick(e.Conteudo->Texto, Qt::Key_Return);
        e.Conteudo->Texto->insertPlainText(QStringLiteral("Exercícios"));
        // Saves and closes; `naEdicao` fails the test if the window is still visible when the step
        // ends.
        e.BtGravaFecha->click();
    }));
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(registros(f), QStringLiteral("2026-03-10/000001/000001/000001"));
    const QString html = f.texto(QStringLiteral("select Conteudo from tconteudoprog"));
    // Qt has written bold as weight 600 or 700 depending on its version, so either number proves
    // that the formatting was stored.
    QVERIFY2(html.contains(QStringLiteral("font-weight:700")) || html.contains(QStringLiteral("font-weight:600")),
             qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("equivalentes")));

    // the same lesson: its record, as stored; closed unchanged, it stays as it was
    QVERIFY(naEdicao(w.BtRegistrar, [](TF_RegistroProgramatico &e) {
        // The stored HTML is read back as plain text: the bold part joins its line without a mark,
        // and the Enter typed earlier comes back as one line break.
        QCOMPARE(e.Conteudo->textoSimples(), QStringLiteral("Frações equivalentes\nExercícios"));
        QTest::keyClick(&e, Qt::Key_Escape);
    }));
    QCOMPARE(registros(f), QStringLiteral("2026-03-10/000001/000001/000001"));
    // Compared as a whole string with what was read before. Loading HTML into an editor and
    // writing it out again can change its markup with no visible difference, so this shows that
    // closing unchanged rewrote nothing.
    QCOMPARE(f.texto(QStringLiteral("select Conteudo from tconteudoprog")), html);

    // another day: a second record, written on close though nothing was typed
    w.EditData->setData(QDate(2026, 3, 11));
    QVERIFY(naEdicao(w.BtRegistrar, [](TF_RegistroProgramatico &e) {
        QVERIFY(e.Conteudo->textoSimples().isEmpty());
        e.close();
    }));
    QCOMPARE(registros(f), QStringLiteral("2026-03-10/000001/000001/000001;2026-03-11/000001/000001/000001"));
    QVERIFY(msgs.textos().isEmpty());
    // The table belongs to the shared data module and outlives the window, so it has to be back in
    // browsing; an edit left pending would carry over to the next lesson opened.
    QCOMPARE(Dm_Base->TConteudoProg->State(), Dataset::Navegando);
}

// A subject out of the class's curriculum and a teacher without the assignment of the year are
// refused and not kept, name nor code; what was chosen before them goes too.
void TesteConteudoProgramatico::escolhasVerificadas_data()
{
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("disciplinaFica");
    QTest::addColumn<QString>("professorFica");
    QTest::newRow("disciplina de outra turma") << "000003"
                                               << ""
                                               << "Disciplina não cadastrada na grade da turma!"
                                               << ""
                                               << "";
    QTest::newRow("professor de outra turma") << "000001"
                                              << "000002"
                                              << "Professor não está cadastrado nesta turma!"
                                              << "000001"
                                              << "";
    // Here class and subject pass, so the subject stays, and only the year of the teacher's
    // assignment is left to cause the refusal.
    QTest::newRow("atribuição de outro ano") << "000002"
                                             << "000001"
                                             << "Professor não está cadastrado nesta turma!"
                                             << "000002"
                                             << "";
    // the teacher's assignment is to the class and the subject: no subject, no teacher
    QTest::newRow("professor antes da disciplina") << ""
                                                   << "000001"
                                                   << "Professor não está cadastrado nesta turma!"
                                                   << ""
                                                   << "";
    QTest::newRow("tudo certo") << "000001"
                                << "000001"
                                << ""
                                << "000001"
                                << "000001";
}

void TesteConteudoProgramatico::escolhasVerificadas()
{
    QFETCH(QString, disciplina);
    QFETCH(QString, professor);
    QFETCH(QString, mensagem);
    QFETCH(QString, disciplinaFica);
    QFETCH(QString, professorFica);
    TF_ConteudoProgramatico w;
    Mensagens::Gravador msgs;
    // The class comes first because both later checks are made against it.
    QVERIFY(w.Turma->escolhe(QStringLiteral("000001")));
    // a refused choice leaves neither the new code nor the one before it
    if (!disciplina.isEmpty())
        QVERIFY(w.Disciplina->escolhe(QStringLiteral("000001")));
    // 000001 was already chosen just above and is not chosen twice. An empty code does reach this
    // call: it leaves the subject empty without a message, which is why the row without a subject
    // expects only the message about the teacher.
    if (disciplina != QLatin1String("000001"))
        w.Disciplina->escolhe(disciplina);
    if (!professor.isEmpty())
        w.Professor->escolhe(professor);
    // The whole list is compared, so one refusal must give exactly one message and an accepted
    // choice none.
    QCOMPARE(msgs.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(w.Disciplina->codigo(), disciplinaFica);
    // Name and code must agree: a name left on screen beside an empty code would look like a valid
    // choice.
    QCOMPARE(w.Disciplina->texto().isEmpty(), disciplinaFica.isEmpty());
    QCOMPARE(w.Professor->codigo(), professorFica);
    QCOMPARE(w.Professor->texto().isEmpty(), professorFica.isEmpty());
}

// "Registrar" asks for what is missing, checks the choices again and writes nothing otherwise.
void TesteConteudoProgramatico::registrarPedeAulaCompleta_data()
{
    QTest::addColumn<QString>("falta"); // what is taken away after a complete choice
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem turma") << "turma"
                               << "Informe a turma!";
    QTest::newRow("sem disciplina") << "disciplina"
                                    << "Informe a disciplina!";
    QTest::newRow("sem professor") << "professor"
                                   << "Informe o professor!";
    QTest::newRow("sem data") << "data"
                              << "Informe a data!";
    QTest::newRow("turma trocada depois") << "outra turma"
                                          << "Disciplina não cadastrada na grade da turma!";
}

void TesteConteudoProgramatico::registrarPedeAulaCompleta()
{
    QFETCH(QString, falta);
    QFETCH(QString, mensagem);
    TF_ConteudoProgramatico w;
    Mensagens::Gravador msgs;
    escolheAula(w, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"));
    // Shows that all the choices were accepted before one is removed; without it, a refusal during
    // the setup could be mistaken for the case under test.
    QCOMPARE(w.aula().professor, QStringLiteral("000001"));
    if (falta == QLatin1String("turma"))
        w.Turma->limpa();
    else if (falta == QLatin1String("disciplina"))
        w.Disciplina->limpa();
    else if (falta == QLatin1String("professor"))
        w.Professor->limpa();
    else if (falta == QLatin1String("data"))
        w.EditData->setData(QDate());
    else
        QVERIFY(w.Turma->escolhe(QStringLiteral("000002")));
    // Clearing a field or changing the class says nothing by itself; the complaint has to come
    // from the click below. In the last row the old subject is still in its field at this point,
    // and only the second check catches it.
    QVERIFY(msgs.textos().isEmpty());
    // The window must not open. The step is passed only so that, if it did, it would be closed and
    // the click could return.
    QVERIFY(!naEdicao(w.BtRegistrar, [](TF_RegistroProgramatico &e) { e.close(); }));
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tconteudoprog")), 0);
    // the subject refused is not kept
    if (falta == QLatin1String("outra turma"))
        QVERIFY(w.Disciplina->vazio() && w.Disciplina->texto().isEmpty());
}

// A teacher user sees only himself in the teacher search and records as himself only.
void TesteConteudoProgramatico::professorRegistraSoComoEle()
{
    // `init` has already prepared the default user, so that session is ended before the database
    // is prepared again for a user of type P tied to teacher 000001.
    f.encerra();
    QVERIFY(f.prepara(QStringLiteral("P"), QStringLiteral("000001")));
    TF_ConteudoProgramatico w;
    w.show();
    Mensagens::Gravador msgs;
    QVERIFY(w.Turma->escolhe(QStringLiteral("000001")));
    QVERIFY(w.Disciplina->escolhe(QStringLiteral("000001")));
    // This search gives the same single teacher to the default user in `registrarUmaVezPorAula`,
    // so the restriction itself is shown by the assignment inserted next, which makes teacher
    // 000002 valid for the lesson in every other respect.
    QCOMPARE(ApoioConsulta::responde(w.Professor->BtBusca, QStringLiteral("000001")), QStringList{"000001"});
    QCOMPARE(w.Professor->codigo(), QStringLiteral("000001"));
    // another teacher, even one assigned to the lesson, is not taken
    QVERIFY(f.banco->exec(QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) "
                                         "values ('000002', '000001', '000001', 2026)")));
    QVERIFY(!w.Professor->escolhe(QStringLiteral("000002")));
    // The message is the one of the teacher restriction and not "Professor não está cadastrado
    // nesta turma!", which tells the two refusals apart.
    QCOMPARE(msgs.textos(), QStringList{RestricaoProfessor::mensagemSemAtribuicao()});
    QVERIFY(w.Professor->vazio());
    // The refusal emptied the field, so the teacher must be chosen again before registering.
    QVERIFY(w.Professor->escolhe(QStringLiteral("000001")));
    w.EditData->setData(QDate(2026, 3, 10));
    QVERIFY(naEdicao(w.BtRegistrar, [](TF_RegistroProgramatico &e) { e.close(); }));
    QCOMPARE(registros(f), QStringLiteral("2026-03-10/000001/000001/000001"));
}

// "Excluir" asks once and closes the window either way: "Não" keeps the record, "Sim" deletes
// it; a new record deleted is never written.
void TesteConteudoProgramatico::edicaoExclui()
{
    // The record is written by SQL before the window exists, so "Registrar" has to find it and not
    // create its own.
    QVERIFY(
        f.banco->exec(QStringLiteral("insert into tconteudoprog (Data, Turma, Disciplina, Professor, Conteudo) values "
                                     "('2026-03-10', '000001', '000001', '000001', '<p>Frações</p>')")));
    TF_ConteudoProgramatico w;
    Mensagens::Gravador msgs;
    escolheAula(w, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"));
    // The answer to the coming question is queued beforehand, because the question is asked and
    // answered within the click.
    msgs.responde({false});
    QVERIFY(naEdicao(w.BtRegistrar, [](TF_RegistroProgramatico &e) { e.BtExcluir->click(); }));
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Deseja excluir o registro do conteúdo?")});
    // "Não" also closes the window, and this close must leave the stored record in place.
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tconteudoprog")), 1);

    // Empties the list so that the next comparison proves a single question for this deletion
    // alone.
    msgs.limpa();
    msgs.responde({true});
    QVERIFY(naEdicao(w.BtRegistrar, [](TF_RegistroProgramatico &e) {
        // Text is typed first because closing normally saves changes; after a deletion this
        // pending text must not bring the record back.
        QTest::keyClicks(e.Conteudo->Texto, QStringLiteral("a apagar"));
        e.BtExcluir->click();
    }));
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Deseja excluir o registro do conteúdo?")});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tconteudoprog")), 0);

    // a new record: nothing stored
    msgs.responde({true});
    // The record was deleted just above, so the same lesson now opens as a new one. Closing a new
    // record normally writes it even when empty, so a count of zero shows that deleting cancels
    // that too.
    QVERIFY(naEdicao(w.BtRegistrar, [](TF_RegistroProgramatico &e) {
        QTest::keyClicks(e.Conteudo->Texto, QStringLiteral("rascunho"));
        e.BtExcluir->click();
    }));
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tconteudoprog")), 0);
    QCOMPARE(Dm_Base->TConteudoProg->State(), Dataset::Navegando);
}

// Touching the class, subject or teacher checks the teacher's assignment in the working year;
// without it the changes not saved go: a stored record keeps its text, a new one is not written.
void TesteConteudoProgramatico::edicaoSemAtribuicaoDescarta()
{
    QVERIFY(
        f.banco->exec(QStringLiteral("insert into tconteudoprog (Data, Turma, Disciplina, Professor, Conteudo) values "
                                     "('2026-03-10', '000001', '000001', '000001', '<p>Frações</p>')")));
    TF_ConteudoProgramatico w;
    Mensagens::Gravador msgs;
    // Two rounds over the same steps: on the 10th the lesson has the stored record, on the 11th it
    // has none and the window starts a new one.
    for (const QDate &dia : {QDate(2026, 3, 10), QDate(2026, 3, 11)}) {
        escolheAula(w, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"), dia);
        // Cleared after the choices and before the window opens, so the list compared at the end
        // of the round holds only what the editing window said.
        msgs.limpa();
        QVERIFY(naEdicao(w.BtRegistrar, [this](TF_RegistroProgramatico &e) {
            // with the assignment, the check lets the text be
            QTest::mouseClick(e.LookupProfessor, Qt::LeftButton);
            QTest::keyClicks(e.Conteudo->Texto, QStringLiteral("Outro texto "));
            // Called directly while the assignment still exists, which shows that the later loss
            // of text comes from the missing assignment and not from the check running.
            QVERIFY(e.verificaAtribuicao());
            QVERIFY(e.Conteudo->textoSimples().contains(QStringLiteral("Outro texto")));
            // Puts the focus back in the text, so the next click leaves it for the class field as
            // a user would.
            e.Conteudo->Texto->setFocus();
            // the assignment is taken away meanwhile
            QVERIFY(f.banco->exec(
                QStringLiteral("delete from tprofessorturmas where CodProfessor = '000001' and ano = 2026")));
            QTest::mouseClick(e.LookupTurma, Qt::LeftButton);
            // The text is gone as soon as the field is touched, before the window is closed.
            QVERIFY(!e.Conteudo->textoSimples().contains(QStringLiteral("Outro texto")));
            e.close();
            // Put back within the step because the next round's `escolheAula` needs it to accept
            // the teacher. It comes after the close, so the closing itself still happens without
            // an assignment.
            QVERIFY(f.banco->exec(QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, "
                                                 "ano) values ('000001', '000001', '000001', 2026)")));
        }));
        // Exactly one message per round: the close that follows the discarded changes does not
        // repeat it.
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Professor não está registrado nessa turma/disciplina!")});
    }
    // One row with its original HTML covers both rounds: the record of the 10th kept its text and
    // nothing was written for the 11th.
    QCOMPARE(f.linhas(QStringLiteral("select Data, Conteudo from tconteudoprog")),
             QStringList{QStringLiteral("2026-03-10/<p>Frações</p>")});
    QCOMPARE(Dm_Base->TConteudoProg->State(), Dataset::Navegando);
}

// The day of a record is changed in its window; an empty day is not saved.
void TesteConteudoProgramatico::edicaoMudaData()
{
    TF_ConteudoProgramatico w;
    Mensagens::Gravador msgs;
    escolheAula(w, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"));
    // The lesson is registered for the 10th and two closes are tried: the first, with an empty
    // date, is refused and leaves the window open; the second, with the 12th, goes through.
    QVERIFY(naEdicao(w.BtRegistrar, [&msgs](TF_RegistroProgramatico &e) {
        e.EditData->setData(QDate());
        e.close();
        // A refused close keeps the window visible, so the user can correct the date without
        // losing the record.
        QVERIFY(e.isVisible());
        QCOMPARE(msgs.ultimo(), QStringLiteral("Informe a data!"));
        e.EditData->setData(QDate(2026, 3, 12));
        e.close();
    }));
    // A single row, dated the 12th: the new day replaces the 10th on the same record, with no
    // second record left behind.
    QCOMPARE(registros(f), QStringLiteral("2026-03-12/000001/000001/000001"));
}

// A record another workstation is editing is not opened.
void TesteConteudoProgramatico::registroTravadoPorOutraEstacao()
{
    QVERIFY(f.banco->exec(QStringLiteral("insert into tconteudoprog (Data, Turma, Disciplina, Professor) values "
                                         "('2026-03-10', '000001', '000001', '000001')")));
    const QString outra = QStringLiteral("outra_estacao");
    // A second connection stands in for the other workstation, so the lock is held by a different
    // session from the one the window uses.
    f.banco->outraConexao(outra);
    {
        // The table lives in its own block so that it is destroyed before its connection is
        // removed; Qt requires that nothing still uses a connection when `removeDatabase` drops
        // it.
        Tabela t(outra, QStringLiteral("tconteudoprog"));
        QVERIFY(t.Open());
        QVERIFY(t.Locate(QStringLiteral("Turma"), QStringLiteral("000001")));
        // Editing here holds the record until `Cancel`, so the whole attempt to register happens
        // while it is taken.
        QVERIFY(t.Edit());
        TF_ConteudoProgramatico w;
        Mensagens::Gravador msgs;
        escolheAula(w, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"));
        // The lesson itself is complete and valid, so the lock is the only reason left for the
        // window not to open.
        QVERIFY(!naEdicao(w.BtRegistrar, [](TF_RegistroProgramatico &e) { e.close(); }));
        QCOMPARE(msgs.textos(), QStringList{TDm_Base::MensagemEdicao()});
        // Ends the other session's edit before the table and its connection go away.
        t.Cancel();
    }
    Conexao::fechaCompanheiras(outra);
    QSqlDatabase::removeDatabase(outra);
}

// A user of type V must be stopped in two places: at the button, which is disabled, and in the
// slot behind it, which refuses with the read-only message.
void TesteConteudoProgramatico::visualizadorNaoRegistra()
{
    f.encerra();
    QVERIFY(f.prepara(QStringLiteral("V")));
    TF_ConteudoProgramatico w;
    w.show();
    QVERIFY(!w.BtRegistrar->isEnabled());
    Mensagens::Gravador msgs;
    escolheAula(w, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"));
    // The slot is called directly because a click on a disabled button does nothing and would
    // never reach the check inside it.
    w.BtRegistrarClick();
    QCOMPARE(msgs.textos(), QStringList{Dataset::mensagemSomenteLeitura()});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tconteudoprog")), 0);
}

// The print of one record, from the choosing window and from the editing window (which prints
// the record as stored: a new one not yet); a text kept in the old rich-text format prints as
// its plain text.
void TesteConteudoProgramatico::impressaoDoRegistro()
{
    TF_ConteudoProgramatico w;
    w.show();
    Mensagens::Gravador msgs;
    escolheAula(w, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("000001"));
    // The lesson is complete but has no record yet: printing must say so, open no preview and,
    // unlike "Registrar", create nothing.
    w.BtVisualizar->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Registro de conteúdo não encontrado!")});
    QVERIFY(!w.previa());

    msgs.limpa();
    // Printing from inside the window finds nothing stored for the new record and reports an empty
    // listing. The close at the end of the step then writes the record that the rest of the test
    // works on.
    QVERIFY(naEdicao(w.BtRegistrar, [&msgs](TF_RegistroProgramatico &e) {
        e.BtVisualizar->click();
        QCOMPARE(msgs.textos(), QStringList{Relatorio::mensagemVazia()});
        e.close();
    }));
    // Needs no condition because the table holds just the one record written by the close above.
    // The backslashes are escaped once for C++ and once more for the SQL literal.
    QVERIFY(f.banco->exec(
        QStringLiteral("update tconteudoprog set Conteudo = '{\\\\rtf1\\\\ansi Frações \\\\b equivalentes\\\\b0\\\\par "
                       "Exercícios}'")));
    msgs.limpa();
    w.BtVisualizar->click();
    QVERIFY(msgs.textos().isEmpty());
    QVERIFY(w.impresso());
    const auto itens = w.impresso()->itens();
    // Groups the printed texts by item name, so each name leads to the list of everything printed
    // under it.
    const auto id = ApoioImpressao::porId(itens);
    // Texts are compared exactly, including the space at the end of two of the titles. The content
    // must have lost its rich-text commands and turned the paragraph mark into a line break.
    const QList<std::pair<const char *, QString>> esperados{
        {"Empresa", QStringLiteral("ESCOLA MUNICIPAL RIO AZUL")},
        {"Cabecalho1", QStringLiteral("PREFEITURA MUNICIPAL")},
        {"Cabecalho2", QStringLiteral("SECRETARIA DE EDUCAÇÃO")},
        {"lbTitulo1", QStringLiteral("CONTEÚDO PROGRAMÁTICO ")},
        {"lbTitulo2", QStringLiteral("APLICADO")},
        {"lbData", QStringLiteral("DATA")},
        {"Data", QStringLiteral("10/03/2026")},
        {"lbTurma", QStringLiteral("TURMA")},
        {"NTurma", QStringLiteral("6º ANO A")},
        {"lbDisciplina", QStringLiteral("DISCIPLINA")},
        {"NDisciplina", QStringLiteral("MATEMÁTICA")},
        {"lbProfessor", QStringLiteral("PROFESSOR")},
        {"NProfessor", QStringLiteral("ANA SOUZA")},
        {"lbConteudo", QStringLiteral("CONTEÚDO PROGRAMÁTICO ")},
        {"Conteudo", QStringLiteral("Frações equivalentes\nExercícios")},
        {"AssinaProfessor", QStringLiteral("ANA SOUZA")},
        {"lbCoordenador", QStringLiteral("COORDENADOR PEDAGÓGICO")},
        {"lbDiretor", QStringLiteral("MARTA PEREIRA")},
    };
    // Comparing with a list of one text also proves that each of these items is printed exactly
    // once.
    for (const auto &[item, texto] : esperados)
        QCOMPARE(id.value(QLatin1String(item)), QStringList{texto});
    QCOMPARE(id.value(QStringLiteral("lbAssinatura1")) + id.value(QStringLiteral("lbAssinatura2"))
                 + id.value(QStringLiteral("lbAssinatura3")),
             QStringList(3, QStringLiteral("ASSINATURA")));
    // the signatures come after the text
    QVERIFY(ApoioImpressao::comId(itens, QStringLiteral("lbDiretor"))[0].mm.top()
            > ApoioImpressao::comId(itens, QStringLiteral("Conteudo"))[0].mm.bottom());
    // The period line belongs to the report of a period and must not appear on the print of a
    // single record.
    QVERIFY(!id.contains(QStringLiteral("lbPeriodo")));
}

// The report of a period: every record of it, or those of the class, subject and teacher chosen
// (each entry holding its code, so two classes of one name are two entries); a teacher user gets
// the classes the teacher teaches; a first date after the last lists nothing.
void TesteConteudoProgramatico::relacaoFiltros_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("turma"); // code chosen in the list (empty: the first entry)
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QStringList>("registros"); // class/subject/day, in any order
    QTest::addColumn<QStringList>("turmas");    // the entries of the class list
    const QDate d1(2026, 3, 1);
    // The two equal names are classes 000001 and 000003, the second inserted by the test, so the
    // name alone cannot tell which one was chosen.
    const QStringList todasTurmas{"Todas as turmas", "6º ANO A", "6º ANO A", "7º ANO B"};
    // With no filter four of the five records inserted are listed; the fifth is dated 1 April, one
    // day past the end.
    QTest::newRow("todos") << "A"
                           << ""
                           << ""
                           << "" << d1
                           << QStringList{"000001/000001/2026-03-10", "000001/000002/2026-03-12",
                                          "000002/000003/2026-03-11", "000003/000001/2026-03-31"}
                           << todasTurmas;
    QTest::newRow("uma turma") << "A"
                               << "000001"
                               << ""
                               << "" << d1 << QStringList{"000001/000001/2026-03-10", "000001/000002/2026-03-12"}
                               << todasTurmas;
    QTest::newRow("a outra turma de mesmo nome") << "A"
                                                 << "000003"
                                                 << ""
                                                 << "" << d1 << QStringList{"000003/000001/2026-03-31"} << todasTurmas;
    QTest::newRow("uma disciplina") << "A"
                                    << ""
                                    << "000001"
                                    << "" << d1 << QStringList{"000001/000001/2026-03-10", "000003/000001/2026-03-31"}
                                    << todasTurmas;
    QTest::newRow("um professor") << "A"
                                  << ""
                                  << ""
                                  << "000002" << d1
                                  << QStringList{"000001/000002/2026-03-12", "000002/000003/2026-03-11"} << todasTurmas;
    QTest::newRow("turma e disciplina") << "A"
                                        << "000001"
                                        << "000002"
                                        << "" << d1 << QStringList{"000001/000002/2026-03-12"} << todasTurmas;
    // First and last day are both the 31st and the record of that day is still listed, so both
    // ends of the period are included.
    QTest::newRow("último dia do período")
        << "A"
        << ""
        << ""
        << "" << QDate(2026, 3, 31) << QStringList{"000003/000001/2026-03-31"} << todasTurmas;
    // The reach goes by class and not by who taught: the record of the 12th is listed although
    // teacher 000002 gave it, because class 000001 is within reach, while the teacher's own record
    // of the 31st is left out because class 000003 is not.
    QTest::newRow("professor: suas turmas")
        << "P"
        << ""
        << ""
        << "" << d1 << QStringList{"000001/000001/2026-03-10", "000001/000002/2026-03-12"}
        << QStringList{"Todas as turmas", "6º ANO A"};
    QTest::newRow("início depois do fim") << "A"
                                          << ""
                                          << ""
                                          << "" << QDate(2026, 4, 2) << QStringList() << todasTurmas;
}

void TesteConteudoProgramatico::relacaoFiltros()
{
    QFETCH(QString, tipo);
    QFETCH(QString, turma);
    QFETCH(QString, disciplina);
    QFETCH(QString, professor);
    QFETCH(QDate, de);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, turmas);
    // The kind of user comes from the data row, so the session opened by `init` is replaced before
    // the records are inserted and before the window fills its lists.
    f.encerra();
    QVERIFY(f.prepara(tipo, tipo == QLatin1String("P") ? QStringLiteral("000001") : QString()));
    QVERIFY(executa(*f.banco,
                    {QStringLiteral("insert into tturma (Codigo, Descricao) values ('000003', '6º ANO A')"),
                     QStringLiteral("insert into tconteudoprog (Data, Turma, Disciplina, Professor, Conteudo) values "
                                    "('2026-03-10', '000001', '000001', '000001', '<p>Frações</p>'), "
                                    "('2026-03-12', '000001', '000002', '000002', '<p>Brasil colônia</p>'), "
                                    "('2026-03-11', '000002', '000003', '000002', '<p>Cores</p>'), "
                                    "('2026-03-31', '000003', '000001', '000001', '<p>Números</p>'), "
                                    "('2026-04-01', '000001', '000001', '000001', '<p>Fora do período</p>')")}));
    TF_ConteudoProgramatico_1 w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Relação de conteúdo programático aplicado"));
    QCOMPARE(w.CDataDe->Data(), QDate::currentDate());
    QCOMPARE(w.cDataAte->Data(), QDate::currentDate());
    QCOMPARE(w.focusWidget(), w.CDataDe);
    QStringList entradas;
    for (int i = 0; i < w.cTurma->count(); ++i)
        entradas << w.cTurma->itemText(i);
    QCOMPARE(entradas, turmas);
    QCOMPARE(w.cDisciplina->itemText(0), QStringLiteral("Todas as disciplinas"));
    QCOMPARE(w.cProfessor->itemText(0), QStringLiteral("Todos os professores"));
    // The entry for all teachers plus two teachers. The number is the same for a teacher user, so
    // the reach narrows the list of classes but not this one.
    QCOMPARE(w.cProfessor->count(), 3);
    for (auto [lista, codigo] : {std::pair{w.cTurma, turma}, {w.cDisciplina, disciplina}, {w.cProfessor, professor}})
        if (!codigo.isEmpty()) {
            // The entry is found by the code stored with it, which separates the two classes of
            // equal name. The result must be above 0: -1 means not found and 0 is the entry for
            // all.
            QVERIFY(lista->findData(codigo) > 0);
            lista->setCurrentIndex(lista->findData(codigo));
        }
    w.CDataDe->setData(de);
    w.cDataAte->setData(QDate(2026, 3, 31));
    Mensagens::Gravador msgs;
    w.BtVisualizar->click();
    if (registros.isEmpty()) {
        QCOMPARE(msgs.textos(), QStringList{Relatorio::mensagemVazia()});
        QVERIFY(!w.previa());
        // Nothing was printed, so the checks below, which read the printed report, do not apply.
        return;
    }
    QVERIFY(msgs.textos().isEmpty());
    QVERIFY(w.impresso());
    // The rows are rebuilt in the format of the expected ones, with the day in ISO form, from the
    // data given to the report.
    QStringList impressos;
    for (const QVariantMap &l : w.impresso()->linhas())
        impressos << l.value(QStringLiteral("Turma")).toString() + u'/'
                         + l.value(QStringLiteral("Disciplina")).toString() + u'/'
                         + l.value(QStringLiteral("Data")).toDate().toString(Qt::ISODate);
    // Both lists are sorted because the data rows promise no order; this comparison covers which
    // records are printed and not their sequence.
    impressos.sort();
    registros.sort();
    QCOMPARE(impressos, registros);
    const auto id = ApoioImpressao::porId(w.impresso()->itens());
    QCOMPARE(id.value(QStringLiteral("lbPeriodo")),
             QStringList{QStringLiteral("Período: ") + de.toString(QStringLiteral("dd/MM/yyyy"))
                         + QStringLiteral(" a 31/03/2026")});
    // a signature under each record, the coordinator's and the director's once at the end
    QCOMPARE(id.value(QStringLiteral("AssinaProfessor")).size(), registros.size());
    QCOMPARE(id.value(QStringLiteral("lbAssinaturaProfessor")).size(), registros.size());
    QCOMPARE(id.value(QStringLiteral("lbCoordenador")), QStringList{QStringLiteral("COORDENADOR PEDAGÓGICO")});
    QCOMPARE(id.value(QStringLiteral("lbDiretor")), QStringList{QStringLiteral("MARTA PEREIRA")});
}

// The report as a person reads it: each record with its teacher's name under it.
void TesteConteudoProgramatico::relacaoImpressa()
{
    // One text is HTML with two paragraphs and a bold word, the other is plain text without any
    // tag, so both kinds of content have to print.
    QVERIFY(
        f.banco->exec(QStringLiteral("insert into tconteudoprog (Data, Turma, Disciplina, Professor, Conteudo) values "
                                     "('2026-03-10', '000001', '000001', '000001', '<p>Frações "
                                     "<b>equivalentes</b></p><p>Exercícios da página 12</p>'), "
                                     "('2026-03-11', '000002', '000003', '000002', 'Cores primárias')")));
    TF_ConteudoProgramatico_1 w;
    w.show();
    w.CDataDe->setData(QDate(2026, 3, 1));
    w.cDataAte->setData(QDate(2026, 3, 31));
    // Runs the period's query and leaves its result in the shared `QryConteudo`, which the report
    // built below reads; it must therefore come after the dates and before `dados`.
    QVERIFY(w.Montarelacao());
    // The report is built by hand, without the preview, so the period line is passed in ready made
    // and has to match the two dates set above.
    auto r = RelacaoConteudo(ListaImpressa::escola(f.banco->db()), QStringLiteral("Período: 01/03/2026 a 31/03/2026"));
    r->dados(*Dm_Base->QryConteudo);
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("conteudo.pdf"));
    QVERIFY(r->pdf(arq));
    // The text is taken from the finished PDF, so what is checked is the output on the page and
    // not the items the report was built from.
    const QString texto = ApoioImpressao::textoPdf(arq);
    for (const QString &t :
         {QStringLiteral("ESCOLA MUNICIPAL RIO AZUL"), QStringLiteral("CONTEÚDO PROGRAMÁTICO"),
          QStringLiteral("APLICADO"), QStringLiteral("Período: 01/03/2026 a 31/03/2026"),
          QStringLiteral("Frações equivalentes"), QStringLiteral("Exercícios da página 12"),
          QStringLiteral("Cores primárias"), QStringLiteral("6º ANO A"), QStringLiteral("BRUNO LIMA"),
          QStringLiteral("COORDENADOR PEDAGÓGICO"), QStringLiteral("MARTA PEREIRA")})
        QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral(" em:\n") + texto));
    // Two records with one teacher's signature each, plus the coordinator's and the director's at
    // the end: 2 + 2 = 4.
    QCOMPARE(texto.count(QStringLiteral("ASSINATURA")), 4);
    // each teacher's signature follows the teacher's record
    QVERIFY(texto.indexOf(QStringLiteral("Exercícios da página 12"))
            < texto.indexOf(QStringLiteral("ANA SOUZA"), texto.indexOf(QStringLiteral("Exercícios"))));
}

// Supplies `main` with the application object that the widgets need. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TesteConteudoProgramatico)
#include "tst_conteudoprogramatico.moc"
