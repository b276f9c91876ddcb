// The folder where saved spreadsheets and documents go: safe names, a whole file or none, and
// telling the user where the file is.
#include "Mensagens.h"
#include "PastaDocumentos.h"
#include "Planilha.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

// The tests cover three steps of saving: choosing a name, writing the bytes, and showing the
// result to the user.
class TestePastaDocumentos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void nomeSeguro_data();
    void nomeSeguro();
    void pastaFeitaQuandoFalta();
    void gravaInteiroOuNada();
    void anuncia();
};

void TestePastaDocumentos::nomeSeguro_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("comum") << "MARIA DA SILVA.odt"
                           << "MARIA DA SILVA.odt";
    QTest::newRow("barra") << "ANA/JOSÉ & CIA.odt"
                           << "ANA_JOSÉ & CIA.odt";
    // Only the slashes change. Without them the dots are plain characters inside a single file
    // name and no longer lead to a parent folder.
    QTest::newRow("subida") << "../../etc/passwd"
                            << ".._.._etc_passwd";
    // The colon and the backslash become one underscore each, hence two in a row.
    QTest::newRow("barra invertida e dois pontos") << "C:\\x.odt"
                                                   << "C__x.odt";
    // QStringLiteral keeps the whole text; a plain char pointer would end at the embedded null and
    // lose ".odt".
    QTest::newRow("controle") << QStringLiteral("A\nB\tC\u0000.odt") << "A_B_C_.odt";
    QTest::newRow("brancos nas pontas") << "  JOÃO  "
                                        << "JOÃO";
    QTest::newRow("vazio") << ""
                           << "documento";
    // Once the blanks at the ends are gone nothing is left, so this gives the same name as the
    // empty text.
    QTest::newRow("so brancos") << "   "
                                << "documento";
    // "." and ".." name folders, not files, so the whole name is replaced.
    QTest::newRow("ponto") << "."
                           << "documento";
    QTest::newRow("dois pontos") << ".."
                                 << "documento";
}

void TestePastaDocumentos::nomeSeguro()
{
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    QCOMPARE(PastaDocumentos::nomeSeguro(nome), esperado);
}

void TestePastaDocumentos::pastaFeitaQuandoFalta()
{
    QDir(PastaDocumentos::pasta()).removeRecursively();
    QString erro;
    const QString a = PastaDocumentos::arquivo(QStringLiteral("../fora.odt"), &erro);
    QVERIFY2(!a.isEmpty(), qPrintable(erro));
    // The folder was removed at the start, so it exists here only if these calls made it.
    QVERIFY(QFileInfo(PastaDocumentos::pasta()).isDir());
    // The "../" given above must not lead out: the file sits directly in the folder, under the
    // cleaned name.
    QCOMPARE(QFileInfo(a).absolutePath(), QDir(PastaDocumentos::pasta()).absolutePath());
    QCOMPARE(QFileInfo(a).fileName(), QStringLiteral(".._fora.odt"));
    QVERIFY(PastaDocumentos::pasta().endsWith(QStringLiteral("/Sorvanteca")));
}

void TestePastaDocumentos::gravaInteiroOuNada()
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("ata.xlsx"));
    QString erro;
    QVERIFY2(PastaDocumentos::grava(alvo, "primeira", &erro), qPrintable(erro));
    // The second write goes over an existing file and must replace all of its content.
    QVERIFY2(PastaDocumentos::grava(alvo, "segunda versão", &erro), qPrintable(erro));
    QFile f(alvo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("segunda versão"));
    f.close();
    // Hidden files are listed too, so that a temporary file left behind by either write would show
    // up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ata.xlsx"});

    // a folder that is a file: the path and the reason, nothing written
    QFile bloqueio(dir.filePath(QStringLiteral("bloqueio")));
    // Opening for writing is enough to create the empty file. A path that goes through a file
    // fails whatever the user's permissions are.
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString impossivel = dir.filePath(QStringLiteral("bloqueio/ata.xlsx"));
    QVERIFY(!PastaDocumentos::grava(impossivel, "x", &erro));
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(impossivel)
                             + QStringLiteral(": ")),
             qPrintable(erro));

    // a folder under the final name
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta.odt")));
    QVERIFY(!PastaDocumentos::grava(dir.filePath(QStringLiteral("pasta.odt")), "x", &erro));
    QVERIFY2(erro.endsWith(QStringLiteral("já existe uma pasta com esse nome.")), qPrintable(erro));
}

void TestePastaDocumentos::anuncia()
{
    Mensagens::Gravador msgs;
    QStringList abertos;
    bool abre = true;
    // The opener notes the path before it answers, and reads "abre" by reference, so changing the
    // variable changes the answer of later calls.
    Planilha::defineAbridor([&](const QString &a) {
        abertos << a;
        return abre;
    });
    PastaDocumentos::anuncia(PastaDocumentos::Tipo::Documento, QStringLiteral("/tmp/x.odt"), nullptr);
    QCOMPARE(abertos, QStringList{"/tmp/x.odt"});
    // The file was opened for the user, so no message is needed.
    QCOMPARE(msgs.textos(), QStringList());
    abre = false;
    PastaDocumentos::anuncia(PastaDocumentos::Tipo::Documento, QStringLiteral("/tmp/x.odt"), nullptr);
    PastaDocumentos::anuncia(PastaDocumentos::Tipo::Planilha, QStringLiteral("/tmp/x.xlsx"), nullptr);
    // When the opener answers false the user is told the path instead, with the wording agreeing
    // with the type: "gravado" for a document, "gravada" for a spreadsheet.
    QCOMPARE(msgs.textos(), QStringList({"Documento gravado em /tmp/x.odt", "Planilha gravada em /tmp/x.xlsx"}));
    // The opener refers to local variables of this test, so it has to be taken out before they go
    // away.
    Planilha::defineAbridor({});
}

QTEST_MAIN(TestePastaDocumentos)
#include "tst_pastadocumentos.moc"
