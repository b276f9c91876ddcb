/*
 * Prints the blank monthly attendance sheet of a shift and checks what was drawn, against one
 * seeded test database. The window path sets month and shift in TF_planilhaFreq, clicks its print
 * button and reads the drawn items back by id; the other path calls PlanilhaFrequencia directly
 * and reads the text of the saved PDF. The classes, the headings and the base year are set up once
 * in initTestCase and the tests add no rows of their own, so they do not depend on one another.
 */
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "PlanilhaFreq.h"
#include "PlanilhaFrequencia.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

// The blank monthly sheet of the classes of a shift, through its window, by item and as a PDF.
class TestePlanilhaFreq : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void mesDaAbertura();
    // Qt Test pairs the two by the _data suffix: it fills the table first and then runs planilha
    // once for each row.
    void planilha_data();
    void planilha();
    void pdf();

private:
    // Lives from initTestCase to cleanupTestCase. The windows get only its connection name, so
    // they are kept local to a test and are gone before the database is.
    std::unique_ptr<BancoTeste> m_banco;
};

void TestePlanilhaFreq::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    // The year is set after the reset and is the only place the window tests give one: the 2024 in
    // the expected captions and class lists rests on it.
    Contexto().reinicia();
    Contexto().AnoBase = 2024;
    // Class 000003 is in Tarde in 2023 and in Manhã in 2024, so a list filtered by shift but not
    // by year would wrongly show 4º ANO C in the afternoon.
    for (const char *sql :
         {"update tempresa set Cabecalho1 = 'PREFEITURA MUNICIPAL', Cabecalho2 = 'SECRETARIA DE EDUCAÇÃO', "
          "Cabecalho3 = 'ESCOLA AURORA'",
          "insert into tturma (Codigo, Descricao) values ('000001', '5º ANO B'), ('000002', '3º ANO A'), "
          "('000003', '4º ANO C'), ('000004', '1º ANO M')",
          // the Tarde classes of 2024 out of name order; one Tarde class of another year; one Manhã
          "insert into tturmaano (ano, turma, turno) values (2024, '000001', 'Tarde'), (2024, '000002', 'Tarde'), "
          "(2023, '000003', 'Tarde'), (2024, '000004', 'Manhã'), (2024, '000003', 'Manhã')"})
        QVERIFY2(m_banco->exec(QString::fromUtf8(sql)), sql);
}

void TestePlanilhaFreq::cleanupTestCase() { m_banco.reset(); }

void TestePlanilhaFreq::mesDaAbertura()
{
    TF_planilhaFreq w(nullptr, m_banco->nomeConexao());
    // Six months away from the current one, so the two can never agree by chance: in March (3 + 5)
    // % 12 is 8, while March itself has index 2. The check after show() therefore proves that
    // showing the window selects the month.
    w.cbMes->setCurrentIndex((QDate::currentDate().month() + 5) % 12);
    w.show();
    QCOMPARE(w.cbMes->currentIndex(), QDate::currentDate().month() - 1);
    QCOMPARE(w.cbMes->count(), 12);
    QCOMPARE(w.cbTurno->currentText(), QStringLiteral("Manhã"));
}

// The classes are expected in name order, which is not code order: 3º ANO A has code 000002 and 5º
// ANO B has 000001.
void TestePlanilhaFreq::planilha_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("turno");
    QTest::addColumn<QString>("linhaMes");
    QTest::addColumn<QStringList>("turmas");
    QTest::addColumn<int>("ultimoDia"); // the last day number printed
    const QStringList tarde{"3º ANO A", "5º ANO B"};
    QTest::newRow("abril, tarde") << 4 << "Tarde"
                                  << "Mês: Abril/2024" << tarde << 30;
    // 2024 is a leap year: still no 29
    QTest::newRow("fevereiro") << 2 << "Tarde"
                               << "Mês: Fevereiro/2024" << tarde << 28;
    QTest::newRow("janeiro, manhã") << 1 << "Manhã"
                                    << "Mês: Janeiro/2024" << QStringList{"1º ANO M", "4º ANO C"} << 31;
    QTest::newRow("novembro") << 11 << "Tarde"
                              << "Mês: Novembro/2024" << tarde << 30;
    // A shift without classes still prints: the headings and days 01 to 31 are there, with no
    // class row.
    QTest::newRow("turno sem turmas") << 12 << "Noite"
                                      << "Mês: Dezembro/2024" << QStringList() << 31;
}

void TestePlanilhaFreq::planilha()
{
    QFETCH(int, mes);
    QFETCH(QString, turno);
    QFETCH(QString, linhaMes);
    QFETCH(QStringList, turmas);
    QFETCH(int, ultimoDia);
    // Has to exist before the click, since an empty ultimo() is the proof that printing raised no
    // message.
    Mensagens::Gravador g;
    TF_planilhaFreq w(nullptr, m_banco->nomeConexao());
    w.show();
    // Chosen after show(), which would put the current month back. The list counts from 0, so
    // April, 4, is index 3.
    w.cbMes->setCurrentIndex(mes - 1);
    w.cbTurno->setCurrentText(turno);
    QTest::mouseClick(w.BtImprimir, Qt::LeftButton);
    QVERIFY2(g.ultimo().isEmpty(), qPrintable(g.ultimo()));
    QVERIFY(w.impresso());
    const QList<Relatorio::Desenhado> itens = w.impresso()->itens();
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value(QStringLiteral("Cabecalho1")), QStringList{"PREFEITURA MUNICIPAL"});
    QCOMPARE(porId.value(QStringLiteral("Cabecalho3")), QStringList{"ESCOLA AURORA"});
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList{"PLANILHA DE FREQUÊNCIA"});
    QCOMPARE(porId.value(QStringLiteral("lbTurno")), QStringList{"Turno: " + turno});
    QCOMPARE(porId.value(QStringLiteral("lbMes")), QStringList{linhaMes});
    QCOMPARE(porId.value(QStringLiteral("descricao")), turmas);
    // every day box of the heading and of each class is drawn; only the month's numbers
    QStringList numeros;
    for (int d = 1; d <= 31; ++d) {
        const QString dd = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        // One heading box per day and one box per class: with two classes Q01 is found twice, and
        // with none not at all. February is held to all 31 boxes too.
        QCOMPARE(ApoioImpressao::comId(itens, QStringLiteral("QDia") + dd).size(), 1);
        QCOMPARE(ApoioImpressao::comId(itens, QStringLiteral("Q") + dd).size(), turmas.size());
        // A day past the end of the month must have no number item at all, as even an empty text
        // would make this list longer than the expected one.
        numeros << porId.value(QStringLiteral("Dia") + dd);
    }
    QStringList esperados;
    for (int d = 1; d <= ultimoDia; ++d)
        esperados << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    QCOMPARE(numeros, esperados);
}

void TestePlanilhaFreq::pdf()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("planilha.pdf"));
    // Takes shift, month and year as arguments and the class list from turmas(), with no window
    // involved.
    auto r = PlanilhaFrequencia::imprime(ListaImpressa::escola(m_banco->db()), QStringLiteral("Tarde"), 4, 2024,
                                         PlanilhaFrequencia::turmas(m_banco->db(), 2024, QStringLiteral("Tarde")));
    QVERIFY(r->pdf(arquivo));
    const QStringList paginas = ApoioImpressao::paginasPdf(arquivo);
    QCOMPARE(paginas.size(), 1);
    QStringList dias;
    for (int d = 1; d <= 30; ++d)
        dias << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    // Collapses each run of white space to one blank, so the heading can be compared as "TURMA 01
    // 02 ... 30" however the PDF spaces its cells.
    const QString texto = paginas[0].simplified();
    for (const QString &esperado : QStringList{
             QStringLiteral("PREFEITURA MUNICIPAL"), QStringLiteral("PLANILHA DE FREQUÊNCIA"),
             QStringLiteral("Turno: Tarde"), QStringLiteral("Mês: Abril/2024"),
             QStringLiteral("TURMA ") + dias.join(u' '), QStringLiteral("3º ANO A"), QStringLiteral("5º ANO B")})
        QVERIFY2(texto.contains(esperado), qPrintable(esperado + u'\n' + texto));
    // The search for the days above would also succeed if 31 followed 30; this is what proves that
    // April stops.
    QVERIFY2(!texto.contains(QStringLiteral("30 31")), qPrintable(texto));
    // Means something only after the loop has found both names: a missing first name would give -1
    // and pass.
    QVERIFY(texto.indexOf(QStringLiteral("3º ANO A")) < texto.indexOf(QStringLiteral("5º ANO B")));
}

QTEST_MAIN(TestePlanilhaFreq)
#include "tst_planilhafreq.moc"
