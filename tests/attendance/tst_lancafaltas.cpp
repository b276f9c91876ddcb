/*
 * Drives the absence entry window through its real widgets against a test database and compares
 * what ends up in tfaltasgeral, on screen and in the recorded messages. One database serves the
 * whole run: it is filled once, and before each test the absences table is emptied and the user is
 * set again. A test usually builds a window, picks student, subject and period, clicks a button
 * and then reads the table back as text lines. Other tables keep what a test changes in them, so
 * the order of the test slots matters. Two tests go beyond the window, to the grade book's recount
 * and to the change of a student's code.
 */
#include "AlteraCodigoAluno.h"
#include "ApoioChamada.h"
#include "ApoioFaltas.h"
#include "Contexto.h"
#include "FaltasNotas.h"
#include "LancaFaltas.h"
#include "Mensagens.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest/QTest>

using namespace ApoioChamada;
using ApoioFaltas::usuario;

namespace {

// The stored entries as "year/period/subject/student=absences" ("null" for none).
const QString Entradas = QStringLiteral(
    "select concat(ano, '/', unidade, '/', disciplina, '/', aluno, '=', coalesce(faltas, 'null')) from tfaltasgeral "
    "order by ano, unidade, disciplina, aluno");

} // namespace

// QtTest runs the private slots in the order they are declared here. The last two change more than
// tfaltasgeral, so a test added after them starts from altered data.
class TesteLancaFaltas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void gravaSubstituiONumero();
    void faltasInvalidas_data();
    void faltasInvalidas();
    void semEscolhaNaJanela_data();
    void semEscolhaNaJanela();
    void exclui();
    void pesquisaEDuploClique();
    void alimentaARecontagem();
    void trocaDeCodigoLevaAsFaltas();

private:
    // Opens a shown window on the test connection. The caller owns it, and it has to go before
    // m_banco does.
    std::unique_ptr<TF_LancaFaltas> janela();
    // An empty aluno or disciplina leaves the window's present choice as it is, so a second call
    // can save again for the same student and subject.
    void lanca(TF_LancaFaltas &w, const QString &aluno, const QString &disciplina, int unidade, const QString &faltas);
    // Created in initTestCase and shared by all tests; the windows get only its connection name.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteLancaFaltas::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(escola(*m_banco));
    // EVA is in the register without an enrolment in 2023
    QVERIFY(m_banco->exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ('000005', 'EVA')")));
}

void TesteLancaFaltas::cleanupTestCase() { m_banco.reset(); }

// Runs before every data row as well, so the entry that faltasInvalidas inserts starts afresh for
// each of its five rows. If the delete fails, QtTest does not run the test that follows.
void TesteLancaFaltas::init()
{
    usuario(QStringLiteral("A"));
    QVERIFY(m_banco->exec(QStringLiteral("delete from tfaltasgeral")));
}

// QVERIFY returns without a value and so cannot be used here; a test that needs the window in a
// certain state has to check it itself.
std::unique_ptr<TF_LancaFaltas> TesteLancaFaltas::janela()
{
    auto w = std::make_unique<TF_LancaFaltas>(nullptr, m_banco->nomeConexao());
    w->show();
    return w;
}

// A QVERIFY that fails in here ends this helper only. The failure is recorded, but the calling
// test goes on to its next line.
void TesteLancaFaltas::lanca(TF_LancaFaltas &w, const QString &aluno, const QString &disciplina, int unidade,
                             const QString &faltas)
{
    if (!aluno.isEmpty())
        QVERIFY(w.escolheAluno(aluno));
    if (!disciplina.isEmpty())
        QVERIFY(w.escolheDisciplina(disciplina));
    // Button ids start at 0 and periods at 1, so period 2 is button 1. A period without a button
    // would give a null pointer here.
    w.RadioGroup1->button(unidade - 1)->setChecked(true);
    w.Edit3->setText(faltas);
    QTest::mouseClick(w.BtGravar, Qt::LeftButton);
}

// 3 then 5 for one key: one row with 5; the third period is stored as 3; the entry is shown
// with its names and the student's entries in the side grid.
void TesteLancaFaltas::gravaSubstituiONumero()
{
    // The recorder exists before the window, so messages raised while the window opens are also
    // caught; the last check of the test wants none at all.
    Mensagens::Gravador g;
    auto w = janela();
    QCOMPARE(w->Label4->text(), QStringLiteral("2023"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Lançamento de Faltas de Alunos "));
    lanca(*w, QStringLiteral("000001"), QStringLiteral("000001"), 2, QStringLiteral("3"));
    lanca(*w, {}, {}, 2, QStringLiteral("5"));
    QCOMPARE(ApoioNotas::linhas(*m_banco, Entradas), QStringList{"2023/2/000001/000001=5"});
    QCOMPARE(w->Edit2->text(), QStringLiteral("ANA"));
    QCOMPARE(w->Edit1->text(), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(w->Edit3->text(), QStringLiteral("5"));
    // Period 3 with the same student and subject is another key, so a second row appears and the 5
    // of period 2 stays.
    lanca(*w, {}, {}, 3, QStringLiteral("1"));
    QCOMPARE(w->unidadeLancamento(), 3);
    QCOMPARE(w->RadioGroup1->checkedId(), 2);
    QCOMPARE(ApoioNotas::linhas(*m_banco, Entradas), QStringList({"2023/2/000001/000001=5", "2023/3/000001/000001=1"}));
    QVERIFY(w->Panel1->isVisible());
    QCOMPARE(w->Filtro->rowCount(), 2);
    // Row 1, column 2 of the side grid is the number just saved for period 3.
    QCOMPARE(w->Filtro->item(1, 2)->text(), QStringLiteral("1"));
    QVERIFY(g.textos().isEmpty());
}

void TesteLancaFaltas::faltasInvalidas_data()
{
    // The names and types here must match the QFETCH calls, and each row must give its values in
    // this column order.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QStringList>("entradas");
    const QStringList invalido{"Número de faltas não é válido!"};
    QTest::newRow("letras") << "abc" << invalido << QStringList({"2023/1/000001/000002=4"});
    QTest::newRow("negativo") << "-1" << invalido << QStringList({"2023/1/000001/000002=4"});
    QTest::newRow("fração") << "2.5" << invalido << QStringList({"2023/1/000001/000002=4"});
    // empty: the row is saved, its number left as it was (none on a new row)
    QTest::newRow("vazio") << "" << QStringList()
                           << QStringList({"2023/1/000001/000002=4", "2023/2/000001/000002=null"});
    // Zero is a number like any other and is stored as 0, unlike the empty text, which leaves null
    // on a new row.
    QTest::newRow("zero") << "0" << QStringList() << QStringList({"2023/1/000001/000002=4", "2023/2/000001/000002=0"});
}

// BRUNO has 4 in period 1; the number typed is saved in period 2, or nothing is.
void TesteLancaFaltas::faltasInvalidas()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, mensagens);
    QFETCH(QStringList, entradas);
    QVERIFY(m_banco->exec(QStringLiteral("insert into tfaltasgeral values (2023, 1, '000001', '000002', 4)")));
    Mensagens::Gravador g;
    auto w = janela();
    lanca(*w, QStringLiteral("000002"), QStringLiteral("000001"), 2, texto);
    QCOMPARE(g.textos(), mensagens);
    QCOMPARE(ApoioNotas::linhas(*m_banco, Entradas), entradas);
    // an empty number on an existing entry keeps its number
    if (texto.isEmpty()) {
        // Period 1 already holds 4. Saving it with an empty text must not turn it into null; it is
        // the first line because the query orders by period.
        lanca(*w, {}, {}, 1, QString());
        QCOMPARE(ApoioNotas::linhas(*m_banco, Entradas).first(), QStringLiteral("2023/1/000001/000002=4"));
    }
}

void TesteLancaFaltas::semEscolhaNaJanela_data()
{
    QTest::addColumn<QString>("aluno");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<bool>("novaDisciplina");
    QTest::addColumn<QStringList>("mensagens");
    // The student is checked before the subject: with neither chosen, only the message about the
    // student appears.
    QTest::newRow("nada escolhido") << ""
                                    << "" << false << QStringList{"Aluno não informado!"};
    QTest::newRow("sem disciplina") << "000001"
                                    << "" << false << QStringList{"Informe a disciplina!"};
    QTest::newRow("nova disciplina esvazia a escolha") << "000001"
                                                       << "000001" << true << QStringList{"Informe a disciplina!"};
    // EVA can still be chosen, as escolheAluno has to return true for her. Two equal messages are
    // expected over the choice and the save together, and no row.
    QTest::newRow("aluno não matriculado")
        << "000005"
        << "000001" << false << QStringList({"Aluno não matriculado!", "Aluno não matriculado!"});
}

// The context of another window (a student, subject and class selected elsewhere) is never
// saved under; only what this window chose and shows.
void TesteLancaFaltas::semEscolhaNaJanela()
{
    QFETCH(QString, aluno);
    QFETCH(QString, disciplina);
    QFETCH(bool, novaDisciplina);
    QFETCH(QStringList, mensagens);
    // Set before the window is built, so that a window falling back on the shared context would
    // find a complete choice there and save a row, which the count of 0 at the end would show.
    Contexto().AlunoSelecionado = QStringLiteral("000002");
    Contexto().DisciplinaSelecionada = QStringLiteral("000002");
    Contexto().TurmaSelecionada = QStringLiteral("000001");
    Mensagens::Gravador g;
    auto w = janela();
    if (!aluno.isEmpty())
        QVERIFY(w->escolheAluno(aluno));
    if (!disciplina.isEmpty())
        QVERIFY(w->escolheDisciplina(disciplina));
    // The click comes after a valid subject was chosen, so the message proves that this button
    // drops the earlier choice.
    if (novaDisciplina)
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    w->Edit3->setText(QStringLiteral("2"));
    QTest::mouseClick(w->BtGravar, Qt::LeftButton);
    QCOMPARE(g.textos(), mensagens);
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from tfaltasgeral")).toInt(), 0);
}

// "Não" deletes nothing and says nothing; "Sim" deletes the entry on display only.
void TesteLancaFaltas::exclui()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into tfaltasgeral values (2023, 1, '000001', '000001', 2)")));
    // The recorder starts out answering "Não"; the answers given through responde take over later.
    Mensagens::Gravador g(false);
    auto w = janela();
    // Same student as the inserted row but another subject and period. A delete by student alone
    // would take both rows and fail the checks below.
    lanca(*w, QStringLiteral("000001"), QStringLiteral("000002"), 4, QStringLiteral("7"));
    QTest::mouseClick(w->BtExcluir, Qt::LeftButton);
    QCOMPARE(g.textos(), QStringList{"Confirma a eliminação do Registro?"});
    QCOMPARE(ApoioNotas::linhas(*m_banco, Entradas), QStringList({"2023/1/000001/000001=2", "2023/4/000002/000001=7"}));
    g.limpa();
    g.responde({true});
    QTest::mouseClick(w->BtExcluir, Qt::LeftButton);
    QCOMPARE(g.textos(), QStringList{"Confirma a eliminação do Registro?"});
    QCOMPARE(ApoioNotas::linhas(*m_banco, Entradas), QStringList{"2023/1/000001/000001=2"});
    QVERIFY(w->Edit2->text().isEmpty());
    QVERIFY(w->Edit3->text().isEmpty());
    // nothing on display now: a second "Sim" deletes nothing
    g.responde({true});
    QTest::mouseClick(w->BtExcluir, Qt::LeftButton);
    QCOMPARE(ApoioNotas::linhas(*m_banco, Entradas), QStringList{"2023/1/000001/000001=2"});
}

// "Pesquisa:" narrows by any part of the name, in any case, in the working year only; a double
// click takes the row's student, subject and period into the editor.
void TesteLancaFaltas::pesquisaEDuploClique()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into tfaltasgeral values (2023, 1, '000001', '000001', 2), "
                                         "(2023, 3, '000003', '000004', 6), (2022, 1, '000001', '000004', 9), "
                                         "(2023, 1, '000001', '000002', 1)")));
    auto w = janela();
    // "an" is found in ANA and in DANIEL but not in BRUNO. DANIEL's entry of 2022 would show up as
    // DANIEL/1 if the year were not applied.
    QTest::keyClicks(w->Edit4, QStringLiteral("an"));
    QStringList nomes;
    for (int i = 0; i < w->Conselho->rowCount(); ++i)
        nomes << w->Conselho->item(i, 1)->text() + u'/' + w->Conselho->item(i, 2)->text();
    QCOMPARE(nomes, QStringList({"ANA/1", "DANIEL/3"}));
    w->PageControl1->setCurrentWidget(w->Consulta);
    // Row 1 is the second row of the narrowed list, DANIEL/3, so the period button must be id 2.
    w->DBGrid1DblClick(1);
    QCOMPARE(w->PageControl1->currentWidget(), w->Cadastro);
    QCOMPARE(w->Edit2->text(), QStringLiteral("DANIEL"));
    QCOMPARE(w->Edit1->text(), QStringLiteral("PORTUGUÊS"));
    QCOMPARE(w->Edit3->text(), QStringLiteral("6"));
    QCOMPARE(w->RadioGroup1->checkedId(), 2);
    // and saving there replaces that entry
    w->Edit3->setText(QStringLiteral("8"));
    QTest::mouseClick(w->BtGravar, Qt::LeftButton);
    // The year is part of the condition because the same student also has the 9 of 2022.
    QCOMPARE(
        m_banco->valor(QStringLiteral("select faltas from tfaltasgeral where aluno = '000004' and ano = 2023")).toInt(),
        8);
}

// With absences entered per period (tipofalta other than "C"), the grade book's recount takes
// the numbers saved here.
void TesteLancaFaltas::alimentaARecontagem()
{
    // This setting stays in tempresa for the tests that follow, since init empties tfaltasgeral
    // only.
    QVERIFY(m_banco->exec(
        QStringLiteral("update tempresa set tipofalta = 'G', Un1DE = '2023-02-01', Un1AT = '2023-04-30'")));
    auto w = janela();
    lanca(*w, QStringLiteral("000001"), QStringLiteral("000001"), 2, QStringLiteral("5"));
    lanca(*w, QStringLiteral("000001"), QStringLiteral("000002"), 4, QStringLiteral("2"));
    QCOMPARE(AtualizaFaltasAluno(m_banco->db(), QStringLiteral("000001"), 2023).situacao, ResultadoFaltas::Atualizado);
    // F1 to F4 are joined without a separator, so 0500 reads as 5 absences in period 2 and none in
    // the others, and 0002 as 2 in period 4.
    QCOMPARE(
        ApoioNotas::linhas(*m_banco, QStringLiteral("select concat(Diciplina, ' ', F1, F2, F3, F4) from tnota where "
                                                    "Aluno = '000001' and Ano = 2023 order by Diciplina")),
        QStringList({"000001 0500", "000002 0002"}));
}

// The entry must follow the student from 000003 to 000777 with its year, period, subject and
// number unchanged, and nothing may remain under the old code.
void TesteLancaFaltas::trocaDeCodigoLevaAsFaltas()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into tfaltasgeral values (2023, 1, '000001', '000003', 2)")));
    QString erro;
    QVERIFY2(AlteraCodigoAluno(m_banco->nomeConexao(), QStringLiteral("000003"), QStringLiteral("000777"), {}, &erro),
             qPrintable(erro));
    QCOMPARE(ApoioNotas::linhas(*m_banco, Entradas), QStringList{"2023/1/000001/000777=2"});
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it for
// the test to link.
QTEST_MAIN(TesteLancaFaltas)
#include "tst_lancafaltas.moc"
