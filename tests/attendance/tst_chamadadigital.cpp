/*
 * Drives the roll call window by keys, clicks and dialogs, and compares the grid, the recorded
 * messages and the rows stored in chamada (marks) and tcontchamada (lesson days). Before each test
 * init() empties and refills the tables and sets the user in the shared Contexto(), which the
 * window depends on, so a test that needs another user changes it before abre(). A test then
 * usually calls gera() to put a lesson day on screen, acts on it and reads the marks back as five
 * characters, one per period. The last lesson written is remembered outside the windows and is
 * forgotten between tests.
 */
#include "AlunosNaChamada.h"
#include "ApoioChamada.h"
#include "ApoioImpressao.h"
#include "ChamadaDigital.h"
#include "Contexto.h"
#include "EditData.h"
#include "Escolhas.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

using namespace ApoioChamada;

namespace {

// The window works through this named connection while the checks query through m_banco, so they
// see what has reached the server and not what the window still holds.
const QString ConexaoTeste = QStringLiteral("ADConnection"); // the search dialog reads it too

// One text per stored row: day, class, subject, student, the five marks, then the remark after
// "|". ANA absent in the third period on the 10th gives "10 000001 000001 000001 ..F..|". The
// coalesce is needed because concat with a null remark would make the whole text null.
const QString Linhas = QStringLiteral("select concat(day(Data), ' ', Turma, ' ', Disciplina, ' ', CodAluno, ' ', ")
                       + sqlMarcas()
                       + QStringLiteral(", '|', coalesce(Observacao, '')) from chamada order by Data, "
                                        "Turma, Disciplina, CodAluno");
// Lesson days have a table of their own: one can exist without a single mark, and the tests check
// the two tables separately.
const QString Aulas = QStringLiteral("select concat(day(Data), ' ', Turma, ' ', Disciplina) from tcontchamada order by "
                                     "Data, Turma, Disciplina");

// Resets the shared context first, so that nothing set by an earlier test remains. The working
// year 2023 is that of the enrolments and of most of the lessons used here.
void usuario(const QString &tipo, const QString &professor = QString())
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = tipo;
    Contexto().ProfessorVinculado = professor;
}

// The marks of a grid row as five characters ("." empty, "n" null).
QString marcasDaGrade(const TF_chamada &w, int linha)
{
    QString s;
    for (int c = 0; c < 5; ++c) {
        const QVariant v = w.Modelo->valor(linha, TF_chamada::CampoCh1 + c);
        // Null is tested before empty because a null value also turns into an empty text. The
        // difference matters: a period never marked is "n", while one marked and cleared is ".",
        // as in "nn.nn".
        s += v.isNull() ? QStringLiteral("n") : v.toString().isEmpty() ? QStringLiteral(".") : v.toString();
    }
    return s;
}

// The names come in the order of the grid's rows, so a comparison checks the sorting as well as
// who is listed.
QStringList alunosDaGrade(const TF_chamada &w)
{
    QStringList r;
    for (int i = 0; i < w.Modelo->rowCount(); ++i)
        r << w.Modelo->valor(i, TF_chamada::CampoAluno).toString();
    return r;
}

// A key pressed where the focus is, as the user presses it.
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // The widget is taken once, so the release goes where the press went even if the press moves
    // the focus.
    QWidget *foco = QApplication::focusWidget();
    // A failed check in a helper leaves the helper alone: the test is marked as failed, but the
    // caller goes on with its next line.
    QVERIFY(foco);
    QTest::keyPress(foco, k, m);
    QTest::keyRelease(foco, k, m);
}

} // namespace

// The digital roll call window, its student view and its sheet, against the real server.
class TesteChamadaDigital : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void mensagensAoGerar_data();
    void mensagensAoGerar();
    void diaDaSemana_data();
    void diaDaSemana();
    void marcasPeloTeclado();
    void digitadoESobreviveAReabrir();
    void listaDaTurma();
    void excluiAula();
    void disciplinaForaDaGrade();
    void outraEstacao_data();
    void outraEstacao();
    void falhaDeGravacaoFicaPendente();
    void professor();
    void professorSemTurmas();
    void visualizador();
    void visualizarDevolveAula();
    void ficha();

private:
    // The window shown, active, with the focus in it.
    std::unique_ptr<TF_chamada> abre();
    // Class, subject and date chosen, then "Gerar chamada".
    void gera(TF_chamada &w, const QString &turma, const QString &disciplina, const QDate &data);
    // Made in initTestCase() and released in cleanupTestCase(), so one database serves all the
    // tests and init() just empties its tables.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteChamadaDigital::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
}

// The order matters: the tables are emptied before the school is written, and the remembered
// lesson is dropped because it outlives the windows. Without that, abre() would look for the
// lesson day of the previous test instead of the first one stored.
void TesteChamadaDigital::init()
{
    usuario(QStringLiteral("O"));
    TF_chamada::esqueceUltimaAula();
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    // a class without students, ARTES also in 2º ANO B's curriculum
    QVERIFY(executa(*m_banco, {QStringLiteral("insert into tturma (Codigo, Descricao) values ('000003', '3º ANO C')"),
                               QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) values "
                                              "(3, '000003', '000001'), (4, '000002', '000002')")}));
}

// Hides the dialogs still on screen, such as one left open by a test that stopped at a failed
// check, so that they can't take the focus or the clicks meant for the next test's window.
void TesteChamadaDigital::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w) && w->isVisible())
            w->hide();
}

void TesteChamadaDigital::cleanupTestCase()
{
    // Qt wants nothing to be using a connection when it is removed. The windows that used it were
    // locals of the tests and are gone by now.
    QSqlDatabase::removeDatabase(ConexaoTeste);
    m_banco.reset();
}

// The caller owns the window, which is destroyed with the pointer. If a lesson day is already
// stored, the window opens on it, so a test that wants one there has to insert it before this
// call.
std::unique_ptr<TF_chamada> TesteChamadaDigital::abre()
{
    auto w = std::make_unique<TF_chamada>(nullptr, ConexaoTeste);
    w->show();
    // Key presses are sent to the application's focus widget, and there is none unless a window is
    // active.
    QApplication::setActiveWindow(w.get());
    w->DBGrid1->setFocus();
    return w;
}

// Calls the button's handler directly, so no focus change or click takes part; mensagensAoGerar()
// covers those ways. The class goes first because the subject is checked against its curriculum. A
// refusal in here does not stop the calling test.
void TesteChamadaDigital::gera(TF_chamada &w, const QString &turma, const QString &disciplina, const QDate &data)
{
    QVERIFY(w.Turma->escolhe(turma));
    QVERIFY(w.Disciplina->escolhe(disciplina));
    w.DateEdit1->setData(data);
    w.BtGerarClick();
}

// An empty code means that the field is left without a choice. The first row lacks the subject too
// and still expects just the message about the class, which fixes the order of the checks: class,
// subject, date. Half a date counts as none.
void TesteChamadaDigital::mensagensAoGerar_data()
{
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("data"); // typed
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem turma") << ""
                               << ""
                               << "10/05/2023"
                               << "Entre com a turma!";
    QTest::newRow("sem disciplina") << "000001"
                                    << ""
                                    << "10/05/2023"
                                    << "Entre com a disciplina!";
    QTest::newRow("sem data") << "000001"
                              << "000001"
                              << ""
                              << "Entre com a data da chamada!";
    QTest::newRow("data pela metade") << "000001"
                                      << "000001"
                                      << "10/05"
                                      << "Entre com a data da chamada!";
}

void TesteChamadaDigital::mensagensAoGerar()
{
    QFETCH(QString, turma);
    QFETCH(QString, disciplina);
    QFETCH(QString, data);
    QFETCH(QString, mensagem);
    // Made before the window, so that a message shown while it opens would be recorded as well.
    Mensagens::Gravador g;
    auto w = abre();
    if (!turma.isEmpty())
        QVERIFY(w->Turma->escolhe(turma));
    if (!disciplina.isEmpty())
        QVERIFY(w->Disciplina->escolhe(disciplina));
    w->DateEdit1->setFocus();
    w->DateEdit1->selectAll();
    QTest::keyClicks(w->DateEdit1, data);
    // leaving the date generates the roll call
    w->RadioGroup1->findChild<QAbstractButton *>()->setFocus();
    // Lets the events caused by the focus change run before the result is checked.
    QCoreApplication::processEvents();
    // Exactly one message, and below it no grid and no lesson day: a refused roll call must leave
    // nothing in the table.
    QCOMPARE(g.textos(), QStringList{mensagem});
    QVERIFY(!w->DBGrid1->isVisible());
    QCOMPARE(linhas(*m_banco, Aulas), QStringList());
    g.limpa();
    QTest::mouseClick(w->BtGerar, Qt::LeftButton);
    QCOMPARE(g.textos(), QStringList{mensagem});
}

// Sunday is the one weekday that asks. An empty list of answers stands for a day on which no
// question may appear, and Saturday is there to show that it counts as an ordinary day.
void TesteChamadaDigital::diaDaSemana_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QList<bool>>("respostas"); // to the Sunday question
    QTest::addColumn<bool>("gerada");
    QTest::newRow("domingo, não") << QDate(2024, 5, 12) << "Domingo" << QList<bool>{false} << false;
    QTest::newRow("domingo, sim") << QDate(2024, 5, 12) << "Domingo" << QList<bool>{true} << true;
    QTest::newRow("quarta-feira") << QDate(2023, 5, 10) << "Quarta-feira" << QList<bool>{} << true;
    QTest::newRow("sábado") << QDate(2023, 5, 13) << "Sábado" << QList<bool>{} << true;
}

void TesteChamadaDigital::diaDaSemana()
{
    QFETCH(QDate, data);
    QFETCH(QString, dia);
    QFETCH(QList<bool>, respostas);
    QFETCH(bool, gerada);
    Mensagens::Gravador g(false);
    // The answers are queued before the window asks, since the question comes up inside the call
    // to gera().
    for (bool r : respostas)
        g.responde({r});
    auto w = abre();
    gera(*w, QStringLiteral("000001"), QStringLiteral("000001"), data);
    // The weekday is shown even when the user refuses the Sunday; it is the grid, the lesson day
    // and the list of students that must then be missing.
    QCOMPARE(w->Label6->text(), dia);
    QCOMPARE(g.textos(), respostas.isEmpty() ? QStringList() : QStringList{"Este dia é um domingo. Confirma?"});
    QCOMPARE(w->DBGrid1->isVisible(), gerada);
    QCOMPARE(linhas(*m_banco, Aulas).size(), gerada ? 1 : 0);
    QCOMPARE(w->Modelo->rowCount(), gerada ? 3 : 0);
}

// Control marks an absence and Shift clears it, in the current row and in the period chosen in
// Tempos. Each key writes to the table straight away, so the stored rows are compared after each
// one.
void TesteChamadaDigital::marcasPeloTeclado()
{
    Mensagens::Gravador g;
    auto w = abre();
    gera(*w, QStringLiteral("000001"), QStringLiteral("000001"), QDate(2023, 5, 10));
    QCOMPARE(alunosDaGrade(*w), QStringList({"ANA", "BRUNO", "CARLA"}));
    // no stored row: every mark null, drawn blue
    QCOMPARE(marcasDaGrade(*w, 0), QStringLiteral("nnnnn"));
    const QModelIndex celula = w->Modelo->index(0, TF_chamada::CampoCh1 + 2);
    QCOMPARE(celula.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));

    // the third period, ANA's row, from the grid
    w->Tempos->button(2)->setChecked(true);
    w->DBGrid1->setFocus();
    // The current cell is in column 0, outside the marks: the key goes by the period chosen,
    // button 2 being the third, and takes just the row from the grid.
    w->DBGrid1->setCurrentIndex(w->Modelo->index(0, 0));
    tecla(Qt::Key_Control);
    QCOMPARE(marcasDaGrade(*w, 0), QStringLiteral("nnFnn"));
    QCOMPARE(celula.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    // The periods not marked are null in the grid ("nnFnn") and read as "." from the table.
    QCOMPARE(linhas(*m_banco, Linhas), QStringList({"10 000001 000001 000001 ..F..|"}));
    QVERIFY(!w->Modelo->alterada(0));
    // Shift clears it again: no row left
    tecla(Qt::Key_Shift);
    QCOMPARE(marcasDaGrade(*w, 0), QStringLiteral("nn.nn"));
    // A row left with neither marks nor a remark is deleted instead of being stored empty.
    QCOMPARE(linhas(*m_banco, Linhas), QStringList());

    // the keys work wherever the focus is in the window: here on the sort choice
    w->OrdenarPor->button(0)->setFocus();
    tecla(Qt::Key_Control);
    // The period and the current row are still the ones set before, so the same mark comes back
    // although the focus is on another control.
    QCOMPARE(linhas(*m_banco, Linhas), QStringList({"10 000001 000001 000001 ..F..|"}));

    // the pad's + and - move round the ends
    w->DBGrid1->setFocus();
    // With three students, minus on row 0 goes to the last row, 2; plus then goes from 2 to 0, and
    // from 0 to 1. The keypad modifier makes these the pad's keys.
    tecla(Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(w->DBGrid1->currentIndex().row(), 2);
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(w->DBGrid1->currentIndex().row(), 0);
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(w->DBGrid1->currentIndex().row(), 1);
    QCOMPARE(g.textos(), QStringList());
}

// The first window lives in a block of its own and is destroyed at its end. What the second one
// shows can therefore come from the tables and the remembered lesson, but not from the first one's
// grid.
void TesteChamadaDigital::digitadoESobreviveAReabrir()
{
    Mensagens::Gravador g;
    {
        auto w = abre();
        gera(*w, QStringLiteral("000001"), QStringLiteral("000001"), QDate(2023, 5, 10));
        // a typed mark: one character, upper-cased
        w->DBGrid1->setFocus();
        const QModelIndex marca = w->Modelo->index(1, TF_chamada::CampoCh1 + 1);
        w->DBGrid1->setCurrentIndex(marca);
        w->DBGrid1->edit(marca);
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(e);
        // Two letters are typed and one stays: the "f" becomes "F" and the "p" finds the field
        // full.
        QTest::keyClicks(e, QStringLiteral("fp"));
        QCOMPARE(e->text(), QStringLiteral("F"));
        QTest::keyClick(e, Qt::Key_Return);
        // the first, fourth and fifth periods offer a drop-down list with one empty entry
        const QModelIndex quarta = w->Modelo->index(0, TF_chamada::CampoCh1 + 3);
        w->DBGrid1->setCurrentIndex(quarta);
        w->DBGrid1->edit(quarta);
        // An item view makes its editors children of its viewport, so the drop-down list is looked
        // for there.
        auto *lista = w->DBGrid1->viewport()->findChild<QComboBox *>();
        QVERIFY(lista && lista->isEditable());
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->itemText(0), QString());
        QTest::keyClicks(lista->lineEdit(), QStringLiteral("f"));
        QCOMPARE(lista->currentText(), QStringLiteral("F"));
        QTest::keyClick(lista->lineEdit(), Qt::Key_Return);
        QCOMPARE(marcasDaGrade(*w, 0), QStringLiteral("nnnFn"));
        // "P" stays "P"; the remark stops at 200 characters
        QVERIFY(w->Modelo->setData(w->Modelo->index(2, TF_chamada::CampoCh1), QStringLiteral("p")));
        const QModelIndex obs = w->Modelo->index(2, TF_chamada::CampoObservacao);
        w->DBGrid1->setCurrentIndex(obs);
        w->DBGrid1->edit(obs);
        auto *o = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(o);
        QTest::keyClicks(o, QString(210, u'x'));
        // Of the 210 characters typed 200 are kept, and the same 200 must come back from the table
        // further down, so the limit of the field and what is stored agree.
        QCOMPARE(o->text().size(), 200);
        QTest::keyClick(o, Qt::Key_Return);
        // One stored row per student, each written when its edit was finished; nothing like a save
        // button is pressed in between.
        QCOMPARE(linhas(*m_banco, Linhas),
                 QStringList({"10 000001 000001 000001 ...F.|", "10 000001 000001 000002 .F...|",
                              "10 000001 000001 000003 P....|" + QString(200, u'x')}));
        w->close();
    }
    // the window opens again on the lesson day written last, with what was stored
    auto w = abre();
    QCOMPARE(w->Turma->texto(), QStringLiteral("1º ANO A"));
    QCOMPARE(w->Disciplina->texto(), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(w->DateEdit1->Data(), QDate(2023, 5, 10));
    QCOMPARE(w->Label6->text(), QStringLiteral("Quarta-feira"));
    QVERIFY(w->DBGrid1->isVisible());
    // Before closing, this row read "nnnFn". Once a row is stored, its unmarked periods come back
    // as empty and no longer as null, hence "...F.".
    QCOMPARE(marcasDaGrade(*w, 0), QStringLiteral("...F."));
    QCOMPARE(marcasDaGrade(*w, 1), QStringLiteral(".F..."));
    QCOMPARE(marcasDaGrade(*w, 2), QStringLiteral("P...."));
    QCOMPARE(w->Modelo->valor(2, TF_chamada::CampoObservacao).toString(), QString(200, u'x'));
    QCOMPARE(g.textos(), QStringList());
}

// The list has each student once, whatever the number of enrolments, and leaves out those
// transferred before the lesson day. The count in Label5 goes by enrolments instead, so the two
// need not agree.
void TesteChamadaDigital::listaDaTurma()
{
    Mensagens::Gravador g;
    // BRUNO enrolled twice; CARLA transferred before the lesson; DANIEL of another class
    QVERIFY(executa(*m_banco, {QStringLiteral("insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Ano, ChamadaN) "
                                              "values (9, '000002', 'BRUNO', '000001', 2023, 7)"),
                               QStringLiteral("insert into ttransferencia (Aluno, Ano, DataAte) values ('000003', "
                                              "2023, '2023-05-09')")}));
    auto w = abre();
    gera(*w, QStringLiteral("000001"), QStringLiteral("000001"), QDate(2023, 5, 10));
    QCOMPARE(alunosDaGrade(*w), QStringList({"ANA", "BRUNO"}));
    // BRUNO's second enrolment has the number 7, and that is the one shown for him.
    QCOMPARE(w->Modelo->valor(1, TF_chamada::CampoNumero).toInt(), 7);
    // Three enrolments from the school's data and BRUNO's second make 4; CARLA's still counts
    // although she is no longer in the list.
    QCOMPARE(w->Label5->text(), QStringLiteral("4")); // enrolments of the class
    // by code
    w->OrdenarPor->button(1)->click();
    // Names and codes give the same order for these two, so what this shows is that sorting again
    // brings back neither CARLA nor a second BRUNO.
    QCOMPARE(alunosDaGrade(*w), QStringList({"ANA", "BRUNO"}));

    // a class without students: its lesson day, an empty grid
    gera(*w, QStringLiteral("000003"), QStringLiteral("000001"), QDate(2023, 5, 10));
    QVERIFY(w->DBGrid1->isVisible());
    QCOMPARE(w->Modelo->rowCount(), 0);
    QCOMPARE(w->Label5->text(), QStringLiteral("0"));
    // The lesson day is recorded even for a class without students, next to the one made before.
    QCOMPARE(linhas(*m_banco, Aulas), QStringList({"10 000001 000001", "10 000003 000001"}));
    QCOMPARE(g.textos(), QStringList());
}

// Deletion asks first and then removes the lesson day together with its marks, leaving other days
// of the same class and subject alone. Two days with equal marks are stored, so a deletion that
// ignored the date would show.
void TesteChamadaDigital::excluiAula()
{
    Mensagens::Gravador g(false);
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("F....")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-11"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("F....")));
    // The window finds the lesson to open through this table, so the two days are entered here
    // besides their marks.
    QVERIFY(m_banco->exec(QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ('2023-05-10', "
                                         "'000001', '000001'), ('2023-05-11', '000001', '000001')")));
    auto w = abre();
    // no lesson written in this run: the first lesson day opens
    QCOMPARE(w->aula(), (AulaChamada{QDate(2023, 5, 10), QStringLiteral("000001"), QStringLiteral("000001")}));
    QCOMPARE(marcasDaGrade(*w, 0), QStringLiteral("F...."));

    // "Não" keeps it
    g.responde({false});
    QTest::mouseClick(w->BtExcluir, Qt::LeftButton);
    QCOMPARE(g.textos(), QStringList{"Tem certeza que deseja excluir esta chamada?"});
    QCOMPARE(linhas(*m_banco, Aulas).size(), 2);

    // "Sim" deletes the lesson on screen, and the last lesson day opens
    g.responde({true});
    QTest::mouseClick(w->BtExcluir, Qt::LeftButton);
    QCOMPARE(linhas(*m_banco, Aulas), QStringList({"11 000001 000001"}));
    QCOMPARE(linhas(*m_banco, Linhas), QStringList({"11 000001 000001 000001 F....|"}));
    // After the deletion the window moves to the last lesson day left, the 11th, and the date
    // field follows it.
    QCOMPARE(w->aula().data, QDate(2023, 5, 11));
    QCOMPARE(w->DateEdit1->Data(), QDate(2023, 5, 11));

    // a lesson with an empty grid goes too
    gera(*w, QStringLiteral("000003"), QStringLiteral("000001"), QDate(2023, 5, 12));
    QCOMPARE(w->Modelo->rowCount(), 0);
    g.responde({true});
    QTest::mouseClick(w->BtExcluir, Qt::LeftButton);
    // The lesson of the 12th was recorded by gera() and has no marks at all, so its deletion can't
    // depend on there being rows in the grid.
    QCOMPARE(linhas(*m_banco, Aulas), QStringList({"11 000001 000001"}));
}

void TesteChamadaDigital::disciplinaForaDaGrade()
{
    Mensagens::Gravador g;
    auto w = abre();
    QVERIFY(w->Turma->escolhe(QStringLiteral("000001")));
    // the subject's search lists the window's class's curriculum
    int modo = 0;
    // The click below waits inside the search dialog, so its answer is set up beforehand; modo
    // receives the kind of search that was opened.
    ApoioNotas::escolheNaConsulta(this, QStringLiteral("000002"), &modo);
    QTest::mouseClick(w->Disciplina->BtBusca, Qt::LeftButton);
    QCOMPARE(modo, int(ModoConsulta::Disciplinas));
    // The window passes its class to the search through the shared context; this is what limits
    // the subjects offered to that class's curriculum.
    QCOMPARE(Contexto().TurmaSelecionada, QStringLiteral("000001"));
    QCOMPARE(w->Disciplina->texto(), QStringLiteral("ARTES"));
    QCOMPARE(g.textos(), QStringList());
    // a subject out of the curriculum is only a warning
    QVERIFY(w->Disciplina->escolhe(QStringLiteral("000003")));
    QCOMPARE(g.textos(), QStringList{"Disciplina não cadastrada na grade da turma!"});
    // The warning does not undo the choice: the subject is kept, and the roll call below is
    // generated and recorded with it.
    QCOMPARE(w->DisciplinaChamada, QStringLiteral("000003"));
    w->DateEdit1->setData(QDate(2023, 5, 10));
    w->BtGerarClick();
    QVERIFY(w->DBGrid1->isVisible());
    QCOMPARE(linhas(*m_banco, Aulas), QStringList({"10 000001 000003"}));
}

void TesteChamadaDigital::outraEstacao_data()
{
    QTest::addColumn<bool>("substitui");
    QTest::addColumn<QString>("gravadas"); // ANA's marks stored at the end
    QTest::addColumn<QString>("naGrade");
    // Refusing drops the user's own mark and shows the row of the other workstation. Accepting
    // overwrites it: the other's second period is lost and the grid keeps this window's marks,
    // with the untouched periods still null.
    QTest::newRow("não substitui") << false << ".F..."
                                   << ".F...";
    QTest::newRow("substitui") << true << "F...."
                               << "Fnnnn";
}

// The window read ANA without a stored row, and one appears before the first key is pressed. The
// write has to notice the difference and ask, not overwrite in silence.
void TesteChamadaDigital::outraEstacao()
{
    QFETCH(bool, substitui);
    QFETCH(QString, gravadas);
    QFETCH(QString, naGrade);
    Mensagens::Gravador g(false);
    auto w = abre();
    gera(*w, QStringLiteral("000001"), QStringLiteral("000001"), QDate(2023, 5, 10));
    // another workstation marks ANA's second period meanwhile
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral(".F...")));
    // Set before the key, because the question comes up while the key press is being handled.
    g.responde({substitui});
    w->DBGrid1->setFocus();
    w->DBGrid1->setCurrentIndex(w->Modelo->index(0, 0));
    tecla(Qt::Key_Control);
    QCOMPARE(g.textos(), QStringList{"A chamada deste aluno foi alterada por outro usuário. Deseja substituir?"});
    QCOMPARE(linhas(*m_banco, Linhas), QStringList({"10 000001 000001 000001 " + gravadas + "|"}));
    QCOMPARE(marcasDaGrade(*w, 0), naGrade);
    // Either answer settles the row: nothing is left waiting to be written.
    QVERIFY(!w->Modelo->alterada(0));
}

// When the server refuses a write, the mark must stay on screen and the row stay pending, so that
// it is written at the next opportunity and not lost.
void TesteChamadaDigital::falhaDeGravacaoFicaPendente()
{
    Mensagens::Gravador g;
    auto w = abre();
    gera(*w, QStringLiteral("000001"), QStringLiteral("000001"), QDate(2023, 5, 10));
    // The trigger makes each insert into chamada fail with its own text, which stands in for a
    // failure of the server and can be looked for in the message.
    QVERIFY(m_banco->exec(QStringLiteral("create trigger recusa_chamada before insert on chamada for each row "
                                         "signal sqlstate '45000' set message_text = 'chamada recusada'")));
    w->DBGrid1->setFocus();
    w->DBGrid1->setCurrentIndex(w->Modelo->index(0, 0));
    tecla(Qt::Key_Control);
    QCOMPARE(g.textos().size(), 1);
    // The server's own text must reach the user, whatever the window puts around it.
    QVERIFY2(g.ultimo().contains(QStringLiteral("chamada recusada")), qPrintable(g.ultimo()));
    QVERIFY(w->Modelo->alterada(0));
    QCOMPARE(marcasDaGrade(*w, 0), QStringLiteral("Fnnnn"));
    QCOMPARE(linhas(*m_banco, Linhas), QStringList());
    // the server takes it again: moving on writes the row left
    QVERIFY(m_banco->exec(QStringLiteral("drop trigger recusa_chamada")));
    // No mark is typed again: leaving the row is what sends the pending one.
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(!w->Modelo->alterada(0));
    QCOMPARE(linhas(*m_banco, Linhas), QStringList({"10 000001 000001 000001 F....|"}));
}

// A professor reaches the lessons of his own subjects and no others, when the window opens, when
// he generates a roll call and when a lesson is loaded directly. A refusal must change nothing in
// the tables.
void TesteChamadaDigital::professor()
{
    Mensagens::Gravador g;
    // lessons of ARTES (not his) and of MATEMÁTICA (his) in class 1º ANO A
    QVERIFY(m_banco->exec(QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ('2023-05-09', "
                                         "'000001', '000002'), ('2023-05-10', '000001', '000001')")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-09"), QStringLiteral("000001"), QStringLiteral("000002"),
                    QStringLiteral("000001"), QStringLiteral("F....")));
    // The user is changed before the window is made, since it already picks its first lesson by
    // what he may reach. The ARTES lesson of the 9th is earlier and is passed over.
    usuario(QStringLiteral("P"), QStringLiteral("000009"));
    auto w = abre();
    // the first lesson he reaches opens
    QCOMPARE(w->aula(), (AulaChamada{QDate(2023, 5, 10), QStringLiteral("000001"), QStringLiteral("000001")}));
    QCOMPARE(g.textos(), QStringList());

    // a lesson of a subject not his: nothing shown, nothing written
    QVERIFY(w->Disciplina->escolhe(QStringLiteral("000002")));
    w->DateEdit1->setData(QDate(2023, 5, 11));
    w->BtGerarClick();
    QCOMPARE(g.textos(), QStringList{"Professor não está cadastrado nesta turma!"});
    QVERIFY(!w->DBGrid1->isVisible());
    QCOMPARE(w->Modelo->rowCount(), 0);
    // The two lesson days inserted by the test and no more: the refused one of the 11th was not
    // recorded.
    QCOMPARE(linhas(*m_banco, Aulas), QStringList({"9 000001 000002", "10 000001 000001"}));

    // nor can he delete it or have it handed back
    w->DisciplinaChamada = QStringLiteral("000002");
    // The fields are set directly, past the choices on screen, so CarregaChamada() has to refuse
    // the lesson by its own check.
    w->DataInicial = w->DataFinal = QDate(2023, 5, 9);
    g.limpa();
    QVERIFY(!w->CarregaChamada());
    QCOMPARE(g.textos(), QStringList{"Professor não está cadastrado nesta turma!"});
    QCOMPARE(linhas(*m_banco, Linhas), QStringList({"9 000001 000002 000001 F....|"}));
}

void TesteChamadaDigital::professorSemTurmas()
{
    Mensagens::Gravador g;
    usuario(QStringLiteral("P"), QStringLiteral("000009"));
    // Set after usuario(), which puts the year back to 2023. In 2024 this professor has no
    // classes.
    Contexto().AnoBase = 2024;
    auto w = abre();
    QCOMPARE(g.textos(), QStringList{"Professor não possui turmas designadas!"});
    // The window is closed through the event loop, so it is gone from the screen once the events
    // have been handled.
    QCoreApplication::processEvents();
    QVERIFY(!w->isVisible());
    QCOMPARE(w->Modelo->rowCount(), 0);
}

// A viewer sees the roll call and can change nothing: not with the button, not with the keys and
// not through the model.
void TesteChamadaDigital::visualizador()
{
    Mensagens::Gravador g;
    QVERIFY(m_banco->exec(QStringLiteral("insert into tcontchamada (Data, Turma, Disciplina) values ('2023-05-10', "
                                         "'000001', '000001')")));
    usuario(QStringLiteral("V"));
    auto w = abre();
    QVERIFY(w->DBGrid1->isVisible());
    QVERIFY(!w->BtExcluir->isEnabled());
    w->DBGrid1->setCurrentIndex(w->Modelo->index(0, 0));
    tecla(Qt::Key_Control);
    QCOMPARE(marcasDaGrade(*w, 0), QStringLiteral("nnnnn"));
    // The model itself refuses the value, so an edit that does not come from the keys is stopped
    // too.
    QVERIFY(!w->Modelo->setData(w->Modelo->index(0, TF_chamada::CampoCh1), QStringLiteral("F")));
    // another day is shown without recording its lesson day
    gera(*w, QStringLiteral("000001"), QStringLiteral("000001"), QDate(2023, 5, 11));
    QCOMPARE(w->Modelo->rowCount(), 3);
    QCOMPARE(linhas(*m_banco, Aulas), QStringList({"10 000001 000001"}));
    QCOMPARE(linhas(*m_banco, Linhas), QStringList());
    QCOMPARE(g.textos(), QStringList());
}

// The view opens over the window, sums up a student's marks over a period, and hands back the
// lesson that is double-clicked, which the window then loads in place of its own.
void TesteChamadaDigital::visualizarDevolveAula()
{
    Mensagens::Gravador g;
    // ANA: MATEMÁTICA in 1º ANO A with "F" and "P"; ARTES in 2º ANO B with three "F"; a row
    // before the period
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("F.P..")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-11"), QStringLiteral("000002"), QStringLiteral("000002"),
                    QStringLiteral("000001"), QStringLiteral("FFF..")));
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-04-28"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000001"), QStringLiteral("FFFFF")));
    auto w = abre();
    gera(*w, QStringLiteral("000001"), QStringLiteral("000001"), QDate(2023, 5, 10));

    // Filled while the view is open and compared after the click has returned, when the view no
    // longer exists.
    QStringList vistas;
    // The click on BtVisualizar returns when the view closes, so the steps inside it are queued
    // first.
    QTimer::singleShot(0, this, [&] {
        auto *v = w->findChild<TF_VisualChamada *>();
        QVERIFY(v && v->isVisible());
        // a check that fails closes the view, so the test goes on
        const auto fecha = qScopeGuard([v] {
            if (v->isVisible())
                v->reject();
        });
        QCOMPARE(v->windowTitle(), QStringLiteral("Alunos na Chamada"));
        QCOMPARE(v->Turma->texto(), QStringLiteral("Todas as turmas"));
        QCOMPARE(v->Label6->text(), QStringLiteral("4"));
        v->DateEdit1->setData(QDate(2023, 5, 1));
        v->DateEdit2->setData(QDate(2023, 5, 11)); // both ends included
        v->AtualizaAlunos();
        QCOMPARE(v->Alunos->valor(0, 1).toString(), QStringLiteral("ANA"));
        // From 1 to 11 May ANA has "F.P.." and "FFF..": one presence, 1 + 3 = 4 absences, two
        // rows. The row of 28 April would add five absences and a third row if the period were
        // ignored.
        vistas << v->EdAluno->text() << v->EdPresencas->text() << v->EdFaltas->text()
               << QString::number(v->Linhas->rowCount());
        // a student without rows
        v->DBGrid2->setCurrentIndex(v->Alunos->index(1, 0));
        vistas << v->EdAluno->text() << v->EdPresencas->text() << v->EdFaltas->text()
               << QString::number(v->Linhas->rowCount());
        // the class filter lists its students; the subject filter limits the rows
        QVERIFY(v->Turma->escolhe(QStringLiteral("000001")));
        QCOMPARE(v->Label6->text(), QStringLiteral("3"));
        QCOMPARE(v->Alunos->rowCount(), 3);
        QVERIFY(v->Disciplina->escolhe(QStringLiteral("000002")));
        // With the class and the subject both filtered no row is left; clearing the two filters
        // must bring back all four students and ANA's two rows.
        vistas << QString::number(v->Linhas->rowCount());
        QTest::mouseClick(v->Turma->BtLimpa, Qt::LeftButton);
        QTest::mouseClick(v->Disciplina->BtLimpa, Qt::LeftButton);
        QCOMPARE(v->Turma->texto(), QStringLiteral("Todas as turmas"));
        QCOMPARE(v->Disciplina->texto(), QStringLiteral("Todas as disciplinas"));
        QCOMPARE(v->Alunos->rowCount(), 4);
        // the lesson of another class, handed back by a double click
        QCOMPARE(v->Linhas->rowCount(), 2);
        QCOMPARE(v->Linhas->index(1, 1).data().toString(), QStringLiteral("ARTES"));
        QVERIFY(v->width() <= 1280 && v->height() <= 720);
        const QRect r = v->DBGrid1->visualRect(v->Linhas->index(1, 0));
        // A plain click comes before the double click, as with a real mouse. The point is in the
        // viewport's coordinates, which is why the events are sent there.
        QTest::mouseClick(v->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    });
    QTest::mouseClick(w->BtVisualizar, Qt::LeftButton);
    // Nine texts: name, presences, absences and rows for ANA, the same four for BRUNO, who has
    // none, and the number of rows under both filters.
    QCOMPARE(vistas, QStringList({"ANA", "1", "4", "2", "BRUNO", "0", "0", "0", "0"}));
    QVERIFY(!w->findChild<TF_VisualChamada *>());
    QCOMPARE(w->aula(), (AulaChamada{QDate(2023, 5, 11), QStringLiteral("000002"), QStringLiteral("000002")}));
    QCOMPARE(w->Turma->texto(), QStringLiteral("2º ANO B"));
    QCOMPARE(w->Disciplina->texto(), QStringLiteral("ARTES"));
    QCOMPARE(w->DateEdit1->Data(), QDate(2023, 5, 11));
    // ANA has a stored row in this lesson but is not listed: the grid goes by the students of the
    // class, and DANIEL is the one in 2º ANO B.
    QCOMPARE(alunosDaGrade(*w), QStringList({"DANIEL"}));
    QCOMPARE(g.textos(), QStringList());
}

// The sheet is printed from the same lesson twice, first blank to be filled in by hand and then
// with the stored marks and remarks. The students and the heading are the same in both.
void TesteChamadaDigital::ficha()
{
    Mensagens::Gravador g;
    // One stored row is enough to tell the two sheets apart: BRUNO, the second of three, with a
    // mark in the second period and a remark.
    QVERIFY(chamada(*m_banco, QStringLiteral("2023-05-10"), QStringLiteral("000001"), QStringLiteral("000001"),
                    QStringLiteral("000002"), QStringLiteral(".F..."), QStringLiteral("atrasado")));
    auto w = abre();
    gera(*w, QStringLiteral("000001"), QStringLiteral("000001"), QDate(2023, 5, 10));
    w->OrdenarPor->button(1)->click();
    QTest::mouseClick(w->BtFicha, Qt::LeftButton);
    QVERIFY(w->PainelFicha->isVisible());
    QVERIFY(w->width() <= 1280 && w->height() <= 720);
    for (bool comDados : {false, true}) {
        w->CkFrequencia->setChecked(comDados);
        QTest::mouseClick(w->BtImprimeFicha, Qt::LeftButton);
        QVERIFY(w->previa());
        // The items are read from the report behind the preview and grouped by name, so a column
        // of the sheet becomes a list with one text per student.
        const auto itens = ApoioImpressao::porId(w->impresso()->itens());
        QCOMPARE(itens.value(QStringLiteral("lbTurma")), QStringList{"TURMA: 1º ANO A"});
        QCOMPARE(itens.value(QStringLiteral("lbDisciplina")), QStringList{"DISCIPLINA: MATEMÁTICA"});
        QCOMPARE(itens.value(QStringLiteral("lbDataAula")), QStringList{"DATA: 10/05/2023"});
        QCOMPARE(itens.value(QStringLiteral("Aluno")), QStringList({"ANA", "BRUNO", "CARLA"}));
        // The cells are printed even when blank, so the list has three entries both times; with
        // data just the middle one is filled.
        QCOMPARE(itens.value(QStringLiteral("Ch2")), comDados ? QStringList({"", "F", ""}) : QStringList({"", "", ""}));
        QCOMPARE(itens.value(QStringLiteral("Observacao")),
                 comDados ? QStringList({"", "atrasado", ""}) : QStringList({"", "", ""}));
    }
    QTest::mouseClick(w->BtFechaFicha, Qt::LeftButton);
    QVERIFY(!w->PainelFicha->isVisible());
    QCOMPARE(g.textos(), QStringList());
}

QTEST_MAIN(TesteChamadaDigital)
#include "tst_chamadadigital.moc"
