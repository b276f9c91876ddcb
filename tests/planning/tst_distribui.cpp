// The material delivery register: the class's students with the ticks stored for a date, the
// save (one row per date, class and student, written again on a second save, all or nothing),
// the week list of the print panel and the weekly consolidated sheet, by item and in its PDF.
#include "ApoioImpressao.h"
#include "ApoioPlanos.h"
#include "ApoioRemoto.h"
#include "Consulta.h"
#include "EditData.h"
#include "Escolhas.h"
#include "remoto/Distribui.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace ApoioRemoto;

namespace {

// Drives the delivery register window through its own handlers and checks the student list, the
// messages and the rows left in distribui. The window works on the connection named by m_con,
// while the tests prepare and read data through m_banco. Before each test init refills the tables
// and creates the search window F_Consulta; abre then opens the register and, given a class,
// arranges the search's answer before clicking. The later tests go on to the print panel, whose
// ticked weeks become a sheet that is read back item by item, and to a sheet built by hand and
// read from its PDF.
QDate dia(const char *texto) { return QDate::fromString(QLatin1String(texto), QStringLiteral("dd/MM/yyyy")); }

// Writes each entry as its text plus " [x]" when ticked, so that one comparison covers names,
// order and ticks.
QStringList itens(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QString());
    return r;
}

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of a data table, so
// the rows do not see each other's deliveries.
class TesteDistribui : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registroDaDistribuicao();
    void semTurmaOuSemAlunos();
    void gravacaoQueFalhaNaoGravaNada();
    void professorSoEscolheSuasTurmas();
    void semanasDoPainel_data();
    void semanasDoPainel();
    void planilhaSemanal_data();
    void planilhaSemanal();
    void planilhaEmPdf();

private:
    std::unique_ptr<Tf_distribui> abre(const QString &turma = QString());
    std::unique_ptr<BancoTeste> m_banco;
    // The window's connection, apart from the one m_banco uses, so the rows the tests count are
    // those the window has really committed.
    QString m_con;
};

// The database and the second connection are made once; only their contents are renewed, in init.
// The name of the database is part of the connection's name, which keeps it distinct.
void TesteDistribui::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_con = QStringLiteral("janela_") + m_banco->nome();
    m_banco->outraConexao(m_con);
}

// The context comes first, with the default user; a test that needs another calls contexto again
// before opening the window.
void TesteDistribui::init()
{
    contexto();
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    // A global that the class search goes through, so it must exist before any window is opened.
    // It has no parent, and cleanup deletes it.
    F_Consulta = new TF_Consulta(nullptr, m_con);
}

// Runs after a failed test too. The register window is a local of the test, so it is already
// destroyed when the search window goes.
void TesteDistribui::cleanup()
{
    delete F_Consulta;
    // Cleared so that the global does not point to a deleted window until the next init.
    F_Consulta = nullptr;
    Contexto().reinicia();
}

// Shows and activates the window because the tests that type a date and leave the box depend on
// keyboard focus. An inactive window only gives a warning, and the checks that need focus then
// decide.
std::unique_ptr<Tf_distribui> TesteDistribui::abre(const QString &turma)
{
    auto w = std::make_unique<Tf_distribui>(nullptr, m_con);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("a janela não ficou ativa");
    if (!turma.isEmpty()) {
        // The answer is arranged before the click, as the tests read the chosen class as soon as
        // the click returns.
        respondeConsulta(turma);
        w->SpeedButton2Click();
    }
    return w;
}

// Follows one window through a whole session, so each step starts from the ticks, date and rows
// left by the one before.
void TesteDistribui::registroDaDistribuicao()
{
    Mensagens::Gravador msgs;
    const auto w = abre(QStringLiteral("000001"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Registro de Distribuição de Material Didático"));
    // The click leaves in the context which list the search must show and for which year.
    QCOMPARE(Contexto().TipoConsulta, int(ModoConsulta::TurmasDoAno));
    QCOMPARE(Contexto().AnoConsulta, Ano);
    QCOMPARE(w->Edit3->text(), QStringLiteral("1º ANO A"));
    // the class's students of the year by name, none ticked without a date
    QCOMPARE(itens(w->CheckListBox1), (QStringList{"ANA", "BRUNO", "CARLA"}));
    QCOMPARE(msgs.textos(), QStringList());

    // no date: nothing is written
    QVERIFY(!w->BitBtn1Click());
    // The save returns false and says why, and the count that follows confirms that nothing was
    // written.
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe a data da distribuição"));
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from distribui")).toInt(), 0);

    // a row per student, "S" for the ticked ones
    w->DateEdit1->setData(dia("01/03/2021"));
    // Students are ticked by code, not by position. The date is set before the ticks because a
    // change of date reloads them from the table.
    w->marcaAluno(QStringLiteral("000001"));
    w->marcaAluno(QStringLiteral("000003"));
    QVERIFY(w->BitBtn1Click());
    // Joins the four columns into one text per row, so a single comparison shows which student
    // changed.
    const QString leitura =
        QStringLiteral("select concat(data, ' ', turma, ' ', aluno, ' ', recebido) from distribui order by aluno");
    QCOMPARE(linhas(*m_banco, leitura),
             (QStringList{"2021-03-01 000001 000001 S", "2021-03-01 000001 000002 N", "2021-03-01 000001 000003 S"}));

    // saved again with other ticks: the same rows change, none is added
    w->SpeedButton3Click();
    // The button before this has cleared the ticks, so BRUNO's is the only one: the stored S, N, S
    // must turn into N, S, N.
    w->marcaAluno(QStringLiteral("000002"));
    QVERIFY(w->BitBtn1Click());
    QCOMPARE(linhas(*m_banco, leitura),
             (QStringList{"2021-03-01 000001 000001 N", "2021-03-01 000001 000002 S", "2021-03-01 000001 000003 N"}));
    // "Selecione Todos" and a save from another workstation's list, at once: still one row each
    w->SpeedButton1Click();
    QVERIFY(w->BitBtn1Click());
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from distribui")).toInt(), 3);
    // Inserted past the window, the same date, class and student are refused by the table itself,
    // so the single row per student does not rest on the window alone.
    QVERIFY(!m_banco->exec(QStringLiteral("insert into distribui (data, turma, aluno, recebido) values "
                                          "('2021-03-01', '000001', '000001', 'N')")));

    // another date shows its own ticks, and the first date its stored ones again
    w->DateEdit1->setData(dia("08/03/2021"));
    // Nothing is stored for 08/03, so the list comes up unticked instead of keeping the ticks of
    // the other date.
    QCOMPARE(itens(w->CheckListBox1), (QStringList{"ANA", "BRUNO", "CARLA"}));
    w->DateEdit1->setData(dia("01/03/2021"));
    QCOMPARE(itens(w->CheckListBox1), (QStringList{"ANA [x]", "BRUNO [x]", "CARLA [x]"}));
    // a date typed and the box left
    digitaData(w->DateEdit1, QStringLiteral("08032021"), w->CheckListBox1);
    // The digits are typed without slashes, and the date takes effect when the focus moves to the
    // list.
    QCOMPARE(w->DateEdit1->Data(), dia("08/03/2021"));
    QCOMPARE(itens(w->CheckListBox1), (QStringList{"ANA", "BRUNO", "CARLA"}));

    // a search closed without a choice keeps the class
    respondeConsulta(QStringLiteral("nenhuma"));
    w->SpeedButton2Click();
    QCOMPARE(w->Edit3->text(), QStringLiteral("1º ANO A"));
    QCOMPARE(w->CheckListBox1->count(), 3);
    // Covers the whole session: apart from the save without a date, no step gave a message.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Informe a data da distribuição")});
}

// Two cases with nothing to save: no class chosen, which is refused, and a class without students,
// which is not.
void TesteDistribui::semTurmaOuSemAlunos()
{
    Mensagens::Gravador msgs;
    const auto w = abre();
    w->DateEdit1->setData(dia("01/03/2021"));
    // Setting the date is enough to ask for the class, even before a save is tried.
    QCOMPARE(msgs.ultimo(), QStringLiteral("Selecione uma Turma"));
    msgs.limpa();
    QVERIFY(!w->BitBtn1Click());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Selecione uma Turma")});
    // a class with no student enrolled in the year
    msgs.limpa();
    respondeConsulta(QStringLiteral("000004"));
    w->SpeedButton2Click();
    QCOMPARE(w->Edit3->text(), QStringLiteral("3º ANO A"));
    // The class is still accepted and named in the window; the message only warns that the list is
    // empty.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Turma sem aluno matriculado.")});
    QCOMPARE(w->CheckListBox1->count(), 0);
    // The date is set and the class chosen, so the save succeeds with zero students and leaves the
    // table empty.
    QVERIFY(w->BitBtn1Click());
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from distribui")).toInt(), 0);
}

// Makes the second of three inserts fail in the database, to show that the save is a single
// transaction.
void TesteDistribui::gravacaoQueFalhaNaoGravaNada()
{
    // The trigger refuses only student 000002. BRUNO comes after ANA in the list, so one row has
    // already been written when the error arrives.
    QVERIFY(m_banco->exec(QStringLiteral(
        "create trigger recusaBruno before insert on distribui for each row begin if new.aluno = '000002' then "
        "signal sqlstate '45000' set message_text = 'linha recusada'; end if; end")));
    Mensagens::Gravador msgs;
    const auto w = abre(QStringLiteral("000001"));
    w->DateEdit1->setData(dia("01/03/2021"));
    w->SpeedButton1Click();
    QVERIFY(!w->BitBtn1Click());
    QCOMPARE(msgs.tipos().last(), Mensagens::Tipo::Erro);
    // The message must name the student whose row failed, carry the database's own text and say
    // that none of the list was saved.
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("BRUNO")) && msgs.ultimo().contains(QStringLiteral("linha recusada"))
                 && msgs.ultimo().contains(QStringLiteral("nenhum aluno da lista foi gravado")),
             qPrintable(msgs.ultimo()));
    // ANA's row, written before BRUNO's failed, is not kept; the ticks stay for another try
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from distribui")).toInt(), 0);
    QCOMPARE(w->alunosMarcados(), (QStringList{"000001", "000002", "000003"}));
}

// A teacher user may choose only classes linked to them in the working year, whether through the
// search or straight by code.
void TesteDistribui::professorSoEscolheSuasTurmas()
{
    // Replaces the default user from init, and has to come before the window is opened.
    contexto(QStringLiteral("P"));
    Mensagens::Gravador msgs;
    // linked to 1º ANO B in an earlier year only
    const auto w = abre(QStringLiteral("000002"));
    // The class was offered as the search's answer and was not taken, so the box stays empty.
    QVERIFY(w->Edit3->text().isEmpty());
    // The field refuses the code by itself as well, so the rule does not depend on what the search
    // lists.
    QVERIFY(!w->CampoTurma->escolhe(QStringLiteral("000002")));
    QVERIFY(w->Edit3->text().isEmpty());
    // The same window then accepts a class the teacher has this year, so the earlier refusals left
    // nothing blocked.
    respondeConsulta(QStringLiteral("000001"));
    w->SpeedButton2Click();
    QCOMPARE(w->Edit3->text(), QStringLiteral("1º ANO A"));
}

// The number in brackets depends on the school's first delivery date. With it, weeks are counted
// from that date; without it, the number is the week of the year.
void TesteDistribui::semanasDoPainel_data()
{
    QTest::addColumn<QString>("inicioDistribuicao");
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("primeira");
    QTest::addColumn<QString>("ultima");
    // 18/03/2020 is a Wednesday, so the list starts on the next Monday, 23/03, which lies in week
    // 13 of 2020. The fourteenth line is 13 weeks later, hence 26.
    QTest::newRow("sem data na escola") << ""
                                        << "18/03/2020"
                                        << "23/03/2020 a 28/03/2020 (13)"
                                        << "22/06/2020 a 27/06/2020 (26)";
    // A date that is already a Monday stays, and being the school's first it is week 1.
    QTest::newRow("início 16/03/2020") << "16/03/2020"
                                       << "16/03/2020"
                                       << "16/03/2020 a 21/03/2020 (1)"
                                       << "15/06/2020 a 20/06/2020 (14)";
    QTest::newRow("início 01/03/2021") << "01/03/2021"
                                       << "01/03/2021"
                                       << "01/03/2021 a 06/03/2021 (1)"
                                       << "31/05/2021 a 05/06/2021 (14)";
    // 01/01/2021 is a Friday and moves to 04/01. That is 28 days after 07/12/2020, so four weeks
    // have passed and this is week 5: the count goes on across the new year.
    QTest::newRow("início 07/12/2020") << "07/12/2020"
                                       << "01/01/2021"
                                       << "04/01/2021 a 09/01/2021 (5)"
                                       << "05/04/2021 a 10/04/2021 (18)";
}

void TesteDistribui::semanasDoPainel()
{
    QFETCH(QString, inicioDistribuicao);
    QFETCH(QString, digitada);
    QFETCH(QString, primeira);
    QFETCH(QString, ultima);
    // For the first row the school keeps the state escola gave it. The update comes before abre,
    // so the window finds the date already in place.
    if (!inicioDistribuicao.isEmpty())
        QVERIFY(m_banco->exec(QStringLiteral("update tempresa set dtdistribui = '%1'")
                                  .arg(dia(qPrintable(inicioDistribuicao)).toString(Qt::ISODate))));
    Mensagens::Gravador msgs;
    const auto w = abre(QStringLiteral("000001"));
    QVERIFY(!w->Panel3->isVisible());
    w->BitBtn5Click();
    QVERIFY(w->Panel3->isVisible());
    // The panel takes the place of the student list while it is open.
    QVERIFY(!w->CheckListBox1->isVisible());
    QCOMPARE(w->Label7->text(), QStringLiteral("1º ANO A"));
    // The working year, not that of the weeks: it is 2021 also in the rows whose weeks are in
    // 2020.
    QCOMPARE(w->Label8->text(), QStringLiteral("2021"));
    // the date typed moves on to a Monday when the box is left
    digitaData(w->DateEdit2, QString(digitada).remove(u'/'), w->CheckListBox2);
    // QDate counts Monday as 1.
    QCOMPARE(w->DateEdit2->Data().dayOfWeek(), 1);
    // One line for each of the 14 week boxes of the printed sheet.
    QCOMPARE(w->CheckListBox2->count(), 14);
    QCOMPARE(w->CheckListBox2->item(0)->text(), primeira);
    QCOMPARE(w->CheckListBox2->item(13)->text(), ultima);
    w->BitBtn3Click();
    QVERIFY(!w->Panel3->isVisible());
    QCOMPARE(msgs.textos(), QStringList());
}

// Each row ticks some weeks of the panel and gives the box heads and the student lines the sheet
// must show. The deliveries are the same for all rows and are inserted by planilhaSemanal.
void TesteDistribui::planilhaSemanal_data()
{
    // the weeks of the list from Monday 01/03/2021: 1 = 01/03, 2 = 08/03, 3 = 15/03, 4 = 22/03
    QTest::addColumn<QList<int>>("semanas");
    QTest::addColumn<QStringList>("segundas"); // box heads, "Monday-Saturday"
    QTest::addColumn<QStringList>("linhas");   // "name:s1,s2,...:total:percent", in name order
    // ANA: two "S" in week 1, one "S" in week 2 under another class, an "N" in week 3;
    // BRUNO: "S" on Monday 08/03, on Saturday 20/03 and on Sunday 21/03; CARLA: none
    QTest::newRow("três semanas") << QList<int>{1, 2, 3}
                                  << QStringList{"01/03/2021-06/03/2021", "08/03/2021-13/03/2021",
                                                 "15/03/2021-20/03/2021"}
                                  << QStringList{"ANA:2,1,0:3:100.00 %", "BRUNO:0,1,1:2:66.67 %",
                                                 "CARLA:0,0,0:0:0.00 %"};
    // The percentage is the total over the number of chosen weeks and is not capped: two receipts
    // in one week give 200.00 %. With three weeks chosen, BRUNO's two give 66.67 %.
    QTest::newRow("uma semana, dois recebimentos")
        << QList<int>{1} << QStringList{"01/03/2021-06/03/2021"}
        << QStringList{"ANA:2:2:200.00 %", "BRUNO:0:0:0.00 %", "CARLA:0:0:0.00 %"};
    // chosen weeks take the boxes in their order among the ticked items
    QTest::newRow("segunda e quarta") << QList<int>{2, 4}
                                      << QStringList{"08/03/2021-13/03/2021", "22/03/2021-27/03/2021"}
                                      << QStringList{"ANA:1,0:1:50.00 %", "BRUNO:1,0:1:50.00 %", "CARLA:0,0:0:0.00 %"};
    // With no week chosen the divisor would be zero; the sheet still lists the students, with 0.00
    // %.
    QTest::newRow("nenhuma semana") << QList<int>{} << QStringList{}
                                    << QStringList{"ANA::0:0.00 %", "BRUNO::0:0.00 %", "CARLA::0:0.00 %"};
}

// Prints from the panel and rebuilds each student's line from the report's items, in the form used
// by the data table.
void TesteDistribui::planilhaSemanal()
{
    QFETCH(QList<int>, semanas);
    QFETCH(QStringList, segundas);
    QFETCH(QStringList, linhas);
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set dtdistribui = '2021-03-01'")));
    // Each entry is date:class:student:received. The last one belongs to a student of another
    // class, who must not appear on the sheet.
    QVERIFY(entregas(*m_banco, QStringLiteral("01/03/2021:000001:000001:S; 03/03/2021:000001:000001:S; "
                                              "10/03/2021:000003:000001:S; 15/03/2021:000001:000001:N; "
                                              "08/03/2021:000001:000002:S; 20/03/2021:000001:000002:S; "
                                              "21/03/2021:000001:000002:S; 01/03/2021:000002:000004:S")));
    Mensagens::Gravador msgs;
    const auto w = abre(QStringLiteral("000001"));
    w->BitBtn5Click();
    w->DateEdit2->setData(dia("01/03/2021"));
    // Weeks are ticked by their place in the panel's list, counted from 1.
    for (int s : semanas)
        w->marcaSemana(s);
    QVERIFY(w->BitBtn4Click());
    Relatorio *r = w->impresso();
    QVERIFY(r);
    const auto itens = r->itens();
    // Groups the texts by item id in printing order. An id that repeats on every student line
    // gives a list with one entry per student.
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")),
             QStringList{"PLANILHA CONSOLIDADA SEMANAL DE ENTREGAS DAS ATIVIDADES IMPRESSAS"});
    QCOMPARE(porId.value(QStringLiteral("Turma")), QStringList{"TURMA: 1º ANO A"});
    QCOMPARE(porId.value(QStringLiteral("Ano")), QStringList{"ANO: 2021"});
    QCOMPARE(porId.value(QStringLiteral("DtInicial")), QStringList{"01/03/2021"});
    // Goes through all 14 boxes, not just the chosen ones: beyond those, both dates must be
    // absent, which leaves only the "-" between them.
    for (int k = 1; k <= 14; ++k) {
        const QString caixa = k <= segundas.size() ? segundas[k - 1] : QString();
        const QString obtida = porId.value(QStringLiteral("Segunda%1").arg(k)).value(0) + u'-'
                               + porId.value(QStringLiteral("Sabado%1").arg(k)).value(0);
        QCOMPARE(obtida, caixa.isEmpty() ? QStringLiteral("-") : caixa);
        // the frame of every week box stays on the page
        QCOMPARE(ApoioImpressao::comId(itens, QStringLiteral("cxSemana%1").arg(k)).size(), 1);
    }
    QStringList obtidas;
    // The lists of names, counts, totals and percentages run in parallel, so index i is the same
    // student in all of them.
    for (int i = 0; i < porId.value(QStringLiteral("aluno")).size(); ++i) {
        QStringList contagens;
        for (int k = 1; k <= segundas.size(); ++k)
            contagens << porId.value(QStringLiteral("s%1").arg(k)).value(i);
        // The column after the last chosen week must print nothing, not even zeros; with no week
        // chosen that is s1.
        QVERIFY(porId.value(QStringLiteral("s%1").arg(segundas.size() + 1)).isEmpty());
        obtidas << porId.value(QStringLiteral("aluno")).at(i) + u':' + contagens.join(u',') + u':'
                       + porId.value(QStringLiteral("total")).value(i) + u':'
                       + porId.value(QStringLiteral("percentual")).value(i);
    }
    QCOMPARE(obtidas, linhas);
    QCOMPARE(msgs.textos(), QStringList());
}

// Gives the header and the student lines straight to PlanilhaSemanal, with no window, and checks
// the text found in the finished PDF.
void TesteDistribui::planilhaEmPdf()
{
    QVERIFY(entregas(*m_banco, QStringLiteral("01/03/2021:000001:000001:S; 03/03/2021:000001:000001:S")));
    CabecalhoPlanilhaSemanal cab;
    cab.escola.Empresa = QStringLiteral("ESCOLA MUNICIPAL");
    cab.escola.Cabecalho1 = QStringLiteral("SECRETARIA DE EDUCAÇÃO");
    cab.turma = QStringLiteral("1º ANO A");
    cab.ano = Ano;
    // Only Mondays are given. The 13/03/2021 looked for below is the Saturday worked out from the
    // second one, 08/03.
    cab.segundas = {dia("01/03/2021"), dia("08/03/2021")};
    LinhaPlanilhaSemanal ana{QStringLiteral("000001"), QStringLiteral("ANA CONCEIÇÃO")};
    // semanas counts from 0 in step with cab.segundas: 2 receipts over 2 weeks print as 100.00 %,
    // and BRUNO's single one, at index 1, as 50.00 %.
    ana.semanas[0] = 2;
    LinhaPlanilhaSemanal bruno{QStringLiteral("000002"), QStringLiteral("BRUNO")};
    bruno.semanas[1] = 1;
    // Deleted with its contents when the test ends, whether it passes or not.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("planilha.pdf"));
    QVERIFY(PlanilhaSemanal(cab, {ana, bruno})->pdf(arquivo));
    const QStringList paginas = ApoioImpressao::paginasPdf(arquivo);
    // Two students must fit on a single page; the checks that follow read only the first.
    QCOMPARE(paginas.size(), 1);
    const QString &t = paginas.first();
    for (const char *s : {"SECRETARIA DE EDUCAÇÃO", "PLANILHA CONSOLIDADA SEMANAL DE ENTREGAS DAS ATIVIDADES IMPRESSAS",
                          "TURMA: 1º ANO A", "ANO: 2021", "ALUNO", "SEMANAS", "TOTAL", "01/03/2021", "13/03/2021",
                          "ANA CONCEIÇÃO", "100.00 %", "50.00 %"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    // the sheet prints the header lines, not the school's name
    QVERIFY(!t.contains(QStringLiteral("ESCOLA MUNICIPAL")));
}

// The tests open real windows, so a full QApplication is needed here.
QTEST_MAIN(TesteDistribui)
#include "tst_distribui.moc"
