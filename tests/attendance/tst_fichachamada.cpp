/*
 * Builds the roll-call sheet for two fixed rows and checks it at two levels: the drawn items,
 * looked up by id, and the text read back from the PDF. The rows come straight from duasLinhas(),
 * while the school's name is read from the database that initTestCase() opens and the tests share.
 * A sheet without rows must draw nothing and give the report's message for empty data.
 */
#include "ApoioChamada.h"
#include "ApoioImpressao.h"
#include "FichaChamada.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace ApoioChamada;

namespace {

// Two students of the roll call on screen, in the order of the grid (by number here).
QList<LinhaChamada> duasLinhas()
{
    // BRUNO, number 2, comes before ANA, number 1, so a sheet that sorted its rows by number or
    // name would fail.
    LinhaChamada bruno;
    bruno.codAluno = QStringLiteral("000002");
    bruno.aluno = QStringLiteral("BRUNO");
    bruno.chamadaN = 2;
    // One character for each of the five lessons. On the sheet "F" and "P" are printed, while "."
    // and "n" leave the cell empty, so this row reads F, blank, P, blank, blank.
    defineMarcas(bruno, QStringLiteral("F.Pnn"));
    bruno.observacao = QStringLiteral("saiu mais cedo");
    LinhaChamada ana;
    ana.codAluno = QStringLiteral("000001");
    ana.aluno = QStringLiteral("ANA");
    ana.chamadaN = 1;
    defineMarcas(ana, QStringLiteral("nnnnn"));
    return {bruno, ana};
}

} // namespace

// The roll-call sheet, read by item and once as a person reads the PDF.
class TesteFichaChamada : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void itens_data();
    void itens();
    void pdf();
    void semLinhasNaoImprime();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteFichaChamada::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    // The heading of the sheet is taken from tempresa, so the name must be set before a report is
    // built.
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL AURORA', Cabecalho1 = "
                                         "'SECRETARIA DE EDUCAÇÃO'")));
}

void TesteFichaChamada::cleanupTestCase() { m_banco.reset(); }

void TesteFichaChamada::itens_data()
{
    QTest::addColumn<bool>("comFrequencia");
    QTest::addColumn<QStringList>("marcas"); // Ch1..Ch5 of each row, row after row
    QTest::addColumn<QStringList>("observacoes");
    // Ten entries, five for BRUNO and then five for ANA: lesson i of row l is entry l * 5 + i - 1,
    // so BRUNO's "P" of the third lesson is entry 2.
    QTest::newRow("com frequência") << true << QStringList{"F", "", "P", "", "", "", "", "", "", ""}
                                    << QStringList{"saiu mais cedo", ""};
    // Without attendance the marks and the remark are left out, but numbers and names are still
    // expected, as a form to fill in by hand.
    QTest::newRow("em branco") << false << QStringList(10, QString()) << QStringList{"", ""};
}

void TesteFichaChamada::itens()
{
    QFETCH(bool, comFrequencia);
    QFETCH(QStringList, marcas);
    QFETCH(QStringList, observacoes);
    auto r = FichaChamada(m_banco->db(), duasLinhas(), QStringLiteral("1º ANO A"), QStringLiteral("MATEMÁTICA"),
                          QDate(2023, 5, 10), comFrequencia);
    const QList<Relatorio::Desenhado> itens = r->itens();
    // Groups the drawn texts by item id, in drawing order: a heading has one entry, a column of
    // the grid one for each row.
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList({"Ficha de Chamada"}));
    QCOMPARE(porId.value(QStringLiteral("Empresa")), QStringList({"ESCOLA MUNICIPAL AURORA"}));
    QCOMPARE(porId.value(QStringLiteral("lbPagina")), QStringList({"Página:"}));
    QCOMPARE(porId.value(QStringLiteral("lbNumPagina")), QStringList({"1"}));
    QCOMPARE(porId.value(QStringLiteral("lbTurma")), QStringList({"TURMA: 1º ANO A"}));
    QCOMPARE(porId.value(QStringLiteral("lbDisciplina")), QStringList({"DISCIPLINA: MATEMÁTICA"}));
    QCOMPARE(porId.value(QStringLiteral("lbDataAula")), QStringList({"DATA: 10/05/2023"}));
    QStringList titulos;
    for (const char *c :
         {"cab_ChamadaN", "cab_Aluno", "cab_Ch1", "cab_Ch2", "cab_Ch3", "cab_Ch4", "cab_Ch5", "cab_Observacao"})
        titulos << porId.value(QString::fromLatin1(c)).value(0);
    // value(0) gives an empty text for an id that was not drawn, so a lost column shows up here as
    // a difference and not as a crash.
    QCOMPARE(titulos, QStringList({"Nº", "ALUNO", "1ª", "2ª", "3ª", "4ª", "5ª", "OBSERVAÇÕES"}));
    // the rows in the order given
    QCOMPARE(porId.value(QStringLiteral("ChamadaN")), QStringList({"2", "1"}));
    QCOMPARE(porId.value(QStringLiteral("Aluno")), QStringList({"BRUNO", "ANA"}));
    QStringList vistas;
    for (int l = 0; l < 2; ++l)
        for (int i = 1; i <= 5; ++i)
            vistas << porId.value(QStringLiteral("Ch") + QString::number(i)).value(l);
    // An undrawn cell reads as empty too, so this does not tell it from a blank one. The remarks
    // below are compared as whole lists, so there even the empty one needs its item.
    QCOMPARE(vistas, marcas);
    QCOMPARE(porId.value(QStringLiteral("Observacao")), observacoes);
}

void TesteFichaChamada::pdf()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("ficha.pdf"));
    auto r = FichaChamada(m_banco->db(), duasLinhas(), QStringLiteral("1º ANO A"), QStringLiteral("MATEMÁTICA"),
                          QDate(2023, 5, 10), true);
    QVERIFY(r->pdf(arquivo));
    // The temporary folder is removed at the end of the test; setting FICHA_PDF to a path keeps a
    // copy to look at. QFile::copy does not overwrite, so an existing file there stays as it is.
    if (qEnvironmentVariableIsSet("FICHA_PDF"))
        QFile::copy(arquivo, qEnvironmentVariable("FICHA_PDF"));
    // simplified() turns line breaks and runs of blanks into one space. Empty cells thus leave no
    // trace, and BRUNO's row reads "2 BRUNO F P saiu mais cedo".
    const QString texto = ApoioImpressao::textoPdf(arquivo).simplified();
    for (const char *esperado :
         {"ESCOLA MUNICIPAL AURORA", "Ficha de Chamada", "TURMA: 1º ANO A", "DISCIPLINA: MATEMÁTICA",
          "DATA: 10/05/2023", "Nº ALUNO 1ª 2ª 3ª 4ª 5ª OBSERVAÇÕES", "2 BRUNO F P saiu mais cedo", "1 ANA"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), qPrintable(QString::fromUtf8(esperado) + u'\n' + texto));
}

void TesteFichaChamada::semLinhasNaoImprime()
{
    // Set up before the sheet is built, so the message is caught whichever step shows it.
    Mensagens::Gravador g;
    auto r = FichaChamada(m_banco->db(), {}, QStringLiteral("1º ANO A"), QStringLiteral("MATEMÁTICA"),
                          QDate(2023, 5, 10), true);
    // The factory returns a report object even without rows, so a caller has to ask temRegistros()
    // and not test the pointer.
    QVERIFY(!r->temRegistros());
    QVERIFY(r->itens().isEmpty());
    QCOMPARE(g.ultimo(), Relatorio::mensagemVazia());
}

QTEST_MAIN(TesteFichaChamada)
#include "tst_fichachamada.moc"
