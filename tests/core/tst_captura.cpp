/*
 * Checks how a photo is shrunk, named and stored, first through the free functions ResizeBitmap
 * and ArquivoFoto, then through the window Tf_Captura. The window tests share one path: insert a
 * record whose photo is the text "antiga", fill the global Contexto, build the window on the test
 * connection, act, then read the photo column back. A picture loaded from a file ends up as BMP
 * bytes in that column, while a webcam frame becomes a file whose path goes into the column. A
 * refused action must leave the old value there and add no file.
 */
#include "BancoTeste.h"
#include "Captura.h"
#include "Contexto.h"
#include "Mensagens.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

// One row of red values; green and blue stay 0.
QImage linhaVermelha(const QList<int> &vermelhos)
{
    // One pixel high, so a reduction to height 1 averages across columns only and the expected
    // values can be worked out by hand.
    QImage img(int(vermelhos.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < vermelhos.size(); ++x)
        img.setPixel(x, 0, qRgb(vermelhos.at(x), 0, 0));
    return img;
}

// Reads row 0 only, which is enough for the one-row results of the reduction tests.
QList<int> vermelhos(const QImage &img)
{
    QList<int> r;
    for (int x = 0; x < img.width(); ++x)
        r << qRed(img.pixel(x, 0));
    return r;
}

// A picture with a different colour in each region, so a wrong block shows.
QImage figura(int w, int h)
{
    // Dividing by the size keeps red and green within 0 to 254. At 300 x 400 the pixel (150, 200)
    // gets red 127, green 127 and blue 30000 % 256 = 48.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * y) % 256));
    return img;
}

// Inserts one record with an old photo in the table of an origin; returns its code column.
void insereRegistro(const BancoTeste &b, const QString &origem, const QString &codigo)
{
    // The result is dereferenced at once, so origem has to be one that DestinoDaFoto knows; the
    // tests use A, D, P and F.
    const DestinoFoto d = *DestinoDaFoto(origem);
    // These two tables also get a value for Aluno. For the others %3 and %5 become empty, so one
    // statement serves both shapes.
    const bool comAluno = d.tabela == QLatin1String("taluno") || d.tabela == QLatin1String("tantigos_alunos");
    // One arg call with all the values fills the placeholders in a single pass, so a % inside a
    // value is not taken for a placeholder. A failed QVERIFY leaves only this helper: the calling
    // test is marked as failed but runs on.
    QVERIFY(b.exec(QStringLiteral("insert into %1 (%2%3, foto) values ('%4'%5, 'antiga')")
                       .arg(d.tabela, d.colunaCodigo, comAluno ? QStringLiteral(", Aluno") : QString(), codigo,
                            comAluno ? QStringLiteral(", 'FULANO'") : QString())));
}

QByteArray fotoDe(const BancoTeste &b, const QString &origem, const QString &codigo)
{
    // Raw bytes suit the three things the column can hold here: BMP data, a path in UTF-8, or the
    // untouched text "antiga".
    const DestinoFoto d = *DestinoDaFoto(origem);
    return b.valor(QStringLiteral("select foto from %1 where %2 = '%3'").arg(d.tabela, d.colunaCodigo, codigo)).toByteArray();
}

} // namespace

// Qt Test runs the private slots as tests and feeds a test from the slot of the same name ending
// in _data, once for each row, so the two must be renamed together.
class TesteCaptura : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and each data row. Contexto is global, so without this a folder,
    // origin or user type set by one test would reach the next.
    void init() { Contexto().reinicia(); }
    void reducao_data();
    void reducao();
    void reducaoComBordaCompartilhada();
    void arquivoFoto_data();
    void arquivoFoto();
    void fotoDeArquivo_data();
    void fotoDeArquivo();
    void tamanhoDoArquivo();
    void arquivoIlegivel();
    void visitanteNaoAltera();
    void semCamera();
    void quadroGravadoComoArquivo();
    void quadroNaoGravado_data();
    void quadroNaoGravado();
};

void TesteCaptura::reducao_data()
{
    QTest::addColumn<QList<int>>("origem");
    QTest::addColumn<QList<int>>("esperado");
    // Two target columns over four source columns: spans 0..2 and 2..3, sharing column 2.
    QTest::newRow("borda compartilhada") << QList<int>{0, 10, 20, 40} << QList<int>{10, 30};
    // The first span gives (0 + 1 + 1) / 3 = 0.67, so 1; the second gives (1 + 0) / 2 = 0.5, which
    // goes to the even 0. In the next row the second span gives 1.5, which goes to the even 2.
    QTest::newRow("média meio para o par abaixo") << QList<int>{0, 1, 1, 0} << QList<int>{1, 0};
    QTest::newRow("média meio para o par acima") << QList<int>{0, 0, 3, 0} << QList<int>{1, 2};
    // Five columns: the span end 2.5 rounds to 2, so the spans are 0..2 and 2..4.
    QTest::newRow("fim de faixa meio para o par") << QList<int>{10, 20, 30, 40, 50} << QList<int>{20, 40};
}

void TesteCaptura::reducao()
{
    QFETCH(QList<int>, origem);
    QFETCH(QList<int>, esperado);
    // The length of the expected list sets the target width, so a new row needs no separate size.
    const QImage r = ResizeBitmap(linhaVermelha(origem), int(esperado.size()), 1);
    QCOMPARE(vermelhos(r), esperado);
}

void TesteCaptura::reducaoComBordaCompartilhada()
{
    // 320 x 240, red left of column 160, blue from it: the column whose block ends on 160
    // mixes three red columns with one blue one.
    QImage img(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            img.setPixel(x, y, x < 160 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    // Without a size the result is 92 x 116, the size of the stored photos.
    const QImage r = ResizeBitmap(img);
    QCOMPARE(r.size(), QSize(92, 116));
    QCOMPARE(QColor(r.pixel(0, 0)), QColor(255, 0, 0));
    // Column 45 starts at 45 * 320 / 92 = 156.5, rounded to 157, and ends on 160, which it shares
    // with column 46. Three red columns and one blue give 255 * 3 / 4 = 191 and 255 / 4 = 64, both
    // rounded.
    QCOMPARE(QColor(r.pixel(45, 50)), QColor(191, 0, 64));
    // Starts exactly at 46 * 320 / 92 = 160, so no red column is left in it.
    QCOMPARE(QColor(r.pixel(46, 50)), QColor(0, 0, 255));
    QCOMPARE(QColor(r.pixel(91, 115)), QColor(0, 0, 255));
}

void TesteCaptura::arquivoFoto_data()
{
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("código comum") << "/srv/fotos" << "000123" << "/srv/fotos/000123.bmp";
    QTest::newRow("pasta com barra final") << "/srv/fotos/" << "000123" << "/srv/fotos/000123.bmp";
    // From here on the result must be empty, which means that no path may be built from this code
    // or folder.
    QTest::newRow("sobe pasta") << "/srv/fotos" << "../000123" << "";
    QTest::newRow("só ponto ponto") << "/srv/fotos" << ".." << "";
    // Two dots are refused wherever they stand, even where the name would stay inside the folder.
    QTest::newRow("ponto ponto no meio") << "/srv/fotos" << "00..12" << "";
    QTest::newRow("barra") << "/srv/fotos" << "00/123" << "";
    // The backslash is refused on every platform, also where it is an ordinary character in a file
    // name.
    QTest::newRow("barra invertida") << "/srv/fotos" << "00\\123" << "";
    QTest::newRow("caminho absoluto") << "/srv/fotos" << "/etc/x" << "";
    QTest::newRow("código vazio") << "/srv/fotos" << "" << "";
    QTest::newRow("pasta vazia") << "" << "000123" << "";
}

void TesteCaptura::arquivoFoto()
{
    QFETCH(QString, pasta);
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    QCOMPARE(ArquivoFoto(pasta, codigo), esperado);
}

void TesteCaptura::fotoDeArquivo_data()
{
    QTest::addColumn<QString>("origem");
    QTest::newRow("aluno") << "A";
    QTest::newRow("antigo aluno") << "D";
    QTest::newRow("professor") << "P";
    QTest::newRow("funcionário") << "F";
}

void TesteCaptura::fotoDeArquivo()
{
    QFETCH(QString, origem);
    BancoTeste banco;
    insereRegistro(banco, origem, QStringLiteral("000123"));
    // A second record of the same origin shows that the update touches only the code given to the
    // window.
    insereRegistro(banco, origem, QStringLiteral("000124"));
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("retrato.png"));
    const QImage original = figura(300, 400);
    QVERIFY(original.save(arquivo));
    // The photo folder is kept apart from retrato.png, so the check that it stays empty is not
    // upset by the source picture.
    QVERIFY(QDir().mkdir(pasta.filePath(QStringLiteral("fotos"))));
    Contexto().PastaFotos = pasta.filePath(QStringLiteral("fotos"));
    Contexto().OrigemFoto = origem;

    // In place before the window is built, so messages from its constructor would count too.
    Mensagens::Gravador msgs;
    Tf_Captura janela(QStringLiteral("000123"), banco.nomeConexao());
    QVERIFY(janela.CarregaArquivo(arquivo));
    QVERIFY(msgs.textos().isEmpty());

    const QByteArray foto = fotoDe(banco, origem, QStringLiteral("000123"));
    QVERIFY(foto.startsWith("BM"));
    const QImage gravada = QImage::fromData(foto, "BMP");
    QCOMPARE(gravada.size(), QSize(92, 116));
    // QImage compares the format as well as the pixels, hence the conversion. The expected picture
    // is reduced from the saved file, the same input the window read.
    QCOMPARE(gravada.convertToFormat(QImage::Format_RGB32), ResizeBitmap(QImage(arquivo)));
    QCOMPARE(fotoDe(banco, origem, QStringLiteral("000124")), QByteArray("antiga"));
    // No file is written for a photo from a file.
    QVERIFY(QDir(Contexto().PastaFotos).isEmpty());
    // The window shows the reduced picture, not the 300 x 400 original.
    QCOMPARE(janela.Image1->pixmap().size(), QSize(92, 116));
}

void TesteCaptura::tamanhoDoArquivo()
{
    BancoTeste banco;
    insereRegistro(banco, QStringLiteral("P"), QStringLiteral("000001"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("grande.bmp"));
    QVERIFY(figura(800, 600).save(arquivo, "BMP"));
    // A row takes 800 * 3 = 2400 bytes, already a multiple of 4, so BMP adds no padding.
    QCOMPARE(QFileInfo(arquivo).size(), 1440054); // 54 + 800 * 600 * 3
    Contexto().OrigemFoto = QStringLiteral("P");
    Tf_Captura janela(QStringLiteral("000001"), banco.nomeConexao());
    QVERIFY(janela.CarregaArquivo(arquivo));
    // 1440054 / 1024 = 1406.303, shown with two decimals, a comma for thousands and a point for
    // decimals. It is the size of the chosen file, not of the reduced photo.
    QCOMPARE(janela.Label1->text(), QStringLiteral("Tamanho: 1,406.30 KB"));
}

void TesteCaptura::arquivoIlegivel()
{
    BancoTeste banco;
    insereRegistro(banco, QStringLiteral("F"), QStringLiteral("000002"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("nao_e_imagem.png"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is plain text, so the file opens and only the decoding
    // can fail.
    f.write("texto qualquer");
    // Closing writes the buffered text to disk before the window reads the file.
    f.close();
    Contexto().OrigemFoto = QStringLiteral("F");
    Mensagens::Gravador msgs;
    Tf_Captura janela(QStringLiteral("000002"), banco.nomeConexao());
    QVERIFY(!janela.CarregaArquivo(arquivo));
    QCOMPARE(msgs.tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Erro});
    QCOMPARE(fotoDe(banco, QStringLiteral("F"), QStringLiteral("000002")), QByteArray("antiga"));
}

void TesteCaptura::visitanteNaoAltera()
{
    BancoTeste banco;
    insereRegistro(banco, QStringLiteral("A"), QStringLiteral("000003"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("retrato.png"));
    QVERIFY(figura(100, 100).save(arquivo));
    Contexto().PastaFotos = pasta.path();
    Contexto().OrigemFoto = QStringLiteral("A");
    // Set before the window is built, because the button state is checked straight after
    // construction.
    Contexto().TipoUsuario = QStringLiteral("V");
    Tf_Captura janela(QStringLiteral("000003"), banco.nomeConexao());
    QVERIFY(!janela.BtCapturarArquivo->isEnabled());
    // Called directly, past the disabled button: both ways of storing a photo have to refuse this
    // user by themselves, even with a valid picture and an existing folder.
    QVERIFY(!janela.CarregaArquivo(arquivo));
    QVERIFY(!janela.GravaFotoWebcam(figura(320, 240)));
    QCOMPARE(fotoDe(banco, QStringLiteral("A"), QStringLiteral("000003")), QByteArray("antiga"));
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("retrato.png")});
}

void TesteCaptura::semCamera()
{
    // The messages below appear only where no video input exists, so the test is skipped elsewhere
    // instead of failing.
    if (!QMediaDevices::videoInputs().isEmpty())
        QSKIP("this machine has a camera");
    BancoTeste banco;
    insereRegistro(banco, QStringLiteral("P"), QStringLiteral("000123"));
    QTemporaryDir pasta;
    Contexto().PastaFotos = pasta.path();
    Contexto().OrigemFoto = QStringLiteral("P");

    Mensagens::Gravador msgs;
    Tf_Captura janela(QStringLiteral("000123"), banco.nomeConexao());
    janela.show();
    QCOMPARE(janela.Label1->text(), QStringLiteral("Nenhuma câmera encontrada."));
    QVERIFY(!janela.webcamConectada());
    QVERIFY(!janela.BtCapturarWebCam->isEnabled());
    // Starting again without a camera must end in the same state: same text, capture still
    // disabled.
    QTest::mouseClick(janela.BtIniciar, Qt::LeftButton);
    QCOMPARE(janela.Label1->text(), QStringLiteral("Nenhuma câmera encontrada."));
    QVERIFY(!janela.BtCapturarWebCam->isEnabled());

    // The direct call has no frame to work with. It must report that once and change neither the
    // column, the folder nor the picture shown.
    QVERIFY(!janela.CapturarWebCam());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Nenhuma imagem da câmera para capturar: a foto não foi alterada.")});
    QCOMPARE(fotoDe(banco, QStringLiteral("P"), QStringLiteral("000123")), QByteArray("antiga"));
    QVERIFY(QDir(pasta.path()).isEmpty());
    QVERIFY(janela.Image1->pixmap().isNull());
}

void TesteCaptura::quadroGravadoComoArquivo()
{
    BancoTeste banco;
    insereRegistro(banco, QStringLiteral("A"), QStringLiteral("000123"));
    QTemporaryDir pasta;
    Contexto().PastaFotos = pasta.path();
    Contexto().OrigemFoto = QStringLiteral("A");
    const QString arquivo = pasta.filePath(QStringLiteral("000123.bmp"));
    QVERIFY(figura(10, 10).save(arquivo, "BMP")); // an older photo is replaced

    Mensagens::Gravador msgs;
    Tf_Captura janela(QStringLiteral("000123"), banco.nomeConexao());
    const QImage quadro = figura(320, 240);
    QVERIFY(janela.GravaFotoWebcam(quadro));
    QVERIFY(msgs.textos().isEmpty());
    // For a frame the column receives the full path of the file, not the image bytes as in
    // fotoDeArquivo.
    QCOMPARE(QString::fromUtf8(fotoDe(banco, QStringLiteral("A"), QStringLiteral("000123"))), arquivo);
    const QImage gravada(arquivo);
    // The older file was 10 x 10, so this size also proves that it was overwritten.
    QCOMPARE(gravada.size(), QSize(92, 116));
    QCOMPARE(gravada.convertToFormat(QImage::Format_RGB32), ResizeBitmap(quadro));
}

void TesteCaptura::quadroNaoGravado_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("subpasta");
    // Below fotos this code would lead to fotos/../123.bmp, a file in the folder above.
    QTest::newRow("código sobe pasta") << "../123" << "";
    QTest::newRow("pasta inexistente") << "000123" << "nao_existe";
}

void TesteCaptura::quadroNaoGravado()
{
    QFETCH(QString, codigo);
    QFETCH(QString, subpasta);
    BancoTeste banco;
    insereRegistro(banco, QStringLiteral("F"), QStringLiteral("000123"));
    // The record takes the code under test, so a row for the window's code exists and the refusal
    // can only come from the path.
    QVERIFY(banco.exec(QStringLiteral("update tfuncionarios set codigo = '%1'").arg(codigo)));
    QTemporaryDir raiz;
    QVERIFY(QDir().mkdir(raiz.filePath(QStringLiteral("fotos"))));
    // With a subfolder the path names a folder that is never created; without one it is the
    // existing fotos.
    Contexto().PastaFotos = raiz.filePath(QStringLiteral("fotos")) + (subpasta.isEmpty() ? QString() : u'/' + subpasta);
    Contexto().OrigemFoto = QStringLiteral("F");

    Mensagens::Gravador msgs;
    Tf_Captura janela(codigo, banco.nomeConexao());
    QVERIFY(!janela.GravaFotoWebcam(figura(320, 240)));
    QCOMPARE(msgs.tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Erro});
    QCOMPARE(fotoDe(banco, QStringLiteral("F"), codigo), QByteArray("antiga"));
    // Looks one level above the photo folder, where ../123 would have put its file.
    QVERIFY(QDir(raiz.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    // Folders count here as well, so this also shows that nao_existe was not created on the way.
    QVERIFY(QDir(raiz.filePath(QStringLiteral("fotos"))).isEmpty());
}

// Tf_Captura is a widget, so this main has to create a QApplication before the tests run.
QTEST_MAIN(TesteCaptura)
#include "tst_captura.moc"
