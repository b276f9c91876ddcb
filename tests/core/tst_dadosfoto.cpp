/*
 * Checks which picture DadosFoto returns for the value of a photo column, and what MostraFoto then
 * puts on a label. initTestCase lays out a temporary tree once, with pictures inside the photo
 * folder, beside it and behind a link; foto_data pairs column values with an expected source, and
 * foto runs once for each pair. The pictures differ in colour, so the bytes that come back tell
 * which source was read. The rows only read the tree, so it stays the same from one to the next.
 */
#include "ApoioImpressao.h"
#include "Contexto.h"
#include "LinhaFoto.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest/QTest>

// The photo of a record: picture data stored in the column, or a path read only inside the
// photo folder.
class TesteDadosFoto : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void foto_data();
    void foto();
    void mostraNaTela();

private:
    QTemporaryDir m_raiz;
    QString m_pasta;     // the photo folder
    QByteArray m_png;    // a picture
    QByteArray m_dentro; // the picture file inside the folder
};

namespace {

// 30 by 40 is the size mostraNaTela expects on the label, so the two must change together.
QByteArray png(Qt::GlobalColor cor) { return ApoioImpressao::png(30, 40, cor); }

// True only when the file opened and every byte was accepted; a short write gives false. The file
// closes as f goes out of scope, so the content is on disk before a test reads it.
bool grava(const QString &arquivo, const QByteArray &dados)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

} // namespace

void TesteDadosFoto::initTestCase()
{
    QVERIFY(m_raiz.isValid());
    m_pasta = m_raiz.filePath(QStringLiteral("fotos"));
    QVERIFY(QDir().mkpath(m_pasta + QStringLiteral("/turma")));
    m_png = png(Qt::darkBlue);
    m_dentro = png(Qt::darkGreen);
    // This file and the one in the subfolder hold the same bytes, which lets the single expected
    // value "arquivo" stand for both.
    QVERIFY(grava(m_pasta + QStringLiteral("/000001.png"), m_dentro));
    QVERIFY(grava(m_pasta + QStringLiteral("/turma/000002.png"), m_dentro));
    QVERIFY(grava(m_pasta + QStringLiteral("/texto.png"), "isto não é uma imagem"));
    // outside the folder: beside it, and reached from inside through a link
    QVERIFY(grava(m_raiz.filePath(QStringLiteral("fora.png")), png(Qt::red)));
    // The link itself lies inside the folder while its target does not, so a check on the text of
    // the path alone would accept it.
    QVERIFY(QFile::link(m_raiz.filePath(QStringLiteral("fora.png")), m_pasta + QStringLiteral("/atalho.png")));
    // a folder whose name starts like the photo folder's is not inside it
    QVERIFY(QDir().mkpath(m_raiz.filePath(QStringLiteral("fotos2"))));
    QVERIFY(grava(m_raiz.filePath(QStringLiteral("fotos2/000003.png")), png(Qt::red)));
}

void TesteDadosFoto::foto_data()
{
    QTest::addColumn<QVariant>("foto");
    QTest::addColumn<QString>("esperado"); // "dados", "arquivo" or "" (none)

    // Gives an absolute path as UTF-8 bytes, the same type as stored picture data, so DadosFoto
    // has to tell the two apart by content.
    const auto caminho = [&](const QString &relativo) { return QVariant(QDir(m_pasta).filePath(relativo).toUtf8()); };
    QTest::newRow("imagem gravada") << QVariant(m_png) << QStringLiteral("dados");
    QTest::newRow("caminho na pasta") << caminho(QStringLiteral("000001.png")) << QStringLiteral("arquivo");
    QTest::newRow("caminho em subpasta") << caminho(QStringLiteral("turma/000002.png")) << QStringLiteral("arquivo");
    QTest::newRow("caminho relativo") << QVariant(QByteArray("turma/000002.png")) << QStringLiteral("arquivo");
    QTest::newRow("caminho fora da pasta")
        << QVariant(m_raiz.filePath(QStringLiteral("fora.png")).toUtf8()) << QString();
    // From fotos/turma the two steps up lead to the root of the tree, where fora.png exists and is
    // a valid picture. An empty result therefore comes from the place, not from a missing file.
    QTest::newRow("subindo da pasta") << caminho(QStringLiteral("turma/../../fora.png")) << QString();
    QTest::newRow("atalho para fora") << caminho(QStringLiteral("atalho.png")) << QString();
    QTest::newRow("pasta de nome parecido")
        << QVariant(m_raiz.filePath(QStringLiteral("fotos2/000003.png")).toUtf8()) << QString();
    QTest::newRow("arquivo de sistema") << QVariant(QByteArray("/etc/passwd")) << QString();
    QTest::newRow("arquivo que não é imagem") << caminho(QStringLiteral("texto.png")) << QString();
    QTest::newRow("arquivo que não existe") << caminho(QStringLiteral("000009.png")) << QString();
    QTest::newRow("a própria pasta") << QVariant(m_pasta.toUtf8()) << QString();
    // Begins like a PNG but has no valid content after it. The length 13 counts the byte 0x89,
    // "PNG", the space and the eight letters of "quebrado".
    QTest::newRow("dados que não são imagem") << QVariant(QByteArray("\x89PNG quebrado", 13)) << QString();
    QTest::newRow("nulo") << QVariant() << QString();
    QTest::newRow("vazio") << QVariant(QByteArray()) << QString();
}

void TesteDadosFoto::foto()
{
    QFETCH(QVariant, foto);
    QFETCH(QString, esperado);
    const QByteArray r = DadosFoto(foto, m_pasta);
    if (esperado == QLatin1String("dados"))
        QCOMPARE(r, m_png);
    else if (esperado == QLatin1String("arquivo"))
        QCOMPARE(r, m_dentro);
    else
        QVERIFY2(r.isEmpty(), "no picture");
    // without a photo folder no path is read
    if (esperado == QLatin1String("arquivo"))
        QVERIFY(DadosFoto(foto, QString()).isEmpty());
}

// The same label is used three times: picture, refused path, picture. The middle step shows that a
// refused photo clears the earlier one instead of leaving another record's picture on screen.
void TesteDadosFoto::mostraNaTela()
{
    // MostraFoto is given no folder, so it has to be set in the shared context before the first
    // call.
    Contexto().PastaFotos = m_pasta;
    QLabel rotulo;
    MostraFoto(&rotulo, QVariant(QDir(m_pasta).filePath(QStringLiteral("000001.png")).toUtf8()));
    QCOMPARE(rotulo.pixmap().size(), QSize(30, 40));
    MostraFoto(&rotulo, QVariant(m_raiz.filePath(QStringLiteral("fora.png")).toUtf8()));
    QVERIFY(rotulo.pixmap().isNull());
    MostraFoto(&rotulo, QVariant(m_png));
    QCOMPARE(rotulo.pixmap().size(), QSize(30, 40));
}

QTEST_MAIN(TesteDadosFoto)
#include "tst_dadosfoto.moc"
