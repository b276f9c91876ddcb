// Word-processor documents: a template filled with escaped text in one pass, a built document
// written as .odt, both read back with unzip; a missing or broken template and a file that
// cannot be written leave nothing behind.
#include "ApoioPlanilha.h"
#include "DocumentoOdt.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest/QTest>

namespace {

// The exact content of the "mimetype" entry, with no line break at the end; its length also
// decides how much confereOdt() reads.
const QByteArray kTipoOdt = "application/vnd.oasis.opendocument.text";

// Compared byte for byte after a fill, to show that parts other than the text are carried over
// unchanged.
const QByteArray kEstilos = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                            " office:version=\"1.2\"/>\n";

// Puts the body inside a complete content.xml without escaping it, so callers pass text that is
// already valid XML. The same wrapper builds the template and the expected result, which lets a
// test compare the whole part.
QByteArray conteudo(const QByteArray &corpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
           " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
           "<office:body><office:text><text:p>"
           + corpo + "</text:p></office:text></office:body></office:document-content>\n";
}

// False when the file cannot be opened or the write is short. The file is closed on return, so
// another program can read it straight away.
bool escreve(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// A template made by the zip program, as a word processor lays it out: "mimetype" first and
// stored, then the manifest, the styles and the text.
QString montaModelo(const QString &pasta, const QByteArray &corpo, bool tipoPorUltimo = false)
{
    QDir d(pasta);
    d.mkpath(QStringLiteral("fonte/META-INF"));
    const QString fonte = d.filePath(QStringLiteral("fonte"));
    escreve(fonte + QStringLiteral("/mimetype"), kTipoOdt);
    escreve(fonte + QStringLiteral("/META-INF/manifest.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
            "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"><manifest:file-entry "
            "manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
            "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
            "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
            "</manifest:manifest>\n");
    escreve(fonte + QStringLiteral("/styles.xml"), kEstilos);
    escreve(fonte + QStringLiteral("/content.xml"), conteudo(corpo));
    const QString modelo = d.filePath(QStringLiteral("modelo.odt"));
    // zip adds to an archive that already exists, which would keep the old entry order, so it has
    // to start from nothing.
    QFile::remove(modelo);
    QProcess zip;
    // Running inside the source folder makes the entry names relative, "content.xml" rather than a
    // full path.
    zip.setWorkingDirectory(fonte);
    // -0 stores the entry uncompressed and -X leaves out the extra file attributes, so the type
    // can be read as plain bytes near the start of the file.
    const auto tipo = [&] {
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-X"), QStringLiteral("-0"), modelo, QStringLiteral("mimetype")});
        zip.waitForFinished();
    };
    // zip appends entries in the order of these calls, so the flag just moves this call before or
    // after the one that adds the rest.
    if (!tipoPorUltimo)
        tipo();
    zip.start(QStringLiteral("zip"), {QStringLiteral("-X"), QStringLiteral("-r"), modelo, QStringLiteral("META-INF"),
                                      QStringLiteral("styles.xml"), QStringLiteral("content.xml")});
    zip.waitForFinished();
    if (tipoPorUltimo)
        tipo();
    return modelo;
}

// The file starts with the stored "mimetype" entry, the test unzip makes of the whole passes,
// and the entries listed.
void confereOdt(const QString &arquivo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A zip entry starts with a 30-byte fixed header, then its name, then any extra field, then
    // the data. The name takes 8 bytes, so with no extra field the type begins at 30 + 8 = 38; an
    // extra field would shift it and fail the comparison.
    const QByteArray inicio = f.read(30 + 8 + kTipoOdt.size());
    QCOMPARE(inicio.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(inicio.mid(38), kTipoOdt);
    QCOMPARE(quint8(inicio.at(8)), quint8(0)); // compression method: stored
    QProcess teste;
    // -t reads each entry and checks its checksum without extracting anything; a nonzero exit code
    // means a damaged archive or a warning.
    teste.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), arquivo});
    QVERIFY(teste.waitForFinished());
    QVERIFY2(teste.exitCode() == 0, teste.readAllStandardOutput().constData());
}

} // namespace

// Each test works in its own temporary folder, so data rows share no files. The zip and unzip
// programs are started by name and must be on the PATH.
class TesteDocumentoOdt : public QObject
{
    Q_OBJECT
private slots:
    void preenche_data();
    void preenche();
    void modeloRuim_data();
    void modeloRuim();
    void tipoNoInicio();
    void destinoImpossivel();
    void gravaDocumento();
};

// Rows give the body and the values of two marks; preenche() adds a third, @paiva, with the fixed
// value SOBRENOME. The expected column is raw XML, already escaped.
void TesteDocumentoOdt::preenche_data()
{
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QString>("aluno");
    QTest::addColumn<QString>("pai");
    QTest::addColumn<QByteArray>("esperado");
    QTest::newRow("comum") << QByteArray("Aluno: @aluno, pai: @pai.") << "MARIA DA SILVA"
                           << "JOSÉ" << QByteArray("Aluno: MARIA DA SILVA, pai: JOSÉ.");
    QTest::newRow("cada ocorrência") << QByteArray("@aluno/@aluno") << "ANA"
                                     << "" << QByteArray("ANA/ANA");
    // A value must come out as text, not as markup: the ampersand, both angle brackets and both
    // kinds of quote become entities.
    QTest::newRow("marcação vira texto") << QByteArray("@aluno") << "ANA & <b>JOSÉ</b> \"O'Neil\""
                                         << ""
                                         << QByteArray("ANA &amp; &lt;b&gt;JOSÉ&lt;/b&gt; &quot;O&apos;Neil&quot;");
    // One pass gives "@pai e X". Replacing mark after mark would find the @pai just inserted and
    // end with "X e X".
    QTest::newRow("valor com marca não é trocado de novo") << QByteArray("@aluno e @pai") << "@pai"
                                                           << "X" << QByteArray("@pai e X");
    // @pai is a prefix of @paiva. Trying the shorter mark first would turn "@paiva @pai" into "Pva
    // P".
    QTest::newRow("a marca mais longa vence") << QByteArray("@paiva @pai") << ""
                                              << "P" << QByteArray("SOBRENOME P");
    // XML 1.0 does not allow U+0001 or U+0000, so they are dropped, while the tab is allowed and
    // stays. QStringLiteral keeps the embedded null instead of ending the text there.
    QTest::newRow("caracteres de controle somem")
        << QByteArray("@aluno") << QStringLiteral("A\u0001B\u0000C\tD") << "" << QByteArray("ABC\tD");
    QTest::newRow("sem marcas") << QByteArray("texto fixo") << "ANA"
                                << "" << QByteArray("texto fixo");
}

void TesteDocumentoOdt::preenche()
{
    QFETCH(QByteArray, corpo);
    QFETCH(QString, aluno);
    QFETCH(QString, pai);
    QFETCH(QByteArray, esperado);
    QTemporaryDir dir;
    const QString modelo = montaModelo(dir.path(), corpo);
    const QString destino = dir.filePath(QStringLiteral("saida.odt"));
    QString erro;
    // The shorter @pai is listed before @paiva, so the longest-match row does not pass merely
    // through the order of this list.
    QVERIFY2(DocumentoOdt::preenche(modelo,
                                    {{QStringLiteral("@aluno"), aluno},
                                     {QStringLiteral("@pai"), pai},
                                     {QStringLiteral("@paiva"), QStringLiteral("SOBRENOME")}},
                                    destino, &erro),
             qPrintable(erro));
    confereOdt(destino);
    QCOMPARE(PlanilhaLida::parte(destino, QStringLiteral("content.xml")), conteudo(esperado));
    QCOMPARE(PlanilhaLida::parte(destino, QStringLiteral("styles.xml")), kEstilos);
    QVERIFY(!PlanilhaLida::parte(destino, QStringLiteral("META-INF/manifest.xml")).isEmpty());
    // the template itself is untouched
    QCOMPARE(PlanilhaLida::parte(modelo, QStringLiteral("content.xml")), conteudo(corpo));
}

// The first column names what modeloRuim() puts at the template's path; %1 in the message is
// replaced there by that path.
void TesteDocumentoOdt::modeloRuim_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("ausente") << "ausente"
                             << "O modelo %1 não foi encontrado.";
    QTest::newRow("não é zip") << "texto"
                               << "O modelo %1 não pôde ser lido: não é um documento .odt válido.";
    QTest::newRow("zip sem texto") << "sem content.xml"
                                   << "O modelo %1 não pôde ser lido: não é um documento .odt válido.";
    // Something exists at the path, yet a folder must be reported like an absent file, so a plain
    // existence check is not enough.
    QTest::newRow("pasta") << "pasta"
                           << "O modelo %1 não foi encontrado.";
}

void TesteDocumentoOdt::modeloRuim()
{
    QFETCH(QString, tipo);
    QFETCH(QString, mensagem);
    QTemporaryDir dir;
    QString modelo = dir.filePath(QStringLiteral("modelo.odt"));
    // "ausente" has no branch of its own: nothing is created and the path stays empty.
    if (tipo == QLatin1String("texto")) {
        QVERIFY(escreve(modelo, "não sou um zip"));
    } else if (tipo == QLatin1String("sem content.xml")) {
        modelo = montaModelo(dir.path(), "x");
        QProcess zip;
        // Deleting the entry leaves a sound archive, so the refusal comes from the missing text
        // and not from a broken zip.
        zip.start(QStringLiteral("zip"), {QStringLiteral("-d"), modelo, QStringLiteral("content.xml")});
        QVERIFY(zip.waitForFinished());
        QCOMPARE(zip.exitCode(), 0);
    } else if (tipo == QLatin1String("pasta")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("modelo.odt")));
    }
    const QString destino = dir.filePath(QStringLiteral("saida.odt"));
    QString erro;
    QVERIFY(!DocumentoOdt::preenche(modelo, {{QStringLiteral("@aluno"), QStringLiteral("ANA")}}, destino, &erro));
    QCOMPARE(erro, mensagem.arg(QDir::toNativeSeparators(modelo)));
    QVERIFY(!QFile::exists(destino));
}

// A template whose "mimetype" entry is not the first gives a document where it is.
void TesteDocumentoOdt::tipoNoInicio()
{
    QTemporaryDir dir;
    const QString modelo = montaModelo(dir.path(), "@aluno", true);
    QFile f(modelo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Proves the setup: bytes 30 to 37 hold the first entry's name. Were it already "mimetype",
    // the test would pass without any reordering taking place.
    QVERIFY(f.read(40).mid(30, 8) != "mimetype");
    const QString destino = dir.filePath(QStringLiteral("saida.odt"));
    QString erro;
    QVERIFY2(DocumentoOdt::preenche(modelo, {{QStringLiteral("@aluno"), QStringLiteral("ANA")}}, destino, &erro),
             qPrintable(erro));
    confereOdt(destino);
    QCOMPARE(PlanilhaLida::parte(destino, QStringLiteral("content.xml")), conteudo("ANA"));
}

void TesteDocumentoOdt::destinoImpossivel()
{
    QTemporaryDir dir;
    const QString modelo = montaModelo(dir.path(), "@aluno");
    // a folder that is a file: the path and the reason, nothing written
    QVERIFY(escreve(dir.filePath(QStringLiteral("bloqueio")), "x"));
    // A path beneath a regular file cannot be created whatever the user's permissions, so this
    // fails even when the tests run as root.
    const QString destino = dir.filePath(QStringLiteral("bloqueio/saida.odt"));
    QString erro;
    QVERIFY(!DocumentoOdt::preenche(modelo, {{QStringLiteral("@aluno"), QStringLiteral("ANA")}}, destino, &erro));
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(destino)
                             + QStringLiteral(": ")),
             qPrintable(erro));
    QTextDocument doc(QStringLiteral("texto"));
    // Cleared so that the next check sees the message from grava() and not the one left by
    // preenche().
    erro.clear();
    QVERIFY(!DocumentoOdt::grava(doc, destino, &erro));
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo ")), qPrintable(erro));
}

void TesteDocumentoOdt::gravaDocumento()
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("ata.odt"));
    // The destination already holds something that is not a zip; it must be replaced whole, or
    // confereOdt() would find the old bytes at the start.
    QVERIFY(escreve(destino, "versão antiga"));
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("ATA & <CONSELHO>"), negrito);
    c.insertBlock();
    c.insertText(QStringLiteral("Aos dez dias do mês de março"));
    QString erro;
    QVERIFY2(DocumentoOdt::grava(doc, destino, &erro), qPrintable(erro));
    confereOdt(destino);
    // Searched for fragments rather than compared whole, so the style names and layout around the
    // text are free to change.
    const QString xml = QString::fromUtf8(PlanilhaLida::parte(destino, QStringLiteral("content.xml")));
    QVERIFY2(xml.contains(QStringLiteral("ATA &amp; &lt;CONSELHO&gt;")), qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("Aos dez dias do mês de março")), qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("fo:font-weight=\"bold\"")), qPrintable(xml));
    // Hidden files are listed too, so a temporary file left behind by the write would show up
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ata.odt"});
}

// The document's fonts need a GUI application object, which QTEST_MAIN creates and the guiless
// variant does not.
QTEST_MAIN(TesteDocumentoOdt)
#include "tst_documentoodt.moc"
