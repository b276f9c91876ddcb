// Late arrivals: a day registered once for the student shown, the month's list read in the year
// of the date field, deletion without a question, the letter to the guardian by item, and the
// window kept with its student across closing and opening again.
#include "ApoioRegistrosAula.h"
#include "Atrasados.h"
#include "CartaAtrasados.h"
#include "EditData.h"
#include "Escolhas.h"
#include "JanelasFrequencia.h"
#include "RegistroJanelas.h"
#include "Relatorio.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>

using namespace ApoioRegistrosAula;

namespace {

// The whole table as one string, with columns joined by "/" and rows by ";", so a test compares
// everything stored at once and an extra row shows up too. The order by student and day keeps the
// result independent of the order of insertion.
QString atrasos(const Base &f)
{
    return f.linhas(QStringLiteral("select Aluno, Ano, Data from tatrasado order by Aluno, Data")).join(u';');
}

} // namespace

// One Base serves the whole run, while init() prepares it anew before each test and cleanup()
// shuts it down after. The windows are locals of the tests, so they are gone before cleanup()
// runs; the one kept by the registry has to be cleared by its own test.
class TesteAtrasados : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    // A failed check here makes Qt Test skip the test function, so no test runs on a base that was
    // not prepared.
    void init() { QVERIFY(f.prepara()); }
    void cleanup() { f.encerra(); }

    void adicionaUmaVezPorDia();
    void listaDoMesDaData_data();
    void listaDoMesDaData();
    void faltaAlunoOuData();
    void saidaDaDataMostraOMes();
    void excluiSemPerguntar();
    void cartaAoResponsavel_data();
    void cartaAoResponsavel();
    void janelaMantida();
    void visualizadorNaoAltera();

private:
    Base f;
};

// The student shown gets the day once, whatever student the register's cursor stands on; the
// total follows.
void TesteAtrasados::adicionaUmaVezPorDia()
{
    // The register's cursor is put on student 000001 on purpose, while the window is given 000002.
    // If the button took the student from the cursor, the rows below would read 000001.
    QVERIFY(Dm_Base->TAluno->Open());
    QVERIFY(Dm_Base->TAluno->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    TF_Atrasados w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Controle de Alunos Atrasados"));
    QCOMPARE(w.EditData->Data(), QDate::currentDate());
    Mensagens::Gravador msgs;
    ApoioConsulta::responde(w.Aluno->BtBusca, QStringLiteral("000002"));
    QCOMPARE(w.AlunoAtrasado(), QStringLiteral("000002"));
    QCOMPARE(w.Aluno->texto(), QStringLiteral("DANIEL REIS"));
    QCOMPARE(w.LbTotal->text(), QStringLiteral("Total de vezes que chegou atrasado - 0"));

    w.EditData->setData(QDate(2026, 3, 10));
    // The second click repeats the same student and day. It must leave one row and a total of 1,
    // and the check at the end shows that it does so without a message.
    w.BtAdicionar->click();
    w.BtAdicionar->click();
    QCOMPARE(atrasos(f), QStringLiteral("000002/2026/2026-03-10"));
    QCOMPARE(w.LbTotal->text(), QStringLiteral("Total de vezes que chegou atrasado - 1"));
    w.EditData->setData(QDate(2026, 3, 12));
    // Another day of the same month adds to the list already shown, so the total goes from 1 to 2.
    w.BtAdicionar->click();
    QCOMPARE(atrasos(f), QStringLiteral("000002/2026/2026-03-10;000002/2026/2026-03-12"));
    QCOMPARE(w.LbTotal->text(), QStringLiteral("Total de vezes que chegou atrasado - 2"));
    QCOMPARE(coluna(w.Grade, 3), (QStringList{"10/03/2026", "12/03/2026"}));
    QCOMPARE(coluna(w.Grade, 4), (QStringList{"DANIEL REIS", "DANIEL REIS"}));
    // a day of another year is filed under that year
    w.EditData->setData(QDate(2025, 11, 3));
    w.BtAdicionar->click();
    QCOMPARE(f.texto(QStringLiteral("select Ano from tatrasado where Data = '2025-11-03'")), QStringLiteral("2025"));
    // Three rows are stored by now, but the total counts those of the month in the date field:
    // November 2025 has one, so it drops from 2 to 1.
    QCOMPARE(w.LbTotal->text(), QStringLiteral("Total de vezes que chegou atrasado - 1"));
    QVERIFY(msgs.textos().isEmpty());
}

// The list holds the student's late arrivals of the month of the date field, in its year: a
// December read in January, and a month without any.
void TesteAtrasados::listaDoMesDaData_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QStringList>("dias");
    // The rows are inserted with the 17th before the 3rd, and the list must come back by date. 5
    // December belongs to student 000002 and 10 December to 2024, so a filter on the month alone,
    // or without the student, would show too many days.
    QTest::newRow("dezembro lido em janeiro") << QDate(2025, 12, 1) << QStringList{"03/12/2025", "17/12/2025"};
    QTest::newRow("janeiro") << QDate(2026, 1, 20) << QStringList{"08/01/2026"};
    // The day in the field is the last of the month and the late arrival is on the 10th: the whole
    // month is listed, not just the days from the date on.
    QTest::newRow("dezembro de dois anos antes") << QDate(2024, 12, 31) << QStringList{"10/12/2024"};
    QTest::newRow("mês sem atrasos") << QDate(2026, 2, 1) << QStringList();
}

void TesteAtrasados::listaDoMesDaData()
{
    QFETCH(QDate, data);
    QFETCH(QStringList, dias);
    // One insert serves all the data rows. It mixes two students, three years and days out of
    // order, so that each condition of the list has something to leave out.
    QVERIFY(f.banco->exec(QStringLiteral(
        "insert into tatrasado (Aluno, Ano, Data) values ('000001', 2025, '2025-12-17'), ('000001', 2025, "
        "'2025-12-03'), "
        "('000001', 2026, '2026-01-08'), ('000002', 2025, '2025-12-05'), ('000001', 2024, '2024-12-10')")));
    TF_Atrasados w;
    w.show();
    Mensagens::Gravador msgs;
    QVERIFY(w.Aluno->escolhe(QStringLiteral("000001")));
    w.EditData->setData(data);
    // True means that the list could be read, not that it has rows: the month without late
    // arrivals passes here too, with a total of 0 below.
    QVERIFY(w.MostraAtrasos());
    QCOMPARE(coluna(w.Grade, 3), dias);
    QCOMPARE(w.LbTotal->text(), QStringLiteral("Total de vezes que chegou atrasado - ") + QString::number(dias.size()));
    QVERIFY(msgs.textos().isEmpty());
}

// Without a student, or without a date, the list says what is missing and nothing is written.
void TesteAtrasados::faltaAlunoOuData()
{
    TF_Atrasados w;
    w.show();
    Mensagens::Gravador msgs;
    w.BtAdicionar->click();
    w.BtImprimir->click();
    // One message for each of the two buttons: adding and printing both stop at the missing
    // student. The focus then goes to the student's field, ready for the choice.
    QCOMPARE(msgs.textos(), QStringList(2, QStringLiteral("Selecione um aluno primeiro")));
    QCOMPARE(w.focusWidget(), w.Aluno->Edit);
    msgs.limpa();
    QVERIFY(w.Aluno->escolhe(QStringLiteral("000001")));
    // Cleared again after the choice, so that the comparison below holds just what the add button
    // says.
    msgs.limpa();
    // A null date empties the field. The student is chosen by now, so the date is the one thing
    // missing, and the focus must move there instead.
    w.EditData->setData(QDate());
    w.BtAdicionar->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione um mês primeiro")});
    QCOMPARE(w.focusWidget(), w.EditData);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tatrasado")), 0);
    // Covers the click on print made without a student: it opened no preview.
    QVERIFY(w.cartas().isEmpty());
}

// Leaving the date field for another control lists the month typed.
void TesteAtrasados::saidaDaDataMostraOMes()
{
    QVERIFY(f.banco->exec(
        QStringLiteral("insert into tatrasado (Aluno, Ano, Data) values ('000001', 2026, '2026-03-10')")));
    TF_Atrasados w;
    w.show();
    w.activateWindow();
    // Focus changes reach the widgets of an active window. Without this wait the field might not
    // get the focus, and leaving it would then set off nothing.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Mensagens::Gravador msgs;
    QVERIFY(w.Aluno->escolhe(QStringLiteral("000001")));
    w.EditData->setFocus();
    // Selecting everything first makes the typed digits replace the current date. The digits go in
    // without separators: 15032026 is read as 15 March 2026.
    w.EditData->selectAll();
    QTest::keyClicks(w.EditData, QStringLiteral("15032026"));
    QTest::keyClick(w.EditData, Qt::Key_Tab);
    QVERIFY(!w.EditData->hasFocus());
    QCoreApplication::processEvents(); // the list is read once the focus has moved
    // The day typed is the 15th and the stored one is the 10th, so a total of 1 shows that the
    // month was listed and not the day.
    QCOMPARE(w.LbTotal->text(), QStringLiteral("Total de vezes que chegou atrasado - 1"));
    QCOMPARE(w.EditData->Data(), QDate(2026, 3, 15));
    QVERIFY(msgs.textos().isEmpty());
}

// Deletion works on the grid's current row and goes ahead at once: the recorder stays empty, so
// neither a question nor a notice came up. The same day of another student must survive it.
void TesteAtrasados::excluiSemPerguntar()
{
    QVERIFY(
        f.banco->exec(QStringLiteral("insert into tatrasado (Aluno, Ano, Data) values ('000001', 2026, '2026-03-10'), "
                                     "('000001', 2026, '2026-03-11'), ('000002', 2026, '2026-03-11')")));
    TF_Atrasados w;
    w.show();
    Mensagens::Gravador msgs;
    QVERIFY(w.Aluno->escolhe(QStringLiteral("000001")));
    w.EditData->setData(QDate(2026, 3, 1));
    QVERIFY(w.MostraAtrasos());
    // The list is in date order, so index 1 is 11 March. Student 000002 has that day as well,
    // which shows that the deletion goes by student and day together.
    w.Grade->setCurrentIndex(w.Grade->model()->index(1, 0));
    w.BtExcluir->click();
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(atrasos(f), QStringLiteral("000001/2026/2026-03-10;000002/2026/2026-03-11"));
    QCOMPARE(w.LbTotal->text(), QStringLiteral("Total de vezes que chegou atrasado - 1"));
    // Nothing is selected again between the clicks. The first removes the one row left, so the
    // grid must have a current row after a deletion, and the second finds the list empty.
    w.BtExcluir->click();
    w.BtExcluir->click(); // an empty list: nothing
    QCOMPARE(atrasos(f), QStringLiteral("000002/2026/2026-03-11"));
    QCOMPARE(w.LbTotal->text(), QStringLiteral("Total de vezes que chegou atrasado - 0"));
}

// The letter: the school, the rules, the student's name and class of the working year (the
// register's name and no class without an enrolment), the month and its late arrivals with their
// number; printed without late arrivals too; each print a letter of its own.
void TesteAtrasados::cartaAoResponsavel_data()
{
    QTest::addColumn<QString>("aluno");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("dias");
    QTest::newRow("matriculado no ano") << "000001" << QDate(2026, 3, 20) << "CARLA DIAS"
                                        << "6º ANO A"
                                        << "Março" << QStringList{"10/03/2026", "12/03/2026"};
    // Student 000004 has no enrolment in the working year. The name then comes from the register,
    // and the class item is still in the letter, with an empty text.
    QTest::newRow("sem matrícula no ano") << "000004" << QDate(2026, 3, 20) << "FELIPE MOTA"
                                          << ""
                                          << "Março" << QStringList{"11/03/2026"};
    QTest::newRow("mês sem atrasos") << "000001" << QDate(2026, 2, 2) << "CARLA DIAS"
                                     << "6º ANO A"
                                     << "Fevereiro" << QStringList();
}

void TesteAtrasados::cartaAoResponsavel()
{
    QFETCH(QString, aluno);
    QFETCH(QDate, data);
    QFETCH(QString, nome);
    QFETCH(QString, turma);
    QFETCH(QString, mes);
    QFETCH(QStringList, dias);
    // The 12th is inserted before the 10th, and 1 April belongs to the same student. The March
    // letter must hold the 10th and the 12th, in that order, and a quantity of 2.
    QVERIFY(
        f.banco->exec(QStringLiteral("insert into tatrasado (Aluno, Ano, Data) values ('000001', 2026, '2026-03-12'), "
                                     "('000001', 2026, '2026-03-10'), ('000004', 2026, '2026-03-11'), "
                                     "('000001', 2026, '2026-04-01')")));
    TF_Atrasados w;
    w.show();
    Mensagens::Gravador msgs;
    QVERIFY(w.Aluno->escolhe(aluno));
    w.EditData->setData(data);
    // Both clicks return with their previews still open, so printing does not wait for the preview
    // to be closed, and the second letter does not reuse the window of the first.
    w.BtImprimir->click();
    w.BtImprimir->click();
    QVERIFY(msgs.textos().isEmpty());
    const QList<QPrintPreviewDialog *> cartas = w.cartas();
    QCOMPARE(cartas.size(), 2);
    QVERIFY(cartas[0] != cartas[1] && cartas[0]->isVisible() && cartas[1]->isVisible());

    // the letter as the window makes it, read by item
    const std::unique_ptr<Relatorio> carta = w.Carta();
    QVERIFY(carta);
    // The texts are grouped by item name: an item printed once gives a list of one, and one
    // repeated for each late arrival gives a list as long as the month's.
    const auto id = ApoioImpressao::porId(carta->itens());
    const QList<std::pair<const char *, QStringList>> esperados{
        {"Empresa", {QStringLiteral("ESCOLA MUNICIPAL RIO AZUL")}},
        {"lbTexto", {TextoCartaAtrasados().join(u'\n')}},
        {"lbAluno", {QStringLiteral("Nome do Aluno..:")}},
        {"Aluno", {nome}},
        {"lbTurma", {QStringLiteral("Turma...................:")}},
        {"Turma1", {turma}},
        {"lbFaltas", {QStringLiteral("Faltas na 1ª Aula")}},
        {"lbMes", {QStringLiteral("Mês..:")}},
        {"Mes", {mes}},
        {"lbDatas", {QStringLiteral("Data das Faltas")}},
        {"lbAno", {QStringLiteral("Ano")}},
        {"lbQuantidade", {QStringLiteral("Quantidade de Faltas:")}},
        {"Quantidade", {QString::number(dias.size())}},
        {"lbAssinaAluno", {QStringLiteral("Assinatura do Aluno")}},
        {"lbAssinaResponsavel", {QStringLiteral("Assinatura do Responsável")}},
        {"lbAviso", {QStringLiteral("O aluno só entrará na escola após apresentar esta correspondência assinada")}},
        {"lbPagina", {QStringLiteral("Página:")}},
        {"Pagina", {QStringLiteral("1")}},
    };
    // An item absent from the letter gives an empty list here, which differs even from the list
    // with one empty text expected for a student without a class.
    for (const auto &[item, textos] : esperados)
        QCOMPARE(id.value(QLatin1String(item)), textos);
    QCOMPARE(id.value(QStringLiteral("Data")), dias);
    // The year is repeated beside each day, so it has as many texts as there are dates: two for 10
    // and 12 March, none in a month without late arrivals.
    QCOMPARE(id.value(QStringLiteral("Ano")), QStringList(dias.size(), QStringLiteral("2026")));
    // the rules as the school wrote them
    QCOMPARE(TextoCartaAtrasados().first(), QStringLiteral("Senhor Responsável,"));
    QVERIFY(TextoCartaAtrasados().contains(QStringLiteral("Obs..: Este controle será feito mensalmente.")));
    // The comparison of "lbTexto" above takes both sides from the same function, so it can't
    // notice a change in the wording. These checks hold the first line, one rule and the number of
    // lines.
    QCOMPARE(TextoCartaAtrasados().size(), 13);
}

// Through the registry: made once, closing it closes its list; at the next opening the student
// chosen is there, the date is the day's and the list is read again when asked.
void TesteAtrasados::janelaMantida()
{
    RegistraJanelasFrequencia();
    QWidget principal;
    Mensagens::Gravador msgs;
    // A QPointer turns null when the window is destroyed. That is how the test tells a window
    // merely closed, after the first opening, from one deleted, at the end.
    QPointer<TF_Atrasados> primeira;
    auto usa = [&] {
        primeira = F_Atrasados;
        QVERIFY(primeira && primeira->isVisible());
        QCOMPARE(primeira->EditData->Data(), QDate::currentDate());
        QVERIFY(primeira->Aluno->escolhe(QStringLiteral("000003")));
        primeira->EditData->setData(QDate(2026, 3, 10));
        primeira->BtAdicionar->click();
        primeira->EditData->setData(QDate(2026, 3, 11)); // typed, not added
        QCOMPARE(primeira->LbTotal->text(), QStringLiteral("Total de vezes que chegou atrasado - 1"));
        primeira->BtFecha->click();
    };
    // The call to abre() returns once the window is closed, so what the user does in it is queued
    // beforehand and runs inside that call.
    QTimer::singleShot(0, this, usa);
    QVERIFY(RegistroJanelas::abre(QStringLiteral("TF_Atrasados"), &principal));
    QVERIFY(primeira);
    QVERIFY(!primeira->isVisible());
    // Closing hides the window and closes its query, but the object stays alive for the next
    // opening.
    QVERIFY(!primeira->qAtrasos->Active());

    // Starts false and is set inside the queued function, so the check after abre() also fails if
    // that function never ran.
    bool mesma = false;
    QTimer::singleShot(0, this, [&] {
        mesma = F_Atrasados == primeira.data();
        QVERIFY(F_Atrasados->isVisible());
        QCOMPARE(F_Atrasados->AlunoAtrasado(), QStringLiteral("000003"));
        QCOMPARE(F_Atrasados->Aluno->texto(), QStringLiteral("EDUARDA LIMA"));
        QCOMPARE(F_Atrasados->EditData->Data(), QDate::currentDate());
        // The student is kept but the list is not: the grid is empty and the total blank until
        // MostraAtrasos() is called. The date left at 11 March is back to today's.
        QCOMPARE(F_Atrasados->Grade->model()->rowCount(), 0);
        QVERIFY(F_Atrasados->LbTotal->text().isEmpty());
        F_Atrasados->EditData->setData(QDate(2026, 3, 1));
        QVERIFY(F_Atrasados->MostraAtrasos());
        QCOMPARE(F_Atrasados->Grade->model()->rowCount(), 1);
        F_Atrasados->close();
    });
    QVERIFY(RegistroJanelas::abre(QStringLiteral("TF_Atrasados"), &principal));
    QVERIFY(mesma);
    QCOMPARE(atrasos(f), QStringLiteral("000003/2026/2026-03-10"));
    QVERIFY(msgs.textos().isEmpty());
    // Clearing the registry destroys the kept window, and it has to happen before cleanup() shuts
    // down the base that the window works on.
    RegistroJanelas::limpa();
    QVERIFY(!primeira);
}

void TesteAtrasados::visualizadorNaoAltera()
{
    // init() has already prepared the base for the default user, so it is shut down and prepared
    // again as "V" before the window is made.
    f.encerra();
    QVERIFY(f.prepara(QStringLiteral("V")));
    TF_Atrasados w;
    w.show();
    QVERIFY(!w.BtAdicionar->isEnabled());
    QVERIFY(!w.BtExcluir->isEnabled());
    QVERIFY(w.BtImprimir->isEnabled());
    Mensagens::Gravador msgs;
    QVERIFY(w.Aluno->escolhe(QStringLiteral("000001")));
    // A disabled button ignores clicks, so the handler is called directly. The write itself must
    // be refused too, with the dataset's read-only message and no row stored.
    w.BtAdicionarClick();
    QCOMPARE(msgs.textos(), QStringList{Dataset::mensagemSomenteLeitura()});
    QCOMPARE(f.numero(QStringLiteral("select count(*) from tatrasado")), 0);
}

QTEST_MAIN(TesteAtrasados)
#include "tst_atrasados.moc"
